/*
 * Checks which trigger events are sent, to whom and in what order. Watch makes an object log its
 * events as lines such as "zone.Enter cat", receiver first, and Take returns the lines gathered
 * since the last call and clears them. A test therefore sets up a scene, calls Steps, and compares
 * Take with the full expected list, so a missing, extra or misplaced event fails it. Some tests
 * call Take just to drop the entry lines before the part they are about. A pair sends Enter and
 * Stay in the step where it first meets, and Exit in place of Stay when it parts.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using Lines = std::vector<std::string>;
using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, AKinematicBodyEntersStaysAndLeavesAStaticTrigger) {
    auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    Watch(zone->gameObject(), "zone");
    auto* cat = Body(Ball("cat", {-3, 0, 0}), true);
    Watch(cat->gameObject(), "cat");
    Steps(2);
    EXPECT_TRUE(Take().empty());

    // The zone spans x from -1 to 1, so this puts the cat's centre right on its left face, and the
    // move to 3 below takes it clear on the far side.
    cat->MovePosition({-1, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"zone.Enter cat", "cat.Enter zone", "zone.Stay cat", "cat.Stay zone"}));
    Steps(2);
    // Two steps give two rounds of stays. Nothing merges them, so handlers run once a step while
    // the pair overlaps.
    EXPECT_EQ(Take(), (Lines{"zone.Stay cat", "cat.Stay zone", "zone.Stay cat", "cat.Stay zone"}));
    cat->MovePosition({3, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"zone.Exit cat", "cat.Exit zone"}));
    Steps(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, PairsMeetWhenAtLeastOneSideHasARigidBody) {
    struct Case {
        const char* name;
        bool triggerBody, triggerKinematic;  // the trigger's side
        bool otherBody, otherKinematic, otherTrigger;
        bool events;
    };
    // Overlap alone isn't enough: both rows without a body expect silence, even with two triggers.
    // One body on either side will do, kinematic or dynamic.
    const Case cases[] = {
        {"static trigger, static collider", false, false, false, false, false, false},
        {"static trigger, kinematic body", false, false, true, true, false, true},
        {"static trigger, dynamic body", false, false, true, false, false, true},
        {"kinematic trigger, static collider", true, true, false, false, false, true},
        {"dynamic trigger, static collider", true, false, false, false, false, true},
        {"two static triggers", false, false, false, false, true, false},
        {"static trigger, kinematic trigger", false, false, true, true, true, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        auto* zone = Box("zone", {x, 0, 0}, {2, 2, 2});
        zone->SetIsTrigger(true);
        if (c.triggerBody) Body(zone, c.triggerKinematic, false);
        // Placed at the zone's centre, so the two overlap from the first step and no movement is
        // needed for an entry.
        auto* other = Ball("other", {x, 0, 0}, 0.3f);
        other->SetIsTrigger(c.otherTrigger);
        if (c.otherBody) Body(other, c.otherKinematic, false);
        Watch(zone->gameObject(), "zone");
        Steps(1);
        Lines lines = Take();
        EXPECT_EQ(!lines.empty(), c.events) << c.name;
        // Switches both objects off so that finished cases send no lines into later ones. The x
        // offset of 10 keeps the cases apart as well.
        zone->gameObject()->SetActive(false);
        other->gameObject()->SetActive(false);
        x += 10;
    }
}

TEST_F(TriggerTest, EventsReachTheColliderObjectAndItsRigidBodyObject) {
    auto* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone->SetIsTrigger(true);
    auto* cat = Body(Box("cat", {0, 10, 0}), true);
    auto* paw = Ball("paw", {0, 0, 0}, 0.2f);
    paw->transform()->SetParent(cat->transform(), false);
    paw->transform()->SetLocalPosition({0, -1, 0});
    Watch(cat->gameObject(), "cat");
    Watch(paw->gameObject(), "paw");
    Watch(zone->gameObject(), "zone");
    cat->MovePosition({0, 3, 0});  // only the paw reaches into the zone
    Steps(1);
    // The zone hears of the paw once, by the collider's own object, while the other side is told
    // twice: on the paw and on the cat that carries the body. The paw spans y from 1.8 to 2.2 and
    // the zone ends at 2, while the cat's box starts at 2.5.
    EXPECT_EQ(Take(), (Lines{"zone.Enter paw", "paw.Enter zone", "cat.Enter zone", "zone.Stay paw", "paw.Stay zone",
                              "cat.Stay zone"}));
    cat->MovePosition({0, 0, 0});  // now the cat's own box as well: a second pair
    Steps(1);
    // Pairs in creation order of their colliders: the cat's box was made before the paw.
    EXPECT_EQ(Take(), (Lines{"zone.Enter cat", "cat.Enter zone", "zone.Stay cat", "cat.Stay zone", "zone.Stay paw",
                             "paw.Stay zone", "cat.Stay zone"}));
}

TEST_F(TriggerTest, LeavingTheWorldInsideATriggerSendsNoExitAndComingBackIsANewEntry) {
    auto* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone->SetIsTrigger(true);
    Watch(zone->gameObject(), "zone");
    auto* cat = Body(Ball("cat", {0, 0, 0}), true);
    auto* collider = cat->GetComponent<SphereCollider>();
    Steps(1);
    Take();

    collider->SetEnabled(false);
    Steps(2);
    // The pair ends silently. Code that counts entries against exits can't rely on an Exit when a
    // collider is disabled, deactivated or destroyed.
    EXPECT_TRUE(Take().empty());
    collider->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"zone.Enter cat", "zone.Stay cat"}));

    cat->gameObject()->SetActive(false);
    Steps(1);
    cat->gameObject()->SetActive(true);
    Steps(1);
    // A step passed while the cat was inactive, so the pair starts over with Enter rather than
    // carrying on with Stay.
    EXPECT_EQ(Take(), (Lines{"zone.Enter cat", "zone.Stay cat"}));

    Destroy(cat->gameObject());  // at the end of the frame: this frame's step still sees it
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"zone.Stay cat"}));
    Steps(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, HandlersMayDestroyDeactivateAndCreateColliders) {
    auto* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone->SetIsTrigger(true);
    auto* a = Body(Ball("a", {0, 0, 0}, 0.3f), true);
    auto* b = Body(Ball("b", {1, 0, 0}, 0.3f), true);
    Watch(a->gameObject(), "a");
    Watch(b->gameObject(), "b");
    GameObject* made = nullptr;
    Watch(zone->gameObject(), "zone")->onEnter = [&](Collider& other) {
        // The handler runs for b and later for the new ball too. Without this check each entry
        // would create one more ball.
        if (other.gameObject() == a->gameObject()) {
            other.gameObject()->SetActive(false);  // a loses its own half of the pair
            Destroy(b->gameObject());               // still there until the end of the frame
            made = Ball("made", {-1, 0, 0}, 0.3f)->gameObject();
            Body(made->GetComponent<SphereCollider>(), true);
            Watch(made, "made");
        }
    };
    Steps(1);
    // Deactivation works at once, so a gets neither its own Enter nor any Stay. Destroy is
    // deferred, so b still gets its full set. The new ball isn't part of the step that created it
    // and enters in the next one.
    EXPECT_EQ(Take(), (Lines{"zone.Enter a", "zone.Enter b", "b.Enter zone", "zone.Stay b", "b.Stay zone"}));
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"zone.Enter made", "made.Enter zone", "zone.Stay made", "made.Stay zone"}));
    ASSERT_NE(made, nullptr);
}

TEST_F(TriggerTest, InOneStepStaysComeBeforeExits) {
    // Two overlapping walls: leaving one while staying in the other reports the stay first, so
    // a reaction to the exit lasts until the next step's stay.
    auto* wall1 = Box("wall1", {0, 0, 0}, {2, 2, 2});
    auto* wall2 = Box("wall2", {1.5f, 0, 0}, {2, 2, 2});
    // The probe spans x from 0.7 to 0.9, inside both wall1, which ends at 1, and wall2, which
    // starts at 0.5. At x = 2 it touches wall2 alone. Here the moving body is the trigger and the
    // walls are solid.
    auto* probe = Body(Ball("probe", {0.8f, 0, 0}, 0.1f), true);
    probe->GetComponent<SphereCollider>()->SetIsTrigger(true);
    Watch(probe->gameObject(), "probe");
    (void)wall1;
    (void)wall2;
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"probe.Enter wall1", "probe.Enter wall2", "probe.Stay wall1", "probe.Stay wall2"}));
    probe->MovePosition({2, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"probe.Stay wall2", "probe.Exit wall1"}));
}

TEST_F(TriggerTest, RescalingABodyEveryFrameKeepsItsPairs) {
    // Each new scale rebuilds the body's shapes; its trigger pairs must carry on regardless.
    auto* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone->SetIsTrigger(true);
    Watch(zone->gameObject(), "zone");
    auto* food = Body(Box("food", {0, 0, 0}), true);
    auto* hull = Object("hull", {0, 0, 0})->AddComponent<MeshCollider>();
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {0.3f, 0, 0}, {0, 0.3f, 0}, {0, 0, 0.3f}};
    hull->SetSharedMesh(mesh);
    hull->transform()->SetParent(food->transform(), false);
    Steps(1);
    Take();
    // Scales run from 1.0 down to 0. The last round leaves shapes without any size, and even then
    // the pairs must report Stay, with no Exit and no new Enter.
    for (int i = 10; i >= 0; --i) {
        food->transform()->SetLocalScale(Vector3::one() * (static_cast<float>(i) / 10));
        Steps(1);
        EXPECT_EQ(Take(), (Lines{"zone.Stay food", "zone.Stay hull"})) << i;
    }
}

TEST_F(TriggerTest, ADynamicBodyFallingIntoATriggerUnderItEntersIt) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* bin = Box("bin", {0, 0.5f, 0}, {2, 1, 2});
    bin->SetIsTrigger(true);
    Watch(bin->gameObject(), "bin");
    Body(Box("apple", {0, 3, 0}, {0.2f, 0.2f, 0.2f}));
    // Totals are kept instead of exact lists, since the step of entry isn't fixed here. The
    // apple's underside falls 1.9 units to the bin's top at y = 1, which takes about 31 steps and
    // leaves some 70 of the 100 for stays.
    int entered = 0, stayed = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        for (const auto& line : Take()) {
            entered += line == "bin.Enter apple";
            stayed += line == "bin.Stay apple";
            EXPECT_NE(line, "bin.Exit apple");
        }
    }
    EXPECT_EQ(entered, 1);
    EXPECT_GT(stayed, 50);  // resting inside it, it keeps staying
}

}  // namespace
}  // namespace physicstest
