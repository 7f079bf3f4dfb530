/*
 * Pushes an on-screen stick with scripted pointer input and checks how a physics body walks in
 * answer. The fixture builds the floor, the tagged camera, the cat and the stick, then runs a few
 * frames. Push leaves the pointer down, so a walk lasts until Let releases it or something else
 * takes the controls. The results are read from the body's velocity and pose and from the
 * animator's record of "Walk" calls.
 */
#include <cmath>
#include <functional>

#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/IsDragging.h"
#include "input/CatJoystick.h"
#include "tests/support/CatFixture.h"

namespace cattest {
namespace {

using engine::Quaternion;

// A cat on a floor seen by a camera looking along +z, and the stick, 200 pixels across,
// centred at (1000, 200).
struct JoystickTest : CatTest {
    engine::Rigidbody* cat = nullptr;
    pet::CatJoystick* stick = nullptr;
    // In screen pixels. The stick's radius is half of its 200 pixel size, so an offset of 100 is a
    // full push and 50 is half a push.
    const Vector2 kCentre{1000, 200};

    JoystickTest() {
        GameObject* floor = At("Floor", {0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
        GameObject* camera = At("Main Camera", {0, 4, -8});
        camera->SetTag("MainCamera");
        // The camera looks down by 20 degrees, so its forward has a vertical part. A full push up
        // must still give the whole walkSpeed along the floor.
        camera->transform()->SetRotation(Quaternion::Euler(20, 0, 0));
        camera->AddComponent<engine::Camera>();
        cat = Body("Cat", {0, 0.35f, 0});
        cat->SetUseGravity(true);
        // A quarter turn off the first test's walk along +z, so the facing check there passes only
        // if the cat really turns.
        cat->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* base = GameObject::Create("Joystick", canvas->transform());
        auto* rect = base->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = kCentre;
        rect->sizeDelta = {200, 200};
        base->AddComponent<engine::Image>();
        stick = base->AddComponent<pet::CatJoystick>();
        stick->Cat = cat;
        Frames(5);
    }
    // The frame at the centre comes before the move, so each push starts from a zero offset. When
    // the pointer is already down, that frame ends the earlier walk, which is why two pushes and
    // one Let give four "Walk" calls.
    void Push(Vector2 offset, int frames) {
        auto& pointer = rt->scriptedInput();
        pointer.Press(kCentre);
        Frames(1);
        pointer.MoveTo(kCentre + offset);
        Frames(frames);
    }
    void Let() {
        rt->scriptedInput().Release();
        Frames(1);
    }
    // Drops the vertical part, so that gravity or settling on the floor does not count as walking.
    Vector3 Flat(Vector3 v) const { return {v.x, 0, v.z}; }
};

TEST_F(JoystickTest, PushingUpWalksTheCatAwayFromTheCameraFacingTheWayItGoes) {
    EXPECT_EQ(stick->ScreenCentre(), kCentre);
    auto* animator = cat->gameObject()->AddComponent<engine::Animator>();
    const Vector3 start = cat->position();
    Push({0, 100}, 50);  // one second at full push
    EXPECT_TRUE(animator->GetBool("Walk"));
    const Vector3 v = cat->linearVelocity();
    EXPECT_NEAR(v.z, stick->walkSpeed, 0.05f);
    EXPECT_NEAR(v.x, 0, 0.05f);
    // Fifty frames of 0.02 s at walkSpeed cover walkSpeed units; the tolerance leaves room for the
    // first frames.
    EXPECT_NEAR(cat->position().z - start.z, stick->walkSpeed, 0.15f);
    EXPECT_LT(Vector3::Angle(cat->transform()->forward(), Vector3::forward()), 1.0f);
    EXPECT_EQ(cat->constraints(), engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_LT(Vector3::Angle(cat->transform()->up(), Vector3::up()), 0.5f);  // upright

    // Right on the stick is right on screen; half a push is half the speed.
    Push({50, 0}, 20);
    EXPECT_NEAR(cat->linearVelocity().x, stick->walkSpeed / 2, 0.05f);
    EXPECT_NEAR(cat->linearVelocity().z, 0, 0.05f);

    Let();
    Frames(1);
    EXPECT_LT(Flat(cat->linearVelocity()).magnitude(), 0.01f);
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_EQ(animator->CallsFor("Walk").size(), 4u);  // on and off for each of the two walks
}

// The inner 15 % of the radius (100 pixels here) does nothing; just past it the cat walks.
TEST_F(JoystickTest, TheDeadZoneIsTheInnerFifteenPercent) {
    auto* animator = cat->gameObject()->AddComponent<engine::Animator>();
    for (float pixels : {10.0f, 20.0f}) {
        SCOPED_TRACE(pixels);
        const Vector3 start = cat->position();
        Push({0, pixels}, 20);
        const bool walks = pixels > 15;
        EXPECT_EQ(animator->GetBool("Walk"), walks);
        if (walks) EXPECT_GT(cat->position().z - start.z, 0.05f);
        else EXPECT_LT(Flat(cat->position() - start).magnitude(), 0.01f);
        Let();
        // The cat must have stopped before the next case takes its start position.
        Frames(5);
    }
}

TEST_F(JoystickTest, TheStickMapsAWorldDirectionToThePointThatWalksThatWay) {
    for (Vector3 d : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{-1, 0, 1}}) {
        rt->scriptedInput().Press(kCentre);
        Frames(1);
        // The reverse of a push: the pointer goes where the stick says this direction lies. The
        // directions differ in length, so only the angle is compared.
        rt->scriptedInput().MoveTo(stick->ScreenPointFor(d));
        Frames(10);
        EXPECT_LT(Vector3::Angle(Flat(cat->linearVelocity()), d), 1.0f) << d.x << " " << d.z;
        Let();
    }
}

struct PauseCase {
    const char* what;
    std::function<void(JoystickTest&)> pause;
};

class Paused : public JoystickTest, public ::testing::WithParamInterface<PauseCase> {};

// Position and facing are both held to their values from before the push, since a cat that turned
// on the spot would also show that the stick got through.
TEST_P(Paused, TheCatStandsStillWhileSomethingElseHasTheControls) {
    GetParam().pause(*this);
    const Vector3 start = cat->position();
    const Quaternion facing = cat->rotation();
    Push({0, 100}, 30);
    EXPECT_LT(Flat(cat->position() - start).magnitude(), 0.01f) << GetParam().what;
    EXPECT_LT(Quaternion::Angle(cat->rotation(), facing), 0.5f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Controls, Paused,
    ::testing::Values(PauseCase{"an item is held", [](JoystickTest&) { pet::IsDragging::IsDraggingItem = true; }},
                      PauseCase{"a cutscene plays",
                                [](JoystickTest&) {
                                    // The 10 s outlast the 31 frames of the push. No call starts
                                    // the director: it plays from its creation.
                                    auto* d = GameObject::Create("Cutscene")->AddComponent<engine::PlayableDirector>();
                                    d->duration = 10;
                                }},
                      PauseCase{"the cat digs", [](JoystickTest& t) {
                                    t.cat->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
                                }}));

TEST_F(JoystickTest, ACutsceneStartingMidWalkStopsTheCat) {
    Push({0, 100}, 20);
    EXPECT_GT(cat->linearVelocity().z, 1);
    GameObject::Create("Cutscene")->AddComponent<engine::PlayableDirector>()->duration = 1;
    Frames(2);
    EXPECT_LT(Flat(cat->linearVelocity()).magnitude(), 0.01f);
    // With the 2 frames before, 62 frames or 1.24 s have passed, more than the director's 1 s. The
    // pointer was never released.
    Frames(60);  // the cutscene is over: the held stick walks again
    EXPECT_GT(cat->linearVelocity().z, 1);
    Let();
}

}  // namespace
}  // namespace cattest
