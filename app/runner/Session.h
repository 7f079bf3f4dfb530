#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/runner/Options.h"

namespace engine {
class Runtime;
}

namespace pet::runner {

struct Streams {
    std::istream& in;   // the script for --script -
    std::ostream& out;  // the transcript
    std::ostream& err;  // bad arguments, bad scripts, notes
};

// Registers the launch's scenes in build order (the game's, or a test's own).
using SceneSetup = std::function<void(engine::Runtime&)>;

// One headless launch: reads and checks the script, opens the progress store, plays the first
// scene under the script and returns the exit status (0, 1 a failed expectation, 2 bad input).
int RunHeadless(const Options& options, Streams io, const SceneSetup& scenes);

// The whole command line (without the program name): options, --help, then RunHeadless.
int RunCommandLine(const std::vector<std::string>& args, Streams io, const SceneSetup& scenes);

// The script played when none is given.
extern const char* const kDemoScript;

}  // namespace pet::runner
