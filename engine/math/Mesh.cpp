/*
 * Checks a mesh's triangle list, rebuilds its vertex normals, measures its bounds and copies it.
 * The normals pass runs Validate first and then indexes the vertices unchecked, so it relies on a
 * list of whole triangles with indices in range.
 */
#include "engine/math/Mesh.h"

#include "engine/base/Log.h"

namespace engine {

std::string Mesh::Validate() const {
    if (triangles.size() % 3 != 0)
        return "the triangle list has " + std::to_string(triangles.size()) + " indices, not a multiple of 3";
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || triangles[i] >= vertexCount())
            return "triangle index " + std::to_string(i) + " names vertex " + std::to_string(triangles[i]) +
                   " of " + std::to_string(vertexCount());
    return {};
}

bool Mesh::RecalculateNormals() {
    if (std::string problem = Validate(); !problem.empty()) {
        Log::Error("Mesh '" + name + "': can't recalculate normals: " + problem);
        return false;
    }
    // Summed in place, so a mesh deformed every frame reuses its normals' storage.
    std::vector<Vector3>& sum = normals;
    // Zeroes the sums and fits them to the current vertex count; a vertex in no triangle ends with
    // a zero normal.
    sum.assign(vertices.size(), Vector3{});
    for (size_t t = 0; t < triangles.size(); t += 3) {
        auto a = static_cast<size_t>(triangles[t]);
        auto b = static_cast<size_t>(triangles[t + 1]);
        auto c = static_cast<size_t>(triangles[t + 2]);
        // The unnormalised cross product is twice the area, which weights big faces more.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        sum[a] += n;
        sum[b] += n;
        sum[c] += n;
    }
    for (auto& n : sum) n = n.normalized();
    return true;
}

Vector3 Mesh::boundsMin() const {
    if (vertices.empty()) return {};
    // Starts from a real vertex, not zero: x values 2 and 5 must give 2, not 0.
    Vector3 m = vertices.front();
    for (auto& v : vertices) m = Vector3::Min(m, v);
    return m;
}

Vector3 Mesh::boundsMax() const {
    if (vertices.empty()) return {};
    Vector3 m = vertices.front();
    for (auto& v : vertices) m = Vector3::Max(m, v);
    return m;
}

std::shared_ptr<Mesh> Mesh::Clone() const {
    // The vectors are copied by value, so deforming the copy leaves this mesh alone.
    auto copy = std::make_shared<Mesh>(*this);
    copy->name = name + " Instance";
    return copy;
}

}  // namespace engine
