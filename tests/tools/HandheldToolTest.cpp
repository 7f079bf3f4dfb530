/*
 * Drives hand-held tools with a scripted pointer and checks each stage of their use: pick, lift,
 * drag, stroke, release and glide back to rest. A press on the tool starts a lift, the drag
 * follows the finger within bounds, and tagged objects in reach set off tilting strokes with a
 * sound. Most tests build a tool, run a frame so that it is set up, grab it and then compare its
 * body with the expected pose. Several tools can share a test, so they are let go or destroyed
 * between cases.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/IsDragging.h"
#include "tests/tools/ToolFixture.h"
#include "tools/BathItemDrag.h"
#include "tools/Dryer.h"
#include "tools/FoamTool.h"
#include "tools/KnifeDrag.h"

namespace toolstest {

using engine::CollisionDetectionMode;
using engine::Quaternion;
using engine::RigidbodyInterpolation;
using pet::IsDragging;

namespace {

// Compares the turns themselves, since different Euler numbers can describe the same rotation.
float DegreesOff(Quaternion a, Vector3 euler) { return Quaternion::Angle(a, Quaternion::Euler(euler)); }

}  // namespace

TEST_F(ToolTest, APickLiftsTheToolAndTheReturnEndsExactlyAtRestWithItsPhysicsBack) {
    // Released during the lift, and released after a drag.
    for (int liftFrames : {3, 30}) {
        SCOPED_TRACE(liftFrames);
        auto* knife = Tool<pet::KnifeDrag>("Knife" + std::to_string(liftFrames), {0, 0.6f, 0},
                                           Quaternion::Euler(0, 30, 0));
        engine::Rigidbody* body = Body(knife);
        // Both settings differ from the ones a held tool takes, so finding them again at the end
        // shows that the body's own values were put back.
        body->SetInterpolation(RigidbodyInterpolation::Extrapolate);
        body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        Frames(2);

        Press(body->position());
        EXPECT_TRUE(knife->lifting());
        EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::Interpolate);
        EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
        EXPECT_FALSE(body->useGravity());
        EXPECT_TRUE(body->isKinematic());
        EXPECT_EQ(Key("IsDraggingItem"), 1) << "raised at the touch";
        int frames = 0;
        while (frames < liftFrames && !knife->dragging()) Frames(1), ++frames;
        const bool dragged = knife->dragging();
        EXPECT_EQ(dragged, liftFrames > 9);
        if (dragged) {
            EXPECT_EQ(frames, 9) << "1/liftSpeed seconds";
            EXPECT_LT(body->position().z, -0.2f) << "lifted towards the camera along the ray";
            MoveTo({1, 1.2f, 0}, 60);
        }
        // Taken before the release, as the point from which the glide is measured.
        const Vector3 letGo = body->position();

        Release();
        EXPECT_FALSE(knife->lifting());
        EXPECT_FALSE(knife->dragging());
        EXPECT_EQ(Key("IsDraggingItem"), 0);
        Frames(5);
        if (dragged) {
            EXPECT_GT(Vector3::Distance(body->position(), letGo), 0.1f) << "gliding back";
        }
        Frames(30);
        // An exact comparison: the return has to finish on the origin itself, not merely close to
        // it.
        EXPECT_EQ(body->position(), knife->knifeOrigin->position());
        EXPECT_LT(Quaternion::Angle(body->rotation(), knife->knifeOrigin->rotation()), 1e-3f);
        EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::Extrapolate);
        EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::Continuous);
        EXPECT_TRUE(body->useGravity());
        EXPECT_TRUE(body->isKinematic());
        EXPECT_FALSE(IsDragging::IsDraggingItem);
        engine::Destroy(knife->gameObject());
        Frames(1);
    }
}

TEST_F(ToolTest, APressOnAnythingButTheToolPicksNothing) {
    auto* knife = Tool<pet::KnifeDrag>("Knife");
    // A solid box between the camera and the first point pressed. The second point is in empty
    // air, so the presses cover both a wrong hit and no hit.
    Box("Screen", {1, 0.6f, -1}, {0.5f, 0.5f, 0.1f}, "Untagged", false);
    Frames(1);
    for (Vector3 at : {Vector3{1, 0.6f, 0}, Vector3{-2, 3, 0}}) {
        Press(at);
        EXPECT_FALSE(knife->lifting());
        Release();
    }
    // The same tool behind a solid in front of the camera is hidden by it.
    Body(knife)->SetPosition({1, 0.6f, 0});
    Frames(1);
    Press({1, 0.6f, 0});
    EXPECT_FALSE(knife->lifting());
}

// Coupled, depth is the pick's z plus the rise times the ratio: 0.5 above the pick with a ratio of
// 2 gives a depth of 1. Uncoupled, the tool stays under the finger instead.
TEST_F(ToolTest, DepthFollowsHeightFromThePickWhenCoupledAndTheTargetStaysInTheBox) {
    struct Case {
        bool coupled;
        float ratio;
    };
    int n = 0;
    for (const Case& c : {Case{true, 1}, Case{true, 2}, Case{false, 1}}) {
        SCOPED_TRACE(testing::Message() << c.coupled << " " << c.ratio);
        auto* knife = Tool<pet::KnifeDrag>("Knife" + std::to_string(n++), {0, 0.6f, 0});
        knife->enableYZAxisRelationship = c.coupled;
        knife->yzRatio = c.ratio;
        // Only the height limit matters here: the last move aims at y = 4 and has to stop at 1.5,
        // while 5 leaves room in x and z.
        knife->maxBounds = {5, 1.5f, 5};
        engine::Rigidbody* body = Body(knife);
        Frames(1);
        Grab(knife);
        MoveTo({0.5f, 1.2f, 0}, 150);
        const Vector3 p = body->position();
        if (c.coupled) {
            EXPECT_NEAR(p.z - 0, (p.y - 0.6f) * c.ratio, 1e-3f);
        } else {
            EXPECT_NEAR(ScreenOf(p).x, ScreenOf({0.5f, 1.2f, 0}).x, 15) << "under the finger";
            // Shows that the depth is clearly off the line a coupled tool would keep.
            EXPECT_GT(std::abs(p.z - (p.y - 0.6f)), 0.3f) << "at the ray's own depth";
        }
        MoveTo({0, 4, 0}, 150);
        EXPECT_NEAR(body->position().y, 1.5f, 1e-3f);
        LetGo();
        engine::Destroy(knife->gameObject());
        Frames(1);
    }
}

TEST_F(ToolTest, EachToolTurnsToItsOwnHoldPose) {
    struct Case {
        const char* what;
        pet::HandheldTool* tool;
        Vector3 pose;
    };
    // A tilted rest pose tells a tool that keeps its rotation from one that turns upright.
    const Quaternion rest = Quaternion::Euler(0, 0, 20);
    auto* knife = Tool<pet::KnifeDrag>("Knife", {-1, 0.6f, 0}, rest);
    auto* brush = Tool<pet::BathItemDrag>("Brush", {0, 0.6f, 0}, rest);
    auto* shampoo = Tool<pet::ShampoGreen>("Shampoo", {1, 0.6f, 0}, rest);
    Frames(1);
    for (const Case& c : {Case{"knife", knife, {180, 90, 90}}, Case{"bath item", brush, {30, 180, 0}},
                          Case{"shampoo keeps its rotation", shampoo, {0, 0, 20}}}) {
        SCOPED_TRACE(c.what);
        Grab(c.tool);
        // Sixty frames, 1.2 s, give the turn time to finish while the tool is held.
        MoveTo(Body(c.tool)->position() + Vector3{0, 0.5f, 0}, 60);
        EXPECT_LT(DegreesOff(Body(c.tool)->rotation(), c.pose), 0.5f);
        LetGo();
    }
}

TEST_F(ToolTest, AReleaseOverTheUiIsNotSeen) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* panel = GameObject::Create("Panel", canvas->transform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {300, 200};
    rect->sizeDelta = {100, 100};
    panel->AddComponent<engine::Image>();
    const Vector2 overUi{700, 500};
    auto* knife = Tool<pet::KnifeDrag>("Knife");
    Frames(1);
    Grab(knife);

    rt->scriptedInput().MoveTo(overUi);
    Frames(20);
    Release();
    Frames(10);
    // The finger is up, but the tool missed that and goes on dragging.
    EXPECT_TRUE(knife->dragging());
    MoveTo({-1, 1, 0}, 40);
    EXPECT_NEAR(ScreenOf(Body(knife)->position()).x, ScreenOf({-1, 1, 0}).x, 20) << "it still follows the finger";
    // A new press and release away from the panel is what ends the drag.
    Press({-1, 1, 0});
    Release();
    EXPECT_FALSE(knife->dragging());
}

// The carrot and the onion overlap and both carry the tag, while the plate does not. However many
// tagged objects are in reach, one stroke runs at a time.
TEST_F(ToolTest, TwoTaggedObjectsInReachStartOneStrokeWithOneSound) {
    auto* knife = Tool<pet::KnifeDrag>("Knife");
    knife->sliceSound = engine::AudioClip("slice", 1);
    knife->cutTiltSpeed = 5;
    knife->enableYZAxisRelationship = false;
    Frames(1);
    Grab(knife);
    engine::Rigidbody* body = Body(knife);
    MoveTo({0, 1.2f, 0}, 40);
    // The boxes stand 0.6 to the side of the held knife, out of reach, so no stroke starts before
    // the pointer moves there.
    const Vector3 there = body->position() + Vector3{0.6f, 0, 0};
    Box("Carrot", there, {0.3f, 0.3f, 0.3f}, "Cuttable");
    Box("Onion", there + Vector3{0.02f, 0, 0.05f}, {0.3f, 0.3f, 0.3f}, "Cuttable");
    Box("Plate", there + Vector3{0, 0.02f, -0.05f}, {0.3f, 0.3f, 0.3f}, "Untagged");
    EXPECT_FALSE(knife->tilting());
    rt->scriptedInput().MoveTo(ScreenOf(there));
    int frames = 0;
    Quaternion r0 = body->rotation();  // where the stroke starts from
    while (!knife->tilting() && frames++ < 100) {
        // Read before each step, so it ends up holding the rotation from just before the stroke's
        // first frame. The peak angle below is measured against it.
        r0 = body->rotation();
        Frames(1);
    }
    ASSERT_TRUE(knife->tilting());
    EXPECT_EQ(OneShots("slice"), 1);
    // Forward by cutTiltAngle and back, each half 1/cutTiltSpeed s.
    float peak = 0;
    int strokeFrames = 0;
    while (knife->tilting() && strokeFrames < 40) {
        Frames(1);
        ++strokeFrames;
        peak = std::max(peak, Quaternion::Angle(body->rotation(), r0));
    }
    EXPECT_NEAR(peak, 25, 1);
    // At a speed of 5 each half takes 0.2 s, ten frames, so the full stroke takes about twenty.
    EXPECT_NEAR(strokeFrames, 20, 1);
    EXPECT_EQ(OneShots("slice"), 1) << "the clip has not ended yet";
    // The clip lasts 1 s, or 50 frames. About 20 have passed in the stroke, so 35 more go beyond
    // its end but not as far as a third play.
    Frames(35);
    EXPECT_EQ(OneShots("slice"), 2) << "once per clip length while held there";

    // A release during a stroke stops it; the return's end clears it.
    while (!knife->tilting()) Frames(1);
    Release();
    // The flag outlasts the release and clears only when the tool is back at rest.
    EXPECT_TRUE(knife->tilting());
    Frames(40);
    EXPECT_FALSE(knife->tilting());
}

// The tool works what lies within 0.15 units of its body: a tagged object just outside that
// reach is left alone, one just inside is stroked.
TEST_F(ToolTest, OnlyATaggedObjectWithinReachIsStroked) {
    auto* knife = Tool<pet::KnifeDrag>("Knife");
    knife->sliceSound = engine::AudioClip("slice", 1);
    knife->enableYZAxisRelationship = false;
    Frames(1);
    Grab(knife);
    MoveTo({0, 1.2f, 0}, 40);
    // The knife is held still and the crumbs are placed relative to it, so the gap does not depend
    // on how the drag moves.
    const Vector3 held = Body(knife)->position();
    constexpr float kCrumb = 0.02f;  // a cube this wide, its near face `gap` from the tool's centre
    // Half the width is added because a box is placed by its centre: a gap of 0.13 puts the centre
    // at 0.14 and the near face at 0.13.
    auto crumbAt = [&](const char* name, float gap) { Box(name, held + Vector3{0, 0, gap + kCrumb / 2}, {kCrumb, kCrumb, kCrumb}, "Cuttable"); };
    crumbAt("Far", 0.17f);
    Frames(5);
    EXPECT_FALSE(knife->tilting()) << "0.17 away is out of reach";
    EXPECT_EQ(OneShots("slice"), 0);
    // The far crumb stays where it is, so the stroke and its single sound are due to the near one.
    crumbAt("Near", 0.13f);
    Frames(2);
    EXPECT_TRUE(knife->tilting()) << "0.13 away is in reach";
    EXPECT_EQ(OneShots("slice"), 1);
}

// Covers the dryer's two effects, which start at different moments: the air particles at the
// press, the blowing sound at the first drag step. Its pose depends on which side of the cat it
// is.
TEST_F(ToolTest, TheDryerFacesTheCatFromEitherSideAndBlowsOnlyWhileHeld) {
    auto* cat = GameObject::Create("BathCat");
    auto* air = GameObject::Create("AirParticle");
    air->SetActive(false);
    auto* dryer = Tool<pet::Dryer>("Dryer");
    dryer->cat = cat->transform();
    dryer->AirParticle = air;
    dryer->sliceSound = engine::AudioClip("whoosh", 1);
    dryer->cuttableTag = "BathBody";
    auto* blower = dryer->gameObject()->AddComponent<engine::AudioSource>();
    blower->clip = engine::AudioClip("blow", 2);
    blower->loop = true;
    blower->SetEnabled(false);
    // This box only gives the strokes something tagged to work on. Which way the dryer faces goes
    // by the separate `cat` transform.
    Box("Cat", {0.5f, 1, 0}, {0.3f, 0.3f, 0.3f}, "BathBody");
    Frames(1);
    EXPECT_EQ(dryer->gameObject()->GetComponents<engine::AudioSource>().size(), 1u) << "the dryer adds no source of its own";

    Press(Body(dryer)->position());
    EXPECT_TRUE(air->activeSelf());
    EXPECT_FALSE(blower->enabled()) << "not before the first drag step";
    Frames(30);
    EXPECT_TRUE(blower->enabled());

    engine::Rigidbody* body = Body(dryer);
    // Equal bounds pin the tool's x to 0.5, so from here on only the cat's place decides the side.
    dryer->minBounds.x = dryer->maxBounds.x = 0.5f;
    MoveTo({0.5f, 1, 0}, 200);
    EXPECT_TRUE(dryer->tilting() || OneShots("whoosh") == 0);
    EXPECT_EQ(OneShots("whoosh"), 0) << "its strokes are silent";
    const float x = body->position().x;
    struct Case {
        const char* side;
        float catX;
        Vector3 pose;
    };
    // The same x counts as the right side: only a cat with a greater x than the dryer gives the
    // left pose.
    for (const Case& c : {Case{"left of the cat", x + 0.1f, {0, 0, 45}}, Case{"at the cat's x", x, {0, 185, 45}},
                          Case{"right of the cat", x - 0.1f, {0, 185, 45}}}) {
        SCOPED_TRACE(c.side);
        cat->transform()->SetPosition({c.catX, 0, 0});
        Frames(2);
        // The sides are worked out from this x, so the pose check means something only if the
        // dryer has not moved.
        ASSERT_EQ(body->position().x, x);
        EXPECT_LT(DegreesOff(body->rotation(), c.pose), 0.01f);
    }

    Release();
    // Both effects stop with the release and do not wait for the glide back.
    EXPECT_FALSE(air->activeSelf());
    EXPECT_FALSE(blower->enabled());
}

}  // namespace toolstest
