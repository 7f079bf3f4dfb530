/*
 * Enters a collider into the current runtime's physics world on enable and takes it out on disable
 * or destruction. While world_ is null, setting changes only mark the shape dirty.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletTypes.h"

namespace engine {

namespace {
uint64_t g_colliderSerial = 0;
}

// Pre-increment makes the first serial 1; later colliders sort after earlier ones.
Collider::Collider() : serial_(++g_colliderSerial) {}

Collider::~Collider() {
    if (world_) world_->Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

// Unlike SetIsTrigger, this requests a rebuild even for an unchanged value.
void Collider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return world_ ? world_->FindBody(transform()) : nullptr; }

Bounds Collider::bounds() const {
    if (!world_) return {transform()->position(), Vector3::zero()};
    return world_->BoundsOf(*this);
}

void Collider::OnEnable() { Runtime::current().Get<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    if (world_) world_->ShapeChanged(*this);
}

}  // namespace engine
