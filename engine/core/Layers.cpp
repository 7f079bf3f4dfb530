/*
 * Keeps the process-wide table of 32 layer names and translates between names and numbers. The
 * table starts out blank, and an empty name for layer 0 is the sign that the built-in names must
 * be filled in before use.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names;
    return names;
}
}  // namespace

void LayerMask::ResetNames() {
    auto& n = Names();
    n.fill("");
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

int LayerMask::NameToLayer(std::string_view name) {
    auto& n = Names();
    if (n[0].empty()) ResetNames();
    // Unnamed layers are skipped, so an empty name gives -1 and not 3, the first gap in the
    // built-in table.
    for (int i = 0; i < 32; ++i)
        if (!n[static_cast<size_t>(i)].empty() && n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    auto& n = Names();
    if (n[0].empty()) ResetNames();
    return n[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) return;
    auto& n = Names();
    if (n[0].empty()) ResetNames();
    n[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace engine
