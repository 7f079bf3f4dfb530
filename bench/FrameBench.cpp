// A frame of the game's own "Pet" scene standing still, and what the scheduler costs while many
// sequences sleep. Heap allocations are counted with a replaced global operator new (the
// libraries' own malloc calls are not counted): a settled frame (one in which no object,
// sequence or delayed call starts) should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

#include "bench/Timing.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "scenes/Scenes.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// The replacements pair malloc with free; GCC, seeing them inlined into a delete[] of an array
// from new[], takes that for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }

using namespace engine;

namespace {

constexpr double kDt = 1 / 60.0;

// How long each timed call runs here.
constexpr pet::bench::Timing kTiming{.warmup = 50, .batch = 50, .seconds = 0.05};

struct Sleeper : Component {
    Sequence Sleep() {
        for (;;) co_await WaitForSeconds(10);
    }
};

// N sequences asleep in WaitForSeconds(10) against an empty frame. Game time stands still
// while measured (time scale 0), so no sleeper comes due; the frame still has them to look at.
void BM_FrameWithSleepingSequences(benchmark::State& state) {
    double empty;
    {
        Runtime rt;
        Time::SetTimeScale(0);
        rt.Frame(kDt);
        empty = pet::bench::SecondsPerCall(kTiming, [&] { rt.Frame(kDt); });
    }
    Runtime rt;
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = GameObject::Create("s")->AddComponent<Sleeper>();
        s->StartSequence(s->Sleep());
    }
    Time::SetTimeScale(0);
    rt.Frame(kDt);
    state.counters["ratio_vs_empty_frame"] = pet::bench::SecondsPerCall(kTiming, [&] { rt.Frame(kDt); }) / empty;
    for (auto _ : state) rt.Frame(kDt);
}

// "Pet" as the game starts it, after ten seconds of standing still: the time and the heap
// allocations of one frame.
void BM_PetFrameStandingStill(benchmark::State& state) {
    LogCapture log;
    MemoryProgressStore store;
    Prefs::SetStore(&store);
    store.SetInt("Checker", 1);
    Screen::SetSize(1280, 720);
    {
        Runtime rt;
        pet::RegisterScenes(rt);
        rt.LoadSceneNow("Pet");
        rt.RunFor(10, kDt);
        constexpr int kFrames = 3600;
        long before = g_allocations.load();
        for (int i = 0; i < kFrames; ++i) rt.Frame(kDt);
        state.counters["allocations_per_frame"] =
            static_cast<double>(g_allocations.load() - before) / kFrames;
        for (auto _ : state) rt.Frame(kDt);
    }
    Prefs::SetStore(nullptr);
}

}  // namespace

BENCHMARK(BM_FrameWithSleepingSequences)->Arg(10000);
BENCHMARK(BM_PetFrameStandingStill)->Unit(benchmark::kMicrosecond);
