#pragma once
#include <memory>

#include "engine/math/Mesh.h"
#include "engine/math/Vector.h"

// Meshes that make the props read as what they are, made once and shared.
namespace pet::props {

std::shared_ptr<engine::Mesh> Fish();      // about 1 long along z, tail at -z, 0.45 tall
std::shared_ptr<engine::Mesh> Sausage();   // a bent sausage about 1 long along z
std::shared_ptr<engine::Mesh> Loaf();      // a domed loaf 1 x 0.7 x 1.4 (x, y, z), flat underneath
std::shared_ptr<engine::Mesh> Wedge();     // a cheese wedge: a third of a round, 1 across, 0.5 tall
std::shared_ptr<engine::Mesh> Carrot();    // a tapering root 1 long along y, tip down
std::shared_ptr<engine::Mesh> Leaf();      // a flat leaf 1 long along y

}  // namespace pet::props

namespace engine {
class GameObject;
}

namespace pet::props {

// A mesh made in world units, fitted to an object of that scale (so that it shows at its
// world size): the vertices divided by the scale, the normals turned to match. Made once for
// each mesh and scale.
std::shared_ptr<engine::Mesh> Fitted(const std::shared_ptr<engine::Mesh>& mesh, engine::Vector3 scale);

// Gives a food of the kitchen its shape by name (apple, cheese, sausage, bread, fish, carrot):
// its own mesh changes; its collider, body, material and name stay as they are. Other names
// are left alone. Also for the store's copies.
void DressFood(engine::GameObject& food);
// The juice glass as a tumbler, its juice filling it to below the brim.
void DressGlass(engine::GameObject& glass);

}  // namespace pet::props
