/*
 * Drives the game with seeded random input and, when a run fails, cuts that input down to a short
 * script that fails the same way. RunMonkey forks a child to play; each script line goes into an
 * event log before it runs, and the exit status and a small result file tell the parent how the
 * run ended, so a crash takes down only the child. The parent then splits the log into units and
 * lets the shrinker replay candidates in further children, through files in one temporary folder.
 */
#include "app/runner/Monkey.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/runner/AdsWatch.h"
#include "app/runner/Executor.h"
#include "app/runner/Probe.h"
#include "app/runner/Script.h"
#include "app/runner/ScriptSource.h"
#include "app/runner/Shrink.h"
#include "app/runner/Launch.h"
#include "app/runner/Transcript.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"

namespace pet::runner {

namespace {

// The name is spliced into a "click NAME" line, which a space or control character would break.
// Taking chars as unsigned lets UTF-8 bytes through; signed ones would be negative and count as
// below a space.
bool OneWord(const std::string& name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// "%.0f" alone rounds to nearest: 1279.6 would become 1280, one past the last column of a
// 1280-pixel screen, where floor gives 1279.
std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(v));
    return buffer;
}

bool Contains(std::string text, std::string_view part) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find(part) != std::string::npos;
}

}  // namespace

MonkeyPlayer::MonkeyPlayer(std::uint64_t seed, int screenWidth, int screenHeight)
    : random_(seed), width_(screenWidth), height_(screenHeight) {}

std::string MonkeyPlayer::Point() { return std::to_string(Roll(width_)) + " " + std::to_string(Roll(height_)); }

// A point within `radius` pixels of (x, y) (top-left pixels), kept on the screen.
std::string MonkeyPlayer::Near(double x, double y, double radius) {
    // The square root spreads points evenly over the disc: a draw of 0.25 gives half the radius,
    // and that inner disc holds a quarter of the area. Without it they would crowd round the
    // centre.
    const double r = radius * std::sqrt(std::uniform_real_distribution<double>(0, 1)(random_));
    const double a = std::uniform_real_distribution<double>(0, 6.283185307179586)(random_);
    const double px = std::clamp(x + r * std::cos(a), 0.0, width_ - 1.0);
    const double py = std::clamp(y + r * std::sin(a), 0.0, height_ - 1.0);
    return Number(px) + " " + Number(py);
}

// A radius of 0 sends the one to three moves anywhere on the screen. The "down" and "up" lines
// must stay as a pair, because UnitsOf recognises a drag by them.
void MonkeyPlayer::Drag(std::vector<std::string>& unit, double x, double y, double radius) {
    unit.push_back("down " + Number(x) + " " + Number(y));
    for (int moves = 1 + Roll(3); moves > 0; --moves)
        unit.push_back("move " + (radius > 0 ? Near(x, y, radius) : Point()) + " " + std::to_string(1 + Roll(15)));
    unit.push_back("up");
}

// Surveys the scene first and rolls afterwards, so the same seed repeats a run only as long as the
// game shows the same things.
std::vector<std::string> MonkeyPlayer::Next(engine::Runtime& rt) {
    std::vector<std::string> unit;
    const double h = height_;
    // What can be reached from here: the controls, the objects on screen, the joystick.
    std::vector<std::string> controls;
    std::vector<std::pair<double, double>> objects, joysticks;
    engine::Camera* camera = engine::Camera::main();
    rt.ForEachObject([&](engine::GameObject& go) {
        if (!go.activeInHierarchy()) return;
        if (auto* button = go.GetComponent<engine::Button>(); button && button->IsInteractable() && OneWord(go.name()))
            if (auto centre = UiCentre(go); centre && centre->x >= 0 && centre->y >= 0 && centre->x <= width_ &&
                                            centre->y <= height_)
                controls.push_back(go.name());
        // Matched in any letter case. UiCentre counts y from the bottom and script lines from the
        // top, hence the flip: y 100 on a 720-pixel screen becomes 620.
        if (Contains(go.name(), "joystick"))
            if (auto centre = UiCentre(go)) joysticks.emplace_back(centre->x, h - centre->y);
        if (camera && go.GetComponent<engine::Collider>()) {
            engine::Vector3 p = camera->WorldToScreenPoint(go.transform()->position());
            // The near plane test keeps what is in front of the camera; a point behind it can
            // still project to coordinates inside the screen.
            if (p.z > camera->nearClipPlane && p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_)
                objects.emplace_back(p.x, h - p.y);
        }
    });
    const auto showing = rt.Get<engine::AdsService>().network.ShowingFullScreenAd();

    // The gap between one threshold and the next is an action's share in percent. A branch whose
    // list is empty is passed over and a later one takes the roll: 65 with no object on screen
    // goes to the joystick, and with no joystick either, to a trip to the background.
    const int roll = Roll(100);
    if (roll < 30 && !controls.empty()) {
        unit.push_back("click " + controls[static_cast<std::size_t>(Roll(static_cast<int>(controls.size())))]);
    } else if (roll < 48) {
        unit.push_back("tap " + Point());
    } else if (roll < 60) {
        const int x = Roll(width_), y = Roll(height_);
        Drag(unit, x, y, 0);
    } else if (roll < 72 && !objects.empty()) {
        auto [x, y] = objects[static_cast<std::size_t>(Roll(static_cast<int>(objects.size())))];
        Drag(unit, x, y, 0.4 * std::min(width_, height_));
    } else if (roll < 78 && !joysticks.empty()) {
        auto [x, y] = joysticks[static_cast<std::size_t>(Roll(static_cast<int>(joysticks.size())))];
        unit.push_back("down " + Number(x) + " " + Number(y));
        for (int moves = 1 + Roll(4); moves > 0; --moves) {
            unit.push_back("move " + Near(x, y, 120) + " " + std::to_string(1 + Roll(10)));
            // Frames run while the pointer is still down, so the game sees the stick held. UnitsOf
            // must therefore not end a unit at this "frames" line.
            unit.push_back("frames " + std::to_string(1 + Roll(60)));
        }
        unit.push_back("up");
    } else if (roll < 81) {
        unit.push_back("background");
        unit.push_back("frames " + std::to_string(1 + Roll(30)));
        unit.push_back("foreground");
    } else if (roll < 86) {
        // A reward is tried only when the ad has a rewardAt, and then on half of the rolls;
        // otherwise a showing ad is closed. With no ad up, the network's mode changes instead.
        if (showing && showing->rewardAt && Roll(2) == 0)
            unit.push_back("ad-reward");
        else if (showing)
            unit.push_back("ad-close");
        else
        {
            // Listing "fill" twice gives it two chances in five, double those of each other mode.
            static constexpr const char* kModes[] = {"fill", "fill", "nofill", "error", "showfail"};
            unit.push_back(std::string("ads ") + kModes[Roll(5)]);
        }
    } else if (roll < 96) {
        unit.push_back("wait " + std::to_string(1 + Roll(12)));
    } else {
        unit.push_back("tap " + Point());
    }
    unit.push_back("frames " + std::to_string(1 + Roll(10)));
    return unit;
}

// Lines are counted, but the count is compared with `events` only between units, so a run finishes
// its unit and can pass `events` by a few lines. ended() can stop it inside a unit.
int PlayMonkey(engine::Runtime& rt, Executor& executor, MonkeyPlayer& monkey, long long events, int eventLog,
               Transcript& out) {
    for (long long done = 0; done < events && !executor.ended();) {
        for (const std::string& line : monkey.Next(rt)) {
            if (eventLog >= 0) {
                // Goes straight to the descriptor, with no buffer in the process: if the game
                // crashes on this line, the log already holds it.
                const std::string record = line + "\n";
                if (write(eventLog, record.data(), record.size()) != static_cast<ssize_t>(record.size())) return 5;
            }
            Script parsed = ParseScript(line);
            if (!parsed.errors.empty() || parsed.commands.size() != 1) {
                out.Line("monkey: cannot read its own line '" + line + "'");
                return 5;
            }
            // A failed command is the monkey's own fault only if the executor was not stopped;
            // after a stop the line counts as played and ended() decides whether to go on.
            if (executor.RunCommand(parsed.commands[0]) == Executor::Result::Failed && !executor.stopped()) return 5;
            ++done;
            if (executor.ended()) break;
        }
    }
    return 0;
}

namespace {

// How a run ended, told apart well enough to know a try failed the same way.
struct Outcome {
    int status = 0;  // exit status, or 128 + the signal
    std::string rule, message;
    bool failed() const { return status != 0; }
    // The message is left out, since its details may differ between two runs that break the same
    // rule.
    bool SameAs(const Outcome& o) const { return status == o.status && rule == o.rule; }
    std::string Describe() const {
        if (status > 128) return std::string("killed by signal ") + std::to_string(status - 128) + " (" + strsignal(status - 128) + ")";
        if (status == 3 || status == 4) return message;
        if (status == 5) return "a monkey line could not run (a fault of the monkey's)";
        return "exited with status " + std::to_string(status) + " (a sanitizer report is above, if any)";
    }
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `child` in a process of its own, its output thrown away; the outcome it left in `result`.
template <class Child>
Outcome InChild(const std::string& result, Child child) {
    // Empties the stdio buffers before the fork; text still waiting in them would be copied into
    // the child and could be written a second time when it exits.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) return {127, "", "cannot fork"};
    if (pid == 0) {
        // The game's log is not wanted here; sanitizer reports go to standard error, kept.
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        // std::exit flushes the standard streams but does not unwind the stack, so the child's
        // copy of RunMonkey's Cleanup never runs and the working folder stays for the parent.
        std::exit(child());
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    Outcome outcome;
    outcome.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    // For other statuses the result file stays unread: it may be absent or still hold the text of
    // an earlier try.
    if (outcome.status == 3 || outcome.status == 4) {
        const std::string text = ReadAll(result);
        const std::size_t newline = text.find('\n');
        outcome.rule = text.substr(0, newline);
        outcome.message = newline == std::string::npos ? text : text.substr(newline + 1);
    }
    return outcome;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string Join(const Units& units) {
    std::string text;
    for (auto& unit : units)
        for (auto& line : unit) text += line + "\n";
    return text;
}

long long Lines(const Units& units) {
    long long n = 0;
    for (auto& unit : units) n += static_cast<long long>(unit.size());
    return n;
}

// The event log as units: a unit ends with a "frames" line outside a drag (down ... up) and
// outside a trip to the background (background ... foreground).
Units UnitsOf(const std::string& log) {
    Units units;
    std::vector<std::string> unit;
    // One flag serves both kinds of span, as the monkey never nests them. "down", "move", "frames
    // 20", "up", "frames 3" is thus a single unit: the first "frames" falls inside the span and
    // only the last closes it.
    bool inside = false;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        unit.push_back(line);
        if (line.rfind("down ", 0) == 0 || line == "background") inside = true;
        if (line == "up" || line == "foreground") inside = false;
        if (!inside && line.rfind("frames ", 0) == 0) {
            units.push_back(std::move(unit));
            unit.clear();
        }
    }
    // The unit the run stopped in, cut short; a held pointer is let go so that it replays.
    if (!unit.empty()) {
        if (inside && unit.front().rfind("down ", 0) == 0) unit.push_back("up");
        if (inside && unit.front() == "background") unit.push_back("foreground");
        units.push_back(std::move(unit));
    }
    return units;
}

const char* ModeName(engine::ads::FillMode mode) {
    switch (mode) {
        case engine::ads::FillMode::NoFill: return "nofill";
        case engine::ads::FillMode::FailToShow: return "showfail";
        case engine::ads::FillMode::LoadError: return "error";
        default: return "fill";
    }
}

// A script replayed under the checks, the broken rule left in `result`.
int ReplayChecked(const Options& o, Streams io, const SceneSetup& scenes, const std::string& result) {
    ScriptText text = ReadScriptFile(o.scriptPath);
    if (!text.ok) return 2;
    Script script = ParseScript(text.text);
    if (!script.errors.empty()) return 2;
    std::string failure;
    // The plan only points at `script` and `failure`, so both must stay alive until Play returns.
    PlayPlan plan;
    plan.script = &script;
    plan.failure = &failure;
    const int status = Play(o, io, scenes, plan);
    if (!failure.empty()) WriteFile(result, failure);
    return status;
}

// Used twice in the report, in the command line to type and in the script's "#! args" line, so the
// two cannot disagree.
std::string ArgsOf(const Options& o) {
    return "--check --fps " + std::to_string(o.fps) + " --screen " + std::to_string(o.screenWidth) + "x" +
           std::to_string(o.screenHeight) + " --seed " + std::to_string(o.seed) + " --ads " + ModeName(o.ads);
}

}  // namespace

int RunMonkey(const Options& options, Streams io, const SceneSetup& scenes) {
    namespace fs = std::filesystem;
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR is ignored. mkdtemp replaces the X's in place, so after the call `folder`
    // holds the real name.
    std::string folder = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/pawhouse-monkey-XXXXXX";
    if (!mkdtemp(folder.data())) {
        io.err << "pawhouse: --monkey: cannot make a working folder: " << std::strerror(errno) << '\n';
        return 2;
    }
    struct Cleanup {
        std::string folder;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    } cleanup{folder};
    const std::string events = folder + "/events.paw", result = folder + "/result";
    Options run = options;
    run.monkey = 0;
    run.check = true;
    // Asks for a new store in each child, or progress kept from one try would change the next.
    run.freshStore = true;
    if (run.storePath.empty()) run.storePath = folder + "/progress.db";
    if (!CheckStorePath(run, io.err)) return 2;

    const auto started = std::chrono::steady_clock::now();
    Outcome first = InChild(result, [&] {
        int log = open(events.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        MonkeyPlayer monkey(options.seed, options.screenWidth, options.screenHeight);
        std::string failure;
        PlayPlan plan;
        plan.monkey = &monkey;
        plan.events = options.monkey;
        plan.eventLog = log;
        plan.failure = &failure;
        std::ostream quiet(nullptr);
        const int status = Play(run, Streams{std::cin, quiet, std::cerr}, scenes, plan);
        if (!failure.empty()) WriteFile(result, failure);
        return status;
    });
    // Refused before anything was played (the store is in use or cannot be used): the line is
    // on standard error already, and there is nothing to shrink.
    if (first.status == 2) return 2;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    auto units = UnitsOf(ReadAll(events));
    const long long played = Lines(units);
    if (!first.failed()) {
        io.out << "monkey: seed " << options.seed << ": " << played << " events, every check held, the store is sound ("
               << std::fixed << std::setprecision(1) << seconds << " s)\n";
        return 0;
    }
    io.out << "monkey: seed " << options.seed << ": failed after " << played << " events: " << first.Describe() << '\n';

    // The shortest list that still fails the same way: drop chunks of units, halving the chunk
    // each time no chunk can go, as long as the tries last (each replays from a fresh store).
    Options replay = run;
    const std::string script = folder + "/try.paw";
    // A candidate that breaks another rule or ends with another status is turned down, which keeps
    // the shrinking from wandering off to a different failure.
    auto failsTheSame = [&](const Units& candidate) {
        WriteFile(script, Join(candidate));
        Options o = replay;
        o.scriptPath = script;
        return InChild(result, [&] {
                   std::ostream quiet(nullptr);
                   return ReplayChecked(o, Streams{std::cin, quiet, std::cerr}, scenes, result);
               })
            .SameAs(first);
    };
    Shrunk shrunk = ShrinkFailure(std::move(units), failsTheSame);
    units = std::move(shrunk.units);
    const int tries = shrunk.tries;
    // One more replay, not counted in `tries`, tells whether the final list still fails; a failure
    // that hangs on timing, say, may not come back.
    const bool reproduces = failsTheSame(units);
    io.out << "monkey: " << (reproduces ? "shortest list found" : "the list below did not fail again when replayed")
           << ": " << Lines(units) << " events (" << tries << " tries); save it as F.paw and replay it with\n"
           << "  pawhouse --headless --script F.paw --store F.db --fresh-store " << ArgsOf(options) << "\n"
           << "--- script ---\n"
           << "# monkey seed " << options.seed << ": " << first.Describe() << "\n"
           << "#! args " << ArgsOf(options) << "\n"
           << Join(units) << "--- end ---\n";
    return 1;
}

}  // namespace pet::runner
