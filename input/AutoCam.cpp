/*
 * Moves a camera rig after its target and turns it in a separate step. Tick, reached from three
 * callbacks, renews a lost target and runs FollowTarget only for the callback that m_UpdateType
 * names. FollowTarget moves the rig and prepares m_CurrentTurnAmount and m_RollUp. Update uses
 * those two to turn the rig, or gives the frame to HandleCameraYDrag while isDragging is set.
 */
#include "input/AutoCam.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace pet {

using engine::Mathf::SmoothDamp;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The speed at or below which the target counts as standing, units per second.
constexpr float kStandingSpeed = 1.2f;

Vector3 Pointer() {
    engine::Vector2 p = engine::Input::PrimaryPosition();
    return {p.x, p.y, 0};
}

}  // namespace

void AutoCam::Operations(engine::OperationTable<AutoCam>& ops) {
    ops.Add("StartCameraDrag", &AutoCam::StartCameraDrag);
    ops.Add("EndCameraDrag", &AutoCam::EndCameraDrag);
}

void AutoCam::Awake() {
    // The camera may start switched off (another camera has the view): search inactive ones too.
    if (auto* cam = gameObject()->GetComponentInChildren<engine::Camera>(true)) {
        m_Cam = cam->transform();
        m_Pivot = cam->transform()->parent();
    }
}

void AutoCam::Start() {
    if (m_AutoTargetPlayer) FindAndTargetPlayer();
    if (m_Target) targetRigidbody = m_Target->gameObject()->GetComponent<engine::Rigidbody>();
}

void AutoCam::FindAndTargetPlayer() {
    // The rigid body is not looked up again: the turning keeps the one found at the start.
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) m_Target = player->transform();
}

void AutoCam::Tick(int updateType, float deltaTime) {
    if (m_AutoTargetPlayer && (!m_Target || !m_Target->gameObject()->activeInHierarchy())) FindAndTargetPlayer();
    if (m_UpdateType == updateType) FollowTarget(deltaTime);
}

void AutoCam::FixedUpdate() { Tick(FixedUpdate_, engine::Time::deltaTime()); }
void AutoCam::LateUpdate() { Tick(LateUpdate_, engine::Time::deltaTime()); }
void AutoCam::ManualUpdateTick() { Tick(ManualUpdate, engine::Time::deltaTime()); }

void AutoCam::FollowTarget(float deltaTime) {
    // A zero step must stop here, because the spin below is divided by deltaTime.
    if (deltaTime <= 0 || !m_Target) return;
    Vector3 up = m_Target->up();
    const Vector3 forward = m_Target->forward();
    if (m_FollowVelocity) {
        up = Vector3::up();
        m_CurrentTurnAmount = SmoothDamp(m_CurrentTurnAmount, 1, m_TurnSpeedVelocityChange, m_SmoothTurnTime, deltaTime);
    } else {
        // The compass angle on the floor: forward along +z gives 0, along +x gives 90.
        const float heading = std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
        if (m_SpinTurnLimit > 0) {
            // DeltaAngle takes the short way round, so going from 350 to 10 degrees counts as 20,
            // not 340.
            const float spin = std::fabs(engine::Mathf::DeltaAngle(m_LastFlatAngle, heading)) / deltaTime;
            // With a limit of 90, a spin of 90 gives 0 (no turning), 78.75 gives 0.5 and 67.5
            // gives 1.
            const float desired = engine::Mathf::InverseLerp(m_SpinTurnLimit, m_SpinTurnLimit * 0.75f, spin);
            // Falls fast when the target spins, recovers slowly.
            const float smoothing = m_CurrentTurnAmount > desired ? 0.1f : 1.0f;
            m_CurrentTurnAmount = SmoothDamp(m_CurrentTurnAmount, desired, m_TurnSpeedVelocityChange, smoothing, deltaTime);
        } else {
            m_CurrentTurnAmount = 1;
        }
        m_LastFlatAngle = heading;
    }
    engine::Transform* rig = transform();
    // Covers a share of the remaining distance: at speed 3 and a step of 0.02 s, 6% of it, so the
    // rig slows as it nears the target.
    rig->SetPosition(Vector3::Lerp(rig->position(), m_Target->position(), m_MoveSpeed * deltaTime));
    m_RollUp = m_RollSpeed > 0 ? Vector3::Slerp(m_RollUp, up, m_RollSpeed * deltaTime) : Vector3::up();
}

void AutoCam::Update() {
    if (isDragging) {
        HandleCameraYDrag();
        return;
    }
    if (!m_Target) return;
    rollRot = Quaternion::LookRotation(m_Target->forward(), m_RollUp);
    if (!targetRigidbody) return;  // without a body the rig never turns by itself
    // The turn amount scales the share turned this frame, so a fast-spinning target hardly swings
    // the camera. At speed 1, amount 1 and 0.02 s the share is 0.02, or 0.06 when the target
    // stands.
    float t = m_TurnSpeed * m_CurrentTurnAmount * engine::Time::deltaTime();
    if (targetRigidbody->linearVelocity().magnitude() <= kStandingSpeed) t *= 3;
    transform()->SetRotation(Quaternion::Lerp(transform()->rotation(), rollRot, t));
}

void AutoCam::HandleCameraYDrag() {
    if (!engine::Input::PrimaryHeld()) return;  // the drag stays on
    const Vector3 pointer = Pointer();
    // 50 pixels at 0.2 degrees per pixel orbit the rig by 10 degrees.
    const float degrees = (pointer.x - dragStartPos.x) * dragSensitivity;
    if (m_Target) transform()->RotateAround(m_Target->position(), Vector3::up(), degrees);
    // Moved up to the pointer, so the next frame counts only new movement; otherwise the same
    // distance would be applied again.
    dragStartPos = pointer;
}

void AutoCam::StartCameraDrag() {
    // A repeated start is ignored, so the reference point and saved pose of the running drag are
    // kept.
    if (isDragging) return;
    isDragging = true;
    dragStartPos = Pointer();
    originalRotation = transform()->rotation();
    originalPosition = transform()->position();
}

void AutoCam::EndCameraDrag() { isDragging = false; }

}  // namespace pet
