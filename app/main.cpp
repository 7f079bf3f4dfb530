/*
 * Chooses how the game runs. Without a headless or help flag, and with a display that opens and
 * arguments that parse, it plays in a window and returns that player's status. In the other cases
 * the command-line runner gets the same arguments, including ones that failed to parse here.
 */
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/WindowPlayer.h"
#include "app/runner/Session.h"
#include "scenes/Scenes.h"

namespace {

// A variable that is set but empty counts as no display. The answer only picks the message main
// prints.
bool HasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

bool Asked(const std::vector<std::string>& args, const char* flag) {
    for (auto& a : args)
        if (a == flag) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!Asked(args, "--headless") && !Asked(args, "--help") && !Asked(args, "-h") && pet::WindowPlayerAvailable())
        if (auto parsed = pet::runner::ParseOptions(args); parsed.error.empty()) return pet::RunWindowPlayer(parsed.options);
    if (!Asked(args, "--headless") && !Asked(args, "--help") && !Asked(args, "-h")) {
        // Until the windowed player is wired in here, the runner stands in for it.
        std::cerr << (HasDisplay() ? "pawhouse: the windowed player is not available yet; running headless\n"
                                   : "pawhouse: no display; running headless\n");
    }
    pet::runner::Streams io{std::cin, std::cout, std::cerr};
    return pet::runner::RunCommandLine(args, io, pet::RegisterScenes);
}
