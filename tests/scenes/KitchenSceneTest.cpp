#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "game/GameManager.h"
#include "kitchen/CameraPickAndDrag.h"
#include "kitchen/FridgeSlotManager.h"
#include "input/InteractableItem.h"
#include "kitchen/SetFridgeSlots.h"
#include "game/IsDragging.h"
#include "engine/physics/BoxCollider.h"
#include "scenes/Builder.h"
#include "scenes/Scenes.h"
#include "tests/support/BuiltPet.h"

namespace kitchentest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The kitchen of the main scene as the game builds it, after a normal start.
struct KitchenScene : ::testing::Test, testsupport::BuiltPet {
    KitchenScene() {
        store.SetInt("Checker", 1);
        store.SetInt("TotalCash", 20);
        Load(0.5);
    }
    // Switched on or not (the shut fridge's food is off).
    static GameObject* Any(const std::string& name) { return pet::build::Named(name); }
    static pet::FridgeSlotManager* Manager(const char* name) {
        return Named(name)->GetComponent<pet::FridgeSlotManager>();
    }
    using BuiltPet::ScreenOf;
    static Vector2 ScreenOf(const char* name) { return ScreenOf(Named(name)->transform()->position()); }
};

TEST_F(KitchenScene, TheFridgeStartsStockedAndEveryLooseItemCanBeFoundByName) {
    pet::FridgeSlotManager* main = Manager("FridgeMain");
    pet::FridgeSlotManager* door = Manager("FridgeDoorShelves");
    ASSERT_TRUE(main && door);
    // Which item stands where is the scene's choice; what holds for any stocking: each shelf
    // holds something and has room for a purchase, every occupant stands at its own slot and
    // is of a kind the fridge takes, and the first free slot is the one a purchase fills.
    struct Shelf {
        const char* name;
        const std::vector<engine::Ref<engine::GameObject>>& occupied;
        const std::vector<engine::Ref<engine::Transform>>& slots;
        int firstFree;
    };
    for (const Shelf& shelf : {Shelf{"main", main->occupiedMain, main->mainSlots, main->FindEmptySlot()},
                               Shelf{"door", door->occupiedDoor, door->doorSlots, door->FindEmptySlot()}}) {
        SCOPED_TRACE(shelf.name);
        ASSERT_EQ(shelf.occupied.size(), shelf.slots.size());
        int stocked = 0, firstFree = -1;
        for (size_t i = 0; i < shelf.occupied.size(); ++i) {
            GameObject* item = shelf.occupied[i].get();
            if (!item) {
                if (firstFree < 0) firstFree = static_cast<int>(i);
                continue;
            }
            ++stocked;
            // Settled where it was put: nearer its own slot than any other.
            const Vector3 at = item->transform()->position();
            size_t nearest = 0;
            for (size_t j = 1; j < shelf.slots.size(); ++j)
                if (Vector3::Distance(at, shelf.slots[j]->position()) < Vector3::Distance(at, shelf.slots[nearest]->position()))
                    nearest = j;
            EXPECT_EQ(nearest, i) << item->name();
            EXPECT_TRUE(item->CompareTag("Food") || item->CompareTag("Cut")) << item->name();
        }
        EXPECT_GT(stocked, 0);
        EXPECT_GE(firstFree, 0) << "room for a purchase";
        EXPECT_EQ(shelf.firstFree, firstFree);
    }
    EXPECT_FALSE(main->isInsideTrigger || door->isInsideTrigger) << "cleared 0.3 s after the start";
    ASSERT_TRUE(pet::SetFridgeSlots::Instance.get());
    EXPECT_FALSE(Named("Slot1") || Named("Slot2")) << "the door starts closed";

    std::multiset<std::string> names;
    rt->ForEachObject([&](GameObject& go) { names.insert(go.name()); }, true);
    int items = 0;
    for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>(true)) {
        if (!pet::CameraPickAndDrag::Instance->draggableLayer.Contains(body->gameObject()->layer())) continue;
        ++items;
        EXPECT_EQ(names.count(body->gameObject()->name()), 1u) << body->gameObject()->name();
    }
    EXPECT_GE(items, 8);

    pet::GameManager* gm = pet::GameManager::instance.get().get();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->JuicerPos && gm->Juicer && gm->BathCat && gm->Particle);
    EXPECT_GE(gm->Particle->transform()->childCount(), 10);
}

// The door's two slot objects hold the fridge's contents: shut, its food can be neither seen
// nor taken, and nothing let go in front of it goes in; open, all of it can.
TEST_F(KitchenScene, AShutFridgeShowsAndGivesNothing) {
    auto& input = rt->scriptedInput();
    GameObject* milk = Any("Milk");
    ASSERT_TRUE(milk);
    EXPECT_FALSE(milk->activeInHierarchy());
    input.Press(ScreenOf(milk->transform()->position()));
    rt->RunFor(0.5, kFrame);
    input.Release();
    rt->RunFor(0.5, kFrame);
    EXPECT_EQ(log.Count("Item Milk removed from slot 1"), 0);
    EXPECT_EQ(Manager("FridgeDoorShelves")->occupiedDoor[1].get(), milk);
    // The apple set in front of the shut door, inside the door shelves' reach, stays out.
    GameObject* apple = Named("Apple");
    apple->transform()->SetPosition(milk->transform()->position() + Vector3{0, 0, -0.8f});
    rt->RunFor(0.1, kFrame);
    EXPECT_FALSE(Manager("FridgeDoorShelves")->isInsideTrigger);

    Tap("FridgeDoor");
    EXPECT_TRUE(milk->activeInHierarchy());
    for (const char* food : {"Cheese", "Fish", "Sausage"}) EXPECT_TRUE(Any(food)->activeInHierarchy()) << food;
    input.Press(ScreenOf(milk->transform()->position()));
    rt->RunFor(0.5, kFrame);
    EXPECT_EQ(log.Count("Item Milk removed from slot 1"), 1);
    input.Release();
}

TEST_F(KitchenScene, MilkFromTheDoorShelfGoesToTheCatForFiveCoins) {
    Tap("FridgeDoor");
    auto& input = rt->scriptedInput();
    const Vector2 from = ScreenOf("Milk");
    input.Press(from);
    rt->Frame(kFrame);
    const Vector2 to = ScreenOf("CatMouth");
    for (int i = 1; i <= 60; ++i) {
        const float f = static_cast<float>(i) / 60;
        input.MoveTo(from + (to - from) * f);
        rt->Frame(kFrame);
    }
    rt->RunFor(0.5, kFrame);
    EXPECT_EQ(Manager("FridgeDoorShelves")->FindEmptySlot(), 0);
    EXPECT_EQ(Manager("FridgeDoorShelves")->occupiedDoor[1].get(), nullptr);
    input.Release();
    rt->RunFor(1.5, kFrame);
    EXPECT_EQ(store.GetInt("TotalCash"), 25);
    EXPECT_EQ(Named("Milk"), nullptr);
    EXPECT_EQ(log.Count("Item Milk removed from slot 1"), 1);
}

// Both compartments face the door: what they refuse goes out in front of the fridge, never
// behind it or into the other compartment.
TEST_F(KitchenScene, RefusedItemsAreSetDownOutsideTheFridgeDoor) {
    GameObject* back = Named("FridgeBack");
    GameObject* inside = Named("FridgeInside");
    const float doorPlane = inside->transform()->position().z - 0.55f;
    ASSERT_LT(doorPlane, back->transform()->position().z);
    struct Case {
        const char* manager;
        const char* occupant;  // the bread is aimed at this item's slot
        int slot;
    };
    for (Case c : {Case{"FridgeMain", "Cheese", 0}, Case{"FridgeDoorShelves", "Milk", 1}}) {
        SCOPED_TRACE(c.manager);
        pet::FridgeSlotManager* m = Manager(c.manager);
        GameObject* bread = Named("Bread");
        bread->transform()->SetPosition(Any(c.occupant)->transform()->position());
        m->isInsideTrigger = true;
        log.Clear();
        m->HandleDrop(bread);
        EXPECT_EQ(log.Count("Slot " + std::to_string(c.slot) + " already filled with " + c.occupant), 1);
        rt->RunFor(1.0, kFrame);
        const Vector3 p = bread->transform()->position();
        EXPECT_LT(p.z, doorPlane) << "z " << p.z;
        EXPECT_FALSE(m->isInsideTrigger);
        EXPECT_FALSE(Manager("FridgeMain")->isInsideTrigger);
        // Put it back out of the way for the next manager.
        bread->transform()->SetPosition({-2.4f, 1.1f, 0.15f});
    }
}

// Every point of the drag box, and the floor below it, is on screen: an item let go anywhere
// in it comes to rest where it can be picked again.
TEST_F(KitchenScene, TheDragBoundsLieInsideTheMainCamerasView) {
    const pet::CameraPickAndDrag* drag = pet::CameraPickAndDrag::Instance.get().get();
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(drag && cam);
    for (int i = 0; i < 12; ++i) {
        const Vector3 lo = drag->minBounds, hi = drag->maxBounds;
        const Vector3 corner{i & 1 ? hi.x : lo.x, i < 8 ? (i & 4 ? hi.y : lo.y) : 0, i & 2 ? hi.z : lo.z};
        const Vector3 p = cam->WorldToScreenPoint(corner);
        SCOPED_TRACE(std::to_string(corner.x) + "," + std::to_string(corner.y) + "," + std::to_string(corner.z));
        EXPECT_GT(p.z, 0);
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, engine::Screen::width());
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, engine::Screen::height());
    }
}

// Each kitchen fixture, seen from where the camera stands, is what a tap on its middle hits.
TEST_F(KitchenScene, EveryKitchenFixtureIsTheFirstThingATapOnItHits) {
    engine::Camera* cam = engine::Camera::main();
    int fixtures = 0;
    for (pet::InteractableItem* fixture : engine::FindObjectsOfType<pet::InteractableItem>()) {
        GameObject* go = fixture->gameObject();
        if (go->CompareTag("Pool") || go->CompareTag("Null")) continue;  // seen from the pool side, below
        SCOPED_TRACE(go->name());
        auto* solid = go->GetComponent<engine::Collider>();
        ASSERT_TRUE(solid);
        const Vector3 p = cam->WorldToScreenPoint(solid->bounds().center);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(cam->ScreenPointToRay({p.x, p.y}), hit, 100,
                                             engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore));
        EXPECT_EQ(hit.collider->gameObject(), go) << "hit " << hit.collider->gameObject()->name();
        ++fixtures;
    }
    EXPECT_EQ(fixtures, 11);
}

// With the rig at the pool (where the cat's pool zone puts it), the pipe and the pool-side tap
// are what taps on them hit.
TEST_F(KitchenScene, ThePoolFixturesAreTheFirstThingATapOnThemHitsFromThePoolSide) {
    pet::GameManager* gm = pet::GameManager::instance.get().get();
    gm->Cam->transform()->SetPosition(gm->PosInside->transform()->position());
    engine::Camera* cam = engine::Camera::main();
    for (const char* name : {"Pipe", "Null"}) {
        SCOPED_TRACE(name);
        GameObject* go = Named(name);
        const Vector3 p = cam->WorldToScreenPoint(go->GetComponent<engine::Collider>()->bounds().center);
        ASSERT_GT(p.z, 0);
        ASSERT_TRUE(p.x >= 0 && p.x <= engine::Screen::width() && p.y >= 0 && p.y <= engine::Screen::height());
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(cam->ScreenPointToRay({p.x, p.y}), hit, 100,
                                             engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore));
        EXPECT_EQ(hit.collider->gameObject(), go) << "hit " << hit.collider->gameObject()->name();
    }
}

// A burner's volume and guard follow the burner: low while it is free (a held pot passes over
// it), grown above a utensil's height while it is taken (what is let go on the snapped one is
// inside), its bottom on the plate either way; the guard round the current height is the one
// made solid while an item is held.
TEST_F(KitchenScene, ABurnersVolumeAndGuardFollowWhetherItIsTaken) {
    auto* box = Any("Stove1")->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    auto bottom = [&] { return box->center().y - box->size().y / 2; };
    engine::Transform* guard = Any("Stove1Guard")->transform();
    ASSERT_TRUE(guard->Find("Free") && guard->Find("Taken"));
    // Every wall and the lid of one of the guard's heights switched on.
    auto solid = [&](const char* part) {
        bool all = true;
        for (auto* c : guard->Find(part)->gameObject()->GetComponents<engine::Collider>()) all = all && c->enabled();
        return all;
    };
    const float plate = bottom();
    EXPECT_NEAR(box->size().y, 0.05f, 1e-4f);

    struct Case {
        bool taken, held;
        float height;
        bool freeSolid, takenSolid;
    } cases[] = {{true, false, 0.23f, false, false}, {true, true, 0.23f, false, true},
                 {false, true, 0.05f, true, false}, {false, false, 0.05f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.taken ? "taken" : "free") + (c.held ? ", held" : ""));
        pet::IsDragging::Stove1 = !c.taken;
        pet::IsDragging::IsDraggingItem = c.held;
        rt->RunFor(0.05, kFrame);
        EXPECT_NEAR(box->size().y, c.height, 1e-4f);
        EXPECT_NEAR(bottom(), plate, 1e-4f);
        EXPECT_EQ(solid("Free"), c.freeSolid);
        EXPECT_EQ(solid("Taken"), c.takenSolid);
    }
}

}  // namespace kitchentest
