#pragma once
#include <memory>
#include <string>

#include "engine/math/Mesh.h"

namespace engine {

class GameObject;
class Transform;

// Sizes: cube 1 on each side; sphere diameter 1; capsule radius 0.5, height 2 along y;
// plane 10 x 10 in x-z facing +y; quad 1 x 1 in x-y facing -z; cylinder radius 0.5, height 2
// along y, capped; cone base radius 0.5 at y -0.5, tip at y 0.5, capped. All centred on the
// origin.
enum class PrimitiveType { Cube, Sphere, Capsule, Plane, Quad, Cylinder, Cone };

// A fresh mesh of that shape with normals (each call makes a new one).
std::shared_ptr<Mesh> CreatePrimitiveMesh(PrimitiveType type);
// An object with a MeshFilter showing that shape and a MeshRenderer with a white material.
// Colliders are the scene's business.
GameObject* CreatePrimitive(PrimitiveType type, std::string name = "", Transform* parent = nullptr);

}  // namespace engine
