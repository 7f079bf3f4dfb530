/*
 * Turns the command line and the window's environment variables into Options, and prints the help.
 * One table, OptionRows, drives it all: each row holds an option's word, its help and the function
 * that reads its value. ParseOptions finds the row for each argument, ReadEnvironment walks the
 * rows that name a variable, and Usage prints both kinds. Errors travel as text, an empty string
 * meaning success, and rules that span several options are checked after the last argument.
 */
#include "app/runner/Options.h"

#include <charconv>
#include <cstdlib>
#include <optional>

#include "app/runner/AdsWatch.h"
#include "app/runner/Script.h"

namespace pet::runner {

namespace {

constexpr int kMaxFps = 1000;
constexpr int kMaxScreenSide = 16384;

// Reads the whole string or nothing. from_chars takes no leading space or '+', reports a value too
// big for T, and for an unsigned T refuses '-' too; the check on `p` turns down leftovers such as
// "60fps".
template <class T>
std::optional<T> ParseWhole(const std::string& s) {
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Splits at the first 'x', so "1280x720x2" fails on "720x2". `w` and `h` are written only once
// both sides have passed.
bool ParseScreen(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    auto pw = ParseWhole<int>(s.substr(0, x));
    auto ph = ParseWhole<int>(s.substr(x + 1));
    // A side of 0 must not get through: the monkey draws coordinates from 0 to side - 1, which
    // needs at least one pixel.
    if (!pw || !ph || *pw < 1 || *ph < 1 || *pw > kMaxScreenSide || *ph > kMaxScreenSide) return false;
    w = *pw;
    h = *ph;
    return true;
}

// One row per option: its word, its value's placeholder, its help, and how it is read. A
// row with `env` is an environment variable the window reads (ReadEnvironment) instead.
struct OptionRow {
    const char* flag;                // "--fps"; null for an environment variable
    const char* value;               // the placeholder of its value ("N"); null for a switch
    std::vector<const char*> help;   // --help, one entry a line
    // Reads the value into the options (a switch gets ""); the error's text when it does not fit.
    std::string (*apply)(Options&, const std::string& value);
    // The last three fields are filled by position and may be left off the end of a row; setting
    // `missing` alone still needs nullptr for the two before it.
    const char* env = nullptr;       // "PAWHOUSE_SCREENSHOT"
    const char* alias = nullptr;     // "-h"
    const char* missing = nullptr;   // the error when the value is left out; else "FLAG needs a value"
};

// Leaves `out` as it was when the text is refused, so the earlier value or the default survives an
// error.
std::string Whole(const std::string& flag, const std::string& v, int& out, int max) {
    auto n = ParseWhole<int>(v);
    if (!n || *n < 1 || *n > max)
        return flag + " takes a whole number from 1 to " + std::to_string(max) + ", not '" + v + "'";
    out = *n;
    return {};
}

// An empty value is refused because ParseOptions takes an empty path to mean "not given", so an
// empty --store would pass for no option at all.
std::string NeedsText(const std::string& v, std::string& out, const char* error) {
    if (v.empty()) return error;
    out = v;
    return {};
}

const std::vector<OptionRow>& OptionRows() {
    // Built on the first call and kept, so pointers to rows stay valid. The lambdas capture
    // nothing, which is what lets them convert to the plain function pointer `apply`. Row order is
    // the order of the help text.
    static const std::vector<OptionRow> rows = {
        {"--headless", nullptr, {"run without a window"}, [](Options& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--script", "FILE", {"the script to play (- for standard input); default: the built-in demo"},
         [](Options& o, const std::string& v) {
             return NeedsText(v, o.scriptPath, "--script needs a file name, or - for standard input");
         }},
        {"--store", "FILE",
         {"the progress store file; default: the user's data folder",
          "(the built-in demo alone keeps its progress in memory by default)"},
         [](Options& o, const std::string& v) { return NeedsText(v, o.storePath, "--store needs a file name"); }},
        {"--fresh-store", nullptr,
         {"delete the --store file before starting (for tests; never one", "that another launch holds)"},
         [](Options& o, const std::string&) {
             o.freshStore = true;
             return std::string();
         }},
        {"--record", "FILE",
         {"(window) write the session to FILE as a script that replays it",
          "headless to the same final state: pawhouse --headless --script FILE",
          "with the options its first lines name"},
         [](Options& o, const std::string& v) { return NeedsText(v, o.recordPath, "--record needs a file name"); }},
        {"--start-scene", "S",
         {"start at scene S (a name or build index) instead of the first;",
          "the first scene's survivors (sound player, ad manager) come along"},
         [](Options& o, const std::string& v) {
             return NeedsText(v, o.startScene, "--start-scene needs a scene name or build index");
         }},
        {"--fps", "N", {"frames per simulated second (default 60)"},
         [](Options& o, const std::string& v) { return Whole("--fps", v, o.fps, kMaxFps); }},
        {"--screen", "WxH", {"screen size in pixels (default 1280x720)"},
         [](Options& o, const std::string& v) {
             if (ParseScreen(v, o.screenWidth, o.screenHeight)) return std::string();
             return "--screen takes WIDTHxHEIGHT in pixels (e.g. 1280x720), not '" + v + "'";
         }},
        {"--seed", "N", {"seed of the game's random source (default 1)"},
         [](Options& o, const std::string& v) {
             // Unsigned and 64 bits wide, so "-1" is refused and not wrapped round to a huge seed.
             auto seed = ParseWhole<uint64_t>(v);
             if (!seed) return "--seed takes a whole number, not '" + v + "'";
             o.seed = *seed;
             return std::string();
         }},
        {"--ads", "MODE",
         {"simulated ad network at start: fill, nofill, error (loads fail with",
          "a network error) or showfail (loads fill, shows fail; also: fail)"},
         [](Options& o, const std::string& v) {
             auto mode = ParseAdMode(v);
             if (!mode) return std::string("--ads takes ") + kAdModes + ", not '" + v + "'";
             o.ads = *mode;
             return std::string();
         }},
        {"--check", nullptr,
         {"hold the game to the monkey's rules while the script plays: every",
          "write of \"TotalCash\" an amount the game pays or charges, never below 0;",
          "the time scale back at 1 once no ad attempt holds it; the store file",
          "sound at the end (exit 3 for a broken rule, 4 for the file)"},
         [](Options& o, const std::string&) {
             o.check = true;
             return std::string();
         }},
        {"--monkey", "N",
         {"play N seeded random events (taps, drags, controls, the joystick,",
          "background, ads, waits) under those checks, from a fresh store (--store",
          "FILE to keep it, which is deleted first); on a failure, print the",
          "shortest list of them that still fails, as a script, and exit 1"},
         [](Options& o, const std::string& v) {
             // "0" is an error, so a count above 0 also tells that --monkey was given, which the
             // checks at the end of ParseOptions rely on.
             auto events = ParseWhole<long long>(v);
             if (!events || *events < 1 || *events > 100000000)
                 return "--monkey takes a number of events from 1 to 100000000, not '" + v + "'";
             o.monkey = *events;
             return std::string();
         },
         nullptr, nullptr, "--monkey takes a number of events from 1 to 100000000"},
        {"--help", nullptr, {"this text"},
         [](Options& o, const std::string&) {
             o.help = true;
             return std::string();
         },
         nullptr, "-h"},
        // The window's check of a display: one picture, then quit.
        {nullptr, "FILE.bmp",
         {"(window) write the window to FILE after PAWHOUSE_SCREENSHOT_AFTER",
          "seconds, then quit; with SDL_VIDEODRIVER=offscreen no display is needed"},
         [](Options& o, const std::string& v) {
             o.screenshotPath = v;
             return std::string();
         },
         "PAWHOUSE_SCREENSHOT"},
        {nullptr, "S", {"(window) seconds before that picture (default 3)"},
         [](Options& o, const std::string& v) {
             char* end = nullptr;
             const double seconds = std::strtod(v.c_str(), &end);
             // Refuses text with no number, text with something after the number, and negatives.
             // The form !(seconds >= 0) also catches nan, which strtod reads; `seconds < 0` would
             // let it through.
             if (end == v.c_str() || *end != '\0' || !(seconds >= 0))
                 return "PAWHOUSE_SCREENSHOT_AFTER takes seconds, not '" + v + "'";
             o.screenshotAfter = seconds;
             return std::string();
         },
         "PAWHOUSE_SCREENSHOT_AFTER"},
    };
    return rows;
}

// "--fps N", "PAWHOUSE_SCREENSHOT=FILE.bmp".
std::string OptionUsage(const OptionRow& row) {
    if (row.env) return std::string(row.env) + "=" + row.value;
    return std::string(row.flag) + (row.value ? std::string(" ") + row.value : std::string());
}

std::string OptionHelp(bool environment) {
    // Width of the usage column, after an indent of two. At least one space must follow the usage,
    // so 19 characters is the longest that shares a line with its help;
    // "PAWHOUSE_SCREENSHOT=FILE.bmp" has 28 and stands alone.
    constexpr size_t kColumn = 20;
    std::string out;
    for (const OptionRow& row : OptionRows()) {
        if ((row.env != nullptr) != environment) continue;
        const std::string usage = OptionUsage(row);
        // A usage too long for its column stands on a line of its own.
        if (usage.size() >= kColumn) out += "  " + usage + "\n";
        for (size_t i = 0; i < row.help.size(); ++i) {
            std::string head = i || usage.size() >= kColumn ? std::string() : usage;
            head.resize(kColumn, ' ');
            out += "  " + head + row.help[i] + "\n";
        }
    }
    return out;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    // Returns a copy of `out` with the message set. The options read so far stay in it, so a
    // caller must look at `error` first.
    auto fail = [&](std::string message) {
        out.error = std::move(message);
        return out;
    };
    // Arguments are taken from left to right, so a repeated option keeps its last value.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionRow* row = nullptr;
        for (const OptionRow& r : OptionRows())
            if (r.flag && (a == r.flag || (r.alias && a == r.alias))) row = &r;
        if (!row) return fail("unknown option '" + a + "'");
        std::string value;
        // The next argument is the value whatever it looks like, so "--store --fps" names a file
        // "--fps". The increment also keeps the loop from reading it as an option.
        if (row->value) {
            if (i + 1 >= args.size()) return fail(row->missing ? row->missing : a + " needs a value");
            value = args[++i];
        }
        if (std::string error = row->apply(o, value); !error.empty()) return fail(error);
    }
    // Deleting the player's own progress by accident must not be one flag away.
    if (o.monkey > 0 && !o.scriptPath.empty()) return fail("--monkey plays its own events; it takes no --script");
    // Checked after the loop, so that the order in which the options were given does not matter.
    if (!o.recordPath.empty() && (o.headless || o.monkey > 0))
        return fail("--record records a session in the window; a headless run is a script already");
    // --monkey does not need to pass this check: RunMonkey sets freshStore itself, after parsing,
    // and falls back to a store in its own folder.
    if (o.freshStore && o.storePath.empty()) return fail("--fresh-store needs --store FILE; it never deletes the default store");
    return out;
}

// `lookup` decides where the variables come from. The first bad one ends the walk, and values
// applied before it stay in `options`.
std::string ReadEnvironment(Options& options, const std::function<const char*(const char*)>& lookup) {
    for (const OptionRow& row : OptionRows()) {
        if (!row.env) continue;
        const char* value = lookup(row.env);
        // A variable that is set but empty counts as unset, and the default stays.
        if (!value || !*value) continue;
        if (std::string error = row.apply(options, value); !error.empty()) return error;
    }
    return {};
}

// The option lists come from OptionRows and the script commands from VerbHelp, so a new row shows
// up here by itself. The rest is raw text, printed as it stands with its line breaks, and has to
// be kept in step by hand, the exit statuses among it.
std::string Usage() {
    return R"(usage: pawhouse [--headless] [options]

Plays Paw House from its first scene (or --start-scene). With --headless (or without a
display) the game runs on a simulated clock at a fixed frame rate, driven by a script, and
prints its log.

options:
)" + OptionHelp(false) + R"(
environment (the window):
)" + OptionHelp(true) + R"(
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
