/*
 * Builds the collision shape from a shared mesh, as a convex hull or as the triangles themselves.
 * Changed settings go through ShapeChanged, and MakeShape reads the mesh afresh.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/detail/Shapes.h"

namespace engine {

// An equal pointer is not skipped, so setting the same mesh again picks up edited vertices.
void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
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
    // Scale is baked into the points: (1, 2, 3) at scale (2, 1, 1) becomes (2, 2, 3).
    for (const Vector3& v : mesh_->vertices) points.push_back(Vector3::Scale(v, scale));
    if (convex || convex_) return detail::MakeHull(points);
    // Hulls ignore triangles, so only this path checks them.
    if (mesh_->triangles.empty()) return fail("has no triangles");
    if (std::string problem = mesh_->Validate(); !problem.empty()) return fail("has a bad mesh: " + problem);
    return detail::MakeTriangleMesh(points, mesh_->triangles);
}

}  // namespace engine
