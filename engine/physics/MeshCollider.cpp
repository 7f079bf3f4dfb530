#include "engine/physics/MeshCollider.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/Shapes.h"
#include "engine/platform/Log.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    ShapeChanged();
}

std::unique_ptr<detail::ColliderShape> MeshCollider::MakeShape(Vector3 scale, bool convex) const {
    auto fail = [&](const std::string& why) {
        Log::Error("MeshCollider on '" + gameObject()->name() + "' " + why + "; it collides with nothing");
        return nullptr;
    };
    if (!mesh_ || mesh_->vertices.empty()) return fail("has no vertices");
    std::vector<Vector3> points;
    points.reserve(mesh_->vertices.size());
    for (const Vector3& v : mesh_->vertices) points.push_back(Vector3::Scale(v, scale));
    if (convex || convex_) return detail::MakeHull(points);
    const auto& t = mesh_->triangles;
    if (t.empty() || t.size() % 3 != 0) return fail("needs three indices per triangle");
    for (int i : t)
        if (i < 0 || i >= static_cast<int>(points.size())) return fail("has a triangle index out of range");
    return detail::MakeTriangleMesh(points, t);
}

}  // namespace engine
