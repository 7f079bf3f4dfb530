#pragma once
#include <string>

namespace engine {

// How the navigation mesh is baked from the walkable geometry. Lengths in scene units,
// angles in degrees. The agent values describe the largest agent the mesh must fit.
struct NavMeshBuildSettings {
    float cellSize = 1.0f / 6.0f;  // horizontal voxel size; smaller follows edges closer, bakes slower
    float cellHeight = 0.1f;       // vertical voxel size
    float agentRadius = 0.5f;      // the mesh keeps this far from walls and drops
    float agentHeight = 2.0f;      // lowest ceiling an agent fits under
    float maxClimb = 0.4f;         // highest step an agent walks up
    float maxSlope = 45.0f;        // steepest walkable surface
    float minRegionArea = 2.0f;    // square units; smaller islands are dropped

    // Empty when the values can be baked, else what is wrong with them.
    std::string Problem() const;
};

}  // namespace engine
