#pragma once
// Internal to the ads folder: the state a Network shares with the ads it made.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sdk/CallbackQueue.h"
#include "engine/sdk/ads/Network.h"

namespace engine::ads::detail {

enum class InitState { NotStarted, Starting, Ready };

struct NetworkCore {
    explicit NetworkCore(NetworkSettings s) : settings(std::move(s)) {}

    double now() const { return queue.now(); }
    // The load's outcome under the current settings; none means it fills.
    std::optional<AdError> LoadOutcome(const std::string& unitId) const;
    double LifetimeOf(AdKind kind) const {
        return kind == AdKind::AppOpen ? settings.appOpenLifetime : settings.adLifetime;
    }

    NetworkSettings settings;
    sdk::CallbackQueue queue;
    InitState init = InitState::NotStarted;
    double readyAt = 0;
    std::vector<LoadRecord> loads;
    std::vector<ShowRecord> shows;
    std::vector<RequestRecord> requests;
    std::weak_ptr<FullScreenAd> showing;  // the one ad that may cover the screen
    std::vector<std::weak_ptr<BannerView>> banners;
    std::uint64_t nextResponse = 1;
};

}  // namespace engine::ads::detail
