#pragma once

namespace pet {

// The advertising SDK's published test units, one per kind: what a kind uses when its own
// identifier is unset or the manager shows test ads.
struct AdTestUnit {
    static constexpr const char* Banner = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* Interstitial = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* AppOpen = "ca-app-pub-3940256099942544/9257395921";
    static constexpr const char* RewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
    static constexpr const char* Rewarded = "ca-app-pub-3940256099942544/5224354917";
};

}  // namespace pet
