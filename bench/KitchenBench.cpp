// Cost of the kitchen's drag. The drag step (the held item's physics-step work: a ray through
// the pointer, the target, one sweep of the item, a move request) is measured with 1, 10 and
// 100 loose items on the floor against the same step in the same scene with every item but the
// held one switched off: `ratio_vs_held_alone` near 1 means the items lying about cost the drag
// nothing (the whole frame, reported alongside, grows with them: that is the physics world's
// own step). FindClosestFridgeManager, run at every lift and release, is measured against a plain
// scan over the same managers kept in a vector.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/Timing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "kitchen/CameraPickAndDrag.h"
#include "kitchen/FridgeSlotManager.h"

using namespace engine;

namespace {

constexpr double kStep = 0.02;
constexpr int kItemLayer = 8;

// How long each timed call runs here.
constexpr pet::bench::Timing kTiming{.warmup = 50, .batch = 50, .seconds = 0.2};

BoxCollider* Box(const char* name, Vector3 at, Vector3 size) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

// A floor with walls and a counter, the camera with the controller, `items` boxes on a grid.
struct Kitchen {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    pet::CameraPickAndDrag* drag = nullptr;
    std::vector<Rigidbody*> items;

    explicit Kitchen(int count) {
        Screen::SetSize(1280, 720);
        auto* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 4.5f, -4});
        camera->transform()->LookAt({0, 1, 5});
        camera->AddComponent<Camera>();
        drag = camera->AddComponent<pet::CameraPickAndDrag>();
        drag->draggableLayer = LayerMask::Of(kItemLayer);
        drag->minBounds = {-7.6f, 0.45f, -0.6f};
        drag->maxBounds = {7.6f, 2.8f, 8.6f};
        Box("Floor", {0, -0.1f, 4}, {16, 0.2f, 10});
        Box("BackWall", {0, 1.5f, 9}, {16, 3, 0.2f});
        Box("Counter", {0, 0.5f, 7.7f}, {6, 1, 0.8f});
        for (int i = 0; i < count; ++i) {
            auto* go = GameObject::Create("Item" + std::to_string(i));
            go->SetLayer(kItemLayer);
            go->SetTag("Food");
            go->transform()->SetPosition({-6.0f + 0.6f * static_cast<float>(i % 20), 0.1f, 1.0f + 0.6f * static_cast<float>(i / 20)});
            go->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
            items.push_back(go->AddComponent<Rigidbody>());
        }
        rt->RunFor(1, kStep);  // everything comes to rest
        // Hold the first item and let its lift end.
        Vector3 p = Camera::main()->WorldToScreenPoint(items[0]->position());
        rt->scriptedInput().Press({p.x, p.y});
        for (int i = 0; i < 30 && !drag->dragRunning(); ++i) rt->Frame(kStep);
    }
    void ShowOthers(bool on) {
        for (size_t i = 1; i < items.size(); ++i) items[i]->gameObject()->SetActive(on);
        rt->Frame(kStep);
    }
    // The drag's work for one physics step, the pointer swinging so that there is always a move.
    void DragStep(int i) {
        rt->scriptedInput().MoveTo({600.0f + static_cast<float>(i % 40) * 4.0f, 300});
        rt->input().BeginFrame(rt->scriptedInput().state());
        drag->FixedUpdate();
    }
};

void BM_DragStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Kitchen kitchen(count);
    if (!kitchen.drag->dragRunning()) {
        state.SkipWithError("the item was not picked");
        return;
    }
    int i = 0;
    auto frame = [&] {
        kitchen.rt->scriptedInput().MoveTo({600.0f + static_cast<float>(++i % 40) * 4.0f, 300});
        kitchen.rt->Frame(kStep);
    };
    kitchen.ShowOthers(false);
    const double alone = pet::bench::SecondsPerCall(kTiming, [&] { kitchen.DragStep(++i); });
    const double frameAlone = pet::bench::SecondsPerCall(kTiming, frame);
    kitchen.ShowOthers(true);
    const double frameAll = pet::bench::SecondsPerCall(kTiming, frame);

    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    for (auto _ : state) kitchen.DragStep(++i);
    const double step = std::chrono::duration<double>(Clock::now() - start).count() /
                        static_cast<double>(state.iterations());

    state.counters["items"] = count;
    state.counters["us_drag_step"] = step * 1e6;
    state.counters["us_held_alone"] = alone * 1e6;
    state.counters["ratio_vs_held_alone"] = step / alone;
    // For scale: the whole frame, physics step included, which does grow with the bodies.
    state.counters["us_frame"] = frameAll * 1e6;
    state.counters["frame_ratio_vs_held_alone"] = frameAll / frameAlone;
}

void BM_FindClosestFridgeManager(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Kitchen kitchen(10);
    std::vector<pet::FridgeSlotManager*> managers;
    for (int i = 0; i < count; ++i) {
        auto* go = GameObject::Create("Fridge" + std::to_string(i));
        go->transform()->SetPosition({-6.0f + static_cast<float>(i), 1, 7.5f});
        managers.push_back(go->AddComponent<pet::FridgeSlotManager>());
    }
    const Vector3 from{0.3f, 0.5f, 4};
    const double plain = pet::bench::SecondsPerCall(kTiming, [&] {
        pet::FridgeSlotManager* best = nullptr;
        float bestDistance = 0;
        for (pet::FridgeSlotManager* m : managers) {
            const float d = Vector3::Distance(from, m->transform()->position());
            if (!best || d < bestDistance) {
                best = m;
                bestDistance = d;
            }
        }
        benchmark::DoNotOptimize(best);
    });

    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(pet::CameraPickAndDrag::FindClosestFridgeManager(from));
    const double call = std::chrono::duration<double>(Clock::now() - start).count() /
                        static_cast<double>(state.iterations());

    state.counters["managers"] = count;
    state.counters["ns_per_call"] = call * 1e9;
    state.counters["ns_plain_scan"] = plain * 1e9;
    state.counters["ratio_vs_plain_scan"] = call / plain;
}

}  // namespace

BENCHMARK(BM_DragStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindClosestFridgeManager)->Arg(2)->Arg(20)->Unit(benchmark::kNanosecond);
