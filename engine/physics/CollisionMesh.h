#pragma once
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// Triangle geometry for a MeshCollider: vertices in the object's local space and three vertex
// indices per triangle. Shared between colliders by pointer; a render mesh converts to it.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

}  // namespace engine
