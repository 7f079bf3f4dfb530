/*
 * Lets the pointer pick up a tool, carry it and drop it back to its rest pose. Update turns
 * presses into Pick and Release; Pick starts the lift, and only its end sets isDragging, which
 * lets FixedUpdate move the tool along the pointer's ray and look for contacts. Contacts start
 * strokes, which share the body's rotation with the hold pose through isTilting. Release stops
 * whatever runs and starts the return, which puts back the saved physics settings and clears the
 * dragging flag.
 */
#include "tools/HandheldTool.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/IsDragging.h"
#include "game/Tuning.h"

namespace pet {

using engine::NextFrame;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Without this floor a close pick would aim behind the camera: grabbed at 0.3 with a liftDistance
// of 0.5, the aim would be at -0.2.
constexpr float kMinLiftDistance = 0.05f;
constexpr float kContactRadius = 0.15f;



}  // namespace

void HandheldTool::Start() {
    // These speeds advance the t of the sequences below; at zero or less t would never reach 1 and
    // the sequence would never end.
    KeepPositive(*this, liftSpeed, 6, "liftSpeed");
    KeepPositive(*this, knifeReturnSpeed, 3, "knifeReturnSpeed");
    KeepPositive(*this, cutTiltSpeed, 10, "cutTiltSpeed");
    cam = engine::Camera::main();
    rb = GetComponent<engine::Rigidbody>();
    if (!cam) engine::Log::Error(classInfo().name + " on '" + name() + "': no main camera to pick it through");
    if (!rb) engine::Log::Error(classInfo().name + " on '" + name() + "': no rigid body to move");
    if (!knifeOrigin) engine::Log::Error(classInfo().name + " on '" + name() + "': no knifeOrigin to return to");
}

engine::Ray HandheldTool::PointerRay() const { return cam->ScreenPointToRay(engine::Input::PrimaryPosition()); }

Vector3 HandheldTool::Clamped(Vector3 v) const {
    return {engine::Mathf::Clamp(v.x, minBounds.x, maxBounds.x), engine::Mathf::Clamp(v.y, minBounds.y, maxBounds.y),
            engine::Mathf::Clamp(v.z, minBounds.z, maxBounds.z)};
}

void HandheldTool::Update() {
    if (engine::EventSystem* events = engine::EventSystem::current(); events && events->IsPointerOverGameObject())
        return;
    if (engine::Input::PrimaryDown() && !isDragging && !isLifting) Pick();
    if (engine::Input::PrimaryUp() && (isDragging || isLifting)) Release();
}

void HandheldTool::Pick() {
    if (!cam || !rb) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(PointerRay(), hit, kPickRange)) return;
    // Compares bodies and not colliders, so a hit on any collider attached to this tool's body
    // picks it.
    if (hit.collider->attachedRigidbody() != rb.get()) return;
    SavePhysicsState();
    rb->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    rb->SetUseGravity(false);
    // Keeps the body's centre as far from the ray as it was at the touch, so the tool does not
    // jump to centre itself under the finger.
    grabOffset = rb->position() - hit.point;
    grabDistance = Vector3::Distance(cam->transform()->position(), hit.point);
    originalGrabPosition = rb->position();
    StartSequence(LiftAlongRayThenEnableDrag());
}

void HandheldTool::Release() {
    // The lift, a stroke and an unfinished earlier return all end here.
    StopAllSequences();
    // Cleared by hand, because a stopped lift never reaches the lines that would do it. The return
    // has to start after the stop, or it would be stopped too.
    isDragging = false;
    isLifting = false;
    StartSequence(ReturnKnifeToOrigin());
}

void HandheldTool::SavePhysicsState() {
    origInterpolation = rb->interpolation();
    origCollisionMode = rb->collisionDetectionMode();
    origUseGravity = rb->useGravity();
    origIsKinematic = rb->isKinematic();
}

void HandheldTool::RestorePhysics() {
    if (rb) {
        rb->SetUseGravity(origUseGravity);
        rb->SetIsKinematic(origIsKinematic);
        rb->SetInterpolation(origInterpolation);
        rb->SetCollisionDetectionMode(origCollisionMode);
    }
    // A stroke cut short by a release never resets this itself, and while it is set no new stroke
    // starts.
    isTilting = false;
}

void HandheldTool::RaiseDraggingFlag() {
    IsDragging::IsDraggingItem = true;
    engine::Prefs::SetInt("IsDraggingItem", 1);
}

void HandheldTool::ClearDraggingFlag() {
    IsDragging::IsDraggingItem = false;
    engine::Prefs::SetInt("IsDraggingItem", 0);
}

engine::Sequence HandheldTool::LiftAlongRayThenEnableDrag() {
    OnLiftBegins();
    isLifting = true;
    const Vector3 start = rb->position();
    // The pointer is read once, here: the lift ends where the finger was at the pick.
    const Vector3 target = PointerRay().GetPoint(std::max(grabDistance - liftDistance, kMinLiftDistance)) + grabOffset;
    float t = 0;
    for (;;) {
        const float dt = engine::Time::deltaTime();
        t += dt * liftSpeed;
        const Vector3 d = Vector3::Lerp(start, target, t);
        const Vector3 p = rb->position();
        // Two eases combine: the aim moves out while the tool covers part of the gap to it. At
        // liftSpeed 6 and 0.02 s frames t grows by 0.12, so the lift takes nine frames and ends
        // short of the target.
        rb->MovePosition(p + (d - p) * engine::Mathf::Clamp01(liftSpeed * dt));
        co_await NextFrame{};
        // The body may be gone after any wait, so it is checked before each further use.
        if (!rb) co_return;
        if (t >= 1) break;
    }
    isDragging = true;
    isLifting = false;
    // Measured anew so that dragging carries on at the depth the lift really reached.
    if (cam) grabDistance = Vector3::Distance(cam->transform()->position(), rb->position());
    RaiseDraggingFlag();
}

void HandheldTool::FixedUpdate() {
    if (!isDragging || isLifting || !rb || !cam) return;
    const Vector3 q = PointerRay().GetPoint(grabDistance);
    Vector3 target{q.x + grabOffset.x, q.y + grabOffset.y, q.z + grabOffset.z};
    // Raising the finger carries the tool up and away along a slope fixed at the pick.
    if (enableYZAxisRelationship) target.z = originalGrabPosition.z + (target.y - originalGrabPosition.y) * yzRatio;
    // Clamped after the slope, so the slope cannot carry the tool out of bounds. With yzRatio 0.5,
    // a rise of 0.4 above the pick moves z by 0.2.
    target = Clamped(target);
    // The share of the remaining gap closed in this step: smoothness 10 at 0.02 s gives 0.2, so a
    // gap of 1 shrinks to 0.8, then 0.64. The cap at 1 keeps a long step from overshooting.
    const float f = engine::Mathf::Clamp01(dragSmoothness * engine::Time::deltaTime());
    const Vector3 p = rb->position();
    rb->MovePosition(p + (target - p) * f);
    HoldPose(f);
    ContactCheck();
}

void HandheldTool::TurnTowards(Vector3 euler, float fraction) {
    // A stroke sets the rotation itself, so the hold pose waits until it is over.
    if (isTilting) return;
    rb->MoveRotation(Quaternion::Slerp(rb->rotation(), Quaternion::Euler(euler), fraction));
}

// Runs on every drag step, so strokes repeat for as long as the tool touches a tagged collider.
// OnTaggedContact is called for each such collider even in mid-stroke.
void HandheldTool::ContactCheck() {
    for (engine::Collider* other : engine::Physics::OverlapSphere(rb->position(), kContactRadius)) {
        if (!other->gameObject()->CompareTag(cuttableTag)) continue;
        OnTaggedContact(*other);
        // The stroke raises isTilting at once, so one step starts at most one.
        if (!isTilting) StartSequence(CutTiltMotion());
    }
}

engine::Sequence HandheldTool::CutTiltMotion() {
    isTilting = true;
    const Quaternion r0 = rb->rotation();
    const Quaternion turn = StrokesAboutZ() ? Quaternion::Euler(0, 0, cutTiltAngle) : Quaternion::Euler(0, cutTiltAngle, 0);
    // Multiplied on the right, so the tilt is about the tool's own axis. The second leg goes back
    // to r0, the rotation held when the stroke began.
    const Quaternion r1 = r0 * turn;
    for (const auto& [from, to] : {std::pair{r0, r1}, std::pair{r1, r0}}) {
        float t = 0;
        for (;;) {
            t += engine::Time::deltaTime() * cutTiltSpeed;
            rb->MoveRotation(Quaternion::Slerp(from, to, t));
            co_await NextFrame{};
            if (!rb) co_return;
            if (t >= 1) break;
        }
    }
    isTilting = false;
}

engine::Sequence HandheldTool::ReturnKnifeToOrigin() {
    // Called before the checks below, so the hook runs even without a body or a rest pose.
    OnReturnBegins();
    if (!rb) co_return;
    if (!knifeOrigin) {
        // Without a rest pose the tool stays where it was let go.
        RestorePhysics();
        ClearDraggingFlag();
        co_return;
    }
    const Vector3 s = rb->position();
    const Quaternion r = rb->rotation();
    const Vector3 o = knifeOrigin->position();
    const Quaternion ro = knifeOrigin->rotation();
    float t = 0;
    while (t < 1) {
        t += engine::Time::deltaTime() * knifeReturnSpeed;
        rb->MovePosition(Vector3::Lerp(s, o, t));
        rb->MoveRotation(Quaternion::Slerp(r, ro, t));
        co_await NextFrame{};
        if (!rb) co_return;
    }
    // Written outright so the tool rests exactly on the origin's pose as read when the return
    // began.
    rb->SetPosition(o);
    rb->SetRotation(ro);
    RestorePhysics();
    ClearDraggingFlag();
}

void SoundingTool::Start() {
    HandheldTool::Start();
    // Without a clip no source is added, and OnTaggedContact then does nothing, hook included.
    if (!sliceSound) return;
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    audioSource = source;
}

void SoundingTool::OnTaggedContact(engine::Collider& other) {
    // Contacts arrive on every step; this lets one sound finish before the next, so
    // OnStrokeSoundStarted runs once per sound.
    if (!audioSource || !sliceSound || audioSource->isPlaying()) return;
    audioSource->PlayOneShot(sliceSound);
    OnStrokeSoundStarted(other);
}

}  // namespace pet
