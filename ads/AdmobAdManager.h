#pragma once
#include <memory>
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

// The one way the game shows advertisements, against the launch's ad network. Every entry
// point returns at once; showing happens in sequences and SDK callbacks of this component.
//
// The first manager created becomes `instance` and survives scene loads. A later one (a second
// copy in a later scene) leaves `instance` alone but still survives, initialises the SDK and
// loads its own ads; keep exactly one in the build, in the first scene or "Splash".
class AdmobAdManager : public engine::Component {
public:
    static inline engine::LaunchStatic<engine::Ref<AdmobAdManager>> instance{};

    bool ShowTestAds = false;          // every kind uses the SDK's published test unit
    bool showLoadingAdsPanel = false;  // freeze game time and wait 2 s of real time before a full-screen ad
    bool stopShowingAds = false;       // no interstitials are loaded or shown; banners unaffected
    std::string interstitialAdID;      // empty: the interstitial test unit
    std::vector<std::string> admobBannerIds;  // used in turn; empty entries fall back to the test unit

    void Awake() override;
    void OnDestroy() override;

    void InitAds();

    void ShowAdMobBannerTopLeft();
    void ShowAdMobBannerTopRight();
    void HideAdmobTopLeftBanner();
    void HideAdmobTopRightBanner();

    void LoadInterstitialAd();
    void ShowAdmobInterstitialAd();

    static void Operations(engine::OperationTable<AdmobAdManager>& ops);

    // For tests and the player window.
    bool interstitialLoading() const { return isLoadingIntersitialAd; }
    int nextBannerIndex() const { return bannerInc; }

private:
    void OnInitializationComp();
    void CheckForAdIds();
    static engine::ads::AdRequest CreateAdRequest() { return {}; }
    void ChooseUnit(std::string& id, const char* testUnit) const;

    std::shared_ptr<engine::ads::BannerView> ShowAdmobBanner(const std::shared_ptr<engine::ads::BannerView>& view,
                                                             engine::ads::AdSize size,
                                                             engine::ads::AdPosition position);
    void ListenToAdEvents(const std::shared_ptr<engine::ads::BannerView>& view);
    void ChangeBannerBools(const engine::ads::BannerView* view, bool state);
    static void HideAdMobBanner(const std::shared_ptr<engine::ads::BannerView>& view);

    void RegisterReloadHandler(engine::ads::InterstitialAd& ad);
    engine::Sequence showInstersitialAd();

    // The common front of every full-screen show: true when the caller must wait 2 s of real time.
    bool FreezeForFullScreen();
    void RestoreTimeScale();

    std::shared_ptr<engine::ads::BannerView> bannerViewTopLeft;
    std::shared_ptr<engine::ads::BannerView> bannerViewTopRight;
    bool bannerViewTopLeftLoaded = false;
    bool bannerViewTopRightLoaded = false;
    bool bannerViewTopLeftShowing = false;
    bool bannerViewTopRightShowing = false;
    int bannerInc = 0;

    std::shared_ptr<engine::ads::InterstitialAd> _interstitialAd;
    bool isLoadingIntersitialAd = false;
    float currentTimeScale = 1;
    bool timeFrozen_ = false;  // this manager set the time scale to 0 and has not put it back
};

}  // namespace pet
