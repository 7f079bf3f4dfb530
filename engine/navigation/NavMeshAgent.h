#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavMesh.h"

class dtCrowd;
class dtPathCorridor;
class dtQueryFilter;
typedef unsigned int dtPolyRef;

namespace engine {

class NavigationWorld;

enum class NavMeshPathStatus { Complete, Partial, Invalid };

// Walks its object over the navigation mesh towards a destination. The navigation world
// moves it once per frame (after Update, before LateUpdate) in game time: speeds up and
// slows down at `acceleration`, never goes faster than `speed` over the ground, and brakes so
// as to stop `stoppingDistance` short of the end of its path. The object's position is the
// agent's feet; it is kept on the mesh surface.
//
// Agents walk in the navigation world's crowd: each plans the velocity above, and where other
// agents or obstacles (NavMeshObstacle) come within its reach the crowd bends that velocity
// round them and pushes overlapping discs apart. An agent with nobody near moves exactly as
// it planned.
//
// Without a navigation mesh, standing too far from it, or with a setting that is not a finite
// number, the agent logs one error line and stays where it is. Moving the object's transform
// from outside is taken as a warp.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;          // units per second
    float acceleration = 8;      // units per second squared, for starting and braking
    float angularSpeed = 120;    // degrees per second
    float stoppingDistance = 0;  // stop this far before the end of the path
    // The agent's size sets how far off the mesh it may stand or aim (see SetDestination);
    // the mesh itself keeps the bake's agent radius from walls.
    float radius = 0.5f;
    float height = 2;
    bool updateRotation = true;  // turn the object towards its motion
    int areaMask = NavMesh::AllAreas;

    NavMeshAgent();
    ~NavMeshAgent() override;

    // Plans a path to the point on the mesh nearest `target` (within 2 radii plus one unit
    // across and `height` up or down). Paths are planned at once, so pathPending() never
    // turns true. A target that can't be reached gets a partial path to the nearest point
    // that can. False, with the current path kept, without a mesh, with no mesh point near
    // the target, or on an inactive agent (which logs an error line).
    bool SetDestination(Vector3 target);
    bool pathPending() const { return false; }
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return hasPath_ ? status_ : NavMeshPathStatus::Invalid; }
    Vector3 destination() const { return destination_; }  // the end of the path on the mesh
    // Along the path's corners from the agent to the end; 0 without a path.
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }

    bool isStopped() const { return stopped_; }
    // Stopped agents brake to a halt and keep their path; clearing the flag walks on.
    void SetStopped(bool stopped) { stopped_ = stopped; }
    void ResetPath();  // drops the path; the agent brakes to a halt
    // Places the agent at the mesh point nearest `position` (same search as SetDestination)
    // and drops its path and speed. False, with nothing changed, when there is none.
    bool Warp(Vector3 position);
    bool isOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    void PlanStep(float dt, dtCrowd* crowd);    // before the crowd update
    void FollowStep(float dt, dtCrowd* crowd);  // after it
    void JoinCrowd(dtCrowd& crowd);
    void Move(Vector3 from, Vector3 to, dtPolyRef landed, float dt);
    // Cuts the path to start at `landed`, standing at `to`; false when `landed` is not on it.
    bool AdvanceTo(dtPolyRef landed, Vector3 to);
    bool SettingsUsable();
    bool EnsurePlaced();
    bool PlaceAt(Vector3 position);
    bool PlanTo(Vector3 target);
    Vector3 SearchExtents() const;
    void SyncFilter() const;
    float MeasureRemaining() const;
    void WriteTransform(Vector3 position, float dt);

    NavigationWorld* world_ = nullptr;
    int slot_ = -1;  // index in the world's roster
    int crowdIndex_ = -1;  // in the world's crowd; -1 when not in it
    bool planned_ = false;  // PlanStep left a move for FollowStep
    Vector3 planFrom_;      // where the planned move starts
    Vector3 planVelocity_;
    bool endOnlyCorner_ = false;  // the plan saw the path's end as its only corner
    static constexpr int kSteerCorners = 3;  // the next corner to head for, and enough to see the end coming
    bool CornersHold(Vector3 pos) const;
    // The corridor's path was set anew: its kept corners and portals no longer belong to it.
    void ForgetCorners() {
        cornersKept_ = false;
        portalsReady_ = false;
    }
    int FindCorners(int max);
    bool FindPortals();
    int FunnelCorners(const float* pos, float* out, unsigned char* flags, int max) const;
    std::vector<float> portals_;  // per step of the path: the left and right end of its edge
    int portalsFrom_ = 0;         // the entry of the path's current first step
    bool portalsReady_ = false;   // portals_ belongs to the path
    bool portalsUsable_ = false;
    bool cornersKept_ = false;  // the corners below belong to the current path
    Vector3 cornersFrom_;       // where they were found
    float corners_[kSteerCorners * 3] = {};
    unsigned char cornerFlags_[kSteerCorners] = {};
    int cornerCount_ = 0;
    std::unique_ptr<dtPathCorridor> corridor_;
    std::unique_ptr<dtQueryFilter> filter_;
    uint32_t placedOn_ = 0;  // meshVersion the corridor's polygons belong to; 0 when unplaced
    Vector3 written_;        // where the agent last put its transform
    Vector3 facingFor_;      // the motion `facing_` looks along
    Quaternion facing_;
    float turnFor_ = NAN;     // the turn per frame `cosHalfTurn_` belongs to
    float cosHalfTurn_ = 1;
    float sinHalfTurn_ = 0;
    Vector3 destination_;
    Vector3 velocity_;
    NavMeshPathStatus status_ = NavMeshPathStatus::Invalid;
    bool hasPath_ = false;
    bool stopped_ = false;
    bool reported_ = false;  // the "can't walk here" error was logged
    mutable bool remainingStale_ = true;
    mutable float remaining_ = 0;
};

}  // namespace engine
