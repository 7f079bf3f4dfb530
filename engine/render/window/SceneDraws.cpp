#include "engine/render/window/SceneDraws.h"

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
        out.push_back({std::move(mesh), LocalToWorld(*go.transform()),
                       material ? material->color : kMissingMaterialColor});
    });
    return out;
}

bool BuildVertexData(const Mesh& mesh, std::vector<float>& vertices, std::vector<uint32_t>& indices) {
    if (!mesh.Validate().empty()) return false;
    const Mesh* source = &mesh;
    Mesh withNormals;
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

uint64_t MeshContentHash(const Mesh& mesh) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](const void* data, size_t bytes) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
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
        Vector4 c = toClip * Vector4{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z, 1};
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (int side : outside)
        if (side == 8) return true;
    return false;
}

}  // namespace engine
