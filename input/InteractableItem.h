#pragma once
#include "engine/core/Component.h"
#include "engine/time/Sequence.h"

namespace pet {

// Sits on each tappable fixture of the house and holds one handler per kind of fixture, called
// by `ClickDetector` by the fixture's tag. A handler works on its own object (its children 0
// and 1, its own audio source and animation controller) and on the controllers and objects
// that `GameManager::instance` holds. Open/closed state lives in the fixture keys of the
// progress store; the stove's and the exhaust's only in whether their child is active.
class InteractableItem : public engine::Component {
public:
    void On_Home_Door();
    void On_Fridge_Door();
    void On_Stove_Btn();
    void On_Oven_Door();
    void On_Exhaust();
    void On_Tap();
    void Add_Item_InFridge();
    void On_Juicer_Cap();
    void On_Juicer_Btn();
    void On_Dustbin();
    void On_Pipe();
    void On_Null();

    // Called by name after a delay from On_Fridge_Door; never cancelled.
    void SetFridgeBool();
    void EnableSlots();
    void DisableSlots();

    engine::Sequence ShakerAnimator();

    static void Operations(engine::OperationTable<InteractableItem>& ops);

    static constexpr float kShakeSeconds = 4;
};

}  // namespace pet
