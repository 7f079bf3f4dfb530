#pragma once
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LaunchStatic.h"
#include "engine/sdk/ads/AdRequest.h"
#include "engine/sdk/ads/AdSize.h"
#include "engine/sdk/ads/AdTypes.h"
#include "engine/sdk/ads/BannerView.h"
#include "engine/sdk/ads/FullScreenAd.h"

namespace pet {

// The one way the game shows advertisements, against the launch's ad network: banners in six
// placements, interstitials, app-open ads on return from the background, rewarded ads and
// rewarded interstitials. Every entry point returns at once; showing happens in sequences and
// SDK callbacks of this component. It pays nothing: the rewarded kinds only log their reward.
//
// The first manager created becomes `instance` and survives scene loads. A later one (a second
// copy in a later scene) leaves `instance` alone but still survives, initialises the SDK and
// loads its own ads; keep exactly one in the build, in the first scene or "Splash".
class AdmobAdManager : public engine::Component {
public:
    static inline engine::LaunchStatic<engine::Ref<AdmobAdManager>> instance{};

    bool ShowTestAds = false;          // every kind uses the SDK's published test unit
    bool showLoadingAdsPanel = false;  // freeze game time and wait 2 s of real time before a full-screen ad
    bool stopShowingAds = false;       // no interstitials, app-open or rewarded ads; no rewarded interstitial shown
    std::string interstitialAdID;      // empty: the interstitial test unit
    std::string RewardeInterstitialAdID;
    bool wantToShowRewardedInterstitialAd = false;
    std::string rewardedVideoID;
    bool wantToShowVideoAd = false;
    std::string appOpenAdID;
    bool showAppOpenAd = false;        // an app-open ad on return from the background
    std::vector<std::string> admobBannerIds;  // used in turn; empty entries fall back to the test unit

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void InitAds();

    void ShowAdMobBannerTopLeft();
    void ShowAdMobBannerTopRight();
    void ShowAdMobRectangleBannerBottomLeft();
    void ShowAdmobAdpativeBannerTop();
    void ShowAdmobAdpativeBannerTopCustomWidth();
    void ShowAdmobSmartBannerTop();
    void HideAllAdmobBanners();
    void HideAdmobTopBanner();
    void HideAdmobTopLeftBanner();
    void HideAdmobTopRightBanner();
    void HideAdmobBottomLeftBanner();

    void LoadInterstitialAd();
    void ShowAdmobInterstitialAd();
    void LoadAppOpenAd();
    void showAdmobAppOpenAd();
    void LoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void LoadRewardedAd();
    void ShowRewardedVideoAd();
    void Show_RewardedVideoAd_RewardedIntersitialAd();

    // An app-open ad is loaded and the SDK says it can be shown.
    bool IsAdAvailable() const;

    // A banner like ShowAdmobBanner's whose request asks for the collapsible format at the top
    // or bottom edge; `view` (may be null) is destroyed first. No placement uses it yet.
    std::shared_ptr<engine::ads::BannerView> ShowAdmobBannerCollapsible(
        const std::shared_ptr<engine::ads::BannerView>& view, engine::ads::AdSize size,
        engine::ads::AdPosition position);

    static void Operations(engine::OperationTable<AdmobAdManager>& ops);

    // For tests and the player window.
    bool interstitialLoading() const { return isLoadingIntersitialAd; }
    int nextBannerIndex() const { return bannerInc; }
    int rewardedInterstitialRetries() const { return retryAttemptRewarded; }
    bool backgroundPending() const { return wentToBackground; }
    bool holdsTimeScale() const { return !attempts_.empty(); }

private:
    // One banner placement: its view, flags and where it goes.
    struct Placement {
        std::shared_ptr<engine::ads::BannerView> AdmobAdManager::*view;
        bool AdmobAdManager::*loaded;
        bool AdmobAdManager::*showing;
        engine::ads::AdSize (*size)();
        engine::ads::AdPosition position;
    };
    static const Placement kTopLeft, kTopRight, kBottomLeft, kFullAdaptiveTop, kCustomWidthTop, kSmartTop;

    void OnInitializationComp();
    void CheckForAdIds();
    static engine::ads::AdRequest CreateAdRequest() { return {}; }
    void ChooseUnit(std::string& id, const char* testUnit) const;

    void ShowPlacement(const Placement& p);
    void HidePlacement(const Placement& p);
    std::shared_ptr<engine::ads::BannerView> ShowAdmobBanner(const std::shared_ptr<engine::ads::BannerView>& view,
                                                             engine::ads::AdSize size,
                                                             engine::ads::AdPosition position);
    std::shared_ptr<engine::ads::BannerView> CreateBanner(const std::shared_ptr<engine::ads::BannerView>& view,
                                                          engine::ads::AdSize size, engine::ads::AdPosition position,
                                                          const engine::ads::AdRequest& request);
    std::string NextBannerUnit();
    void ListenToAdEvents(const std::shared_ptr<engine::ads::BannerView>& view);
    void ChangeBannerBools(const engine::ads::BannerView* view, bool state);
    static void HideAdMobBanner(const std::shared_ptr<engine::ads::BannerView>& view);

    void RegisterReloadHandler(engine::ads::InterstitialAd& ad);
    void RegisterEventHandlers(engine::ads::AppOpenAd& ad);
    void RegisterEventHandlers(engine::ads::RewardedInterstitialAd& ad);
    void RegisterVideoAdEventHandlers(engine::ads::RewardedAd& ad);
    engine::Sequence showInstersitialAd();
    engine::Sequence rewardedIntersitial();
    engine::Sequence showVideoAd();
    void DelayInAppOpen();
    void gotReward();

    // The time-scale rule of every full-screen attempt (a run of one of the three show
    // sequences). BeginAttempt saves the scale unless an attempt already holds it, and freezes
    // when the loading panel is on; EndAttempt is the restore point: only its first call for an
    // attempt counts, and the saved scale comes back once no attempt holds it any more.
    int BeginAttempt();
    void EndAttempt(int attempt);
    // The ad a sequence showed carries its attempt until its first restore point.
    void ShownBy(const engine::ads::FullScreenAd& ad, int attempt);
    void EndAttemptOf(const engine::ads::FullScreenAd* ad);
    // Lets go of a kind's previous ad. One still on screen is kept until its close or failed
    // open (which end its attempt); any other is destroyed, and an attempt it carried ends.
    template <class Ad>
    void DropAd(std::shared_ptr<Ad>& ad);
    void Retire(const engine::ads::FullScreenAd* ad);

    std::shared_ptr<engine::ads::RewardedInterstitialAd> _rewardedInterstitialAd;
    std::shared_ptr<engine::ads::RewardedAd> _rewardedAd;
    std::shared_ptr<engine::ads::AppOpenAd> appOpenAd;

    std::shared_ptr<engine::ads::BannerView> bannerViewTopLeft;
    std::shared_ptr<engine::ads::BannerView> bannerViewTopRight;
    std::shared_ptr<engine::ads::BannerView> bannerViewRectangleBottomLeft;
    std::shared_ptr<engine::ads::BannerView> bannerViewFullAdaptiveTop;
    std::shared_ptr<engine::ads::BannerView> bannerViewCustomWidthAdaptiveTop;
    std::shared_ptr<engine::ads::BannerView> bannerViewSmartTop;
    bool bannerViewTopLeftLoaded = false;
    bool bannerViewTopRightLoaded = false;
    bool bannerViewRectangleBottomLeftLoaded = false;
    bool bannerViewFullAdaptiveTopLoaded = false;
    bool bannerViewCustomWidthAdaptiveTopLoaded = false;
    bool bannerViewSmartTopLoaded = false;
    bool bannerViewTopLeftShowing = false;
    bool bannerViewTopRightShowing = false;
    bool bannerViewRectangleBottomLeftShowing = false;
    bool bannerViewFullAdaptiveTopShowing = false;
    bool bannerViewCustomWidthAdaptiveTopShowing = false;
    bool bannerViewSmartTopShowing = false;
    int bannerInc = 0;

    std::shared_ptr<engine::ads::InterstitialAd> _interstitialAd;
    bool isLoadingIntersitialAd = false;
    float currentTimeScale = 1;
    bool wentToBackground = false;
    bool isLoadingRewardedINtersitialAd = false;
    bool isLoadedRewardedIntersitialAd = false;
    int retryAttemptRewarded = 0;

    std::vector<int> attempts_;  // attempts holding the saved time scale
    int nextAttempt_ = 1;
    std::vector<std::pair<const engine::ads::FullScreenAd*, int>> shownBy_;  // the key is never dereferenced
    std::vector<std::shared_ptr<engine::ads::FullScreenAd>> leaving_;         // replaced while on screen
};

template <class Ad>
void AdmobAdManager::DropAd(std::shared_ptr<Ad>& ad) {
    if (!ad) return;
    if (ad->IsShowing()) {
        leaving_.push_back(ad);
    } else {
        ad->Destroy();
        EndAttemptOf(ad.get());
    }
    ad.reset();
}

}  // namespace pet
