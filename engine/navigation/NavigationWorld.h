#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuilder.h"

class dtCrowd;
class dtNavMeshQuery;
class dtQueryFilter;
typedef unsigned int dtPolyRef;

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

struct NavMeshQueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
};
struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const;
};

// The navigation service: the active scene's navigation mesh and the agents walking on it.
// It bakes when a scene has loaded, and again when a navigation source is switched on or off
// afterwards (at the next query or agent move, at the latest before the frame's agents move).
// Once per frame, after the frame's Updates, sequences and delayed calls (before LateUpdate),
// it moves every enabled agent: each agent plans its own velocity, then one Detour crowd
// update steers them all round each other and round the obstacles, then each agent follows
// its path from where the crowd put it.
class NavigationWorld : public Subsystem {
public:
    NavMeshBuildSettings settings;  // for bakes in scenes without a NavMeshSettings

    NavigationWorld();
    ~NavigationWorld() override;

    // Bakes from every active, enabled NavMeshSource with the scene's first active
    // NavMeshSettings, or `settings`. Replaces the previous mesh; agents on it find their
    // place on the new one. Returns whether a mesh came out: a scene without walkable
    // geometry has none. Bad settings or a failed bake log an error line and leave no mesh.
    bool Bake();
    bool Bake(const NavMeshBuildSettings& buildSettings);
    void Clear();

    bool hasMesh() const { return mesh_ != nullptr; }
    int polygonCount() const { return polygonCount_; }
    // Changes at every bake and clear, so agents can tell their polygons went stale.
    uint32_t meshVersion() const { return meshVersion_; }
    // The settings of the current mesh.
    const NavMeshBuildSettings& bakedSettings() const { return baked_; }
    int agentCount() const { return static_cast<int>(agents_.size()) - holes_; }

    bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, std::vector<Vector3>& corners) const;

    void SceneLoaded(int sceneHandle) override;
    void AfterUpdate() override;

    // A source was switched on or off: bake again before the mesh is next used.
    void SourcesChanged() { sourcesChanged_ = true; }
    // Bakes now when a source changed since the last bake.
    void Refresh();

    // The crowd the agents move in (null before the first agent move on a mesh).
    dtCrowd* crowd() const { return crowd_.get(); }
    // Runs the frame's crowd update; empty means crowd.update(dt). A seam for measuring it.
    std::function<void(dtCrowd& crowd, float dt)> crowdUpdate;
    int obstacleCount() const { return static_cast<int>(obstacles_.size()); }

    // For NavMeshAgent: the shared query object (null without a mesh), nearest polygon
    // within a box (0 when none; `nearest` gets the point), and the agent roster.
    dtNavMeshQuery* query() const { return query_.get(); }
    dtPolyRef FindNearestPolygon(Vector3 point, Vector3 halfExtents, const dtQueryFilter& filter,
                                 Vector3& nearest) const;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);
    // For agents and obstacles: the crowd's filter slot for an area mask.
    int FilterFor(int areaMask);

private:
    void Compact();
    void EnsureCrowd();
    void ReleaseCrowdSlot(int& index);
    dtPolyRef Nearest(const float* center, const float* halfExtents, const dtQueryFilter& filter, float* nearest,
                      float& distanceSqr) const;

    NavMeshPtr mesh_;
    std::unique_ptr<dtNavMeshQuery, NavMeshQueryDeleter> query_;
    NavMeshBuildSettings baked_;
    int polygonCount_ = 0;
    float boundsMin_[3] = {};
    float boundsMax_[3] = {};
    uint32_t meshVersion_ = 0;
    std::vector<NavMeshAgent*> agents_;
    int holes_ = 0;  // agents that left while the roster was being stepped
    bool stepping_ = false;
    bool sourcesChanged_ = false;
    std::vector<NavMeshObstacle*> obstacles_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    uint32_t crowdMesh_ = 0;  // meshVersion the crowd was made for
    int crowdCapacity_ = 0;
    float crowdRadius_ = 0;
    std::vector<int> filterMasks_;  // area mask of each crowd filter slot in use
};

}  // namespace engine
