#pragma once
#include <string>
#include <vector>

#include "app/runner/Script.h"
#include "engine/core/Operations.h"

namespace pet::runner {

// What a script is checked against before it runs.
struct ScriptContext {
    std::vector<std::string> scenes;  // build order
    int screenWidth = 1280;
    int screenHeight = 720;
    int fps = 60;  // frame counts are capped at a day of frames at this rate
};

// Checks what a single line cannot show: known scenes, component classes and operations,
// arguments that fit the operation, points on the screen, and the pointer held or not.
std::vector<ScriptError> Validate(const Script& script, const ScriptContext& context);

// The argument of a `call` line in the operation's own type; false with a reason otherwise.
bool ResolveArgument(const engine::Operation& op, const Command& call, engine::OpArg& out, std::string& error);

}  // namespace pet::runner
