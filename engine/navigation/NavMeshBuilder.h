#pragma once
#include <memory>
#include <string>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"

class dtNavMesh;

namespace engine {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavMeshBakeResult {
    NavMeshPtr mesh;    // null when nothing is walkable or the bake failed
    std::string error;  // why the bake failed; empty when it did not
    int polygonCount = 0;
};

// Turns gathered geometry into a single-tile Detour mesh with Recast.
class NavMeshBuilder {
public:
    // Settings are expected to have no Problem().
    static NavMeshBakeResult Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

    static constexpr long kMaxCells = 4'000'000;  // heightfield columns; beyond this a bake is refused
};

}  // namespace engine
