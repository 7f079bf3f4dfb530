/*
 * Builds materials that are owned through shared_ptr from the start.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), color);
}

}  // namespace engine
