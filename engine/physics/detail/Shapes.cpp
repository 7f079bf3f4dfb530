#include "engine/physics/detail/Shapes.h"

#include <algorithm>

namespace engine::detail {

namespace {

// Smaller sizes would make Bullet's margins larger than the shapes themselves.
constexpr float kMinSize = 1e-4f;
// Bullet rounds convex shapes by a margin. Boxes keep it inside their extents; hulls grow by it,
// so theirs is kept small.
constexpr float kBoxMargin = 0.04f;
constexpr float kHullMargin = 0.005f;

std::unique_ptr<ColliderShape> Holding(btCollisionShape* shape) {
    auto s = std::make_unique<ColliderShape>();
    s->shape.reset(shape);
    return s;
}

}  // namespace

std::unique_ptr<ColliderShape> MakeBox(Vector3 h) {
    btVector3 half(std::max(h.x, kMinSize), std::max(h.y, kMinSize), std::max(h.z, kMinSize));
    auto* box = new btBoxShape(half);
    // The margin stays inside the box: at most half its thinnest side.
    box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x(), half.y(), half.z()})));
    return Holding(box);
}

std::unique_ptr<ColliderShape> MakeSphere(float radius) { return Holding(new btSphereShape(std::max(radius, kMinSize))); }

std::unique_ptr<ColliderShape> MakeCapsule(float radius, float cylinder, int axis) {
    float r = std::max(radius, kMinSize);
    float h = std::max(cylinder, 0.0f);
    if (axis == 0) return Holding(new btCapsuleShapeX(r, h));
    if (axis == 2) return Holding(new btCapsuleShapeZ(r, h));
    return Holding(new btCapsuleShape(r, h));
}

std::unique_ptr<ColliderShape> MakeHull(const std::vector<Vector3>& points) {
    auto* hull = new btConvexHullShape();
    for (const Vector3& p : points) hull->addPoint(ToBt(p), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    return Holding(hull);
}

std::unique_ptr<ColliderShape> MakeTriangleMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    auto s = std::make_unique<ColliderShape>();
    s->vertices.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) s->vertices.insert(s->vertices.end(), {v.x, v.y, v.z});
    s->indices = triangles;
    s->triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(s->indices.size() / 3), s->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices.size()), s->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    s->shape = std::make_unique<btBvhTriangleMeshShape>(s->triangles.get(), true);
    return s;
}

}  // namespace engine::detail
