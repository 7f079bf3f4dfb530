#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;

namespace engine {

class PhysicsWorld;
namespace detail {
struct ColliderShape;
}

// Base of the collision shapes. A collider is in the physics world while it is enabled on an
// active object. It moves with the nearest Rigidbody on its own object or above it, as part of
// that body; without one it is static. Shapes are scaled by the transform's lossyScale.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape's centre in the object's local space (scaled with the object).
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);

    // The body this collider moves with; null when it is static or out of the world.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape; a zero-size box at the object while out of the world.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Call when a setting of the shape changed: it is rebuilt before the next query or step.
    void ShapeChanged();
    // The Bullet shape for the given world scale; `convex` asks for a convex shape (colliders
    // that move with a body, triggers). Null, with an error line, when the settings give none.
    virtual std::unique_ptr<detail::ColliderShape> MakeShape(Vector3 scale, bool convex) const = 0;

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Vector3 center_;

    // Kept by the physics world while the collider is in it.
    PhysicsWorld* world_ = nullptr;
    uint64_t serial_ = 0;       // creation order: the order of overlap results and contact events
    uint32_t joins_ = 0;        // counts entries into the world, so stale events can be told apart
    Rigidbody* attached_ = nullptr;
    bool linked_ = false;       // its shape is in the Bullet world (own object or compound child)
    bool shapeDirty_ = true;
    bool builtTrigger_ = false;
    bool builtConvex_ = false;
    Vector3 builtScale_;
    Vector3 localPosition_;     // pose relative to the attached body
    Quaternion localRotation_;
    int childIndex_ = -1;       // in the attached body's compound shape; -1 for triggers
    std::unique_ptr<detail::ColliderShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // static colliders and triggers own one
};

}  // namespace engine
