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

// The pot and the pan stand on the same 0.1-tall collider, so that one snap height suits both;
// low, so that what is carried over the stove passes above a burner with a utensil on it.
constexpr float kUtensilHalfHeight = 0.05f;
constexpr float kPlateTop = 0.02f;  // above the stove object: the burner plates' top
// Tall enough to hold a snapped utensil and the bottom of one let go on top of it, and low
// enough that the items held over the stove (0.3 above the finger's ray) pass over its guard.
constexpr float kBurnerVolumeHeight = 0.11f;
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

// The burner volume sits on the plate; its object is where a utensil stands once snapped, so
// that a snapped one stays inside it, and it is tall enough that a utensil or food let go on top
// of a snapped one is inside too. Round it, the guard (walls and a lid just outside the volume,
// solid only while an item is held) keeps every held item out of it: let go over the burner, an
// item rests on the lid until the drop ends, then falls in.
void BurnerVolume(const char* name, GameObject* burner) {
    GameObject* stove = burner->transform()->parent()->gameObject();
    const Vector3 plate = burner->transform()->localPosition();
    const Vector3 at{plate.x, kPlateTop + kUtensilHalfHeight, plate.z};
    const float top = kBurnerVolumeHeight - kUtensilHalfHeight;  // above the volume's object
    const float depth = kBurnerVolumeFront + kBurnerVolumeBack, middle = (kBurnerVolumeBack - kBurnerVolumeFront) / 2;
    GameObject* volume = Volume(name, stove, "Stove Item", at, {kBurnerVolumeWidth, kBurnerVolumeHeight, depth}, top);
    volume->GetComponent<engine::BoxCollider>()->SetCenter({0, top - kBurnerVolumeHeight / 2, middle});

    GameObject* guard = Object(std::string(name) + "Guard", stove, at);
    const float t = kGuardThickness, outerX = kBurnerVolumeWidth + 2 * t, outerZ = depth + 2 * t;
    const float bottom = -kUtensilHalfHeight, wallHeight = top + t - bottom, wallY = bottom + wallHeight / 2;
    Solid(guard, {outerX, t, outerZ}, {0, top + t / 2, middle});
    for (float side : {-1.0f, 1.0f}) {
        Solid(guard, {t, wallHeight, outerZ}, {side * (kBurnerVolumeWidth + t) / 2, wallY, middle});
        Solid(guard, {outerX, wallHeight, t}, {0, wallY, middle + side * (depth + t) / 2});
    }
    guard->AddComponent<StoveGuard>();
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
    BurnerVolume("Stove1", burner1);
    BurnerVolume("Stove2", burner2);
    OvenVolumes(gm.Oven->transform()->parent()->gameObject());

    // Set-aside places on the counter behind each burner.
    GameObject* stove = burner1->transform()->parent()->gameObject();
    GameObject* kitchen = stove->transform()->parent()->gameObject();
    auto* points = Object("DropPntPos", stove)->AddComponent<DropPntPos>();
    const float behind = 0.45f;
    points->DropItemPos1 = Object("DropItemPos1", points->gameObject(), burner1->transform()->localPosition() + Vector3{0, 0.2f, behind})->transform();
    points->DropItemPos2 = Object("DropItemPos2", points->gameObject(), burner2->transform()->localPosition() + Vector3{0, 0.2f, behind})->transform();

    Utensil("Handi", kitchen, {-0.45f, 1 + kUtensilHalfHeight, 0.1f}, {0.3f, 0.1f, 0.3f}, kPot, true);
    engine::Rigidbody* pan =
        Utensil("Fripan", kitchen, {1.85f, 1 + kUtensilHalfHeight, 0.05f}, {0.34f, 0.06f, 0.34f}, kPan, false);
    Shape(PrimitiveType::Cube, "FripanHandle", pan->gameObject(), {0.28f, -0.03f, 0}, {0.22f, 0.03f, 0.04f}, kPan);
}

}  // namespace pet::petscene
