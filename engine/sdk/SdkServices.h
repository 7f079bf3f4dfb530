#pragma once
#include "engine/core/Runtime.h"
#include "engine/sdk/ads/Network.h"
#include "engine/sdk/consent/ConsentService.h"

namespace engine {

// The launch's simulated advertising network, pumped at the start of every frame so that
// its callbacks reach the game on the main thread, between frames' work.
class AdsService final : public Subsystem {
public:
    ServiceOrder order() const override { return ServiceOrder::AdNetwork; }
    void BeginFrame() override { network.Pump(Runtime::current().time().unscaledTime); }
    ads::Network network;
};

// The launch's simulated consent SDK, pumped like the ad network.
class ConsentSdkService final : public Subsystem {
public:
    ServiceOrder order() const override { return ServiceOrder::ConsentSdk; }
    void BeginFrame() override { consent.Pump(Runtime::current().time().unscaledTime); }
    consent::ConsentService consent;
};

// Shortcuts for the game: the running launch's SDKs (created on first use).
inline ads::Network& AdNetwork() { return Runtime::current().Get<AdsService>().network; }
inline consent::ConsentService& ConsentSdk() { return Runtime::current().Get<ConsentSdkService>().consent; }

}  // namespace engine
