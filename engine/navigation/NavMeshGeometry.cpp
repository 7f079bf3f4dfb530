/*
 * Grows the flat vertex, index and area arrays together, so indices from AddVertex can go straight
 * into AddTriangle.
 */
#include "engine/navigation/NavMeshGeometry.h"

namespace engine {

int NavMeshGeometry::AddVertex(Vector3 v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return vertexCount() - 1;
}

void NavMeshGeometry::AddTriangle(int a, int b, int c, uint8_t area) {
    triangles.insert(triangles.end(), {a, b, c});
    areas.push_back(area);
}

}  // namespace engine
