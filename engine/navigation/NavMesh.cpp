/*
 * Forwards navigation queries to the NavigationWorld of the current Runtime. With no Runtime, each
 * query logs an error and returns false with its output already reset.
 */
#include "engine/navigation/NavMesh.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    if (Runtime* rt = Runtime::currentOrNull()) {
        NavigationWorld& world = rt->Get<NavigationWorld>();
        world.Refresh();
        return world.SamplePosition(source, hit, maxDistance, areaMask);
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Overwrites a reused hit, so no earlier result survives; the infinite distance can't pass for
    // a near point.
    hit = NavMeshHit{};
    hit.position = {inf, inf, inf};
    hit.distance = inf;
    Log::Error("NavMesh.SamplePosition called with no Runtime running");
    return false;
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, std::vector<Vector3>& corners) {
    // Cleared before the Runtime check, so that failure also leaves no old corners.
    corners.clear();
    if (Runtime* rt = Runtime::currentOrNull()) return rt->Get<NavigationWorld>().CalculatePath(source, target, areaMask, corners);
    Log::Error("NavMesh.CalculatePath called with no Runtime running");
    return false;
}

}  // namespace engine
