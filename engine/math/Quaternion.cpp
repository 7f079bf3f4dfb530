/*
 * Builds, combines, blends and decomposes rotations held as quaternions. Angles come in and go out
 * as degrees, while the trigonometry runs in radians. A zero axis or zero forward gives identity,
 * and the blends end in normalized(), since rotating a vector counts on unit length.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    // A quaternion holds half the angle: 90 degrees about up gives y = w = 0.7071.
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // z first, then x, then y, all about world axes: q = qy * qx * qz.
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    // Holds only for a unit quaternion. For 90 degrees about up and v = (0, 0, 1), t is (1.414, 0,
    // 0), v + t * w is (1, 0, 1) and the last cross adds (0, 0, -1), giving (1, 0, 0).
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

// Each branch solves first for a component well away from zero, then divides by s, four times that
// component. A half turn about up has trace -1 and m11 largest, so s = 4 and y = 1, where dividing
// by w = 0 would fail.
static Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Columns r, u, f of a rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Forward parallel to up: any right vector perpendicular to forward will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f);
    }
    r = r.normalized();
    // Already unit length, as f and r are perpendicular unit vectors.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    // For opposite vectors the cross product and 1 + d both vanish, so it makes a half turn about
    // an axis perpendicular to a, trying right x a first and up x a when a lies along right.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosom = Dot(a, b);
    // q and -q are the same rotation; flipping one sign makes the blend take the shorter way
    // round.
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float k0, k1;
    // Near-equal rotations would divide by a sine close to zero, so plain linear weights serve.
    // This also keeps a dot product rounded above 1 away from acos.
    if (cosom > 0.9995f) {
        k0 = 1.0f - t;
        k1 = t;
    } else {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        k0 = std::sin((1.0f - t) * omega) / sinom;
        k1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Rotations less than about 0.16 degrees apart count as equal; RotateTowards relies on this
    // exact zero to avoid dividing by it.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and 30 allowed, t is 1/3; the cap at 1 prevents overshoot.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of q = qy * qx * qz: read the matrix entries of the rotation.
    Quaternion q = normalized();
    float sx = 2.0f * (q.w * q.x - q.y * q.z);  // sin of the x angle
    sx = Mathf::Clamp(sx, -1.0f, 1.0f);
    float ex, ey, ez;
    // Looking straight up or down, the y and z turns share one axis, so z is set to 0 and y takes
    // the whole turn: Euler(90, 30, 10) reads back as (90, 20, 0).
    if (std::fabs(sx) > 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    } else {
        ex = std::asin(sx);
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    auto wrap = [](float deg) {
        // fmod keeps the sign, so -30 stays negative and becomes 330.
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

}  // namespace engine
