/*
 * Turns a component's box or triangle list into world-space triangles for the navigation bake.
 * AppendTo picks the area id and hands over to the box or triangle path, each of which checks its
 * data before the first vertex goes in, so a rejected source leaves the geometry untouched. Both
 * paths reverse the corner order under a mirroring transform. Enabling and disabling only mark the
 * world's mesh as out of date; the bake itself comes later.
 */
#include "engine/navigation/NavMeshSource.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A mirroring transform turns clockwise corners anticlockwise; faces must keep their side.
bool Mirrors(const Transform& t) {
    // Taking the moved origin away leaves the bare axes, so position has no say in the result.
    Vector3 o = t.TransformPoint(Vector3::zero());
    Vector3 ex = t.TransformPoint(Vector3::right()) - o;
    Vector3 ey = t.TransformPoint(Vector3::up()) - o;
    Vector3 ez = t.TransformPoint(Vector3::forward()) - o;
    // The triple product has the sign of the transform's determinant: a scale of (-1, 1, 1) gives
    // -1, one of (-1, -1, 1) gives 1.
    return Vector3::Dot(Vector3::Cross(ex, ey), ez) < 0;
}

// Corners of a unit box by bits: x is bit 0, y bit 1, z bit 2. Each face is listed so that
// Cross(b - a, c - a) points out of the box, the orientation the bake reads as "facing".
constexpr int kBoxFaces[6][4] = {
    {2, 6, 7, 3},  // top
    {0, 1, 5, 4},  // bottom
    {0, 4, 6, 2},  // -x
    {1, 3, 7, 5},  // +x
    {0, 2, 3, 1},  // -z
    {4, 5, 7, 6},  // +z
};

}  // namespace

void NavMeshSource::SetBox(Vector3 boxSize, Vector3 boxCenter) {
    shape = Shape::Box;
    size = boxSize;
    center = boxCenter;
}

void NavMeshSource::SetTriangles(std::vector<Vector3> verts, std::vector<int> tris) {
    shape = Shape::Triangles;
    vertices = std::move(verts);
    triangles = std::move(tris);
}

void NavMeshSource::Awake() { Runtime::current().Get<NavigationWorld>(); }

void NavMeshSource::OnEnable() { Runtime::current().Get<NavigationWorld>().SourcesChanged(); }

void NavMeshSource::OnDisable() {
    // Looks the world up without relying on it: with no runtime or no world there is no mesh to
    // renew.
    if (Runtime* rt = Runtime::currentOrNull())
        if (NavigationWorld* world = rt->Find<NavigationWorld>()) world->SourcesChanged();
}

void NavMeshSource::Reject(const char* why) const {
    Log::Error("NavMeshSource on '" + name() + "' left out of the navigation bake: " + why);
}

bool NavMeshSource::AppendTo(NavMeshGeometry& out) const {
    if (area < 0 || area > kMaxArea) {
        Reject("area must be from 0 to 15");
        return false;
    }
    // Shifted by one because 0 is kept for blockers: area 3 is written as 4.
    auto areaId = static_cast<unsigned char>(walkable ? area + 1 : 0);
    return shape == Shape::Box ? AppendBox(out, areaId) : AppendTriangles(out, areaId);
}

bool NavMeshSource::AppendBox(NavMeshGeometry& out, unsigned char areaId) const {
    if (!Finite(size) || !Finite(center) || size.x < 0 || size.y < 0 || size.z < 0) {
        Reject("the box size must be finite and not negative");
        return false;
    }
    const Transform& t = *transform();
    int first = out.vertexCount();
    for (int i = 0; i < 8; ++i) {
        // Corner 5 is binary 101, so it gets +x, -y, +z.
        Vector3 corner{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
        out.AddVertex(t.TransformPoint(center + Vector3::Scale(corner, size)));
    }
    bool flip = Mirrors(t);
    for (const auto& f : kBoxFaces) {
        int a = first + f[0], b = first + f[1], c = first + f[2], d = first + f[3];
        // Swapping the two corners off the a-c diagonal reverses both triangles and keeps the same
        // split.
        if (flip) std::swap(b, d);
        out.AddTriangle(a, b, c, areaId);
        out.AddTriangle(a, c, d, areaId);
    }
    return true;
}

bool NavMeshSource::AppendTriangles(NavMeshGeometry& out, unsigned char areaId) const {
    if (triangles.size() % 3 != 0) {
        Reject("the triangle list must hold three indices per triangle");
        return false;
    }
    for (int index : triangles)
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            Reject(("triangle index " + std::to_string(index) + " is not one of the " +
                    std::to_string(vertices.size()) + " vertices")
                       .c_str());
            return false;
        }
    for (Vector3 v : vertices)
        if (!Finite(v)) {
            Reject("a vertex is not a finite point");
            return false;
        }
    const Transform& t = *transform();
    // Indices are local to this source, so they move up by what is already there: index 2 after 8
    // vertices becomes 10.
    int first = out.vertexCount();
    for (Vector3 v : vertices) out.AddVertex(t.TransformPoint(v));
    bool flip = Mirrors(t);
    for (size_t i = 0; i < triangles.size(); i += 3) {
        int a = first + triangles[i], b = first + triangles[i + 1], c = first + triangles[i + 2];
        if (flip) std::swap(b, c);
        out.AddTriangle(a, b, c, areaId);
    }
    return true;
}

}  // namespace engine
