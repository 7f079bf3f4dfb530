#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// World-space triangles gathered for a bake. Each triangle carries the area it would get if
// it turns out walkable (1 + the source's area index), or 0 for geometry that only blocks.
struct NavMeshGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    std::vector<uint8_t> areas;   // one per triangle

    int AddVertex(Vector3 v);
    void AddTriangle(int a, int b, int c, uint8_t area);
    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(areas.size()); }
};

}  // namespace engine
