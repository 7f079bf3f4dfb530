#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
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
    const void* source = nullptr;  // what it draws (its object): tells a still draw from a moved one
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

// FNV-1a over `bytes` bytes, going on from `h` (kHashStart for a fresh hash): the renderer's
// one hash, for mesh contents and the sets of draws alike.
inline constexpr uint64_t kHashStart = 1469598103934665603ull;
uint64_t HashBytes(uint64_t h, const void* data, size_t bytes);

// Vertex data as BuildVertexData makes it (`local`: position, normal; `indices`) appended in
// world space through `model`, with the colour after each normal (ten floats a vertex):
// normals go through the normal matrix, and a mirroring transform's triangles are turned
// round so that every triangle keeps the unmirrored winding. Many meshes in one buffer,
// drawn in one call.
void AppendWorldVertexData(const std::vector<float>& local, const std::vector<uint32_t>& localIndices,
                           const Matrix4& model, Color color, std::vector<float>& vertices,
                           std::vector<uint32_t>& indices);
inline constexpr int kWorldVertexFloats = 10;

// The ink lines of a mesh: its creases, where two faces meet at a fold sharper than
// kCreaseDegrees and each side keeps its own normals (a box's twelve edges; nothing on a
// smooth shape, whose faces share their corners' normals, however coarse it is). Made from
// vertex data as BuildVertexData makes it; corners are matched by position, so faces that do
// not share vertices still meet. Each line as its two ends, six floats, in a fixed order.
inline constexpr float kCreaseDegrees = 35;
void BuildCreaseLines(const std::vector<float>& local, const std::vector<uint32_t>& indices, std::vector<float>& lines);

// Crease lines (as BuildCreaseLines makes them) appended in world space through `model` as
// quads a few pixels wide, widened on screen by the line shader: four vertices a line, each
// its own end, the other end, the ink's tint (the object's colour) and the side of the line
// it lies on (+1 or -1), kLineVertexFloats floats; two triangles a line.
void AppendWorldLineData(const std::vector<float>& lines, const Matrix4& model, Color color,
                         std::vector<float>& vertices, std::vector<uint32_t>& indices);
inline constexpr int kLineVertexFloats = 10;

// Tells the opaque draws that have kept still from those that move, frame by frame. A draw
// counts as still once its mesh, pose and colour have stayed the same for kSettleFrames
// frames in a row; the still set's signature changes whenever what it holds does, so a
// buffer made of it is built again only then.
class StillGroups {
public:
    static constexpr int kSettleFrames = 30;

    // `meshHashes` holds MeshContentHash of each draw's mesh. Sorts the draws' indices (in
    // their order) into `moving` (opaque, moved lately or without a source), `still` and
    // `translucent`; returns the still set's signature.
    uint64_t Sort(const std::vector<MeshDraw>& draws, const std::vector<uint64_t>& meshHashes,
                  std::vector<size_t>& moving, std::vector<size_t>& still, std::vector<size_t>& translucent);

private:
    struct Track {
        const Mesh* mesh = nullptr;
        uint64_t hash = 0;
        Matrix4 model;
        Color color;
        int stillFrames = 0;
        uint64_t seen = 0;
    };
    std::unordered_map<const void*, Track> tracks_;
    uint64_t frame_ = 0;
};

}  // namespace engine
