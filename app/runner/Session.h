#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/runner/Launch.h"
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

struct Script;

// Reads the script of `options` (the demo without one) and parses it; false, with the errors
// written to io.err, when it cannot be read or has bad lines. `label` names it in messages.
bool LoadScript(const Options& options, Streams io, Script& script, std::string& label);
// Checks a loaded script against the launch's scenes and screen; false with the errors on
// io.err. Neither touches a store.
bool CheckScript(const Options& options, std::ostream& err, engine::Runtime& rt, const Script& script,
                 const std::string& label);

// One headless launch: reads and checks the script, opens the progress store, plays the first
// scene under the script and returns the exit status (0, 1 a failed expectation, 2 bad input;
// with --check, 3 a broken rule and 4 a store file that fails its integrity check). With
// --monkey it runs the monkey instead (RunMonkey).
int RunHeadless(const Options& options, Streams io, const SceneSetup& scenes);

class MonkeyPlayer;
struct Script;

// What one launch plays: a parsed script, or `events` lines of a monkey, each written to the
// descriptor `eventLog` before it runs. A broken rule's name and message go to *failure
// ("rule\nmessage"). The monkey's launch always runs the checks.
struct PlayPlan {
    const Script* script = nullptr;
    MonkeyPlayer* monkey = nullptr;
    long long events = 0;
    int eventLog = -1;
    std::string* failure = nullptr;
};
// 0 done, 1 a failed expectation or command, 2 bad input, 3 a broken rule, 4 a damaged store
// file, 5 a monkey's line that could not run.
int Play(const Options& options, Streams io, const SceneSetup& scenes, const PlayPlan& plan);

// The whole command line (without the program name): options, --help, then RunHeadless.
int RunCommandLine(const std::vector<std::string>& args, Streams io, const SceneSetup& scenes);

// The script played when none is given.
extern const char* const kDemoScript;

}  // namespace pet::runner
