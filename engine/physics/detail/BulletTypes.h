#pragma once
// Internal to engine/physics: Bullet headers, conversions and the shape holder.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine::detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// What a Bullet object stands for, in its user index; its user pointer is the Collider (a
// static collider or a trigger) or the Rigidbody (its solid colliders, as a compound).
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// A collider's Bullet shape and the geometry it points into (declared first, freed last).
struct ColliderShape {
    std::vector<btScalar> vertices;  // triangle meshes: x, y, z per vertex, scaled
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btCollisionShape> shape;
};

}  // namespace engine::detail
