/*
 * Checks how scene geometry is turned into a navigation mesh and what point and path queries then
 * answer. Objects with a NavMeshSource are created first, a scene load or a direct Bake() builds
 * the mesh from them, and the static NavMesh calls read it. The fixtures share a Runtime and a log
 * capture, so a failed bake is judged both by the missing mesh and by the exact line it logs. The
 * parameterised fixtures derive from Bake and add cases for sampling, triangle winding and slope,
 * and bad sources.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSettings.h"
#include "tests/engine/navigation/NavigationScenes.h"

using namespace engine;
using namespace navtest;

namespace {

// log is declared before rt, so it is constructed first and destroyed last, and covers the
// runtime's start and teardown too.
struct Bake : ::testing::Test {
    LogCapture log;
    Runtime rt;
    NavigationWorld& world() { return rt.Get<NavigationWorld>(); }
};

TEST_F(Bake, SceneLoadBakesTheWalkableGeometryAndTheNextSceneReplacesIt) {
    rt.RegisterScene("Room", BuildRoom);
    rt.RegisterScene("Bare", [] { GameObject::Create("Nothing"); });
    ASSERT_TRUE(rt.LoadSceneNow("Room"));
    EXPECT_TRUE(world().hasMesh());
    EXPECT_GT(world().polygonCount(), 0);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 5}, hit, 0.5f, NavMesh::AllAreas));

    // A scene without sources has to drop the old mesh, so the point just found in the room must
    // now be missed.
    ASSERT_TRUE(rt.LoadSceneNow("Bare"));
    EXPECT_FALSE(world().hasMesh());
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 5}, hit, 0.5f, NavMesh::AllAreas));
    // gtest evaluates the streamed text only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.Texts().front();
}

struct SampleCase {
    const char* what;
    Vector3 source;
    float maxDistance;
    int areaMask;
    bool found;
    Vector3 expected;  // horizontal position, when found
};

class SamplePosition : public Bake, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePosition, FindsTheNearestMeshPointWithinTheDistance) {
    const SampleCase& c = GetParam();
    BuildRoom();
    ASSERT_TRUE(world().Bake());
    NavMeshHit hit;
    bool found = NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.areaMask);
    ASSERT_EQ(found, c.found);
    // A miss must also show in the hit itself, with hit false and an infinite distance. Misses
    // carry an empty expected position, so the test returns before comparing it.
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) {
        EXPECT_TRUE(std::isinf(hit.distance));
        return;
    }
    // Edges come out to within about a cell (1/6) of where the geometry puts them.
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.2f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.2f);
    // The surface lies on the floor's top, give or take a voxel.
    EXPECT_NEAR(hit.position.y, 0, 0.25f);
    // The distance is three-dimensional: a source 0.6 above the floor is about 0.6 from its hit
    // although x and z agree.
    EXPECT_NEAR(hit.distance, Vector3::Distance(c.source, hit.position), 1e-4f);
    EXPECT_LE(hit.distance, c.maxDistance);
    // The floor is area 0, so its bit is 1 << 0, which is 1.
    EXPECT_EQ(hit.mask, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Room, SamplePosition,
    ::testing::Values(SampleCase{"above the floor", {3, 0.6f, 3}, 1, NavMesh::AllAreas, true, {3, 0, 3}},
                      SampleCase{"far above the floor", {3, 5, 3}, 1, NavMesh::AllAreas, false, {}},
                      SampleCase{"inside the wall, too short", {0, 0, 0}, 1, NavMesh::AllAreas, false, {}},
                      SampleCase{"inside the wall, long enough", {0.2f, 0, 0}, 2, NavMesh::AllAreas, true, {1.5f, 0, 0}},
                      SampleCase{"past the floor's edge", {11, 0, 0}, 2, NavMesh::AllAreas, true, {9.5f, 0, 0}},
                      SampleCase{"past the edge, too short", {11, 0, 0}, 1, NavMesh::AllAreas, false, {}},
                      SampleCase{"unlimited distance", {11, 40, 0}, INFINITY, NavMesh::AllAreas, true, {9.5f, 0, 0}},
                      SampleCase{"areas not in the mask", {3, 0, 3}, 1, 1 << 3, false, {}},
                      SampleCase{"area 0 in the mask", {3, 0, 3}, 1, 1, true, {3, 0, 3}}),
    [](const auto& info) {
        // gtest allows letters, digits and underscores in a case name, so "past the floor's edge"
        // becomes past_the_floor_s_edge. Names must still differ after the replacement.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A NaN coordinate and a negative distance give the same line, hence the count of 2.
TEST_F(Bake, SamplePositionRejectsBadInputWithAnErrorLine) {
    BuildRoom();
    ASSERT_TRUE(world().Bake());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({NAN, 0, 0}, hit, 1, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, -1, NavMesh::AllAreas));
    EXPECT_EQ(log.Count("NavMesh.SamplePosition needs a finite source point and a distance of 0 or more"), 2);
}

// Explicit triangles face up when their corners run clockwise seen from above; the scene's
// NavMeshSettings decide which slopes count as floor.
struct TriangleCase {
    const char* what;
    float tiltDegrees;  // the quad is tilted about the z axis
    bool clockwise;
    float maxSlope;
    bool walkable;
};

class TriangleSource : public Bake, public ::testing::WithParamInterface<TriangleCase> {};

TEST_P(TriangleSource, IsWalkableWhenItFacesUpAndIsFlatEnough) {
    const TriangleCase& c = GetParam();
    auto* go = GameObject::Create("Ramp");
    // The vertices stay flat and the tilt sits in the transform, so the slope is right only if the
    // bake applies the object's rotation.
    go->transform()->SetEulerAngles({0, 0, c.tiltDegrees});
    auto* source = go->AddComponent<NavMeshSource>();
    // In x and z the corners run (-4,-4), (-4,4), (4,4), (4,-4), clockwise from above. Swapping
    // the last two indices of each triangle turns both to face down.
    std::vector<int> tris = c.clockwise ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
    source->SetTriangles({{-4, 0, -4}, {-4, 0, 4}, {4, 0, 4}, {4, 0, -4}}, tris);
    // Bake() gets no argument below, so the limit must come from this component. A tilt of 30
    // degrees passes a limit of 45 and fails one of 20.
    GameObject::Create("Settings")->AddComponent<NavMeshSettings>()->build.maxSlope = c.maxSlope;

    EXPECT_EQ(world().Bake(), c.walkable);
    EXPECT_EQ(world().hasMesh(), c.walkable);
    // After a failed bake bakedSettings() shows the default slope, not the one that was tried.
    EXPECT_EQ(world().bakedSettings().maxSlope, c.walkable ? c.maxSlope : NavMeshBuildSettings{}.maxSlope);
    EXPECT_EQ(log.Count("Navigation bake: 1 sources gave no walkable surface; the scene has no navigation mesh"),
              c.walkable ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Quads, TriangleSource,
                         ::testing::Values(TriangleCase{"flat", 0, true, 45, true},
                                           TriangleCase{"flat_wound_the_other_way", 0, false, 45, false},
                                           TriangleCase{"gentle_slope", 30, true, 45, true},
                                           TriangleCase{"too_steep_for_the_scene", 30, true, 20, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// A bad source is left out with an error line naming its object; the rest still bakes.
struct BadSourceCase {
    const char* what;
    void (*spoil)(NavMeshSource&);
    const char* error;
};

class BadSource : public Bake, public ::testing::WithParamInterface<BadSourceCase> {};

TEST_P(BadSource, IsLeftOutWithAnErrorLine) {
    Box("Floor", {0, -0.1f, 0}, {10, 0.2f, 10});
    // If it took part, this unwalkable box would reach 0.5 from the origin and the agent radius
    // would widen the hole to 1, beyond the 0.3 search below.
    NavMeshSource* bad = Box("Bad", {0, 0, 0}, {1, 1, 1}, false);
    GetParam().spoil(*bad);
    EXPECT_TRUE(world().Bake());
    EXPECT_EQ(log.Count(std::string("NavMeshSource on 'Bad' left out of the navigation bake: ") + GetParam().error), 1)
        << ::testing::PrintToString(log.Texts());
    // The bad box would have carved a hole at the origin.
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.3f, NavMesh::AllAreas));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BadSource,
    ::testing::Values(
        BadSourceCase{"index_out_of_range",
                      [](NavMeshSource& s) { s.SetTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 7}); },
                      "triangle index 7 is not one of the 3 vertices"},
        BadSourceCase{"incomplete_triangle",
                      [](NavMeshSource& s) { s.SetTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1}); },
                      "the triangle list must hold three indices per triangle"},
        BadSourceCase{"vertex_not_finite",
                      [](NavMeshSource& s) { s.SetTriangles({{0, 0, 0}, {0, NAN, 1}, {1, 0, 0}}, {0, 1, 2}); },
                      "a vertex is not a finite point"},
        BadSourceCase{"negative_size", [](NavMeshSource& s) { s.size = {1, -1, 1}; },
                      "the box size must be finite and not negative"},
        BadSourceCase{"area_out_of_range", [](NavMeshSource& s) { s.area = 16; }, "area must be from 0 to 15"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Bake, BadSettingsLeaveNoMeshWithAnErrorLine) {
    Box("Floor", {0, -0.1f, 0}, {10, 0.2f, 10});
    // This good bake gives the first bad case a mesh to remove; the later cases start without one.
    ASSERT_TRUE(world().Bake());
    struct {
        void (*spoil)(NavMeshBuildSettings&);
        const char* error;
    } cases[] = {
        {[](NavMeshBuildSettings& s) { s.cellSize = 0; }, "cellSize must be a positive number"},
        {[](NavMeshBuildSettings& s) { s.cellHeight = NAN; }, "cellHeight must be a positive number"},
        {[](NavMeshBuildSettings& s) { s.agentHeight = 0.2f; }, "agentHeight must be at least three times cellHeight"},
        {[](NavMeshBuildSettings& s) { s.maxSlope = 90; }, "maxSlope must be from 0 to below 90 degrees"},
        {[](NavMeshBuildSettings& s) { s.cellSize = 0.004f; },
         "the geometry spans 2500 x 2500 cells, more than 4000000; raise cellSize"},
    };
    for (auto& c : cases) {
        // Fresh defaults for each case keep one spoiled value from hiding the next. In the last
        // case 10 / 0.004 gives 2500 cells a side, 6250000 in all.
        NavMeshBuildSettings s;
        c.spoil(s);
        log.Clear();
        EXPECT_FALSE(world().Bake(s)) << c.error;
        EXPECT_FALSE(world().hasMesh());
        EXPECT_EQ(log.Count(std::string("Navigation bake: ") + c.error + "; the scene has no navigation mesh"), 1)
            << ::testing::PrintToString(log.Texts());
    }
}

}  // namespace

namespace {

// A path across the room goes round the wall; one to the island ends at the reachable point
// nearest it; without a mesh there is no path.
TEST_F(Bake, CalculatePathGoesRoundObstaclesAndEndsNearestAnUnreachableTarget) {
    rt.RegisterScene("Room", BuildRoom);
    ASSERT_TRUE(rt.LoadSceneNow("Room"));
    std::vector<Vector3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, corners));
    // The straight line runs through the wall, so there must be at least one bend between the two
    // ends.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(FlatDistance(corners.front(), {-5, 0, 0}), 0.1f);
    EXPECT_LT(FlatDistance(corners.back(), {5, 0, 0}), 0.1f);
    // The wall ends at z 4 and the mesh round it at about 4.5, so a bend on either side has to lie
    // at 4 or beyond.
    for (size_t i = 1; i + 1 < corners.size(); ++i) EXPECT_GE(std::fabs(corners[i].z), 4.0f) << "corner " << i;
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        for (float f : {0.25f, 0.5f, 0.75f})
            EXPECT_FALSE(InsideWall(Vector3::LerpUnclamped(corners[i], corners[i + 1], f))) << "leg " << i;

    // An unreachable target still counts as success; the path stops at the floor's mesh edge, near
    // x 9.5.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {15, 0, 0}, NavMesh::AllAreas, corners));
    EXPECT_NEAR(corners.back().x, 9.5f, 0.3f);

    // A mask of 0 allows no area, so even a reachable target has no path.
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, 0, corners));
    rt.RegisterScene("Bare", [] { GameObject::Create("Nothing"); });
    ASSERT_TRUE(rt.LoadSceneNow("Bare"));
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, corners));
    EXPECT_TRUE(corners.empty());
}

}  // namespace
