#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "kitchen/DropPntPos.h"
#include "kitchen/StoveDropPos.h"
#include "kitchen/StoveGuard.h"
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

// The pot and the pan stand on the same 0.22-tall collider, so that one snap height suits both;
// as tall as a finger needs in the counter view (48 px on the shorter side).
constexpr float kUtensilHalfHeight = 0.11f;
constexpr float kPlateTop = 0.02f;  // above the stove object: the burner plates' top
// A free burner's volume reaches just into the bottom of a utensil standing there, low enough
// that the utensils and food held over the stove (0.3 above the finger's ray) pass over its
// guard; a taken one's to just above the bottom of a utensil let go on the snapped one.
constexpr float kFreeVolumeHeight = 0.05f;
constexpr float kTakenVolumeHeight = 2 * kUtensilHalfHeight + 0.01f;
constexpr float kBurnerVolumeWidth = 0.44f;
// Reaching out towards the camera: an item brought over a burner on screen is held up to 0.5 in
// front of it; the burner's plate (Kitchen.cpp) lies inside this reach.
constexpr float kBurnerVolumeFront = 0.66f;
constexpr float kBurnerVolumeBack = 0.22f;
constexpr float kGuardThickness = 0.02f;
const Color kPot{0.55f, 0.55f, 0.6f};
const Color kPan{0.25f, 0.25f, 0.28f};

// A trigger box of `size` whose object stands at `at`, the box's top `top` above the object.
GameObject* Volume(const std::string& name, GameObject* parent, const char* tag, Vector3 at, Vector3 size, float top) {
    GameObject* volume = Object(name, parent, at);
    volume->SetTag(tag);
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    box->SetCenter({0, top - size.y / 2, 0});
    return volume;
}

// Walls and a lid just outside a volume `height` tall from `bottom` (both above the guard's
// object), `depth` deep about `middle`.
void GuardBox(GameObject* guard, float bottom, float height, float depth, float middle) {
    const float t = kGuardThickness, outerX = kBurnerVolumeWidth + 2 * t, outerZ = depth + 2 * t;
    const float top = bottom + height, wallHeight = top + t - bottom, wallY = bottom + wallHeight / 2;
    Solid(guard, {outerX, t, outerZ}, {0, top + t / 2, middle});
    for (float side : {-1.0f, 1.0f}) {
        Solid(guard, {t, wallHeight, outerZ}, {side * (kBurnerVolumeWidth + t) / 2, wallY, middle});
        Solid(guard, {outerX, wallHeight, t}, {0, wallY, middle + side * (depth + t) / 2});
    }
}

// The burner volume sits on the plate; its object is where a utensil stands once snapped, so
// that a snapped one stays inside it. Free, it is low (a held utensil passes over it); taken,
// it grows to hold the bottom of a utensil or food let go on the snapped one. Round it, the
// guard (walls and a lid just outside the volume, solid only while an item is held, low or
// tall as the volume) keeps every held item out of it: let go over the burner, an item rests on
// the lid until the drop ends, then falls in.
void BurnerVolume(const char* name, int number, GameObject* burner) {
    GameObject* stove = burner->transform()->parent()->gameObject();
    const Vector3 plate = burner->transform()->localPosition();
    const Vector3 at{plate.x, kPlateTop + kUtensilHalfHeight, plate.z};
    const float bottom = -kUtensilHalfHeight;  // the plate, from the volume's object
    const float depth = kBurnerVolumeFront + kBurnerVolumeBack, middle = (kBurnerVolumeBack - kBurnerVolumeFront) / 2;
    GameObject* volume = Volume(name, stove, "Stove Item", at, {kBurnerVolumeWidth, kFreeVolumeHeight, depth},
                                bottom + kFreeVolumeHeight);
    auto* box = volume->GetComponent<engine::BoxCollider>();
    box->SetCenter({0, bottom + kFreeVolumeHeight / 2, middle});

    GameObject* guard = Object(std::string(name) + "Guard", stove, at);
    GuardBox(Object("Free", guard), bottom, kFreeVolumeHeight, depth, middle);
    GuardBox(Object("Taken", guard), bottom, kTakenVolumeHeight, depth, middle);
    auto* follow = guard->AddComponent<StoveGuard>();
    follow->burner = number;
    follow->volume = box;
    follow->freeTop = bottom + kFreeVolumeHeight;
    follow->takenTop = bottom + kTakenVolumeHeight;
}

// A pot or a pan: its body drawn as round cookware; `handles` for a pot's two.
engine::Rigidbody* Utensil(const std::string& name, GameObject* kitchen, Vector3 at, Vector3 bodySize, Color color,
                           bool handles) {
    GameObject* item = Object(name, kitchen, at);
    item->SetTag("Utensil");
    item->SetLayer(kDraggableLayer);
    Solid(item, {bodySize.x, 2 * kUtensilHalfHeight, bodySize.z});
    GameObject* look =
        Shape(PrimitiveType::Cube, name + "Body", item, {0, bodySize.y / 2 - kUtensilHalfHeight, 0}, bodySize, color);
    props::RoundCookware(*look);
    if (handles) props::PotHandles(*look);
    item->AddComponent<StoveDropPos>();
    auto* body = item->AddComponent<engine::Rigidbody>();
    body->SetMass(0.8f);
    return body;
}

// The oven's tray: a low volume on the floor in front of its opening. Food let go above it
// falls in and snaps into the oven, onto its floor (the volume object's place); the cooking
// zone is the whole inside, so food cooks even while it is still held there.
void OvenVolumes(GameObject* ovenUnit) {
    const float reach = layout::kOvenTrayReach;
    GameObject* tray = Volume("OvenItem", ovenUnit, "Oven Item", {0, 0.2f, 0.05f}, {1.1f, 0.25f, reach}, 0);
    tray->GetComponent<engine::BoxCollider>()->SetCenter({0, -0.075f, -0.55f - reach / 2});
    Volume("OvenCook", ovenUnit, "Cook", {0, 0.5f, 0.02f}, {1.05f, 0.78f, 0.85f}, 0.39f);
}

}  // namespace

void BuildStoveItems(GameManager& gm) {
    GameObject* burner1 = gm.StoveFire1->transform()->parent()->gameObject();
    GameObject* burner2 = gm.StoveFire2->transform()->parent()->gameObject();
    BurnerVolume("Stove1", 1, burner1);
    BurnerVolume("Stove2", 2, burner2);
    OvenVolumes(gm.Oven->transform()->parent()->gameObject());

    // Set-aside places on the counter behind each burner.
    GameObject* stove = burner1->transform()->parent()->gameObject();
    GameObject* kitchen = stove->transform()->parent()->gameObject();
    auto* points = Object("DropPntPos", stove)->AddComponent<DropPntPos>();
    const Vector3 aside{0, 0.2f, 0.45f};
    points->DropItemPos1 = Object("DropItemPos1", points->gameObject(), burner1->transform()->localPosition() + aside)->transform();
    points->DropItemPos2 = Object("DropItemPos2", points->gameObject(), burner2->transform()->localPosition() + aside)->transform();

    // A stockpot as tall as the collider, and a deep pan whose handle rises a little from its rim
    // towards the wall, out of the way of the food dragged along the counter.
    Utensil("Handi", kitchen, {-0.45f, 1 + kUtensilHalfHeight, 0.1f}, {0.34f, 2 * kUtensilHalfHeight, 0.34f}, kPot, true);
    engine::Rigidbody* pan =
        Utensil("Fripan", kitchen, {2.35f, 1 + kUtensilHalfHeight, 0.05f}, {0.4f, 0.15f, 0.4f}, kPan, false);
    GameObject* handle =
        Shape(PrimitiveType::Cube, "FripanHandle", pan->gameObject(), {0, 0.02f, 0.33f}, {0.05f, 0.04f, 0.28f}, kPan);
    handle->transform()->SetLocalEulerAngles({-12, 0, 0});
}

}  // namespace pet::petscene
