/*
 * Shows or hides two slot objects as a pair, skipping an unset one, when called through the static
 * reference that Awake fills or by either operation name registered here.
 */
#include "kitchen/SetFridgeSlots.h"

namespace pet {

void SetFridgeSlots::Operations(engine::OperationTable<SetFridgeSlots>& ops) {
    ops.Add("EnableSlots", &SetFridgeSlots::EnableSlots);
    ops.Add("DisableSlots", &SetFridgeSlots::DisableSlots);
}

void SetFridgeSlots::Awake() { Instance = engine::Ref<SetFridgeSlots>(this); }

void SetFridgeSlots::EnableSlots() {
    if (Slot1) Slot1->SetActive(true);
    if (Slot2) Slot2->SetActive(true);
}

void SetFridgeSlots::DisableSlots() {
    if (Slot1) Slot1->SetActive(false);
    if (Slot2) Slot2->SetActive(false);
}

}  // namespace pet
