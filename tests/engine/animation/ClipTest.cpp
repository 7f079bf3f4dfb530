/*
 * Tests keyframe curves, clips, controllers and the Animator that plays them. The curve and clip
 * tests call those objects directly, with no runtime. The others build a small object tree in a
 * Runtime, hand its Animator a controller, set bools or triggers, step frames, and then read the
 * state name and the local transforms. A parameter change is followed by a Run before its result
 * is checked, since states move on as frames pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationWorld.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.02;

struct Clips : ::testing::Test {
    Runtime rt;
    void Run(double seconds) { rt.RunFor(seconds, kFrame); }

    // A fridge-like object with a hinged child "Door" and a grandchild "Door/Handle".
    Animator* Fixture(const char* name = "Fridge") {
        // The handle sits away from the door's pivot, so turning the door moves the handle in the
        // world but leaves the door's own position alone.
        auto* root = GameObject::Create(name);
        auto* door = GameObject::Create("Door", root->transform());
        door->transform()->SetLocalPosition({0.5f, 0, 0});
        GameObject::Create("Handle", door->transform())->transform()->SetLocalPosition({0.4f, 0, 0});
        return root->AddComponent<Animator>();
    }
    static Transform* Door(Animator* a) { return a->transform()->Find("Door"); }
};

// The whole angle away from the unturned pose, about whichever axis and without a sign: a swing of
// -90 about y reads 90, a tilt of 30 about x reads 30.
float Yaw(Transform* t) { return Quaternion::Angle(t->localRotation(), Quaternion::identity()); }

TEST(ClipCurve, SamplesLinearlyAndHoldsItsEnds) {
    ClipCurve c;
    c.keys = {{0.5f, {0, 0, 0}}, {1.5f, {10, 0, 0}}, {2.0f, {10, 360, 0}}};
    struct Case {
        float time;
        Vector3 expected;
    } cases[] = {{0, {0, 0, 0}}, {0.5f, {0, 0, 0}}, {1.0f, {5, 0, 0}}, {1.75f, {10, 180, 0}}, {9, {10, 360, 0}}};
    for (auto& k : cases) {
        Vector3 v = c.Sample(k.time);
        EXPECT_NEAR(v.x, k.expected.x, 1e-4) << k.time;
        EXPECT_NEAR(v.y, k.expected.y, 1e-4) << k.time;
    }
    ClipCurve one;
    one.keys = {{0.3f, {1, 2, 3}}};
    EXPECT_EQ(one.Sample(0), (Vector3{1, 2, 3}));
}

TEST(AnimationClip, LoopedClipsStartOverAndOnceClipsHoldTheirEnd) {
    auto once = AnimationClip::Once().Move("", {{0, {}}, {2, {1, 0, 0}}});
    auto looped = AnimationClip::Looped().Move("", {{0, {}}, {2, {1, 0, 0}}});
    EXPECT_FLOAT_EQ(once.length(), 2);
    // Past its length of 2, the once clip stays at 2 while the looped one wraps: 2.5 - 2 = 0.5.
    EXPECT_FLOAT_EQ(once.ClipTime(2.5f), 2);
    EXPECT_FLOAT_EQ(looped.ClipTime(2.5f), 0.5f);
    EXPECT_FLOAT_EQ(looped.ClipTime(1.0f), 1.0f);
}

TEST(AnimationClip, KeysOutOfOrderOrMissingAreRefused) {
    LogCapture log;
    // The first curve steps back from 1 to 0.5 and the second has no keys, so both are dropped
    // with a message. They leave no trace in the length either, which comes from the last curve
    // alone.
    auto clip = AnimationClip::Once().Move("Lid", {{1, {}}, {0.5f, {}}}).Turn("Lid", {}).Move("Lid", {{0.25f, {}}});
    ASSERT_EQ(clip.curves().size(), 1u);
    EXPECT_FLOAT_EQ(clip.length(), 0.25f);
    EXPECT_EQ(log.Count("AnimationClip: the curve on 'Lid' needs keys at ascending times from 0 on"), 2);
}

TEST_F(Clips, ASwingOpensAndClosesAboutItsHingeOnItsBools) {
    Animator* a = Fixture();
    a->SetController(clips::Swing("Door", {0, -90, 0}, "Open", "Close", 0.5f));
    Transform* door = Door(a);
    Run(0.2);
    EXPECT_EQ(a->currentState(), "Closed");
    EXPECT_FLOAT_EQ(Yaw(door), 0);

    a->SetBool("Open", true);
    a->SetBool("Close", false);
    // Two frames into a half-second swing, an even turn has covered 90 * 0.04 / 0.5 = 7.2 degrees,
    // hence the limit of 10 below.
    Run(0.04);
    EXPECT_EQ(a->currentState(), "Opening");
    EXPECT_GT(Yaw(door), 0);
    EXPECT_LT(Yaw(door), 10) << "the swing starts from the closed pose";
    Run(1);
    EXPECT_NEAR(Yaw(door), 90, 0.05);
    EXPECT_EQ(door->localPosition(), (Vector3{0.5f, 0, 0})) << "a turn keeps the pivot";
    Vector3 handle = door->Find("Handle")->position();

    a->SetBool("Open", false);
    a->SetBool("Close", true);
    Run(0.02);
    EXPECT_EQ(a->currentState(), "Closing");
    EXPECT_GT(Yaw(door), 80) << "blending from the open pose, no jump";
    Run(1);
    EXPECT_NEAR(Yaw(door), 0, 0.05);
    EXPECT_NE(door->Find("Handle")->position(), handle) << "children ride along";
}

TEST_F(Clips, AHingeKeepsItsHingeEdgeInPlace) {
    Animator* a = Fixture("Oven");
    Transform* door = Door(a);
    door->SetLocalScale({1.2f, 1, 0.1f});
    door->SetLocalEulerAngles({0, 30, 0});  // placed turned: the hinge is along its own axes
    // The door is scaled 1.2 along x, so its local -0.5 lies 0.6 from the pivot. That is the -0.6
    // given to Hinge, which is measured without the scale.
    Vector3 edge = door->TransformPoint({-0.5f, 0, 0});
    Vector3 freeEdge = door->TransformPoint({0.5f, 0, 0});
    a->SetController(clips::Hinge("Door", {-0.6f, 0, 0}, {0, 90, 0}, "Open", "Close", 0.4f));
    a->SetBool("Open", true);
    // Checked on each frame because the door's position and rotation must move together; a
    // mismatch could show halfway and vanish at the end. The 30 frames last 0.6 seconds, so the
    // 0.4 second clip is over when the tighter check follows.
    for (int i = 0; i < 30; ++i) {
        Run(0.02);
        EXPECT_LT((door->TransformPoint({-0.5f, 0, 0}) - edge).magnitude(), 0.03f) << "frame " << i;
    }
    EXPECT_LT((door->TransformPoint({-0.5f, 0, 0}) - edge).magnitude(), 1e-4f);
    // The free edge is 1.2 from the hinge, and a quarter turn carries it along a chord of 1.2 *
    // sqrt(2), about 1.70.
    EXPECT_NEAR((door->TransformPoint({0.5f, 0, 0}) - freeEdge).magnitude(), 1.2f * std::sqrt(2.0f), 1e-3f);
}

TEST_F(Clips, ATransitionConsumesItsTriggerAndLeavesOthersSet) {
    Animator* a = Fixture("Pipe");
    a->SetController(clips::Slide("Door", {0, 0, -1}, "In", "Out", 0.5f));
    a->SetTrigger("In");
    a->SetTrigger("Unused");
    Run(0.1);
    EXPECT_EQ(a->currentState(), "Opening");
    EXPECT_FALSE(a->IsTriggerSet("In"));
    EXPECT_TRUE(a->IsTriggerSet("Unused"));
    Run(1);
    EXPECT_NEAR(Door(a)->localPosition().z, -1, 1e-5);
    a->SetTrigger("Out");
    Run(1);
    EXPECT_EQ(a->currentState(), "Closing");
    EXPECT_NEAR(Door(a)->localPosition().z, 0, 1e-5);
}

// The cat's shape: an idle entry state, a one-off from any state, back at the end.
TEST_F(Clips, AnyStateTransitionsAndAReturnAtTheClipsEnd) {
    Animator* a = Fixture("Cat");
    AnimatorController c;
    c.State("Sit", AnimationClip::Once())
        .State("Walk", clips::Bob("Door", 0.1f, 0.5f))
        .State("Eat", AnimationClip::Once().Turn("Door", {{0, {}}, {0.25f, {30, 0, 0}}, {0.5f, {}}}));
    c.Transition(AnimatorController::kAnyState, "Eat").When("Eat").Blend(0);
    // Needs no parameter: Eat leaves by itself once its half second has played.
    c.Transition("Eat", "Sit").AtEnd();
    c.Transition("Sit", "Walk").When("Walk");
    c.Transition("Walk", "Sit").WhenNot("Walk");
    a->SetController(std::move(c));

    a->SetBool("Walk", true);
    Run(0.3);
    EXPECT_EQ(a->currentState(), "Walk");
    EXPECT_GT(Door(a)->localPosition().y, 0.01f);
    a->SetTrigger("Eat");
    Run(0.02);
    EXPECT_EQ(a->currentState(), "Eat");
    Run(0.2);
    EXPECT_GT(Yaw(Door(a)), 10);
    EXPECT_LT(Door(a)->localPosition().y, 0.08f) << "the bob fades out: Eat has no curve for it";
    Run(0.4);
    // Walk is still true, so the animator may go on from Sit to Walk; only having left Eat is
    // certain here.
    EXPECT_NE(a->currentState(), "Eat") << "back after one pass";
    a->SetTrigger("Eat");
    Run(0.02);
    EXPECT_EQ(a->currentState(), "Eat") << "any state reaches Eat again";
    a->SetBool("Walk", false);
    Run(1);
    EXPECT_EQ(a->currentState(), "Sit");
    EXPECT_NEAR(Door(a)->localPosition().y, 0, 1e-6) << "rest pose where the state has no curve";
    EXPECT_NEAR(Yaw(Door(a)), 0, 0.05);
}

TEST_F(Clips, DisabledThePoseStaysAndEnablingStartsTheEntryStateAgain) {
    Animator* a = Fixture("Exhaust");
    a->SetController(clips::Play(clips::Spin("Door", {0, 0, 360})));  // one turn a second
    Run(0.26);
    float turned = Yaw(Door(a));
    EXPECT_NEAR(turned, 0.26 * 360, 0.5);
    a->SetEnabled(false);
    Run(0.5);
    EXPECT_FLOAT_EQ(Yaw(Door(a)), turned);
    EXPECT_EQ(rt.Get<AnimationWorld>().animatorCount(), 0);
    a->SetEnabled(true);
    Run(0.1);
    // A tenth of a second at 360 degrees a second is 36. Going on from where it was disabled would
    // give about 130.
    EXPECT_NEAR(Yaw(Door(a)), 36, 2) << "from the start of the entry state";
    EXPECT_NEAR(a->stateTime(), 0.1, 1e-4);

    rt.time().timeScale = 0;
    Run(0.5);
    EXPECT_NEAR(a->stateTime(), 0.1, 1e-4) << "game time drives the clips";
}

TEST_F(Clips, BadPathsAndUnknownStatesAreErrorLinesAndTheRestPlays) {
    Animator* a = Fixture("Oven");
    LogCapture log;
    // The fixture has Door/Handle but no Door/Knob, so one of the clip's two curves has no target
    // while the other must still play.
    AnimatorController c = clips::Toggle(AnimationClip::Once().Move("Door", {{0, {}}, {0.1f, {0, 1, 0}}}).Move(
        "Door/Knob", {{0, {}}, {0.1f, {1, 0, 0}}}));
    c.Transition("On", "Nowhere").When("Open");
    a->SetController(std::move(c));
    a->SetBool("Open", true);
    Run(0.5);
    EXPECT_EQ(a->currentState(), "On");
    EXPECT_NEAR(Door(a)->localPosition().y, 1, 1e-5);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Animator on Oven: the transition from 'On' to 'Nowhere' names a state the controller "
                             "does not have"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator on Oven: state 'On' has a clip for 'Door/Knob', which is not "
                                              "below it"));
    // One line for each mistake, although the state plays over many frames.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(Clips, AnAnimatorWithoutAControllerGetsItsClipsFromTheGameAtItsFirstEnable) {
    int asked = 0;
    // Must be in place before the animators are added: they enable inside AddComponent, and the
    // checks below run without a single frame.
    rt.Get<AnimationWorld>().clipsFor = [&](Animator& a) {
        ++asked;
        if (a.name() == "Glass") a.SetController(clips::Play(clips::Pulse("", 0.1f)));
    };
    Animator* glass = GameObject::Create("Glass")->AddComponent<Animator>();
    Animator* other = GameObject::Create("Other")->AddComponent<Animator>();
    EXPECT_EQ(glass->currentState(), "Play");
    EXPECT_EQ(other->controller(), nullptr);
    glass->SetEnabled(false);
    glass->SetEnabled(true);
    EXPECT_EQ(asked, 2) << "asked once for each animator without a controller";
}

TEST_F(Clips, AGrowStartsAtItsClosedScale) {
    Animator* a = Fixture("Pool");
    a->SetController(clips::Grow("Door", {1, 0.05f, 1}, {1, 1, 1}, "Fill", "Empty", 1));
    Run(0.02);
    // The door takes the closed scale before any trigger is set, so the pool never starts out
    // full.
    EXPECT_NEAR(Door(a)->localScale().y, 0.05f, 1e-6);
    a->SetTrigger("Fill");
    Run(1.5);
    EXPECT_NEAR(Door(a)->localScale().y, 1, 1e-6);
}

}  // namespace
