#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioSource;
class Camera;
class Rigidbody;
class Transform;
}  // namespace engine

namespace pet {

// What the two letters share. A press on the letter's own body lifts it along the finger's ray;
// then each physics step its centre follows the ray point inside a box that may be turned, and a
// release glides it back to `knifeOrigin`. Entering a trigger tagged `cuttableTag` (the letter
// carrying that tag too) is a right drop: the sound, the "Drag" trigger, the celebration and,
// 4 s later, the mission switch of the concrete letter. Any other trigger contact is wrong.
// Contacts are ignored while the letter's own sound plays. The letters never touch the drag flag
// and leave the physics settings the pick made.
class LetterSort : public engine::Component {
public:
    engine::Vector3 minBounds{-5, 0.5f, -5};  // one corner of the box of allowed positions
    engine::Vector3 maxBounds{5, 5, 5};
    bool useBoundsRotation = false;            // turn the box by boundsRotation about its centre
    engine::Vector3 boundsRotation{0, 0, 0};   // Euler degrees
    float dragSmoothness = 12;                 // step fraction = dragSmoothness × physics step
    float liftDistance = 0.5f;                 // towards the camera along the ray
    float liftSpeed = 6;                       // the lift lasts 1/liftSpeed seconds
    engine::Ref<engine::Transform> knifeOrigin;  // the rest pose; required
    float knifeReturnSpeed = 3;                  // the return lasts 1/knifeReturnSpeed seconds
    std::string cuttableTag = "Cuttable";        // the letter's and its right target's tag
    engine::AudioClip sliceSound;                // right drop; none: the letter never reacts
    engine::AudioClip Wrong;                     // wrong contact
    engine::Ref<engine::GameObject> Celeb;       // shown after a right drop

    void Start() override;
    void Update() override;       // pick and release
    void FixedUpdate() override;  // the drag
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Sequence LiftAlongRayThenEnableDrag();
    engine::Sequence ReturnKnifeToOrigin();
    engine::Vector3 ClampPositionInRotatedBounds(engine::Vector3 position) const;
    void CelebCall();

    bool lifting() const { return isLifting; }
    bool dragging() const { return isDragging; }
    float grabbedAt() const { return grabDistance; }

protected:
    // The steps switched off and on by CelebCall.
    virtual const char* StepDone() const = 0;
    virtual const char* StepNext() const = 0;

private:
    engine::Ray PointerRay() const;
    void React(const engine::AudioClip& clip, const char* trigger);

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::AudioSource> audioSource;
    bool isDragging = false;
    bool isLifting = false;
    float grabDistance = 0;  // from the camera; 0 until the first lift ends
};

}  // namespace pet
