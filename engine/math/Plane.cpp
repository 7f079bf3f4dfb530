#include "engine/math/Plane.h"

#include <cmath>

namespace engine {

namespace {
// Below this the ray counts as parallel: the crossing would lie absurdly far away.
constexpr float kParallel = 1e-6f;
}  // namespace

Plane::Plane(Vector3 n, Vector3 point) : normal(n.normalized()), distance(-Vector3::Dot(normal, point)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    if (std::fabs(along) < kParallel) {
        enter = 0;
        return false;
    }
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0;
}

}  // namespace engine
