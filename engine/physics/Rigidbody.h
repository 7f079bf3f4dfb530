#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsTypes.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class PhysicsWorld;

// A simulated body. Its shape is every collider on its own object and on its children (down
// to the next Rigidbody). It is in the physics world while enabled on an active object; after
// each physics step its pose is written to its transform, and moving the transform in code moves
// the body. Its centre of mass is the transform's origin. Settings can be changed at any time.
// Continuous collision detection needs a body of one solid collider centred on its origin
// (Bullet sweeps convex body shapes only); other bodies are checked once per step.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // The pose is the transform's. Setting it places the body at once (queries see it).
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);

    // Requests for the next physics step: a kinematic body moves there during that step
    // (pushing dynamic bodies on its way); a dynamic body is placed there at that step. The last
    // request before the step wins.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    Vector3 linearVelocity() const;
    void SetLinearVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;  // radians per second about each world axis
    void SetAngularVelocity(Vector3 velocity);

    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // A kinematic body is moved only by code and move requests; it pushes dynamic bodies.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    float mass() const { return mass_; }
    void SetMass(float mass);  // kilograms, > 0
    // Velocities decay at these rates per second (0 = no decay).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // Sweeps the body's solid colliders from where the body is now along `direction` and
    // reports the nearest collider they would touch, never one of the body's own. Trigger
    // colliders are reported as such (hit.collider->isTrigger()) unless `triggers` says to
    // ignore them. Colliders the body already overlaps are not reported when it moves away.
    bool SweepTest(Vector3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 linearVelocity_;   // while there is no Bullet body
    Vector3 angularVelocity_;

    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;

    // Kept by the physics world while the body is in it.
    PhysicsWorld* world_ = nullptr;
    uint64_t serial_ = 0;
    bool structureDirty_ = true;   // colliders or settings changed: rebuild before the next use
    bool movedThisStep_ = false;
    std::vector<Collider*> colliders_;   // attached, in creation order
    std::vector<Collider*> children_;    // the solid ones, by compound child index
    // Null when the body's shape is its one solid collider's own, placed at the body's origin.
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    bool added_ = false;                 // body_ is in the Bullet world
};

}  // namespace engine
