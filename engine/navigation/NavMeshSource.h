#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

struct NavMeshGeometry;

// Marks its object's shape as geometry for the navigation bake: a box, or explicit triangles,
// in the object's local space (the world transform at bake time places it). Walkable sources
// give floors wherever their surface is flat enough; others only block.
class NavMeshSource : public Component {
public:
    enum class Shape { Box, Triangles };

    Shape shape = Shape::Box;
    Vector3 center;                 // box centre
    Vector3 size = Vector3::one();  // box size; a zero height makes a flat rectangle
    // For Shape::Triangles: three indices per triangle into `vertices`. A triangle faces up
    // when its corners run clockwise seen from above (the front-face winding of the engine).
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    bool walkable = true;
    int area = 0;  // 0..15; agents and queries pick areas by mask bit (1 << area)

    static constexpr int kMaxArea = 15;

    void SetBox(Vector3 boxSize, Vector3 boxCenter = {});
    void SetTriangles(std::vector<Vector3> verts, std::vector<int> tris);

    // Appends this source's world-space triangles. Bad data adds nothing and logs an error
    // line naming the object; returns whether the data was good.
    bool AppendTo(NavMeshGeometry& out) const;

    // Makes sure the navigation world exists, so that it bakes once the scene has loaded.
    void Awake() override;
    // Switching a source on or off after the bake (an errand's arena) bakes the mesh again.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool AppendBox(NavMeshGeometry& out, unsigned char areaId) const;
    bool AppendTriangles(NavMeshGeometry& out, unsigned char areaId) const;
    void Reject(const char* why) const;
};

}  // namespace engine
