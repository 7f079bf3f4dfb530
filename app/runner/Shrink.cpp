/*
 * Shortens a failing script by greedy removal: each candidate lacks one chunk, is replayed through
 * the callback, and replaces the list when it still fails the same way.
 */
#include "app/runner/Shrink.h"

#include <algorithm>

namespace pet::runner {

Shrunk ShrinkFailure(Units units, const std::function<bool(const Units&)>& failsTheSame, ShrinkLimits limits) {
    const auto end = std::chrono::steady_clock::now() + limits.time;
    auto spent = [&](int tries) { return std::chrono::steady_clock::now() >= end || tries >= limits.tries; };
    int tries = 0;
    for (std::size_t chunk = std::max<std::size_t>(1, units.size() / 2); chunk >= 1;) {
        bool dropped = false;
        for (std::size_t at = 0; at < units.size() && !spent(tries);) {
            auto candidate = units;
            candidate.erase(candidate.begin() + static_cast<long>(at),
                            candidate.begin() + static_cast<long>(std::min(units.size(), at + chunk)));
            ++tries;
            if (!candidate.empty() && failsTheSame(candidate)) {
                units = std::move(candidate);
                // 'at' stays put, since the next chunk has slid into this place.
                dropped = true;
            } else {
                at += chunk;
            }
        }
        if (spent(tries)) break;
        // A size that dropped something is tried again, as a removal can make an earlier chunk
        // removable.
        if (!dropped) {
            if (chunk == 1) break;
            chunk /= 2;
        }
    }
    return {std::move(units), tries};
}

}  // namespace pet::runner
