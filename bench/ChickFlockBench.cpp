// The chick errand's frame with 10, 100 and 1,000 chicks: the agents' work (the crowd update,
// each agent's own planning and path following, the chicks' flee and wander rules, their
// sequences and delayed calls) measured as the frame with the flock minus the same frame with
// the same field and cat without the flock, against `dtCrowd::update` alone on the same agents: the crowd update
// inside those same frames, timed through the navigation world's seam for it. `ratio_vs_crowd_update` is the agents' whole work over the crowd update alone;
// `us_per_chick` flat across the counts means the work grows linearly with the flock.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/Timing.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "missions/ChickAIController.h"

using namespace engine;

namespace {

constexpr double kDt = 1 / 60.0;

// A field with the flock on a grid in its middle and the cat circling through it, so that
// chicks keep wandering, fleeing and settling as in the errand.
struct Flock {
    MemoryProgressStore store;
    Runtime rt;
    GameObject* cat = nullptr;
    std::vector<GameObject*> chicks;
    double angle = 0;
    float circle;  // the cat's circle: through the middle of the flock

    Flock(int count, float catCircle) : circle(catCircle) {
        Prefs::SetStore(&store);
        auto* field = GameObject::Create("Field");
        field->transform()->SetPosition({0, -0.1f, 0});
        field->AddComponent<NavMeshSource>()->SetBox({90, 0.2f, 90});
        rt.Get<NavigationWorld>().Bake();
        auto* gm = GameObject::Create("GameManager")->AddComponent<pet::GameManager>();
        gm->SetEnabled(false);
        pet::GameManager::instance = Ref<pet::GameManager>(gm);
        auto* hud = GameObject::Create("Hud");
        hud->AddComponent<Canvas>();
        gm->Fill = GameObject::Create("Fill", hud->transform())->AddComponent<Image>();
        cat = GameObject::Create("Cat");
        cat->AddComponent<NavMeshObstacle>()->radius = 0.4f;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        for (int i = 0; i < count; ++i) {
            auto* go = GameObject::Create("Chick");
            const float x = (static_cast<float>(i % side) - side / 2.0f) * 1.6f;
            const float z = (static_cast<float>(i / side) - side / 2.0f) * 1.6f;
            go->transform()->SetPosition({x, 0, z});
            auto* agent = go->AddComponent<NavMeshAgent>();
            agent->speed = 2.5f;
            agent->acceleration = 12;
            agent->radius = 0.2f;
            agent->height = 0.4f;
            go->AddComponent<AudioSource>();
            auto* chick = go->AddComponent<pet::ChickAIController>();
            chick->cat = cat->transform();
            chick->animator = GameObject::Create("Body", go->transform())->AddComponent<Animator>();
            chick->detectDistance = 3.5f;
            chick->safeDistance = 6;
            chick->randomMoveRadius = 2.5f;
            chick->walkSound = AudioClip("walk", 0.2f);
            chick->runSound = AudioClip("run", 0.3f);
            chicks.push_back(go);
        }
        for (int i = 0; i < 120; ++i) Frame();  // past the first wander moves
    }
    ~Flock() { Prefs::SetStore(nullptr); }

    void Frame() {
        angle += kDt * 0.25;
        cat->transform()->SetPosition({circle * static_cast<float>(std::cos(angle)), 0, circle * static_cast<float>(std::sin(angle))});
        rt.Frame(kDt);
    }
};

// How long each timed call runs here.
constexpr pet::bench::Timing kTiming{.warmup = 10, .batch = 10, .seconds = 0.3};

void BM_ChickFlockFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float circle = count > 100 ? 20 : 6;
    // The same field and cat without a flock. (Switching the flock off instead would leave
    // each chick's pending wander move to come due on an inactive chick, which logs an error
    // for the sound sequence it cannot start, as the game does.)
    double empty = 0;
    {
        Flock field(0, circle);
        empty = pet::bench::SecondsPerCall(kTiming, [&] { field.Frame(); });
    }
    Flock flock(count, circle);
    using Clock = std::chrono::steady_clock;
    // The crowd update as it runs inside each frame, on the agents as they planned that frame.
    double updates = 0;
    flock.rt.Get<NavigationWorld>().crowdUpdate = [&](dtCrowd& crowd, float dt) {
        const auto t0 = Clock::now();
        crowd.update(dt, nullptr);
        updates += std::chrono::duration<double>(Clock::now() - t0).count();
    };
    const auto start = Clock::now();
    for (auto _ : state) flock.Frame();
    const double frame = std::chrono::duration<double>(Clock::now() - start).count() /
                         static_cast<double>(state.iterations());
    const double crowdUpdate = updates / static_cast<double>(state.iterations());
    const double work = frame - empty;

    state.counters["chicks"] = count;
    state.counters["us_crowd_update"] = crowdUpdate * 1e6;
    state.counters["us_agents_work"] = work * 1e6;
    state.counters["us_per_chick"] = work / count * 1e6;
    state.counters["ratio_vs_crowd_update"] = work / crowdUpdate;
}

}  // namespace

BENCHMARK(BM_ChickFlockFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
