#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/runner/Executor.h"
#include "app/runner/Launch.h"
#include "app/runner/ScreenView.h"
#include "app/runner/Script.h"
#include "app/runner/Transcript.h"
#include "engine/core/Runtime.h"
#include "scenes/Scenes.h"

// The kitchen's fixtures as the house camera shows them on a 1280x720 screen, played with taps
// as a player would: what a look shows must agree with what the fixture does.
namespace pet::runner {
namespace {

struct Kitchen : ::testing::Test {
    std::ostringstream log, err;
    Transcript transcript{log};
    std::unique_ptr<Launch> launch;

    void SetUp() override {
        LaunchRequest request;
        request.options.screenWidth = 1280;
        request.options.screenHeight = 720;
        request.scenes = RegisterScenes;
        request.demo = true;
        launch = Launch::Open(request, err);
        ASSERT_TRUE(launch) << err.str();
        launch->Start();
        Play("set Checker 1\nset Cloud 1\nset TotalCash 200\nclick Accept\nuntil-scene Pet 14\nframes 30\n");
    }
    void Play(const std::string& text) {
        Executor executor(launch->runtime(), transcript, 60);
        const std::string s = log.str();
        ASSERT_EQ(executor.Run(ParseScript(text)), 0) << s.substr(s.size() > 2000 ? s.size() - 2000 : 0);
    }
    ScreenView See(const std::string& name) {
        ScreenView view;
        std::string error;
        EXPECT_TRUE(LookAt(launch->runtime(), name, view, error)) << error;
        return view;
    }
};

// The shut door hides the fridge's inside (its liner and its shelves' lips), and a press on the
// drawn handle opens it, which shows them.
TEST_F(Kitchen, TheFridgeDoorHidesTheInsideAndItsHandleOpensIt) {
    for (const char* inside : {"FridgeBackLiner", "FridgeShelfLip"}) {
        const ScreenView v = See(inside);
        EXPECT_FALSE(v.visible) << inside << " through the shut door: " << Describe(v);
    }
    const ScreenView handle = See("FridgeHandles");
    ASSERT_TRUE(handle.visible) << Describe(handle);
    const int x = static_cast<int>((handle.x0 + handle.x1) / 2), y = static_cast<int>((handle.y0 + handle.y1) / 2);
    Play("tap " + std::to_string(x) + " " + std::to_string(y) + "\nuntil-state FridgeDoor Opening 2\nwait 1\n");
    const ScreenView v = See("FridgeShelfLip");
    EXPECT_TRUE(v.visible) << "the open fridge's shelves: " << Describe(v);
}

// With the tap on, its stream shows and the basin's water rises into view above the counter's
// top; with it off again the stream is gone.
TEST_F(Kitchen, TheTapsWaterShowsWhileItRuns) {
    EXPECT_FALSE(See("TapWater").active);
    Play("tap-object Tap\nwait 3\n");
    for (const char* water : {"TapWater", "SinkWaterSurface"}) {
        const ScreenView v = See(water);
        EXPECT_TRUE(v.visible) << water << ": " << Describe(v);
    }
    Play("tap-object Tap\nwait 0.5\n");
    EXPECT_FALSE(See("TapWater").active);
}

}  // namespace
}  // namespace pet::runner
