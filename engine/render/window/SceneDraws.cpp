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

}  // namespace engine
