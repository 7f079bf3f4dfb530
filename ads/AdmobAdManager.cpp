#include "ads/AdmobAdManager.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/sdk/SdkServices.h"
#include "engine/time/Time.h"

namespace pet {

namespace {
// The SDK's published test units.
constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
}  // namespace

using engine::ads::AdError;
using engine::ads::AdPosition;
using engine::ads::AdSize;
using engine::ads::BannerView;
using engine::ads::InterstitialAd;

void AdmobAdManager::Operations(engine::OperationTable<AdmobAdManager>& ops) {
    ops.Add("InitAds", &AdmobAdManager::InitAds);
    ops.Add("ShowAdMobBannerTopLeft", &AdmobAdManager::ShowAdMobBannerTopLeft);
    ops.Add("ShowAdMobBannerTopRight", &AdmobAdManager::ShowAdMobBannerTopRight);
    ops.Add("HideAdmobTopLeftBanner", &AdmobAdManager::HideAdmobTopLeftBanner);
    ops.Add("HideAdmobTopRightBanner", &AdmobAdManager::HideAdmobTopRightBanner);
    ops.Add("LoadInterstitialAd", &AdmobAdManager::LoadInterstitialAd);
    ops.Add("ShowAdmobInterstitialAd", &AdmobAdManager::ShowAdmobInterstitialAd);
}

void AdmobAdManager::Awake() {
    if (!instance.get()) instance = engine::Ref<AdmobAdManager>(this);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    InitAds();
}

void AdmobAdManager::OnDestroy() {
    // Only the end of the launch destroys a manager; never leave the game frozen behind it.
    if (timeFrozen_) RestoreTimeScale();
}

void AdmobAdManager::InitAds() {
    engine::Ref<AdmobAdManager> self(this);
    engine::AdNetwork().Initialize([self](const engine::ads::InitializationStatus&) {
        if (!self) return;
        engine::Log::Info("startInit");
        self->OnInitializationComp();
    });
}

void AdmobAdManager::OnInitializationComp() {
    CheckForAdIds();
    LoadInterstitialAd();
}

void AdmobAdManager::CheckForAdIds() {
    if (!admobBannerIds.empty() && admobBannerIds.front().empty()) admobBannerIds.front() = kTestBanner;
}

// An unset identifier, or test mode, becomes the test unit for the rest of the run.
void AdmobAdManager::ChooseUnit(std::string& id, const char* testUnit) const {
    if (id.empty() || ShowTestAds) id = testUnit;
}

// ---- banners ------------------------------------------------------------------------------

void AdmobAdManager::ShowAdMobBannerTopLeft() {
    if (!bannerViewTopLeftLoaded) {
        bannerViewTopLeft = ShowAdmobBanner(bannerViewTopLeft, AdSize::Banner(), AdPosition::TopLeft);
    } else if (bannerViewTopLeft) {
        bannerViewTopLeft->Show();
        bannerViewTopLeftShowing = true;
    }
}

void AdmobAdManager::ShowAdMobBannerTopRight() {
    if (!bannerViewTopRightLoaded) {
        bannerViewTopRight = ShowAdmobBanner(bannerViewTopRight, AdSize::Banner(), AdPosition::TopRight);
    } else if (bannerViewTopRight) {
        bannerViewTopRight->Show();
        bannerViewTopRightShowing = true;
    }
}

void AdmobAdManager::HideAdmobTopLeftBanner() {
    HideAdMobBanner(bannerViewTopLeft);
    bannerViewTopLeftShowing = false;
}

void AdmobAdManager::HideAdmobTopRightBanner() {
    HideAdMobBanner(bannerViewTopRight);
    bannerViewTopRightShowing = false;
}

void AdmobAdManager::HideAdMobBanner(const std::shared_ptr<BannerView>& view) {
    if (view) view->Hide();
}

std::shared_ptr<BannerView> AdmobAdManager::ShowAdmobBanner(const std::shared_ptr<BannerView>& view, AdSize size,
                                                            AdPosition position) {
    if (view) view->Destroy();
    std::string unit = kTestBanner;
    if (!ShowTestAds) {
        const int count = static_cast<int>(admobBannerIds.size());
        if (bannerInc >= 0 && bannerInc < count && !admobBannerIds[static_cast<size_t>(bannerInc)].empty())
            unit = admobBannerIds[static_cast<size_t>(bannerInc)];
        ++bannerInc;
        if (bannerInc >= count) bannerInc = 0;
    }
    auto created = engine::AdNetwork().CreateBanner(unit, size, position);
    created->Load(CreateAdRequest());
    ListenToAdEvents(created);
    // Not shown here: a banner shows itself once its load fills.
    return created;
}

void AdmobAdManager::ListenToAdEvents(const std::shared_ptr<BannerView>& view) {
    // Weak on both sides: the view's events must not keep the view or the manager alive.
    engine::Ref<AdmobAdManager> self(this);
    std::weak_ptr<BannerView> weak = view;
    view->loaded.Add([self, weak] {
        if (auto v = weak.lock(); v && self) self->ChangeBannerBools(v.get(), true);
    });
    view->failedToLoad.Add([self, weak](const AdError&) {
        if (auto v = weak.lock(); v && self) self->ChangeBannerBools(v.get(), false);
    });
}

void AdmobAdManager::ChangeBannerBools(const BannerView* view, bool state) {
    if (view == bannerViewTopLeft.get()) {
        bannerViewTopLeftLoaded = state;
        bannerViewTopLeftShowing = state;
    } else if (view == bannerViewTopRight.get()) {
        bannerViewTopRightLoaded = state;
        bannerViewTopRightShowing = state;
    }
}

// ---- interstitials ----------------------------------------------------------------------

void AdmobAdManager::LoadInterstitialAd() {
    if (stopShowingAds || isLoadingIntersitialAd) return;
    engine::Log::Info("loading intersitial ad");
    isLoadingIntersitialAd = true;
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    ChooseUnit(interstitialAdID, kTestInterstitial);
    engine::Ref<AdmobAdManager> self(this);
    engine::AdNetwork().LoadInterstitial(
        interstitialAdID, CreateAdRequest(),
        [self](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
            if (!self) return;
            if (error || !ad) {
                engine::Log::Error("interstitial ad failed to load an ad with error : " +
                                   (error ? error->ToString() : std::string("no ad")));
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
    ad.opened.Add([self] {
        if (!self) return;
        self->isLoadingIntersitialAd = false;
        engine::Log::Info("Intersitial ad opened");
    });
    ad.closed.Add([self] {
        if (!self) return;
        self->isLoadingIntersitialAd = false;
        self->RestoreTimeScale();
        self->LoadInterstitialAd();
        engine::Log::Info("intersitial ad closed");
    });
    ad.failedToOpen.Add([self](const AdError&) {
        if (!self) return;
        self->isLoadingIntersitialAd = false;
        self->RestoreTimeScale();
        engine::Log::Error("fail To load");
        self->LoadInterstitialAd();
        engine::Log::Error("intersitial ad fail to load");
    });
}

void AdmobAdManager::ShowAdmobInterstitialAd() {
    if (stopShowingAds) return;
    StartSequence(showInstersitialAd());
}

engine::Sequence AdmobAdManager::showInstersitialAd() {
    if (FreezeForFullScreen()) co_await engine::WaitForSecondsRealtime(2);
    if (_interstitialAd && _interstitialAd->CanShow()) {
        // The ad's closed or failed-to-open event puts the time scale back.
        _interstitialAd->Show();
        co_return;
    }
    RestoreTimeScale();
    LoadInterstitialAd();
}

// ---- time scale ---------------------------------------------------------------------------

bool AdmobAdManager::FreezeForFullScreen() {
    // A second request during our own freeze would otherwise save 0 and restore 0 for good.
    if (!timeFrozen_) currentTimeScale = engine::Time::timeScale();
    if (!showLoadingAdsPanel) return false;
    engine::Time::SetTimeScale(0);
    timeFrozen_ = true;
    return true;
}

void AdmobAdManager::RestoreTimeScale() {
    engine::Time::SetTimeScale(currentTimeScale);
    timeFrozen_ = false;
}

}  // namespace pet
