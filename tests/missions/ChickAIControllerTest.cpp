/*
 * Checks how a chick wanders, flees from a cat, escapes through an exit zone and raises the
 * progress bar, by stepping a simulated world frame by frame. The fixture bakes the field before a
 * test builds its chicks and parks the cat far off, so a flight starts once a test moves the cat
 * close. Results are read from the chick's flags, its animator, the bar, the stored cash and the
 * recorded sounds. An escape ends by destroying the chick, so tests that run past that point hold
 * a Ref to it.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "missions/ChickAIController.h"
#include "tests/missions/MissionFixture.h"

using namespace missionstest;
using pet::ChickAIController;

namespace {

// A 40 x 40 field with its top at y = 0, a cat and chicks built as the errand builds them:
// an agent, a trigger sphere on a kinematic body, an audio source and an animator.
struct ChickTest : MissionTest {
    GameObject* cat = nullptr;

    // The field spans -20 to 20 in x and z, so a cat at (100, 100) starts well off it.
    ChickTest() {
        auto* field = GameObject::Create("Field");
        field->transform()->SetPosition({0, -0.1f, 0});
        field->AddComponent<engine::NavMeshSource>()->SetBox({40, 0.2f, 40});
        EXPECT_TRUE(rt->Get<engine::NavigationWorld>().Bake());
        cat = GameObject::Create("Cat");
        cat->transform()->SetPosition({100, 0, 100});
    }

    // The fields are all set before the caller runs a frame. Exit points keep the order of
    // `exits`, so chick->exits[i] stands at exits[i], which the nearest-exit test relies on.
    ChickAIController* Chick(const std::string& name, Vector3 at, std::vector<Vector3> exits = {{15, 0, 0}}) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::NavMeshAgent>()->speed = 3;
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.3f);
        sphere->SetIsTrigger(true);
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<engine::AudioSource>();
        auto* chick = go->AddComponent<ChickAIController>();
        chick->cat = cat->transform();
        chick->animator = go->AddComponent<engine::Animator>();
        chick->walkSound = engine::AudioClip("ChickWalk", 0.2f);
        chick->runSound = engine::AudioClip("ChickRun", 0.2f);
        chick->flySound = engine::AudioClip("ChickFly", 0.2f);
        chick->idleSound = engine::AudioClip("ChickIdle", 0.2f);
        for (Vector3 e : exits) {
            auto* point = GameObject::Create(name + "Exit");
            point->transform()->SetPosition(e);
            chick->exits.push_back(point->transform());
        }
        return chick;
    }
    // Touching this tagged trigger starts an escape. It is separate from the points in
    // chick->exits, which are where the chick then flies.
    GameObject* ExitZone(Vector3 at, Vector3 size) {
        auto* zone = GameObject::Create("ExitZone");
        zone->SetTag("Exit");
        zone->transform()->SetPosition(at);
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return zone;
    }
};

TEST_F(ChickTest, OneApproachStartsOneFlightAwayFromTheCatUntilItsTwoSecondsEnd) {
    ChickAIController* chick = Chick("Chick", {0, 0, 0});
    Run(1);
    EXPECT_EQ(chick->animator->GetBool("Walk"), true);
    const Vector3 before = chick->transform()->position();
    // Flights begun while the cat keeps one unit behind the chick, frame by frame.
    int flights = 0;
    // Rounds to whole frames: 0.02 s is 1 frame, 1.9 s is 95 and 0.2 s is 10. The cat moves before
    // each frame, so the chick's update finds it close, and a flight counts only when
    // runningAway() turns from false to true across a frame.
    auto shadow = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            cat->transform()->SetPosition(chick->transform()->position() + Vector3{1, 0, 0});
            const bool was = chick->runningAway();
            Frames(1);
            flights += !was && chick->runningAway();
        }
    };
    const Vector3 fleeFrom = chick->transform()->position();
    shadow(0.02);
    EXPECT_TRUE(chick->runningAway());
    // The flight aims twice the wander radius (3) straight away from the cat, one unit to its +x.
    const Vector3 target = chick->GetComponent<engine::NavMeshAgent>()->destination();
    EXPECT_NEAR(target.x, fleeFrom.x - 6, 0.2f);
    EXPECT_NEAR(target.z, fleeFrom.z, 0.2f);
    EXPECT_TRUE(chick->animator->GetBool("Run"));
    EXPECT_FALSE(chick->animator->GetBool("Walk"));
    EXPECT_EQ(Played("ChickRun"), 1);
    // Ends 1.92 s into the flight, just inside its two seconds; the last 0.2 s reach 2.12 s.
    shadow(1.9);
    EXPECT_EQ(flights, 1) << "staying close starts no second flight within 2 s";
    EXPECT_LT(chick->transform()->position().x, before.x - 2) << "it runs away from the cat";
    // A second flight is counted only if the flag read false after some frame, so this also shows
    // that the first one ended.
    shadow(0.2);
    EXPECT_EQ(flights, 2) << "a cat still close after the flight starts the next";
}

TEST_F(ChickTest, AFleeingChickWalkingIntoAnExitZoneEscapesAtOnceAndTheBarRisesThen) {
    ChickAIController* chick = Chick("Chick", {0, 0, 0}, {{8, 0, 0}});
    Run(0.3);
    // The zone spans x 2.75 to 3.25, and z -3 to 3 to allow for some sideways wandering. With the
    // chick's radius of 0.3, contact begins near x = 2.45, which the tolerance of 0.6 below
    // covers.
    ExitZone({3, 0.3f, 0}, {0.5f, 1, 6});
    cat->transform()->SetPosition({-1, 0, 0});
    Frames(1);
    ASSERT_TRUE(chick->runningAway());
    engine::Ref<GameObject> body = chick->gameObject();
    // At most 100 frames, or 2 s. Stopping at the first escaping frame lets the checks below see
    // the state as the escape starts.
    for (int i = 0; i < 100 && !chick->escaping(); ++i) Frames(1);
    ASSERT_TRUE(chick->escaping()) << "the agent carried the chick's trigger into the zone";
    EXPECT_TRUE(chick->runningAway()) << "it was still fleeing";
    EXPECT_NEAR(chick->transform()->position().x, 3, 0.6f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.1f) << "the bar rises as the escape starts";
    EXPECT_TRUE(chick->animator->GetBool("Fly"));
    EXPECT_EQ(Played("ChickFly"), 1);
    Run(2.5);
    EXPECT_NEAR(chick->transform()->position().x, 8, 0.2f) << "it flies to the exit point";
    Run(2);
    EXPECT_FALSE(body) << "gone destroyDelay after reaching the exit";
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.1f);
}

TEST_F(ChickTest, TenEscapesFillTheBarExactlyAndEveryEscapeEndingOnAFullBarPlaysTheHotel) {
    Missions({"Port_Strt", "Hotel"});
    std::vector<ChickAIController*> chicks;
    // The chicks stand 2 apart from x = -10 to 10, each on its own exit. A zone reaches 0.5 from
    // its centre and a chick 0.3, so a zone put on one chick does not touch its neighbours.
    for (int i = 0; i < 11; ++i) {
        const Vector3 at{-10 + 2.0f * static_cast<float>(i), 0, -5};
        chicks.push_back(Chick("Chick" + std::to_string(i), at, {at}));
        chicks.back()->randomMoveRadius = 0.01f;
    }
    Run(0.5);
    for (int i = 0; i < 11; ++i) {
        engine::Ref<GameObject> chick = chicks[i]->gameObject();
        // The cat is still far away: a chick that is not fleeing escapes too once a zone covers
        // it.
        ExitZone(chick->transform()->position(), {1, 1, 1});
        Run(2.2);
        ASSERT_FALSE(chick) << "chick " << i;
        if (i < 9) {
            EXPECT_LT(fill->fillAmount(), 1.0f);
            EXPECT_FALSE(Playing("Hotel"));
        }
        if (i == 9) {
            // The comparison is exact. Adding 0.1f ten times in float gives about 1.0000001, so an
            // unclamped running sum would fail here.
            EXPECT_EQ(fill->fillAmount(), 1.0f) << "exactly full after ten tenths";
            EXPECT_TRUE(Playing("Hotel"));
            EXPECT_FALSE(controls["Port_Strt"]->activeSelf());
            Run(4);
            EXPECT_EQ(Cash(), 50);
        }
    }
    EXPECT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_TRUE(Playing("Hotel")) << "the eleventh escape plays the hotel again";
    Run(4);
    EXPECT_EQ(Cash(), 100) << "and pays again";
}

TEST_F(ChickTest, TheNearestExitWinsAndTheFirstOfEquallyNearOnes) {
    // The first case has distances 5, 2 and 4, so index 1 wins; in the second all are 3 and index
    // 0 is kept. An expected -1 means a null result, for a chick without exits.
    struct Case {
        std::vector<Vector3> exits;
        int expected;
    } cases[] = {
        {{{5, 0, 0}, {2, 0, 0}, {0, 0, 4}}, 1},
        {{{3, 0, 0}, {0, 0, 3}, {-3, 0, 0}}, 0},
        {{}, -1},
    };
    int n = 0;
    for (const Case& c : cases) {
        ChickAIController* chick = Chick("Chick" + std::to_string(n++), {0, 0, 0}, c.exits);
        engine::Ref<engine::Transform> nearest = chick->FindNearestExit();
        if (c.expected < 0) {
            EXPECT_FALSE(nearest);
        } else {
            EXPECT_EQ(nearest.get(), chick->exits[static_cast<size_t>(c.expected)].get());
        }
    }
}

TEST_F(ChickTest, AChickStandingFarFromTheCatRestartsTheWalkClipEverySoundDelayAndNeverPlaysIdle) {
    ChickAIController* chick = Chick("Chick", {0, 0, 0});
    chick->randomMoveRadius = 0.01f;  // every wander point is where it stands
    Run(1);
    // Counting from here leaves out the first second. Eight to ten restarts in the next 3 s put
    // one about every 0.3 to 0.375 s.
    const int before = Played("ChickWalk");
    Run(3);
    const int restarts = Played("ChickWalk") - before;
    EXPECT_GE(restarts, 8);
    EXPECT_LE(restarts, 10);
    EXPECT_EQ(Played("ChickIdle"), 0);
    EXPECT_TRUE(chick->animator->GetBool("Walk"));
}

TEST_F(ChickTest, WithoutAnAnimatorTheChickMovesSilently) {
    ChickAIController* chick = Chick("Chick", {0, 0, 0});
    // The clips stay set, so the silence checked below comes with the missing animator alone.
    chick->animator = nullptr;
    cat->transform()->SetPosition({1, 0, 0});
    Run(1);
    EXPECT_TRUE(chick->runningAway());
    EXPECT_LT(chick->transform()->position().x, -1);
    EXPECT_EQ(Played("ChickRun") + Played("ChickWalk"), 0);
}

}  // namespace
