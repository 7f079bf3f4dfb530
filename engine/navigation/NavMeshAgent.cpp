#include "engine/navigation/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

namespace {

constexpr int kMaxPathPolygons = 256;
constexpr int kMeasureCorners = 64;  // for remainingDistance; a longer path adds the straight rest
constexpr float kArrived = 1e-4f;    // closer than this to the stopping point counts as there
constexpr float kCornerReached = 0.01f;  // Detour drops corners this near
constexpr float kOnTheWay = 1e-4f;       // off the straight way to a corner by at most this

struct Point {
    float v[3];
    explicit Point(Vector3 p) : v{p.x, p.y, p.z} {}
};
Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

// Length of the polyline from `start` through `count` corners (x, y, z triples).
float PathLength(Vector3 start, const float* corners, int count) {
    float total = 0;
    Vector3 prev = start;
    for (int i = 0; i < count; ++i) {
        Vector3 c = ToVector(&corners[3 * i]);
        total += Vector3::Distance(prev, c);
        prev = c;
    }
    return total;
}
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Twice the signed area of the triangle a, b, c seen from above (Detour's sign convention).
float Area2D(const float* a, const float* b, const float* c) {
    return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}
// What LookRotation gives for a level, non-zero direction: a turn about the vertical alone.
Quaternion LevelFacing(Vector3 v) {
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    const float x = v.x / length, z = v.z / length;
    if (z > -0.5f) {
        const float w = std::sqrt((1 + z) * 0.5f);
        return {0, x / (2 * w), 0, w};
    }
    const float y = std::sqrt((1 - z) * 0.5f);
    return {0, y, 0, x / (2 * y)};
}

bool SamePoint(const float* a, const float* b) { return dtVdistSqr(a, b) < (1 / 16384.0f) * (1 / 16384.0f); }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()), filter_(std::make_unique<dtQueryFilter>()) {
    corridor_->init(kMaxPathPolygons);
}

NavMeshAgent::~NavMeshAgent() {
    if (world_) world_->Unregister(*this);
}

void NavMeshAgent::OnEnable() {
    world_ = &Runtime::current().Get<NavigationWorld>();
    world_->Register(*this);
    // The object may have moved while the agent was off; it finds its place at its next move.
    placedOn_ = 0;
}

void NavMeshAgent::OnDisable() {
    if (world_) world_->Unregister(*this);
    planned_ = false;
    hasPath_ = false;
    velocity_ = {};
    placedOn_ = 0;
    remainingStale_ = true;
}

void NavMeshAgent::SyncFilter() const { filter_->setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff)); }

Vector3 NavMeshAgent::SearchExtents() const {
    float across = 2 * std::fabs(radius) + 1;
    return {across, std::fabs(height), across};
}

bool NavMeshAgent::isOnNavMesh() const {
    return world_ && world_->hasMesh() && placedOn_ == world_->meshVersion();
}

bool NavMeshAgent::PlaceAt(Vector3 position) {
    SyncFilter();
    Vector3 onMesh;
    dtPolyRef ref = world_->FindNearestPolygon(position, SearchExtents(), *filter_, onMesh);
    if (!ref) return false;
    corridor_->reset(ref, Point(onMesh).v);
    ForgetCorners();
    placedOn_ = world_->meshVersion();
    hasPath_ = false;
    remainingStale_ = true;
    reported_ = false;
    transform()->SetPosition(onMesh);
    written_ = transform()->position();
    return true;
}

bool NavMeshAgent::EnsurePlaced() {
    if (!world_) return false;
    auto report = [&](const char* why) {
        if (reported_) return;
        reported_ = true;
        Log::Error("NavMeshAgent on '" + name() + "': " + why + "; it stays where it is");
    };
    if (!world_->hasMesh()) {
        placedOn_ = 0;
        hasPath_ = false;
        report("there is no navigation mesh");
        return false;
    }
    Vector3 now = transform()->position();
    if (placedOn_ == world_->meshVersion() && now == written_) return true;
    // First move on this mesh, or the object was moved from outside: start again from where
    // it stands and keep heading for the same destination.
    bool resume = hasPath_;
    Vector3 target = destination_;
    if (!PlaceAt(now)) {
        placedOn_ = 0;
        report("it is too far from the navigation mesh");
        return false;
    }
    if (resume) PlanTo(target);
    return true;
}

bool NavMeshAgent::PlanTo(Vector3 target) {
    SyncFilter();
    Vector3 end;
    dtPolyRef endRef = world_->FindNearestPolygon(target, SearchExtents(), *filter_, end);
    if (!endRef) return false;
    dtNavMeshQuery* query = world_->query();
    dtPolyRef path[kMaxPathPolygons];
    int count = 0;
    Point endPoint(end);
    dtStatus status = query->findPath(corridor_->getFirstPoly(), endRef, corridor_->getPos(), endPoint.v,
                                      filter_.get(), path, &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    status_ = NavMeshPathStatus::Complete;
    if (path[count - 1] != endRef) {
        // Unreachable (or too long a path): walk to the reachable point nearest the target.
        float closest[3];
        if (dtStatusFailed(query->closestPointOnPoly(path[count - 1], endPoint.v, closest, nullptr))) return false;
        end = ToVector(closest);
        endPoint = Point(end);
        status_ = NavMeshPathStatus::Partial;
    }
    corridor_->setCorridor(endPoint.v, path, count);
    ForgetCorners();
    hasPath_ = true;
    destination_ = end;
    remainingStale_ = true;
    return true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled()) {
        Log::Error("SetDestination on '" + name() + "' needs an active and enabled NavMeshAgent");
        return false;
    }
    if (!Finite(target)) {
        Log::Error("SetDestination on '" + name() + "' needs a finite target point");
        return false;
    }
    if (world_) world_->Refresh();
    return SettingsUsable() && EnsurePlaced() && PlanTo(target);
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    remainingStale_ = true;
    ForgetCorners();
    if (isOnNavMesh()) corridor_->reset(corridor_->getFirstPoly(), corridor_->getPos());
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!isActiveAndEnabled()) {
        Log::Error("Warp on '" + name() + "' needs an active and enabled NavMeshAgent");
        return false;
    }
    if (world_) world_->Refresh();
    if (!Finite(position) || !world_ || !world_->hasMesh()) return false;
    if (!PlaceAt(position)) return false;
    velocity_ = {};
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    if (remainingStale_) {
        remaining_ = MeasureRemaining();
        remainingStale_ = false;
    }
    return remaining_;
}

float NavMeshAgent::MeasureRemaining() const {
    Vector3 pos = isOnNavMesh() ? ToVector(corridor_->getPos()) : transform()->position();
    if (!isOnNavMesh()) return Vector3::Distance(pos, destination_);
    float points[kMeasureCorners * 3];
    unsigned char flags[kMeasureCorners];
    dtPolyRef refs[kMeasureCorners];
    int count = 0;
    Point target(destination_);
    dtStatus status = world_->query()->findStraightPath(corridor_->getPos(), target.v, corridor_->getPath(),
                                                        corridor_->getPathCount(), points, flags, refs, &count,
                                                        kMeasureCorners);
    if (dtStatusFailed(status) || count == 0) return Vector3::Distance(pos, destination_);
    float total = PathLength(pos, points, count);
    if (!(flags[count - 1] & DT_STRAIGHTPATH_END))
        total += Vector3::Distance(ToVector(&points[3 * (count - 1)]), destination_);
    return total;
}

bool NavMeshAgent::SettingsUsable() {
    bool finite = std::isfinite(speed) && std::isfinite(acceleration) && std::isfinite(angularSpeed) &&
                  std::isfinite(stoppingDistance) && std::isfinite(radius) && std::isfinite(height);
    if (!finite && !reported_) {
        reported_ = true;
        Log::Error("NavMeshAgent on '" + name() + "': speed, acceleration, angularSpeed, stoppingDistance, " +
                   "radius and height must be finite numbers; it stays where it is");
    }
    return finite;
}

// The edges the path crosses, from one polygon to the next, as left and right ends. False for a
// path the funnel below cannot walk (a link over a tile border or an off-mesh connection): the
// corridor's own corner search takes those.
bool NavMeshAgent::FindPortals() {
    const dtNavMesh* mesh = world_->query()->getAttachedNavMesh();
    const dtPolyRef* path = corridor_->getPath();
    const int count = corridor_->getPathCount();
    portals_.resize(static_cast<size_t>(std::max(0, count - 1)) * 6);
    portalsFrom_ = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        const dtMeshTile* nextTile = nullptr;
        const dtPoly* nextPoly = nullptr;
        if (dtStatusFailed(mesh->getTileAndPolyByRef(path[i], &tile, &poly)) ||
            dtStatusFailed(mesh->getTileAndPolyByRef(path[i + 1], &nextTile, &nextPoly)) ||
            poly->getType() != DT_POLYTYPE_GROUND || nextPoly->getType() != DT_POLYTYPE_GROUND)
            return false;
        const dtLink* link = nullptr;
        for (unsigned int l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
            if (tile->links[l].ref == path[i + 1]) {
                link = &tile->links[l];
                break;
            }
        if (!link || link->side != 0xff) return false;
        float* portal = &portals_[static_cast<size_t>(i) * 6];
        dtVcopy(portal, &tile->verts[poly->verts[link->edge] * 3]);
        dtVcopy(portal + 3, &tile->verts[poly->verts[(link->edge + 1) % poly->vertCount] * 3]);
    }
    return true;
}

// The corridor's corners from `pos` (at most `max`, the first farther than a centimetre, the
// path's end flagged), pulled taut through the portals: the string-pulling of Detour's straight
// path on portals kept for the path, so a search costs no polygon lookups.
int NavMeshAgent::FunnelCorners(const float* pos, float* out, unsigned char* flags, int max) const {
    const int steps = corridor_->getPathCount() - 1;
    const float* end = corridor_->getTarget();
    int n = 0;
    const float* last = pos;
    auto emit = [&](const float* p, unsigned char flag) {
        if (SamePoint(p, last)) {
            if (n > 0) flags[n - 1] |= flag;
            return n < max;
        }
        dtVcopy(&out[n * 3], p);
        flags[n++] = flag;
        last = &out[(n - 1) * 3];
        return n < max;
    };
    float apex[3], left[3], right[3];
    dtVcopy(apex, pos);
    dtVcopy(left, pos);
    dtVcopy(right, pos);
    int leftAt = 0, rightAt = 0;
    for (int i = 0; i <= steps; ++i) {
        const float* l = i < steps ? &portals_[static_cast<size_t>(portalsFrom_ + i) * 6] : end;
        const float* r = i < steps ? l + 3 : end;
        if (i == 0 && steps > 0) {
            // Starting on the first portal: nothing to pull against yet.
            float t;
            if (dtDistancePtSegSqr2D(apex, l, r, t) < 0.001f * 0.001f) continue;
        }
        if (Area2D(apex, right, r) <= 0) {
            if (SamePoint(apex, right) || Area2D(apex, left, r) > 0) {
                dtVcopy(right, r);
                rightAt = i;
            } else {
                // The right side crossed the left: the left end is a corner; go on from it.
                dtVcopy(apex, left);
                if (!emit(apex, leftAt == steps ? DT_STRAIGHTPATH_END : 0)) return n;
                dtVcopy(right, apex);
                rightAt = leftAt;
                i = leftAt;
                continue;
            }
        }
        if (Area2D(apex, left, l) >= 0) {
            if (SamePoint(apex, left) || Area2D(apex, right, l) < 0) {
                dtVcopy(left, l);
                leftAt = i;
            } else {
                dtVcopy(apex, right);
                if (!emit(apex, rightAt == steps ? DT_STRAIGHTPATH_END : 0)) return n;
                dtVcopy(left, apex);
                leftAt = rightAt;
                i = rightAt;
                continue;
            }
        }
    }
    emit(end, DT_STRAIGHTPATH_END);
    return n;
}

// As dtPathCorridor::findCorners, on the kept portals where there are any.
int NavMeshAgent::FindCorners(int max) {
    if (!portalsReady_) {
        portalsUsable_ = FindPortals();
        portalsReady_ = true;
    }
    dtPolyRef refs[kSteerCorners];
    if (!portalsUsable_)
        return corridor_->findCorners(corners_, cornerFlags_, refs, max, world_->query(), filter_.get());
    // Detour counts the start among its points and drops it as too near: one corner fewer.
    int n = FunnelCorners(corridor_->getPos(), corners_, cornerFlags_, max - 1);
    const float* pos = corridor_->getPos();
    int drop = 0;
    while (drop < n && dtVdist2DSqr(&corners_[drop * 3], pos) <= kCornerReached * kCornerReached) ++drop;
    if (drop > 0) {
        std::copy(corners_ + drop * 3, corners_ + n * 3, corners_);
        std::copy(cornerFlags_ + drop, cornerFlags_ + n, cornerFlags_);
        n -= drop;
    }
    return n;
}

// The corners found from `cornersFrom_` hold for any point on the straight way from there to
// the first of them: the shortest path from such a point is the rest of that path. An agent
// that walked straight at its corner (nobody pushed it aside, no wall slid it) skips the search.
bool NavMeshAgent::CornersHold(Vector3 pos) const {
    if (!cornersKept_) return false;
    const float dx = corners_[0] - cornersFrom_.x, dz = corners_[2] - cornersFrom_.z;
    const float mx = pos.x - cornersFrom_.x, mz = pos.z - cornersFrom_.z;
    const float toCorner = std::sqrt(dx * dx + dz * dz);
    if (!(toCorner > kCornerReached)) return false;
    const float along = (dx * mx + dz * mz) / toCorner;
    const float aside = std::fabs(dx * mz - dz * mx) / toCorner;
    return along >= 0 && along < toCorner - kCornerReached && aside <= kOnTheWay;
}

void NavMeshAgent::PlanStep(float dt, dtCrowd* crowd) {
    planned_ = false;
    auto leaveCrowd = [&] {
        if (crowd && crowdIndex_ >= 0) crowd->getEditableAgent(crowdIndex_)->state = DT_CROWDAGENT_STATE_INVALID;
    };
    if (!SettingsUsable() || !EnsurePlaced()) {
        velocity_ = {};
        leaveCrowd();
        return;
    }
    if (dt <= 0) return;
    SyncFilter();
    const Vector3 pos = ToVector(corridor_->getPos());
    const float accel = std::fabs(acceleration);

    Vector3 desired;
    float reach = INFINITY;  // how far it may go this frame without passing its stopping point
    endOnlyCorner_ = false;
    if (hasPath_) {
        // The end matters once it is within braking reach or this frame's step; a corner farther
        // than that, with the end behind it, leaves the plan at full speed and needs no second.
        auto onlyNearCorner = [&] {
            if ((cornerFlags_[cornerCount_ - 1] & DT_STRAIGHTPATH_END) || cornerCount_ >= kSteerCorners - 1) return false;
            const float clear = std::fabs(stoppingDistance) +
                                std::fmax(speed * speed / (2 * accel),
                                          std::fmax(velocity_.magnitude(), std::fabs(speed)) * dt);
            return !(PathLength(pos, corners_, 1) > clear);
        };
        if (!CornersHold(pos) || onlyNearCorner()) {
            // On the end's own polygon the end is the only corner; no search needed.
            cornerCount_ = 0;
            if (corridor_->getPathCount() > 1) {
                cornerCount_ = FindCorners(kSteerCorners - 1);
                if (cornerCount_ == 0 || onlyNearCorner()) cornerCount_ = FindCorners(kSteerCorners);
            }
            if (cornerCount_ == 0) {
                // Detour drops corners within a centimetre; the last one is still worth the step.
                dtVcopy(corners_, corridor_->getTarget());
                cornerFlags_[0] = DT_STRAIGHTPATH_END;
                cornerCount_ = 1;
            }
            cornersFrom_ = pos;
            cornersKept_ = true;
        }
        const float* corners = corners_;
        const unsigned char* flags = cornerFlags_;
        const int n = cornerCount_;
        bool endInSight = flags[n - 1] & DT_STRAIGHTPATH_END;
        endOnlyCorner_ = endInSight && n == 1;
        float along = PathLength(pos, corners, n);
        if (endInSight) reach = std::fmax(0.0f, along - stoppingDistance);
        if (!stopped_ && reach > kArrived) {
            float wanted = speed;
            // Brake so that full deceleration ends at the stopping point: v^2 = 2 a d.
            if (endInSight) wanted = std::fmin(wanted, std::sqrt(2 * accel * reach));
            desired = Flat(ToVector(corners) - pos).normalized() * std::fmax(0.0f, wanted);
        }
    }
    Vector3 velocity = Vector3::MoveTowards(velocity_, desired, accel * dt);
    const float length = velocity.magnitude() * dt;
    if (length > reach) velocity = reach > 0 ? velocity * (reach / length) : Vector3{};
    planned_ = true;
    planFrom_ = pos;
    planVelocity_ = velocity;
    if (!crowd) return;
    if (crowdIndex_ < 0) JoinCrowd(*crowd);
    if (crowdIndex_ < 0) return;
    dtCrowdAgent* ag = crowd->getEditableAgent(crowdIndex_);
    ag->corridor.reset(corridor_->getFirstPoly(), corridor_->getPos());
    dtVcopy(ag->npos, corridor_->getPos());
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    dtCrowdAgentParams& params = ag->params;
    params.radius = std::fabs(radius);
    params.height = std::fabs(height);
    params.maxAcceleration = accel;
    params.maxSpeed = std::fmax(std::fabs(speed), velocity.magnitude());
    params.collisionQueryRange = params.radius * 8;
    params.queryFilterType = static_cast<unsigned char>(world_->FilterFor(areaMask));
    // Alone at the last update, the crowd takes the planned velocity as it is, so that its
    // integration reproduces the plan exactly. With others near, it starts from the velocity
    // the agent has and steers from there towards the wanted one (never past the stopping
    // point within the frame), so the swerve it picks carries over from frame to frame.
    Vector3 request = velocity, start = velocity;
    if (ag->nneis > 0) {
        params.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE;
        start = velocity_;
        request = desired;
        if (request.magnitude() * dt > reach) request = reach > 0 ? request * (reach / (request.magnitude() * dt)) : Vector3{};
    } else {
        params.updateFlags = 0;
    }
    const float v0[3] = {start.x, start.y, start.z};
    const float v1[3] = {request.x, request.y, request.z};
    dtVcopy(ag->vel, v0);
    crowd->requestMoveVelocity(crowdIndex_, v1);
}

void NavMeshAgent::JoinCrowd(dtCrowd& crowd) {
    dtCrowdAgentParams params{};
    params.radius = std::fabs(radius);
    params.height = std::fabs(height);
    params.maxAcceleration = std::fabs(acceleration);
    params.maxSpeed = std::fabs(speed);
    params.collisionQueryRange = params.radius * 8;
    params.pathOptimizationRange = params.radius * 30;
    params.queryFilterType = static_cast<unsigned char>(world_->FilterFor(areaMask));
    crowdIndex_ = crowd.addAgent(corridor_->getPos(), &params);
}

void NavMeshAgent::FollowStep(float dt, dtCrowd* crowd) {
    if (!planned_) return;
    planned_ = false;
    Vector3 to = planFrom_ + planVelocity_ * dt;
    dtPolyRef landed = 0;
    if (crowd && crowdIndex_ >= 0) {
        const dtCrowdAgent* ag = crowd->getAgent(crowdIndex_);
        to = ToVector(ag->npos);
        if (ag->state == DT_CROWDAGENT_STATE_WALKING) landed = ag->corridor.getFirstPoly();
    } else if (planVelocity_ == Vector3{}) {
        to = planFrom_;
    }
    Move(planFrom_, to, landed, dt);
}

bool NavMeshAgent::AdvanceTo(dtPolyRef landed, Vector3 to) {
    const dtPolyRef* path = corridor_->getPath();
    const int count = corridor_->getPathCount();
    int k = 0;
    while (k < count && path[k] != landed) ++k;
    if (k == count) return false;
    dtPolyRef rest[kMaxPathPolygons];
    std::copy(path + k, path + count, rest);
    float target[3];
    dtVcopy(target, corridor_->getTarget());
    corridor_->reset(landed, Point(to).v);
    corridor_->setCorridor(target, rest, count - k);
    portalsFrom_ += k;
    return true;
}

void NavMeshAgent::Move(Vector3 from, Vector3 to, dtPolyRef landed, float dt) {
    if (to == from) {
        velocity_ = {};
        return;
    }
    // The crowd has already walked its copy of the first polygon over the mesh to `to` (on the
    // surface, walls slid along). Where it landed on the path, the path is cut to start there;
    // pushed off the path, or without the crowd, the corridor walks the step itself.
    if (!landed || !AdvanceTo(landed, to)) {
        corridor_->movePosition(Point(to).v, world_->query(), filter_.get());
        ForgetCorners();  // the path may now start with polygons the corners never saw
    }
    Vector3 moved = ToVector(corridor_->getPos());
    // What it really did: walls cut the step short and slide it along.
    velocity_ = Flat(moved - from) / dt;
    // With the end in straight sight the rest of the path is the straight line to it (what the
    // corner search would find), so the common last stretch costs no search.
    remainingStale_ = !(hasPath_ && endOnlyCorner_);
    if (!remainingStale_) remaining_ = Vector3::Distance(moved, destination_);
    WriteTransform(moved, dt);
}

void NavMeshAgent::WriteTransform(Vector3 position, float dt) {
    Transform& t = *transform();
    if (updateRotation && velocity_.sqrMagnitude() > 1e-6f) {
        // Walking on in the same direction (to a millionth of a radian), it keeps the facing it
        // had, and once turned to it only moves.
        const Vector3 v = velocity_, w = facingFor_;
        const float across = v.x * w.z - v.z * w.x;
        if (!(v.x * w.x + v.z * w.z > 0 && across * across <= 1e-12f * v.sqrMagnitude() * w.sqrMagnitude())) {
            facing_ = v.y == 0 ? LevelFacing(v) : Quaternion::LookRotation(v);
            facingFor_ = v;
        }
        const Quaternion facing = facing_;
        const Quaternion now = t.rotation();
        if (now == facing) {
            t.SetPosition(position);
            written_ = t.position();
            return;
        }
        // Within this frame's turn it faces its motion; otherwise it turns by the frame's share.
        // (Within the turn is within its cosine, kept while the turn stays the same.)
        const float turn = angularSpeed * dt;
        if (turn != turnFor_) {
            turnFor_ = turn;
            cosHalfTurn_ = turn < 0 ? 2.0f : turn >= 360 ? -1.0f : std::cos(turn * Mathf::Deg2Rad / 2);
            sinHalfTurn_ = turn < 0 || turn >= 360 ? 0.0f : std::sin(turn * Mathf::Deg2Rad / 2);
        }
        const float d = std::fmin(std::fabs(Quaternion::Dot(now, facing)), 1.0f);
        if (d >= cosHalfTurn_ || d > 1 - 1e-6f) {
            t.SetPositionAndRotation(position, facing);
        } else if (turn < 0) {
            const float angle = Quaternion::Angle(now, facing);
            t.SetPositionAndRotation(position, Quaternion::SlerpUnclamped(now, facing, turn / angle));
        } else {
            // The turn towards the facing, about the axis that carries one to the other (what a
            // spherical blend by the turn's share of the angle comes to).
            Quaternion delta = facing * Quaternion::Inverse(now);
            if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
            const float axis = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
            const float k = sinHalfTurn_ / axis;
            const Quaternion step{delta.x * k, delta.y * k, delta.z * k, cosHalfTurn_};
            t.SetPositionAndRotation(position, (step * now).normalized());
        }
    } else {
        t.SetPosition(position);
    }
    written_ = t.position();
}

}  // namespace engine
