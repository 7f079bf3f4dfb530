#include "app/runner/Options.h"

#include <charconv>
#include <optional>

#include "app/runner/AdsWatch.h"
#include "app/runner/Script.h"

namespace pet::runner {

namespace {

constexpr int kMaxFps = 1000;
constexpr int kMaxScreenSide = 16384;

template <class T>
std::optional<T> ParseWhole(const std::string& s) {
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

bool ParseScreen(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    auto pw = ParseWhole<int>(s.substr(0, x));
    auto ph = ParseWhole<int>(s.substr(x + 1));
    if (!pw || !ph || *pw < 1 || *ph < 1 || *pw > kMaxScreenSide || *ph > kMaxScreenSide) return false;
    w = *pw;
    h = *ph;
    return true;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    auto fail = [&](std::string message) {
        out.error = std::move(message);
        return out;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--fresh-store") {
            o.freshStore = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--monkey") {
            const std::string* v = value();
            auto events = v ? ParseWhole<long long>(*v) : std::nullopt;
            if (!events || *events < 1 || *events > 100000000)
                return fail("--monkey takes a number of events from 1 to 100000000" + (v ? ", not '" + *v + "'" : std::string()));
            o.monkey = *events;
        } else if (a == "--script" || a == "--store" || a == "--fps" || a == "--screen" || a == "--seed" ||
                   a == "--ads" || a == "--start-scene" || a == "--record") {
            const std::string* v = value();
            if (!v) return fail(a + " needs a value");
            if (a == "--start-scene") {
                if (v->empty()) return fail("--start-scene needs a scene name or build index");
                o.startScene = *v;
            } else if (a == "--record") {
                if (v->empty()) return fail("--record needs a file name");
                o.recordPath = *v;
            } else if (a == "--script") {
                if (v->empty()) return fail("--script needs a file name, or - for standard input");
                o.scriptPath = *v;
            } else if (a == "--store") {
                if (v->empty()) return fail("--store needs a file name");
                o.storePath = *v;
            } else if (a == "--fps") {
                auto fps = ParseWhole<int>(*v);
                if (!fps || *fps < 1 || *fps > kMaxFps)
                    return fail("--fps takes a whole number from 1 to " + std::to_string(kMaxFps) + ", not '" + *v + "'");
                o.fps = *fps;
            } else if (a == "--screen") {
                if (!ParseScreen(*v, o.screenWidth, o.screenHeight))
                    return fail("--screen takes WIDTHxHEIGHT in pixels (e.g. 1280x720), not '" + *v + "'");
            } else if (a == "--seed") {
                auto seed = ParseWhole<uint64_t>(*v);
                if (!seed) return fail("--seed takes a whole number, not '" + *v + "'");
                o.seed = *seed;
            } else {
                auto mode = ParseAdMode(*v);
                if (!mode) return fail(std::string("--ads takes ") + kAdModes + ", not '" + *v + "'");
                o.ads = *mode;
            }
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Deleting the player's own progress by accident must not be one flag away.
    if (o.monkey > 0 && !o.scriptPath.empty()) return fail("--monkey plays its own events; it takes no --script");
    if (!o.recordPath.empty() && (o.headless || o.monkey > 0))
        return fail("--record records a session in the window; a headless run is a script already");
    if (o.freshStore && o.storePath.empty()) return fail("--fresh-store needs --store FILE; it never deletes the default store");
    return out;
}

std::string Usage() {
    return R"(usage: pawhouse [--headless] [options]

Plays Paw House from its first scene (or --start-scene). With --headless (or without a
display) the game runs on a simulated clock at a fixed frame rate, driven by a script, and
prints its log.

options:
  --headless          run without a window
  --script FILE       the script to play (- for standard input); default: the built-in demo
  --store FILE        the progress store file; default: the user's data folder
                      (the built-in demo alone keeps its progress in memory by default)
  --fresh-store       delete the --store file before starting (for tests; never one
                      that another launch holds)
  --record FILE       (window) write the session to FILE as a script that replays it
                      headless to the same final state: pawhouse --headless --script FILE
                      with the options its first lines name
  --start-scene S     start at scene S (a name or build index) instead of the first;
                      the first scene's survivors (sound player, ad manager) come along
  --fps N             frames per simulated second (default 60)
  --screen WxH        screen size in pixels (default 1280x720)
  --seed N            seed of the game's random source (default 1)
  --ads MODE          simulated ad network at start: fill, nofill, error (loads fail with
                      a network error) or showfail (loads fill, shows fail; also: fail)
  --check             hold the game to the monkey's rules while the script plays: every
                      write of "TotalCash" an amount the game pays or charges, never below 0;
                      the time scale back at 1 once no ad attempt holds it; the store file
                      sound at the end (exit 3 for a broken rule, 4 for the file)
  --monkey N          play N seeded random events (taps, drags, controls, the joystick,
                      background, ads, waits) under those checks, from a fresh store (--store
                      FILE to keep it, which is deleted first); on a failure, print the
                      shortest list of them that still fails, as a script, and exit 1
  --help              this text

script: one command per line; blank lines and lines starting with # are ignored.
)" + VerbHelp() + R"(
Screen coordinates X Y are pixels from the top-left corner, as in a screenshot (y grows
downwards); the runner turns them into the engine's bottom-left origin. Names are one word.

Output lines carry the simulated time since launch: "[12.35] info: Snap".
exit status: 0 done, 1 an expectation (or a command) failed, 2 bad arguments or script, or a
store that cannot be used (another launch holds it, or no file can be opened there), 6 some
progress could not be saved (the store's file went away or cannot be written).
)";
}

}  // namespace pet::runner
