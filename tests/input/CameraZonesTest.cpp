/*
 * Tests two camera behaviours: the sideways pan with the pointer, and the switch to a top view
 * while a trigger volume touches a wall. The pan tests feed scripted pointer input and read the
 * camera's x, first over a table of limits and then under conditions that must block it. The wall
 * tests move the volume's body one frame at a time and read which of the two cameras is on.
 */
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/IsDragging.h"
#include "input/CamShift.h"
#include "input/CameraDragX.h"
#include "tests/support/CatFixture.h"

namespace cattest {
namespace {

struct PanCase {
    const char* what;
    float startX, minX, maxX;
    float pixels;  // pointer movement to the right, in 10 frames
    float expected;
};

class Pan : public CatTest, public ::testing::WithParamInterface<PanCase> {};

// dragSpeed 1: each frame moves x by -(pixels this frame) x 0.02.
TEST_P(Pan, FollowsTheFingerWithinItsLimits) {
    const PanCase& c = GetParam();
    GameObject* view = At("TopCam", {c.startX, 9, 2});
    auto* pan = view->AddComponent<pet::CameraDragX>();
    pan->dragSpeed = 1;
    pan->minX = c.minX;
    pan->maxX = c.maxX;
    auto& pointer = rt->scriptedInput();
    pointer.Press({400, 300});
    // Gives the press a frame of its own, so the drag has a start point before the pointer moves.
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // Positions are absolute and split the way into ten equal parts: 100 pixels are 10 per
        // frame, each worth -0.2, which adds up to -2.
        pointer.MoveTo({400 + c.pixels * static_cast<float>(i) / 10, 300});
        Frames(1);
    }
    EXPECT_NEAR(view->transform()->position().x, c.expected, 1e-4f) << c.what;
    EXPECT_EQ(view->transform()->position().y, 9);
    EXPECT_EQ(view->transform()->position().z, 2);
}

// Without limits the third case would reach 4 + 3 = 7 and the fourth -1 - 4 = -5; they are held at
// 5 and -2. In the last case the limits contradict each other and the lower one wins.
INSTANTIATE_TEST_SUITE_P(Limits, Pan,
                         ::testing::Values(PanCase{"right moves towards -x", 0, -10, 10, 100, -2},
                                           PanCase{"left moves towards +x", 0, -10, 10, -150, 3},
                                           PanCase{"stops at maxX", 4, -10, 5, -150, 5},
                                           PanCase{"stops at minX", -1, -2, 10, 200, -2},
                                           PanCase{"minX above maxX puts it at minX", 0, 3, 1, 50, 3}));

struct PanGuards : CatTest {
    GameObject* view = nullptr;
    PanGuards() {
        view = At("TopCam", {0, 9, 0});
        view->AddComponent<pet::CameraDragX>()->dragSpeed = 1;
    }
    // One drag of 200 pixels, worth -4 at speed 1. It returns the position and not the distance,
    // so blocked calls must leave x at 0 for the last check to hold. The release ends the drag
    // before the next call presses again.
    float DragRight() {
        auto& pointer = rt->scriptedInput();
        pointer.Press({100, 100});
        Frames(1);
        pointer.MoveTo({300, 100});
        Frames(1);
        pointer.Release();
        Frames(1);
        return view->transform()->position().x;
    }
};

TEST_F(PanGuards, NoPanWhileAnItemIsHeldOrThePointerIsOnTheUi) {
    pet::IsDragging::IsDraggingItem = true;
    EXPECT_EQ(DragRight(), 0);
    // Reset before the panel is added, so that the next drag is blocked by the UI alone.
    pet::IsDragging::IsDraggingItem = false;

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* panel = GameObject::Create("Panel", canvas->transform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the panel over the whole canvas, so
    // the drag from x 100 to 300 stays on it.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {};
    panel->AddComponent<engine::Image>();
    EXPECT_EQ(DragRight(), 0);
    panel->SetActive(false);
    EXPECT_NEAR(DragRight(), -4, 1e-4f);
}

// The CamShift volume rides on a kinematic body; the walls are static boxes.
struct CamShiftTest : CatTest {
    engine::Rigidbody* volume = nullptr;
    engine::Camera* control = nullptr;
    GameObject* top = nullptr;

    CamShiftTest() {
        control = At("CntrlCam", {0, 3, -4})->AddComponent<engine::Camera>();
        top = Off(At("TopCam", {0, 9, 0}));
        top->AddComponent<engine::Camera>();
        // Starts at x 20, clear of the walls the tests build.
        GameObject* go = At("CamShift", {20, 0.5f, 0});
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.5f);
        sphere->SetIsTrigger(true);
        volume = go->AddComponent<engine::Rigidbody>();
        // Kinematic, so that MovePosition() alone moves it and no contact or gravity does.
        volume->SetIsKinematic(true);
        auto* shift = go->AddComponent<pet::CamShift>();
        shift->TopCam = top;
        shift->CntrlCam = control->gameObject();
    }
    GameObject* Wall(const char* name, Vector3 at, const char* tag = "Wall") {
        GameObject* w = At(name, at);
        w->SetTag(tag);
        // Two units wide, so a wall reaches 1 to each side of its centre.
        w->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 1});
        return w;
    }
    // The frame is part of the move: the body gets there, and the trigger reports the contact, in
    // the physics step.
    void Go(Vector3 at) {
        volume->MovePosition(at);
        Frames(1);
    }
    // The top camera is switched by its object, the control camera by its component. Both are
    // checked, so a state with both on or both off counts as neither view.
    bool TopView() const { return top->activeSelf() && !control->enabled(); }
    bool ControlView() const { return !top->activeSelf() && control->enabled(); }
};

TEST_F(CamShiftTest, TheTopViewLastsWhileTheVolumeTouchesAWall) {
    Wall("Hedge", {0, 0.5f, 0});
    Wall("Sofa", {10, 0.5f, 0}, "Untagged");
    // The volume is inside the sofa here, yet the view stays, because the sofa lacks the "Wall"
    // tag.
    Go({10, 0.5f, 0});
    EXPECT_TRUE(ControlView());
    Go({0.5f, 0.5f, 0});
    EXPECT_TRUE(TopView());
    // Standing still inside the wall must not drop the top view.
    Frames(5);
    EXPECT_TRUE(TopView());
    Go({20, 0.5f, 0});
    EXPECT_TRUE(ControlView());
}

// Walls x -1..1 and 0.5..2.5, overlapping in 0.5..1.
TEST_F(CamShiftTest, LeavingOneOfTwoOverlappingWallsShowsTheControlViewUntilTheNextStep) {
    Wall("HedgeA", {0, 0.5f, 0});
    Wall("HedgeB", {1.5f, 0.5f, 0});
    // The volume covers x 0.25 to 1.25 and so touches both walls.
    Go({0.75f, 0.5f, 0});
    EXPECT_TRUE(TopView());
    Go({2.0f, 0.5f, 0});  // out of A (volume x 1.5..2.5), still in B
    EXPECT_TRUE(ControlView());
    // No movement is needed: the volume still touches HedgeB, and that contact brings the top view
    // back.
    Frames(1);
    EXPECT_TRUE(TopView());
}

}  // namespace
}  // namespace cattest
