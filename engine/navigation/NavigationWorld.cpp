/*
 * Owns the Detour mesh, its query object and the crowd, and runs the frame's agent movement. A
 * bake gathers the enabled sources, has a mesh built and then makes a query for it; the crowd is
 * made later, by the first AfterUpdate that has a mesh. Each bake or clear drops all three and
 * changes meshVersion_, which marks older polygon references as stale. Agents and obstacles are
 * held as plain pointers, so they must unregister before they die. Point lookups go through
 * Nearest, which relies on the bounds stored by the last successful bake.
 */
#include "engine/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavMeshSource.h"

namespace engine {

void NavMeshQueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
void CrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

namespace {

constexpr int kQueryNodes = 2048;  // A* node pool; enough for rooms of a few thousand polygons
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kFirstCrowdCapacity = 32;

// The polygon whose closest point is nearest in a straight line. (findNearestPoly ranks
// polygons the point stands over by height less the step height, which is not a distance.)
class NearestInSphere : public dtPolyQuery {
public:
    // Keeps the caller's pointer, so the centre must outlive the search.
    NearestInSphere(const dtNavMeshQuery& query, const float* center) : query_(query), center_(center) {}
    // Detour may hand the polygons over in several batches, so the best one is kept in members
    // between calls. On equal distances the first one found stays.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float p[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, p, nullptr))) continue;
            float d2 = dtVdistSqr(center_, p);
            if (d2 < bestSqr) {
                bestSqr = d2;
                best = refs[i];
                dtVcopy(point, p);
            }
        }
    }
    float bestSqr = kInfinity;
    dtPolyRef best = 0;
    float point[3] = {};

private:
    const dtNavMeshQuery& query_;
    const float* center_;
};

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

NavigationWorld::NavigationWorld() = default;

// Agents and obstacles may outlive the world; clearing their pointer stops them from calling back
// into it.
NavigationWorld::~NavigationWorld() {
    for (NavMeshAgent* a : agents_)
        if (a) a->world_ = nullptr;
    for (NavMeshObstacle* o : obstacles_) o->world_ = nullptr;
}

bool NavigationWorld::Bake() {
    for (NavMeshSettings* s : FindObjectsOfType<NavMeshSettings>())
        if (s->isActiveAndEnabled()) return Bake(s->build);
    return Bake(settings);
}

bool NavigationWorld::Bake(const NavMeshBuildSettings& buildSettings) {
    // Goes before every check, so whichever way the bake fails, no old mesh is left behind.
    Clear();
    // Reset even when the bake then fails, or Refresh would repeat the failing bake every frame
    // until something else changed.
    sourcesChanged_ = false;
    if (std::string problem = buildSettings.Problem(); !problem.empty()) {
        Log::Error("Navigation bake: " + problem + "; the scene has no navigation mesh");
        return false;
    }
    NavMeshGeometry geometry;
    int sources = 0;
    // A source with bad data is left out and the others are still baked.
    for (NavMeshSource* source : FindObjectsOfType<NavMeshSource>())
        if (source->isActiveAndEnabled() && source->AppendTo(geometry)) ++sources;
    if (sources == 0) return false;

    NavMeshBakeResult result = NavMeshBuilder::Build(geometry, buildSettings);
    if (!result.error.empty()) {
        Log::Error("Navigation bake: " + result.error + "; the scene has no navigation mesh");
        return false;
    }
    if (!result.mesh) {
        Log::Warning("Navigation bake: " + std::to_string(sources) +
                     " sources gave no walkable surface; the scene has no navigation mesh");
        return false;
    }
    // Built in a local first, so the members are set only once nothing more can fail. It is
    // declared after the result and so is destroyed before the mesh it points to.
    std::unique_ptr<dtNavMeshQuery, NavMeshQueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(result.mesh.get(), kQueryNodes))) {
        Log::Error("Navigation bake: out of memory for the path search; the scene has no navigation mesh");
        return false;
    }
    // The mesh has a single tile, so tile 0's bounds are those of the whole mesh. The cast picks
    // the const getTile, the only public one.
    const dtMeshHeader* header = static_cast<const dtNavMesh&>(*result.mesh).getTile(0)->header;
    dtVcopy(boundsMin_, header->bmin);
    dtVcopy(boundsMax_, header->bmax);
    mesh_ = std::move(result.mesh);
    query_ = std::move(query);
    polygonCount_ = result.polygonCount;
    baked_ = buildSettings;
    return true;
}

void NavigationWorld::Clear() {
    // The crowd and the query point into the mesh: they go first.
    crowd_.reset();
    // Old indices would name someone else's place in the next crowd; -1 means not yet added.
    for (NavMeshAgent* a : agents_)
        if (a) a->crowdIndex_ = -1;
    for (NavMeshObstacle* o : obstacles_) o->crowdIndex_ = -1;
    query_.reset();
    mesh_.reset();
    polygonCount_ = 0;
    ++meshVersion_;
    if (meshVersion_ == 0) ++meshVersion_;  // 0 means "not placed" to agents
}

void NavigationWorld::SceneLoaded(int) { Bake(); }

void NavigationWorld::Refresh() {
    // However many sources changed since the last bake, they cost one bake here.
    if (sourcesChanged_) Bake();
}

bool NavigationWorld::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    hit.position = {kInfinity, kInfinity, kInfinity};
    hit.distance = kInfinity;
    if (!Finite(source) || std::isnan(maxDistance) || maxDistance < 0) {
        Log::Error("NavMesh.SamplePosition needs a finite source point and a distance of 0 or more");
        return false;
    }
    // Areas use the low 16 bits only; a mask without any of them can match nothing.
    if (!query_ || (areaMask & 0xffff) == 0) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    const float center[3] = {source.x, source.y, source.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    float point[3], distanceSqr = kInfinity;
    dtPolyRef ref = Nearest(center, extents, filter, point, distanceSqr);
    // The search covers a box, whose corners reach beyond the distance: with a limit of 1, a point
    // at (0.9, 0, 0.9) is about 1.27 away and is refused.
    if (!ref || distanceSqr > maxDistance * maxDistance) return false;
    unsigned char area = 0;
    mesh_->getPolyArea(ref, &area);
    hit.position = {point[0], point[1], point[2]};
    hit.normal = Vector3::up();
    hit.distance = std::sqrt(distanceSqr);
    // Undoes the shift by one made when the source was gathered: area id 4 is area 3, mask 8.
    hit.mask = area ? 1 << (area - 1) : 0;
    hit.hit = true;
    return true;
}

dtPolyRef NavigationWorld::Nearest(const float* center, const float* halfExtents, const dtQueryFilter& filter,
                                   float* nearest, float& distanceSqr) const {
    // Detour turns the box into tile numbers, which overflow (or take ages to walk) for huge
    // boxes: search only the part of the box that overlaps the mesh, still measuring from
    // the true centre.
    float lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
        float e = std::isnan(halfExtents[i]) ? 0 : std::fabs(halfExtents[i]);
        lo[i] = std::fmax(center[i] - e, boundsMin_[i]);
        hi[i] = std::fmin(center[i] + e, boundsMax_[i]);
        // Written as a negation so that a NaN bound is also refused, not just a box that misses
        // the mesh.
        if (!(lo[i] <= hi[i])) return 0;
    }
    // With a mesh from -50 to 50 on x, a centre of 60 and an extent of 1000 become a box around 0
    // with extent 50, while distances still count from 60.
    const float boxCenter[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    const float boxExtents[3] = {(hi[0] - lo[0]) / 2, (hi[1] - lo[1]) / 2, (hi[2] - lo[2]) / 2};
    NearestInSphere search(*query_, center);
    query_->queryPolygons(boxCenter, boxExtents, &filter, &search);
    if (!search.best) return 0;
    dtVcopy(nearest, search.point);
    distanceSqr = search.bestSqr;
    return search.best;
}

bool NavigationWorld::CalculatePath(Vector3 source, Vector3 target, int areaMask, std::vector<Vector3>& corners) const {
    constexpr int kMaxPolygons = 256;
    constexpr int kMaxCorners = 64;
    corners.clear();
    if (!query_ || (areaMask & 0xffff) == 0) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    const Vector3 extents{2, 4, 2};
    Vector3 start, end;
    // Both ends snap to the mesh first, so the corners start and end on it and not at the given
    // points.
    const dtPolyRef startRef = FindNearestPolygon(source, extents, filter, start);
    const dtPolyRef endRef = FindNearestPolygon(target, extents, filter, end);
    if (!startRef || !endRef) return false;
    const float s[3] = {start.x, start.y, start.z};
    float e[3] = {end.x, end.y, end.z};
    dtPolyRef path[kMaxPolygons];
    int count = 0;
    // A route too long for the buffer still counts as success and holds its first 256 polygons;
    // like an unreachable target, it then ends short.
    if (dtStatusFailed(query_->findPath(startRef, endRef, s, e, &filter, path, &count, kMaxPolygons)) || count == 0)
        return false;
    // Unreachable: end at the reachable point nearest the target.
    if (path[count - 1] != endRef && dtStatusFailed(query_->closestPointOnPoly(path[count - 1], e, e, nullptr)))
        return false;
    float points[kMaxCorners * 3];
    int n = 0;
    // Pulls the polygon path tight into corner points. Past 64 corners the rest is cut off and the
    // call still succeeds, so true does not promise that the last corner is the target.
    if (dtStatusFailed(query_->findStraightPath(s, e, path, count, points, nullptr, nullptr, &n, kMaxCorners)) || n == 0)
        return false;
    corners.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) corners.push_back({points[i * 3], points[i * 3 + 1], points[i * 3 + 2]});
    return true;
}

// The box picks polygons by their bounds, so the point found can lie outside it; a caller with a
// hard limit has to measure for itself. Without a match, nearest is left as it was.
dtPolyRef NavigationWorld::FindNearestPolygon(Vector3 point, Vector3 halfExtents, const dtQueryFilter& filter,
                                              Vector3& nearest) const {
    if (!query_ || !Finite(point)) return 0;
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float p[3], distanceSqr = 0;
    dtPolyRef ref = Nearest(center, extents, filter, p, distanceSqr);
    if (ref) nearest = {p[0], p[1], p[2]};
    return ref;
}

// The agent remembers its own index in the roster, which makes leaving it a direct lookup and a
// second registration a no-op.
void NavigationWorld::Register(NavMeshAgent& agent) {
    if (agent.slot_ >= 0) return;
    agent.slot_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
}

void NavigationWorld::ReleaseCrowdSlot(int& index) {
    if (index >= 0 && crowd_) crowd_->removeAgent(index);
    index = -1;
}

// Leaves a hole instead of erasing, because AfterUpdate may be walking the roster by index.
// Outside a step the hole is closed at once. A second call stops at the negative slot.
void NavigationWorld::Unregister(NavMeshAgent& agent) {
    ReleaseCrowdSlot(agent.crowdIndex_);
    if (agent.slot_ < 0) return;
    agents_[static_cast<size_t>(agent.slot_)] = nullptr;
    agent.slot_ = -1;
    ++holes_;
    if (!stepping_) Compact();
}

// Moves the remaining agents down in their old order and renumbers them: A, null, C becomes A, C
// with C in slot 1. The write index never passes the read position, so working in place is fine.
void NavigationWorld::Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    for (NavMeshAgent* a : agents_)
        if (a) {
            a->slot_ = static_cast<int>(w);
            agents_[w++] = a;
        }
    agents_.resize(w);
    holes_ = 0;
}

void NavigationWorld::Register(NavMeshObstacle& obstacle) {
    for (NavMeshObstacle* o : obstacles_)
        if (o == &obstacle) return;
    obstacles_.push_back(&obstacle);
}

void NavigationWorld::Unregister(NavMeshObstacle& obstacle) {
    // Obstacles are erased at once, without holes, so none may register or unregister while
    // AfterUpdate loops over them.
    ReleaseCrowdSlot(obstacle.crowdIndex_);
    for (size_t i = 0; i < obstacles_.size(); ++i)
        if (obstacles_[i] == &obstacle) {
            obstacles_.erase(obstacles_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// A mask's position in filterMasks_ is its filter number in the crowd. Entries are never removed,
// so numbers already handed out stay good when a crowd is made again.
int NavigationWorld::FilterFor(int areaMask) {
    const int mask = areaMask & 0xffff;
    for (size_t i = 0; i < filterMasks_.size(); ++i)
        if (filterMasks_[i] == mask) return static_cast<int>(i);
    // More different masks than the crowd has filters: the rest share the first slot's.
    if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
    filterMasks_.push_back(mask);
    // A live crowd learns of the new mask here; later crowds get the whole list in EnsureCrowd.
    if (crowd_) crowd_->getEditableFilter(static_cast<int>(filterMasks_.size() - 1))->setIncludeFlags(static_cast<unsigned short>(mask));
    return static_cast<int>(filterMasks_.size() - 1);
}

// One crowd per mesh, big enough for every agent and obstacle and their largest radius; made
// again (and everyone re-added at their next move) when it is not.
void NavigationWorld::EnsureCrowd() {
    if (!mesh_) return;
    int needed = obstacleCount();
    // Starts above zero so that the crowd gets a usable size even if every radius is 0.
    float radius = 0.1f;
    for (NavMeshAgent* a : agents_)
        if (a) {
            ++needed;
            radius = std::fmax(radius, std::fabs(a->radius));
        }
    for (NavMeshObstacle* o : obstacles_) radius = std::fmax(radius, std::fabs(o->radius));
    // Only growth or a new mesh forces a new crowd; when agents leave or shrink, the larger one is
    // kept.
    if (crowd_ && crowdMesh_ == meshVersion_ && needed <= crowdCapacity_ && radius <= crowdRadius_) return;
    crowd_.reset();
    for (NavMeshAgent* a : agents_)
        if (a) a->crowdIndex_ = -1;
    for (NavMeshObstacle* o : obstacles_) o->crowdIndex_ = -1;
    // Starts from the last capacity and doubles, so steady growth seldom rebuilds: 70 members need
    // 32, 64, then 128.
    int capacity = std::max(kFirstCrowdCapacity, crowdCapacity_);
    while (capacity < needed) capacity *= 2;
    crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(capacity, radius, mesh_.get())) {
        // With no crowd kept, the next frame tries again.
        crowd_.reset();
        Log::Error("Navigation: out of memory for a crowd of " + std::to_string(capacity) + " agents");
        return;
    }
    // Avoidance sampling of middling quality (Recast's "good" preset): its default samples
    // five levels deep, which costs several times as much for swerves nobody sees.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 7;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 3;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    crowdMesh_ = meshVersion_;
    crowdCapacity_ = capacity;
    crowdRadius_ = radius;
    for (size_t i = 0; i < filterMasks_.size(); ++i)
        crowd_->getEditableFilter(static_cast<int>(i))->setIncludeFlags(static_cast<unsigned short>(filterMasks_[i]));
}

void NavigationWorld::AfterUpdate() {
    // Must come before EnsureCrowd, since a bake drops the crowd.
    Refresh();
    float dt = Runtime::current().time().deltaTime;
    EnsureCrowd();
    stepping_ = true;
    // Agents that join during the pass first move next frame.
    size_t n = agents_.size();
    // Goes by index because an agent joining now can reallocate the roster, and one leaving turns
    // its entry to null. The crowd pointer is read afresh for each agent, as a bake or clear in
    // between would drop it.
    for (size_t i = 0; i < n; ++i)
        if (NavMeshAgent* a = agents_[i]) a->PlanStep(dt, crowd_.get());
    // At a dt of 0 the crowd stands still, though agents still get both of their steps.
    if (crowd_ && dt > 0) {
        // Comes right before the update, so that agents steer by where the obstacles are in this
        // frame.
        for (NavMeshObstacle* o : obstacles_) o->Place(dt, *crowd_);
        if (crowdUpdate) crowdUpdate(*crowd_, dt);
        else crowd_->update(dt, nullptr);
    }
    // The count is still valid here: no entry is removed until stepping_ is cleared and Compact
    // runs.
    for (size_t i = 0; i < n; ++i)
        if (NavMeshAgent* a = agents_[i]) a->FollowStep(dt, crowd_.get());
    stepping_ = false;
    Compact();
}

}  // namespace engine
