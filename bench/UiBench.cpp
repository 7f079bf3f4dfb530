// Cost of the UI's share of a frame (layout refresh, hit test, hover and drag events) per
// element, against the same frame with 10 elements and against an empty frame, in the same run.
// `ratio_per_element_vs_10` near 1 means the UI scales linearly with its element count.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/Timing.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr double kDt = 1 / 60.0;

struct DragTarget : Component {
    float moved = 0;
    void OnDrag(PointerEventData& d) override { benchmark::DoNotOptimize(moved += d.delta.x); }
};

// How long each timed call runs here.
constexpr pet::bench::Timing kTiming{.warmup = 20, .batch = 20, .seconds = 0.05};

// Panels of ten buttons-sized images, the pointer held and swept across them.
void BuildUi(int elements) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>()->scaleFactor = 1.5f;
    GameObject* panel = nullptr;
    for (int i = 0; i < elements; ++i) {
        if (i % 10 == 0) {
            panel = GameObject::Create("Panel", canvas->transform());
            panel->AddComponent<RectTransform>()->sizeDelta = {600, 400};
            panel->AddComponent<DragTarget>();
        }
        auto* e = GameObject::Create("Item", panel->transform());
        auto* r = e->AddComponent<RectTransform>();
        r->anchoredPosition = {static_cast<float>((i % 10) * 40 - 200), static_cast<float>((i / 10) % 8 * 30 - 120)};
        r->sizeDelta = {36, 26};
        e->AddComponent<Image>();
    }
}

double UiFrameSeconds(int elements) {
    Runtime rt;
    Screen::SetSize(1280, 720);
    BuildUi(elements);
    rt.scriptedInput().Press({640, 360});
    rt.Frame(kDt);
    float x = 0;
    return pet::bench::SecondsPerCall(kTiming, [&] {
        x = x > 400 ? 0 : x + 7;
        rt.scriptedInput().MoveTo({440 + x, 360});
        rt.Frame(kDt);
    });
}

void BM_UiFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double empty;
    {
        Runtime rt;
        rt.Frame(kDt);
        empty = pet::bench::SecondsPerCall(kTiming, [&] { rt.Frame(kDt); });
    }
    double base = (UiFrameSeconds(10) - empty) / 10;
    double each = (UiFrameSeconds(n) - empty) / n;
    state.counters["ratio_per_element_vs_10"] = each / base;

    Runtime rt;
    BuildUi(n);
    rt.scriptedInput().Press({640, 360});
    rt.Frame(kDt);
    float x = 0;
    for (auto _ : state) {
        x = x > 400 ? 0 : x + 7;
        rt.scriptedInput().MoveTo({440 + x, 360});
        rt.Frame(kDt);
    }
    state.counters["ratio_vs_empty_frame"] = pet::bench::SecondsPerCall(kTiming, [&] { rt.Frame(kDt); }) / empty;
    state.SetItemsProcessed(state.iterations() * n);
}

// The live pointer-over-UI query that components make outside the frame's UI step.
void BM_PointerOverUiQuery(benchmark::State& state) {
    Runtime rt;
    BuildUi(static_cast<int>(state.range(0)));
    rt.scriptedInput().MoveTo({10, 10});
    rt.Frame(kDt);
    rt.time().frameCount++;  // as in the next frame's physics step: no cached answer
    EventSystem& events = rt.Get<EventSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(events.IsPointerOverGameObject());
}

}  // namespace

BENCHMARK(BM_UiFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointerOverUiQuery)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
