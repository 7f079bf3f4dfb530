/*
 * Runs one held item through pick, lift, drag and release. Update picks and releases; the lift and
 * what follows a release run as sequences across frames, and FixedUpdate moves the item only
 * between them, while `isDragging` is set and `isLifting` is not. Pick saves the body's physics
 * settings and RestorePhysics puts them back, so a sequence that leaves the item alive has to end
 * in Finish. Virtual hooks along the way let a subclass veto, redirect or take over a step.
 */
#include "kitchen/PickAndDragCore.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "game/IsDragging.h"
#include "game/Tuning.h"

namespace pet {

using engine::NextFrame;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// Keeps the lift target in front of the camera when an item is picked from very close.
constexpr float kMinLiftDistance = 0.05f;
constexpr float kStillDistance = 0.0001f;
constexpr float kSweepSlack = 0.001f;
constexpr float kDescentDepth = 50;
constexpr float kRestTolerance = 0.01f;
// Limits a descent in frames, so an item that never settles still gets its physics back; about 10
// seconds at 60 frames per second.
constexpr int kDescentSteps = 600;



}  // namespace

void PickAndDragCore::Start() {
    // The lift and feeding loops depend on positive speeds: at a liftSpeed of 0, t would never
    // reach 1 and the lift would not end.
    KeepPositive(*this, liftSpeed, 6, "liftSpeed");
    KeepPositive(*this, dropSpeed, 6, "dropSpeed");
    KeepPositive(*this, snapSpeed, 8, "snapSpeed");
    engine::Camera* c = engine::Camera::main();
    if (!c) c = engine::Camera::current();
    cam = c;
    if (!c) engine::Log::Error(classInfo().name + " on '" + name() + "': no camera to pick items through");
}

bool PickAndDragCore::IsFood(const engine::GameObject& item) { return item.CompareTag("Food") || item.CompareTag("Cut"); }

engine::Ray PickAndDragCore::PointerRay() const { return cam->ScreenPointToRay(engine::Input::PrimaryPosition()); }

Vector3 PickAndDragCore::Clamped(Vector3 v) const {
    return {engine::Mathf::Clamp(v.x, minBounds.x, maxBounds.x), engine::Mathf::Clamp(v.y, minBounds.y, maxBounds.y),
            engine::Mathf::Clamp(v.z, minBounds.z, maxBounds.z)};
}

void PickAndDragCore::Update() {
    if (PointerBlocked()) return;
    // Runs before the pick check, so that a state left over from a destroyed item does not block a
    // new press in the same frame.
    ForgetVanishedItem();
    if (engine::Input::PrimaryDown() && !selectedRb && !isLifting) Pick();
    if (engine::Input::PrimaryUp()) Release();
}

// A held item destroyed by someone else must not leave the controller (and the drag flag) held.
void PickAndDragCore::ForgetVanishedItem() {
    if (selectedRb || (!isLifting && !isDragging)) return;
    const bool flagRaised = isDragging;
    isLifting = false;
    isDragging = false;
    // The flag goes up only when a lift completes, so an item lost during its lift leaves nothing
    // to lower.
    if (flagRaised) ClearDraggingFlag();
}

void PickAndDragCore::Pick() {
    if (!cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(PointerRay(), hit, kPickRange, draggableLayer, engine::QueryTriggerInteraction::Ignore))
        return;
    // The body may sit on a parent of the collider that was hit, so items built from several
    // colliders can be picked by any of them.
    Rigidbody* item = hit.collider->attachedRigidbody();
    if (!item) return;
    OnPicked(*item);

    // Saved before the changes below, since RestorePhysics reads these back when the item is let
    // go.
    origInterpolation = item->interpolation();
    origCollisionMode = item->collisionDetectionMode();
    origUseGravity = item->useGravity();
    origIsKinematic = item->isKinematic();

    item->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    if (!item->isKinematic()) item->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    item->SetUseGravity(false);
    item->SetLinearVelocity(Vector3::zero());
    item->SetAngularVelocity(Vector3::zero());

    selectedRb = item;
    // Added to later targets so that the item keeps its place relative to the point pressed
    // instead of centring on the finger.
    grabOffset = item->position() - hit.point;
    grabDistance = Vector3::Distance(cam->transform()->position(), hit.point);
    StartSequence(LiftAlongRayThenEnableDrag(item, grabDistance, liftDistance));
}

void PickAndDragCore::Release() {
    Rigidbody* item = selectedRb.get();
    if (!item) return;
    if (isDragging) {
        isDragging = false;
        StartSequence(SmoothDropToBelowAndRestore(item));
        // The sequence has its own reference to the item, so the controller can let go of it here
        // while the drop continues.
        selectedRb = nullptr;
    } else if (isLifting) {
        // Everything this controller runs ends here, an earlier item's drop or feeding included.
        StopAllSequences();
        OnAllSequencesStopped();
        StartSequence(SmoothDropToBelowAndRestore(item));
        selectedRb = nullptr;
        isLifting = false;
        isDragging = false;
    }
}

void PickAndDragCore::FixedUpdate() {
    Rigidbody* item = selectedRb.get();
    if (!item || !isDragging || isLifting || !cam) return;
    // The finger gives only a direction; the depth comes from grabDistance, so the item stays
    // about as far from the camera as when the drag began.
    const Vector3 q = PointerRay().GetPoint(grabDistance);
    Vector3 target = q + grabOffset + Vector3{0, TargetHeight(), 0};
    target = Clamped(DragTarget(target, *item));
    SweptStep(*item, target, engine::Mathf::Clamp01(dragSmoothness * engine::Time::deltaTime()), true);
}

bool PickAndDragCore::Sweep(Rigidbody& rb, Vector3 dir, float distance, engine::RaycastHit& hit) const {
    // Trigger volumes are asked for only when they stop things; otherwise a solid obstacle
    // behind a volume must still be found.
    return rb.SweepTest(dir, hit, distance,
                        TriggersAreObstacles() ? engine::QueryTriggerInteraction::Collide
                                               : engine::QueryTriggerInteraction::Ignore);
}

// Moves the body by `fraction` of the way to `desired`, or of the free way to an obstacle. With a
// hit at 0.5, a padding of 0.02 and a fraction of 0.25, the step is 0.12. Closer than the padding
// it is 0, so the body is held rather than pushed back.
void PickAndDragCore::SweptStep(Rigidbody& rb, Vector3 desired, float fraction, bool dragging) {
    const Vector3 p = rb.position();
    const Vector3 delta = desired - p;
    const float d = delta.magnitude();
    if (d <= kStillDistance) return;
    const Vector3 u = delta / d;
    engine::RaycastHit hit;
    if (!Sweep(rb, u, d + kSweepSlack, hit) || (hit.collider->isTrigger() && !TriggersAreObstacles())) {
        rb.MovePosition(p + delta * fraction);
        return;
    }
    // Asked during a drag but not during a lift; a true answer means the hook has dealt with this
    // step, so no move is requested here.
    if (dragging && OnDragObstacle(rb, hit, u)) return;
    const float s = std::max(0.0f, hit.distance - collisionPadding);
    rb.MovePosition(p + u * (s * fraction));
}

engine::Sequence PickAndDragCore::LiftAlongRayThenEnableDrag(Rigidbody* rb, float startDistance, float liftAlongRay) {
    Ref<Rigidbody> item = rb;
    isLifting = true;
    isDragging = false;
    const Vector3 start = rb->position();
    // Lifts towards the camera along the pointer ray: an item hit at distance 3 with a lift of 0.5
    // aims for distance 2.5.
    Vector3 target = PointerRay().GetPoint(std::max(startDistance - liftAlongRay, kMinLiftDistance));
    target = Clamped(target + grabOffset + Vector3{0, TargetHeight(), 0});
    OnLiftStarted(*rb);

    float t = 0;
    for (;;) {
        const float dt = engine::Time::deltaTime();
        // Reaches 1 after 1/liftSpeed seconds, about 0.17 s at speed 6. The loop ends on time, not
        // on arrival, so an obstacle cannot keep the item lifting for ever.
        t += dt * liftSpeed;
        SweptStep(*item, Vector3::Lerp(start, target, t), engine::Mathf::Clamp01(liftSpeed * dt), false);
        co_await NextFrame{};
        // The item can be destroyed while the sequence is suspended, so it is checked after each
        // resume and before the next use.
        if (!item) {
            isLifting = false;
            co_return;
        }
        if (t >= 1) break;
    }
    isLifting = false;
    isDragging = true;
    // Measured again because the lift changed the item's distance; with the old value the drag
    // would pull it back to its former depth.
    if (cam) grabDistance = Vector3::Distance(cam->transform()->position(), item->position());
    RaiseDraggingFlag();
}

// Tries the outcomes in a fixed order: the early hook, the cat, the late hook, then a plain
// descent. Each one that applies ends the sequence. An item at the mouth that is neither food nor
// accepted by TakesAtMouth goes on to the later outcomes.
engine::Sequence PickAndDragCore::SmoothDropToBelowAndRestore(Rigidbody* rb) {
    Ref<Rigidbody> item = rb;
    if (TakeBeforeCat(*rb)) {
        Finish(rb);
        co_return;
    }
    if (catMouth && Vector3::Distance(rb->position(), catMouth->position()) <= snapDistance) {
        if (IsFood(*rb->gameObject())) {
            co_await Feed(item);
            co_return;
        }
        if (TakesAtMouth(*rb)) {
            co_await AtMouth(item);
            co_return;
        }
    }
    if (TakeBeforeSetDown(*rb)) {
        Finish(rb);
        co_return;
    }
    OnSetDown();
    co_await Descend(item);
}

// The caller does not call Finish after this, so an override has to lower the drag flag and
// restore the physics of a surviving item itself.
engine::Sequence PickAndDragCore::AtMouth(Ref<Rigidbody>) { co_return; }

Vector3 PickAndDragCore::ApproachStep(Rigidbody& rb, Vector3 goal) const {
    const Vector3 next = Vector3::MoveTowards(rb.position(), goal, snapSpeed * engine::Time::deltaTime());
    rb.MovePosition(next);
    // The requested position is returned because MovePosition takes effect at the physics step, so
    // the body's own position may still be the old one.
    return next;
}

engine::Sequence PickAndDragCore::Feed(Ref<Rigidbody> item) {
    const Vector3 startScale = item->transform()->localScale();
    const float initial = Vector3::Distance(item->position(), catMouth->position());
    for (;;) {
        if (!item || !catMouth) {
            // The item or the cat went away half-way: nothing is left to eat.
            if (item) Finish(item.get());
            else ClearDraggingFlag();
            co_return;
        }
        // Checked before the division below, so an item released right at the mouth is eaten at
        // once and never divides by a zero `initial`.
        if (Vector3::Distance(item->position(), catMouth->position()) <= kArrived) break;
        // Measured from where the request puts the item, so that it has shrunk to nothing on arrival.
        const Vector3 next = ApproachStep(*item, catMouth->position());
        // Share of the way covered: starting 0.8 away with 0.2 left gives 0.75, so the item is
        // drawn at a quarter of its size.
        const float p = engine::Mathf::Clamp01(1 - Vector3::Distance(next, catMouth->position()) / initial);
        item->transform()->SetLocalScale(startScale + (Vector3::zero() - startScale) * p);
        co_await NextFrame{};
    }
    if (!catAnimator) {
        engine::Destroy(item->gameObject());
        ClearDraggingFlag();
        co_return;
    }
    catAnimator->SetTrigger("Eat");
    OnEaten();
    co_await engine::WaitForSeconds(1);
    // Both are checked again, since either may have been destroyed during the one-second wait.
    if (catAnimator) catAnimator->SetTrigger("Sit");
    if (item) engine::Destroy(item->gameObject());
    ClearDraggingFlag();
}

engine::Sequence PickAndDragCore::Descend(Ref<Rigidbody> item) {
    for (int steps = 0;;) {
        if (!item) {
            ClearDraggingFlag();
            co_return;
        }
        // Triggers are always looked for here: one below either ends the descent or is the surface.
        engine::RaycastHit hit;
        if (!item->SweepTest(Vector3::down(), hit, kDescentDepth, engine::QueryTriggerInteraction::Collide) ||
            (hit.collider->isTrigger() && !TriggersAreObstacles()))
            break;
        const Vector3 p = item->position();
        // Height at which the padding remains above the surface: from y 2 with a hit 1.5 below and
        // a padding of 0.02, it is 0.52. Sweeping again each frame lets the descent follow a
        // surface that moves.
        const float rest = p.y - std::max(0.0f, hit.distance - collisionPadding);
        if (std::abs(p.y - rest) < kRestTolerance) break;
        item->MovePosition(Vector3::MoveTowards(p, {p.x, rest, p.z}, dropSpeed * engine::Time::deltaTime()));
        co_await NextFrame{};
        if (++steps >= kDescentSteps) break;
    }
    if (item) Finish(item.get());
    else ClearDraggingFlag();
}

void PickAndDragCore::Finish(Rigidbody* rb) {
    ClearDraggingFlag();
    RestorePhysics(rb);
}

// Velocities zeroed at the pick are not put back, so the item does not resume its earlier motion.
void PickAndDragCore::RestorePhysics(Rigidbody* rb) {
    if (!rb) return;
    rb->SetUseGravity(origUseGravity);
    rb->SetIsKinematic(origIsKinematic);
    rb->SetInterpolation(origInterpolation);
    rb->SetCollisionDetectionMode(origCollisionMode);
}

void PickAndDragCore::RaiseDraggingFlag() {
    IsDragging::IsDraggingItem = true;
    engine::Prefs::SetInt("IsDraggingItem", 1);
    // Called last, so that an override finds both the static flag and the stored value already
    // set.
    OnDraggingFlagRaised();
}

void PickAndDragCore::ClearDraggingFlag() {
    IsDragging::IsDraggingItem = false;
    engine::Prefs::SetInt("IsDraggingItem", 0);
}

}  // namespace pet
