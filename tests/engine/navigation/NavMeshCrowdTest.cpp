/*
 * Runs agents over a baked mesh and checks that they pass each other, go round an obstacle, cross
 * in a crowd and use geometry switched on late. The Crowd fixture bakes an open field before the
 * test body; agents are then created, given destinations and moved by running frames. Results are
 * read back from their transforms, with separations measured between centres in the horizontal
 * plane.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "tests/engine/navigation/NavigationScenes.h"

using namespace engine;
using namespace navtest;

namespace {

// An open 30 x 30 field: agents and obstacles meet in the crowd.
struct Crowd : ::testing::Test {
    LogCapture log;
    Runtime rt;
    NavigationWorld& world() { return rt.Get<NavigationWorld>(); }

    void SetUp() override {
        Box("Field", {0, -0.1f, 0}, {30, 0.2f, 30});
        // A fatal failure here keeps the test body from running, so no agents are set walking
        // without a mesh.
        ASSERT_TRUE(world().Bake());
    }
    // The closest two agents came to each other, centre to centre, over `seconds`.
    float ClosestApproach(NavMeshAgent& a, NavMeshAgent& b, double seconds) {
        // The call also drives the simulation: 8 seconds at 1/60 is about 480 frames, with one
        // sample after each.
        float closest = INFINITY;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            rt.Frame(kFrame);
            closest = std::fmin(closest, FlatDistance(a.transform()->position(), b.transform()->position()));
        }
        return closest;
    }
};

TEST_F(Crowd, AgentsWalkingHeadOnPassRoundEachOtherAndStillArrive) {
    NavMeshAgent* a = Agent("A", {-6, 0, 0});
    // The 0.05 offset in z keeps the meeting from being perfectly symmetric.
    NavMeshAgent* b = Agent("B", {6, 0, 0.05f});
    ASSERT_TRUE(a->SetDestination({6, 0, 0}));
    ASSERT_TRUE(b->SetDestination({-6, 0, 0}));
    EXPECT_GT(ClosestApproach(*a, *b, 8), 0.8f) << "two discs of 0.5 do not pass through each other";
    EXPECT_LT(FlatDistance(a->transform()->position(), {6, 0, 0}), 0.1f);
    EXPECT_LT(FlatDistance(b->transform()->position(), {-6, 0, 0}), 0.1f);
}

TEST_F(Crowd, AgentsSteerRoundAMovingObstacleAndLeaveItWhereItsObjectIs) {
    auto* cat = GameObject::Create("Cat");
    cat->transform()->SetPosition({0, 0, 0});
    auto* obstacle = cat->AddComponent<NavMeshObstacle>();
    obstacle->radius = 0.6f;
    NavMeshAgent* walker = Agent("Walker", {-6, 0, 0.1f});
    ASSERT_TRUE(walker->SetDestination({6, 0, 0}));
    float closest = INFINITY;
    for (int i = 0; i < 8 / kFrame; ++i) {
        rt.Frame(kFrame);
        closest = std::fmin(closest, FlatDistance(walker->transform()->position(), cat->transform()->position()));
        // The comparison is exact and made after each frame, so the crowd may not nudge the
        // obstacle's object even briefly.
        EXPECT_EQ(cat->transform()->position(), Vector3(0, 0, 0));
    }
    // Radii of 0.6 and 0.5 touch at 1.1, so this limit tolerates an overlap of 0.2.
    EXPECT_GT(closest, 0.9f);
    EXPECT_LT(FlatDistance(walker->transform()->position(), {6, 0, 0}), 0.1f);

    obstacle->SetEnabled(false);
    NavMeshAgent* second = Agent("Second", {6, 0, 0.1f});
    ASSERT_TRUE(second->SetDestination({-6, 0, 0}));
    rt.RunFor(1, kFrame);
    EXPECT_EQ(world().obstacleCount(), 0);
}

TEST_F(Crowd, AHundredAgentsCrossingTheFieldKeepApart) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        // The starts form a 10 x 10 grid, 2 apart, from -10 to 8, and each target is the start
        // mirrored through the origin, so the routes cross in the middle. Agent 55 starts at the
        // origin and is already at its target.
        const float x = -10 + 2.0f * static_cast<float>(i % 10), z = -10 + 2.0f * static_cast<float>(i / 10);
        agents.push_back(Agent("A", {x, 0, z}));
        agents.back()->radius = 0.3f;
        agents.back()->SetDestination({-x, 0, -z});
    }
    rt.RunFor(3, kFrame);
    int overlapping = 0;
    for (size_t i = 0; i < agents.size(); ++i)
        for (size_t j = i + 1; j < agents.size(); ++j)
            overlapping += FlatDistance(agents[i]->transform()->position(), agents[j]->transform()->position()) < 0.3f;
    EXPECT_EQ(overlapping, 0) << "no two discs more than half on top of each other";
}

// A source switched on after the scene was baked (an errand's arena) is baked in before the
// next query or agent move; switching it off takes it out again.
TEST(LateSource, ASourceSwitchedOnAfterTheBakeIsBakedBeforeItIsUsed) {
    LogCapture log;
    Runtime rt;
    GameObject* arena = nullptr;
    rt.RegisterScene("House", [&] {
        Box("Floor", {0, -0.1f, 0}, {10, 0.2f, 10});
        arena = Box("Arena", {40, -0.1f, 0}, {10, 0.2f, 10})->gameObject();
        // Switched off while the scene is still being built, so the bake on load covers only the
        // house.
        arena->SetActive(false);
    });
    ASSERT_TRUE(rt.LoadSceneNow("House"));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({40, 0, 0}, hit, 1, NavMesh::AllAreas));
    // No frame runs between this and the query, so the query itself has to bring the mesh up to
    // date.
    arena->SetActive(true);
    EXPECT_TRUE(NavMesh::SamplePosition({40, 0, 0}, hit, 1, NavMesh::AllAreas)) << "baked at the query";
    NavMeshAgent* chick = Agent("Chick", {38, 0, 0});
    ASSERT_TRUE(chick->SetDestination({42, 0, 0}));
    rt.RunFor(3, kFrame);
    EXPECT_LT(FlatDistance(chick->transform()->position(), {42, 0, 0}), 0.05f);
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas)) << "the house is still there";

    arena->SetActive(false);
    // The chick is still standing on the arena, so this frame is where it finds its mesh gone and
    // logs the single line counted below.
    rt.Frame(kFrame);
    EXPECT_FALSE(NavMesh::SamplePosition({40, 0, 0}, hit, 1, NavMesh::AllAreas));
    EXPECT_EQ(log.lines().size(), 1u) << "only the chick saying it lost the mesh";
}

}  // namespace
