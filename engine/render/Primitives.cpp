/*
 * Builds the vertices, normals and triangles of the basic shapes in code and wraps them in
 * ready-made objects. CreatePrimitiveMesh picks the builder: flat faces go through AddQuad, round
 * shapes through Revolve (rings from pole to pole) or Lathe (a side plus AddCap discs), and the
 * plane is its own grid. All of them wind triangles clockwise seen from the front, which the
 * renderer's culling relies on. CreatePrimitive then puts the mesh on a new object with a filter
 * and a renderer.
 */
#include "engine/render/Primitives.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// u and v are half-edges from the centre. Each quad adds four vertices of its own, so neighbouring
// cube faces keep separate normals and hard edges; a cube has 24 vertices, not 8.
void AddQuad(Mesh& m, Vector3 center, Vector3 u, Vector3 v, Vector3 normal) {
    // Read before the corners are added: the second face of a cube starts at 4 and uses 4, 5, 6,
    // 4, 6, 7.
    int base = m.vertexCount();
    for (Vector3 p : {center - u - v, center - u + v, center + u + v, center + u - v}) {
        m.vertices.push_back(p);
        m.normals.push_back(normal);
    }
    // With v = cross(u, n) the corners run clockwise seen from the front.
    for (int i : {0, 1, 2, 0, 2, 3}) m.triangles.push_back(base + i);
}

std::shared_ptr<Mesh> Cube() {
    auto m = std::make_shared<Mesh>();
    m->name = "Cube";
    const Vector3 faces[] = {Vector3::right(), Vector3::left(), Vector3::up(),
                             Vector3::down(), Vector3::forward(), Vector3::back()};
    for (Vector3 n : faces) {
        // u must not be parallel to n, or the cross product is zero and the face collapses; the
        // top and bottom faces therefore take right instead of up.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        Vector3 v = Vector3::Cross(u, n);
        AddQuad(*m, n * 0.5f, u * 0.5f, v * 0.5f, n);
    }
    return m;
}

std::shared_ptr<Mesh> Plane() {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    constexpr int kCells = 10;
    // Ten cells need eleven lines of vertices each way, 121 in all. Neighbouring cells share them
    // because the normal is the same everywhere.
    for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j) {
            m->vertices.push_back({-5.0f + static_cast<float>(i), 0, -5.0f + static_cast<float>(j)});
            m->normals.push_back(Vector3::up());
        }
    // Rows follow x and steps within a row follow z, in the order pushed above: at(2, 3) is 25.
    auto at = [](int i, int j) { return i * (kCells + 1) + j; };
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            int a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            for (int k : {a, b, c, a, c, d}) m->triangles.push_back(k);
        }
    return m;
}

std::shared_ptr<Mesh> Quad() {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    Vector3 u = Vector3::up();
    AddQuad(*m, Vector3::zero(), u * 0.5f, Vector3::Cross(u, Vector3::back()) * 0.5f, Vector3::back());
    return m;
}

// Rings from the top pole to the bottom one; each ring is a polar angle and a height offset
// (a sphere has one offset, a capsule's hemispheres two).
struct Ring {
    // From 0 at the top pole to PI at the bottom one.
    float theta;
    // Added to y after scaling by the radius; it moves the ring without changing its normals.
    float offset;
};

std::shared_ptr<Mesh> Revolve(const char* name, const std::vector<Ring>& rings, float radius) {
    constexpr int kSegments = 24;
    auto m = std::make_shared<Mesh>();
    m->name = name;
    for (const Ring& r : rings)
        for (int j = 0; j <= kSegments; ++j) {
            float phi = 2.0f * Mathf::PI * static_cast<float>(j) / kSegments;
            Vector3 n{std::sin(r.theta) * std::cos(phi), std::cos(r.theta), std::sin(r.theta) * std::sin(phi)};
            m->vertices.push_back(n * radius + Vector3{0, r.offset, 0});
            m->normals.push_back(n);
        }
    auto at = [](size_t i, int j) { return static_cast<int>(i) * (kSegments + 1) + j; };
    // Adding to i rather than subtracting from size() keeps an empty list from wrapping the
    // unsigned count.
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int j = 0; j < kSegments; ++j) {
            // a and d lie on the upper ring, b and c on the lower. Triangle a, c, b has its edge
            // on the lower ring and collapses at a bottom pole; a, d, c does so at a top pole.
            int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            // Triangles that would collapse onto a pole are left out.
            if (i + 2 < rings.size() || rings.back().theta < Mathf::PI - 1e-4f)
                for (int k : {a, c, b}) m->triangles.push_back(k);
            if (i > 0 || rings.front().theta > 1e-4f)
                for (int k : {a, d, c}) m->triangles.push_back(k);
        }
    return m;
}

std::shared_ptr<Mesh> Sphere() {
    constexpr int kRings = 16;
    std::vector<Ring> rings;
    for (int i = 0; i <= kRings; ++i) rings.push_back({Mathf::PI * static_cast<float>(i) / kRings, 0});
    return Revolve("Sphere", rings, 0.5f);
}

std::shared_ptr<Mesh> Capsule() {
    constexpr int kHalf = 8;
    std::vector<Ring> rings;
    for (int i = 0; i <= kHalf; ++i) rings.push_back({0.5f * Mathf::PI * static_cast<float>(i) / kHalf, 0.5f});
    // The equator is repeated with the lower offset. The strip between the two equal angles is the
    // straight side, from y 0.5 down to -0.5; the hemispheres add 0.5 at each end.
    for (int i = 0; i <= kHalf; ++i)
        rings.push_back({0.5f * Mathf::PI * (1.0f + static_cast<float>(i) / kHalf), -0.5f});
    return Revolve("Capsule", rings, 0.5f);
}

// A flat disc of the lathe's segments at height y, facing up or down.
void AddCap(Mesh& m, int segments, float radius, float y, bool up) {
    // The rim follows the centre vertex directly, so rim point j is centre + 1 + j.
    int centre = m.vertexCount();
    Vector3 n = up ? Vector3::up() : Vector3::down();
    m.vertices.push_back({0, y, 0});
    m.normals.push_back(n);
    for (int j = 0; j <= segments; ++j) {
        float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        m.vertices.push_back({radius * std::cos(phi), y, radius * std::sin(phi)});
        m.normals.push_back(n);
    }
    for (int j = 0; j < segments; ++j) {
        int a = centre + 1 + j, b = a + 1;
        m.triangles.push_back(centre);
        // Swapping the rim points turns the winding round, so each cap is clockwise from its own
        // outer side.
        m.triangles.push_back(up ? b : a);
        m.triangles.push_back(up ? a : b);
    }
}

// The side between a top ring and a bottom ring (a top radius of 0 is a cone's tip), with
// normals at right angles to the slope so the shading is smooth round and sharp at the caps.
std::shared_ptr<Mesh> Lathe(const char* name, float topRadius, float bottomRadius, float top, float bottom) {
    constexpr int kSegments = 24;
    auto m = std::make_shared<Mesh>();
    m->name = name;
    // Outward run per unit of height, used as the normal's y: 0 for the cylinder, 0.5 / 1 = 0.5
    // for the cone. The top must lie above the bottom.
    float slope = (bottomRadius - topRadius) / (top - bottom);
    for (int ring = 0; ring < 2; ++ring)
        for (int j = 0; j <= kSegments; ++j) {
            float phi = 2.0f * Mathf::PI * static_cast<float>(j) / kSegments;
            float r = ring == 0 ? topRadius : bottomRadius;
            // A cone's tip is 25 vertices at one point, each with the normal of its own direction.
            m->vertices.push_back({r * std::cos(phi), ring == 0 ? top : bottom, r * std::sin(phi)});
            m->normals.push_back(Vector3{std::cos(phi), slope, std::sin(phi)}.normalized());
        }
    for (int j = 0; j < kSegments; ++j) {
        int a = j, d = j + 1, b = kSegments + 1 + j, c = b + 1;
        for (int k : {a, c, b}) m->triangles.push_back(k);
        // With a top radius of 0, a and d coincide and this triangle would have no area.
        if (topRadius > 0)
            for (int k : {a, d, c}) m->triangles.push_back(k);
    }
    if (topRadius > 0) AddCap(*m, kSegments, topRadius, top, true);
    AddCap(*m, kSegments, bottomRadius, bottom, false);
    return m;
}

const char* TypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return "Cube";
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Capsule: return "Capsule";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Quad: return "Quad";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Cone: return "Cone";
    }
    return "Primitive";
}

}  // namespace

std::shared_ptr<Mesh> CreatePrimitiveMesh(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return Cube();
        case PrimitiveType::Sphere: return Sphere();
        case PrimitiveType::Capsule: return Capsule();
        case PrimitiveType::Plane: return Plane();
        case PrimitiveType::Quad: return Quad();
        case PrimitiveType::Cylinder: return Lathe("Cylinder", 0.5f, 0.5f, 1, -1);
        case PrimitiveType::Cone: return Lathe("Cone", 0, 0.5f, 0.5f, -0.5f);
    }
    // Reached only by a value outside the enumerators.
    return Cube();
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(name.empty() ? TypeName(type) : std::move(name), parent);
    // Assigned as shared, so the filter's mesh() still clones it on first use, though this object
    // got a fresh mesh.
    go->AddComponent<MeshFilter>()->SetSharedMesh(CreatePrimitiveMesh(type));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Default", Color::white()));
    return go;
}

}  // namespace engine
