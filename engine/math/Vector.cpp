/*
 * Holds the vector operations that need roots, trigonometry or clamping. Lengths too small to give
 * a direction are caught before dividing, so they yield zero or a plain linear blend instead of
 * NaN.
 */
#include "engine/math/Vector.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

Vector2 Vector2::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vector2{};
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float dist = d.magnitude();
    // The zero test matters for a negative maxDelta, which otherwise moves away from the target
    // and would divide by zero here.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

// Blends length and direction separately: (2, 0, 0) to (0, 0, 4) at t = 0.5 has length 3 and is
// turned 45 degrees, giving about (2.12, 0, 2.12).
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    const float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    const Vector3 ua = a / la, ub = b / lb;
    const float length = la + (lb - la) * t;
    const float cosine = Mathf::Clamp(Dot(ua, ub), -1.0f, 1.0f);
    // Within about 1.8 degrees the cross product is too short to give a reliable axis, and a
    // straight blend is as good.
    if (cosine > 0.9995f) return LerpUnclamped(ua, ub, t).normalized() * length;
    Vector3 axis = Cross(ua, ub);
    if (axis.sqrMagnitude() < 1e-12f) {
        // Opposite: any axis at right angles to a will do; take the one closest to world up.
        const Vector3 ref = std::fabs(ua.y) < 0.9f ? Vector3::up() : Vector3::right();
        // Removing the part of ref along ua leaves a vector perpendicular to it.
        axis = ref - ua * Dot(ua, ref);
    }
    const float angle = std::acos(cosine) * Mathf::Rad2Deg * t;
    return (Quaternion::AngleAxis(angle, axis.normalized()) * ua) * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.magnitude();
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

}  // namespace engine
