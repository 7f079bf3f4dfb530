#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pet::runner {

// The runner's verbs. Each value has exactly one row in Verbs() (Verbs.cpp), which says all
// the runner does with it.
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
    Screen,
    ExpectFill,
    ExpectPos,
    ExpectParent,
    ExpectMaterial,
    ExpectScreen,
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
    Visibility,  // `visible` or `hidden`                                -> int (1 visible)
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

class Executor;
struct ScriptContext;
struct Command;

// How a command leaves the run: on to the next line, the script's end (`quit`), or a failure
// already reported on the transcript.
enum class VerbResult { Next, Quit, Failed };

// What a verb asks of the mouse pointer and the fingers, checked by Validate before the run
// (points given as X Y are checked against the screen as well).
enum class PointerRule {
    None,        // leaves them as they are
    Released,    // needs the pointer released: click, tap, walk-to
    Press,       // needs it released, and holds it: down, down-object
    Held,        // needs it held: move, move-object
    Release,     // needs it held, and releases it: up
    Mouse,       // held or released by its Flag argument: mouse
    FingerDown,  // its Finger argument must be up, and goes down
    FingerHeld,  // its Finger argument must be down
    FingerUp,    // its Finger argument must be down, and lifts
    Fingers,     // exactly the fingers its list names are down afterwards
};

// Whether a scripted window's recording repeats the line where it ran (Recorder::ScriptCommand):
// the lines that reach the game other than through the pointer and the frames.
enum class Repeat {
    No,       // the recording has the pointer and the frames it made, or it is a check or a query
    Line,     // written as it stands (`set`, `call`, the ad verbs)
    Away,     // a trip to the background, written once with the window's own
    Back,     // the return from it
};

// One row per verb: its parsing, the count of arguments, its help, what it runs, what the
// validator holds it to and whether a recording repeats it all come from here (Verbs.cpp).
struct VerbRow {
    Verb verb;
    std::string_view name;         // "wait"; two words for the checks of `expect`: "expect get"
    std::vector<ArgRow> args;
    std::vector<std::string_view> help;  // the first line follows the usage, the rest indent below it
    // Plays the parsed command on the executor.
    VerbResult (*run)(Executor&, const Command&) = nullptr;
    PointerRule pointer = PointerRule::None;
    Repeat repeat = Repeat::No;
    // What a line cannot show alone, against the launch (a scene's name, a class): the message
    // of the line's error, empty when it fits. Null when the line says everything.
    std::string (*check)(const Command&, const ScriptContext&) = nullptr;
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
