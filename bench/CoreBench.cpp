// Frame cost of per-frame work through the engine against plain C++ baselines in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <coroutine>
#include <memory>
#include <vector>

#include "bench/Timing.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Engine frames here all advance by this one fixed step, in the timed calls and the benchmark
// loops alike, so their costs can be compared.
constexpr double kDt = 1 / 60.0;

struct Ticker : Component {
    int ticks = 0;
    // DoNotOptimize forces the new count to be materialised; otherwise the compiler could drop the
    // increment, as nothing reads it.
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};
// Overrides no hook, so it adds an object and a component but no work of its own to a frame.
struct Idle : Component {
    int value = 0;
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainTicker final : PlainBase {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};
// A second overrider, so that the compiler cannot turn the baseline's calls into direct ones
// (the engine's hooks have many overriders too).
struct PlainOther final : PlainBase {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(ticks += 2); }
};

// The smallest coroutine that can be resumed once a frame.
struct RawCoroutine {
    struct promise_type {
        RawCoroutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body does not start on creation: the first resume only carries it to its first
        // co_await.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    // A plain handle without ownership: copying the struct, as a growing vector does, shares one
    // coroutine frame, which must be destroyed by hand exactly once.
    std::coroutine_handle<promise_type> h;
};

// Suspends before it counts, so the first resume adds nothing and each later one adds exactly one.
// It never returns, and the counter must outlive the last resume.
RawCoroutine RawLoop(int* counter) {
    for (;;) {
        co_await std::suspend_always{};
        benchmark::DoNotOptimize(++*counter);
    }
}

int g_sequenceSteps = 0;  // shared, as in the raw baseline

struct SeqHost : Component {
    Sequence Loop() {
        for (;;) {
            co_await NextFrame{};
            benchmark::DoNotOptimize(++g_sequenceSteps);
        }
    }
};

// How long each timed call runs here.
constexpr pet::bench::Timing kTiming{.warmup = 50, .batch = 50, .seconds = 0.05};

void PlainCalls(std::vector<std::unique_ptr<PlainBase>>& objects) {
    for (auto& o : objects) o->Update();
}

// Reports the ratio from two separately timed calls, the plain loop and the engine frame; the
// benchmark's own loop then gives the absolute time per frame.
void BM_FrameWithUpdaters(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("t")->AddComponent<Ticker>();
    rt.Frame(kDt);
    std::vector<std::unique_ptr<PlainBase>> plain;
    for (int i = 0; i < state.range(0); ++i) plain.push_back(std::make_unique<PlainTicker>());
    // The baseline therefore makes one call more than there are tickers: 101 for an argument of
    // 100.
    plain.push_back(std::make_unique<PlainOther>());
    double base = pet::bench::SecondsPerCall(kTiming, [&] { PlainCalls(plain); });
    state.counters["ratio_vs_virtual_calls"] = pet::bench::SecondsPerCall(kTiming, [&] { rt.Frame(kDt); }) / base;
    for (auto _ : state) rt.Frame(kDt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state)
        for (auto& o : objects) o->Update();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameWithSequences(benchmark::State& state) {
    Runtime rt;
    for (int i = 0; i < state.range(0); ++i) {
        auto* h = GameObject::Create("s")->AddComponent<SeqHost>();
        h->StartSequence(h->Loop());
    }
    // Runs one frame before any timing, so the cost of the first frame stays out of the figures.
    rt.Frame(kDt);
    int counter = 0;
    std::vector<RawCoroutine> coros;
    for (int i = 0; i < state.range(0); ++i) {
        coros.push_back(RawLoop(&counter));
        // Brings each coroutine to its first co_await, so that every timed resume does one
        // increment and suspends again.
        coros.back().h.resume();
    }
    double base = pet::bench::SecondsPerCall(kTiming, [&] {
        for (auto& c : coros) c.h.resume();
    });
    // The loops never finish and the struct has no destructor, so their frames are freed here,
    // after the last resume.
    for (auto& c : coros) c.h.destroy();
    state.counters["ratio_vs_raw_resumes"] = pet::bench::SecondsPerCall(kTiming, [&] { rt.Frame(kDt); }) / base;
    for (auto _ : state) rt.Frame(kDt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RawCoroutineResumes(benchmark::State& state) {
    int counter = 0;
    std::vector<RawCoroutine> coros;
    for (int i = 0; i < state.range(0); ++i) {
        coros.push_back(RawLoop(&counter));
        coros.back().h.resume();
    }
    for (auto _ : state)
        for (auto& c : coros) c.h.resume();
    for (auto& c : coros) c.h.destroy();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Components without per-frame work: a frame costs the same as an empty one.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    double empty;
    {
        Runtime rt;
        rt.Frame(kDt);
        empty = pet::bench::SecondsPerCall(kTiming, [&] { rt.Frame(kDt); });
    }
    Runtime rt;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("i")->AddComponent<Idle>();
    rt.Frame(kDt);
    // A ratio near 1 means the idle components add nothing; a ratio that rises between 100 and
    // 10,000 objects would show a cost per component.
    state.counters["ratio_vs_empty_frame"] = pet::bench::SecondsPerCall(kTiming, [&] { rt.Frame(kDt); }) / empty;
    for (auto _ : state) rt.Frame(kDt);
}

}  // namespace

BENCHMARK(BM_FrameWithUpdaters)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainVirtualCalls)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FrameWithSequences)->Arg(100)->Arg(1000)->Arg(10000);
// Takes the same counts as the sequence benchmark, so the items per second of both can be read
// side by side.
BENCHMARK(BM_RawCoroutineResumes)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FrameWithIdleComponents)->Arg(100)->Arg(10000);
