#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LaunchStatic.h"

namespace engine {
class Collider;
}

namespace pet {

// One set of places in the fridge: the main compartment, or the door shelves when
// `isDoorManager` is set. Puts an item released inside its trigger volume into the nearest
// slot, refuses wrong kinds and full slots by setting the item down in front, frees a slot when
// its item is picked up again, and lets the store fill the first free slot.
class FridgeSlotManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> mainSlots;  // used when not the door manager
    std::vector<engine::Ref<engine::Transform>> doorSlots;  // used by the door manager
    std::string allowedTag1 = "Food";
    std::string allowedTag2 = "Cut";
    float dropForwardDistance = 0.5f;  // along the z of this object's forward
    // Occupant of each slot, by index; an empty or destroyed entry is a free slot. Only the
    // array of this manager's own kind is created, at its start.
    std::vector<engine::Ref<engine::GameObject>> occupiedMain;
    std::vector<engine::Ref<engine::GameObject>> occupiedDoor;
    bool isInsideTrigger = false;  // an accepted item (or a "Drop" object) is in the volume
    bool isDoorManager = false;

    // The manager that started last.
    static inline engine::LaunchStatic<engine::Ref<FridgeSlotManager>> Instance{};

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Puts an item released in the fridge into its nearest slot, or refuses it.
    void HandleDrop(engine::GameObject* item);
    // Frees the item's slot and detaches it, when this manager holds it; otherwise nothing.
    void RemoveItem(engine::GameObject* item);
    // The first free slot of this manager's own kind, -1 when all are taken.
    int FindEmptySlot() const;
    // Takes the slot for the item and snaps it in, for an index FindEmptySlot gave.
    void ForcePlaceItem(engine::GameObject* item, int slotIndex);
    void SetFridgeBool();
    void InitSlots();
    void PlaceItem(engine::GameObject* item, int slotIndex, std::vector<engine::Ref<engine::Transform>>& slots,
                   std::vector<engine::Ref<engine::GameObject>>& occupied);
    void SnapToSlot(engine::GameObject* item, engine::Transform* slot);
    void DropInFront(engine::GameObject* item);
    // The slot nearest to the position (lower index on ties), -1 when there is none.
    static int FindNearestSlot(engine::Vector3 position, const std::vector<engine::Ref<engine::Transform>>& slots);

    static void Operations(engine::OperationTable<FridgeSlotManager>& ops);

private:
    std::vector<engine::Ref<engine::Transform>>& Slots() { return isDoorManager ? doorSlots : mainSlots; }
    std::vector<engine::Ref<engine::GameObject>>& Occupied() { return isDoorManager ? occupiedDoor : occupiedMain; }
    const std::vector<engine::Ref<engine::GameObject>>& Occupied() const {
        return isDoorManager ? occupiedDoor : occupiedMain;
    }
    bool Allowed(const engine::GameObject& object) const;
};

}  // namespace pet
