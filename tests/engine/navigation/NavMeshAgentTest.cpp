/*
 * Walks agents over a baked navigation mesh and checks route, speed, turning, stopping and the
 * handling of requests that cannot be met. The usual fixture loads a room, a test places an agent
 * and gives it a destination, and frames are then run while the agent moves its transform. Log
 * output is captured throughout, because an agent that cannot move has to say so once and not in
 * every frame. Two further parts do without that fixture: one for scenes that have no mesh, and
 * one that compares two complete runs byte for byte.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/NavigationScenes.h"

using namespace engine;
using namespace navtest;

namespace {

// The members' order matters: log is built before rt and destroyed after it, so the capture covers
// the runtime's whole life.
struct Walk : ::testing::Test {
    LogCapture log;
    Runtime rt;
    NavigationWorld& world() { return rt.Get<NavigationWorld>(); }

    void SetUp() override {
        rt.RegisterScene("Room", BuildRoom);
        ASSERT_TRUE(rt.LoadSceneNow("Room"));
    }
    // Frames until the agent stands still (or the time runs out); returns the frames run.
    int WalkUntilStill(NavMeshAgent& agent, double seconds = 10) {
        // At least one frame has to run before the speed is looked at, because an agent that has
        // just been given a destination still has zero velocity and would count as standing.
        int frames = 0;
        do {
            rt.Frame(kFrame);
            ++frames;
        } while (agent.velocity().sqrMagnitude() > 0 && frames * kFrame < seconds);
        return frames;
    }
};

// Runs the same walk once for each stopping distance, 0 and 1.5.
class Arrival : public Walk, public ::testing::WithParamInterface<float> {};

// Across the wall: the path bends round it, the agent keeps to speed and acceleration and
// stops `stoppingDistance` before the end.
TEST_P(Arrival, WalksRoundTheWallAndStopsAtTheStoppingDistance) {
    NavMeshAgent* agent = Agent("Walker", {-5, 0, 0});
    agent->stoppingDistance = GetParam();
    const Vector3 target{5, 0, 0};
    ASSERT_TRUE(agent->SetDestination(target));
    // The path is ready when SetDestination returns; no frame is needed in between.
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
    // The straight line is 10 long; round the wall's end (z = 4.5 with the radius) it is ~13.5.
    float planned = agent->remainingDistance();
    EXPECT_GT(planned, 13.0f);
    EXPECT_LT(planned, 14.5f);

    Transform* t = agent->transform();
    Vector3 before = t->position();
    float previousSpeed = 0;
    int frames = 0;
    for (; frames < 600; ++frames) {
        rt.Frame(kFrame);
        Vector3 now = t->position();
        // Taken from the distance really covered, so an agent that reports a proper velocity but
        // moves its transform faster is caught too.
        float speed = FlatDistance(before, now) / static_cast<float>(kFrame);
        EXPECT_LE(speed, agent->speed + 1e-3f) << "frame " << frames;
        EXPECT_LE(agent->velocity().magnitude(), agent->speed + 1e-3f);
        // Bounds the gain in speed per frame. Braking gives a negative difference and is not
        // limited by this check.
        EXPECT_LE(speed - previousSpeed, agent->acceleration * kFrame + 1e-3f) << "frame " << frames;
        EXPECT_FALSE(InsideWall(now)) << now.x << ", " << now.z;
        before = now;
        previousSpeed = speed;
        // Leaves the loop on the first frame at rest; 600 frames are the upper limit for an agent
        // that does not stop.
        if (agent->velocity().sqrMagnitude() == 0) break;
    }
    // At 3.5 units per second 13.5 units take 3.9 s; braking and starting add a little.
    EXPECT_GT(frames * kFrame, 3.8);
    EXPECT_LT(frames * kFrame, 5.0);
    EXPECT_NEAR(FlatDistance(t->position(), target), agent->stoppingDistance, 0.02f);
    // The remaining distance runs to the end of the path, not to the stopping point, so after
    // arrival it equals the stopping distance instead of 0.
    EXPECT_NEAR(agent->remainingDistance(), agent->stoppingDistance, 0.02f);
    EXPECT_TRUE(agent->hasPath());

    // Standing at its stopping point it stays there.
    Vector3 stopped = t->position();
    rt.RunFor(0.5, kFrame);
    EXPECT_EQ(t->position(), stopped);
}

INSTANTIATE_TEST_SUITE_P(StoppingDistance, Arrival, ::testing::Values(0.0f, 1.5f));

TEST_F(Walk, TurnsTowardsItsMotionAtTheAngularSpeed) {
    NavMeshAgent* turning = Agent("Turning", {-5, 0, -6});
    NavMeshAgent* fixed = Agent("Fixed", {-5, 0, 6});
    // Everything else about the two agents is alike, so the second shows that an agent walks
    // without turning when this is off.
    fixed->updateRotation = false;
    // Both face +z and walk towards +x.
    ASSERT_TRUE(turning->SetDestination({5, 0, -6}));
    ASSERT_TRUE(fixed->SetDestination({5, 0, 6}));
    Quaternion previous = turning->transform()->rotation();
    for (int i = 0; i < 30; ++i) {
        rt.Frame(kFrame);
        Quaternion now = turning->transform()->rotation();
        // 60 degrees in half a second is 120 per second, or 2 degrees in one of the 30 frames. The
        // small margin absorbs float rounding.
        EXPECT_LE(Quaternion::Angle(previous, now), turning->angularSpeed * kFrame + 0.01f);
        previous = now;
    }
    // Half a second turns it 60 of the 90 degrees.
    EXPECT_NEAR(Vector3::Angle(turning->transform()->forward(), Vector3::right()), 30, 1);
    // The 30 degrees that are left take a quarter of a second, so half a second is enough to
    // finish the turn.
    rt.RunFor(0.5, kFrame);
    EXPECT_NEAR(Vector3::Angle(turning->transform()->forward(), Vector3::right()), 0, 0.5f);
    // Compared exactly: with updateRotation off, the rotation must not have been touched at all.
    EXPECT_EQ(fixed->transform()->rotation(), Quaternion::identity());
}

struct DestinationCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* what;
    Vector3 target;
    bool accepted;
    NavMeshPathStatus status;
    Vector3 end;  // horizontal end of the path, when accepted
};

class Destination : public Walk, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(Destination, SnapsToTheNearestReachablePointOrIsRefused) {
    const DestinationCase& c = GetParam();
    NavMeshAgent* agent = Agent("Walker", {-5, 0, 0});
    // Gives the agent a path first, so that the refused cases can show that this one is kept.
    ASSERT_TRUE(agent->SetDestination({-5, 0, 5}));
    EXPECT_EQ(agent->SetDestination(c.target), c.accepted);
    if (!c.accepted) {
        // The old path stays.
        EXPECT_TRUE(agent->hasPath());
        EXPECT_NEAR(FlatDistance(agent->destination(), {-5, 0, 5}), 0, 1e-3f);
        return;
    }
    EXPECT_EQ(agent->pathStatus(), c.status);
    // destination() reports the point the path leads to, not the point asked for. The tolerance
    // allows for a mesh border that is not exactly at 9.5.
    EXPECT_NEAR(agent->destination().x, c.end.x, 0.2f);
    EXPECT_NEAR(agent->destination().z, c.end.z, 0.2f);
    WalkUntilStill(*agent);
    EXPECT_NEAR(FlatDistance(agent->transform()->position(), agent->destination()), 0, 1e-3f);
    EXPECT_LT(agent->remainingDistance(), 1e-3f);
}

// A point one unit past the border is pulled back onto the mesh. The island can't be reached, so
// the path is partial and ends at the near border. Height counts as well: a point 6 above the
// floor is refused although its x and z are on it. Refused rows leave status and end empty, since
// the test returns before reading them.
INSTANTIATE_TEST_SUITE_P(
    Room, Destination,
    ::testing::Values(
        DestinationCase{"on_the_floor", {5, 0, 5}, true, NavMeshPathStatus::Complete, {5, 0, 5}},
        DestinationCase{"just_off_the_edge", {10.5f, 0, 0}, true, NavMeshPathStatus::Complete, {9.5f, 0, 0}},
        DestinationCase{"on_the_island", {15, 0, 0}, true, NavMeshPathStatus::Partial, {9.5f, 0, 0}},
        DestinationCase{"far_off_the_mesh", {40, 0, 0}, false, {}, {}},
        DestinationCase{"high_above_the_floor", {5, 6, 5}, false, {}, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Walk, DeactivatedAgentStopsAndForgetsItsPath) {
    NavMeshAgent* agent = Agent("Walker", {-5, 0, -6});
    ASSERT_TRUE(agent->SetDestination({5, 0, -6}));
    rt.RunFor(0.5, kFrame);
    Vector3 where = agent->transform()->position();
    // Makes sure the agent was under way, as standing still would prove nothing if it had not
    // started.
    ASSERT_GT(FlatDistance(where, {-5, 0, -6}), 0.5f);

    // Deactivation drops the path, which is why reactivating below leaves the agent at rest
    // instead of resuming the walk. A destination given while it is inactive is refused with one
    // log line.
    agent->gameObject()->SetActive(false);
    rt.RunFor(0.5, kFrame);
    EXPECT_EQ(agent->transform()->position(), where);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->SetDestination({5, 0, -6}));
    EXPECT_EQ(log.Count("SetDestination on 'Walker' needs an active and enabled NavMeshAgent"), 1);

    agent->gameObject()->SetActive(true);
    rt.RunFor(0.5, kFrame);
    EXPECT_EQ(agent->transform()->position(), where);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
}

TEST_F(Walk, WarpsAndTakesOutsideMovesAsWarps) {
    NavMeshAgent* agent = Agent("Walker", {-5, 0, -6});
    ASSERT_TRUE(agent->SetDestination({5, 0, -6}));
    rt.RunFor(0.5, kFrame);

    // Off the mesh: refused, nothing changes.
    Vector3 where = agent->transform()->position();
    EXPECT_FALSE(agent->Warp({40, 0, 0}));
    EXPECT_EQ(agent->transform()->position(), where);
    EXPECT_TRUE(agent->hasPath());

    // A successful warp puts the agent on the mesh near the given point, so the height of 0.3 is
    // not kept, and it clears both path and velocity. The refused warp above cleared neither.
    ASSERT_TRUE(agent->Warp({5, 0.3f, 5}));
    EXPECT_NEAR(FlatDistance(agent->transform()->position(), {5, 0, 5}), 0, 1e-3f);
    EXPECT_NEAR(agent->transform()->position().y, 0, 0.25f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), Vector3::zero());

    // Set down somewhere else by a script, it carries on to its destination from there.
    ASSERT_TRUE(agent->SetDestination({-5, 0, 5}));
    rt.RunFor(0.5, kFrame);
    // Writing the transform directly differs from Warp in that the destination is kept, so the
    // agent still ends at (-5, 0, 5).
    agent->transform()->SetPosition({-5, 0, -5});
    WalkUntilStill(*agent);
    EXPECT_NEAR(FlatDistance(agent->transform()->position(), {-5, 0, 5}), 0, 1e-3f);
}

TEST_F(Walk, RebakingMidWalkKeepsTheAgentGoing) {
    NavMeshAgent* agent = Agent("Walker", {-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    rt.RunFor(1, kFrame);
    // Bakes the mesh again while the agent is part way along its path. It must still arrive
    // without a new SetDestination and without a word in the log.
    ASSERT_TRUE(world().Bake());
    WalkUntilStill(*agent);
    EXPECT_NEAR(FlatDistance(agent->transform()->position(), {5, 0, 0}), 0, 1e-3f);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Walk, StoppedAgentBrakesAndWalksOnWhenReleased) {
    NavMeshAgent* agent = Agent("Walker", {-5, 0, -6});
    ASSERT_TRUE(agent->SetDestination({5, 0, -6}));
    rt.RunFor(1, kFrame);
    agent->SetStopped(true);
    // From 3.5 units per second at 8 per second squared: under half a second.
    int frames = WalkUntilStill(*agent);
    EXPECT_LE(frames * kFrame, 0.5);
    Vector3 halted = agent->transform()->position();
    rt.RunFor(0.5, kFrame);
    EXPECT_EQ(agent->transform()->position(), halted);
    // Stopping keeps the path, and that is what lets the agent walk on below without being given
    // the destination again. ResetPath is the call that drops it.
    EXPECT_TRUE(agent->hasPath());

    agent->SetStopped(false);
    WalkUntilStill(*agent);
    EXPECT_NEAR(FlatDistance(agent->transform()->position(), {5, 0, -6}), 0, 1e-3f);

    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0);
}

// Settings and positions that would make Detour misbehave are refused with one error line.
TEST_F(Walk, UnusableSettingsOrPositionsKeepTheAgentStill) {
    // Each row spoils one thing about a new agent. A null error marks the row whose setting,
    // though extreme, has to be accepted.
    struct {
        const char* name;
        void (*spoil)(NavMeshAgent&);
        const char* error;
    } cases[] = {
        {"Fast", [](NavMeshAgent& a) { a.speed = INFINITY; },
         "NavMeshAgent on 'Fast': speed, acceleration, angularSpeed, stoppingDistance, radius and height must be "
         "finite numbers; it stays where it is"},
        {"Huge", [](NavMeshAgent& a) { a.radius = 1e30f; }, nullptr},
        {"Far", [](NavMeshAgent& a) { a.transform()->SetPosition({1e30f, 0, 0}); },
         "NavMeshAgent on 'Far': it is too far from the navigation mesh; it stays where it is"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture is shared by the rows, so it is emptied to let each one count its own lines.
        log.Clear();
        NavMeshAgent* agent = Agent(c.name, {-5, 0, -6});
        c.spoil(*agent);
        // Read after spoiling, because the "Far" row moves the agent and must then stay at that
        // far position.
        Vector3 start = agent->transform()->position();
        bool accepted = agent->SetDestination({5, 0, -6});
        rt.RunFor(0.5, kFrame);
        if (c.error) {
            EXPECT_FALSE(accepted);
            EXPECT_EQ(agent->transform()->position(), start);
            // SetDestination and half a second of frames both run into the problem, but it may be
            // reported just once.
            EXPECT_EQ(log.Count(c.error), 1) << ::testing::PrintToString(log.Texts());
            EXPECT_EQ(log.lines().size(), 1u);
        } else {
            // A huge search box is fine: it is cut down to the mesh.
            EXPECT_TRUE(accepted);
            EXPECT_TRUE(log.lines().empty());
        }
        // All rows start at the same spot, so the agent is switched off before the next one is
        // placed there.
        agent->gameObject()->SetActive(false);
    }
}

// Does not build on Walk, whose SetUp would load the room and with it a mesh.
struct NoMesh : ::testing::Test {
    LogCapture log;
    Runtime rt;
};

// Without walkable geometry there is no mesh; each agent says so once and stays put.
TEST_F(NoMesh, AgentLogsOnceAndDoesNotMove) {
    // An empty scene bakes without a line of its own. A scene with just a crate has one source but
    // no walkable surface, so the bake adds a line to the agent's.
    struct {
        const char* scene;
        void (*build)();
        const char* bakeLine;
    } cases[] = {
        {"Empty", [] {}, nullptr},
        {"OnlyObstacles", [] { Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, false); },
         "Navigation bake: 1 sources gave no walkable surface; the scene has no navigation mesh"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.scene);
        log.Clear();
        // The builder holds c by reference, so it has to run while cases is alive, as it does in
        // LoadSceneNow below.
        rt.RegisterScene(c.scene, [&] {
            c.build();
            Agent("Chick", {1, 0, 2});
        });
        ASSERT_TRUE(rt.LoadSceneNow(c.scene));
        auto* agent = GameObject::Find("Chick")->GetComponent<NavMeshAgent>();
        EXPECT_FALSE(agent->SetDestination({3, 0, 3}));
        rt.RunFor(1, kFrame);
        // Asked again after a second of frames, to show that neither the frames nor a repeated
        // request add another line.
        EXPECT_FALSE(agent->SetDestination({3, 0, 3}));
        EXPECT_FALSE(agent->hasPath());
        EXPECT_EQ(agent->remainingDistance(), 0);
        EXPECT_EQ(agent->transform()->position(), Vector3(1, 0, 2));
        EXPECT_EQ(log.Count("NavMeshAgent on 'Chick': there is no navigation mesh; it stays where it is"), 1);
        if (c.bakeLine) {
            EXPECT_EQ(log.Count(c.bakeLine), 1);
        }
        // Counting all lines catches unexpected ones as well: the agent's own, plus the bake's
        // where the row names it.
        EXPECT_EQ(static_cast<int>(log.lines().size()), c.bakeLine ? 2 : 1) << ::testing::PrintToString(log.Texts());
    }
}

// Three agents crossing paths, traced frame by frame, twice over in fresh launches.
std::vector<Vector3> TraceRun() {
    Runtime rt;
    BuildRoom();
    // The room is built directly and not through a registered scene, so the bake is started by
    // hand, after the geometry exists and before the agents need a mesh.
    rt.Get<NavigationWorld>().Bake();
    NavMeshAgent* agents[] = {Agent("A", {-5, 0, 0}), Agent("B", {6, 0, -7}), Agent("C", {-8, 0, 8})};
    agents[0]->SetDestination({5, 0, 1});
    agents[1]->SetDestination({-6, 0, 3});
    agents[2]->stoppingDistance = 0.7f;
    agents[2]->SetDestination({8, 0, -8});
    std::vector<Vector3> trace;
    for (int frame = 0; frame < 240; ++frame) {
        rt.Frame(kFrame);
        // Three positions are added per frame in the order A, B, C, which makes 720 in all. Index
        // 0 is A after the first frame and size - 3 is A after the last, the pair used to show
        // that it walked.
        for (NavMeshAgent* a : agents) trace.push_back(a->transform()->position());
    }
    return trace;
}

TEST(Determinism, SameScenesAndFramesGiveTheSamePositionsBitForBit) {
    std::vector<Vector3> first = TraceRun();
    std::vector<Vector3> second = TraceRun();
    // Has to stop the test on a mismatch, since the byte comparison reads as many elements from
    // the second trace as the first one holds.
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes, which is stricter than ==: even 0 and -0 would count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vector3)), 0);
    // They did walk.
    EXPECT_GT(FlatDistance(first[0], first[first.size() - 3]), 5.0f);
}

}  // namespace
