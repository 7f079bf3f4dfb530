// The kitchen of "Pet" drawn offscreen at 1280x720 by the windowed player's renderer on this
// machine (software GL where there is no GPU), one 60 Hz frame per iteration, split into the
// game's own work, the physics steps and the drawing (the renderer's share of the frame in the
// end-of-frame phase, the UI, and presenting the finished picture). Against the same frame
// headless, measured in the same run. Target: drawing at most half of the whole frame.
// The frame is drawn in flat shading and in the cartoon look (sun with its 2048x2048 shadow
// map, sky light, banded shading, ink lines along the flat-faced props' creases), each reporting its GPU calls per frame; the looks then take
// turns frame by frame in one window (so that the load of a shared machine falls on both
// alike), and the cartoon frame against the flat one is `vs_flat` (target: at most 1.5).
// Runs on SDL's offscreen video driver unless SDL_VIDEODRIVER says otherwise.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/Screen.h"
#include "engine/core/Phases.h"
#include "engine/core/Runtime.h"
#include "engine/player/window/PlayerWindow.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "scenes/Scenes.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kDt = 1 / 60.0;

// Marks a moment of the frame's phases: services in the same place run in creation order, so
// one made after the physics (or the window's drawing) runs right after it.
struct Marks {
    Clock::time_point frameStart, physicsStart, drawStart;
    double physics = 0, drawing = 0, frame = 0;
};

enum What { FrameStart, PhysicsStart, PhysicsEnd, DrawStart, FrameEnd };

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// One type per mark: the runtime keeps one service per type.
template <What what_>
class Mark final : public engine::Subsystem {
public:
    Mark(Marks& marks, engine::ServiceOrder order) : marks_(marks), order_(order) {}
    engine::ServiceOrder order() const override { return order_; }
    void BeginFrame() override {
        if (what_ == FrameStart) marks_.frameStart = Clock::now();
    }
    void FixedStep(float) override {
        if (what_ == PhysicsStart) marks_.physicsStart = Clock::now();
        if (what_ == PhysicsEnd) marks_.physics += Seconds(marks_.physicsStart);
    }
    void EndFrame() override {
        if (what_ == DrawStart) marks_.drawStart = Clock::now();
        if (what_ == FrameEnd) {
            marks_.drawing += Seconds(marks_.drawStart);
            marks_.frame += Seconds(marks_.frameStart);
        }
    }
private:
    Marks& marks_;
    engine::ServiceOrder order_;
};

// The main scene at a normal start (not the first run), settled for two seconds.
struct Kitchen {
    engine::MemoryProgressStore store;
    std::unique_ptr<engine::Runtime> rt;
    Marks marks;
    explicit Kitchen(engine::PlayerWindow* window) {
        engine::Prefs::SetStore(&store);
        store.SetInt("Checker", 1);
        store.SetInt("TotalCash", 100);
        rt = std::make_unique<engine::Runtime>();
        using O = engine::ServiceOrder;
        rt->Install(std::make_unique<Mark<FrameStart>>(marks, O::AdNetwork));
        rt->Install(std::make_unique<Mark<PhysicsStart>>(marks, O::ConsentSdk));
        if (window) window->Attach(*rt);
        else engine::Screen::SetSize(1280, 720);
        pet::RegisterScenes(*rt);
        rt->Install(std::make_unique<Mark<PhysicsEnd>>(marks, O::Physics));
        rt->Install(std::make_unique<Mark<DrawStart>>(marks, O::UiEvents));
        rt->Install(std::make_unique<Mark<FrameEnd>>(marks, O::Window));
        rt->LoadSceneNow("Pet");
        for (int i = 0; i < 120; ++i) rt->Frame(kDt);
        marks = {};
    }
    ~Kitchen() {
        rt.reset();
        engine::Prefs::SetStore(nullptr);
    }
};

void Report(benchmark::State& state, const Marks& m, double total) {
    double n = static_cast<double>(state.iterations());
    double game = m.frame - m.physics - m.drawing;
    double drawing = total - game - m.physics;
    state.counters["game_ms"] = benchmark::Counter(game * 1000 / n);
    state.counters["physics_ms"] = benchmark::Counter(m.physics * 1000 / n);
    state.counters["drawing_ms"] = benchmark::Counter(drawing * 1000 / n);
    state.counters["drawing_share"] = benchmark::Counter(total > 0 ? drawing / total : 0);
}

double g_headlessFrame = 0;

// The baseline: the same frames without a window.
void BM_KitchenFrameHeadless(benchmark::State& state) {
    Kitchen k(nullptr);
    auto start = Clock::now();
    for (auto _ : state) k.rt->Frame(kDt);
    double total = Seconds(start);
    g_headlessFrame = total / static_cast<double>(state.iterations());
    Report(state, k.marks, total);
}
BENCHMARK(BM_KitchenFrameHeadless)->Unit(benchmark::kMillisecond)->MinTime(1.0);

double g_flatDrawing = 0;  // drawing per frame in flat shading, seconds

// range(0): 0 the cartoon look, 1 flat shading.
void BM_KitchenFrameDrawn(benchmark::State& state) {
    const bool flat = state.range(0) == 1;
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::PlayerWindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    std::string error;
    auto window = engine::PlayerWindow::Open(settings, error);
    if (!window) {
        state.SkipWithError(("no OpenGL here: " + error).c_str());
        return;
    }
    window->SetLook(flat ? engine::RenderLook::Flat : engine::RenderLook::Cartoon);
    Kitchen k(window.get());
    auto start = Clock::now();
    for (auto _ : state) {
        window->Step(*k.rt, kDt);
        glFinish();  // the picture is done, not merely queued
    }
    double total = Seconds(start);
    Report(state, k.marks, total);
    const double n = static_cast<double>(state.iterations());
    if (g_headlessFrame > 0) state.counters["vs_headless"] = benchmark::Counter(total / n / g_headlessFrame);
    const double drawing = state.counters["drawing_ms"].value / 1000;
    if (flat) g_flatDrawing = drawing;
    else if (g_flatDrawing > 0) state.counters["vs_flat"] = benchmark::Counter(drawing / g_flatDrawing);
    engine::RenderStats calls = window->renderStats();
    state.counters["draw_calls"] = benchmark::Counter(calls.drawCalls);
    state.counters["shadow_calls"] = benchmark::Counter(calls.shadowDrawCalls);
    state.counters["meshes"] = benchmark::Counter(calls.meshes);
    state.counters["still_meshes"] = benchmark::Counter(calls.stillMeshes);
    state.counters["ink_lines"] = benchmark::Counter(calls.lines);
    state.SetLabel((flat ? "flat, " : "cartoon, ") + window->glVersion());
    k.rt.reset();
}
BENCHMARK(BM_KitchenFrameDrawn)->ArgName("flat")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One iteration: a frame in flat shading, then one in the cartoon look, each timed to its
// finished picture; calls are per frame, averaged.
void BM_KitchenLooksInTurn(benchmark::State& state) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::PlayerWindowSettings settings;
    std::string error;
    auto window = engine::PlayerWindow::Open(settings, error);
    if (!window) {
        state.SkipWithError(("no OpenGL here: " + error).c_str());
        return;
    }
    Kitchen k(window.get());
    double seconds[2] = {0, 0};
    double calls[2] = {0, 0}, shadowCalls = 0;
    for (auto _ : state) {
        for (int look = 0; look < 2; ++look) {
            window->SetLook(look == 0 ? engine::RenderLook::Flat : engine::RenderLook::Cartoon);
            auto start = Clock::now();
            window->Step(*k.rt, kDt);
            glFinish();
            seconds[look] += Seconds(start);
            engine::RenderStats s = window->renderStats();
            calls[look] += s.drawCalls;
            if (look == 1) shadowCalls += s.shadowDrawCalls;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["flat_ms"] = benchmark::Counter(seconds[0] * 1000 / n);
    state.counters["cartoon_ms"] = benchmark::Counter(seconds[1] * 1000 / n);
    state.counters["vs_flat"] = benchmark::Counter(seconds[0] > 0 ? seconds[1] / seconds[0] : 0);
    state.counters["flat_calls"] = benchmark::Counter(calls[0] / n);
    state.counters["cartoon_calls"] = benchmark::Counter(calls[1] / n);
    state.counters["shadow_calls"] = benchmark::Counter(shadowCalls / n);
    state.SetLabel(window->glVersion());
    k.rt.reset();
}
BENCHMARK(BM_KitchenLooksInTurn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
