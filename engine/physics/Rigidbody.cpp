/*
 * Keeps a body's settings and passes changes on to the physics simulation. Most setters store the
 * value first and then notify the world only if the body is in one, so settings made outside a
 * world stay in the fields. Pose calls go straight to the transform, while move requests wait in
 * fields behind a flag. Enabling adds the body to the current runtime's world; disabling or
 * destroying it removes it.
 */
#include "engine/physics/Rigidbody.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletTypes.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {
// Incremented before use, so the first body gets 1 and later ones follow in construction order.
uint64_t g_bodySerial = 0;
}

Rigidbody::Rigidbody() : serial_(++g_bodySerial) {}

Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(*this);
}

Vector3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::SetPosition(Vector3 position) { transform()->SetPosition(position); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetRotation(Quaternion rotation) { transform()->SetRotation(rotation.normalized()); }

void Rigidbody::MovePosition(Vector3 position) {
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    moveRotation_ = rotation.normalized();
    hasMoveRotation_ = true;
}

// While a Bullet body exists its velocity is the live one; the field answers only without it.
Vector3 Rigidbody::linearVelocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : linearVelocity_; }
Vector3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetLinearVelocity(Vector3 velocity) {
    linearVelocity_ = velocity;
    // The factor works per axis: velocity (3, 2, 1) with factor (1, 0, 1) reaches Bullet as (3, 0,
    // 1).
    if (body_) body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    angularVelocity_ = velocity;
    if (body_) body_->setAngularVelocity(ToBt(velocity) * body_->getAngularFactor());
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (world_) world_->BodyChanged(*this, false);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (world_) world_->BodyChanged(*this, true);
}

void Rigidbody::SetMass(float mass) {
    // Negated so that NaN, which fails every comparison, is refused along with zero and negative
    // values.
    if (!(mass > 0)) {
        Log::Error("Rigidbody on '" + gameObject()->name() + "': mass " + std::to_string(mass) +
                   " must be greater than 0; kept " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    if (world_) world_->BodyChanged(*this, true);
}

void Rigidbody::SetDrag(float drag) {
    // Negative and NaN values both fail the comparison and become 0.
    drag_ = drag > 0 ? drag : 0;
    if (world_) world_->BodyChanged(*this, false);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag > 0 ? drag : 0;
    if (world_) world_->BodyChanged(*this, false);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    if (world_) world_->BodyChanged(*this, false);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (world_) world_->BodyChanged(*this, false);
}

bool Rigidbody::SweepTest(Vector3 direction, RaycastHit& hit, float maxDistance, QueryTriggerInteraction triggers) {
    // Outside a world this returns false and leaves `hit` untouched.
    return world_ && world_->SweepTest(*this, direction, maxDistance, triggers, &hit);
}

void Rigidbody::OnEnable() { Runtime::current().Get<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
