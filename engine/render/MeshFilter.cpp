/*
 * Tracks in own_ whether the held mesh may be edited as it is or must be cloned before mesh()
 * hands it out.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    own_ = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (mesh_ && !own_) {
        mesh_ = mesh_->Clone();
        own_ = true;
    }
    return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    own_ = mesh_ != nullptr;
}

}  // namespace engine
