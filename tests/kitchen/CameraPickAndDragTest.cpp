/*
 * Tests the full drag controller through scripted presses, moves and releases: the pick, the lift,
 * the drag and what a release leads to. The tests wait for the lift before dragging, because a
 * release during it takes another path. Depending on the scene, a released item comes down, goes
 * to the mouth, joins the juicer or enters a fridge slot. Outcomes are read from the body, the
 * drag flag and its stored key, the log and the animators' journals, and several motions are
 * checked to the frame.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/IsDragging.h"
#include "tests/kitchen/KitchenFixture.h"

namespace kitchentest {

using engine::CollisionDetectionMode;
using engine::RigidbodyInterpolation;
using pet::IsDragging;

namespace {

// The mouth at exactly `distance` from p (or just inside it, as float arithmetic allows).
Vector3 MouthAt(Vector3 p, float distance) {
    // Rounding can leave the mouth slightly farther away than asked, which would spoil a test of
    // the exact limit. The loop moves x one float at a time towards p until the measured distance
    // is no longer greater.
    Vector3 m = p + Vector3{distance, 0, 0};
    while (Vector3::Distance(p, m) > distance) m.x = std::nextafter(m.x, p.x);
    return m;
}

// Reads the journal of calls, so it stays true after the trigger has been used, until
// ClearJournal.
bool Fired(const engine::Animator& a, const char* trigger) { return !a.CallsFor(trigger).empty(); }

}  // namespace

TEST_F(KitchenTest, APickSavesThePhysicsStateAndTheFlagRisesWhenTheLiftEnds) {
    auto* apple = Item("Apple");
    Frames(2);
    Press(apple->position());
    EXPECT_EQ(drag->held(), apple);
    EXPECT_EQ(apple->interpolation(), RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(apple->collisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
    EXPECT_FALSE(apple->useGravity());
    EXPECT_EQ(apple->linearVelocity(), Vector3::zero());
    // The item is held from the press on, but the flag, its stored key and the click wait for the
    // end of the lift.
    EXPECT_FALSE(IsDragging::IsDraggingItem);
    EXPECT_EQ(Sounds("Click"), 0);

    // 1/liftSpeed seconds: nine frames of 0.02 s after the pick frame.
    int frames = 0;
    // At the liftSpeed of 6 the lift takes 1/6 s, or 8.33 frames of 0.02 s, so it ends in the
    // ninth. The limit of 30 keeps a lift that never ends from hanging the test.
    for (; drag->liftRunning() && frames < 30; ++frames) Frames(1);
    EXPECT_EQ(frames, 9);
    EXPECT_TRUE(drag->dragRunning());
    EXPECT_TRUE(IsDragging::IsDraggingItem);
    EXPECT_EQ(Key("IsDraggingItem"), 1);
    EXPECT_EQ(Sounds("Click"), 1);

    // However low the finger points, the target stays inside the bounds box.
    MoveTo({0, -1, 0}, 80);
    EXPECT_NEAR(apple->position().y, 0.5f, 1e-3f);
}

TEST_F(KitchenTest, OnlyRigidBodiesOnTheDraggableLayersArePickedAndTriggersDoNotHideThem) {
    auto* apple = Item("Apple");
    // On the items' own layer and in front of them all, so only its being a trigger can let the
    // ray through.
    Volume("Veil", {0, 0.5f, -1}, {10, 3, 0.2f})->gameObject()->SetLayer(kItemLayer);
    // On the right layer but without a rigid body, while the plate below has a body on the wrong
    // layer. Each breaks just one of the two conditions.
    Solid("Stand", {2, 0.1f, 0}, {0.2f, 0.2f, 0.2f})->gameObject()->SetLayer(kItemLayer);
    auto* plate = Item("Plate", "Untagged", {-2, 0.1f, 0});
    plate->gameObject()->SetLayer(0);
    Frames(1);
    struct Case {
        const char* what;
        Vector3 at;
        engine::Rigidbody* picked;
    };
    for (const Case& c : {Case{"a collider without a body", {2, 0.1f, 0}, nullptr},
                          Case{"a body on another layer", {-2, 0.1f, 0}, nullptr},
                          Case{"a body behind a trigger", {0, 0.1f, 0}, apple}}) {
        SCOPED_TRACE(c.what);
        Press(c.at);
        EXPECT_EQ(drag->held(), c.picked);
        Release();
        Frames(40);
    }
}

TEST_F(KitchenTest, TheDragStopsShortOfSolidsAndPassesThroughTriggers) {
    auto* apple = Item("Apple");
    auto* wall = Solid("Wall", {1.1f, 1.5f, 0}, {0.2f, 3, 3});
    Grab(apple);
    DragTo({2.5f, 0.6f, 0}, 80);
    // The wall is 0.2 thick around x 1.1, so its near face is at 1.0. The item's centre stays half
    // its size and a gap of 0.01 before it, though the finger points to 2.5.
    EXPECT_NEAR(apple->position().x, 1.0f - kItemSize / 2 - 0.01f, 2e-3f);

    // The same wall as a trigger: the same drag must now carry the whole item beyond the far face
    // at 1.2.
    wall->SetIsTrigger(true);
    DragTo({2.5f, 0.6f, 0}, 80);
    EXPECT_GT(apple->position().x, 1.2f + kItemSize / 2);
}

TEST_F(KitchenTest, ATargetAboveTheItemAlsoPushesItAwayUnlessTheCouplingIsOff) {
    auto* apple = Item("Apple");
    for (bool coupled : {true, false}) {
        SCOPED_TRACE(coupled ? "coupled" : "not coupled");
        drag->enableYZAxisRelationship = coupled;
        Grab(apple);
        DragTo({0, 0.8f, 0}, 60);
        const float z = apple->position().z;
        // Three frames are too few for the item to catch up with a target that has jumped up by 1.
        // The push away in z comes from that gap in height, so it shows while the item still lags.
        MoveTo({0, 1.8f, 0}, 3);
        if (coupled) EXPECT_GT(apple->position().z - z, 0.1f);
        else EXPECT_LT(apple->position().z - z, 0.01f);
        Release();
        // The drop must be over before the next round grabs the same item.
        Frames(60);
    }
}

TEST_F(KitchenTest, AReleaseCarriesTheItemDownAndPutsItsPhysicsBack) {
    auto* apple = Item("Apple");
    // Neither setting is one that the pick gives the body, so finding them again after the drop
    // proves that they were saved and put back.
    apple->SetInterpolation(RigidbodyInterpolation::Extrapolate);
    apple->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    Grab(apple);
    DragTo({1, 1.5f, 0}, 60);
    const float from = apple->position().y;
    Release();
    EXPECT_EQ(drag->held(), nullptr);
    float last = from;
    int frames = 0;
    // The stored key stays 1 for the whole descent. Gravity must be off until then, so that only
    // the controller moves the item.
    for (; Key("IsDraggingItem") == 1 && frames < 100; ++frames) {
        EXPECT_FALSE(apple->useGravity());
        Frames(1);
        // No frame may lower the item by more than dropSpeed times the frame time; a jump straight
        // to the floor would fail here.
        EXPECT_LE(last - apple->position().y, drag->dropSpeed * kFrame + 1e-4f);
        last = apple->position().y;
    }
    // The least number of frames the way down can take at full dropSpeed; 0.11 is about the height
    // where the descent ends.
    EXPECT_GE(frames, static_cast<int>((from - 0.11f) / (drag->dropSpeed * kFrame)));
    EXPECT_FALSE(IsDragging::IsDraggingItem);
    EXPECT_NEAR(apple->position().y, kItemSize / 2 + 0.01f, 2e-3f);
    EXPECT_TRUE(apple->useGravity());
    EXPECT_EQ(apple->interpolation(), RigidbodyInterpolation::Extrapolate);
    EXPECT_EQ(apple->collisionDetectionMode(), CollisionDetectionMode::Continuous);
    Frames(20);
    // The descent leaves a gap of 0.01. With gravity back, the item falls the rest of the way and
    // rests on the floor.
    EXPECT_NEAR(apple->position().y, kItemSize / 2, 2e-3f);
}

TEST_F(KitchenTest, WithNothingSolidBelowOrATriggerBelowTheDescentEndsAtOnce) {
    auto* apple = Item("Apple");
    auto* floor = engine::GameObject::Find("Floor")->GetComponent<engine::BoxCollider>();
    struct Case {
        const char* what;
        bool floor;
        bool volume;
    };
    for (const Case& c : {Case{"a trigger below", true, true}, Case{"nothing below", false, false}}) {
        SCOPED_TRACE(c.what);
        Grab(apple);
        DragTo({0, 1.5f, 0}, 60);
        // The volume's top is at 0.6, well below the held item, so it is the first thing met on
        // the way down. The floor is still there in this case, yet no descent to it starts.
        auto* volume = c.volume ? Volume("Stove", {apple->position().x, 0.3f, apple->position().z}, {1, 0.6f, 1}) : nullptr;
        floor->SetEnabled(c.floor);
        // The item is still held; the frame lets the physics take in the new volume or the
        // disabled floor before the release looks down.
        Frames(1);
        const Vector3 at = apple->position();
        Release();
        EXPECT_EQ(apple->position(), at);
        EXPECT_TRUE(apple->useGravity());
        EXPECT_EQ(Key("IsDraggingItem"), 0);
        floor->SetEnabled(true);
        if (volume) engine::Destroy(volume->gameObject());
        // The item was left to gravity, with no floor in the second case, so its place and its
        // speed are both reset once the floor is back.
        apple->SetPosition({0, kItemSize / 2, 0});
        apple->SetLinearVelocity({});
        Frames(5);
    }
}

// A volume the item is let go in is no surface: the descent carries it down through it to the
// floor, with the drag flag raised until it lands.
TEST_F(KitchenTest, AReleaseInsideAVolumeThatDoesNotTakeTheItemStillDescends) {
    auto* apple = Item("Apple");
    Grab(apple);
    DragTo({0, 1.5f, 0}, 60);
    // Reaching just above the item's middle: it has begun to enter.
    Volume("Steam", apple->position() - Vector3{0, 0.6f, 0}, {1.5f, 1.25f, 1.5f});
    // The box is centred 0.6 below the item and is 0.625 high on each side, so its top lies 0.025
    // above the item's middle. Unlike a volume wholly below, it must not end the descent.
    Frames(1);
    Release();
    EXPECT_EQ(Key("IsDraggingItem"), 1);
    EXPECT_FALSE(apple->useGravity());
    for (int i = 0; i < 100 && Key("IsDraggingItem") == 1; ++i) Frames(1);
    EXPECT_NEAR(apple->position().y, kItemSize / 2 + 0.01f, 2e-3f);
    EXPECT_TRUE(apple->useGravity());
}

TEST_F(KitchenTest, FoodReleasedWithinSnapDistanceOfTheMouthIsEatenAndPays) {
    store.SetInt("TotalCash", 20);
    auto* coins = engine::GameObject::Create("Coin")->AddComponent<engine::Text>();
    Hub()->Coin = coins;
    engine::Animator* cat = Cat({5, 0, 5});
    struct Case {
        float distance;
        bool eaten;
    };
    // The order matters: the first case pays 5 and makes 25 of the 20, and the second expects that
    // 25 unchanged.
    for (const Case& c : {Case{1.0f, true}, Case{1.01f, false}}) {
        SCOPED_TRACE(c.distance);
        cat->ClearJournal();
        auto* apple = Item("Apple");
        const engine::Ref<engine::Rigidbody> alive = apple;
        Grab(apple);
        DragTo({0, 1, 0}, 60);
        // Set only when the drag has settled, so that the distance at the release is the case's
        // own: 1.0 is still near enough, 1.01 is not.
        drag->catMouth->SetPosition(MouthAt(apple->position(), c.distance));
        const double released = rt->time().time;
        Release();
        if (!c.eaten) {
            // Time enough for the descent and the settling. The item then lies on the floor
            // without the 0.01 gap.
            Frames(120);
            EXPECT_TRUE(alive);
            EXPECT_NEAR(apple->position().y, kItemSize / 2, 2e-3f);
            EXPECT_FALSE(Fired(*cat, "Eat"));
            EXPECT_EQ(Key("TotalCash"), 25);
            continue;
        }
        const Vector3 scale = apple->transform()->localScale();
        // Three frames fall within the 0.125 s flight, so the item must be smaller by now but not
        // yet gone.
        Frames(3);
        EXPECT_LT(apple->transform()->localScale().x, scale.x);
        EXPECT_GT(apple->transform()->localScale().x, 0);
        for (int i = 0; i < 20 && !Fired(*cat, "Eat"); ++i) Frames(1);
        ASSERT_TRUE(Fired(*cat, "Eat"));
        // One eighth of a second to the mouth at 8 units per second, then the frame that sees it there.
        EXPECT_NEAR(cat->CallsFor("Eat")[0].time - released, 0.125 + 2 * kFrame, kFrame);
        EXPECT_EQ(apple->transform()->localScale(), Vector3::zero());
        EXPECT_EQ(Key("TotalCash"), 25);
        EXPECT_EQ(coins->text, "25");
        EXPECT_EQ(Key("IsDraggingItem"), 1) << "the flag is cleared when the meal ends";
        // The meal lasts 1 s or 50 frames from "Eat". The item is destroyed and the flag cleared
        // just after "Sit", hence the single frame that follows.
        Frames(51);
        ASSERT_TRUE(Fired(*cat, "Sit"));
        EXPECT_NEAR(cat->CallsFor("Sit")[0].time - cat->CallsFor("Eat")[0].time, 1, kFrame);
        Frames(1);
        EXPECT_FALSE(alive);
        EXPECT_EQ(Key("IsDraggingItem"), 0);
    }
}

TEST_F(KitchenTest, AGlassAtTheMouthIsDrunkAtDrinkPosAndPaysNothing) {
    store.SetInt("TotalCash", 20);
    engine::Animator* cat = Cat({5, 0, 5});
    auto* glass = Item("Glass1", "Glass", {-1, kItemSize / 2, 0});
    const engine::Ref<engine::Rigidbody> alive = glass;
    auto* juice = GameObject::Create("Liquid", glass->transform());
    auto* drink = juice->AddComponent<engine::Animator>();
    auto* water = Item("Glass2", "Glass", {1, kItemSize / 2, 0});
    // The only difference between the glasses is whether "Liquid" is active. An active one gives
    // the juice sound at the pick, an inactive one the water sound.
    GameObject::Create("Liquid", water->transform())->SetActive(false);
    auto* pose = GameObject::Create("DrinkPos");
    drag->DrinkPos = pose->transform();

    Grab(glass);
    EXPECT_EQ(Sounds("Juice"), 1);
    EXPECT_EQ(Sounds("Water"), 0);
    DragTo({-1, 1, 0}, 60);
    drag->catMouth->SetPosition(glass->position() + Vector3{0.5f, 0, 0});
    // Away from the mouth and turned by 40 degrees, so the checks can tell that the glass goes to
    // this pose and not to the mouth itself.
    pose->transform()->SetPosition(glass->position() + Vector3{0.6f, -0.2f, 0.2f});
    pose->transform()->SetEulerAngles({0, 0, 40});
    Release();
    for (int i = 0; i < 30 && !Fired(*cat, "Eat"); ++i) Frames(1);
    ASSERT_TRUE(Fired(*cat, "Eat"));
    EXPECT_LE(Vector3::Distance(glass->position(), pose->transform()->position()), 0.01f);
    // A glass keeps most of its size while it is drunk, where food shrinks to nothing.
    EXPECT_NEAR(glass->transform()->localScale().x, 0.9f, 1e-5f);
    EXPECT_TRUE(drink->GetBool("Drink"));
    // The glass reaches the place first and is still turning when "Eat" fires; the rotation gets
    // 12 more frames.
    Frames(12);
    EXPECT_LT(engine::Quaternion::Angle(glass->rotation(), pose->transform()->rotation()), 0.1f);
    Frames(50);
    EXPECT_TRUE(Fired(*cat, "Sit"));
    EXPECT_FALSE(alive);
    EXPECT_EQ(Key("TotalCash"), 20);

    // The second glass is pressed last because the checks above count the juice and water sounds
    // of the first pick alone.
    Press(water->position());
    EXPECT_EQ(Sounds("Water"), 1);
}

TEST_F(KitchenTest, WhileTheJuicerIsOpenItTakesUpToThreeItemsWhereverReleased) {
    pet::GameManager* gm = Hub();
    auto* juicerPos = GameObject::Create("JuicerPos");
    juicerPos->transform()->SetPosition({0, 2, 3});
    gm->JuicerPos = juicerPos;
    gm->Juicer = GameObject::Create("JuicerCap")->AddComponent<engine::Animator>();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* item = Item("Item" + std::to_string(i), "Untagged", {-1.5f + static_cast<float>(i), kItemSize / 2, 0});
        // Kinematic, so that gravity cannot pull the item off the juicer's place and the positions
        // can be compared exactly.
        item->SetIsKinematic(true);
        // A taken item lowers OnJuicer and sets the key to 0, so both are raised again for every
        // round. The items stay under JuicerPos, and the fourth therefore finds it full.
        gm->OnJuicer = true;
        store.SetInt("Juicer", 1);
        gm->Juicer->ClearJournal();
        Grab(item);
        Release();
        if (i < 3) {
            EXPECT_EQ(item->transform()->parent(), juicerPos->transform());
            EXPECT_EQ(item->position(), juicerPos->transform()->position());
            // Layer 0 is not one the controller picks from, so an item in the juicer cannot be
            // dragged out again.
            EXPECT_EQ(item->gameObject()->layer(), 0);
            EXPECT_FALSE(gm->Juicer->GetBool("Open"));
            EXPECT_TRUE(gm->Juicer->GetBool("Close"));
            EXPECT_EQ(gm->Juicer->CallsFor("Open").size(), 1u);
            EXPECT_EQ(Key("Juicer"), 0);
            EXPECT_FALSE(gm->OnJuicer);
        } else {
            // The refused item closes nothing: the flag and the key stay as they were, and it
            // comes down like any other release.
            EXPECT_EQ(item->transform()->parent(), nullptr);
            EXPECT_TRUE(gm->OnJuicer);
            EXPECT_EQ(Key("Juicer"), 1);
            Frames(60);
            EXPECT_NEAR(item->position().y, kItemSize / 2 + 0.01f, 2e-3f);
        }
    }
}

TEST_F(KitchenTest, OnlyTheNearestFridgeManagerIsAskedAndTakesWhatIsReleasedInItsVolume) {
    Fridge main = MakeFridge("Main", {2, 1, 0}, 1);
    Fridge far = MakeFridge("Far", {-30, 1, 0}, 1);
    main.slots[0]->SetLocalPosition({0, -0.5f, 0});
    auto* apple = Item("Apple");
    auto* spoon = Item("Spoon", "Untagged", {-1, kItemSize / 2, 0});
    Frames(20);

    Grab(apple);
    DragTo({2, 1, 0}, 80);
    // Raised by the item entering the volume, not by the test; the release then offers the item to
    // this manager.
    EXPECT_TRUE(main.manager->isInsideTrigger);
    Release();
    EXPECT_EQ(apple->transform()->parent(), main.slots[0]);
    EXPECT_EQ(main.manager->occupiedMain[0].get(), apple->gameObject());
    EXPECT_EQ(log.Count("Snap"), 1);

    // The volume's flag is what counts, not the kind: the manager refuses the spoon itself.
    Grab(spoon);
    DragTo({1.5f, 1, 0}, 80);
    // Raised by hand, so that the manager is asked about the spoon wherever the drag left it in
    // the volume.
    main.manager->isInsideTrigger = true;
    Release();
    EXPECT_EQ(log.Count("Item Spoon is not allowed in fridge, dropping in front."), 1);
    // The refused spoon is put in front of the fridge at z 0.5, not carried down from where it was
    // let go.
    EXPECT_NEAR(spoon->position().z, 0.5f, 1e-5f);

    // Only the far manager's flag is raised. A controller that looked for a raised flag before the
    // distance would offer the spoon there, but the nearest manager alone counts and the log stays
    // at one refusal.
    far.manager->isInsideTrigger = true;
    Frames(40);
    Grab(spoon);
    Release();
    EXPECT_EQ(log.Count("Item Spoon is not allowed in fridge, dropping in front."), 1);
    EXPECT_EQ(spoon->transform()->parent(), nullptr);
}

// The parameter says whether the manager that holds the item is also the one nearest to it.
struct SlotPickTest : KitchenTest, ::testing::WithParamInterface<bool> {};

// Picking an item out of a slot frees it only through the manager nearest to the item.
TEST_P(SlotPickTest, PickingOutOfASlotFreesItOnlyThroughTheNearestManager) {
    const bool holderNearest = GetParam();
    Fridge main = MakeFridge("Main", {-3, 1, 0}, 1);
    // The item lies at x 0 and its holder about 3 away. The other manager stands at 6, farther
    // than the holder, or at 0.5, nearer.
    Fridge door = MakeFridge("Door", {holderNearest ? 6.0f : 0.5f, 1, 0}, 1, true);
    // Brings the slot away from its fridge and down to the floor, where the item can be grabbed
    // while it is still the slot's child.
    main.slots[0]->SetPosition({0, kItemSize / 2, 0});
    auto* cheese = InSlot("Cheese", "Food", main.slots[0]);
    Frames(20);
    ASSERT_EQ(main.manager->occupiedMain[0].get(), cheese->gameObject());

    Grab(cheese);
    // With the other manager nearest, the pick still works but the slot stays occupied and the
    // item keeps its parent.
    EXPECT_EQ(main.manager->occupiedMain[0].get(), holderNearest ? nullptr : cheese->gameObject());
    EXPECT_EQ(cheese->transform()->parent(), holderNearest ? nullptr : main.slots[0]);
    EXPECT_EQ(log.Count("Item Cheese removed from slot 0"), holderNearest ? 1 : 0);
    EXPECT_EQ(door.manager->FindEmptySlot(), 0);
}

INSTANTIATE_TEST_SUITE_P(Holder, SlotPickTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Nearest" : "Farther"; });

TEST_F(KitchenTest, AReleaseDuringTheLiftFreezesAnEarlierItemsMeal) {
    store.SetInt("TotalCash", 20);
    engine::Animator* cat = Cat({5, 0, 5});
    auto* apple = Item("Apple", "Food", {-1, kItemSize / 2, 0});
    const engine::Ref<engine::Rigidbody> alive = apple;
    auto* pear = Item("Pear", "Food", {1.5f, kItemSize / 2, 0});
    Grab(apple);
    DragTo({-1, 1, 0}, 60);
    drag->catMouth->SetPosition(apple->position() + Vector3{0.9f, 0, 0});
    // The mouth is 0.9 away, about six frames at 8 units per second. The press and release that
    // follow take two, so the apple is still on its way when the pear's lift is broken off.
    Release();
    Press(pear->position());
    ASSERT_TRUE(drag->liftRunning());
    Release();
    Frames(1);
    const Vector3 at = apple->position();
    const Vector3 scale = apple->transform()->localScale();
    EXPECT_LT(scale.x, 1);
    EXPECT_GT(scale.x, 0);

    Frames(100);
    ASSERT_TRUE(alive);
    // The release during the lift stopped the apple's motion as well. It stays where it was,
    // partly shrunk and without gravity, and neither the meal nor the payment comes.
    EXPECT_EQ(apple->position(), at);
    EXPECT_EQ(apple->transform()->localScale(), scale);
    EXPECT_FALSE(apple->useGravity());
    EXPECT_FALSE(Fired(*cat, "Eat"));
    EXPECT_EQ(Key("TotalCash"), 20);
    // The pear itself is simply let go: its gravity is back and it rests on the floor.
    EXPECT_TRUE(pear->useGravity());
    EXPECT_NEAR(pear->position().y, kItemSize / 2, 2e-3f);
    EXPECT_EQ(Key("IsDraggingItem"), 0);
}

TEST_F(KitchenTest, ACornerObstacleLiftsTheItemUpAndAlongInAFifthOfASecond) {
    // The motion itself: up by escapeHeight, along the direction by escapeForward.
    auto* crate = Item("Crate", "Untagged", {-2, 1, 0});
    crate->SetIsKinematic(true);
    Frames(1);
    // The direction has length 2 but the crate moves only 0.3 along it, so the length does not
    // count.
    drag->EscapeFromCorner(crate, {2, 0, 0});
    EXPECT_TRUE(drag->escaping());
    // At the escapeSpeed of 5 the motion takes 0.2 s or ten frames. After five it is half done:
    // 0.15 of the 0.3 along and 0.25 of the 0.5 up.
    Frames(5);
    EXPECT_NEAR(crate->position().x, -2 + 0.15f, 1e-4f);
    EXPECT_NEAR(crate->position().y, 1.25f, 1e-4f);
    Frames(5);
    EXPECT_FALSE(drag->escaping());
    EXPECT_NEAR(crate->position().x, -2 + 0.3f, 1e-4f);
    EXPECT_NEAR(crate->position().y, 1.5f, 1e-4f);
    EXPECT_NEAR(crate->position().z, 0, 1e-5f);

    // Dragged into a plain wall the item waits; into one tagged cornerTag it climbs.
    auto* apple = Item("Apple");
    auto* wall = Solid("Wall", {1.1f, 1.5f, 0}, {0.2f, 3, 3});
    Grab(apple);
    DragTo({2.5f, 0.6f, 0}, 40);
    EXPECT_FALSE(drag->escaping());
    EXPECT_LT(apple->position().y, 0.7f);
    // The tag is changed while the item is already pressed against the wall, so the tag alone
    // makes the difference between waiting and climbing.
    wall->gameObject()->SetTag("CornerObstacle");
    Frames(2);
    EXPECT_TRUE(drag->escaping());
    Frames(10);
    EXPECT_GT(apple->position().y, 0.9f);

    // An escape stopped by a release during a lift does not block the next one.
    Release();
    Frames(60);
    drag->EscapeFromCorner(crate, {1, 0, 0});
    Press(apple->position());
    Release();
    EXPECT_FALSE(drag->escaping());
    // The crate had already risen a little when it was stopped. The next escape starts from there
    // and must add its full 0.5.
    const float y = crate->position().y;
    drag->EscapeFromCorner(crate, {1, 0, 0});
    EXPECT_TRUE(drag->escaping());
    Frames(10);
    EXPECT_NEAR(crate->position().y, y + 0.5f, 1e-3f);
}

TEST_F(KitchenTest, AReleaseOverTheUiIsNotSeen) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* button = GameObject::Create("Button", canvas->transform());
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {300, 200};
    rect->sizeDelta = {100, 100};
    button->AddComponent<engine::Image>();
    const Vector2 overUi{700, 500};
    auto* apple = Item("Apple");
    Grab(apple);

    rt->scriptedInput().MoveTo(overUi);
    Frames(30);
    Release();
    Frames(10);
    // The release over the button goes unseen, so the item is still held with no finger down, and
    // it goes on following the pointer.
    EXPECT_EQ(drag->held(), apple);
    EXPECT_TRUE(IsDragging::IsDraggingItem);
    MoveTo({-1, 1, 0}, 40);
    EXPECT_NEAR(ScreenOf(apple->position()).x, ScreenOf({-1, 1, 0}).x, 20) << "it still follows the finger";

    // A press and release away from the UI ends the drag that was left over.
    Press({-1, 1, 0});
    Release();
    EXPECT_EQ(drag->held(), nullptr);

    // A press over the UI picks nothing either.
    Frames(60);
    // Without gravity the item hangs behind the button on the ray through overUi, so only the UI
    // can keep the press from picking it.
    apple->SetUseGravity(false);
    apple->SetPosition(cam->ScreenPointToRay(overUi).GetPoint(5));
    Frames(1);
    rt->scriptedInput().Press(overUi);
    Frames(1);
    EXPECT_EQ(drag->held(), nullptr);
}

TEST_F(KitchenTest, ASetDownWhileTheCatSwimsWashesTheFoamOffTheBathCat) {
    pet::GameManager* gm = Hub();
    auto* bathCat = GameObject::Create("BathCat");
    auto* bath = bathCat->AddComponent<engine::Animator>();
    gm->BathCat = bathCat;
    auto* particle = GameObject::Create("Particle");
    gm->Particle = particle;
    std::vector<engine::Ref<GameObject>> foam;
    // Twelve spots with one foam each, two more than a single wash takes away, so that the limit
    // shows.
    for (int i = 0; i < 12; ++i) {
        auto* spot = GameObject::Create("FoamSpot" + std::to_string(i), particle->transform());
        foam.push_back(GameObject::Create("Foam", spot->transform()));
    }
    // A spot without foam: the wash must cope with a child that has nothing to remove.
    GameObject::Create("EmptySpot", particle->transform());
    IsDragging::IsSwim = true;
    auto* apple = Item("Apple");
    Grab(apple);
    const double released = rt->time().time;
    Release();
    EXPECT_EQ(log.Count("Yes"), 1);

    // 400 frames are 8 s, past the last step at 7 s. The steps are timed from the release: "Eat"
    // after 5 s and "Sit" after 7 s.
    Frames(400);
    ASSERT_EQ(bath->CallsFor("Eat").size(), 1u);
    ASSERT_EQ(bath->CallsFor("Sit").size(), 1u);
    EXPECT_NEAR(bath->CallsFor("Eat")[0].time - released, 5, kFrame);
    EXPECT_NEAR(bath->CallsFor("Sit")[0].time - released, 7, kFrame);
    for (size_t i = 0; i < foam.size(); ++i)
        EXPECT_EQ(foam[i] == nullptr, i < 10) << "foam spot " << i;
}

TEST_F(KitchenTest, SpeedsThatWouldNeverEndAMotionAreRefusedAtTheStart) {
    // A lift advances by its speed in each frame, so at 0 it would never get on, and Grab would
    // run into its frame limit. A negative speed is refused in the same way.
    drag->liftSpeed = 0;
    drag->escapeSpeed = -1;
    auto* apple = Item("Apple");
    Grab(apple);
    // Each refused speed is replaced by its own default, not by a shared one, and the lift above
    // could end only because of that.
    EXPECT_EQ(drag->liftSpeed, 6);
    EXPECT_EQ(drag->escapeSpeed, 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "CameraPickAndDrag on 'Main Camera': liftSpeed 0 must be more than 0 (a motion at "
                             "that speed never ends); using 6"));
}

}  // namespace kitchentest
