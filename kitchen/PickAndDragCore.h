#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/time/Sequence.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

namespace pet {

// What the kitchen's pick-and-drag controllers share. A press picks the rigid body under the
// pointer (a ray from the camera), lifts it a little towards the camera, then each physics step
// moves it after the finger inside a bounds box without passing through obstacles; a release
// feeds it to the cat when it is food near the mouth, else carries it straight down onto what
// lies below and puts its saved physics settings back.
//
// Left alone, the hooks below give the plain controller: no UI guard, every collider (triggers
// too) an obstacle, no pick sound, no height offset, no fridge, juicer or drinking, no coins.
// A controller is this plus the hooks it overrides.
class PickAndDragCore : public engine::Component {
public:
    engine::Ref<engine::Transform> catMouth;  // feeding happens only when set
    float snapDistance = 1;                   // from the mouth, for feeding
    float snapSpeed = 8;                      // units per second towards the mouth
    engine::Ref<engine::Animator> catAnimator;  // "Eat" and "Sit" triggers
    engine::Vector3 minBounds{-5, 0.5f, -5};  // box of allowed targets, world coordinates
    engine::Vector3 maxBounds{5, 5, 5};
    float dragSmoothness = 12;  // step fraction = dragSmoothness × physics step
    float liftDistance = 0.5f;  // towards the camera along the ray
    float liftSpeed = 6;        // the lift lasts 1/liftSpeed seconds
    float dropSpeed = 6;        // units per second of the final descent
    float collisionPadding = 0.01f;
    engine::LayerMask draggableLayer = engine::LayerMask::All();

    void Start() override;
    void Update() override;       // pick and release
    void FixedUpdate() override;  // the drag
    void OnMouseDown() override { RaiseDraggingFlag(); }
    void OnMouseUp() override { ClearDraggingFlag(); }

    engine::Sequence LiftAlongRayThenEnableDrag(engine::Rigidbody* rb, float startDistance, float liftAlongRay);
    // Everything after a release: the outcome is decided once, at the start.
    engine::Sequence SmoothDropToBelowAndRestore(engine::Rigidbody* rb);
    // Gravity, kinematic, interpolation, collision detection, in that order.
    void RestorePhysics(engine::Rigidbody* rb);
    void RaiseDraggingFlag();
    void ClearDraggingFlag();

    // The item held now (null when none), and the phase of the hold.
    engine::Rigidbody* held() const { return selectedRb.get(); }
    bool liftRunning() const { return isLifting; }
    bool dragRunning() const { return isDragging; }

protected:
    virtual bool PointerBlocked() { return false; }            // skips the whole frame
    virtual void OnPicked(engine::Rigidbody&) {}               // before the physics state is saved
    virtual float TargetHeight() const { return 0; }           // added to lift and drag targets
    virtual void OnLiftStarted(engine::Rigidbody&) {}
    // The drag target before clamping, from the ray point plus offsets.
    virtual engine::Vector3 DragTarget(engine::Vector3 target, const engine::Rigidbody&) const { return target; }
    virtual bool TriggersAreObstacles() const { return true; }  // in sweeps and the descent
    // A solid hit during the drag; true makes no move in this step.
    virtual bool OnDragObstacle(engine::Rigidbody&, const engine::RaycastHit&, engine::Vector3 /*dir*/) { return false; }
    virtual void OnDraggingFlagRaised() {}
    virtual void OnAllSequencesStopped() {}
    // Release outcomes, in their order; true takes the item (the drop then finishes at once).
    virtual bool TakeBeforeCat(engine::Rigidbody&) { return false; }
    // An item near the mouth that is not food: true when `AtMouth` takes it.
    virtual bool TakesAtMouth(const engine::Rigidbody&) const { return false; }
    virtual engine::Sequence AtMouth(engine::Ref<engine::Rigidbody> item);
    virtual bool TakeBeforeSetDown(engine::Rigidbody&) { return false; }
    virtual void OnSetDown() {}
    virtual void OnEaten() {}  // after "Eat", before the wait for "Sit"

    static constexpr float kArrived = 0.01f;  // an approach to the mouth or DrinkPos ends within this

    // ClearDraggingFlag, then RestorePhysics.
    void Finish(engine::Rigidbody* rb);
    // One approach step towards a point: a move request of at most snapSpeed × frame time.
    // Returns where the request puts the item.
    engine::Vector3 ApproachStep(engine::Rigidbody& rb, engine::Vector3 goal) const;
    static bool IsFood(const engine::GameObject& item);
    // An error line and the fallback for a speed that is not positive.

private:
    void Pick();
    void Release();
    void ForgetVanishedItem();
    engine::Ray PointerRay() const;
    engine::Vector3 Clamped(engine::Vector3 v) const;
    bool Sweep(engine::Rigidbody& rb, engine::Vector3 dir, float distance, engine::RaycastHit& hit) const;
    void SweptStep(engine::Rigidbody& rb, engine::Vector3 desired, float fraction, bool dragging);
    engine::Sequence Feed(engine::Ref<engine::Rigidbody> item);
    engine::Sequence Descend(engine::Ref<engine::Rigidbody> item);

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Rigidbody> selectedRb;
    bool isLifting = false;
    bool isDragging = false;
    engine::Vector3 grabOffset;  // item position minus the pick ray's hit point
    float grabDistance = 0;      // from the camera, where the drag reads the ray
    // One saved state per controller: every pick overwrites it.
    engine::RigidbodyInterpolation origInterpolation = engine::RigidbodyInterpolation::None;
    engine::CollisionDetectionMode origCollisionMode = engine::CollisionDetectionMode::Discrete;
    bool origUseGravity = true;
    bool origIsKinematic = false;
};

}  // namespace pet
