/*
 * Keeps two parallel lists in step, slots and their occupants, and picks the pair by
 * `isDoorManager` through Slots() and Occupied(). Start clears the occupants, then InitSlots
 * records items already placed in the scene. A release goes through HandleDrop, which relies on
 * the trigger flag, checks the tag, finds the nearest slot and lets PlaceItem either snap the item
 * in or set it down in front. RemoveItem undoes a placement, while ForcePlaceItem skips the
 * trigger, tag and distance checks.
 */
#include "kitchen/FridgeSlotManager.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace pet {

using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::Transform;

namespace {

// Seconds before the trigger flag is lowered again after the start or a snap.
constexpr float kBoolDelay = 0.3f;

void SetKinematic(GameObject& item, bool kinematic) {
    if (auto* rb = item.GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(kinematic);
}

}  // namespace

void FridgeSlotManager::Operations(engine::OperationTable<FridgeSlotManager>& ops) {
    // Invoke schedules the call by this name, so it must match the string used in Start and
    // SnapToSlot.
    ops.Add("SetFridgeBool", &FridgeSlotManager::SetFridgeBool);
}

void FridgeSlotManager::Start() {
    Instance = Ref<FridgeSlotManager>(this);
    // Must come before InitSlots, which fills entries in; clearing afterwards would forget the
    // items it found.
    Occupied().assign(Slots().size(), nullptr);
    InitSlots();
    Invoke("SetFridgeBool", kBoolDelay);
}

bool FridgeSlotManager::Allowed(const GameObject& object) const {
    return object.CompareTag(allowedTag1) || object.CompareTag(allowedTag2);
}

void FridgeSlotManager::OnTriggerEnter(engine::Collider& other) {
    if (Allowed(*other.gameObject()) || other.CompareTag("Drop")) isInsideTrigger = true;
}

// No count of what is inside: the first accepted collider to leave clears the flag.
void FridgeSlotManager::OnTriggerExit(engine::Collider& other) {
    if (Allowed(*other.gameObject()) || other.CompareTag("Drop")) isInsideTrigger = false;
}

void FridgeSlotManager::SetFridgeBool() { isInsideTrigger = false; }

void FridgeSlotManager::InitSlots() {
    auto& slots = Slots();
    auto& occupied = Occupied();
    if (occupied.size() != slots.size()) occupied.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        Transform* slot = slots[i].get();
        if (!slot || slot->childCount() == 0) continue;
        // Just the first child is looked at: a slot whose first child has another tag stays
        // recorded as free, even if an accepted item follows it.
        GameObject* first = slot->GetChild(0)->gameObject();
        if (!Allowed(*first)) continue;
        occupied[i] = first;
        SnapToSlot(first, slot);
    }
}

void FridgeSlotManager::HandleDrop(GameObject* item) {
    if (!item) return;
    // Outside the volume the item is left untouched, so the normal drop carries on with it.
    if (!isInsideTrigger) {
        Log::Info("Dropped outside fridge \u2192 normal drop");
        return;
    }
    if (!Allowed(*item)) {
        Log::Info("Item " + item->name() + " is not allowed in fridge, dropping in front.");
        DropInFront(item);
        return;
    }
    auto& slots = Slots();
    // Full slots compete too: with a full slot 0.2 away and a free one 0.4 away, the full one is
    // chosen and PlaceItem sets the item down in front instead of trying the other.
    const int index = FindNearestSlot(item->transform()->position(), slots);
    if (index >= 0) PlaceItem(item, index, slots, Occupied());
}

int FridgeSlotManager::FindNearestSlot(engine::Vector3 position, const std::vector<Ref<Transform>>& slots) {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        // A slot missing from the scene can take nothing.
        if (!slots[i]) continue;
        const float d = engine::Vector3::Distance(position, slots[i]->position());
        // The negative index lets the first usable slot in whatever its distance, so no large
        // starting value is needed.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

void FridgeSlotManager::PlaceItem(GameObject* item, int slotIndex, std::vector<Ref<Transform>>& slots,
                                  std::vector<Ref<GameObject>>& occupied) {
    if (!item || slotIndex < 0 || slotIndex >= static_cast<int>(slots.size())) return;
    const auto i = static_cast<size_t>(slotIndex);
    if (occupied.size() < slots.size()) occupied.resize(slots.size());
    if (!slots[i]) {
        Log::Error("FridgeSlotManager on '" + name() + "': slot " + std::to_string(slotIndex) +
                   " is missing; dropping " + item->name() + " in front");
        DropInFront(item);
        return;
    }
    if (!occupied[i]) {
        occupied[i] = item;
        SnapToSlot(item, slots[i].get());
        Log::Info("Snap");
        return;
    }
    const std::string occupant = occupied[i]->name();
    DropInFront(item);
    Log::Info("Slot " + std::to_string(slotIndex) + " already filled with " + occupant);
}

void FridgeSlotManager::SnapToSlot(GameObject* item, Transform* slot) {
    if (!item || !slot) return;
    // Kinematic while it is moved, so that forces do not act on it meanwhile; afterwards it is
    // dynamic, whatever it was before. The rotation is not touched.
    SetKinematic(*item, true);
    item->transform()->SetParent(slot);
    item->transform()->SetLocalPosition(engine::Vector3::zero());
    SetKinematic(*item, false);
    // Delayed, because the snap itself can carry the item into the volume and raise the flag
    // again.
    Invoke("SetFridgeBool", kBoolDelay);
}

void FridgeSlotManager::DropInFront(GameObject* item) {
    if (!item) return;
    SetKinematic(*item, false);
    item->transform()->SetParent(nullptr);
    engine::Vector3 p = item->transform()->position();
    // Only z changes; x and y stay where the item was released. With this object at z 2, a forward
    // z of -1 and a distance of 0.5, the item lands at z 1.5.
    p.z = transform()->position().z + transform()->forward().z * dropForwardDistance;
    item->transform()->SetPosition(p);
    isInsideTrigger = false;
}

void FridgeSlotManager::RemoveItem(GameObject* item) {
    if (!item) return;
    auto& occupied = Occupied();
    for (size_t i = 0; i < occupied.size(); ++i) {
        // Compared by identity, so asking a manager that does not hold the item changes neither
        // its slots nor the item's parent.
        if (occupied[i].get() != item) continue;
        occupied[i] = nullptr;
        item->transform()->SetParent(nullptr);
        Log::Info("Item " + item->name() + " removed from slot " + std::to_string(i));
        return;
    }
}

int FridgeSlotManager::FindEmptySlot() const {
    const auto& occupied = Occupied();
    for (size_t i = 0; i < occupied.size(); ++i)
        if (!occupied[i]) return static_cast<int>(i);
    return -1;
}

void FridgeSlotManager::ForcePlaceItem(GameObject* item, int slotIndex) {
    auto& slots = Slots();
    if (!item || slotIndex < 0 || slotIndex >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(slotIndex)]) {
        Log::Error("FridgeSlotManager on '" + name() + "': no slot " + std::to_string(slotIndex) + " to place " +
                   (item ? item->name() : std::string("a missing item")) + " in");
        return;
    }
    auto& occupied = Occupied();
    if (occupied.size() < slots.size()) occupied.resize(slots.size());
    // Overwrites whatever occupant is recorded, so the caller must pass a free index.
    occupied[static_cast<size_t>(slotIndex)] = item;
    SnapToSlot(item, slots[static_cast<size_t>(slotIndex)].get());
}

}  // namespace pet
