// Cost of walking the cat at home. A frame of "Pet" with the cat walking a closed loop in the
// garden, steered by the on-screen stick and followed by the follow camera, against the same
// frame with the cat standing at the loop's start. Each frame is split into the physics world's
// step (timed by two services placed either side of it), the trigger work inside that step
// (the step with every trigger volume in the scene against the step with them switched off)
// and the game's own work (the rest of the frame; the benchmark's own aiming of the stick is
// left out). The loop keeps clear of every zone, so the trigger work is the volumes' overlap
// tests and the CamShift volume riding along with the cat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "game/GameManager.h"
#include "input/CatJoystick.h"
#include "scenes/Scenes.h"

using namespace engine;

namespace {

constexpr double kStep = 0.02;  // one physics step per frame
const Vector3 kLoopCentre{-9, 0, -13};
constexpr float kLoopRadius = 3;

using Clock = std::chrono::steady_clock;

// Two services either side of the physics world in the fixed step: the time between them.
struct PhysicsTimer {
    Clock::time_point start;
    double seconds = 0;
};
PhysicsTimer timer;
// The places next to the physics step in the one phase list; neither neighbour has a fixed step.
struct BeforePhysics final : Subsystem {
    ServiceOrder order() const override { return ServiceOrder::ConsentSdk; }
    void FixedStep(float) override { timer.start = Clock::now(); }
};
struct AfterPhysics final : Subsystem {
    ServiceOrder order() const override { return ServiceOrder::ColliderPresses; }
    void FixedStep(float) override { timer.seconds += std::chrono::duration<double>(Clock::now() - timer.start).count(); }
};

struct Home {
    MemoryProgressStore store;
    std::unique_ptr<Runtime> rt;
    pet::CatJoystick* stick = nullptr;
    Rigidbody* cat = nullptr;
    std::vector<Collider*> triggers;

    Home() {
        Prefs::SetStore(&store);
        store.SetInt("Checker", 1);
        store.SetInt("Cloud", 1);
        store.SetInt("TotalCash", 0);
        Screen::SetSize(1280, 720);
        rt = std::make_unique<Runtime>();
        rt->Get<BeforePhysics>();
        rt->Get<AfterPhysics>();
        pet::RegisterScenes(*rt);
        rt->LoadSceneNow("Pet");
        rt->RunFor(6, kStep);  // past the returning player's cloud
        stick = FindObjectOfType<pet::CatJoystick>();
        cat = pet::GameManager::instance.get()->Cat;
        cat->SetPosition(kLoopCentre + Vector3{kLoopRadius, 0.05f, 0});
        rt->RunFor(2, kStep);  // the follow camera catches up
        for (Collider* c : FindObjectsOfType<Collider>())
            if (c->isTrigger() && c->enabled()) triggers.push_back(c);
    }
    ~Home() {
        rt.reset();
        Prefs::SetStore(nullptr);
    }
    void Triggers(bool on) {
        for (Collider* c : triggers) c->SetEnabled(on);
    }
    // One frame; walking, the stick points along the loop (a little inwards to hold the circle).
    double driverSeconds = 0;  // the script's own share: aiming the stick, not the game's work
    void Frame(bool walking) {
        if (walking) {
            const auto t0 = Clock::now();
            const Vector3 p = cat->position() - kLoopCentre;
            const Vector3 radial = Vector3{p.x, 0, p.z}.normalized();
            const Vector3 along = Vector3::Cross(Vector3::up(), radial);
            const float drift = (Vector3{p.x, 0, p.z}.magnitude() - kLoopRadius) * 0.8f;
            rt->scriptedInput().MoveTo(stick->ScreenPointFor(along - radial * drift));
            driverSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        }
        rt->Frame(kStep);
    }
    void Hold(bool walking) {
        if (walking) rt->scriptedInput().Press(stick->ScreenCentre());
        else rt->scriptedInput().Release();
        rt->Frame(kStep);
    }
};

struct Split {
    double frame = 1e9, physics = 1e9, bare = 1e9;  // the least per frame seen
};

// `frames` frames walking or standing, after 10 to settle; physics both with and without the
// trigger volumes. The least of several rounds is kept: the machine is shared.
void Measure(Home& home, bool walking, int frames, Split& into) {
    home.Hold(walking);
    for (int i = 0; i < 10; ++i) home.Frame(walking);
    timer.seconds = 0;
    home.driverSeconds = 0;
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) home.Frame(walking);
    const double all = std::chrono::duration<double>(Clock::now() - start).count() - home.driverSeconds;
    into.frame = std::min(into.frame, all / frames);
    into.physics = std::min(into.physics, timer.seconds / frames);
    home.Triggers(false);
    timer.seconds = 0;
    for (int i = 0; i < frames; ++i) home.Frame(walking);
    into.bare = std::min(into.bare, timer.seconds / frames);
    home.Triggers(true);
}

// Walking and standing alternate in rounds of 60 frames, so both see the same machine load.
void BM_PetFrameWalkingVsStanding(benchmark::State& state) {
    Home home;
    if (!home.stick || !home.cat) {
        state.SkipWithError("no cat or stick in Pet");
        return;
    }
    Split walking, standing;
    for (auto _ : state) {
        Measure(home, true, 60, walking);
        Measure(home, false, 60, standing);
    }
    const Vector3 p = home.cat->position() - kLoopCentre;
    state.counters["loop_radius_error"] = std::fabs(Vector3{p.x, 0, p.z}.magnitude() - kLoopRadius);
    auto report = [&](const char* name, const Split& s) {
        state.counters[std::string("us_frame_") + name] = s.frame * 1e6;
        state.counters[std::string("us_game_") + name] = (s.frame - s.physics) * 1e6;
        state.counters[std::string("us_physics_") + name] = s.bare * 1e6;
        state.counters[std::string("us_trigger_") + name] = (s.physics - s.bare) * 1e6;
    };
    report("walking", walking);
    report("standing", standing);
    state.counters["frame_ratio_walking_vs_standing"] = walking.frame / standing.frame;
    state.counters["game_ratio_walking_vs_standing"] = (walking.frame - walking.physics) / (standing.frame - standing.physics);
    state.counters["physics_ratio_walking_vs_standing"] = walking.bare / standing.bare;
}

}  // namespace

BENCHMARK(BM_PetFrameWalkingVsStanding)->Iterations(30)->Unit(benchmark::kMillisecond);
