/*
 * Taps tagged fixtures in the kitchen scene and checks what each tap switches: stored keys,
 * animator parameters, child objects and sounds. A tap goes from the scripted pointer to the
 * detector on the camera, whose ray finds a collider; the handlers' component on that object then
 * does the work. The constructor fills the sound dictionary and the hub before a tap can need
 * them. Keys live in the store and outlast a destroyed fixture, so a test that reuses one has to
 * put it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/IsDragging.h"
#include "input/ClickDetector.h"
#include "input/InteractableItem.h"
#include "kitchen/GlassSpawner.h"
#include "kitchen/SetFridgeSlots.h"
#include "missions/PortMission.h"
#include "tests/kitchen/KitchenFixture.h"

namespace taptest {

using engine::Animator;
using engine::GameObject;
using engine::Vector3;
using kitchentest::kFrame;

// The kitchen test scene with the dispatcher on the main camera, the sounds the handlers name,
// and a hub whose controllers the handlers set.
struct TapTest : kitchentest::KitchenTest {
    pet::ClickDetector* detector = nullptr;
    pet::GameManager* gm = nullptr;

    TapTest() {
        detector = cam->gameObject()->AddComponent<pet::ClickDetector>();
        auto* sounds = pet::AudioManager::Instance.get().get();
        for (const char* s : {"DoorOpen", "FridgeOpen", "FridgeClose", "OvenOpen", "OvenClose", "JuicerOpen",
                              "JuicerClose", "DustbinOpen", "DustbinClose"})
            sounds->soundDict[s] = {s, engine::AudioClip(s, 0.5f), 1};
        gm = Hub();
        // Each field gets an Animator of its own, so a handler that sets the wrong controller
        // fails its test.
        for (auto* field : {&gm->FridgeDoor, &gm->Fridge, &gm->Oven, &gm->Tap, &gm->SinkWater, &gm->Juicer,
                            &gm->Juicer_Shake, &gm->Dustbin, &gm->Null, &gm->Pipe, &gm->Pool})
            *field = GameObject::Create("Controller")->AddComponent<Animator>();
    }
    // A tappable fixture: a solid box of 0.5 at `at` with the tag and the handlers.
    GameObject* Fixture(const std::string& name, const char* tag, Vector3 at = {0, 1, 0}, bool handlers = true) {
        // The default place is the same for all callers. A test that makes several fixtures there
        // must destroy one and run a frame before making the next, or the ray could meet the old
        // box.
        GameObject* go = Solid(name, at, {0.5f, 0.5f, 0.5f})->gameObject();
        go->SetTag(tag);
        if (handlers) go->AddComponent<pet::InteractableItem>();
        return go;
    }
    // Takes two frames of 0.02 s, one for the press and one for the release. The fridge and juicer
    // tests count on that timing.
    void Tap(Vector3 world) {
        Press(world);
        Release();
    }
    // Both bools are checked because the handlers set them as a pair: a controller with both set,
    // or with neither, is not open and not closed.
    static bool Open(const engine::Ref<Animator>& a) { return a->GetBool("Open") && !a->GetBool("Close"); }
    static bool Closed(const engine::Ref<Animator>& a) { return !a->GetBool("Open") && a->GetBool("Close"); }
};

// What reaches the fixture: the ray's length, its layers, triggers in front, UI over it.
TEST_F(TapTest, OnlyAPressOutsideTheUiThatTheRayReachesOperatesTheFixture) {
    struct Case {
        const char* name;
        Vector3 at;
        int layer;
        bool triggerInFront;
        bool uiOver;
        bool operated;
    };
    // Boxes are 0.5 deep, so the two distance cases have their front faces at z 92.75 and 95.75,
    // on either side of the ray's reach from the camera.
    const Case cases[] = {
        {"in reach", {0, 1, 0}, 0, false, false, true},
        {"behind a trigger volume", {0, 1, 0}, 0, true, false, true},
        {"under a UI panel", {0, 1, 0}, 0, false, true, false},
        {"just within 100 units", {0, 1, 93}, 0, false, false, true},
        {"beyond 100 units", {0, 1, 96}, 0, false, false, false},
        {"on a layer the ray leaves out", {0, 1, 0}, 9, false, false, false},
    };
    // Clears bit 9 and keeps the others, so a fixture moved to layer 9 is missed while the default
    // layer 0 is still hit.
    detector->draggableLayer = engine::LayerMask{~(1u << 9)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A tap flips the key, so a 1 left by the case before would turn into 0 and look like a
        // tap that did nothing.
        store.SetInt("Oven", 0);
        GameObject* oven = Fixture("Oven", "Oven", c.at);
        oven->SetLayer(c.layer);
        // A thin slab one unit nearer the camera, across the ray's way to the box. Being a
        // trigger, it must not stop the ray.
        GameObject* volume = c.triggerInFront ? Volume("Steam", c.at + Vector3{0, 0, -1}, {2, 2, 0.2f})->gameObject() : nullptr;
        GameObject* canvas = nullptr;
        if (c.uiOver) {
            canvas = GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            auto* panel = GameObject::Create("Panel", canvas->transform());
            // Far larger than the fixture's image on screen, so the press is sure to fall on the
            // panel.
            panel->AddComponent<engine::RectTransform>()->sizeDelta = {2000, 2000};
            panel->AddComponent<engine::Image>();
        }
        // Sounds counts from the start of the test, so each case compares with the count before
        // its own tap.
        const int clicks = Sounds("Click");
        Tap(c.at);
        EXPECT_EQ(Key("Oven"), c.operated ? 1 : 0);
        EXPECT_EQ(Sounds("Click") - clicks, c.operated ? 1 : 0);
        for (GameObject* g : {oven, volume, canvas})
            if (g) engine::Destroy(g);
        Frames(1);
    }
}

TEST_F(TapTest, TwoStateFixturesFlipTheirKeyTheirControllersAndSayIt) {
    struct Case {
        const char* tag;
        const char* key;
        // A pointer to a member of the hub, read as gm->*c.controller, so that one loop can watch
        // a different controller in each case.
        engine::Ref<Animator> pet::GameManager::*controller;
        const char* opening;
        const char* closing;
    };
    const Case cases[] = {
        {"Oven", "Oven", &pet::GameManager::Oven, "OvenOpen", "OvenClose"},
        {"Juicer_Cap", "Juicer", &pet::GameManager::Juicer, "JuicerOpen", "JuicerClose"},
        {"Dustbin", "Dustbin", &pet::GameManager::Dustbin, "DustbinOpen", "DustbinClose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject* fixture = Fixture(c.tag, c.tag);
        Tap({0, 1, 0});
        EXPECT_EQ(Key(c.key), 1);
        EXPECT_TRUE(Open(gm->*c.controller));
        EXPECT_EQ(Sounds(c.opening), 1);
        // Any non-zero value counts as open.
        store.SetInt(c.key, 7);
        Tap({0, 1, 0});
        // From 7 the tap must close. A handler that compared the key with 1 would take 7 for
        // closed and open it again, leaving 1 here.
        EXPECT_EQ(Key(c.key), 0);
        EXPECT_TRUE(Closed(gm->*c.controller));
        EXPECT_EQ(Sounds(c.closing), 1);
        engine::Destroy(fixture);
        Frames(1);
    }
    // Three fixtures tapped twice each: the click sounds for closing as well as for opening.
    EXPECT_EQ(Sounds("Click"), 6);
}

TEST_F(TapTest, TheOvenDoorSwitchesItsHeaterAndTheTapItsWaterAndSound) {
    // The heater is active when created, so the first tap has something to turn off. It runs
    // opposite to the door: off while open, on once closed.
    gm->OvenHeater = GameObject::Create("OvenHeater");
    GameObject* oven = Fixture("Oven", "Oven");
    Tap({0, 1, 0});
    EXPECT_FALSE(gm->OvenHeater->activeSelf()) << "open: the heater is off";
    Tap({0, 1, 0});
    EXPECT_TRUE(gm->OvenHeater->activeSelf());
    // The tap fixture below stands in the same place, so the oven has to be gone first.
    engine::Destroy(oven);
    Frames(1);

    GameObject* tap = Fixture("Tap", "Tap");
    // A child placed before the water: a handler that switched whichever child came first would
    // leave the water off and fail.
    GameObject::Create("TapHandle", tap->transform());
    GameObject* water = GameObject::Create("TapWater", tap->transform());
    water->SetActive(false);
    auto* sound = tap->AddComponent<engine::AudioSource>();
    sound->SetEnabled(false);
    Tap({0, 1, 0});
    EXPECT_EQ(Key("Tap"), 1);
    EXPECT_TRUE(water->activeSelf() && sound->enabled());
    // One tap drives two controllers, the handle's and the sink water's, and both must agree with
    // the key.
    EXPECT_TRUE(Open(gm->Tap) && Open(gm->SinkWater));
    Tap({0, 1, 0});
    EXPECT_EQ(Key("Tap"), 0);
    EXPECT_FALSE(water->activeSelf() || sound->enabled());
    EXPECT_TRUE(Closed(gm->Tap) && Closed(gm->SinkWater));
}

// The stove and the exhaust keep their state in whether their child is on.
TEST_F(TapTest, TheStoveAndTheExhaustToggleTheirChildSoundAndAnimation) {
    GameObject* burner = Fixture("Burner", "Fire", {-1, 1, 0});
    GameObject* flame = GameObject::Create("Flame", burner->transform());
    flame->SetActive(false);
    // Left enabled although the flame is off. The first tap must leave it enabled, so the sound
    // has to take the child's new state; flipping its own would turn it off. The fan and its
    // animator are set up the same way.
    auto* hiss = burner->AddComponent<engine::AudioSource>();
    GameObject* exhaust = Fixture("Exhaust", "Exhaust", {1, 1, 0});
    GameObject::Create("Hood", exhaust->transform());
    GameObject* air = GameObject::Create("Air", exhaust->transform());
    air->SetActive(false);
    auto* fan = exhaust->AddComponent<engine::AudioSource>();
    auto* spin = exhaust->AddComponent<Animator>();
    for (bool on : {true, false}) {
        Tap({-1, 1, 0});
        Tap({1, 1, 0});
        EXPECT_EQ(flame->activeSelf(), on);
        EXPECT_EQ(hiss->enabled(), on);
        EXPECT_EQ(air->activeSelf(), on);
        EXPECT_EQ(fan->enabled(), on);
        EXPECT_EQ(spin->enabled(), on);
    }
    // The keys stay at 0 even after the tap that turned both on, so the child's active state is
    // the only record.
    EXPECT_EQ(Key("Fire") + Key("Exhaust"), 0) << "nothing stored";
}

// The delayed calls of two quick taps are not cancelled: the slots come on 0.15 s after the
// first and go off 0.3 s after the second.
TEST_F(TapTest, OpeningAndAtOnceClosingTheFridgeLeavesItsSlotsOff) {
    auto* slots = GameObject::Create("FridgeInside")->AddComponent<pet::SetFridgeSlots>();
    slots->Slot1 = GameObject::Create("Slot1");
    slots->Slot2 = GameObject::Create("Slot2");
    // Both slots start off, so the first time one is seen active can only come from the delayed
    // call of the opening tap.
    slots->DisableSlots();
    kitchentest::Fridge fridge = MakeFridge("FridgeMain", {0, 1, 3}, 2);
    Frames(20);
    // Raised by hand, so that the last check can show that closing the door clears it.
    fridge.manager->isInsideTrigger = true;
    Fixture("FridgeDoor", "FridgeDoor");
    const double start = rt->time().time;
    Tap({0, 1, 0});
    EXPECT_EQ(Key("FridgeDoor"), 1);
    // The door has its own pair of parameter names, so Open and Closed do not fit it. The fridge's
    // controller uses the usual pair.
    EXPECT_TRUE(gm->FridgeDoor->GetBool("F_D_Down_Open") && !gm->FridgeDoor->GetBool("F_D_Down_Close"));
    EXPECT_TRUE(Open(gm->Fridge));
    Tap({0, 1, 0});
    EXPECT_EQ(Key("FridgeDoor"), 0);
    EXPECT_TRUE(!gm->FridgeDoor->GetBool("F_D_Down_Open") && gm->FridgeDoor->GetBool("F_D_Down_Close"));
    EXPECT_TRUE(Closed(gm->Fridge));
    EXPECT_EQ(Sounds("FridgeOpen") + Sounds("FridgeClose"), 2);
    // Taps 0.04 s apart: slots on 0.15 s after the first, off 0.3 s after the second; the
    // inside flag cleared by then.
    double on = -1, off = -1;
    // Two taps have used 0.08 s, and 20 more frames reach 0.48 s, past the later moment at 0.36 s.
    // The value -1 means not seen yet, and `off` is looked for only once `on` has been found.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        const double t = rt->time().time - start;
        if (on < 0 && slots->Slot1->activeSelf()) on = t;
        if (on >= 0 && off < 0 && !slots->Slot1->activeSelf()) off = t;
    }
    // Each comes in the first frame at or after its moment; the taps land at the end of their
    // press frames, 0.02 and 0.06 s after the start.
    EXPECT_TRUE(on >= 0.02 + 0.15 - 1e-9 && on < 0.02 + 0.15 + kFrame) << "slots on at " << on;
    // The moment 0.06 + 0.3 = 0.36 s falls exactly on a frame, so the 1e-9 absorbs the rounding of
    // summed frame times. The upper limit allows less than one frame of delay.
    EXPECT_TRUE(off >= 0.06 + 0.3 - 1e-9 && off < 0.06 + 0.3 + kFrame) << "slots off at " << off;
    EXPECT_FALSE(slots->Slot1->activeSelf() || slots->Slot2->activeSelf());
    EXPECT_FALSE(fridge.manager->isInsideTrigger);
}

TEST_F(TapTest, TheJuicerButtonRunsOnlyWithSomethingInTheJuicer) {
    gm->JuicerPos = GameObject::Create("JuicerPos");
    GameObject* glass = GameObject::Create("Glass");
    GameObject* juice = GameObject::Create("GlassJuice", glass->transform());
    juice->SetActive(false);
    pet::GlassSpawner::currentGlass = engine::Ref<GameObject>(glass);
    Fixture("JuicerButton", "Shake");
    Tap({0, 1, 0});
    // Asks whether the parameter exists at all, which tells a controller that was never set from
    // one that was set to false.
    EXPECT_FALSE(gm->Juicer_Shake->HasParameter("Open")) << "empty: nothing runs";
    EXPECT_EQ(Sounds("Click"), 1);

    // The Ref turns null once its object is destroyed, which is how the test sees that the run
    // used up the apple.
    engine::Ref<GameObject> apple(GameObject::Create("Apple", gm->JuicerPos->transform()));
    Tap({0, 1, 0});
    EXPECT_TRUE(Open(gm->Juicer_Shake));
    EXPECT_FALSE(apple) << "what was put in is used up";
    Tap({0, 1, 0});  // during the run the juicer is empty again
    // The run began in a press frame; that tap's release and the next tap add 0.06 s. With 3.9 s
    // more it stands at 3.96 s and the glass is still empty; the 0.2 s after that take it past 4
    // s.
    rt->RunFor(4.0 - 0.1, kFrame);  // the juicer runs for 4 s
    EXPECT_FALSE(juice->activeSelf());
    rt->RunFor(0.2, kFrame);
    EXPECT_TRUE(Closed(gm->Juicer_Shake));
    EXPECT_TRUE(juice->activeSelf()) << "the waiting glass is full";
}

TEST_F(TapTest, ThePoolFixturesWorkOnlyWhileTheCatIsInThePool) {
    gm->WaterVoice = GameObject::Create("WaterVoice");
    gm->WaterVoice->SetActive(false);
    Fixture("Pipe", "Pool", {-1, 1, 0});
    Fixture("PoolTap", "Null", {1, 1, 0});
    Tap({-1, 1, 0});
    Tap({1, 1, 0});
    EXPECT_EQ(Key("Null") + Key("PoolWater"), 0);
    // The controllers exist but must not be touched: no trigger set on the first two, no parameter
    // made on the third.
    EXPECT_FALSE(gm->Pipe->IsTriggerSet("In") || gm->Pool->IsTriggerSet("Fill") || gm->Null->HasParameter("Open"));
    // The click still sounds for both, so it does not depend on whether the fixture agrees to
    // work.
    EXPECT_EQ(Sounds("Click"), 2);

    pet::IsDragging::IsInPool = true;
    Tap({-1, 1, 0});
    Tap({1, 1, 0});
    EXPECT_EQ(Key("Null"), 1);
    EXPECT_EQ(Key("PoolWater"), 1);
    EXPECT_TRUE(gm->Pipe->IsTriggerSet("In") && gm->Pool->IsTriggerSet("Fill"));
    EXPECT_TRUE(Open(gm->Null) && gm->WaterVoice->activeSelf());
    // The second round takes both fixtures back: the keys return to 0, the pipe and pool get their
    // opposite triggers, and the water's voice goes off.
    Tap({-1, 1, 0});
    Tap({1, 1, 0});
    EXPECT_EQ(Key("Null") + Key("PoolWater"), 0);
    EXPECT_TRUE(gm->Pipe->IsTriggerSet("Out") && gm->Pool->IsTriggerSet("Empty"));
    EXPECT_TRUE(Closed(gm->Null) && !gm->WaterVoice->activeSelf());
}

// A known tag without the handlers' component gives only the click; the shirt needs none.
TEST_F(TapTest, TheShirtMovesTheErrandOnAndAFixtureWithoutHandlersOnlyClicks) {
    GameObject::Create("Errand")->AddComponent<pet::PortMission>();
    Frames(1);
    Fixture("Shirt", "Shirt", {-1, 1, 0}, false);
    Fixture("Oven", "Oven", {1, 1, 0}, false);
    // Drops what was logged during set-up, because the check below compares the whole log.
    log.Clear();
    Tap({-1, 1, 0});
    // The scene holds no objects of these names, so the two messages, in this order, show that the
    // tap on the shirt reached the mission.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Mission Port_Mid not found!", "Mission Port_End not found!"}));
    Tap({1, 1, 0});
    EXPECT_EQ(Key("Oven"), 0);
    EXPECT_EQ(Sounds("Click"), 2);
}

TEST_F(TapTest, TheHomeDoorSwitchesTheMissionsAndStartsTheDoorsAnimation) {
    for (int i = 0; i < 5; ++i) gm->CatMission.emplace_back(GameObject::Create("CatMission" + std::to_string(i)));
    // Objects are active when created. Turning number 2 off leaves the tap both changes to make:
    // number 2 on and number 1 off.
    gm->CatMission[2]->SetActive(false);
    GameObject* door = Fixture("HomeDoor", "DoorOpen");
    auto* swing = GameObject::Create("Leaf", door->transform())->AddComponent<Animator>();
    // The animation starts by enabling the animator, so it has to be off before the tap.
    swing->SetEnabled(false);
    Tap({0, 1, 0});
    EXPECT_TRUE(gm->CatMission[2]->activeSelf());
    EXPECT_FALSE(gm->CatMission[1]->activeSelf());
    EXPECT_TRUE(swing->enabled());
    EXPECT_EQ(Sounds("DoorOpen"), 1);
}

}  // namespace taptest
