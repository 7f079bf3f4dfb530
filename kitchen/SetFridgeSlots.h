#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LaunchStatic.h"

namespace pet {

// Switches the fridge's two slot objects with its door.
class SetFridgeSlots : public engine::Component {
public:
    engine::Ref<engine::GameObject> Slot1;
    engine::Ref<engine::GameObject> Slot2;

    static inline engine::LaunchStatic<engine::Ref<SetFridgeSlots>> Instance{};  // set at creation

    void Awake() override;
    void EnableSlots();
    void DisableSlots();

    static void Operations(engine::OperationTable<SetFridgeSlots>& ops);
};

}  // namespace pet
