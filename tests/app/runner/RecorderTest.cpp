#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/Launch.h"
#include "app/runner/Probe.h"
#include "app/runner/Recorder.h"
#include "app/runner/Session.h"
#include "app/runner/Transcript.h"
#include "engine/base/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SettingsFile.h"
#include "scenes/Scenes.h"

namespace pet::runner {
namespace {

// What a window session feeds the game, one entry a frame: the frame's length, a trip away
// or back before it, the pointer for it.
struct FedFrame {
    double dt;
    int trip = 0;  // 1 background, -1 foreground
    bool held = false;
    engine::Vector2 mouse;
    std::vector<engine::PointerSample::Finger> fingers;
};

// Frames of uneven length (as a window's are, a stall clamped at 0.1 s among them) with the
// mouse pressing and dragging over the screen, two fingers down at once, and a trip away.
std::vector<FedFrame> Session() {
    std::vector<FedFrame> frames;
    for (int i = 0; i < 1500; ++i) {
        FedFrame f;
        f.dt = i == 300 ? 0.1 : 0.011 + 0.0007 * static_cast<double>((i * 37) % 29);
        const int phase = i % 90;
        f.held = phase >= 20 && phase < 35;
        f.mouse = {static_cast<float>(100 + (i * 53) % 1080) + 0.25f, static_cast<float>(80 + (i * 29) % 560)};
        if (i >= 500 && i < 540) f.fingers.push_back({0, {640.5f, 300.125f + static_cast<float>(i - 500)}});
        if (i >= 510 && i < 530) f.fingers.push_back({1, {900.0f, 200.7f}});
        if (i == 600) f.trip = 1;
        if (i == 640) f.trip = -1;
        frames.push_back(f);
    }
    return frames;
}

// The synthetic window: its pointer as a backend, sampled once a frame.
class FedInput final : public engine::InputBackend {
public:
    FedFrame now;
    void Sample(engine::PointerSample& out) override {
        out.mouseHeld = now.held;
        out.mousePosition = now.mouse;
        out.fingers = now.fingers;
    }
};

struct Recording {
    std::string script;
    std::string digest;
    std::string log;  // the game's log lines, stamped with the session's time
};

// The game's own lines of a transcript (the runner's, such as "ad shown: ...", left out).
std::string LogLines(const std::string& transcript) {
    std::istringstream in(transcript);
    std::string line, out;
    while (std::getline(in, line))
        for (const char* level : {"] info: ", "] warning: ", "] error: "})
            if (line.find(level) != std::string::npos) {
                out += line + "\n";
                break;
            }
    return out;
}

// Plays the session as the window does with --record, as a program of its own on the one
// launch set-up: the game's own scenes, some progress already (`store` lines start it, in
// memory), the consent form answering itself, the recorder between the game and the pointer,
// and frames fed by the test.
Recording Record(const Options& options, const std::vector<FedFrame>& frames) {
    std::ostringstream out, log, err;
    Recording r;
    Transcript transcript(log);
    LogToTranscript sink(transcript);
    const Script start = ParseScript("store TotalCash 230\nstore Checker 1\nsetting Music 0\n");
    LaunchRequest request;
    request.options = options;
    request.scenes = RegisterScenes;
    request.script = &start;
    std::unique_ptr<Launch> launch = Launch::Open(request, err);
    EXPECT_TRUE(launch) << err.str();
    if (!launch) return r;
    engine::Runtime& rt = launch->runtime();
    FedInput input;
    Recorder recorder(input, out);
    rt.SetInputBackend(&recorder);
    recorder.Begin(options, engine::Screen::width(), engine::Screen::height(), launch->store().Values(),
                   rt.Get<engine::SettingsFile>().values());
    launch->Start();
    for (const FedFrame& f : frames) {
        if (f.trip) {
            recorder.ApplicationEvent(f.trip > 0);
            if (f.trip > 0) engine::Application::EnterBackground();
            else engine::Application::EnterForeground();
        }
        input.now = f;
        recorder.FrameStarts(f.dt);
        rt.Frame(f.dt);
    }
    r.digest = StateDigest(rt);
    recorder.End(r.digest);
    r.script = out.str();
    r.log = LogLines(log.str());
    return r;
}

struct Replay {
    int status;
    std::string out, err;
};

Replay Play(const std::string& script, const std::vector<std::string>& launch) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("paw_replay_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".paw"))
                                 .string();
    std::ofstream(path) << script;
    std::vector<std::string> args = {"--headless", "--script", path};
    args.insert(args.end(), launch.begin(), launch.end());
    std::istringstream in;
    std::ostringstream out, err;
    Replay r{RunCommandLine(args, {in, out, err}, RegisterScenes), "", ""};
    r.out = out.str();
    r.err = err.str();
    std::filesystem::remove(path);
    return r;
}

Options Launch() {
    Options o;
    o.seed = 7;
    o.screenWidth = 1280;
    o.screenHeight = 720;
    o.ads = engine::ads::FillMode::Fill;
    o.startScene = "Pet";
    return o;
}

const std::vector<std::string> kLaunch = {"--screen", "1280x720", "--seed", "7", "--ads", "fill", "--start-scene", "Pet"};

// How many frames a recording runs before its first line `line`; -1 when there is none.
int StepsBefore(const std::string& script, const std::string& line) {
    std::istringstream in(script);
    std::string l;
    int steps = 0;
    while (std::getline(in, l)) {
        if (l == line) return steps;
        if (l.rfind("step ", 0) == 0) ++steps;
    }
    return -1;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(Recorder, ASessionReplaysHeadlessToTheSameDigest) {
    const Recording rec = Record(Launch(), Session());
    // The header names the launch; the starting progress and settings come before any frame.
    EXPECT_NE(rec.script.find("#! args --screen 1280x720 --seed 7 --ads fill --start-scene Pet\n"), std::string::npos) << rec.script;
    EXPECT_NE(rec.script.find("\nstore Checker 1\nstore TotalCash 230\nsetting Music 0\n"), std::string::npos);
    // Each trip comes before the frame it came in.
    EXPECT_EQ(StepsBefore(rec.script, "background"), 600);
    EXPECT_EQ(StepsBefore(rec.script, "foreground"), 640);
    EXPECT_EQ(StepsBefore(rec.script, "expect digest " + rec.digest), 1500);
    EXPECT_NE(rec.script.find("\nfingers 0 640.5 "), std::string::npos);
    EXPECT_NE(rec.script.find("\nstep 0.1\n"), std::string::npos);

    const Replay same = Play(rec.script, kLaunch);
    EXPECT_EQ(same.status, 0) << same.err << same.out.substr(same.out.size() > 2000 ? same.out.size() - 2000 : 0);
    // Not only the end: the game said the same things at the same moments on the way.
    EXPECT_GT(std::count(rec.log.begin(), rec.log.end(), '\n'), 5) << rec.log;
    EXPECT_EQ(LogLines(same.out), rec.log);
}

// A replay that differs in one thing the recording holds must not reach the recorded state:
// each is part of what makes the session the same one.
TEST(Recorder, AReplayMissingAnyPartOfTheSessionEndsElsewhere) {
    const Recording rec = Record(Launch(), Session());
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> launch;
    };
    const std::vector<Case> cases = {
        {"no starting progress", Replaced(rec.script, "store TotalCash 230\n", ""), kLaunch},
        {"one frame longer", Replaced(rec.script, "step 0.1\n", "step 0.11\n"), kLaunch},
    };
    for (const Case& c : cases) {
        const Replay r = Play(c.script, c.launch);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.out.find("digest: expected " + rec.digest), std::string::npos) << c.what;
    }
}

TEST(Recorder, ABrokenRecordingIsRefusedBeforeItPlays) {
    const Recording rec = Record(Launch(), Session());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Replaced(rec.script, "step 0.1\n", "step -0.1\n"), "step: S must be a number of seconds, 0 or more"},
        {Replaced(rec.script, "\nfingers 0 640.5 ", "\nfingers 0 x640.5 "), "fingers: finger 0 needs X and Y numbers"},
        {Replaced(rec.script, "\nfingers 0 640.5 ", "\nfingers 0 0 1 0 640.5 "), "fingers: finger 0 is listed twice"},
        {rec.script + "store Late 1\n", "store: the launch's starting values come before every other line"},
        {Replaced(rec.script, "\nmouse ", "\nmouse 1 "), "mouse: expected 3 arguments, found 4"},
    };
    for (const auto& [script, message] : cases) {
        const Replay r = Play(script, kLaunch);
        EXPECT_EQ(r.status, 2) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << message;
    }
}

}  // namespace
}  // namespace pet::runner
