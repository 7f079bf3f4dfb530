/*
 * Keeps one crowd agent in step with an object that other code moves. Enabling registers the
 * obstacle with the navigation world, which calls Place each frame; Place finds the object's point
 * on the mesh, adds the agent if it has none, then overwrites its position and velocity. The world
 * owns the crowd and sets crowdIndex_ back to -1 when it drops it, so the agent is added again at
 * the next Place.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

NavMeshObstacle::~NavMeshObstacle() {
    // Harmless after OnDisable, since unregistering twice finds nothing. A world destroyed first
    // has already set world_ to null.
    if (world_) world_->Unregister(*this);
}

void NavMeshObstacle::OnEnable() {
    world_ = &Runtime::current().Get<NavigationWorld>();
    world_->Register(*this);
    // Forces a fresh search and a zero first velocity, whatever last_ still holds.
    placed_ = false;
}

void NavMeshObstacle::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void NavMeshObstacle::Place(float dt, dtCrowd& crowd) {
    static const dtQueryFilter everyArea;
    const Vector3 now = transform()->position();
    const float across = 2 * std::fabs(radius) + 1;
    dtCrowdAgent* ag = crowdIndex_ >= 0 ? crowd.getEditableAgent(crowdIndex_) : nullptr;
    // Following its object along the surface is cheaper than a search; a jump or a step off
    // the mesh (farther than the disc from where the slide ends) searches again.
    Vector3 onMesh;
    dtPolyRef ref = 0;
    if (ag && placed_ && ag->corridor.getFirstPoly()) {
        const float to[3] = {now.x, now.y, now.z};
        ag->corridor.movePosition(to, world_->query(), &everyArea);
        const float* p = ag->corridor.getPos();
        onMesh = {p[0], p[1], p[2]};
        if (std::hypot(onMesh.x - now.x, onMesh.z - now.z) <= std::fabs(radius) &&
            std::fabs(onMesh.y - now.y) <= std::fabs(height))
            ref = ag->corridor.getFirstPoly();
    }
    if (!ref) ref = world_->FindNearestPolygon(now, {across, std::fabs(height), across}, everyArea, onMesh);
    if (!ref) {
        if (ag) ag->state = DT_CROWDAGENT_STATE_INVALID;
        placed_ = false;
        return;
    }
    const float at[3] = {onMesh.x, onMesh.y, onMesh.z};
    if (!ag) {
        dtCrowdAgentParams params{};
        params.radius = std::fabs(radius);
        params.height = std::fabs(height);
        params.maxAcceleration = 1e4f;  // it goes where its object goes
        params.maxSpeed = 1e3f;
        params.collisionQueryRange = params.radius * 8;
        params.pathOptimizationRange = params.radius * 30;
        params.queryFilterType = static_cast<unsigned char>(world_->FilterFor(-1));
        params.updateFlags = 0;
        crowdIndex_ = crowd.addAgent(at, &params);
        if (crowdIndex_ < 0) return;
        ag = crowd.getEditableAgent(crowdIndex_);
    }
    Vector3 velocity;
    // Measured from the object, not the disc: 0.1 units in 0.02 s gives 5 units per second. Height
    // changes are left out.
    if (placed_ && dt > 0) velocity = Vector3{now.x - last_.x, 0, now.z - last_.z} / dt;
    ag->corridor.reset(ref, at);
    dtVcopy(ag->npos, at);
    const float v[3] = {velocity.x, velocity.y, velocity.z};
    dtVcopy(ag->vel, v);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    // Asks for the velocity just set, so the crowd update carries the disc on instead of braking
    // it.
    crowd.requestMoveVelocity(crowdIndex_, v);
    last_ = now;
    placed_ = true;
}

}  // namespace engine
