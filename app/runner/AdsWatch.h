#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/ads/Network.h"

namespace pet::runner {

// The simulated network's modes by their script and command-line names: fill, nofill, error
// (a load error), showfail (loads fill, shows fail); fail is the older name of showfail.
std::optional<engine::ads::FillMode> ParseAdMode(std::string_view word);
// The name ParseAdMode reads back as `mode`.
std::string_view AdModeName(engine::ads::FillMode mode);
inline constexpr const char* kAdModes = "fill, nofill, error or showfail";

// One request as the runner prints and checks it: "interstitial load filled",
// "rewarded show opened", "app-open load no-fill" (kind, action, outcome; one word each).
std::string RequestEntry(const engine::ads::RequestRecord& request);

// What the runner reports of the ads: each full-screen ad shown and closed, and the requests
// the game made since the last look.
class AdsWatch {
public:
    // Lines for what changed on screen since the last call: "ad shown: KIND UNIT", "ad closed: ...".
    std::vector<std::string> Frame(const engine::ads::Network& network);
    // The requests made since the last call.
    std::vector<engine::ads::RequestRecord> TakeRequests(const engine::ads::Network& network);

private:
    std::optional<engine::ads::ShowingAd> showing_;
    size_t seen_ = 0;
};

}  // namespace pet::runner
