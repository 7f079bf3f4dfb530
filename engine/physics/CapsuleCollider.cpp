/*
 * Builds a capsule along one local axis from a radius and a full height that includes the round
 * ends; each accepted change reports a new shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/detail/Shapes.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on '" + gameObject()->name() + "': direction " + std::to_string(axis) +
                   " is not an axis (0 = x, 1 = y, 2 = z)");
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

std::unique_ptr<detail::ColliderShape> CapsuleCollider::MakeShape(Vector3 scale, bool) const {
    Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    float along = s[direction_];
    // The wider cross axis sets the radius. Radius 0.5, height 2, direction 1 and scale (2, 3, 1)
    // give radius 1 and a straight part of 6 - 2 = 4.
    float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    float r = std::fabs(radius_) * across;
    return detail::MakeCapsule(r, std::fabs(height_) * along - 2.0f * r, direction_);
}

}  // namespace engine
