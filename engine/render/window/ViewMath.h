#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera;
class Transform;

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// A 4x4 matrix stored column by column, the layout glUniformMatrix4fv takes unchanged.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4 Identity() { return {}; }
    static Matrix4 Translation(Vector3 t);
    static Matrix4 Rotation(Quaternion q);
    static Matrix4 Scaling(Vector3 s);
    static Matrix4 TRS(Vector3 t, Quaternion q, Vector3 s);

    Matrix4 operator*(const Matrix4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // w = 1, no divide (affine matrices)
    // Determinant of the upper 3x3: negative for a mirroring transform, which flips winding.
    float Determinant3() const;
};

// Inverse transpose of the upper 3x3, column by column, for transforming normals.
struct Matrix3 {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vector3 Multiply(Vector3 v) const;
};
Matrix3 NormalMatrix(const Matrix4& model);

// An object's local-to-world matrix, from its world pose as Transform::TransformPoint applies
// it (position, rotation, lossyScale: no shear), so a mesh is drawn where its colliders and
// the camera's picking think it is.
Matrix4 LocalToWorld(const Transform& t);

// The camera's world-to-view matrix. View space is the camera's own: +x right, +y up and +z
// the viewing direction, as the engine's cameras look.
Matrix4 WorldToView(Vector3 cameraPosition, Quaternion cameraRotation);

// Perspective from left-handed view space to OpenGL clip space: distance along +z maps to
// depth -1 at the near plane and 1 at the far plane, and x, y keep their signs, so the
// viewport transform puts a point where Camera::WorldToScreenPoint says it is on screen.
Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);

// Projection times view for the camera and the screen size in Screen.
Matrix4 ViewProjection(const Camera& camera);

// Clip-space position to screen pixels (origin bottom-left) through a full-screen viewport;
// z is the clip w, the distance in front of the camera.
Vector3 ClipToScreen(Vector4 clip, float screenWidth, float screenHeight);

}  // namespace engine
