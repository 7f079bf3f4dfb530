#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Mesh.h"

namespace engine {

// Holds the mesh its object shows.
class MeshFilter : public Component {
public:
    // The mesh shown; shared with whoever else holds it. May be null.
    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // The object's own, writable mesh. The first call copies the shared mesh and shows the copy
    // from then on (sharedMesh() returns the copy too); later calls return the same copy until
    // another mesh is assigned. Null while no mesh is assigned.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh);  // assigned as the object's own: not copied

private:
    std::shared_ptr<Mesh> mesh_;
    bool own_ = false;
};

}  // namespace engine
