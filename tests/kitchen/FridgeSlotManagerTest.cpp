/*
 * Runs the fridge slot manager against small scenes. A test builds one or two fridges with items
 * under or near their slots, runs frames so that start and trigger callbacks happen, then calls
 * the manager directly and checks its occupant lists, the items' parents and positions, and the
 * log. Where a drop is tested, the inside flag is set by hand, which keeps the drop rules apart
 * from the physics. The last test covers the component that switches the slot objects on and off.
 */
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "kitchen/FridgeSlotManager.h"
#include "kitchen/SetFridgeSlots.h"
#include "tests/kitchen/KitchenFixture.h"

namespace kitchentest {

using pet::FridgeSlotManager;

using FridgeTest = KitchenTest;

TEST_F(FridgeTest, StartRegistersSceneItemsOfTheAllowedKindsAndAnswersFreeSlots) {
    Fridge main = MakeFridge("Main", {0, 2, 0}, 3);
    // InSlot leaves the item (0.05, 0.02, 0) off the slot, so the zero local position checked
    // below shows that the start snapped it into place.
    auto* cheese = InSlot("Cheese", "Food", main.slots[0]);
    auto* spoon = InSlot("Spoon", "Untagged", main.slots[1]);
    EXPECT_EQ(main.manager->FindEmptySlot(), -1) << "nothing is known before the start";
    Frames(1);

    ASSERT_EQ(main.manager->occupiedMain.size(), 3u);
    EXPECT_EQ(main.manager->occupiedMain[0].get(), cheese->gameObject());
    EXPECT_EQ(cheese->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(main.manager->occupiedMain[1].get(), nullptr) << "a child of another kind is ignored";
    EXPECT_EQ(spoon->transform()->parent(), main.slots[1]);
    EXPECT_TRUE(main.manager->occupiedDoor.empty());
    EXPECT_EQ(main.manager->FindEmptySlot(), 1);

    // Slot 0 still holds the cheese, so filling 1 and 2 leaves none free.
    main.manager->ForcePlaceItem(Item("Milk")->gameObject(), 1);
    main.manager->ForcePlaceItem(Item("Jam")->gameObject(), 2);
    EXPECT_EQ(main.manager->FindEmptySlot(), -1);
    // Nothing calls RemoveItem here, so slot 0 has to become free through the destruction alone.
    engine::Destroy(cheese->gameObject());
    Frames(1);
    EXPECT_EQ(main.manager->FindEmptySlot(), 0) << "a destroyed occupant frees its slot";
}

TEST_F(FridgeTest, EachManagerKeepsToItsOwnArraysAndTheLastStartedIsTheInstance) {
    Fridge main = MakeFridge("Main", {0, 2, 0}, 2);
    Fridge door = MakeFridge("Door", {0, 2, 3}, 1, true);
    // Slots of the other kind set on the door manager are never looked at.
    door.manager->mainSlots = main.manager->mainSlots;
    // The egg sits under a slot that both managers list in mainSlots, so a door manager that
    // looked there would show it in occupiedMain.
    auto* egg = InSlot("Egg", "Food", main.slots[0]);
    Frames(1);

    EXPECT_EQ(FridgeSlotManager::Instance.get().get(), door.manager);
    EXPECT_TRUE(door.manager->occupiedMain.empty());
    ASSERT_EQ(door.manager->occupiedDoor.size(), 1u);
    EXPECT_EQ(door.manager->FindEmptySlot(), 0);
    // The door does not hold the egg, so this call must change neither parent nor log. The zero
    // count is checked before the owner's removal writes the same text.
    door.manager->RemoveItem(egg->gameObject());
    EXPECT_EQ(main.manager->occupiedMain[0].get(), egg->gameObject());
    EXPECT_EQ(egg->transform()->parent(), main.slots[0]);
    EXPECT_EQ(log.Count("Item Egg removed from slot 0"), 0);

    main.manager->RemoveItem(egg->gameObject());
    EXPECT_EQ(main.manager->occupiedMain[0].get(), nullptr);
    EXPECT_EQ(egg->transform()->parent(), nullptr);
    EXPECT_EQ(log.Count("Item Egg removed from slot 0"), 1);
}

TEST_F(FridgeTest, TheVolumeFollowsAcceptedTagsWithoutCountingAndClearsAfterStart) {
    Fridge main = MakeFridge("Main", {0, 2, 0}, 1);
    auto* inside = Item("Inside", "Food", {-1, 2, 0});
    // Without this the item would fall out of the volume, which spans y 1.5 to 2.5, and the exit
    // would blur what cleared the flag.
    inside->SetUseGravity(false);
    Frames(2);
    EXPECT_TRUE(main.manager->isInsideTrigger);
    // With the two frames before, 16 x 0.02 = 0.32 s have passed, just over the 0.3 s. The item is
    // still inside, so the timer clears the flag and not an exit.
    Frames(14);
    EXPECT_FALSE(main.manager->isInsideTrigger) << "cleared 0.3 s after the start";

    struct Case {
        const char* tag;
        bool sets;
    };
    for (Case c : {Case{"Food", true}, Case{"Cut", true}, Case{"Drop", true}, Case{"Glass", false}}) {
        SCOPED_TRACE(c.tag);
        // The flag is forced to the opposite value before each move, so a tag that is not accepted
        // shows up as no change: Glass leaves false on entry and true on exit.
        main.manager->isInsideTrigger = false;
        auto* visitor = Item(std::string("Visitor") + c.tag, c.tag, {0, 5, 0});
        visitor->SetUseGravity(false);
        // One frame outside, at y = 5, makes the next move a real entry.
        Frames(1);
        visitor->SetPosition({1, 2, 0});
        Frames(1);
        EXPECT_EQ(main.manager->isInsideTrigger, c.sets);
        main.manager->isInsideTrigger = true;
        visitor->SetPosition({1, 5, 0});
        Frames(1);
        EXPECT_EQ(main.manager->isInsideTrigger, !c.sets) << "leaving";
        engine::Destroy(visitor->gameObject());
        Frames(1);
    }

    // The first accepted collider to leave clears the flag while another is still inside.
    auto* second = Item("Second", "Food", {1, 2, 0});
    second->SetUseGravity(false);
    Frames(1);
    EXPECT_TRUE(main.manager->isInsideTrigger);
    second->SetPosition({1, 5, 0});
    Frames(1);
    EXPECT_FALSE(main.manager->isInsideTrigger);
}

TEST_F(FridgeTest, DropsGoToTheNearestSlotOrInFront) {
    Fridge main = MakeFridge("Main", {0, 2, 0}, 2);
    Frames(1);
    // Raises the flag before each drop, since HandleDrop lowers it again. No frame runs in
    // between, so the item is dropped from exactly the given position.
    auto drop = [&](const std::string& name, const std::string& tag, Vector3 at) {
        auto* item = Item(name, tag, at);
        main.manager->isInsideTrigger = true;
        main.manager->HandleDrop(item->gameObject());
        return item->gameObject();
    };

    // Slot 0 at (0, 2, 0) is about 0.24 away and slot 1 at (1, 2, 0) about 0.81, so slot 0 is
    // nearest.
    GameObject* first = drop("First", "Food", {0.2f, 2.1f, 0.1f});
    EXPECT_EQ(first->transform()->parent(), main.slots[0]);
    EXPECT_EQ(first->transform()->localPosition(), Vector3::zero());
    EXPECT_FALSE(first->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(log.Count("Snap"), 1);

    // The second one aimed at slot 0 is not moved on to the free slot 1.
    GameObject* second = drop("Second", "Cut", {0.3f, 2.2f, 0.2f});
    EXPECT_EQ(second->transform()->parent(), nullptr);
    EXPECT_EQ(main.manager->occupiedMain[1].get(), nullptr);
    EXPECT_EQ(log.Count("Slot 0 already filled with First"), 1);
    // x and y are kept, while z becomes the manager's 0 plus 0.5 in front, not the item's own 0.2
    // plus 0.5.
    EXPECT_FLOAT_EQ(second->transform()->position().x, 0.3f);
    EXPECT_FLOAT_EQ(second->transform()->position().y, 2.2f);
    EXPECT_FLOAT_EQ(second->transform()->position().z, 0.5f);
    EXPECT_FALSE(main.manager->isInsideTrigger);

    // The tag Drop raises the inside flag but is not accepted into a slot, even with the free slot
    // 1 only 0.1 away.
    GameObject* spoon = drop("Spoon", "Drop", {1.1f, 2, 0});
    EXPECT_EQ(log.Count("Item Spoon is not allowed in fridge, dropping in front."), 1);
    EXPECT_EQ(main.manager->occupiedMain[1].get(), nullptr);
    EXPECT_FLOAT_EQ(spoon->transform()->position().z, 0.5f);

    auto* outside = Item("Outside", "Food", {1, 2, 0});
    // The flag decides, not the position: the item is right at the free slot 1 and still stays
    // where it was let go.
    main.manager->isInsideTrigger = false;
    main.manager->HandleDrop(outside->gameObject());
    EXPECT_EQ(log.Count("Dropped outside fridge \u2192 normal drop"), 1);
    EXPECT_EQ(outside->position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(main.manager->occupiedMain[1].get(), nullptr);
}

TEST_F(FridgeTest, InFrontFollowsTheManagersFacingAndItsDistance) {
    Fridge turned = MakeFridge("Turned", {0, 2, 4}, 1);
    // Half a turn about y points the manager's forward along -z, so in front is z = 4 - 2 = 2,
    // whatever the pear's own z of 3.
    turned.manager->transform()->SetEulerAngles({0, 180, 0});
    turned.manager->dropForwardDistance = 2;
    Frames(1);
    auto* pear = Item("Pear", "Glass", {0.4f, 1, 3});
    // Kinematic and parented beforehand, so that the release of both can be seen.
    pear->SetIsKinematic(true);
    pear->transform()->SetParent(turned.slots[0]);
    turned.manager->DropInFront(pear->gameObject());
    EXPECT_EQ(pear->transform()->parent(), nullptr);
    EXPECT_FALSE(pear->isKinematic());
    EXPECT_NEAR(pear->position().x, 0.4f, 1e-5f);
    EXPECT_NEAR(pear->position().y, 1, 1e-5f);
    EXPECT_NEAR(pear->position().z, 2, 1e-5f);
}

TEST_F(FridgeTest, BadInputIsRefusedWithoutHarm) {
    Fridge empty = MakeFridge("Empty", {0, 2, 0}, 0);
    Fridge holed = MakeFridge("Holed", {0, 2, 5}, 2);
    engine::Destroy(holed.slots[0]->gameObject());
    Frames(2);

    auto* plum = Item("Plum", "Food", {0.5f, 2, 0});
    empty.manager->isInsideTrigger = true;
    empty.manager->HandleDrop(plum->gameObject());
    EXPECT_EQ(plum->transform()->parent(), nullptr);
    EXPECT_EQ(plum->position(), (Vector3{0.5f, 2, 0}));
    EXPECT_EQ(empty.manager->FindEmptySlot(), -1);
    // With no slots to compare the answer is -1, as when FindEmptySlot finds none.
    EXPECT_EQ(FridgeSlotManager::FindNearestSlot({}, {}), -1);

    // A slot gone from the scene is passed over for the nearest one left.
    holed.manager->isInsideTrigger = true;
    // Slot 1 at (1, 2, 5) is about 5 units from the plum, so the choice has no distance limit.
    holed.manager->HandleDrop(plum->gameObject());
    EXPECT_EQ(plum->transform()->parent(), holed.slots[1]);

    // Four calls with a bad index or a null item; the plum must still hold slot 1 after all of
    // them.
    holed.manager->ForcePlaceItem(Item("Fig")->gameObject(), 7);
    holed.manager->ForcePlaceItem(nullptr, 1);
    holed.manager->HandleDrop(nullptr);
    holed.manager->RemoveItem(nullptr);
    EXPECT_EQ(holed.manager->occupiedMain[1].get(), plum->gameObject());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FridgeSlotManager on 'Holed': no slot 7 to place Fig in"));
}

TEST_F(FridgeTest, SetFridgeSlotsSwitchesBothSlotObjects) {
    auto* slot1 = GameObject::Create("Slot1");
    auto* slot2 = GameObject::Create("Slot2");
    // One object starts on and the other off, so enabling has to set a state and not toggle it.
    slot2->SetActive(false);
    auto* slots = GameObject::Create("Fridge")->AddComponent<pet::SetFridgeSlots>();
    EXPECT_EQ(pet::SetFridgeSlots::Instance.get().get(), slots) << "set at creation";
    // Both fields are still unset, and the call has to cope with that.
    slots->EnableSlots();
    EXPECT_TRUE(slots->Slot1 == nullptr);
    slots->Slot1 = slot1;
    slots->Slot2 = slot2;
    slots->EnableSlots();
    EXPECT_TRUE(slot1->activeSelf() && slot2->activeSelf());
    slots->DisableSlots();
    EXPECT_FALSE(slot1->activeSelf() || slot2->activeSelf());
}

}  // namespace kitchentest
