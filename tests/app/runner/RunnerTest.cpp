/*
 * Tests the headless runner from end to end: a script goes in through a stream or a file,
 * RunCommandLine plays it on small test scenes, and the transcript and exit status are compared. A
 * Gadget component in those scenes logs the input and application events it receives, so the
 * transcript shows what the game saw and at which simulated time. The statuses tell the stages
 * apart: 2 when a launch is refused before the script plays, 1 when a line fails during play, 0
 * otherwise. Tests that need stored progress to carry over make several launches on one store
 * file.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/runner/ScriptSource.h"
#include "app/runner/Session.h"
#include "app/runner/Validate.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "input/CatJoystick.h"

namespace pet::runner {

// A component the test scenes drive and watch through the log.
class Gadget : public engine::Component {
public:
    // The else chain gives at most one pointer line a frame, with a press or release taking
    // precedence over a hold. Touches are logged after it, so a transcript shows "down" before
    // "touch 0 began" in the same frame.
    void Update() override {
        if (engine::Input::PrimaryDown()) Say("down", engine::Input::PrimaryPosition());
        else if (engine::Input::PrimaryUp()) Say("up", engine::Input::PrimaryPosition());
        else if (engine::Input::PrimaryHeld()) Say("held", engine::Input::PrimaryPosition());
        for (int i = 0; i < engine::Input::touchCount(); ++i) {
            // Indexed by the numeric value of the touch's phase, so the order of these names has
            // to follow the order of the engine's enum.
            static const char* const kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
            const engine::Touch t = engine::Input::GetTouch(i);
            Say((std::string("touch ") + std::to_string(t.fingerId) + " " + kPhases[static_cast<int>(t.phase)]).c_str(),
                t.position);
        }
    }
    void OnApplicationPause(bool paused) override { engine::Log::Info(paused ? "paused" : "resumed"); }
    void OnApplicationFocus(bool focused) override { engine::Log::Info(focused ? "focused" : "unfocused"); }

    void Ping() { engine::Log::Info("ping"); }
    // Adds to what is stored, so "set Sum 4" followed by a call with 3 leaves 7.
    void Add(int n) { engine::Prefs::SetInt("Sum", engine::Prefs::GetInt("Sum") + n); }
    void Say(std::string s) { engine::Log::Info("said " + s); }
    void Load(std::string scene) { engine::SceneManager::LoadScene(scene); }
    void Leave() { engine::Application::Quit(); }
    // Loads an interstitial and shows it once it fills.
    void ShowAd() {
        // The callback gets a null ad when the load is not filled, as after "ads nofill", and then
        // nothing is shown.
        engine::AdNetwork().LoadInterstitial("unit-i", {}, [](auto ad, auto) {
            if (ad) ad->Show();
        });
    }

    // The order of these calls can be seen from outside: the error for an unknown operation lists
    // the names in this order.
    static void Operations(engine::OperationTable<Gadget>& ops) {
        ops.Add("Ping", &Gadget::Ping);
        ops.Add("Add", &Gadget::Add);
        ops.Add("Say", &Gadget::Say);
        ops.Add("Load", &Gadget::Load);
        ops.Add("Leave", &Gadget::Leave);
        ops.Add("ShowAd", &Gadget::ShowAd);
    }

private:
    static void Say(const char* what, engine::Vector2 p) {
        char line[64];
        // Rounds to whole pixels, so the expected transcripts can name exact points. Text longer
        // than the buffer is cut off, not written past its end.
        std::snprintf(line, sizeof line, "%s %.0f,%.0f", what, p.x, p.y);
        engine::Log::Info(line);
    }
};

namespace {

// "Boot": a Gadget and "Keeper", which survives every load. "Next": a camera looking along +z, a Gadget, a thing in
// front of the camera and one behind it, and a canvas with a button bound to Gadget.Ping.
// "Idle": only an inactive Gadget. "Yard": a cat with its stick and a bowl to walk to.
void TestScenes(engine::Runtime& rt) {
    // Scripts name component classes, and a class that is not registered is refused before the
    // run. BoxCollider is registered so that "find BoxCollider" can be checked.
    engine::RegisterComponent<Gadget>();
    engine::RegisterComponent<engine::BoxCollider>();
    // The order of the RegisterScene calls gives the build indexes that --start-scene accepts: 0
    // Boot, 1 Next, 2 Idle, 3 Yard.
    rt.RegisterScene("Boot", [] {
        engine::GameObject::Create("Gadget")->AddComponent<Gadget>();
        engine::SceneManager::DontDestroyOnLoad(engine::GameObject::Create("Keeper"));
    });
    rt.RegisterScene("Next", [] {
        auto* cam = engine::GameObject::Create("Camera");
        // The tag makes this the main camera, which tap-object looks through. Boot has none, and a
        // test relies on that to get the "no main camera" error.
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        auto* gadget = engine::GameObject::Create("Gadget")->AddComponent<Gadget>();
        // Straight ahead on the camera's axis, so it appears at the centre of the screen whatever
        // the size: 640,360 at 1280x720 and 400,300 at 800x600.
        engine::GameObject::Create("Ahead")->transform()->SetPosition({0, 0, 10});
        engine::GameObject::Create("Behind")->transform()->SetPosition({0, 0, -10});
        // Hinged at its left edge: the door itself is 2 to the right of its origin.
        auto* door = engine::GameObject::Create("Door");
        door->transform()->SetPosition({-1, 0.5f, 10});
        // The offset cancels the door's own position: -1 + 1 = 0 across and 0.5 - 0.5 = 0 up, so
        // the collider's centre is at 0,0,10 and a tap on the door lands at the screen's centre.
        door->AddComponent<engine::BoxCollider>()->SetCenter({1, -0.5f, 0});
        engine::GameObject::Create("Knob", door->transform());
        // Inactive and placed between two active siblings, so a listing of the door's children has
        // something to leave out.
        engine::GameObject::Create("Latch", door->transform())->SetActive(false);
        engine::GameObject::Create("Hinge", door->transform());

        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* go = engine::GameObject::Create("Go", canvas->transform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        // Anchored to the bottom-left corner, so the button's centre is at 200,100 as the engine
        // counts it, and the click test can name that point.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = {200, 100};
        rect->sizeDelta = {80, 40};
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>()->onClick.AddCall(gadget, "Ping");
        // The text sits on a child and not on the button itself, which is what lets "text Go" show
        // that a label is found below the named object.
        auto* label = engine::GameObject::Create("Label", go->transform());
        label->AddComponent<engine::Text>()->text = "Go now";
        auto* hidden = engine::GameObject::Create("Hidden", canvas->transform());
        hidden->AddComponent<engine::Text>()->text = "x";
        // Keeps a text object that exists but is off, for the cases where "active Hidden" is 0 and
        // a click on it is refused.
        hidden->SetActive(false);
    });
    rt.RegisterScene("Idle", [] {
        auto* go = engine::GameObject::Create("Gadget");
        go->AddComponent<Gadget>();
        go->SetActive(false);
    });
    // A cat on a floor with its stick, seen from above and behind; a bowl 4 units to its right.
    rt.RegisterScene("Yard", [] {
        auto* cam = engine::GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->transform()->SetPosition({0, 8, -8});
        cam->transform()->LookAt({0, 0, 0});
        auto* floor = engine::GameObject::Create("Floor");
        // The floor is 1 thick and centred at -0.5, so its top is at height 0. The cat's collider
        // has a radius of 0.3 and starts at height 0.3, just touching it.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({30, 1, 30});
        auto* cat = engine::GameObject::Create("Cat");
        cat->transform()->SetPosition({-2, 0.3f, 0});
        cat->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        auto* body = cat->AddComponent<engine::Rigidbody>();
        // Without this the sphere collider could roll the cat over as it moves.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        engine::GameObject::Create("Bowl")->transform()->SetPosition({2, 0, 0});
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* base = engine::GameObject::Create("Joystick", canvas->transform());
        auto* rect = base->AddComponent<engine::RectTransform>();
        // Anchored to the bottom-right corner: on a 1280x720 screen the stick's centre is at 1280
        // - 150 = 1130 across and 150 up.
        rect->anchorMin = rect->anchorMax = {1, 0};
        rect->anchoredPosition = {-150, 150};
        rect->sizeDelta = {200, 200};
        base->AddComponent<engine::Image>();
        // The stick drives this body, so it must be set for walk-to to have any effect on the cat.
        base->AddComponent<pet::CatJoystick>()->Cat = body;
    });
}

struct Result {
    // Not one of the statuses the tests expect, so a result that was never filled in cannot pass
    // for a finished run.
    int status = -1;
    std::string out;
    std::string err;
    // The added newline ties the match to the end of a line: "get Sum=7" does not match "get
    // Sum=70". The start is not tied, so callers include the time stamp when it matters.
    bool Has(const std::string& line) const { return out.find(line + "\n") != std::string::npos; }
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("pawhouse-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(getpid()));
        // Clears a folder left by an earlier process that had the same id, so old progress cannot
        // leak into a test.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        store_ = (dir_ / "progress.db").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The default asks for a fresh store. Passing any list replaces that default, so a call with
    // {} keeps the progress of the launch before it.
    Result Play(const std::string& script, std::vector<std::string> extra = {"--fresh-store"}) {
        std::vector<std::string> args{"--headless", "--script", "-", "--store", store_};
        args.insert(args.end(), extra.begin(), extra.end());
        return Launch(args, script);
    }
    static Result Launch(const std::vector<std::string>& args, const std::string& input = "") {
        std::istringstream in(input);
        return Launch(args, in);
    }
    // Takes the stream itself so that a test can hand in one that fails while being read. The
    // string version above wraps its text and ends up here.
    static Result Launch(const std::vector<std::string>& args, std::istream& in) {
        std::ostringstream out, err;
        Result r;
        r.status = RunCommandLine(args, {in, out, err}, TestScenes);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    std::filesystem::path dir_;
    std::string store_;
};

TEST_F(RunnerTest, PrintsTheLogAndAnswersWithTheSimulatedTime) {
    Result r = Play("wait 1\ncall Gadget.Ping\nset Sum 4\ncall Gadget.Add 3\nget Sum\nactive Gadget\nactive Nobody\n"
                    "frames 6\ncall Gadget.Say hello there\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Times come from the frames played, not from a clock: "wait 1" brings the stamp to 1.00,
    // queries take no time, and 6 frames at 60 a second add 0.10.
    EXPECT_EQ(r.out,
              "[0.00] info: scene loaded: Boot\n"
              "[1.00] info: ping\n"
              "[1.00] get Sum=7\n"
              "[1.00] active Gadget=1\n"
              "[1.00] active Nobody=0\n"
              "[1.10] info: said hello there\n");
}

TEST_F(RunnerTest, FollowsSceneLoadsAndTimesOut) {
    Result r = Play("call Gadget.Load Next\nuntil-scene Next 1\nactive Camera\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The load asked for at 0.00 takes effect in the next frame, and one frame of 1/60 s is
    // printed as 0.02.
    EXPECT_TRUE(r.Has("[0.02] info: scene loaded: Next")) << r.out;
    EXPECT_TRUE(r.Has("[0.02] active Camera=1")) << r.out;

    r = Play("until-scene Next 0.5\nget Never\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.Has("[0.50] expect failed: line 1: until-scene Next: still in 'Boot' after 0.5 s")) << r.out;
    // The failed wait ends the run with status 1, so the "get" on the next line is not played.
    EXPECT_FALSE(r.Has("[0.50] get Never=0")) << "the run goes on after a failure";
}

TEST_F(RunnerTest, ExpectationsPassQuietlyAndFailWithWhatWasFound) {
    const std::string reach = "call Gadget.Load Next\nuntil-scene Next\n";
    struct Case {
        std::string lines;
        int status;
        std::string message;  // the last line printed
    };
    // For "near", the default tolerance is 0.01: a target 0.005 away passes and one 0.02 away
    // fails, while a fourth number sets a wider one, so 0.5 away passes with 0.6. A row after
    // "quit" shows that later lines are not judged.
    const Case cases[] = {
        {"set K 5\nexpect get K 5\nexpect active Gadget 1\nexpect active Hidden 0\nexpect text Label Go now\n", 0, ""},
        {"expect get K 5\n", 1, "expect failed: line 3: get K: expected 5, found 0"},
        {"expect active Hidden 1\n", 1, "expect failed: line 3: active Hidden: expected 1, found 0"},
        {"expect active Nobody 1\n", 1, "expect failed: line 3: active Nobody: expected 1, found 0 (no such object)"},
        {"expect text Label Go\n", 1, "expect failed: line 3: text Label: expected \"Go\", found \"Go now\""},
        {"expect text Camera 1\n", 1, "expect failed: line 3: text Camera: expected \"1\", found no UI text"},
        {"quit\nexpect get K 5\n", 0, ""},
        // "Ahead" stands at 0,0,10.
        {"expect near Ahead 0 0 10.005\nexpect near Ahead 0.5 0 10 0.6\n", 0, ""},
        {"expect near Ahead 0 0.02 10\n", 1,
         "expect failed: line 3: near Ahead: expected 0.000,0.020,10.000 within 0.01, found 0.000,0.000,10.000 (0.020 away)"},
        {"expect near Nobody 0 0 0\n", 1, "expect failed: line 3: near Nobody: no such object"},
    };
    for (const Case& c : cases) {
        Result r = Play(reach + c.lines);
        EXPECT_EQ(r.status, c.status) << c.lines << r.out << r.err;
        // The "] " before the message closes the time stamp, so the message has to start right
        // after it, whatever the time is.
        if (!c.message.empty()) EXPECT_NE(r.out.find("] " + c.message + "\n"), std::string::npos) << r.out;
        else EXPECT_EQ(r.out.find("expect failed"), std::string::npos) << r.out;
    }
}

// The transcript names each full-screen ad shown and closed; the ad verbs act on the ad on
// screen and fail the run when there is none.
TEST_F(RunnerTest, ReportsAdsAndDrivesTheNetwork) {
    Result r = Play("call Gadget.ShowAd\nwait 1.5\nexpect ads-log interstitial load filled, interstitial show opened\n"
                    "ad-close\nframes 1\nads nofill\ncall Gadget.ShowAd\nads-log\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The ad appears one second after the load was asked for, which is why the script waits 1.5 s
    // before it looks.
    EXPECT_TRUE(r.Has("[1.00] ad shown: interstitial unit-i")) << r.out;
    // The close is reported in the frame after the command: 1.50 plus 1/60 s prints as 1.52.
    EXPECT_TRUE(r.Has("[1.52] ad closed: interstitial unit-i")) << r.out;
    EXPECT_TRUE(r.Has("[1.52] ads-log interstitial load no-fill unit-i")) << r.out;

    r = Play("ad-close\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.Has("[0.00] script error: line 1: ad-close: no full-screen ad is showing")) << r.out;
    // An interstitial is on screen here, but a reward needs a rewarded ad, so the command still
    // fails.
    r = Play("call Gadget.ShowAd\nwait 1.5\nad-reward\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.Has("[1.50] script error: line 3: ad-reward: no rewarded ad is showing")) << r.out;
    // With no arguments the expectation is an empty log. The load is already logged as filled at
    // 0.00, before the ad is shown.
    r = Play("call Gadget.ShowAd\nexpect ads-log\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.Has("[0.00] expect failed: line 2: ads-log: expected none, found \"interstitial load filled\"")) << r.out;
}

TEST_F(RunnerTest, RefusesABadScriptBeforeRunningAnyOfIt) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Some rows need the check to follow the pointer from line to line. With fingers, a command
    // that gives no number means finger 0, so moving after "touch-down 1 1 3" is refused although
    // finger 3 is down.
    const Case cases[] = {
        {"wait 1\nwiat 2\n", "pawhouse: <stdin>: line 2: unknown command 'wiat'"},
        {"until-scene Pett\n", "pawhouse: <stdin>: line 1: until-scene: unknown scene 'Pett' (scenes: Boot, Next, Idle, Yard)"},
        {"call Gizmo.Ping\n", "pawhouse: <stdin>: line 1: call: unknown component class 'Gizmo'"},
        {"call Gadget.Pong\n",
         "pawhouse: <stdin>: line 1: call: Gadget has no operation 'Pong' (it has Ping, Add, Say, Load, Leave, ShowAd)"},
        {"call Gadget.Add two\n", "pawhouse: <stdin>: line 1: call Gadget.Add: takes a whole number, not 'two'"},
        {"call Gadget.Add\n", "pawhouse: <stdin>: line 1: call Gadget.Add: needs a whole-number argument"},
        {"call Gadget.Ping 1\n", "pawhouse: <stdin>: line 1: call Gadget.Ping: takes no argument, found '1'"},
        {"tap 1281 10\n", "pawhouse: <stdin>: line 1: point 1281 10 is outside the 1280x720 screen"},
        {"down 1 1\ntap 2 2\n",
         "pawhouse: <stdin>: line 2: tap: the pointer is still held (down at line 1); add 'up' first"},
        {"move 3 3\n", "pawhouse: <stdin>: line 1: move: the pointer is not held; start with 'down'"},
        {"up\n", "pawhouse: <stdin>: line 1: up: the pointer is not held"},
        {"touch-down 1 1\ntouch-down 2 2\n",
         "pawhouse: <stdin>: line 2: touch-down: finger 0 is already down (at line 1); add 'touch-up 0' first"},
        {"touch-down 1 1 3\ntouch-move 3 3\n",
         "pawhouse: <stdin>: line 2: touch-move: finger 0 is not down; start with 'touch-down'"},
        {"touch-up 2\n", "pawhouse: <stdin>: line 1: touch-up: finger 2 is not down; start with 'touch-down'"},
        {"expect near Gadget 0 0 0 0\n", "pawhouse: <stdin>: line 1: expect near: TOLERANCE must be more than 0"},
        {"touch-down 1 721\n", "pawhouse: <stdin>: line 1: point 1 721 is outside the 1280x720 screen"},
    };
    for (const Case& c : cases) {
        // Every case gets a valid call added at its end. If any part of a refused script were
        // played up to there, "ping" would show in the transcript.
        Result r = Play(std::string(c.script) + "call Gadget.Ping\n");
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(std::string(c.error) + "\n"), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("ping"), std::string::npos) << "nothing runs: " << r.out;
    }
}

TEST_F(RunnerTest, CommandsThatCannotRunAtTheirTimeEndTheRun) {
    struct Case {
        const char* script;
        const char* message;
    };
    // These scripts are well formed, so they pass the check before the run. What they lack, an
    // object, an active component, a camera or a stick, can be known only once the scene is there.
    const Case cases[] = {
        {"click Go\n", "script error: line 1: click: no object named 'Go'"},
        {"call Gadget.Load Next\nuntil-scene Next\nclick Hidden\n", "script error: line 3: click: 'Hidden' is not active"},
        {"call Gadget.Load Next\nuntil-scene Next\nclick Ahead\n", "script error: line 3: click: 'Ahead' is not a UI element"},
        {"tap-object Gadget\n", "script error: line 1: tap-object: no main camera to see 'Gadget' through"},
        {"call Gadget.Load Next\nuntil-scene Next\ntap-object Behind\n",
         "script error: line 3: tap-object: object 'Behind' is behind the main camera"},
        {"text Gadget\n", "script error: line 1: text: 'Gadget' has no UI text"},
        {"call Gadget.Load Idle\nuntil-scene Idle\ncall Gadget.Ping\n",
         "script error: line 3: call Gadget.Ping: no active Gadget"},
        {"call Gadget.Load Next\nuntil-scene Next\nframes 1\ncall Gadget.Ping\n", ""},
        {"walk-to Nowhere\n", "script error: line 1: walk-to: no object named 'Nowhere'"},
        {"walk-to Gadget\n", "script error: line 1: walk-to: no cat stick on screen"},
    };
    for (const Case& c : cases) {
        Result r = Play(c.script);
        // An empty message marks the one row that has to succeed: Next has an active Gadget to
        // call, where Idle has one that is off.
        if (*c.message) {
            EXPECT_EQ(r.status, 1) << c.script;
            EXPECT_NE(r.out.find(std::string("] ") + c.message + "\n"), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.status, 0) << c.script << r.out;
        }
    }
}

TEST_F(RunnerTest, PointsAreGivenFromTheTopLeftAndTheEngineSeesThemFromTheBottomLeft) {
    Result r = Play("tap 100 20\ndown 0 700\nmove 40 680 4\nup\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // With a height of 720, a script's y of 20 becomes 700 and 700 becomes 20. The glide from 0,20
    // to 40,40 over 4 frames moves 10 across and 5 up each frame, and the tap takes two frames,
    // one down and one up.
    EXPECT_EQ(r.out,
              "[0.00] info: scene loaded: Boot\n"
              "[0.02] info: down 100,700\n"
              "[0.03] info: up 100,700\n"
              "[0.05] info: down 0,20\n"
              "[0.07] info: held 10,25\n"
              "[0.08] info: held 20,30\n"
              "[0.10] info: held 30,35\n"
              "[0.12] info: held 40,40\n"
              "[0.13] info: up 40,40\n");
}

TEST_F(RunnerTest, TouchCommandsDriveFingersAndTheFirstOneDownIsThePrimaryPointer) {
    Result r = Play("touch-down 100 20\ntouch-move 120 40 2\ntouch-down 5 5 3\nframes 1\ntouch-up\ntouch-move 9 9 1 3\n"
                    "touch-up 3\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // When finger 0 is lifted at 0.10 while finger 3 is still down, the primary pointer passes to
    // finger 3 without an "up" or a new "down". The release is logged only when the last finger
    // goes.
    EXPECT_EQ(r.out,
              "[0.00] info: scene loaded: Boot\n"
              "[0.02] info: down 100,700\n"
              "[0.02] info: touch 0 began 100,700\n"
              "[0.03] info: held 110,690\n"
              "[0.03] info: touch 0 moved 110,690\n"
              "[0.05] info: held 120,680\n"
              "[0.05] info: touch 0 moved 120,680\n"
              "[0.07] info: held 120,680\n"
              "[0.07] info: touch 0 stationary 120,680\n"
              "[0.07] info: touch 3 began 5,715\n"
              "[0.08] info: held 120,680\n"
              "[0.08] info: touch 0 stationary 120,680\n"
              "[0.08] info: touch 3 stationary 5,715\n"
              "[0.10] info: held 5,715\n"
              "[0.10] info: touch 3 stationary 5,715\n"
              "[0.10] info: touch 0 ended 120,680\n"
              "[0.12] info: held 9,711\n"
              "[0.12] info: touch 3 moved 9,711\n"
              "[0.13] info: up 9,711\n"
              "[0.13] info: touch 3 ended 9,711\n");
    // A mouse press alongside leaves the fingers alone.
    r = Play("touch-down 10 10\ndown 50 50\nup\ntouch-up\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // This is the frame of the mouse press, and finger 0 is still reported as down and unmoved.
    EXPECT_TRUE(r.Has("[0.03] info: touch 0 stationary 10,710")) << r.out;
}

TEST_F(RunnerTest, ClicksUiElementsAndTapsObjectsThroughTheMainCamera) {
    // The button's centre: 200,100 from the bottom-left; the object ahead: the screen's centre.
    Result r = Play("call Gadget.Load Next\nuntil-scene Next\nclick Go\ntap-object Ahead\ntext Go\n", {"--fresh-store"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The click lasts two frames, and the button calls its operation on the release: pressed at
    // 0.03, "ping" at 0.05.
    EXPECT_TRUE(r.Has("[0.03] info: down 200,100")) << r.out;
    EXPECT_TRUE(r.Has("[0.05] info: ping")) << r.out;
    EXPECT_TRUE(r.Has("[0.07] info: down 640,360")) << r.out;
    EXPECT_TRUE(r.Has("[0.08] text Go=Go now")) << "a button's label is its text: " << r.out;

    // On a smaller screen the same object has to be tapped at that screen's centre, so the point
    // is worked out from the camera and not fixed.
    r = Play("call Gadget.Load Next\nuntil-scene Next\ntap-object Ahead\n", {"--screen", "800x600"});
    EXPECT_TRUE(r.Has("[0.03] info: down 400,300")) << r.out;
}

TEST_F(RunnerTest, WalkToSteersTheCatWithTheStickUntilItIsThereOrTheTimeIsUp) {
    Result r = Play("call Gadget.Load Yard\nuntil-scene Yard\nframes 1\nwalk-to Bowl 5\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("walk-to Bowl: there after"), std::string::npos) << r.out;
    // The bowl is 4 units away, too far for half a second, so the walk gives up and the run fails.
    r = Play("call Gadget.Load Yard\nuntil-scene Yard\nframes 1\nwalk-to Bowl 0.5\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("walk-to: the cat did not reach 'Bowl' in 0.5"), std::string::npos) << r.out;
    // The stick is pressed by the walk itself: a held pointer is refused before the run.
    r = Play("down 10 10\nwalk-to Bowl\nup\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("walk-to: the pointer is still held"), std::string::npos) << r.err;
}

TEST_F(RunnerTest, ObjectsAreAimedAtByTheirCollidersAndAnsweredForByName) {
    Result r = Play("call Gadget.Load Next\nuntil-scene Next\ntap-object Door\npos Door\nparent Knob\nparent Door\n"
                    "children Door\nfind BoxCollider\nfind Gadget\nexpect parent Knob Door\nexpect parent Knob Hinge\n");
    // The status is 1 because of the last line alone, which is meant to fail: Knob's parent is
    // Door, not Hinge.
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(r.Has("[0.03] info: down 640,360")) << "the collider's centre, not the hinge: " << r.out;
    // The position printed is the object's origin, while the tap above aimed at the centre of its
    // collider.
    EXPECT_TRUE(r.Has("[0.05] pos Door=-1.000,0.500,10.000")) << r.out;
    EXPECT_TRUE(r.Has("[0.05] parent Knob=Door")) << r.out;
    EXPECT_TRUE(r.Has("[0.05] parent Door=")) << r.out;
    // Latch is off and so is missing from the list; the others keep the order they were created
    // in.
    EXPECT_TRUE(r.Has("[0.05] children Door=Knob,Hinge")) << "active children, in order: " << r.out;
    EXPECT_TRUE(r.Has("[0.05] find BoxCollider=Door")) << r.out;
    EXPECT_TRUE(r.Has("[0.05] find Gadget=Gadget")) << r.out;
    EXPECT_TRUE(r.Has("[0.05] expect failed: line 11: parent Knob: expected \"Hinge\", found \"Door\"")) << r.out;

    // Class names are checked before the run but object names are not, so this script is refused
    // with 2 because of its first line, while "pos Nobody" alone fails only when it is played.
    r = Play("find NoSuchThing\npos Nobody\n");
    EXPECT_EQ(r.status, 2) << "refused before it runs";
    EXPECT_NE(r.err.find("find: unknown component class 'NoSuchThing'"), std::string::npos) << r.err;
    r = Play("pos Nobody\n");
    EXPECT_TRUE(r.Has("[0.00] script error: line 1: pos: no object named 'Nobody'")) << r.out;
}

TEST_F(RunnerTest, BackgroundAndForegroundSendTheApplicationEventsInThePhonesOrder) {
    Result r = Play("background\nforeground\n");
    EXPECT_EQ(r.status, 0);
    // Leaving sends the focus event first and then the pause; coming back sends them the other way
    // round. No frame passes, so all the stamps stay at 0.00.
    EXPECT_EQ(r.out,
              "[0.00] info: scene loaded: Boot\n[0.00] info: unfocused\n[0.00] info: paused\n"
              "[0.00] info: resumed\n[0.00] info: focused\n");
}

TEST_F(RunnerTest, AQuitRequestedByTheGameEndsTheRunAfterItsFrame) {
    Result r = Play("call Gadget.Leave\nwait 5\nget K\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.Has("[0.02] the game quit at line 2")) << r.out;
    EXPECT_FALSE(r.Has("[0.02] get K=0")) << r.out;
}

TEST_F(RunnerTest, AStartSceneByNameOrIndexComesAfterTheFirstScenesSurvivors) {
    struct Case {
        const char* scene;
        const char* loaded;
    };
    for (const Case& c : {Case{"Next", "Next"}, Case{"2", "Idle"}, Case{"0", "Boot"}, Case{"Boot", "Boot"}}) {
        SCOPED_TRACE(c.scene);
        Result r = Play("active Keeper\nactive Gadget\n", {"--fresh-store", "--start-scene", c.scene});
        EXPECT_EQ(r.status, 0) << r.err;
        // Boot is loaded first in every launch, because objects that survive a load are made
        // there. A second load follows only when the start scene is a different one.
        const bool elsewhere = std::string(c.loaded) != "Boot";
        EXPECT_EQ(r.out, std::string("[0.00] info: scene loaded: Boot\n") +
                             (elsewhere ? std::string("[0.00] info: scene loaded: ") + c.loaded + "\n" : "") +
                             "[0.00] active Keeper=1\n" +
                             // Boot's own Gadget is gone; Next has one of its own, Idle's is off.
                             "[0.00] active Gadget=" + (std::string(c.loaded) == "Idle" ? "0" : "1") + "\n");
    }
    for (const char* bad : {"Pett", "4", "-1", "1x"}) {
        SCOPED_TRACE(bad);
        Result r = Play("set K 1\n", {"--fresh-store", "--start-scene", bad});
        EXPECT_EQ(r.status, 2);
        // "4" and "-1" read as whole numbers and are reported as build indexes, while "1x" does
        // not and is reported as a name.
        const bool number = std::string(bad) == "4" || std::string(bad) == "-1";
        EXPECT_EQ(r.err, std::string("pawhouse: --start-scene: there is no scene ") +
                             (number ? "with build index '" : "named '") + bad + "' (scenes: 0 Boot, 1 Next, 2 Idle, 3 Yard)\n");
        EXPECT_EQ(r.out, "");
    }
    // Started without --fresh-store, so this would find K at 1 had one of the refused launches run
    // its script.
    EXPECT_EQ(Play("expect get K 0\n", {}).status, 0) << "nothing was stored";
}

TEST_F(RunnerTest, FrameRateSetsTheLengthOfAFrame) {
    Result r = Play("frames 3\ncall Gadget.Ping\nwait 0.5\ncall Gadget.Ping\n", {"--fps", "10"});
    // At 10 frames a second a frame lasts 0.1 s: 3 frames give 0.30, and a wait of 0.5 s then
    // brings it to 0.80.
    EXPECT_TRUE(r.Has("[0.30] info: ping")) << r.out;
    EXPECT_TRUE(r.Has("[0.80] info: ping")) << r.out;
}

TEST_F(RunnerTest, TheStoreKeepsProgressAcrossLaunchesUntilAFreshStoreIsAsked) {
    ASSERT_EQ(Play("set Checker 1\nset TotalCash 38\n").status, 0);
    // The empty list leaves out --fresh-store, so this launch reads what the one before it stored.
    Result again = Play("expect get Checker 1\nexpect get TotalCash 38\n", {});
    EXPECT_EQ(again.status, 0) << again.out;

    // A bad script must not cost the progress, even with --fresh-store.
    EXPECT_EQ(Play("bogus\n").status, 2);
    EXPECT_EQ(Play("expect get TotalCash 38\n", {}).status, 0);

    // Here the default list asks for a fresh store and the script is valid, so the 38 is gone and
    // the balance reads 0.
    EXPECT_EQ(Play("expect get TotalCash 0\n").status, 0);
}

TEST_F(RunnerTest, ABrokenStoreFileIsReportedAndSetAsideAndTheGameStillRuns) {
    { std::ofstream(store_) << "this is not a progress store, just text long enough to look like a file"; }
    Result r = Play("set TotalCash 9\nexpect get TotalCash 9\n", {});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("[0.00] error: "), std::string::npos) << r.out;
    // The unreadable file is moved to a new name beside the store and not deleted, which leaves
    // the old name free for a new one.
    EXPECT_TRUE(std::filesystem::exists(store_ + ".corrupt-1"));
    EXPECT_EQ(Play("expect get TotalCash 9\n", {}).status, 0) << "the new file keeps what was written";
}

TEST_F(RunnerTest, CommandLineProblemsExitWithTwo) {
    Result r = Launch({"--headless", "--fps", "0"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--fps takes a whole number from 1 to 1000, not '0'"), std::string::npos);

    r = Launch({"--headless", "--script", (dir_ / "missing.paw").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot read script"), std::string::npos) << r.err;

    // Asking for help is not an error: the text goes to standard output and the status is 0.
    r = Launch({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("usage: pawhouse"), std::string::npos);
}

TEST_F(RunnerTest, ReadsAScriptFile) {
    std::string path = (dir_ / "s.paw").string();
    { std::ofstream(path) << "# a script\ncall Gadget.Say from a file\n"; }
    Result r = Launch({"--headless", "--script", path, "--store", store_});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.Has("[0.00] info: said from a file")) << r.out;
}

// A stream whose device fails, as standard input does on EIO.
struct FailingBuf : std::streambuf {
    // The standard stream's reading functions catch this exception and set badbit, so the reader
    // sees a failed stream, which is not the same as a normal end of input.
    int_type underflow() override { throw std::runtime_error("Input/output error"); }
};

// Writes until the reader goes away (EPIPE), as a generator piped into --script would.
class EndlessFifo {
public:
    // The order matters: the FIFO has to exist and SIGPIPE has to be ignored before the thread
    // starts to open and write.
    explicit EndlessFifo(const std::string& path) : path_(path) {
        if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path);
        // By default SIGPIPE would end the whole test process when the reader closes. Ignored, the
        // write returns -1 instead and the loop stops.
        previous_ = std::signal(SIGPIPE, SIG_IGN);
        writer_ = std::thread([this] {
            // Opening a FIFO for writing blocks until someone opens it for reading, so this has to
            // happen on another thread than the launch that reads it.
            int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
            // Each block is a comment line of 4096 bytes, valid as script text, so that the size
            // limit is the only reason to refuse it.
            std::string line(4096, '#');
            line.back() = '\n';
            while (fd >= 0 && ::write(fd, line.data(), line.size()) > 0) {
            }
            if (fd >= 0) ::close(fd);
        });
    }
    ~EndlessFifo() {
        // Waits for the writer before putting the old handler back, so no write can meet the
        // default SIGPIPE. The wait ends only if a reader has opened the FIFO and closed it again.
        writer_.join();
        std::signal(SIGPIPE, previous_);
    }

private:
    std::string path_;
    void (*previous_)(int) = nullptr;
    std::thread writer_;
};

// Every kind of script input the runner may be handed, with the line it prints and its exit status.
TEST_F(RunnerTest, ScriptInputsThatCannotBeReadOrEchoedAsTheyAreExitWithTwo) {
    const std::string big = (dir_ / "big.paw").string(), full = (dir_ / "full.paw").string();
    {
        // The '#' counts as well: this file is one byte over the limit, and the next one is
        // exactly at it.
        std::ofstream(big) << "#" << std::string(kMaxScriptBytes, 'x');
        std::ofstream(full) << "#" << std::string(kMaxScriptBytes - 1, 'x');
    }
    // The file with the escape sequence in its name is not created; the test needs only the
    // message that repeats its path.
    const std::string fifo = (dir_ / "endless.fifo").string(), odd = (dir_ / "a\x1b[31m.paw").string();
    bool mem = ::access("/proc/self/mem", R_OK) == 0;
    struct Case {
        const char* what;
        std::string script;  // a path, or "-" for `input` on standard input
        std::string input;
        std::vector<std::string> extra;
        std::string line;  // a whole line printed on standard error or the transcript
        int status;
    };
    // Control characters in names and paths are expected back as \x and two hex digits. The text
    // with a NUL is given its length of 8, as it would otherwise end at the NUL. A day is 86400 s,
    // so at 60 fps the limit is 5184000 frames, and the glide asks for one more.
    const Case cases[] = {
        {"a folder", dir_.string(), "", {}, "pawhouse: cannot read script " + dir_.string() + ": it is a folder", 2},
        {"a missing file", big + "-none", "", {}, "pawhouse: cannot read script " + big + "-none: No such file or directory", 2},
        {"a file one byte over the limit", big, "", {}, "pawhouse: cannot read script " + big + ": it is larger than 16 MB", 2},
        {"a file of exactly the limit (one comment)", full, "", {}, "", 0},
        {"a device that never ends", "/dev/zero", "", {}, "pawhouse: cannot read script /dev/zero: it is larger than 16 MB", 2},
        {"random bytes without end", "/dev/urandom", "", {}, "pawhouse: cannot read script /dev/urandom: it is larger than 16 MB", 2},
        {"a FIFO that keeps writing", fifo, "", {}, "pawhouse: cannot read script " + fifo + ": it is larger than 16 MB", 2},
        {"standard input over the limit", "-", std::string(kMaxScriptBytes + 1, '\n'), {},
         "pawhouse: cannot read script <stdin>: it is larger than 16 MB", 2},
        {"an escape sequence in a verb", "-", "wait 1\nwiat\x1b[2J 1\n", {},
         "pawhouse: <stdin>: line 2: unknown command 'wiat\\x1b[2J'", 2},
        {"a NUL and a bell in a name", "-", std::string("get A\0\a\n", 8), {}, "[0.00] get A\\x00\\x07=0", 0},
        {"a control character in a failed expectation", "-", "expect text Gadget a\tb\x7f\n", {},
         "[0.00] expect failed: line 1: text Gadget: expected \"a\\x09b\\x7f\", found no UI text", 1},
        {"a control character in a script path", odd, "", {},
         "pawhouse: cannot read script " + dir_.string() + "/a\\x1b[31m.paw: No such file or directory", 2},
        {"frames over a day at the frame rate", "-", "frames 86401\n", {"--fps", "1"},
         "pawhouse: <stdin>: line 1: '86401' frames is more than a day at 1 fps", 2},
        {"a glide over a day", "-", "down 1 1\nmove 2 2 5184001\n", {},
         "pawhouse: <stdin>: line 2: '5184001' frames is more than a day at 60 fps", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a store file, so that finding none after a refused launch
        // proves that none was made.
        std::filesystem::remove(store_);
        std::vector<std::string> args{"--headless", "--script", c.script, "--store", store_, "--fresh-store"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        std::optional<EndlessFifo> writer;
        // Created only for the FIFO's own case: in any other there would be no reader, and the
        // destructor would wait without end.
        if (c.script == fifo) writer.emplace(fifo);
        Result r = Launch(args, c.input);
        // Joins the writer and restores the signal handler before the results are judged.
        writer.reset();
        EXPECT_EQ(r.status, c.status) << r.err;
        // Refusals go to standard error and failures during play to the transcript, so the
        // expected line is looked for in both.
        std::string printed = r.err + r.out;
        if (!c.line.empty()) {
            EXPECT_NE(printed.find(c.line + "\n"), std::string::npos) << printed.substr(0, 500);
        }
        if (c.status == 2) {
            EXPECT_FALSE(std::filesystem::exists(store_)) << "nothing is opened before the script is sound";
        }
    }

    // A read error of the file or of standard input ends the launch; it never runs an empty script.
    if (mem) {
        // Reading this file from its start fails with EIO on Linux, as nothing is mapped at
        // address 0, which gives a real read error without a broken device.
        Result r = Launch({"--headless", "--script", "/proc/self/mem", "--store", store_});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "pawhouse: cannot read script /proc/self/mem: Input/output error\n");
    } else {
        GTEST_LOG_(INFO) << "skipped the EIO file case: /proc/self/mem cannot be opened here";
    }
    FailingBuf failing;
    std::istream in(&failing);
    Result r = Launch({"--headless", "--script", "-", "--store", store_}, in);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "pawhouse: cannot read script <stdin>: read error\n");
}

TEST(ScriptValidate, FrameCountsAreCappedAtADayOfFramesAtTheLaunchRate) {
    ScriptContext ctx;
    ctx.scenes = {"Boot"};
    ctx.fps = 2;
    // At 2 frames a second a day is 2 * 86400 = 172800 frames, so both counts sit exactly at the
    // limit and are accepted.
    EXPECT_TRUE(Validate(ParseScript("frames 172800\ndown-object A\nmove-object A 172800\nup\n"), ctx).empty());
    // One frame more is refused on both lines, and two errors show that the check goes on after
    // the first.
    EXPECT_EQ(Validate(ParseScript("frames 172801\ndown-object A\nmove-object A 172801\nup\n"), ctx).size(), 2u);
}

}  // namespace
}  // namespace pet::runner
