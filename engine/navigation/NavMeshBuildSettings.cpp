/*
 * Checks bake settings rule by rule and returns the message of the first one broken, or an empty
 * string when all hold.
 */
#include "engine/navigation/NavMeshBuildSettings.h"

#include <cmath>

namespace engine {

namespace {
// The finite test turns away infinity as well as NaN.
bool Positive(float v) { return std::isfinite(v) && v > 0; }
bool NonNegative(float v) { return std::isfinite(v) && v >= 0; }
}  // namespace

// Order matters: both cell sizes are known to be positive before the ratios at the end divide by
// them.
std::string NavMeshBuildSettings::Problem() const {
    if (!Positive(cellSize)) return "cellSize must be a positive number";
    if (!Positive(cellHeight)) return "cellHeight must be a positive number";
    if (!NonNegative(agentRadius)) return "agentRadius must not be negative";
    // Recast needs at least three voxels of head room to tell floors from ceilings.
    if (!Positive(agentHeight) || agentHeight < 3 * cellHeight - 1e-5f)
        return "agentHeight must be at least three times cellHeight";
    if (!NonNegative(maxClimb)) return "maxClimb must not be negative";
    // The limit stays below 90 because the bake compares against its cosine, which reaches zero at
    // vertical.
    if (!NonNegative(maxSlope) || maxSlope >= 90) return "maxSlope must be from 0 to below 90 degrees";
    if (!NonNegative(minRegionArea)) return "minRegionArea must not be negative";
    // Voxel counts are stored in bytes.
    if (agentRadius / cellSize > 250) return "agentRadius is more than 250 cells wide; raise cellSize";
    // With cellHeight 0.1 the ceiling is 25 units; the default height of 2 takes 20 cells.
    if (agentHeight / cellHeight > 250 || maxClimb / cellHeight > 250)
        return "agentHeight and maxClimb must be at most 250 cells high; raise cellHeight";
    return {};
}

}  // namespace engine
