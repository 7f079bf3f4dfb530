#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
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

// The fixtures' clips, on the controllers the handlers set (the fridge door's swing is built
// with its hinge). The oven's door stays put: turned or slid, its solid handle would stand in
// the way of the food going in.
void GiveClips(GameManager& gm) {
    using namespace engine;
    if (gm.Juicer) gm.Juicer->SetController(clips::Slide("", {0, 0.25f, 0}, "Open", "Close", 0.3f));
    if (gm.Juicer_Shake) gm.Juicer_Shake->SetController(clips::Toggle(clips::Shake("", {0.01f, 0, 0.01f}, 0.08f)));
    if (gm.Pipe) gm.Pipe->SetController(clips::Slide("", {0, -0.3f, 0}, "In", "Out", 0.8f));
    if (gm.Pool) gm.Pool->SetController(clips::Grow("", {1, 1, 1}, {1, 3, 1}, "Fill", "Empty", 2));
    if (gm.Tap && gm.Tap->transform()->childCount() > 0)
        gm.Tap->SetController(clips::Swing(gm.Tap->transform()->GetChild(0)->gameObject()->name(), {0, 90, 0}, "Open", "Close", 0.2f));
    if (gm.Dustbin) {
        GameObject* bin = gm.Dustbin->gameObject();
        Shape(PrimitiveType::Cube, "DustbinLid", bin, {0, 1.02f, 0}, {1.1f, 0.08f, 1.1f}, {0.25f, 0.42f, 0.25f});
        gm.Dustbin->SetController(clips::Swing("DustbinLid", {-75, 0, 0}, "Open", "Close", 0.3f));
    }
    // The home door's leaf swings open once its controller is switched on by a tap.
    if (GameObject* door = GameObject::FindWithTag("DoorOpen"); door && door->transform()->childCount() > 0)
        if (auto* leaf = door->transform()->GetChild(0)->gameObject()->GetComponent<Animator>())
            leaf->SetController(clips::Play(AnimationClip::Once().Turn("", {{0, {}}, {0.8f, {0, -95, 0}}})));
    // The exhaust's fan turns while its controller is on.
    if (GameObject* exhaust = GameObject::FindWithTag("Exhaust")) {
        Shape(PrimitiveType::Cube, "ExhaustFan", exhaust, {0, -0.26f, -0.1f}, {0.5f, 0.02f, 0.08f}, {0.4f, 0.4f, 0.45f});
        if (auto* fan = exhaust->GetComponent<Animator>()) fan->SetController(clips::Play(clips::Spin("ExhaustFan", {0, 360, 0})));
    }
}

}  // namespace

void BuildFixtures(GameManager& gm) {
    GiveClips(gm);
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
