#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/ads/AdRequest.h"
#include "engine/sdk/ads/AdSize.h"
#include "engine/sdk/ads/AdTypes.h"
#include "engine/sdk/ads/BannerView.h"
#include "engine/sdk/ads/FullScreenAd.h"

namespace engine::ads {

enum class FillMode {
    Fill,        // loads fill; shows open and later close
    NoFill,      // every load fails with NoFill
    LoadError,   // every load fails with NetworkError (the device is offline, say)
    FailToShow,  // loads fill; showing a full-screen ad fails with ShowFailed
};

struct NetworkSettings {
    FillMode fill = FillMode::Fill;
    double initDelay = 0.5;        // seconds from Initialize to ready
    double loadDelay = 1.0;        // full-screen loads
    double bannerLoadDelay = 1.0;
    bool closesByItself = true;    // a full-screen ad closes showDuration after its show
    double showDuration = 2.0;
    // A rewarded kind earns its reward this long after its show (at the latest when it closes by
    // itself); a dismiss before then earns nothing.
    double rewardDelay = 2.0;
    double adLifetime = 3600.0;         // interstitials and rewarded kinds: can't show once older
    double appOpenLifetime = 4 * 3600.0;  // app-open ads last four hours
    int screenWidth = 360;         // what full-width banner sizes become
    Reward reward{"coins", 10};
    AdValue paidValue{1000, "USD"};  // reported with every impression
};

struct BannerPlacement {
    AdSize size;
    AdPosition position;
};

struct LoadRecord {
    AdKind kind;
    std::string unitId;
    AdRequest request;
    double time;
    bool sdkReady;                           // Initialize had reported ready
    std::optional<BannerPlacement> banner;   // for banner loads
};

struct ShowRecord {
    AdKind kind;
    std::string unitId;
    double time;
    std::optional<ErrorCode> error;  // set when the show failed to open
};

enum class RequestAction { Load, Show };

// One thing the game asked of the network, with how the network answered it.
struct RequestRecord {
    AdKind kind;
    RequestAction action;
    std::string unitId;
    double time;
    std::optional<ErrorCode> error;  // none: the load filled or the show opened
};

struct ShowingAd {
    AdKind kind;
    std::string unitId;
    double since;                     // time of the show call
    std::optional<double> rewardAt;   // rewarded kinds: when the reward is earned
    bool rewardEarned = false;
};

struct VisibleBanner {
    std::shared_ptr<BannerView> view;
    std::string unitId;
    AdSize size;
    AdPosition position;
};

template <class Ad>
using LoadHandler = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;
using InitHandler = std::function<void(const InitializationStatus&)>;

// The in-process ad network: the advertising SDK the game talks to, its simulated behaviour,
// and what tests and the player window inspect. One per launch, owned by whoever runs the frame
// loop, which calls Pump once per frame. Time comes only from Pump; every callback and event is
// delivered inside Pump, in order, on the caller's thread. Not thread-safe.
class Network {
public:
    explicit Network(NetworkSettings settings = {});
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // Changes apply to later calls; a load's outcome is fixed when it is requested.
    NetworkSettings& settings();
    const NetworkSettings& settings() const;

    // realTime: unscaled seconds since launch. Must not be called from a callback, and the
    // network must not be destroyed from one.
    void Pump(double realTime);
    double now() const;  // time of the latest Pump

    // --- The SDK ---

    // onReady runs once per call; calls after the network is ready are answered at the next Pump.
    void Initialize(InitHandler onReady);
    bool IsReady() const;

    // onLoaded gets exactly one of ad and error. An empty unit id fails with InvalidRequest.
    void LoadInterstitial(const std::string& unitId, const AdRequest& request, LoadHandler<InterstitialAd> onLoaded);
    void LoadAppOpen(const std::string& unitId, const AdRequest& request, LoadHandler<AppOpenAd> onLoaded);
    void LoadRewarded(const std::string& unitId, const AdRequest& request, LoadHandler<RewardedAd> onLoaded);
    void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                  LoadHandler<RewardedInterstitialAd> onLoaded);

    // An empty view at a place on screen; nothing is requested until its Load.
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position);

    // --- Inspection ---

    std::optional<ShowingAd> ShowingFullScreenAd() const;
    std::vector<VisibleBanner> VisibleBanners() const;  // in creation order
    const std::vector<LoadRecord>& loads() const;
    const std::vector<ShowRecord>& shows() const;       // full-screen show attempts
    // Every load and show, full-screen and banner, in the order asked.
    const std::vector<RequestRecord>& requests() const;
    void ClearRecords();
    double LifetimeOf(AdKind kind) const;

    // --- What the player does (window input, tests); effects arrive at the next Pump ---

    void ClickFullScreenAd();
    void DismissFullScreenAd();  // before its reward: a rewarded kind gives none
    // The rewarded ad on screen earns its reward now; false when none is showing or it already has.
    bool EarnReward();
    void ClickBanner(BannerView& view);

private:
    std::shared_ptr<detail::NetworkCore> core_;
};

}  // namespace engine::ads
