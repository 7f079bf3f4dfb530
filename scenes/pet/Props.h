#pragma once
#include <memory>

#include "engine/math/Mesh.h"

// Meshes that make the props read as what they are, made once and shared.
namespace pet::props {

std::shared_ptr<engine::Mesh> Fish();      // about 1 long along z, tail at -z, 0.45 tall
std::shared_ptr<engine::Mesh> Sausage();   // a bent sausage about 1 long along z
std::shared_ptr<engine::Mesh> Loaf();      // a domed loaf 1 x 0.7 x 1.4 (x, y, z), flat underneath
std::shared_ptr<engine::Mesh> Wedge();     // a cheese wedge: a third of a round, 1 across, 0.5 tall
std::shared_ptr<engine::Mesh> Carrot();    // a tapering root 1 long along y, tip down
std::shared_ptr<engine::Mesh> Leaf();      // a flat leaf 1 long along y

}  // namespace pet::props
