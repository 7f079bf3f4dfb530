/*
 * Bakes triangles into a single Detour navigation mesh. Triangles are marked walkable by slope,
 * voxelised, filtered, shrunk by the agent radius, split into regions, traced into polygons and
 * packed into one data block that the mesh takes over. Each stage reads the output of earlier
 * ones, so their order is fixed. A bake that finds nothing to walk on returns an empty result
 * without an error, while a failed step returns a message. The intermediate Recast objects sit in
 * owning pointers, so an early return frees them.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// Detour allocates the mesh with its own allocator, so plain delete would not match.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// The matching Recast free function is part of the type, so each pointer releases its object the
// way it was allocated.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Keeps Recast's first error so the bake can say why it stopped.
class BakeContext : public rcContext {
public:
    // Passing true turns on both logging and timers; logging has to stay on for doLog to be
    // called.
    BakeContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
    }
};

// Voxel counts from lengths; the small slack keeps 0.4 / 0.1 from landing on 3.
int CellsUp(float length, float cell) { return static_cast<int>(std::ceil(length / cell - 1e-4f)); }
int CellsDown(float length, float cell) { return static_cast<int>(std::floor(length / cell + 1e-4f)); }

// Recast's own slope test reads Cross(b - a, c - a); the same test here keeps each
// source's area instead of Recast's single walkable id.
std::vector<uint8_t> WalkableAreas(const NavMeshGeometry& g, float maxSlope) {
    // A unit normal's y is the cosine of the slope, so steeper triangles fall below this value.
    const float minUp = std::cos(maxSlope * Mathf::Deg2Rad);
    std::vector<uint8_t> areas(g.areas.size(), RC_NULL_AREA);
    for (size_t t = 0; t < g.areas.size(); ++t) {
        // Area 0 stays unwalkable, but the triangle is still rasterised and so still blocks space.
        if (g.areas[t] == 0) continue;
        const float* a = &g.vertices[3 * static_cast<size_t>(g.triangles[3 * t])];
        const float* b = &g.vertices[3 * static_cast<size_t>(g.triangles[3 * t + 1])];
        const float* c = &g.vertices[3 * static_cast<size_t>(g.triangles[3 * t + 2])];
        Vector3 n = Vector3::Cross({b[0] - a[0], b[1] - a[1], b[2] - a[2]}, {c[0] - a[0], c[1] - a[1], c[2] - a[2]});
        float len = n.magnitude();
        // The length test skips degenerate triangles before dividing. Winding counts: a triangle
        // facing down has negative y and fails. At 45 degrees the threshold is about 0.707, so a
        // normal of (0, 3, 4) gives 3 / 5 = 0.6 and is too steep.
        if (len > 0 && n.y / len > minUp) areas[t] = g.areas[t];
    }
    return areas;
}

NavMeshBakeResult Fail(std::string why) {
    NavMeshBakeResult r;
    r.error = std::move(why);
    return r;
}

}  // namespace

// Divides by both cell sizes unchecked, so the settings must already have passed Problem().
NavMeshBakeResult NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    if (geometry.triangleCount() == 0) return {};
    BakeContext ctx;
    // Captures ctx by reference, so it picks up whatever Recast has logged by the time a step
    // fails.
    auto why = [&](const char* step) {
        return std::string(step) + (ctx.firstError.empty() ? "" : ": " + ctx.firstError);
    };

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // From here the agent's measures are whole voxels: a height of 2 at cellHeight 0.1 becomes 20.
    cfg.walkableHeight = CellsUp(s.agentHeight, s.cellHeight);
    cfg.walkableClimb = CellsDown(s.maxClimb, s.cellHeight);
    cfg.walkableRadius = CellsUp(s.agentRadius, s.cellSize);
    // Edge length is counted in cells, so 12 units at cellSize 0.25 become 48.
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Square units become a cell count: 2 at cellSize 0.25 is 2 / 0.0625 = 32 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = 400;
    // Detour's polygons have a fixed vertex capacity, and packing refuses more.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Fine sampling only pays off once cells are coarse enough to miss bumps.
    cfg.detailSampleDist = s.cellSize * 6 < 0.9f ? 0 : s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;

    const int nv = geometry.vertexCount();
    const int nt = geometry.triangleCount();
    rcCalcBounds(geometry.vertices.data(), nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Geometry with almost no extent along x or z, such as a lone upright wall, rounds to zero
    // cells and has no floor to bake.
    if (cfg.width < 1 || cfg.height < 1) return {};
    // Checked before the heightfield is allocated, as its memory grows with this product.
    if (static_cast<long>(cfg.width) * cfg.height > kMaxCells)
        return Fail("the geometry spans " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                    " cells, more than " + std::to_string(kMaxCells) + "; raise cellSize");

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail(why("out of memory for the heightfield"));
    std::vector<uint8_t> areas = WalkableAreas(geometry, s.maxSlope);
    if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), nv, geometry.triangles.data(), areas.data(), nt,
                              *solid, cfg.walkableClimb))
        return Fail(why("rasterising failed"));
    // This filter can make spans walkable again, such as kerbs within climbing height, so it runs
    // before the two that rule spans out; run later, it could undo their work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail(why("compacting the heightfield failed"));
    // The compact form holds what the later steps need, so the voxels are released early to lower
    // peak memory.
    solid.reset();
    // Shrinking the walkable area lets paths be planned for a point while the agent's body stays
    // off walls. It must come before regions are built, since they partition what is left.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return Fail(why("eroding by the agent radius failed"));
    // Watershed regions give the fewest long thin polygons for open rooms.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(why("building regions failed"));

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Fail(why("tracing contours failed"));
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh))
        return Fail(why("building polygons failed"));
    // Nothing walkable survived, for instance because all slopes were too steep; that is an empty
    // result, not a failure.
    if (pmesh->npolys == 0) return {};
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return Fail(why("building the height detail failed"));

    // Detour filters by flag bits; area id n (1..16) becomes bit n - 1.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] ? static_cast<unsigned short>(1u << (pmesh->areas[i] - 1)) : 0;

    dtNavMeshCreateParams params{};
    // These are borrowed pointers: pmesh and dmesh must outlive the dtCreateNavMeshData call,
    // which copies their contents into its own block.
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these three in scene units, unlike the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    // Polygon vertices are voxel coordinates relative to this corner; cs and ch scale them back to
    // scene units.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets spatial queries skip most polygons instead of testing them one by one.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    // Detour doesn't log through the Recast context, so the message is written here without why().
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return Fail("packing the mesh for Detour failed (" + std::to_string(pmesh->nverts) +
                    " vertices; a single mesh holds fewer than 65535)");
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh) {
        // The block still belongs to this function until init succeeds, so it is freed by hand.
        dtFree(data);
        return Fail("out of memory for the navigation mesh");
    }
    // The flag hands the block to the mesh, which frees it along with itself; after a failed init
    // that handover hasn't happened.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return Fail("Detour refused the mesh data");
    }
    NavMeshBakeResult result;
    result.mesh = std::move(mesh);
    result.polygonCount = pmesh->npolys;
    return result;
}

}  // namespace engine
