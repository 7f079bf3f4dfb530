#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pet::runner {

// What the executor switches on. Each value has exactly one row in Verbs().
enum class Verb {
    Wait,
    Frames,
    UntilScene,
    UntilState,
    Call,
    Click,
    Tap,
    TapObject,
    Down,
    DownObject,
    Move,
    MoveObject,
    Up,
    WalkTo,
    TouchDown,
    TouchMove,
    TouchUp,
    Background,
    Foreground,
    Mouse,
    Fingers,
    Step,
    Store,
    Setting,
    Set,
    Get,
    Active,
    Text,
    Tagged,
    Fill,
    DragUi,
    ExpectGet,
    ExpectActive,
    ExpectText,
    Pos,
    Parent,
    Children,
    Find,
    Material,
    ExpectFill,
    ExpectPos,
    ExpectParent,
    ExpectMaterial,
    Digest,
    ExpectDigest,
    ExpectNear,
    AdsMode,
    AdClose,
    AdReward,
    AdsLog,
    ExpectAdsLog,
    Screenshot,
    CloseUp,
    Quit,
};

// The form of one argument, which also decides its type in Command::args.
enum class ArgKind {
    Name,     // one word, as written                                   -> string
    Target,   // one word CLASS.OPERATION (see CallTarget)              -> string
    Hex16,    // 16 lowercase hexadecimal digits                        -> string
    Rest,     // the rest of the line, trimmed; may hold spaces; last   -> string
    Seconds,  // a number of seconds from 0 to a day                    -> double
    Timeout,  // a number of seconds, more than 0 and up to a day       -> double
    Pixel,    // a pixel coordinate, 0 or more (X and Y come in pairs)  -> double
    Frames,   // a whole number of frames, `min` or more                -> int
    Int32,    // a 32-bit integer                                       -> int
    Flag,     // 0 or 1                                                 -> int
    Tolerance,  // a finite number, 0 or more                           -> double
    Finger,   // a finger's number, 0 to kMaxFinger                    -> int
    Number,   // a number, negative ones too (world coordinates)        -> double
    AdMode,   // a mode of the simulated ad network (see ParseAdMode)   -> string
};

struct ArgRow {
    ArgKind kind;
    const char* placeholder;      // in messages and in --help: "S", "NAME", "FRAMES"
    bool optional = false;        // optional arguments come last
    double fallback = 0;          // the value of an optional number that is not written
    int min = 0;                  // `Frames`: the smallest count allowed
    const char* bad = nullptr;    // the message (after "verb: ") when the word does not fit,
                                  // instead of the one the kind writes
};

// One row per verb: parsing, the count of arguments and the help text all come from here.
struct VerbRow {
    Verb verb;
    std::string_view name;         // "wait"; two words for the checks of `expect`: "expect get"
    std::vector<ArgRow> args;
    std::vector<std::string_view> help;  // the first line follows the usage, the rest indent below it
};

// Every verb, in the order of --help.
const std::vector<VerbRow>& Verbs();
const VerbRow& Row(Verb verb);
std::string_view VerbName(Verb verb);

// "wait S", "move X Y [FRAMES]": the verb's words and its placeholders.
std::string Usage(const VerbRow& row);

// The commands' lines of --help, one per verb (more where its help has more lines).
std::string VerbHelp();

// One typed argument; an optional one that is not written holds its fallback (strings: "").
using ArgValue = std::variant<int, double, std::string>;

// One script line: the verb and one value per argument of its row, in the row's order.
struct Command {
    Verb verb = Verb::Quit;
    int line = 0;
    std::string source;  // the line as written, trimmed
    std::vector<ArgValue> args;
    std::vector<bool> given;  // per argument: written on the line (optional ones may be left out)

    bool Has(size_t i) const { return i < given.size() && given[i]; }
    int Int(size_t i) const { return std::get<int>(args.at(i)); }
    double Number(size_t i) const { return std::get<double>(args.at(i)); }
    const std::string& Text(size_t i) const { return std::get<std::string>(args.at(i)); }
};

// The class and operation of a `call` line.
std::pair<std::string, std::string> CallTarget(const Command& call);

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<Command> commands;
    std::vector<ScriptError> errors;  // every bad line, in order; empty when the script is sound
};

// Checks each line on its own: the verb, the number and form of its arguments.
Script ParseScript(std::string_view text);

// "line 3: ..." for error output, with control characters escaped (see Printable).
std::string Describe(const ScriptError& error);

// Script text as it may be echoed on an output line: bytes below 0x20 and 0x7f become \xNN, so a
// script cannot break a line, forge one or send escape sequences to the terminal.
std::string Printable(std::string_view text);

// The fingers of a `fingers` line, "ID X Y" each, in the order they went down; false with the
// reason in `error` when the text is not that (a finger twice, a number that is not one).
struct ListedFinger {
    int id;
    double x, y;  // script pixels, from the top-left corner
};
bool ParseFingers(std::string_view text, std::vector<ListedFinger>& out, std::string& error);

constexpr double kDefaultSceneTimeout = 30;
constexpr double kDefaultWalkTimeout = 10;
// Fingers are numbered 0 to this; a phone tracks about ten at once.
constexpr int kMaxFinger = 9;
// The longest a `wait` or `until-scene` may run, and `frames` or a glide at the launch's rate:
// a day of play is far beyond any test; a bigger number is a typo.
constexpr double kMaxSeconds = 86400;

}  // namespace pet::runner
