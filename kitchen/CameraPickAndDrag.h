#pragma once
#include <string>

#include "engine/core/LaunchStatic.h"
#include "kitchen/PickAndDragCore.h"

namespace pet {

class FridgeSlotManager;

// The full pick-and-drag controller of the house: the shared behaviour plus the UI guard, the
// pick sound, the height offset and the Y–Z coupling of the targets, the corner escape, and the
// release outcomes fridge, drinking, juicer and foam removal; eating pays coins.
class CameraPickAndDrag : public PickAndDragCore {
public:
    engine::Ref<engine::Transform> DrinkPos;  // a glass goes here to be drunk; its rotation is the pose
    bool enableYZAxisRelationship = true;     // couples depth to height during the drag
    float yzRatio = 1;
    std::string cornerTag = "CornerObstacle";
    float escapeHeight = 0.5f;
    float escapeForward = 0.3f;  // along the drag direction
    float escapeSpeed = 5;       // the escape lasts 1/escapeSpeed seconds
    float cursorVerticalOffset = 0.3f;

    static inline engine::LaunchStatic<engine::Ref<CameraPickAndDrag>> Instance{};

    void Start() override;

    // Starts a corner escape unless one is running.
    void EscapeFromCorner(engine::Rigidbody* rb, engine::Vector3 dragDir);
    engine::Sequence SmoothEscape(engine::Rigidbody* rb, engine::Vector3 dragDir);
    // The active manager nearest to `pos` (the first found on ties), null when there is none.
    static FridgeSlotManager* FindClosestFridgeManager(engine::Vector3 pos);
    void ItemsSndCall(engine::Rigidbody* rb);
    engine::Sequence FoamDisable();
    // Destroys the foam on the first ten foam spots under `catBody`.
    static void DisableFoam(engine::Transform* catBody);

    bool escaping() const { return isEscaping; }

protected:
    bool PointerBlocked() override;
    void OnPicked(engine::Rigidbody& item) override { ItemsSndCall(&item); }
    float TargetHeight() const override { return cursorVerticalOffset; }
    void OnLiftStarted(engine::Rigidbody& item) override;
    engine::Vector3 DragTarget(engine::Vector3 target, const engine::Rigidbody& item) const override;
    bool TriggersAreObstacles() const override { return false; }
    bool OnDragObstacle(engine::Rigidbody& item, const engine::RaycastHit& hit, engine::Vector3 dir) override;
    void OnDraggingFlagRaised() override;
    void OnAllSequencesStopped() override;
    bool TakeBeforeCat(engine::Rigidbody& item) override;
    bool TakesAtMouth(const engine::Rigidbody& item) const override;
    engine::Sequence AtMouth(engine::Ref<engine::Rigidbody> item) override;
    bool TakeBeforeSetDown(engine::Rigidbody& item) override;
    void OnSetDown() override;
    void OnEaten() override;

private:
    engine::SequenceHandle escapeRoutine;
    bool isEscaping = false;
};

}  // namespace pet
