/*
 * Builds the matrices that carry a point from an object's own space to world, view and clip space,
 * and turns the clip position into screen pixels. Matrices multiply column vectors, so the
 * right-hand factor of a product acts first: ViewProjection applies WorldToView, then Perspective.
 * Builders start from the identity that a default Matrix4 holds and write only the entries that
 * differ. Everything is computed from the arguments, with no state kept between calls.
 */
#include "engine/render/window/ViewMath.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

Matrix4 Matrix4::Translation(Vector3 t) {
    Matrix4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// Expects a unit quaternion, since nothing here normalises it. A quarter turn about z (z = w =
// 0.7071) gives at(1, 0) = 1 and at(0, 1) = -1, so +x turns to +y.
Matrix4 Matrix4::Rotation(Quaternion q) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4 r;
    r.at(0, 0) = 1 - 2 * (y * y + z * z);
    r.at(0, 1) = 2 * (x * y - z * w);
    r.at(0, 2) = 2 * (x * z + y * w);
    r.at(1, 0) = 2 * (x * y + z * w);
    r.at(1, 1) = 1 - 2 * (x * x + z * z);
    r.at(1, 2) = 2 * (y * z - x * w);
    r.at(2, 0) = 2 * (x * z - y * w);
    r.at(2, 1) = 2 * (y * z + x * w);
    r.at(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4 Matrix4::Scaling(Vector3 s) {
    Matrix4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Matrix4 Matrix4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4 r = Rotation(q);
    // Scaling the rotation's columns equals Rotation * Scaling: the scale acts first, along the
    // object's own axes. The translation column is left out, so the scale never stretches the
    // position.
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
            r.at(row, col) = sum;
        }
    return r;
}

Vector4 Matrix4::operator*(Vector4 v) const {
    float in[4] = {v.x, v.y, v.z, v.w};
    float out[4];
    for (int row = 0; row < 4; ++row)
        out[row] = at(row, 0) * in[0] + at(row, 1) * in[1] + at(row, 2) * in[2] + at(row, 3) * in[3];
    return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    return {r.x, r.y, r.z};
}

float Matrix4::Determinant3() const {
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

Vector3 Matrix3::Multiply(Vector3 v) const {
    return {m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
            m[2] * v.x + m[5] * v.y + m[8] * v.z};
}

Matrix3 NormalMatrix(const Matrix4& a) {
    // The inverse transpose is the cofactor matrix over the determinant. Dividing by a
    // negative determinant keeps mirrored normals pointing out of the surface.
    float det = a.Determinant3();
    Matrix3 r;
    // r is still the identity here, so normals pass through unchanged instead of being divided by
    // almost zero.
    if (std::fabs(det) < 1e-12f) return r;  // degenerate scale: the normals do not matter
    auto c = [&](int row, int col) {
        // r0 and r1 are the two rows left when `row` is struck out, in ascending order (row 1
        // leaves 0 and 2); c0 and c1 do the same for columns. For a scale of (2, 1, 1) the
        // determinant is 2 and c(0, 0) is 1 / 2, so results are not unit length.
        int r0 = row == 0 ? 1 : 0, r1 = row == 2 ? 1 : 2;
        int c0 = col == 0 ? 1 : 0, c1 = col == 2 ? 1 : 2;
        float minor = a.at(r0, c0) * a.at(r1, c1) - a.at(r0, c1) * a.at(r1, c0);
        return ((row + col) % 2 ? -minor : minor) / det;
    };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r.m[col * 3 + row] = c(row, col);
    return r;
}

Matrix4 LocalToWorld(const Transform& t) {
    return Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
}

Matrix4 WorldToView(Vector3 cameraPosition, Quaternion cameraRotation) {
    // The translation must act first, bringing the camera to the origin; the other way round, the
    // offset would be taken along the wrong axes.
    return Matrix4::Rotation(Quaternion::Inverse(cameraRotation)) * Matrix4::Translation(-cameraPosition);
}

Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    float f = 1.0f / std::tan(verticalFovDegrees * 0.5f * Mathf::Deg2Rad);
    Matrix4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Depth is linear in z before the divide by w. With near 1 and far 3 these two entries are 2
    // and -3: z = 1 gives (2 - 3) / 1 = -1, and z = 3 gives (6 - 3) / 3 = 1. The planes must
    // differ.
    r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.at(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    // Clip w becomes the view-space z, which makes the later divide shrink distant things. The
    // identity's 1 in the corner has to be cleared, or w would be z + 1.
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
}

Matrix4 ViewProjection(const Camera& camera) {
    const Transform* t = camera.transform();
    return Perspective(camera.fieldOfView, camera.aspect(), camera.nearClipPlane, camera.farClipPlane) *
           WorldToView(t->position(), t->rotation());
}

Vector3 ClipToScreen(Vector4 clip, float screenWidth, float screenHeight) {
    if (std::fabs(clip.w) < 1e-12f) return {0, 0, clip.w};
    return {(clip.x / clip.w + 1.0f) * 0.5f * screenWidth, (clip.y / clip.w + 1.0f) * 0.5f * screenHeight, clip.w};
}

}  // namespace engine
