/*
 * Checks which objects hear a mouse press and its release when the pointer's ray meets colliders.
 * Each test places shapes in front of the camera, watches them, scripts the pointer, steps the
 * runtime and compares the messages collected by Take, which also empties the list for the next
 * check.
 */
#include "engine/pointer/ColliderPresses.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using Lines = std::vector<std::string>;

// A main camera at the origin looking along +z; the screen centre looks straight ahead.
struct PressTest : PhysicsTest {
    void SetUp() override {
        rt.Get<ColliderPresses>();
        Screen::SetSize(800, 600);
        auto* cam = Object("cam", {0, 0, 0})->AddComponent<Camera>();
        cam->gameObject()->SetTag("MainCamera");
    }
    void Press(Vector2 at = {400, 300}) {
        rt.scriptedInput().Press(at);
        Steps(1);
    }
    // Moves the pointer before letting go, so the release happens at the given place and not where
    // the press was.
    void Release(Vector2 at = {400, 300}) {
        rt.scriptedInput().MoveTo(at);
        rt.scriptedInput().Release();
        Steps(1);
    }
};

TEST_F(PressTest, APressGoesToTheObjectHitAndItsBodyAndTheReleaseToTheSameOnes) {
    auto* tool = Body(Box("tool", {0, 0, 10}), true);
    auto* grip = Ball("grip", {0, 0, 0}, 0.4f);
    grip->transform()->SetParent(tool->transform(), false);
    // Local -z points towards the camera, so the grip sits in front of the tool and the ray meets
    // it first.
    grip->transform()->SetLocalPosition({0, 0, -1});
    Watch(tool->gameObject(), "tool");
    Watch(grip->gameObject(), "grip");
    auto* other = Box("other", {5, 0, 10});
    Watch(other->gameObject(), "other");
    Press();
    EXPECT_EQ(Take(), (Lines{"grip.MouseDown", "tool.MouseDown"}));
    // Holding the button for further steps must not repeat MouseDown.
    Steps(3);
    EXPECT_TRUE(Take().empty());
    Release({700, 300});  // elsewhere: still the pressed object
    EXPECT_EQ(Take(), (Lines{"grip.MouseUp", "tool.MouseUp"}));
}

TEST_F(PressTest, PressesMissIgnoreRaycastObjectsAndEmptySpace) {
    auto* box = Box("box", {0, 0, 10});
    Watch(box->gameObject(), "box");
    box->gameObject()->SetLayer(Physics::kIgnoreRaycastLayer);
    Press();
    Release();
    // The corner ray leads away from the box, which covers the press into empty space.
    Press({0, 0});
    Release();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PressTest, TriggersTakePressesAsQueriesHitTriggersSays) {
    auto* zone = Box("zone", {0, 0, 5}, {2, 2, 2});
    zone->SetIsTrigger(true);
    Watch(zone->gameObject(), "zone");
    Watch(Box("fixture", {0, 0, 10})->gameObject(), "fixture");
    Press();
    Release();
    EXPECT_EQ(Take(), (Lines{"zone.MouseDown", "zone.MouseUp"}));
    // The same ray now passes through the zone at z = 5 and reaches the fixture at z = 10.
    Physics::SetQueriesHitTriggers(false);
    Press();
    Release();
    EXPECT_EQ(Take(), (Lines{"fixture.MouseDown", "fixture.MouseUp"}));
}

}  // namespace
}  // namespace physicstest
