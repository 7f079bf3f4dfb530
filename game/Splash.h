#pragma once
#include "engine/core/Component.h"

namespace pet {

// The splash screen: asks for two banners and an interstitial on a fixed schedule, then
// loads "Pet" 11 s of game time after its first frame, whatever the ads did.
class Splash : public engine::Component {
public:
    void Start() override;

private:
    engine::Sequence Load();
};

}  // namespace pet
