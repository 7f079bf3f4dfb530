#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pet::runner {

enum class Verb {
    Wait,
    Frames,
    UntilScene,
    Call,
    Click,
    Tap,
    TapObject,
    Down,
    DownObject,
    Move,
    MoveObject,
    Up,
    Background,
    Foreground,
    Set,
    Get,
    Active,
    Text,
    Tagged,
    ExpectGet,
    ExpectActive,
    ExpectText,
    Digest,
    ExpectDigest,
    Quit,
};

// One script line. Which fields mean something depends on the verb.
struct Command {
    Verb verb = Verb::Quit;
    int line = 0;
    std::string source;     // the line as written, trimmed
    std::string name;       // object, scene, key, tag, or the class of `call`
    std::string operation;  // `call`
    bool hasArgument = false;
    std::string argument;   // `call`, as written; its type comes from the operation
    std::string expected;   // `expect text`
    double seconds = 0;     // `wait`, `until-scene` timeout
    double x = 0, y = 0;    // pixels from the top-left corner, as written
    int count = 0;          // `frames`, `move`, `move-object`
    int value = 0;          // `set`, `expect get`, `expect active`
};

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

// "line 3: ..." for error output.
std::string Describe(const ScriptError& error);

constexpr double kDefaultSceneTimeout = 30;

}  // namespace pet::runner
