#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {
class Rigidbody;
}

namespace pet {

// A follow-camera rig: the root moves to the target and turns to its heading; a pivot child
// holds the camera at a fixed offset. While a look-around drag is on, the rig orbits about the
// vertical through the target under the finger instead of turning by itself.
class AutoCam : public engine::Component {
public:
    enum UpdateType { FixedUpdate_ = 0, LateUpdate_ = 1, ManualUpdate = 2 };

    engine::Ref<engine::Transform> m_Target;
    bool m_AutoTargetPlayer = true;   // find the target by the tag "Player" when missing or inactive
    int m_UpdateType = FixedUpdate_;  // when the follow step runs
    engine::Ref<engine::Rigidbody> targetRigidbody;  // taken once, before the first frame
    engine::Ref<engine::Transform> m_Cam;            // the first camera among the children
    engine::Ref<engine::Transform> m_Pivot;          // that camera's parent
    engine::Vector3 m_LastTargetPosition;
    float m_MoveSpeed = 3;       // fraction of the way to the target per second
    float m_TurnSpeed = 1;
    float m_RollSpeed = 0.2f;    // <= 0 keeps the up reference at world up
    bool m_FollowVelocity = false;
    bool m_FollowTilt = true;
    float m_SpinTurnLimit = 90;  // degrees per second; <= 0 turns the limit off
    float m_TargetVelocityLowerLimit = 4;
    float m_SmoothTurnTime = 0.2f;
    float m_LastFlatAngle = 0;
    float m_CurrentTurnAmount = 0;
    float m_TurnSpeedVelocityChange = 0;
    engine::Vector3 m_RollUp = engine::Vector3::up();
    bool isDragging = false;
    engine::Vector3 dragStartPos;       // screen pixels
    engine::Vector3 originalPosition;
    engine::Quaternion originalRotation;
    float dragSensitivity = 0.2f;       // degrees of orbit per pixel
    float returnSpeed = 5;
    engine::Quaternion rollRot;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    // The tick for m_UpdateType 2; nothing in the game calls it.
    void ManualUpdateTick();

    void StartCameraDrag();
    void EndCameraDrag();
    void HandleCameraYDrag();
    void FollowTarget(float deltaTime);
    void FindAndTargetPlayer();

    static void Operations(engine::OperationTable<AutoCam>& ops);  // "StartCameraDrag", "EndCameraDrag"

private:
    void Tick(int updateType, float deltaTime);
};

}  // namespace pet
