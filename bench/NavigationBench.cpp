// Cost of moving navigation agents, per agent and per frame, on one mesh: 10, 100 and 1,000
// agents crossing a pillared hall. Each count is measured against a baseline taken in the
// same run on the same mesh: the frame with every agent switched off (the engine's own frame
// cost), and the frame with only the first 10 agents on. The agents walk in one crowd and steer
// round those within reach, so `ratio_per_agent_vs_10` rises with how crowded the hall gets
// (agents alone cost least), and against `dtCrowd::update` alone on the same agents, timed
// inside the same frames through the navigation world's seam for it: `ratio_vs_crowd_update`
// is the agents' whole work over the crowd update.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/Timing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"

using namespace engine;

namespace {

constexpr double kDt = 1 / 60.0;
constexpr int kBaselineAgents = 10;

// A 40 x 40 hall with a 7 x 7 grid of pillars, so that paths bend round corners.
void BuildHall() {
    auto* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.1f, 0});
    floor->AddComponent<NavMeshSource>()->SetBox({40, 0.2f, 40});
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j) {
            auto* pillar = GameObject::Create("Pillar");
            pillar->transform()->SetPosition({i * 5.0f, 1, j * 5.0f});
            auto* source = pillar->AddComponent<NavMeshSource>();
            source->SetBox({1, 2, 1});
            source->walkable = false;
        }
}

// Spread over the hall without randomness, so every run walks the same paths.
Vector3 StartOf(int i) { return {-17.0f + static_cast<float>((i * 7) % 35), 0, -17.0f + static_cast<float>((i * 13) % 35)}; }

struct Hall {
    Runtime rt;
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> homes;
    std::vector<bool> outbound;

    explicit Hall(int count) {
        BuildHall();
        rt.Get<NavigationWorld>().Bake();
        for (int i = 0; i < count; ++i) {
            auto* go = GameObject::Create("Agent");
            go->transform()->SetPosition(StartOf(i));
            agents.push_back(go->AddComponent<NavMeshAgent>());
            homes.push_back(StartOf(i));
            outbound.push_back(true);
            agents.back()->SetDestination(Across(i));
        }
    }
    Vector3 Across(int i) const { return {-homes[static_cast<size_t>(i)].x, 0, -homes[static_cast<size_t>(i)].z}; }
    void SetActiveCount(int active) {
        for (size_t i = 0; i < agents.size(); ++i) agents[i]->gameObject()->SetActive(static_cast<int>(i) < active);
    }
    // One frame; agents that came to rest turn back, so the walking never runs dry.
    void Frame() {
        rt.Frame(kDt);
        for (size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent* a = agents[i];
            if (!a->isActiveAndEnabled() || a->velocity().sqrMagnitude() > 0) continue;
            outbound[i] = !outbound[i];
            a->SetDestination(outbound[i] ? Across(static_cast<int>(i)) : homes[i]);
        }
    }
};

// How long each timed call runs here.
constexpr pet::bench::Timing kTiming{.warmup = 30, .batch = 10, .seconds = 0.2};

void BM_AgentFrames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Hall hall(count);
    hall.SetActiveCount(0);
    const double empty = pet::bench::SecondsPerCall(kTiming, [&] { hall.Frame(); });
    hall.SetActiveCount(kBaselineAgents);
    const double perBaselineAgent = (pet::bench::SecondsPerCall(kTiming, [&] { hall.Frame(); }) - empty) / kBaselineAgents;
    hall.SetActiveCount(count);
    // Re-enabled agents find their place again and need their paths back.
    for (int i = 0; i < count; ++i) hall.agents[static_cast<size_t>(i)]->SetDestination(hall.Across(i));

    using Clock = std::chrono::steady_clock;
    // The crowd update as it runs inside each timed frame, on the agents as they planned it.
    double updates = 0;
    hall.rt.Get<NavigationWorld>().crowdUpdate = [&](dtCrowd& crowd, float dt) {
        const auto t0 = Clock::now();
        crowd.update(dt, nullptr);
        updates += std::chrono::duration<double>(Clock::now() - t0).count();
    };
    auto start = Clock::now();
    for (auto _ : state) hall.Frame();
    const double frame = std::chrono::duration<double>(Clock::now() - start).count() /
                         static_cast<double>(state.iterations());
    const double perAgent = (frame - empty) / count;
    const double crowdUpdate = updates / static_cast<double>(state.iterations());

    state.counters["agents"] = count;
    state.counters["us_empty_frame"] = empty * 1e6;
    state.counters["us_per_agent"] = perAgent * 1e6;
    state.counters["us_per_agent_at_10"] = perBaselineAgent * 1e6;
    state.counters["ratio_per_agent_vs_10"] = perAgent / perBaselineAgent;
    state.counters["us_crowd_update"] = crowdUpdate * 1e6;
    state.counters["ratio_vs_crowd_update"] = (frame - empty) / crowdUpdate;
    state.counters["agent_frames"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_AgentFrames)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
