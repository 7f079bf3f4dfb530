#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/IsDragging.h"
#include "kitchen/DropPntPos.h"
#include "kitchen/StoveDropPos.h"
#include "tests/kitchen/KitchenFixture.h"

namespace kitchentest {

using engine::GameObject;
using pet::IsDragging;
using pet::StoveDropPos;

// Two burner volumes on the floor at x = -1 and 1 with their set-aside points 2 behind, an
// oven volume at x = 3 and a cooking zone at x = 5; items fall into them from above.
struct StoveTest : KitchenTest {
    pet::GameManager* gm = nullptr;

    StoveTest() {
        gm = Hub();
        gm->StoveFire1 = Off("StoveFire1");
        gm->StoveFire2 = Off("StoveFire2");
        gm->OvenHeater = GameObject::Create("OvenHeater");
        Off("OvenGlow")->transform()->SetParent(gm->OvenHeater->transform());
        gm->MeatCooked = engine::Material::Create("MeatCooked", {0.5f, 0.3f, 0.1f});
        Tagged(Volume("Stove1", {-1, 0.15f, 0}, {0.6f, 0.3f, 0.6f}), "Stove Item");
        Tagged(Volume("Stove2", {1, 0.15f, 0}, {0.6f, 0.3f, 0.6f}), "Stove Item");
        Tagged(Volume("OvenItem", {3, 0.15f, 0}, {0.6f, 0.3f, 0.6f}), "Oven Item");
        Tagged(Volume("CookZone", {5, 0.5f, 0}, {1, 1, 1}), "Cook");
        auto* points = GameObject::Create("DropPntPos")->AddComponent<pet::DropPntPos>();
        points->DropItemPos1 = GameObject::Create("DropItemPos1")->transform();
        points->DropItemPos1->SetPosition({-1, 0.1f, 2});
        points->DropItemPos2 = GameObject::Create("DropItemPos2")->transform();
        points->DropItemPos2->SetPosition({1, 0.1f, 2});
        Frames(1);
    }
    static GameObject* Off(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    static void Tagged(engine::BoxCollider* c, const char* tag) { c->gameObject()->SetTag(tag); }
    // An item with the component, let go 0.6 above `x` and given time to land.
    engine::Rigidbody* DropAt(const std::string& name, float x, const char* tag = "Food") {
        engine::Rigidbody* item = Item(name, tag, {x, 0.7f, 0.2f});
        item->gameObject()->AddComponent<StoveDropPos>();
        Frames(40);
        return item;
    }
    // Takes the item away upwards, as a pick does.
    void LiftAway(engine::Rigidbody* item) {
        item->SetIsKinematic(true);
        item->transform()->SetPosition(item->position() + Vector3{0, 2, 0});
        Frames(2);
    }
    static bool At(engine::Rigidbody* item, Vector3 p) { return Vector3::Distance(item->position(), p) < 0.02f; }
};

TEST_F(StoveTest, APotSnapsOntoAFreeBurnerAndLiftingItFreesTheBurner) {
    engine::Rigidbody* pot = DropAt("Handi", -1.1f, "Untagged");
    EXPECT_TRUE(At(pot, {-1, 0.1f, 0})) << pot->position().x;
    EXPECT_FALSE(IsDragging::Stove1);
    EXPECT_TRUE(gm->StoveFire1->activeSelf());
    EXPECT_EQ(StoveDropPos::Stove1Object.get().get(), pot->gameObject());
    EXPECT_TRUE(IsDragging::Stove2) << "the other burner is untouched";

    LiftAway(pot);
    EXPECT_TRUE(IsDragging::Stove1);
    EXPECT_FALSE(gm->StoveFire1->activeSelf());
    EXPECT_FALSE(StoveDropPos::Stove1Object.get());
}

TEST_F(StoveTest, APanOnATakenBurnerIsSetAsideAndThePotStays) {
    engine::Rigidbody* pot = DropAt("Handi", -1, "Untagged");
    engine::Rigidbody* pan = DropAt("Fripan", -0.9f, "Untagged");
    EXPECT_TRUE(At(pan, {-1, 0.1f, 2})) << pan->position().z;
    EXPECT_EQ(StoveDropPos::Stove1Object.get().get(), pot->gameObject());
    EXPECT_TRUE(gm->StoveFire1->activeSelf());
    EXPECT_TRUE(At(pot, {-1, 0.1f, 0}));
}

// Food is snapped (the burner taken, the flame lit), then put aside: leaving the volume frees
// the burner again.
TEST_F(StoveTest, FoodOnABurnerEndsAtItsSetAsidePointAndFreesIt) {
    engine::Rigidbody* bread = DropAt("Bread", 1);
    EXPECT_TRUE(At(bread, {1, 0.1f, 2}));
    EXPECT_TRUE(IsDragging::Stove2);
    EXPECT_FALSE(gm->StoveFire2->activeSelf());
    EXPECT_FALSE(StoveDropPos::Stove2Object.get());
    EXPECT_EQ(log.Count("Bread"), 1);
}

TEST_F(StoveTest, FoodSnapsIntoTheOvenAndThePotDoesNot) {
    engine::Rigidbody* bread = DropAt("Bread", 3.1f);
    EXPECT_NEAR(bread->position().x, 3, 0.01f);
    EXPECT_NEAR(bread->position().z, 0, 0.01f);
    EXPECT_EQ(log.Count("Bread"), 1);
    engine::Rigidbody* pot = DropAt("Handi", 3.15f, "Untagged");
    EXPECT_NEAR(pot->position().x, 3.15f, 0.01f);
    EXPECT_EQ(log.Count("Handi"), 0);
}

// Contacts while something is held are ignored and not repeated when the flag clears.
TEST_F(StoveTest, BurnerAndOvenContactsWhileAnItemIsHeldAreIgnored) {
    IsDragging::IsDraggingItem = true;
    engine::Rigidbody* pot = DropAt("Handi", -1.1f, "Untagged");
    engine::Rigidbody* bread = DropAt("Bread", 3.1f);
    IsDragging::IsDraggingItem = false;
    Frames(10);
    EXPECT_NEAR(pot->position().x, -1.1f, 0.01f);
    EXPECT_NEAR(bread->position().x, 3.1f, 0.01f);
    EXPECT_TRUE(IsDragging::Stove1);
    EXPECT_FALSE(gm->StoveFire1->activeSelf());
}

// Cooking counts even while held: the glow from 1 s to 4 s, then the cooked look on the item
// and on its first child; an item without children changes only its own look.
TEST_F(StoveTest, AnItemInTheCookingZoneCooksEvenWhileHeld) {
    IsDragging::IsDraggingItem = true;
    engine::Rigidbody* meat = Item("Meat", "Food", {5, 2, 0});
    meat->SetUseGravity(false);
    meat->gameObject()->AddComponent<StoveDropPos>();
    auto* look = meat->gameObject()->AddComponent<engine::MeshRenderer>();
    auto* bone = GameObject::Create("Bone", meat->transform())->AddComponent<engine::MeshRenderer>();
    GameObject::Create("Garnish", meat->transform())->AddComponent<engine::MeshRenderer>();
    engine::Rigidbody* fish = Item("Fish", "Food", {5.2f, 2, 0});
    fish->SetUseGravity(false);
    fish->gameObject()->AddComponent<StoveDropPos>();
    auto* fishLook = fish->gameObject()->AddComponent<engine::MeshRenderer>();
    meat->transform()->SetPosition({5, 0.5f, 0});
    fish->transform()->SetPosition({5.2f, 0.5f, 0});
    Frames(1);
    GameObject* glow = gm->OvenHeater->transform()->GetChild(0)->gameObject();
    rt->RunFor(0.95, kFrame);
    EXPECT_FALSE(glow->activeSelf());
    rt->RunFor(0.1, kFrame);
    EXPECT_TRUE(glow->activeSelf());
    rt->RunFor(2.9, kFrame);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_FALSE(look->sharedMaterial());
    rt->RunFor(0.1, kFrame);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(look->sharedMaterial(), gm->MeatCooked);
    EXPECT_EQ(bone->sharedMaterial(), gm->MeatCooked);
    EXPECT_FALSE(meat->transform()->GetChild(1)->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial());
    EXPECT_EQ(fishLook->sharedMaterial(), gm->MeatCooked);
}

}  // namespace kitchentest
