#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/math/Mesh.h"
#include "engine/render/window/ViewMath.h"

namespace engine {

class Runtime;

// One mesh to draw this frame.
struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    Matrix4 model;
    Color color;
};

// Shown for a renderer without a material, loud enough to be noticed.
inline constexpr Color kMissingMaterialColor{1, 0, 1, 1};

// Every enabled MeshRenderer on an active object whose MeshFilter holds a non-empty mesh, in
// hierarchy order.
std::vector<MeshDraw> CollectMeshDraws(Runtime& runtime);

// Whether the mesh's bounds lie wholly beyond one side of the view (it cannot show).
bool OutOfView(const MeshDraw& draw, const Matrix4& viewProjection);

// Position then normal for each vertex, and the triangle list as 32-bit indices, ready for
// upload. A mesh without one normal per vertex gets normals worked out from its triangles.
// False (with nothing written) for a triangle list that Mesh::Validate rejects.
bool BuildVertexData(const Mesh& mesh, std::vector<float>& vertices, std::vector<uint32_t>& indices);

// Changes whenever the geometry does, so an uploaded copy can be told stale: game code edits
// a mesh in place through MeshFilter::mesh().
uint64_t MeshContentHash(const Mesh& mesh);

}  // namespace engine
