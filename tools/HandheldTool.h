#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/time/Sequence.h"

namespace engine {
class AudioSource;
class Camera;
class Collider;
class Rigidbody;
}  // namespace engine

namespace pet {

// What the knife and the seven bath tools share. A press on the tool's own rigid body picks it;
// it is lifted a little towards the camera along the finger's ray, then each physics step it
// follows the finger inside a bounds box (its depth coupled to its height from the pick on),
// turns to its hold pose and, touching an object tagged `cuttableTag` within 0.15 units, gives
// a short tilting stroke. A release glides it back to `knifeOrigin` and puts its physics back.
//
// The tools differ in their hold pose, the stroke's axis and what a contact does besides the
// stroke: those are the hooks below.
class HandheldTool : public engine::Component {
public:
    engine::Vector3 minBounds{-5, 0.5f, -5};  // box of allowed drag targets, world coordinates
    engine::Vector3 maxBounds{5, 5, 5};
    float dragSmoothness = 12;  // step fraction = dragSmoothness × physics step
    float liftDistance = 0.5f;  // towards the camera along the ray
    float liftSpeed = 6;        // the lift lasts 1/liftSpeed seconds
    engine::Ref<engine::Transform> knifeOrigin;  // the rest pose; required
    float knifeReturnSpeed = 3;                  // the return lasts 1/knifeReturnSpeed seconds
    bool enableYZAxisRelationship = true;        // depth follows height during the drag
    float yzRatio = 1;                           // z change per unit of height change
    std::string cuttableTag = "Cuttable";        // what the tool works on
    engine::AudioClip sliceSound;                // the stroke's sound; none keeps the tool silent
    float cutTiltAngle = 25;                     // degrees
    float cutTiltSpeed = 10;                     // each half of a stroke lasts 1/cutTiltSpeed s

    void Start() override;
    void Update() override;       // pick and release
    void FixedUpdate() override;  // the drag and the contact check
    void OnMouseDown() override { RaiseDraggingFlag(); }
    void OnMouseUp() override { ClearDraggingFlag(); }

    engine::Sequence LiftAlongRayThenEnableDrag();
    engine::Sequence ReturnKnifeToOrigin();
    engine::Sequence CutTiltMotion();
    void SavePhysicsState();
    // Gravity, kinematic, interpolation, collision detection, in that order; then no stroke.
    void RestorePhysics();
    void RaiseDraggingFlag();
    void ClearDraggingFlag();

    bool lifting() const { return isLifting; }
    bool dragging() const { return isDragging; }
    bool tilting() const { return isTilting; }

protected:
    // Drag step 6, given the step's fraction. The default keeps the rotation.
    virtual void HoldPose(float /*fraction*/) {}
    // Turns towards `euler` by the fraction while no stroke runs.
    void TurnTowards(engine::Vector3 euler, float fraction);
    // The stroke turns about the tool's own Y axis unless this says Z.
    virtual bool StrokesAboutZ() const { return false; }
    // Drag step 7 for one tagged collider, before the stroke is considered.
    virtual void OnTaggedContact(engine::Collider&) {}
    virtual void OnLiftBegins() {}
    virtual void OnReturnBegins() {}

    engine::Ref<engine::Rigidbody> rb;
    bool isTilting = false;

private:
    void Pick();
    void Release();
    void ContactCheck();
    engine::Ray PointerRay() const;
    engine::Vector3 Clamped(engine::Vector3 v) const;

    engine::Ref<engine::Camera> cam;
    bool isDragging = false;
    bool isLifting = false;
    engine::Vector3 grabOffset;            // tool position minus the pick ray's hit point
    float grabDistance = 0;                // from the camera, where the drag reads the ray
    engine::Vector3 originalGrabPosition;  // anchor of the depth-height coupling
    engine::RigidbodyInterpolation origInterpolation = engine::RigidbodyInterpolation::None;
    engine::CollisionDetectionMode origCollisionMode = engine::CollisionDetectionMode::Discrete;
    bool origUseGravity = true;
    bool origIsKinematic = false;
};

// A tool with a stroke sound of its own: with `sliceSound` set it adds an audio source before
// its first frame, and a tagged contact plays the sound once whenever that source is silent.
class SoundingTool : public HandheldTool {
public:
    void Start() override;

protected:
    void OnTaggedContact(engine::Collider& other) override;
    // The contact that has just started the stroke sound.
    virtual void OnStrokeSoundStarted(engine::Collider&) {}

    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace pet
