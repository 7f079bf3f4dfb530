#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/ads/AdTypes.h"
#include "engine/sdk/ads/Event.h"

namespace engine::ads {

class Network;

namespace detail {
struct NetworkCore;
// What a load hands to the ad it made.
struct AdInit {
    std::weak_ptr<NetworkCore> core;
    AdKind kind;
    std::string unitId;
    std::string responseInfo;
};
}  // namespace detail

using RewardHandler = std::function<void(const Reward&)>;

// One loaded full-screen ad (interstitial, app open, rewarded, rewarded interstitial). It gets a
// single show attempt; every event arrives during Network::Pump, never inside a call on the ad.
// The ad may outlive its network: it then cannot be shown and raises nothing.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    explicit FullScreenAd(detail::AdInit init);  // made by the network when a load fills
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    const std::string& responseInfo() const { return responseInfo_; }

    // False once a show was attempted, once expired, once destroyed, or when the network is gone.
    bool CanShow() const;
    // Stops all further events; an ad on screen leaves it at once, without a closed event.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    bool IsShowing() const { return presenting_; }

    Event<> opened;                      // the ad covers the screen
    Event<> closed;                      // the ad was dismissed
    Event<const AdError&> failedToOpen;  // a show that did not happen
    Event<> impression;
    Event<> clicked;
    Event<const AdValue&> paid;

protected:
    // The shared show; onReward (may be empty) runs once the reward is earned, before closed.
    void Present(RewardHandler onReward);

private:
    friend class Network;

    std::shared_ptr<detail::NetworkCore> LiveCore(const char* action) const;
    void Post(detail::NetworkCore& core, double delay, std::function<void(FullScreenAd&)> fn);
    void ScheduleClose(detail::NetworkCore& core, double delay);
    void Finish();
    void Click();        // the player touched the ad
    void Dismiss();      // the player closed the ad: a reward not yet earned is lost
    bool EarnReward();   // the player watched a rewarded ad to its end
    void GiveReward();

    std::weak_ptr<detail::NetworkCore> core_;
    AdKind kind_;
    std::string unitId_;
    std::string responseInfo_;
    double expiresAt_ = 0;
    double shownAt_ = 0;
    double rewardDue_ = -1;  // rewarded kinds on screen: when the reward comes by itself
    bool rewarded_ = false;
    bool rewardClaimed_ = false;  // EarnReward asked; the reward comes at the next Pump
    bool shown_ = false;
    bool presenting_ = false;
    bool destroyed_ = false;
    RewardHandler onReward_;
    Reward reward_;
};

class InterstitialAd final : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    void Show() { Present(nullptr); }
};

class AppOpenAd final : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    void Show() { Present(nullptr); }
};

class RewardedAd final : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    void Show(RewardHandler onReward) { Present(std::move(onReward)); }
};

class RewardedInterstitialAd final : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    void Show(RewardHandler onReward) { Present(std::move(onReward)); }
};

}  // namespace engine::ads
