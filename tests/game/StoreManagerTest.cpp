/*
 * Tests buying in the store against a hand-made scene with one store, two fridge compartments and
 * a disabled GameManager that holds the notices. The constructor wires everything and then runs
 * 0.1 s so that the start step sees the finished set-up. The tests call PurchaseItem() directly
 * and read the result from the stored TotalCash, the slot occupants, the log and the notices.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/store/StoreManager.h"
#include "kitchen/FridgeSlotManager.h"
#include "tests/support/FlowFixture.h"

namespace flowtest {

using engine::GameObject;

// A store panel with two wares (Fish 10, Milk 30) over a main compartment of two slots and a
// door compartment of one, and the notices on the hub.
struct StoreTest : FlowTest {
    pet::StoreManager* shop = nullptr;
    pet::FridgeSlotManager* main = nullptr;
    pet::FridgeSlotManager* door = nullptr;
    pet::GameManager* gm = nullptr;

    StoreTest() {
        // Stored before the Run() below, because the store takes its opening balance from this key
        // in its start step.
        SetKey("TotalCash", 30);
        gm = GameObject::Create("GameManager")->AddComponent<pet::GameManager>();
        // Disabled before any frame runs, so the shared instance is set by hand; the tests use the
        // manager as the holder of the notices and of the coin display.
        gm->SetEnabled(false);
        pet::GameManager::instance = engine::Ref<pet::GameManager>(gm);
        // Going through the addresses lets one loop fill three fields. The notices start hidden,
        // so one that is active later was shown by a purchase.
        for (auto* notice : {&gm->NotCoin, &gm->NotSpace, &gm->CoinDetectParticle}) {
            *notice = GameObject::Create("Notice");
            (*notice)->SetActive(false);
        }
        main = Compartment("Main", 2, false);
        door = Compartment("Door", 1, true);
        GameObject* panel = GameObject::Create("Store");
        shop = panel->AddComponent<pet::StoreManager>();
        shop->coinText = GameObject::Create("StoreCoins", panel->transform())->AddComponent<engine::Text>();
        shop->fridgeManager = main;
        shop->doorManager = door;
        for (const char* ware : {"Fish", "Milk"}) {
            engine::Prefab food;
            food.name = ware;
            // A position away from zero, so that the check for a zero local position under the
            // slot proves that placing the copy resets it.
            food.position = {5, 6, 7};
            food.build = [](GameObject& root) { root.SetTag("Food"); };
            shop->itemPrefabs.push_back(food);
        }
        // Matched to itemPrefabs by index: 0 is Fish for 10, 1 is Milk for 30.
        shop->itemPrices = {10, 30};
        Run(0.1);
    }
    // isDoor picks the one list that receives the slots; the other stays empty. Slots are children
    // of the compartment, named for example "MainSlot0" and "MainSlot1".
    pet::FridgeSlotManager* Compartment(const std::string& name, int slots, bool isDoor) {
        auto* m = GameObject::Create(name)->AddComponent<pet::FridgeSlotManager>();
        m->isDoorManager = isDoor;
        for (int i = 0; i < slots; ++i)
            (isDoor ? m->doorSlots : m->mainSlots)
                .emplace_back(GameObject::Create(name + "Slot" + std::to_string(i), m->transform())->transform());
        return m;
    }
    // A slot outside the list gives a readable text instead of an out-of-range access, and differs
    // from the empty string of a free slot.
    static std::string Occupant(pet::FridgeSlotManager* m, int slot) {
        auto& occupied = m->isDoorManager ? m->occupiedDoor : m->occupiedMain;
        if (slot < 0 || static_cast<size_t>(slot) >= occupied.size()) return "(no slot " + std::to_string(slot) + ")";
        return occupied[static_cast<size_t>(slot)] ? occupied[static_cast<size_t>(slot)]->name() : "";
    }
};

TEST_F(StoreTest, AtItsStartTheStoreShowsTheBalance) {
    EXPECT_EQ(shop->userCoins, 30);
    EXPECT_EQ(shop->coinText->text, "30");
}

// A price equal to the balance buys and leaves nothing; the main compartment fills first.
TEST_F(StoreTest, APurchaseGoesIntoTheFirstFreeSlotMainCompartmentFirst) {
    shop->PurchaseItem(0);
    EXPECT_EQ(Key("TotalCash"), 20);
    EXPECT_EQ(Occupant(main, 0), "Fish");
    EXPECT_EQ(log.Count("Purchased Fish for 10 coins."), 1);
    EXPECT_TRUE(gm->CoinDetectParticle->activeSelf());
    // Samples both sides of the limit: 0.95 s here, 1.05 s after the next run.
    Run(0.95);
    EXPECT_TRUE(gm->CoinDetectParticle->activeSelf()) << "the coin effect lasts 1 s";
    Run(0.1);
    EXPECT_FALSE(gm->CoinDetectParticle->activeSelf());

    SetKey("TotalCash", 30);  // raised while the panel is open: counted at once
    shop->PurchaseItem(1);
    EXPECT_EQ(Key("TotalCash"), 0);
    EXPECT_EQ(shop->coinText->text, "0");
    EXPECT_EQ(Occupant(main, 1), "Milk");
    SetKey("TotalCash", 10);
    shop->PurchaseItem(0);
    EXPECT_EQ(Occupant(door, 0), "Fish") << "the main compartment is full";
    ASSERT_EQ(door->doorSlots[0]->childCount(), 1) << "the copy hangs under its slot";
    EXPECT_EQ(door->doorSlots[0]->GetChild(0)->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(Key("TotalCash"), 0);
}

// A purchase refreshes the main coin display too, so that it never shows a balance already spent.
TEST_F(StoreTest, APurchaseShowsTheNewBalanceOnTheMainCoinDisplay) {
    // The fixture leaves Coin unset, so the other purchase tests also cover a manager without a
    // main coin display.
    gm->Coin = GameObject::Create("Coin")->AddComponent<engine::Text>();
    gm->Coin->text = "30";
    shop->PurchaseItem(0);
    EXPECT_EQ(gm->Coin->text, "20");
    shop->PurchaseItem(1);  // refused: the display keeps the balance
    EXPECT_EQ(gm->Coin->text, "20");
}

// The coin check comes first: without coins and without space only that notice shows.
TEST_F(StoreTest, RefusalsShowOneNoticeForASecondAndChangeNothing) {
    struct Case {
        const char* name;
        int cash;
        bool full;
        int item;
        // A pointer to member, so each row can name the notice it expects; gm->*c.notice reads it
        // from the manager.
        engine::Ref<GameObject> pet::GameManager::*notice;
    };
    // The order matters: compartments filled by the second row stay full, so the row that needs
    // free slots comes first. There 29 is one short of Milk's 30; in the last row 30 covers Fish,
    // which leaves space as the one reason to refuse.
    const Case cases[] = {
        {"too few coins", 29, false, 1, &pet::GameManager::NotCoin},
        {"too few coins and no space", 0, true, 0, &pet::GameManager::NotCoin},
        {"no space", 30, true, 0, &pet::GameManager::NotSpace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetKey("TotalCash", c.cash);
        // The bound of 2 is the size of the larger compartment and ends the loop even if
        // FindEmptySlot() keeps finding a slot.
        if (c.full)
            for (pet::FridgeSlotManager* m : {main, door})
                for (int i = 0; i < 2 && m->FindEmptySlot() != -1; ++i)
                    m->ForcePlaceItem(GameObject::Create("Filler"), m->FindEmptySlot());
        log.Clear();
        shop->PurchaseItem(c.item);
        EXPECT_TRUE((gm->*c.notice)->activeSelf());
        EXPECT_FALSE(gm->NotSpace->activeSelf() && gm->NotCoin->activeSelf());
        EXPECT_EQ(Key("TotalCash"), c.cash);
        EXPECT_TRUE(log.Texts().empty());
        // The notice is still up at 0.9 s and gone at 1.05 s, which also leaves it hidden for the
        // next row.
        Run(0.9);
        EXPECT_TRUE((gm->*c.notice)->activeSelf());
        Run(0.15);
        EXPECT_FALSE((gm->*c.notice)->activeSelf());
    }
}

TEST_F(StoreTest, ANumberOutsideTheListOrWithoutAPriceBuysNothing) {
    // One below the first index and one past the last; both are ignored without a log entry.
    for (int item : {-1, 2}) shop->PurchaseItem(item);
    EXPECT_TRUE(log.Texts().empty());
    // Index 1 still has a ware but no longer a price, a set-up mistake that is reported as an
    // error, unlike a number outside the list.
    shop->itemPrices = {10};
    shop->PurchaseItem(1);
    EXPECT_TRUE(HasError("item 1 has no price"));
    EXPECT_EQ(Key("TotalCash"), 30);
    EXPECT_EQ(main->FindEmptySlot(), 0);
}

// Closing the panel ends its sequences; the notice they showed goes with them.
TEST_F(StoreTest, ClosingThePanelHidesTheNoticesItShowed) {
    SetKey("TotalCash", 0);
    shop->PurchaseItem(0);
    ASSERT_TRUE(gm->NotCoin->activeSelf());
    shop->gameObject()->SetActive(false);
    EXPECT_FALSE(gm->NotCoin->activeSelf());
    shop->gameObject()->SetActive(true);
    // TotalCash is 0 by now, so a second start step would have changed the text to "0".
    Run(0.1);
    EXPECT_EQ(shop->coinText->text, "30") << "the start step ran once, at the first opening";
}

}  // namespace flowtest
