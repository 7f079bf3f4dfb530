#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameManager.h"
#include "kitchen/CameraPickAndDrag.h"
#include "kitchen/FridgeSlotManager.h"
#include "kitchen/SetFridgeSlots.h"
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

const Color kShell{0.9f, 0.92f, 0.94f};
const Color kShelf{0.8f, 0.88f, 0.95f, 0.6f};
const Color kGlow{1, 0.97f, 0.8f, 0.5f};

// Main compartment: two rows of three on the floor of the fridge and on its shelf, at the back.
// Door shelves: two rows of two just behind the door, their lower row at the shelf's height
// between the shelf's places, so that the camera (which looks along the fridge's depth) sees
// past them into the compartment. In the fridge's own frame (origin at the middle of its floor,
// +z away from the door). Each place stands a little above its floor or shelf (the floor's top
// is at 0.2, the shelf's at 1.02, the rack's at 1.72) by less than half the lowest food's height,
// so that a food snapped in drops onto it.
constexpr float kSpacing = layout::kFridgeSlotSpacing;
const std::vector<Vector3> kMainSlots = {{-kSpacing, 0.33f, 0.2f}, {0, 0.33f, 0.2f}, {kSpacing, 0.33f, 0.2f},
                                         {-kSpacing, 1.17f, 0.2f}, {0, 1.17f, 0.2f}, {kSpacing, 1.17f, 0.2f}};
const std::vector<Vector3> kDoorSlots = {{-kSpacing / 2, 1.17f, -0.42f}, {kSpacing / 2, 1.17f, -0.42f},
                                         {-0.3f, 1.88f, -0.42f}, {0.3f, 1.88f, -0.42f}};

Vector3 Centroid(const std::vector<Vector3>& points) {
    Vector3 sum;
    for (const Vector3& p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

GameObject* StaticBox(const std::string& name, GameObject* parent, Vector3 localPosition, Vector3 size, Color color) {
    return Solid(Shape(PrimitiveType::Cube, name, parent, localPosition, size, color));
}

// A loose item: a shape with a body on the draggable layer. `colliderSize` is in the shape's
// local units (a capsule is two units tall).
engine::Rigidbody* Loose(PrimitiveType type, const std::string& name, const char* tag, GameObject* parent,
                         Vector3 localPosition, Vector3 scale, Color color, Vector3 colliderSize = Vector3::one()) {
    GameObject* item = Shape(type, name, parent, localPosition, scale, color);
    item->SetTag(tag);
    item->SetLayer(kDraggableLayer);
    if (type == PrimitiveType::Sphere) item->AddComponent<engine::SphereCollider>();
    else Solid(item, colliderSize);
    auto* body = item->AddComponent<engine::Rigidbody>();
    body->SetMass(0.3f);
    return body;
}

// The fridge's inside, which holds things and shows them when the door opens: walls, a floor,
// a shelf and a rack round the fridge's body (Kitchen.cpp), solid and drawn.
GameObject* FridgeWalls(GameManager& gm) {
    GameObject* body = gm.Fridge->gameObject();
    GameObject* kitchen = body->transform()->parent()->gameObject();

    const Vector3 centre = body->transform()->localPosition();
    GameObject* inside = Object("FridgeInside", kitchen, {centre.x, centre.y - 1.1f, centre.z});
    props::FridgeLiner(*StaticBox("FridgeBack", inside, {0, 1.1f, 0.525f}, {1.3f, 2.2f, 0.05f}, kShell));
    props::FridgeLiner(*StaticBox("FridgeLeft", inside, {-0.625f, 1.1f, 0}, {0.05f, 2.2f, 1.1f}, kShell));
    props::FridgeLiner(*StaticBox("FridgeRight", inside, {0.625f, 1.1f, 0}, {0.05f, 2.2f, 1.1f}, kShell));
    StaticBox("FridgeTop", inside, {0, 2.175f, 0}, {1.3f, 0.05f, 1.1f}, kShell);
    StaticBox("FridgeFloor", inside, {0, 0.1f, 0}, {1.2f, 0.2f, 1.06f}, kShell);
    props::ShelfLip(*StaticBox("FridgeShelf", inside, {0, 1.0f, -0.015f}, {1.2f, 0.04f, 1.03f}, kShelf));
    props::ShelfLip(*StaticBox("FridgeRack", inside, {0, 1.7f, -0.42f}, {1.2f, 0.04f, 0.2f}, kShelf));
    return inside;
}

// One part of the fridge, in the fridge's frame.
struct Part {
    std::vector<Vector3> slots;
    bool door = false;
    Vector3 volumeCentre;  // the trigger volume that takes what is let go in it
    Vector3 volumeSize;
    float dropForward = 0;  // how far in front of the manager refused items go
    Vector3 lightCentre;    // the light over the part while the door stands open
    Vector3 lightSize;
};

// A manager at the middle of its slots, always on (the store fills it with the door shut). It
// faces the door (its forward is the fridge's -z), so that refused items go out in front of the
// fridge. Its contents object (`contentsName`, the door's "Slot1" or "Slot2") holds the slots,
// their food, the light and the trigger volume, and is on only while the door stands open: a
// shut fridge's food can be neither seen nor taken, and nothing let go in front of it goes in.
// The manager's kinematic body hears its volume's contacts.
FridgeSlotManager* Compartment(const std::string& name, const char* contentsName, GameObject* inside, const Part& part) {
    const Vector3 at = Centroid(part.slots);
    const engine::Quaternion facing = engine::Quaternion::Euler(0, 180, 0);
    // Points given in the fridge's frame, as seen from the turned manager.
    auto local = [&](Vector3 p) { return engine::Quaternion::Inverse(facing) * (p - at); };
    GameObject* holder = Object(name, inside, at);
    holder->transform()->SetLocalRotation(facing);
    holder->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    GameObject* contents = Off(Object(contentsName, holder));
    auto* volume = contents->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize(part.volumeSize);
    volume->SetCenter(local(part.volumeCentre));
    Shape(PrimitiveType::Cube, std::string(contentsName) + "Light", contents, local(part.lightCentre), part.lightSize,
          kGlow);
    auto* manager = holder->AddComponent<FridgeSlotManager>();
    manager->isDoorManager = part.door;
    manager->dropForwardDistance = part.dropForward;
    for (size_t i = 0; i < part.slots.size(); ++i) {
        GameObject* slot = Object(name + "Slot" + std::to_string(i), contents, local(part.slots[i]));
        (part.door ? manager->doorSlots : manager->mainSlots).emplace_back(slot->transform());
    }
    return manager;
}

// Food placed in a slot in the scene; the manager snaps it in at its start.
GameObject* Stock(FridgeSlotManager& manager, int slot, PrimitiveType type, const std::string& name, Vector3 scale,
                  Color color, Vector3 colliderSize = Vector3::one()) {
    auto& slots = manager.isDoorManager ? manager.doorSlots : manager.mainSlots;
    return Loose(type, name, "Food", slots[static_cast<size_t>(slot)]->gameObject(), {0, 0.01f, 0}, scale, color,
                 colliderSize)
        ->gameObject();
}

// Grown as a whole once its look is built: its details were placed for its built size.
void GrowBy(GameObject& item, Vector3 factors) {
    item.transform()->SetLocalScale(Vector3::Scale(item.transform()->localScale(), factors));
}
void Grow(GameObject& item, float factor) { GrowBy(item, {factor, factor, factor}); }

void BuildFridgeInside(GameManager& gm) {
    GameObject* inside = FridgeWalls(gm);
    // The door shelves' volume reaches out in front of the door: a dragged item keeps its
    // distance from the camera and cannot go in deeper, so what is let go in front of the open
    // fridge goes onto the door shelves. Refused items land beyond that volume, 2 in front of
    // the door (the fridge's z = -0.55).
    const float reach = layout::kDoorVolumeReach;
    FridgeSlotManager* main = Compartment("FridgeMain", "Slot1", inside,
                                          {.slots = kMainSlots,
                                           .volumeCentre = {0, 1.175f, 0.15f},
                                           .volumeSize = {1.2f, 1.95f, 0.7f},
                                           .dropForward = 2.35f,
                                           .lightCentre = {0, 2.1f, 0.15f},
                                           .lightSize = {1, 0.03f, 0.6f}});
    FridgeSlotManager* door = Compartment("FridgeDoorShelves", "Slot2", inside,
                                          {.slots = kDoorSlots,
                                           .door = true,
                                           .volumeCentre = {0, 1.175f, -0.2f - (reach + 0.35f) / 2},
                                           .volumeSize = {1.2f, 1.95f, reach + 0.35f},
                                           .dropForward = 2.13f,
                                           .lightCentre = {0, 2.1f, -0.4f},
                                           .lightSize = {1, 0.03f, 0.2f}});
    // The foods in their shapes (Props.h), the milk in its carton, each grown once its look is
    // built.
    GameObject* cheese = Stock(*main, 0, PrimitiveType::Cube, "Cheese", {0.24f, 0.16f, 0.2f}, {1, 0.85f, 0.3f});
    props::CheeseShape(*cheese);
    GrowBy(*cheese, layout::kCheeseGrowth);
    GameObject* fish =
        Stock(*main, 4, PrimitiveType::Capsule, "Fish", {0.14f, 0.1f, 0.14f}, {0.55f, 0.65f, 0.75f}, {1, 2, 1});
    props::FishShape(*fish);
    GrowBy(*fish, layout::kFishGrowth);
    GameObject* sausage = Stock(*main, 5, PrimitiveType::Cube, "Sausage", {0.22f, 0.1f, 0.1f}, {0.75f, 0.3f, 0.25f});
    props::SausageShape(*sausage);
    GrowBy(*sausage, layout::kSausageGrowth);
    GameObject* milk = Stock(*door, 1, PrimitiveType::Cube, "Milk", {0.14f, 0.24f, 0.14f}, {0.97f, 0.97f, 1});
    props::MilkCarton(*milk);
    GrowBy(*milk, layout::kMilkGrowth);

    // The door switches the two parts' contents.
    auto* slots = inside->AddComponent<SetFridgeSlots>();
    slots->Slot1 = main->transform()->Find("Slot1")->gameObject();
    slots->Slot2 = door->transform()->Find("Slot2")->gameObject();
}

// On the counter (top y = 1, front edge z = -0.2 in the kitchen's frame), left free between
// x = -0.25 and 0.9 for the knife board. The juice glass waits at the glass spawner (drinks piece).
// Each is grown from its natural size to at least 48 px on its shorter side in the counter view.
void BuildLooseItems(GameObject* kitchen) {
    // The foods in their shapes (Props.h), the apple's stalk a little higher than the store's.
    GameObject* apple = Loose(PrimitiveType::Sphere, "Apple", "Food", kitchen, {1.85f, 1.15f, 0.1f},
                              {0.22f, 0.22f, 0.22f}, {0.85f, 0.15f, 0.15f})
                            ->gameObject();
    Sound(apple, engine::AudioClip("apple_pick.wav", 0.3f), false, false);
    props::AppleShape(*apple);
    props::AppleStalk(*apple, 0.12f);
    Grow(*apple, 1.3f);
    GameObject* bread = Loose(PrimitiveType::Cube, "Bread", "Food", kitchen, {3.55f, 1.14f, 0.1f}, {0.3f, 0.2f, 0.2f},
                              {0.85f, 0.65f, 0.35f})
                            ->gameObject();
    props::BreadShape(*bread);
    Grow(*bread, 1.35f);
    GameObject* carrot = Loose(PrimitiveType::Capsule, "Carrot", "Food", kitchen, {2.9f, 1.14f, 0.1f},
                               {0.1f, 0.06f, 0.1f}, {1, 0.5f, 0.1f}, {1, 2, 1})
                             ->gameObject();
    props::CarrotShape(*carrot);
    Grow(*carrot, 2.2f);
}

// What the cat needs to eat and drink, and the bath cat's washing.
void BuildCatSide(GameManager& gm, CameraPickAndDrag& drag) {
    GameObject* cat = gm.Cat->gameObject();
    drag.catAnimator = cat->GetComponent<engine::Animator>();
    drag.catMouth = cat->transform()->Find("CatMouth");
    GameObject* drinkPos = Object("DrinkPos", cat, {0, 0.75f, 0.8f});
    drinkPos->transform()->SetLocalEulerAngles({-50, 0, 0});
    drag.DrinkPos = drinkPos->transform();

    // The first ten children of the foam holder are the spots the bath tools put foam on.
    for (int i = 0; i < 10; ++i) {
        const float x = -0.2f + 0.1f * static_cast<float>(i % 5);
        const float z = i < 5 ? -0.25f : 0.2f;
        Object("FoamSpot" + std::to_string(i), gm.Particle.get(), {x, 0.12f, z});
    }
}

}  // namespace

void BuildKitchenItems(GameManager& gm) {
    engine::LayerMask::SetLayerName(kDraggableLayer, kDraggableLayerName);
    BuildFridgeInside(gm);
    BuildLooseItems(gm.JuicerPos->transform()->parent()->gameObject());
    // Something to get stuck on: dragged against it an item hops over.
    Solid(Shape(PrimitiveType::Cube, "KitchenStool", nullptr, {2.5f, 0.25f, 5.2f}, {0.4f, 0.5f, 0.4f}, {0.55f, 0.35f, 0.2f}))
        ->SetTag("CornerObstacle");

    GameObject* camera = gm.Cam->transform()->Find("Main Camera")->gameObject();
    auto* drag = camera->AddComponent<CameraPickAndDrag>();
    drag->draggableLayer = engine::LayerMask::Of(kDraggableLayer);
    // Inside the main camera's view everywhere, down to the floor below: an item let go
    // anywhere in the box comes to rest where it can be picked again. The view is narrowest
    // at the front (z = 3), about 6.6 either way. At the back the box ends over the counter's
    // front strip and in front of the fridge's back (z = 7.48 at its left end), so that
    // nothing goes behind the fridge or onto the counter's back, where the camera cannot see
    // it or a press does not reach it.
    drag->minBounds = {-6.3f, 0.45f, 3};
    drag->maxBounds = {6.3f, 2.8f, 7.45f};
    // The camera looks down on the room from far off: lowering the finger must bring an item
    // from the counters to the cat, about four units nearer.
    drag->yzRatio = 2;
    BuildCatSide(gm, *drag);
}

}  // namespace pet::petscene
