#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/Executor.h"
#include "app/runner/Launch.h"
#include "app/runner/ScreenView.h"
#include "app/runner/Script.h"
#include "app/runner/Transcript.h"
#include "engine/core/Runtime.h"
#include "scenes/Scenes.h"

// The steps a player goes through, one row each, played as the e2e scripts play them (taps,
// drags and the stick on a 1280x720 screen): at each step the cat, or what the step is about,
// and everything the step asks the player to touch is on screen, uncovered and large enough
// for a finger.
namespace pet::runner {
namespace {

constexpr float kWidth = 1280, kHeight = 720;
// A control takes a phone's 48 dp touch target at 2 px per dp on its shorter side; a thing in
// the scene (an item, a fixture, the cat) at least half that, since the finger lands on it
// where it is drawn, not on a frame around it.
constexpr float kControl = 96, kItem = 48;

enum class Kind {
    Shown,    // seen, not touched (a wish, a cutscene's subject): visible and uncovered
    Item,     // an item, a fixture, a zone the cat walks to, the cat: and at least kItem
    Control,  // a button, the stick, a board's piece: and at least kControl
};

struct Look {
    const char* name;
    Kind kind;
    // Why this one is known not to hold yet; the row fails once it does, so the mark goes.
    const char* gap = nullptr;
};

struct Step {
    const char* journey;  // a new journey starts a fresh launch; a step continues the one before
    const char* step;
    const char* go;       // the script lines that take the player there from the step before
    std::vector<Look> looks;
    const char* startScene = "";  // a journey's --start-scene (the playroom is reached only so)
};

constexpr Kind S = Kind::Shown, I = Kind::Item, C = Kind::Control;

// Where each journey starts: the privacy screen of a first run, or of a returning player.
const char* const kFirstRun = "click Accept\nuntil-scene Pet 14\nframes 1\n";
const char* const kReturning =
    "set Checker 1\nset Cloud 1\nset TotalCash 200\nclick Accept\nuntil-scene Pet 14\nframes 30\n";
// A returning player 14 s into the scene, where the map's buttons work, opening the map
// `openings` times (the errand on offer changes with each opening).
std::string ToMap(int openings) {
    std::string s = "set Checker 1\nset Cloud 1\nset TotalCash 200\nclick Accept\nuntil-scene Pet 14\nframes 1\nwait 14\n";
    for (int i = 1; i < openings; ++i) s += "click MapBtn\nclick MapClose\n";
    return s + "click MapBtn\n";
}
// A returning player who has walked the cat to the stove.
const std::string kAtTheStove = std::string(kReturning) + "walk-to StoveBody\nwait 1\n";
const std::string kLaundry = ToMap(3), kPost = ToMap(1), kChicks = ToMap(2), kBakery = ToMap(6);

const std::vector<Step>& Walk() {
    static const std::vector<Step> steps = {
        // The first run, from the privacy screen through the home chain.
        {"first run", "privacy", "frames 2\n", {{"Accept", C}, {"PrivacyLink", C}}},
        {"", "intro", kFirstRun, {{"Cat", I}}},
        {"", "tutorial: the wish in the cloud", "wait 12\n", {{"Cloud", S}, {"Items0", S}}},
        {"", "mat", "wait 6\n", {{"Cat", I}, {"MatZone", I}, {"Joystick", C}, {"MapBtn", C}}},
        {"", "door", "walk-to MatZone\n", {{"Cat", I}, {"HomeDoor", I}}},
        {"", "food", "tap-object HomeDoor\n", {{"Cat", I}, {"FoodZone", I}, {"Joystick", C}}},
        {"", "bath wish", "walk-to FoodZone\n", {{"Cat", I}, {"BathBtn", C}, {"BathBtn2", C}}},
        {"", "out of coins: the ad offer", "wait 45\n", {{"WatchAdBtn", C}, {"Cat", I}}},

        // A returning player: the HUD, each kitchen fixture, the panels.
        {"returning", "the HUD", kReturning,
         {{"Cat", I}, {"MapBtn", C}, {"MapBtn2", C}, {"BathBtn", C}, {"FeedBtn", C}, {"Joystick", C},
          {"SettingsGear", C}, {"GetCoinsBtn", C}, {"PPBtn", C}}},
        {"", "kitchen fixtures", "", {{"HomeDoor", I}, {"FridgeDoor", I}, {"Oven", I}, {"Dustbin", I}}},
        {"", "the fridge open", "tap-object FridgeDoor\nwait 1\n", {{"FridgeDoor", I}}},
        {"", "the food store", "tap-object AddItem\nwait 0.5\n",
         {{"StoreClose", C}, {"BuyMilk", C}, {"BuyMeat", C}}},
        {"", "settings", "click StoreClose\nclick SettingsGear\nframes 2\n",
         {{"MusicSwitch", C}, {"SoundSwitch", C}, {"SettingsClose", C}}},
        {"", "the map", "click SettingsClose\nclick MapBtn\nframes 2\n", {{"MapClose", C}}},

        // At the counter: the cat walked to each part of it, where the house camera turns to the
        // counter and the player meets its fixtures and loose things.
        {"counter", "the stove", kAtTheStove.c_str(),
         {{"Cat", I}, {"Burner1", I}, {"Burner2", I}, {"Exhaust", I}, {"Tap", I},
          {"Handi", I}, {"Fripan", I}}},
        {"", "the juicer and the counter's food", "walk-to JuicerZone\nwait 1\n",
         {{"Cat", I}, {"Juicer", I}, {"JuicerButton", I}, {"Apple", I}, {"Bread", I}, {"Carrot", I}, {"Glass", I}}},
        {"", "the bin", "walk-to Dustbin\nwait 1\n", {{"Cat", I}, {"Dustbin", I}}},
        {"", "the fridge and the oven", "walk-to Oven\nwait 1\n", {{"Cat", I}, {"FridgeDoor", I}, {"AddItem", I}}},
        {"", "the fridge's food", "tap-object FridgeDoor\nwait 1\n",
         {{"Milk", I}, {"Cheese", I}, {"Fish", I}, {"Sausage", I}}},

        // The bath: every tool on the shelves, the duck, the pool's pipe and its tap, at the pool.
        {"bath", "the tools", "set Checker 1\nset Cloud 1\nset MissnNo 2\nset TotalCash 40\n"
                              "click Accept\nuntil-scene Pet 14\nframes 30\nclick BathBtn\nframes 2\nwalk-to PoolZone 20\n",
         {{"Cat", I}, {"ShampoGreen", I}, {"ShampoPink", I}, {"ShampoYellow", I}, {"SoapRed", I}, {"SoapPink", I},
          {"BathItem", I}, {"Dryer", I}, {"RubberDuck", I}, {"Pipe", I}, {"Null", I}}},
        // A minute on, the cat's next wish in its cloud over the bath cat, clear of the tools.
        {"", "the next wish", "wait 62\n",
         {{"Cat", I}, {"CloudPuff0", S}, {"ShampoGreen", I}, {"ShampoYellow", I},
          {"SoapPink", I}, {"Dryer", I}, {"Pipe", I}, {"Null", I}}},

        // The knife board: the knife, what it cuts, a piece to feed.
        {"knife", "the board",
         "set Checker 1\nset TotalCash 40\nclick Accept\nuntil-scene Pet 14\nframes 30\nwalk-to StoveBody\nwait 1\n",
         {{"Knife", I}, {"Cucumber", I}, {"Tomato", I}}},
        {"", "a piece to feed", "down-object Knife\nwait 0.3\nmove-object Cucumber 40\nwait 0.5\nup\nwait 1\n",
         {{"CucumberPiece0", I}, {"Cat", I}}},

        // The laundry errand.
        {"laundry", "the map's offer", kLaundry.c_str(), {{"MapMissionBtn0", C}, {"MapClose", C}}},
        {"", "opening", "click MapMissionBtn0\nwait 4.5\n", {{"Cat", I}}},
        {"", "to the gate", "wait 5.5\n", {{"Cat", I}, {"MapMission0.Gate", I}, {"MapMission0.GateBar", S}, {"Joystick", C}}},
        {"", "the washing line", "walk-to MapMission0.Gate\nwait 6.5\n", {{"MapMission0.Shirt", I}}},
        {"", "the cap", "tap-object MapMission0.Shirt\nframes 2\nwait 4.2\n",
         {{"Cat", I}, {"MapMission0.CapSpot", I}, {"Joystick", C}}},
        {"", "the diamond", "walk-to MapMission0.CapSpot\nwait 5.2\n", {{"Cat", I}, {"MapMission0.DiamondSpot", I}}},
        {"", "the ring", "walk-to MapMission0.DiamondSpot\nwait 5.2\n", {{"Cat", I}, {"MapMission0.RingSpot", I}}},
        {"", "the delivery", "walk-to MapMission0.RingSpot\nwait 5.2\nwait 6.2\n",
         {{"Cat", I}, {"MapMission0.Parcel", S}, {"MapMission0.PuzzleGate", I}}},
        {"", "the puzzle", "walk-to MapMission0.PuzzleGate\nframes 2\nwait 3.5\n",
         {{"MapMission0.PuzzlePiece", C}, {"MapMission0.PuzzleWrongPiece", C}, {"MapMission0.PuzzleSlot", C}}},
        {"", "to the hotel",
         "drag-ui MapMission0.PuzzlePiece MapMission0.PuzzleSlot\nwait 7.5\n",
         {{"Cat", I}, {"MapMission0.HotelGate", I}}},
        {"", "the hotel", "walk-to MapMission0.HotelGate\nwait 1\n", {{"Cat", I}, {"MapMission0.Hotel", S}}},

        // The post errand.
        {"post", "the map's offer", kPost.c_str(), {{"MapMissionBtn1", C}, {"MapClose", C}}},
        {"", "opening", "click MapMissionBtn1\nwait 4.5\n", {{"Cat", I}}},
        {"", "to the gate", "wait 5.5\n", {{"Cat", I}, {"MapMission1.Gate", I}, {"MapMission1.GateBar", S}, {"Joystick", C}}},
        {"", "the letter", "walk-to MapMission1.Gate\nwait 6.5\n",
         {{"MapMission1.Letter", I}, {"MapMission1.ParcelBox", I}, {"MapMission1.LetterTray", I}}},
        {"", "to the shape board",
         "down-object MapMission1.Letter\nframes 12\nmove-object MapMission1.LetterTray 30\nframes 10\nup\nwait 8.4\n",
         {{"Cat", I}, {"MapMission1.PuzzleGate", I}}},
        {"", "the shape board", "walk-to MapMission1.PuzzleGate\nframes 2\nwait 3.5\n",
         {{"MapMission1.ShapePiece", C}, {"MapMission1.ShapeWrongPiece", C}, {"MapMission1.ShapeSlot", C}}},
        {"", "to the post box", "drag-ui MapMission1.ShapePiece MapMission1.ShapeSlot\nwait 7.5\n",
         {{"Cat", I}, {"MapMission1.PostGate", I}}},
        {"", "the post box's cutscene", "walk-to MapMission1.PostGate\nframes 2\nwait 1.5\n",
         {{"Cat", I}, {"MapMission1.PostBox", S}}},
        {"", "the post box", "wait 3\n",
         {{"MapMission1.Letter2", I}, {"MapMission1.PostSlot", I}}},

        // The chick errand.
        {"chicks", "the map's offer", kChicks.c_str(), {{"MapMissionBtn2", C}, {"MapClose", C}}},
        {"", "opening", "click MapMissionBtn2\nwait 4.5\n", {{"Cat", I}}},
        // The whole flock ahead, the back rows too (the cat's cloud once hid them).
        {"", "into the pen", "wait 5.5\n",
         {{"Cat", I}, {"MapMission2.HerdIn", S}, {"Joystick", C}, {"MapMission2.Chick0", S}, {"MapMission2.Chick3", S},
          {"MapMission2.Chick4", S}, {"MapMission2.Chick8", S}, {"MapMission2.Chick9", S},
          {"MapMission2.Chick10", S}, {"MapMission2.Chick11", S}}},
        {"", "the chase", "walk-to MapMission2.HerdIn\n", {{"Cat", I}, {"Fill", S}}},

        // The bakery errand.
        {"bakery", "the map's offer", kBakery.c_str(), {{"MapMissionBtn3", C}, {"MapClose", C}}},
        {"", "opening", "click MapMissionBtn3\nwait 4.5\n", {{"Cat", I}}},
        {"", "to the gate", "wait 5.5\n",
         {{"Cat", I}, {"MapMission3.Gate", I}, {"MapMission3.GateBar", S}, {"MapMission3.Shop", S}, {"Joystick", C}}},
        {"", "the counter", "walk-to MapMission3.Gate\nwait 6.5\n",
         {{"MapMission3.Cloud0", S}, {"MapMission3.RedCake", C}, {"MapMission3.GreenCake", C},
          {"MapMission3.BlueCake", C}, {"MapMission3.BrownCake", C}, {"MapMission3.Plate", C}}},

        // The playroom: everything a finger drags there, the box it drops things in, the cat it
        // feeds and the button that puts the select items down.
        {"playroom", "the room", "frames 2\n",
         {{"Cat", I}, {"Biscuit", I}, {"Cup", I}, {"Block", I}, {"Ball", I}, {"Cushion", I}, {"ToyCar", I},
          {"ToyBox", I}, {"DoneBtn", C}},
         "Playroom"},
        {"", "a cushion picked up", "touch-down 561.5 401.7\nframes 2\n", {{"Cushion", I}, {"ToyCar", I}}},
    };
    return steps;
}

// What is wrong with what the player sees of one thing; empty when nothing is.
std::string Fault(const ScreenView& v, Kind kind) {
    if (!v.visible) return v.active ? "hidden (" + v.why + ")" : "hidden (not active)";
    // What a finger can reach of it: the part on the screen and out of the banners' row at the
    // top corners (320x50 each).
    const float x0 = std::max(v.x0, 0.0f), x1 = std::min(v.x1, kWidth);
    const float y0 = std::max(v.y0, 0.0f), y1 = std::min(v.y1, kHeight);
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    if (cy < 50 && (cx < 320 || cx > kWidth - 320)) return "under a banner";
    if (kind == Kind::Shown) return "";
    const float shorter = std::min(x1 - x0, y1 - y0);
    const float need = kind == Kind::Control ? kControl : kItem;
    if (shorter < need) {
        std::ostringstream s;
        s << "too small: " << x1 - x0 << "x" << y1 - y0 << " px, needs " << need << " on its shorter side";
        return s.str();
    }
    return "";
}

struct Journey {
    std::ostringstream log, err;
    Transcript transcript{log};
    std::unique_ptr<Launch> launch;

    explicit Journey(const std::string& startScene) {
        LaunchRequest request;
        request.options.startScene = startScene;
        request.options.screenWidth = static_cast<int>(kWidth);
        request.options.screenHeight = static_cast<int>(kHeight);
        request.scenes = RegisterScenes;
        request.demo = true;  // progress in memory, from a first run
        launch = Launch::Open(request, err);
        if (launch) launch->Start();
    }
    int Play(const std::string& text) {
        Executor executor(launch->runtime(), transcript, 60);
        return executor.Run(ParseScript(text));
    }
    std::string LastLines() const {
        const std::string s = log.str();
        return s.substr(s.size() > 3000 ? s.size() - 3000 : 0);
    }
};

TEST(SceneWalk, EveryStepShowsItsSubjectAndWhatItAsksToTouchLargeEnoughForAFinger) {
    std::unique_ptr<Journey> journey;
    std::string name;
    for (const Step& step : Walk()) {
        if (*step.journey) {
            name = step.journey;
            journey.reset();  // one launch at a time: the game's services are the process's
            journey = std::make_unique<Journey>(step.startScene);
            ASSERT_TRUE(journey->launch) << journey->err.str();
        }
        SCOPED_TRACE(name + ": " + step.step);
        ASSERT_EQ(journey->Play(step.go), 0) << journey->LastLines();
        for (const Look& look : step.looks) {
            ScreenView view;
            std::string error;
            ASSERT_TRUE(LookAt(journey->launch->runtime(), look.name, view, error)) << error;
            const std::string fault = Fault(view, look.kind);
            if (!look.gap) {
                EXPECT_EQ(fault, "") << look.name << ": " << Describe(view);
                continue;
            }
            EXPECT_NE(fault, "") << look.name << " now holds (" << Describe(view)
                                 << "): the known gap is closed, remove its mark";
            // One write a line, flushed: the game's log goes to the other stream, and a line
            // left half in the buffer came out cut by a log line.
            if (!fault.empty())
                std::cout << ("known gap: " + name + ": " + step.step + ": " + look.name + ": " + fault + " (" + look.gap + ")\n")
                          << std::flush;
        }
    }
}

}  // namespace
}  // namespace pet::runner
