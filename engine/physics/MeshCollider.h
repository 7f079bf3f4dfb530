#pragma once
#include <memory>

#include "engine/math/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

// Triangle geometry. Static colliders use the triangles themselves (rays and sweeps hit both
// faces); colliders that move with a body, triggers and `convex` ones use the convex hull of the
// vertices. The mesh is read when the shape is built: set it again after changing it.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

protected:
    std::unique_ptr<detail::ColliderShape> MakeShape(Vector3 scale, bool convex) const override;

private:
    std::shared_ptr<const Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
