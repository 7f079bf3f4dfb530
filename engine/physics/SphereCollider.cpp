/*
 * Builds a sphere shape from the radius and a given scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/Shapes.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<detail::ColliderShape> SphereCollider::MakeShape(Vector3 scale, bool) const {
    // The largest axis wins: scale (1, -3, 2) with radius 0.5 gives 1.5.
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return detail::MakeSphere(std::fabs(radius_) * s);
}

}  // namespace engine
