#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/sdk/consent/ConsentService.h"

namespace pet {

// Brings the player's advertising consent up to date once, before its first frame, and shows
// the consent form when the consent SDK says one is required. Nothing waits for it: the game
// and the ad manager go on whatever it answers. No settings; the consent lives in the SDK.
class GoogleMobileAdsConsentController : public engine::Component {
public:
    void Start() override { FuncStart(); }

    void FuncStart();
    void OnConsentInfoUpdated(std::optional<engine::consent::FormError> error);
};

}  // namespace pet
