/*
 * Carries a letter with the pointer and judges where it is dropped. A press on the body in Update
 * starts the lift, whose end hands control to FixedUpdate by raising isDragging; a release stops
 * either one and starts the return. The two flags keep these phases apart, and grabDistance passes
 * the depth reached by one lift to the drag and to the next lift. Trigger contacts run beside this
 * and end, for a right drop, in a delayed CelebCall that uses the step names of the derived class.
 */
#include "tools/LetterSort.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/Tuning.h"
#include "missions/PortMission.h"

namespace pet {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kNearestLift = 0.05f;  // in front of the camera, when no lift has ended yet
constexpr float kCelebDelay = 4;

// The clamp matters because a sequence's t can pass 1 in its last frame; the result then stays at
// b.
Vector3 Lerp(Vector3 a, Vector3 b, float f) { return a + (b - a) * engine::Mathf::Clamp01(f); }
}  // namespace

void LetterSort::Start() {
    cam = engine::Camera::main();
    rb = GetComponent<engine::Rigidbody>();
    // Without sliceSound there is no source, and OnTriggerEnter then returns early even if Wrong
    // is set.
    if (sliceSound) {
        audioSource = gameObject()->AddComponent<engine::AudioSource>();
        audioSource->playOnAwake = false;
    }
}

// Clamps in the box's own axes, then turns the result back. With the default bounds the centre is
// (0, 2.75, 0) and the half size (5, 2.25, 5). Turned 45 degrees about Y, the point (6, 2.75, 0)
// lies about 4.24 out on two local axes and is kept; unturned, its x is cut to 5.
Vector3 LetterSort::ClampPositionInRotatedBounds(Vector3 p) const {
    if (!useBoundsRotation)
        return {engine::Mathf::Clamp(p.x, minBounds.x, maxBounds.x), engine::Mathf::Clamp(p.y, minBounds.y, maxBounds.y),
                engine::Mathf::Clamp(p.z, minBounds.z, maxBounds.z)};
    const Quaternion r = Quaternion::Euler(boundsRotation);
    const Vector3 centre = (minBounds + maxBounds) * 0.5f;
    const Vector3 half = (maxBounds - minBounds) * 0.5f;
    Vector3 local = Quaternion::Inverse(r) * (p - centre);
    local = {engine::Mathf::Clamp(local.x, -half.x, half.x), engine::Mathf::Clamp(local.y, -half.y, half.y),
             engine::Mathf::Clamp(local.z, -half.z, half.z)};
    return centre + r * local;
}

engine::Ray LetterSort::PointerRay() const { return cam->ScreenPointToRay(engine::Input::PrimaryPosition()); }

void LetterSort::Update() {
    if (!cam || !rb) return;
    if (engine::Input::PrimaryDown() && !isDragging && !isLifting) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(PointerRay(), hit, kPickRange) && hit.rigidbody == rb.get()) {
            rb->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
            rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
            rb->SetUseGravity(false);
            StartSequence(LiftAlongRayThenEnableDrag());
        }
    }
    if (engine::Input::PrimaryUp() && (isDragging || isLifting)) {
        // A lift left running would set isDragging again after the release.
        StopAllSequences();
        isDragging = false;
        isLifting = false;
        StartSequence(ReturnKnifeToOrigin());
    }
}

engine::Sequence LetterSort::LiftAlongRayThenEnableDrag() {
    isLifting = true;
    const Vector3 start = rb->position();
    // After a lift that ended 8 units away, the next one aims at 7.5.
    const Vector3 aim = PointerRay().GetPoint(std::max(grabDistance - liftDistance, kNearestLift));
    const Vector3 target = ClampPositionInRotatedBounds(aim);
    float t = 0;
    do {
        const float dt = engine::Time::deltaTime();
        t += dt * liftSpeed;
        const Vector3 wanted = Lerp(start, target, t);
        const Vector3 now = rb->position();
        // Covers only part of the gap to a point that is itself moving, so the body trails it. At
        // 60 frames per second and liftSpeed 6, each frame takes a tenth of the gap.
        rb->MovePosition(now + (wanted - now) * engine::Mathf::Clamp01(liftSpeed * dt));
        co_await engine::NextFrame();
    } while (t < 1);
    isDragging = true;
    isLifting = false;
    // Measured from where the body really is, since it may not have reached target, so the drag
    // starts without a jump in depth.
    grabDistance = Vector3::Distance(cam->transform()->position(), rb->position());
}

void LetterSort::FixedUpdate() {
    if (!isDragging || isLifting || !cam || !rb) return;
    const Vector3 target = ClampPositionInRotatedBounds(PointerRay().GetPoint(grabDistance));
    const Vector3 now = rb->position();
    // With a 0.02 s step the fraction is 12 × 0.02 = 0.24; the clamp prevents overshooting at
    // larger values.
    rb->MovePosition(now + (target - now) * engine::Mathf::Clamp01(dragSmoothness * engine::Time::fixedDeltaTime()));
}

engine::Sequence LetterSort::ReturnKnifeToOrigin() {
    if (!knifeOrigin) co_return;
    const Vector3 start = rb->position();
    const Quaternion turned = rb->rotation();
    const Vector3 home = knifeOrigin->position();
    const Quaternion homeTurn = knifeOrigin->rotation();
    float t = 0;
    while (t < 1) {
        t += engine::Time::deltaTime() * knifeReturnSpeed;
        rb->MovePosition(Lerp(start, home, t));
        rb->MoveRotation(Quaternion::Slerp(turned, homeTurn, t));
        co_await engine::NextFrame();
    }
    // Sets the exact rest pose once the glide's time is up.
    rb->SetPosition(home);
    rb->SetRotation(homeTurn);
}

void LetterSort::OnTriggerEnter(engine::Collider& other) {
    if (!audioSource || audioSource->isPlaying()) return;
    if (other.CompareTag(cuttableTag) && CompareTag(cuttableTag)) {
        React(sliceSound, "Drag");
        if (Celeb) Celeb->SetActive(true);
        // The name must match the one Letter and Letter2 register in Operations.
        Invoke("CelebCall", kCelebDelay);
    } else {
        React(Wrong, "Wrong");
        engine::Log::Info("No");
    }
}

// A missing clip skips only the sound. The caller has already checked audioSource.
void LetterSort::React(const engine::AudioClip& clip, const char* trigger) {
    if (clip) {
        audioSource->clip = clip;
        audioSource->loop = false;
        audioSource->Play();
    }
    if (engine::Transform* first = transform()->GetChild(0))
        if (auto* animator = first->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

void LetterSort::CelebCall() {
    if (PortMission* missions = PortMission::instance.get()) {
        missions->Mission_Off(StepDone());
        missions->Mission_Play(StepNext());
    }
    if (Celeb) Celeb->SetActive(false);
}

}  // namespace pet
