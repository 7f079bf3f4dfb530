#pragma once
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {

// An infinite plane: the points p with Dot(normal, p) + distance = 0.
struct Plane {
    Vector3 normal;      // unit length, or zero for a degenerate plane that no ray meets
    float distance = 0;  // from the origin, along -normal

    Plane() = default;
    // Through `point`, facing `normal` (normalised here; a near-zero normal stays zero).
    Plane(Vector3 normal, Vector3 point);

    // Signed distance of `point` from the plane, positive on the side the normal faces.
    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }

    // Where the ray meets the plane. True only when it meets it in front of its origin
    // (enter > 0). Otherwise enter is 0 when the ray runs parallel to the plane (or the plane
    // is degenerate), and the negative distance along the ray when the plane lies behind it.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
