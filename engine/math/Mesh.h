#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// Triangle geometry, shared by drawing (MeshFilter) and collision (MeshCollider). Front faces
// wind clockwise seen from the front (normals by the left-hand rule: normal = cross(b - a, c - a)).
class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;   // one per vertex once set or recalculated
    std::vector<int> triangles;     // three vertex indices per triangle

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    // Smooth vertex normals from the triangles, weighted by area. A triangle list whose length
    // is not a multiple of three or that names a missing vertex logs an error and leaves the
    // normals as they were.
    bool RecalculateNormals();
    // Empty when the triangle list is well formed, else what is wrong with it.
    std::string Validate() const;
    // Smallest box holding every vertex; both zero for an empty mesh.
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;

    std::shared_ptr<Mesh> Clone() const;  // a deep copy, named "<name> Instance"
};

}  // namespace engine
