#pragma once
#include <chrono>

// The benchmarks' own clock for ratios against a baseline measured in the same run.
namespace pet::bench {

// How long to time a call: `warmup` calls first, then batches of `batch` calls until at least
// `seconds` have passed.
struct Timing {
    int warmup = 50;
    int batch = 50;
    double seconds = 0.2;
};

// Seconds per call of fn, over enough calls to be stable.
template <class F>
double SecondsPerCall(const Timing& timing, F&& fn) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < timing.warmup; ++i) fn();
    long calls = 0;
    double elapsed = 0;
    const auto start = Clock::now();
    while (elapsed < timing.seconds) {
        for (int i = 0; i < timing.batch; ++i) fn();
        calls += timing.batch;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return elapsed / static_cast<double>(calls);
}

}  // namespace pet::bench
