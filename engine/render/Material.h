#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"

namespace engine {

// How a surface looks: a name and a colour. Shared between renderers through shared_ptr;
// a renderer's own copy comes from Renderer::material().
class Material {
public:
    std::string name;
    Color color = Color::white();

    Material() = default;
    Material(std::string name_, Color color_) : name(std::move(name_)), color(color_) {}

    static std::shared_ptr<Material> Create(std::string name, Color color = Color::white());
};

}  // namespace engine
