#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/GameManager.h"
#include "input/ClickDetector.h"
#include "input/InteractableItem.h"
#include "scenes/Builder.h"
#include "scenes/pet/PetParts.h"

namespace pet::petscene {

using namespace build;
using engine::PrimitiveType;

namespace {

// The tags of the fixtures a tap operates (the errand's shirt needs no handler).
constexpr const char* kFixtureTags[] = {"DoorOpen", "FridgeDoor", "Fire",       "Oven",  "Exhaust", "Tap",
                                         "Add_Item", "Juicer_Cap", "Shake", "Dustbin", "Pool",    "Null"};

// Only what a tap ray can hit: a solid collider on the object itself (the cat's pool zone
// shares the pipe's tag).
bool Tappable(const GameObject& object) {
    for (engine::Collider* c : object.GetComponents<engine::Collider>())
        if (!c->isTrigger()) return true;
    return false;
}

}  // namespace

void BuildFixtures(GameManager& gm) {
    for (const char* tag : kFixtureTags)
        for (GameObject* fixture : GameObject::FindGameObjectsWithTag(tag))
            if (Tappable(*fixture) && !fixture->GetComponent<InteractableItem>()) fixture->AddComponent<InteractableItem>();

    // On the hub, which is always on: the dispatcher casts from whichever camera is main, the
    // kitchen's or the follow camera outdoors (the errand's shirt is tapped there).
    gm.gameObject()->AddComponent<ClickDetector>()->draggableLayer = engine::Physics::DefaultRaycastLayers;

    // What falls into the bin's opening is thrown away; the cat cannot reach in there.
    GameObject* bin = gm.Dustbin->gameObject();
    const Vector3 top = bin->transform()->localPosition() + Vector3{0, 0.3f, 0};
    Zone("DustbinOpening", bin->transform()->parent()->gameObject(), "Dustbin", top, {0.4f, 0.2f, 0.4f});
}

}  // namespace pet::petscene
