#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws its object with a material. Enable or disable it with SetEnabled.
class Renderer : public Component {
public:
    // The material as assigned; shared with whoever else holds it. May be null.
    std::shared_ptr<Material> sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material. The first call after a shared one was assigned replaces it
    // with a private copy (named "<name> (Instance)") so that edits touch only this renderer;
    // a material assigned with SetMaterial counts as the renderer's own and is not copied.
    // Null while no material is assigned.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material);

private:
    std::shared_ptr<Material> material_;
    bool own_ = false;
};

}  // namespace engine
