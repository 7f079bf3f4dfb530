/*
 * Turns the active objects of a scene into draw records, and their meshes into the plain float and
 * index arrays a renderer can merge into large buffers. BuildVertexData makes the six-float local
 * layout that AppendWorldVertexData and BuildCreaseLines both read, and AppendWorldLineData turns
 * the creases into quads. The Append functions add to what the arrays already hold, while the
 * Build functions replace it. StillGroups keeps state between calls: it follows each record's
 * object pointer from frame to frame to tell still opaque draws from moving ones.
 */
#include "engine/render/window/SceneDraws.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

std::vector<MeshDraw> CollectMeshDraws(Runtime& runtime) {
    std::vector<MeshDraw> out;
    runtime.ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        auto* renderer = go.GetComponent<MeshRenderer>();
        if (!renderer || !renderer->isActiveAndEnabled()) return;
        auto* filter = go.GetComponent<MeshFilter>();
        if (!filter) return;
        std::shared_ptr<Mesh> mesh = filter->sharedMesh();
        if (!mesh || mesh->vertices.empty() || mesh->triangles.empty()) return;
        auto material = renderer->sharedMaterial();
        // The record shares ownership of the mesh and so keeps it alive, but holds the object by
        // plain pointer, which does not.
        out.push_back({std::move(mesh), LocalToWorld(*go.transform()),
                       material ? material->color : kMissingMaterialColor, &go});
    });
    return out;
}

bool BuildVertexData(const Mesh& mesh, std::vector<float>& vertices, std::vector<uint32_t>& indices) {
    // A mesh that fails validation leaves both output arrays as they were, so the caller must look
    // at the result before using them.
    if (!mesh.Validate().empty()) return false;
    const Mesh* source = &mesh;
    Mesh withNormals;
    // Without one normal per vertex the normals are computed on a local copy, since the mesh
    // itself is const here.
    if (mesh.normals.size() != mesh.vertices.size()) {
        withNormals.vertices = mesh.vertices;
        withNormals.triangles = mesh.triangles;
        withNormals.RecalculateNormals();
        source = &withNormals;
    }
    vertices.clear();
    vertices.reserve(source->vertices.size() * 6);
    for (size_t i = 0; i < source->vertices.size(); ++i) {
        Vector3 p = source->vertices[i], n = source->normals[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    indices.assign(source->triangles.begin(), source->triangles.end());
    return true;
}

void AppendWorldVertexData(const std::vector<float>& local, const std::vector<uint32_t>& localIndices,
                           const Matrix4& model, Color color, std::vector<float>& vertices,
                           std::vector<uint32_t>& indices) {
    const Matrix3 normalMatrix = NormalMatrix(model);
    // Must be read before the resize below: it is the number of vertices already in the array, and
    // it shifts this mesh's indices past them. With 8 vertices present, local index 2 becomes 10.
    const auto first = static_cast<uint32_t>(vertices.size() / kWorldVertexFloats);
    size_t at = vertices.size();
    vertices.resize(at + local.size() / 6 * kWorldVertexFloats);
    float* out = vertices.data() + at;
    for (size_t i = 0; i + 5 < local.size(); i += 6, out += kWorldVertexFloats) {
        Vector3 p = model.MultiplyPoint({local[i], local[i + 1], local[i + 2]});
        Vector3 n = normalMatrix.Multiply({local[i + 3], local[i + 4], local[i + 5]}).normalized();
        const float v[kWorldVertexFloats] = {p.x, p.y, p.z, n.x, n.y, n.z, color.r, color.g, color.b, color.a};
        std::copy(v, v + kWorldVertexFloats, out);
    }
    // A negative determinant means the transform mirrors the mesh and reverses its winding.
    // Swapping the last two corners, so that 0, 1, 2 is stored as 0, 2, 1, turns the faces outward
    // again.
    const bool mirrored = model.Determinant3() < 0;
    indices.reserve(indices.size() + localIndices.size());
    for (size_t t = 0; t + 2 < localIndices.size(); t += 3) {
        indices.push_back(first + localIndices[t]);
        indices.push_back(first + localIndices[mirrored ? t + 2 : t + 1]);
        indices.push_back(first + localIndices[mirrored ? t + 1 : t + 2]);
    }
}

namespace {

// A corner's place on a grid a tenth of a millimetre fine: the same corner of two faces
// lands on the same cell.
std::tuple<long, long, long> Cell(const float* p) {
    // For example, 0.12341 and 0.12344 both round to 1234 and count as one place.
    auto q = [](float v) { return std::lround(static_cast<double>(v) * 1e4); };
    return {q(p[0]), q(p[1]), q(p[2])};
}

Vector3 At(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

void BuildCreaseLines(const std::vector<float>& local, const std::vector<uint32_t>& indices, std::vector<float>& lines) {
    lines.clear();
    // Each corner's place numbered once.
    std::map<std::tuple<long, long, long>, uint32_t> places;
    // Vertices that differ only in their normals share a place number here, which lets faces with
    // split vertices still meet at an edge. A place already in the map keeps its first number; a
    // new one gets the next.
    std::vector<uint32_t> placeOf(local.size() / 6);
    for (size_t v = 0; v < placeOf.size(); ++v)
        placeOf[v] = places.emplace(Cell(&local[v * 6]), static_cast<uint32_t>(places.size())).first->second;
    // The faces along each edge, by the places of its ends (lower first).
    struct Side {
        Vector3 face;
        uint32_t a, b;  // the edge's vertices on this face, in the order of the places
    };
    struct Edge {
        // An edge with a single face keeps crease false, so the open border of a surface gets no
        // line.
        Side first;
        int faces = 0;
        bool crease = false;
    };
    std::map<std::pair<uint32_t, uint32_t>, Edge> edges;
    // Two unit normals whose dot product is below this cosine are more than kCreaseDegrees apart.
    const float fold = std::cos(kCreaseDegrees * 3.14159265f / 180);
    auto sameNormal = [&](uint32_t u, uint32_t v) {
        return Vector3::Dot(At(&local[u * 6 + 3]), At(&local[v * 6 + 3])) > 0.999f;
    };
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t c[3] = {indices[t], indices[t + 1], indices[t + 2]};
        Vector3 p0 = At(&local[c[0] * 6]), p1 = At(&local[c[1] * 6]), p2 = At(&local[c[2] * 6]);
        Vector3 face = Vector3::Cross(p1 - p0, p2 - p0);
        if (face.magnitude() < 1e-12f) continue;  // no area, no way it faces
        face = face.normalized();
        for (int k = 0; k < 3; ++k) {
            uint32_t a = c[k], b = c[(k + 1) % 3];
            if (placeOf[a] == placeOf[b]) continue;
            // Neighbouring faces usually walk their shared edge in opposite directions. Ordering
            // the ends by place gives both the same key, and makes a and b here stand at the same
            // corners as e.first.a and e.first.b.
            if (placeOf[a] > placeOf[b]) std::swap(a, b);
            Edge& e = edges[{placeOf[a], placeOf[b]}];
            if (++e.faces == 1) {
                e.first = {face, a, b};
            } else if (e.faces == 2) {
                // A sharp fold alone is not enough: if the vertex normals agree at both ends,
                // within about 2.6 degrees, the surface is shaded smoothly across the edge and
                // gets no line. A difference at one end suffices.
                e.crease = Vector3::Dot(face, e.first.face) < fold &&
                           !(sameNormal(a, e.first.a) && sameNormal(b, e.first.b));
            } else {
                e.crease = false;  // more than two faces on one edge: not a surface's fold
            }
        }
    }
    for (const auto& [key, e] : edges) {
        if (!e.crease) continue;
        const float* a = &local[e.first.a * 6];
        const float* b = &local[e.first.b * 6];
        lines.insert(lines.end(), {a[0], a[1], a[2], b[0], b[1], b[2]});
    }
}

void AppendWorldLineData(const std::vector<float>& lines, const Matrix4& model, Color color,
                         std::vector<float>& vertices, std::vector<uint32_t>& indices) {
    for (size_t i = 0; i + 5 < lines.size(); i += 6) {
        const Vector3 a = model.MultiplyPoint(At(&lines[i])), b = model.MultiplyPoint(At(&lines[i + 3]));
        // One segment becomes four vertices and two triangles. Each vertex carries both ends of
        // the segment and a side of 1 or -1, so the line's direction is known at every corner and
        // the width can be applied later.
        const auto first = static_cast<uint32_t>(vertices.size() / kLineVertexFloats);
        // Seen from b, a's left is b's right: the sides are given so that 0-3 go round the quad.
        const struct {
            Vector3 self, other;
            float side;
        } corners[4] = {{a, b, 1}, {a, b, -1}, {b, a, 1}, {b, a, -1}};
        for (const auto& c : corners)
            vertices.insert(vertices.end(), {c.self.x, c.self.y, c.self.z, c.other.x, c.other.y, c.other.z, color.r,
                                             color.g, color.b, c.side});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

// Passing one call's result as the next call's `h` chains several blocks into one hash, and the
// order of the blocks matters.
uint64_t HashBytes(uint64_t h, const void* data, size_t bytes) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Expects one call per frame, with meshHashes running parallel to draws; the three lists receive
// indices into draws. The returned signature covers the still draws alone, in order, so movement
// elsewhere does not disturb it while a changed still set alters it.
uint64_t StillGroups::Sort(const std::vector<MeshDraw>& draws, const std::vector<uint64_t>& meshHashes,
                           std::vector<size_t>& moving, std::vector<size_t>& still, std::vector<size_t>& translucent) {
    ++frame_;
    moving.clear();
    still.clear();
    translucent.clear();
    uint64_t signature = kHashStart;
    for (size_t i = 0; i < draws.size(); ++i) {
        const MeshDraw& d = draws[i];
        // Translucent draws skip the tracking, so an object that turns translucent loses its track
        // below and must settle again once opaque.
        if (d.color.a < 1) {
            translucent.push_back(i);
            continue;
        }
        if (!d.source) {
            moving.push_back(i);
            continue;
        }
        Track& t = tracks_[d.source];
        // Still means present in the previous call with the same mesh, content, colour and matrix.
        // Missing one frame breaks the run, and so does a second draw from the same source in one
        // frame, because seen then already equals frame_.
        bool same = t.seen + 1 == frame_ && t.mesh == d.mesh.get() && t.hash == meshHashes[i] && t.color == d.color &&
                    std::equal(t.model.m, t.model.m + 16, d.model.m);
        // A first appearance or any change counts as 0 and each unchanged frame adds one; the draw
        // joins the still list when the count reaches kSettleFrames.
        t.stillFrames = same ? t.stillFrames + 1 : 0;
        t.mesh = d.mesh.get();
        t.hash = meshHashes[i];
        t.model = d.model;
        t.color = d.color;
        t.seen = frame_;
        if (t.stillFrames < kSettleFrames) {
            moving.push_back(i);
            continue;
        }
        still.push_back(i);
        signature = HashBytes(signature, &d.source, sizeof d.source);
        signature = HashBytes(signature, &t.hash, sizeof t.hash);
        signature = HashBytes(signature, d.model.m, sizeof d.model.m);
        signature = HashBytes(signature, &d.color, sizeof d.color);
    }
    // Gone from the scene: forgotten, so a new object at a freed address starts afresh.
    for (auto it = tracks_.begin(); it != tracks_.end();)
        it = it->second.seen == frame_ ? std::next(it) : tracks_.erase(it);
    return signature;
}

uint64_t MeshContentHash(const Mesh& mesh) {
    uint64_t h = kHashStart;
    auto mix = [&h](const void* data, size_t bytes) { h = HashBytes(h, data, bytes); };
    // The sizes go in first to mark where each array ends. Otherwise two positions and one normal
    // could hash like one position and two normals holding the same values.
    size_t sizes[3] = {mesh.vertices.size(), mesh.normals.size(), mesh.triangles.size()};
    mix(sizes, sizeof sizes);
    mix(mesh.vertices.data(), mesh.vertices.size() * sizeof(Vector3));
    mix(mesh.normals.data(), mesh.normals.size() * sizeof(Vector3));
    mix(mesh.triangles.data(), mesh.triangles.size() * sizeof(int));
    return h;
}

// Whether all eight corners of the mesh's bounds lie beyond one side of the view: such a mesh
// cannot show, and a software renderer would still work through every vertex of it.
bool OutOfView(const MeshDraw& draw, const Matrix4& viewProjection) {
    const Vector3 lo = draw.mesh->boundsMin(), hi = draw.mesh->boundsMax();
    Matrix4 toClip = viewProjection * draw.model;
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner choose the bounds: corner 5 is binary 101 and takes hi.x, lo.y and
        // hi.z.
        Vector4 c = toClip * Vector4{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z, 1};
        // Comparing with w instead of dividing by it keeps the tests meaningful for corners behind
        // the camera, where w can be negative or zero.
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    // All eight corners must be beyond the same side. A box larger than the view can have every
    // corner outside yet spread over different sides, and it is kept.
    for (int side : outside)
        if (side == 8) return true;
    return false;
}

}  // namespace engine
