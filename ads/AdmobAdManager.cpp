/*
 * Takes full-screen ads from SDK start through load, show and reload, and holds the game's time
 * scale around them. Each load drops the previous ad, and its callback stores the new one and
 * attaches event handlers. An interstitial show runs as a sequence: it opens an attempt, may
 * freeze time and wait, then ties the attempt to the ad it shows or ends it at once. The ad's
 * events later find the attempt by the ad's address, restore the scale and ask for the next ad.
 * App-open ads hold no attempt; they follow wentToBackground, which a pause sets and other ads'
 * events clear.
 */
#include "ads/AdmobAdManager.h"

#include <algorithm>

#include "ads/AdUnits.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/sdk/SdkServices.h"
#include "engine/time/Time.h"

namespace pet {

using engine::ads::AdError;
using engine::ads::AppOpenAd;
using engine::ads::InterstitialAd;

// The texts "DelayInAppOpen" and "LoadRewardedInterstitialAd" are also passed to Invoke, so a
// renamed operation must be changed there too.
void AdmobAdManager::Operations(engine::OperationTable<AdmobAdManager>& ops) {
    ops.Add("InitAds", &AdmobAdManager::InitAds);
    ops.Add("ShowAdMobBannerTopLeft", &AdmobAdManager::ShowAdMobBannerTopLeft);
    ops.Add("ShowAdMobBannerTopRight", &AdmobAdManager::ShowAdMobBannerTopRight);
    ops.Add("ShowAdMobRectangleBannerBottomLeft", &AdmobAdManager::ShowAdMobRectangleBannerBottomLeft);
    ops.Add("ShowAdmobAdpativeBannerTop", &AdmobAdManager::ShowAdmobAdpativeBannerTop);
    ops.Add("ShowAdmobAdpativeBannerTopCustomWidth", &AdmobAdManager::ShowAdmobAdpativeBannerTopCustomWidth);
    ops.Add("ShowAdmobSmartBannerTop", &AdmobAdManager::ShowAdmobSmartBannerTop);
    ops.Add("HideAllAdmobBanners", &AdmobAdManager::HideAllAdmobBanners);
    ops.Add("HideAdmobTopBanner", &AdmobAdManager::HideAdmobTopBanner);
    ops.Add("HideAdmobTopLeftBanner", &AdmobAdManager::HideAdmobTopLeftBanner);
    ops.Add("HideAdmobTopRightBanner", &AdmobAdManager::HideAdmobTopRightBanner);
    ops.Add("HideAdmobBottomLeftBanner", &AdmobAdManager::HideAdmobBottomLeftBanner);
    ops.Add("LoadInterstitialAd", &AdmobAdManager::LoadInterstitialAd);
    ops.Add("ShowAdmobInterstitialAd", &AdmobAdManager::ShowAdmobInterstitialAd);
    ops.Add("LoadAppOpenAd", &AdmobAdManager::LoadAppOpenAd);
    ops.Add("showAdmobAppOpenAd", &AdmobAdManager::showAdmobAppOpenAd);
    ops.Add("LoadRewardedInterstitialAd", &AdmobAdManager::LoadRewardedInterstitialAd);
    ops.Add("ShowRewardedInterstitialAd", &AdmobAdManager::ShowRewardedInterstitialAd);
    ops.Add("LoadRewardedAd", &AdmobAdManager::LoadRewardedAd);
    ops.Add("ShowRewardedVideoAd", &AdmobAdManager::ShowRewardedVideoAd);
    ops.Add("Show_RewardedVideoAd_RewardedIntersitialAd", &AdmobAdManager::Show_RewardedVideoAd_RewardedIntersitialAd);
    ops.Add("DelayInAppOpen", &AdmobAdManager::DelayInAppOpen);
}

void AdmobAdManager::Awake() {
    if (!instance.get()) instance = engine::Ref<AdmobAdManager>(this);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    InitAds();
}

void AdmobAdManager::OnDestroy() {
    // Only the end of the launch destroys a manager; never leave the game frozen behind it.
    if (!attempts_.empty()) {
        attempts_.clear();
        shownBy_.clear();
        engine::Time::SetTimeScale(currentTimeScale);
    }
}

void AdmobAdManager::InitAds() {
    engine::Ref<AdmobAdManager> self(this);
    // The SDK may answer after this component is gone, so the callback holds a Ref and tests it
    // before touching a member. The ad callbacks that use the manager follow the same pattern.
    engine::AdNetwork().Initialize([self](const engine::ads::InitializationStatus&) {
        if (!self) return;
        engine::Log::Info("startInit");
        self->OnInitializationComp();
    });
}

void AdmobAdManager::OnInitializationComp() {
    CheckForAdIds();
    LoadInterstitialAd();
    LoadAppOpenAd();
    LoadRewardedInterstitialAd();
    LoadRewardedAd();
}

void AdmobAdManager::CheckForAdIds() {
    // Only the first entry is rewritten, and an empty list stays empty. NextBannerUnit covers both
    // cases, and empty entries further on, when a banner is requested.
    if (!admobBannerIds.empty() && admobBannerIds.front().empty()) admobBannerIds.front() = AdTestUnit::Banner;
}

// An unset identifier, or test mode, becomes the test unit for the rest of the run.
void AdmobAdManager::ChooseUnit(std::string& id, const char* testUnit) const {
    if (id.empty() || ShowTestAds) id = testUnit;
}

// ---- time scale ---------------------------------------------------------------------------

int AdmobAdManager::BeginAttempt() {
    // A request during another attempt saves nothing: the scale it would see may be our own 0.
    if (attempts_.empty()) currentTimeScale = engine::Time::timeScale();
    // Numbers are not reused, so a late EndAttempt for a finished attempt finds nothing. With the
    // panel on and a scale of 1, attempt 1 saves 1 and sets 0; attempt 2 starts and saves nothing;
    // ending 1 leaves the game frozen for 2, and ending 2 brings back 1.
    const int attempt = nextAttempt_++;
    attempts_.push_back(attempt);
    // With the panel off the scale is left as it is, yet it is still saved and written back when
    // the last attempt ends.
    if (showLoadingAdsPanel) engine::Time::SetTimeScale(0);
    return attempt;
}

void AdmobAdManager::EndAttempt(int attempt) {
    auto it = std::find(attempts_.begin(), attempts_.end(), attempt);
    if (it == attempts_.end()) return;
    attempts_.erase(it);
    // Another ad still on screen keeps the game as its attempt left it.
    if (attempts_.empty()) engine::Time::SetTimeScale(currentTimeScale);
}

void AdmobAdManager::ShownBy(const engine::ads::FullScreenAd& ad, int attempt) { shownBy_.emplace_back(&ad, attempt); }

void AdmobAdManager::EndAttemptOf(const engine::ads::FullScreenAd* ad) {
    auto it = std::find_if(shownBy_.begin(), shownBy_.end(), [ad](const auto& e) { return e.first == ad; });
    if (it == shownBy_.end()) return;  // a later restore point of the same attempt
    const int attempt = it->second;
    // The entry goes before the attempt ends, so a second event of the same ad finds no entry and
    // cannot restore the scale again.
    shownBy_.erase(it);
    EndAttempt(attempt);
}

void AdmobAdManager::Retire(const engine::ads::FullScreenAd* ad) {
    // Only the address is compared. An ad that was never moved to leaving_ matches nothing, and
    // the call does nothing.
    std::erase_if(leaving_, [ad](const auto& kept) { return kept.get() == ad; });
}

// ---- background and return ----------------------------------------------------------------

void AdmobAdManager::OnApplicationPause(bool paused) {
    if (stopShowingAds || !showAppOpenAd) return;
    if (paused) {
        wentToBackground = true;
        return;
    }
    // Two returns in quick succession leave one pending call, not two.
    CancelInvoke("DelayInAppOpen");
    // The short delay lets the events of a full-screen ad that has just closed clear
    // wentToBackground first. Returning from such an ad then does not bring up an app-open ad on
    // top.
    Invoke("DelayInAppOpen", 0.15f);
}

void AdmobAdManager::DelayInAppOpen() {
    if (wentToBackground) showAdmobAppOpenAd();
}

// ---- interstitials ------------------------------------------------------------------------

void AdmobAdManager::LoadInterstitialAd() {
    if (stopShowingAds || isLoadingIntersitialAd) return;
    engine::Log::Info("loading intersitial ad");
    // Set before the request, so a repeated call returns at the guard instead of sending a second
    // one.
    isLoadingIntersitialAd = true;
    DropAd(_interstitialAd);
    ChooseUnit(interstitialAdID, AdTestUnit::Interstitial);
    engine::Ref<AdmobAdManager> self(this);
    engine::AdNetwork().LoadInterstitial(
        interstitialAdID, CreateAdRequest(),
        [self](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
            if (!self) return;
            if (error || !ad) {
                engine::Log::Error("interstitial ad failed to load an ad with error : " +
                                   (error ? error->ToString() : std::string("no ad")));
                // A failed load is not retried here. Clearing the flag lets the next call through,
                // such as the one a show makes when it finds no ad.
                self->isLoadingIntersitialAd = false;
                return;
            }
            engine::Log::Info("Interstitial ad loaded with response : " + ad->responseInfo());
            // The flag stays set while a loaded ad waits: a second load is not asked for.
            self->_interstitialAd = ad;
            self->RegisterReloadHandler(*ad);
        });
}

void AdmobAdManager::RegisterReloadHandler(InterstitialAd& ad) {
    engine::Ref<AdmobAdManager> self(this);
    // The handlers keep the plain address, not a shared_ptr: the ad owns its handlers, and a
    // shared_ptr inside them would keep the ad alive for good.
    const engine::ads::FullScreenAd* key = &ad;
    ad.opened.Add([self] {
        if (!self) return;
        self->isLoadingIntersitialAd = false;
        self->wentToBackground = false;
        engine::Log::Info("Intersitial ad opened");
    });
    ad.closed.Add([self, key] {
        if (!self) return;
        // This must come before the reload below, because LoadInterstitialAd returns at once while
        // the flag is set.
        self->isLoadingIntersitialAd = false;
        self->EndAttemptOf(key);
        self->wentToBackground = false;
        self->LoadInterstitialAd();
        engine::Log::Info("intersitial ad closed");
        // Retire follows the reload on purpose. The reload's DropAd moves this ad into leaving_ if
        // it still counts as showing, and a Retire made earlier would miss it there.
        self->Retire(key);
    });
    ad.failedToOpen.Add([self, key](const AdError&) {
        if (!self) return;
        self->isLoadingIntersitialAd = false;
        self->EndAttemptOf(key);
        self->wentToBackground = false;
        engine::Log::Error("fail To load");
        self->LoadInterstitialAd();
        engine::Log::Error("intersitial ad fail to load");
        self->Retire(key);
    });
}

void AdmobAdManager::ShowAdmobInterstitialAd() {
    if (stopShowingAds) return;
    StartSequence(showInstersitialAd());
}

engine::Sequence AdmobAdManager::showInstersitialAd() {
    int attempt = BeginAttempt();
    // The wait counts real time because the attempt has just set game time to 0. The ad is looked
    // up only afterwards, since it can be loaded or replaced during the two seconds.
    if (showLoadingAdsPanel) co_await engine::WaitForSecondsRealtime(2);
    if (_interstitialAd && _interstitialAd->CanShow()) {
        // The ad's closed or failed-to-open event ends the attempt.
        ShownBy(*_interstitialAd, attempt);
        // The attempt is recorded before Show, so an event raised during the call already finds
        // it.
        _interstitialAd->Show();
        co_return;
    }
    EndAttempt(attempt);
    // This request shows nothing even if the load succeeds; the new ad waits for the next call. If
    // a load is already running, this one returns at its guard.
    LoadInterstitialAd();
    wentToBackground = false;
}

// ---- app-open ads -------------------------------------------------------------------------

void AdmobAdManager::LoadAppOpenAd() {
    if (stopShowingAds) return;
    DropAd(appOpenAd);
    ChooseUnit(appOpenAdID, AdTestUnit::AppOpen);
    engine::Ref<AdmobAdManager> self(this);
    engine::AdNetwork().LoadAppOpen(appOpenAdID, CreateAdRequest(),
                                    [self](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
                                        if (!self || error || !ad) return;  // not retried, not logged
                                        self->appOpenAd = ad;
                                        self->RegisterEventHandlers(*ad);
                                    });
}

void AdmobAdManager::RegisterEventHandlers(AppOpenAd& ad) {
    engine::Ref<AdmobAdManager> self(this);
    const engine::ads::FullScreenAd* key = &ad;
    ad.failedToOpen.Add([self, key](const AdError& error) {
        if (!self) return;
        // A failed open asks for the next ad at once, while a close only retires the old one.
        // After a close, the next showAdmobAppOpenAd that finds nothing to show starts the load,
        // and a later call can show the result.
        self->LoadAppOpenAd();
        engine::Log::Error("App open ad failed to open full screen content with error : " + error.ToString());
        self->Retire(key);
    });
    ad.closed.Add([self, key] {
        if (self) self->Retire(key);
    });
}

bool AdmobAdManager::IsAdAvailable() const { return appOpenAd && appOpenAd->CanShow(); }

void AdmobAdManager::showAdmobAppOpenAd() {
    if (stopShowingAds) return;
    // The app-open ad leaves the time scale and wentToBackground alone.
    if (IsAdAvailable()) {
        appOpenAd->Show();
        return;
    }
    LoadAppOpenAd();
    engine::Log::Info("App open ad is not ready yet.");
}

}  // namespace pet
