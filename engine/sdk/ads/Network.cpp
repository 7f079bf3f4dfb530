/*
 * Simulates an ad network whose loads, shows and player actions are answered later, from a queue
 * that Pump drives. Settings, queue, records and the showing slot sit in one NetworkCore, which
 * the ads and banners reach through weak pointers. A full-screen load is recorded and its outcome
 * decided at the call, then the queued callback makes the ad and hands it over. Player actions are
 * forwarded to the ad in the showing slot and do nothing when it is empty.
 */
#include "engine/sdk/ads/Network.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/sdk/ads/NetworkCore.h"

namespace engine::ads {

namespace detail {

// The empty id is tested first, so it gives InvalidRequest under every fill mode. FailToShow
// passes through to nullopt: such loads fill, and the failure comes at the show.
std::optional<AdError> NetworkCore::LoadOutcome(const std::string& unitId) const {
    if (unitId.empty()) return AdError{ErrorCode::InvalidRequest, "The ad unit id is empty."};
    if (settings.fill == FillMode::NoFill) return AdError{ErrorCode::NoFill, "No ad to show."};
    if (settings.fill == FillMode::LoadError)
        return AdError{ErrorCode::NetworkError, "The ad request failed: the network is unreachable."};
    return std::nullopt;
}

}  // namespace detail

namespace {

template <class Ad>
void LoadFullScreen(const std::shared_ptr<detail::NetworkCore>& core, AdKind kind, const std::string& unitId,
                    const AdRequest& request, LoadHandler<Ad> onLoaded) {
    // A load made before the network is ready isn't refused; the record just notes that it came
    // early.
    core->loads.push_back({kind, unitId, request, core->now(), core->init == detail::InitState::Ready, std::nullopt});
    // Weak because the callback is stored in the core's own queue: a shared pointer there would
    // make the core own itself while the load is pending.
    std::weak_ptr<detail::NetworkCore> weak = core;
    auto error = core->LoadOutcome(unitId);
    core->requests.push_back(
        {kind, RequestAction::Load, unitId, core->now(), error ? std::optional(error->code) : std::nullopt});
    // The queue lives in the core, so the core is alive whenever this runs.
    core->queue.Post(core->settings.loadDelay, [weak, kind, unitId, error, onLoaded = std::move(onLoaded)] {
        // Without a handler no ad is made and no response number is used up.
        if (!onLoaded) return;
        if (error) {
            onLoaded(nullptr, error);
            return;
        }
        auto live = weak.lock();
        std::string response = "simulated response " + std::to_string(live->nextResponse++) + " (" +
                               std::string(AdKindName(kind)) + ", " + unitId + ")";
        // The ad's lifetime starts here, not at the request: requested at 0 and delivered at 1.0
        // with a lifetime of 3600, it expires at 3601.
        onLoaded(std::make_shared<Ad>(detail::AdInit{weak, kind, unitId, std::move(response)}), std::nullopt);
    });
}

}  // namespace

Network::Network(NetworkSettings settings) : core_(std::make_shared<detail::NetworkCore>(std::move(settings))) {}

Network::~Network() = default;

NetworkSettings& Network::settings() { return core_->settings; }
const NetworkSettings& Network::settings() const { return core_->settings; }

void Network::Pump(double realTime) { core_->queue.Pump(realTime); }
double Network::now() const { return core_->now(); }

void Network::Initialize(InitHandler onReady) {
    auto& core = *core_;
    if (core.init == detail::InitState::NotStarted) {
        core.init = detail::InitState::Starting;
        core.readyAt = core.now() + core.settings.initDelay;
    }
    // The first call fixes readyAt and later ones wait for the same moment. With a delay of 0.5, a
    // call at 2.0 sets 2.5, and another at 2.2 waits 0.3.
    double delay = core.init == detail::InitState::Ready ? 0.0 : core.readyAt - core.now();
    // The plain reference is enough, since the queue holding this callback is part of the core.
    core.queue.Post(delay, [&core, onReady = std::move(onReady)] {
        core.init = detail::InitState::Ready;
        if (onReady) onReady(InitializationStatus{true, "simulated network ready"});
    });
}

bool Network::IsReady() const { return core_->init == detail::InitState::Ready; }

void Network::LoadInterstitial(const std::string& unitId, const AdRequest& request,
                               LoadHandler<InterstitialAd> onLoaded) {
    LoadFullScreen(core_, AdKind::Interstitial, unitId, request, std::move(onLoaded));
}

void Network::LoadAppOpen(const std::string& unitId, const AdRequest& request, LoadHandler<AppOpenAd> onLoaded) {
    LoadFullScreen(core_, AdKind::AppOpen, unitId, request, std::move(onLoaded));
}

void Network::LoadRewarded(const std::string& unitId, const AdRequest& request, LoadHandler<RewardedAd> onLoaded) {
    LoadFullScreen(core_, AdKind::Rewarded, unitId, request, std::move(onLoaded));
}

void Network::LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                       LoadHandler<RewardedInterstitialAd> onLoaded) {
    LoadFullScreen(core_, AdKind::RewardedInterstitial, unitId, request, std::move(onLoaded));
}

std::shared_ptr<BannerView> Network::CreateBanner(const std::string& unitId, AdSize size, AdPosition position) {
    // A full-width size is resolved once, here; changing screenWidth afterwards doesn't resize
    // existing views.
    auto view = std::make_shared<BannerView>(
        detail::BannerInit{core_, unitId, size.ResolvedFor(core_->settings.screenWidth), position});
    auto& banners = core_->banners;
    // The list holds weak pointers so that it doesn't keep views alive. Dropped views are swept
    // out here, and the rest keep their creation order, which VisibleBanners relies on.
    std::erase_if(banners, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
    banners.push_back(view);
    return view;
}

std::optional<ShowingAd> Network::ShowingFullScreenAd() const {
    auto ad = core_->showing.lock();
    if (!ad) return std::nullopt;
    ShowingAd out{ad->kind(), ad->unitId(), ad->shownAt_, std::nullopt, ad->rewarded_};
    // -1 stands for no reward due. The time stays set after the reward was given, so read it
    // together with rewardEarned.
    if (ad->rewardDue_ >= 0) out.rewardAt = ad->rewardDue_;
    return out;
}

std::vector<VisibleBanner> Network::VisibleBanners() const {
    std::vector<VisibleBanner> out;
    for (auto& weak : core_->banners) {
        auto view = weak.lock();
        // The returned entry shares ownership, so a caller that keeps the list keeps the views
        // alive too.
        if (view && view->IsShowing()) out.push_back({view, view->unitId(), view->size(), view->position()});
    }
    return out;
}

// These three return the live vectors: a later load or show may reallocate them and ClearRecords
// empties them, so copy what must last.
const std::vector<LoadRecord>& Network::loads() const { return core_->loads; }
const std::vector<ShowRecord>& Network::shows() const { return core_->shows; }
const std::vector<RequestRecord>& Network::requests() const { return core_->requests; }

// Only the history goes; pending loads, the ad on screen and the response counter carry on.
void Network::ClearRecords() {
    core_->loads.clear();
    core_->shows.clear();
    core_->requests.clear();
}

double Network::LifetimeOf(AdKind kind) const { return core_->LifetimeOf(kind); }

void Network::ClickFullScreenAd() {
    // The locked pointer holds the ad for the length of the call.
    if (auto ad = core_->showing.lock()) ad->Click();
}

void Network::DismissFullScreenAd() {
    if (auto ad = core_->showing.lock()) ad->Dismiss();
}

bool Network::EarnReward() {
    auto ad = core_->showing.lock();
    return ad && ad->EarnReward();
}

void Network::ClickBanner(BannerView& view) { view.Click(); }

}  // namespace engine::ads
