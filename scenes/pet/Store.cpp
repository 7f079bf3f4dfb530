/*
 * Stocks the store panel from one table: each ware gives a food template, a price and a buy
 * button, tied together by its place in the table. The panel comes from the game manager and the
 * fridge managers are looked up by object name, so the UI has to be built first, and the fridges
 * too if they are to be found. A template is only a recipe: the food takes shape when its build
 * function is given a root object.
 */
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/store/StoreManager.h"
#include "kitchen/DestroyItems.h"
#include "kitchen/FridgeSlotManager.h"
#include "kitchen/StoveDropPos.h"
#include "scenes/Builder.h"
#include "scenes/Layers.h"
#include "scenes/pet/KitchenLayout.h"
#include "scenes/pet/PetParts.h"
#include "scenes/pet/Props.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;

namespace {

struct Ware {
    const char* name;
    PrimitiveType shape;
    Vector3 size;
    Color color;
    int price;
    // Grown once its look is built, as the fridge's own copy (KitchenLayout.h).
    Vector3 growth = Vector3::one();
};

// What the store sells, in the order of its controls.
const std::vector<Ware> kWares = {
    {"Fish", PrimitiveType::Capsule, {0.14f, 0.1f, 0.14f}, {0.55f, 0.65f, 0.75f}, 15, layout::kFishGrowth},
    {"Cheese", PrimitiveType::Cube, {0.24f, 0.16f, 0.2f}, {1, 0.85f, 0.3f}, 10, layout::kCheeseGrowth},
    {"Sausage", PrimitiveType::Cube, {0.22f, 0.1f, 0.1f}, {0.75f, 0.3f, 0.25f}, 12, layout::kSausageGrowth},
    {"Milk", PrimitiveType::Cube, {0.14f, 0.24f, 0.14f}, {0.97f, 0.97f, 1}, 8, layout::kMilkGrowth},
    {"Apple", PrimitiveType::Sphere, {0.22f, 0.22f, 0.22f}, {0.85f, 0.15f, 0.15f}, 5},
    {"Meat", PrimitiveType::Cube, {0.26f, 0.1f, 0.18f}, {0.85f, 0.35f, 0.35f}, 20},
};

// A food as a template: drawn on its own object, with a body on the draggable layer. Its pose
// is where a copy is made before it goes into a fridge slot: behind the fridge, out of sight.
engine::Prefab FoodTemplate(const Ware& ware) {
    engine::Prefab food;
    food.name = ware.name;
    food.position = {-6, 1, 8.8f};
    food.build = [ware](GameObject& root) {
        root.SetTag("Food");
        root.SetLayer(kDraggableLayer);
        root.transform()->SetLocalScale(ware.size);
        root.AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::CreatePrimitiveMesh(ware.shape));
        root.AddComponent<engine::MeshRenderer>()->SetMaterial(engine::Material::Create(ware.name, ware.color));
        // The box is set in the object's own units, before its scale: 2 along y for the capsule,
        // so the fish at 0.1 gets a box 0.2 tall before its growth.
        if (ware.shape == PrimitiveType::Sphere) root.AddComponent<engine::SphereCollider>();
        else root.AddComponent<engine::BoxCollider>()->SetSize(ware.shape == PrimitiveType::Capsule ? Vector3{1, 2, 1} : Vector3::one());
        root.AddComponent<engine::Rigidbody>()->SetMass(0.3f);
        root.AddComponent<DestroyItems>();
        root.AddComponent<StoveDropPos>();
        props::FoodShape(root);
        // FoodShape has run at the plain size by now; the growth multiplies each axis afterwards.
        // The apple keeps the default growth of 1 and stays 0.22 across.
        root.transform()->SetLocalScale(Vector3::Scale(ware.size, ware.growth));
    };
    return food;
}

// Null both when no object has the name and when the object found lacks the component.
FridgeSlotManager* ManagerNamed(const char* name) {
    GameObject* holder = GameObject::Find(name);
    return holder ? holder->GetComponent<FridgeSlotManager>() : nullptr;
}

}  // namespace

void BuildStore(GameManager& gm) {
    GameObject* panel = gm.Store.get();
    auto* store = panel->AddComponent<StoreManager>();
    // The result of the lookup is used at once, so the label must already be in the panel under
    // exactly this name.
    store->coinText = panel->transform()->Find("StoreCoins")->gameObject()->GetComponent<engine::Text>();
    store->fridgeManager = ManagerNamed("FridgeMain");
    store->doorManager = ManagerNamed("FridgeDoorShelves");
    for (size_t i = 0; i < kWares.size(); ++i) {
        const Ware& ware = kWares[i];
        // Templates and prices are pushed in step, and the button passes the same index to
        // PurchaseItem, so the three must keep one order.
        store->itemPrefabs.push_back(FoodTemplate(ware));
        store->itemPrices.push_back(ware.price);
        // Three columns, at -280, 0 and 280, in two rows: the apple, at 4, lands at (0, -110).
        // There is no third row, so a seventh ware would get the milk's place.
        const float x = -280.0f + 280.0f * static_cast<float>(i % 3);
        const float y = i < 3 ? 40.0f : -110.0f;
        WithIcon(ButtonTo(std::string("Buy") + ware.name, panel,
                          Place{.anchor = {0.5f, 0.5f}, .offset = {x, y}, .size = {240, 110}},
                          std::string(ware.name) + "  " + std::to_string(ware.price), store, "PurchaseItem",
                          static_cast<int>(i)),
                 "buy");
    }
}

}  // namespace pet::petscene
