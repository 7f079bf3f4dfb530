/*
 * Gives out materials for sharing or for private editing; own_ records whether material_ is
 * already private.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    own_ = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (material_ && !own_) {
        // Copied field by field: anything added to Material must be passed on here too.
        material_ = std::make_shared<Material>(material_->name + " (Instance)", material_->color);
        own_ = true;
    }
    return material_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    own_ = material_ != nullptr;
}

}  // namespace engine
