#pragma once
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// What a query found on the navigation mesh.
struct NavMeshHit {
    Vector3 position;     // the point on the mesh; infinite when nothing was found
    Vector3 normal;       // up for a found point
    float distance = 0;   // from the query's source to `position`; infinite when nothing was found
    int mask = 0;         // the area bit (1 << area) of the polygon found
    bool hit = false;
};

// Queries on the active navigation mesh (see NavigationWorld).
class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // Nearest point on the mesh within `maxDistance` of `source` (a sphere), over the areas
    // whose bits are set in `areaMask`. False without a mesh, with nothing in range, or for a
    // non-finite source or a negative distance (those two also log an error line).
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
    // The corners of the shortest path on the mesh from the mesh point nearest `source` to the
    // one nearest `target` (each searched within 2 units across and 4 up or down), start and
    // end included. When the target cannot be reached the path ends at the reachable point
    // nearest it. False, with no corners, without a mesh or when either end is off it.
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, std::vector<Vector3>& corners);
};

}  // namespace engine
