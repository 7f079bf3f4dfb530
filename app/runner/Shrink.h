#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace pet::runner {

// A failing run's script lines in units: an action and the frames after it, kept or dropped
// whole (a drag's down ... up, a trip's background ... foreground stay together).
using Units = std::vector<std::vector<std::string>>;

struct ShrinkLimits {
    int tries = 2000;                                     // replays at most
    std::chrono::steady_clock::duration time = std::chrono::seconds(240);  // and for at most this long
};

struct Shrunk {
    Units units;    // the shortest list found that still fails the same way
    int tries = 0;  // how many candidates were replayed
};

// Drops chunks of units while the rest still fails the same way: half the list at first, the
// chunk halved each time no chunk of its size can go, down to single units; stops there, or at
// the limits. `failsTheSame` replays a candidate (never an empty one) and answers whether it
// fails as the original run did.
Shrunk ShrinkFailure(Units units, const std::function<bool(const Units&)>& failsTheSame, ShrinkLimits limits = {});

}  // namespace pet::runner
