/*
 * Reacts to an item's trigger contacts: OnTriggerEnter starts ContactBegins, which sorts them by
 * tag into burner, oven and timed cooking. The state of a burner is shared by all items through
 * statics, a free flag in IsDragging and the standing object here, and goes with a flame held by
 * the GameManager. OnBurner and OnSnap set the three together, and OnTriggerExit reverts them when
 * the recorded object leaves.
 */
#include "kitchen/StoveDropPos.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameManager.h"
#include "game/IsDragging.h"
#include "kitchen/DropPntPos.h"

namespace pet {

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;

namespace {

GameManager* Game() { return GameManager::instance.get().get(); }

bool IsUtensil(const std::string& name) { return name == "Handi" || name == "Fripan"; }

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// One burner's shared state.
struct Burner {
    engine::LaunchStatic<bool>& free;
    engine::LaunchStatic<Ref<GameObject>>& object;
    Ref<GameObject> GameManager::*fire;
};

// Any other name yields burner 1 with known set to false, because the struct's references have to
// bind to something. Callers must test known before they use the result.
Burner BurnerNamed(const std::string& name, bool& known) {
    known = name == "Stove1" || name == "Stove2";
    if (name == "Stove2") return {IsDragging::Stove2, StoveDropPos::Stove2Object, &GameManager::StoveFire2};
    return {IsDragging::Stove1, StoveDropPos::Stove1Object, &GameManager::StoveFire1};
}

}  // namespace

// The burner is read from StoveName, so callers set that first. On the oven path it holds the
// item's own name; unless that is a burner's name, the item is moved and no flame is touched.
void StoveDropPos::OnSnap(Rigidbody* Rb, engine::Vector3 Pos) {
    if (Rb) Rb->SetPosition(Pos);
    bool known = false;
    Burner burner = BurnerNamed(StoveName, known);
    if (!known) return;
    burner.free = false;
    if (GameManager* gm = Game()) SetActive(gm->*burner.fire, true);
}

void StoveDropPos::OnDrop(Rigidbody*) {
    DropPntPos* points = DropPntPos::Instance.get().get();
    auto* own = GetComponent<Rigidbody>();
    if (!points || !own) return;
    if (StoveName == "Stove1" && points->DropItemPos1) own->SetPosition(points->DropItemPos1->position());
    else if (StoveName == "Stove2" && points->DropItemPos2) own->SetPosition(points->DropItemPos2->position());
}

void StoveDropPos::OnTriggerEnter(engine::Collider& other) { StartSequence(ContactBegins(Ref<engine::Collider>(&other))); }

void StoveDropPos::OnBurner(engine::Collider& burnerVolume) {
    StoveName = burnerVolume.gameObject()->name();
    ObjectName = gameObject()->name();
    Rigidbody* body = GetComponent<Rigidbody>();
    const engine::Vector3 at = burnerVolume.transform()->position();
    if (IsDragging::IsDraggingItem) return;
    bool known = false;
    Burner burner = BurnerNamed(StoveName, known);
    if (known) {
        GameObject* standing = burner.object.get().get();
        // Both records must agree that the burner is empty. An item already recorded as standing
        // here matches neither branch, so a repeated contact does not send it to the set-aside
        // point.
        if (burner.free && !standing) {
            OnSnap(body, at);
            burner.object = Ref<GameObject>(gameObject());
        } else if (standing && standing != gameObject()) {
            OnDrop(body);
        }
    }
    if (!IsUtensil(ObjectName)) {
        OnDrop(body);
        engine::Log::Info(gameObject()->name());
    }
}

engine::Sequence StoveDropPos::ContactBegins(Ref<engine::Collider> other) {
    if (other->CompareTag("Stove Item")) OnBurner(*other);
    if (other && other->CompareTag("Oven Item") && !IsDragging::IsDraggingItem) {
        StoveName = gameObject()->name();
        if (!IsUtensil(StoveName)) {
            OnSnap(GetComponent<Rigidbody>(), other->transform()->position());
            engine::Log::Info(gameObject()->name());
        }
    }
    if (other && other->gameObject()->CompareTag("Cook")) co_await Cook();
}

// The cooked material comes 4 s after the contact (1 s before the glow, 3 s of it), and leaving
// the zone does not cancel it. A missing heater costs the glow alone; the timing stays the same.
engine::Sequence StoveDropPos::Cook() {
    co_await engine::WaitForSeconds(kGlowAfter);
    GameManager* gm = Game();
    engine::Transform* heater = gm && gm->OvenHeater ? gm->OvenHeater->transform() : nullptr;
    Ref<GameObject> glow(heater && heater->childCount() > 0 ? heater->GetChild(0)->gameObject() : nullptr);
    if (glow) glow->SetActive(true);
    co_await engine::WaitForSeconds(kGlowFor);
    if (glow) glow->SetActive(false);
    // Objects can vanish during the waits, so the manager is fetched anew, just as glow is kept as
    // a Ref and tested again before it is switched off.
    gm = Game();
    if (!gm || !gm->MeatCooked) co_return;
    if (auto* look = GetComponent<engine::MeshRenderer>()) look->SetSharedMaterial(gm->MeatCooked);
    if (transform()->childCount() > 0)
        if (auto* first = transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>())
            first->SetSharedMaterial(gm->MeatCooked);
}

void StoveDropPos::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Stove Item")) return;
    StoveName = other.gameObject()->name();
    bool known = false;
    Burner burner = BurnerNamed(StoveName, known);
    // The recorded occupant alone may free the burner; otherwise an item moved aside from a taken
    // burner would put out the flame under the utensil still standing there.
    if (!known || burner.object.get().get() != gameObject()) return;
    burner.free = true;
    burner.object = Ref<GameObject>();
    if (GameManager* gm = Game()) SetActive(gm->*burner.fire, false);
}

}  // namespace pet
