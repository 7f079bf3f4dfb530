#pragma once
// Internal to engine/physics: the Bullet shapes behind the colliders, already scaled.
#include <memory>
#include <vector>

#include "engine/physics/detail/BulletTypes.h"

namespace engine::detail {

std::unique_ptr<ColliderShape> MakeBox(Vector3 halfExtents);
std::unique_ptr<ColliderShape> MakeSphere(float radius);
// `cylinder` is the length between the centres of the two end spheres; axis 0, 1 or 2.
std::unique_ptr<ColliderShape> MakeCapsule(float radius, float cylinder, int axis);
std::unique_ptr<ColliderShape> MakeHull(const std::vector<Vector3>& points);
std::unique_ptr<ColliderShape> MakeTriangleMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles);

}  // namespace engine::detail
