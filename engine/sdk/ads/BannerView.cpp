/*
 * Runs one banner's life: loading, showing, hiding, clicking and destruction. Public calls go
 * through LiveCore, except Destroy, and results come back as callbacks posted on the network
 * core's queue, so events are raised when that queue is pumped. The view holds its core weakly and
 * the callbacks hold the view weakly, so neither keeps the other alive.
 */
#include "engine/sdk/ads/BannerView.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/sdk/ads/NetworkCore.h"

namespace engine::ads {

BannerView::BannerView(detail::BannerInit init)
    : core_(std::move(init.core)), unitId_(std::move(init.unitId)), size_(init.size), position_(init.position) {}

std::shared_ptr<detail::NetworkCore> BannerView::LiveCore(const char* action) const {
    auto core = core_.lock();
    if (!core) {
        Log::Warning(std::string("ads: banner ") + action + " after its network is gone; ignored");
    } else if (destroyed_) {
        Log::Warning(std::string("ads: banner ") + action + " after Destroy; ignored");
        return nullptr;
    }
    return core;
}

void BannerView::Post(detail::NetworkCore& core, double delay, std::function<void(BannerView&)> fn) {
    // Weak: a view its owner dropped is gone, with whatever it had pending.
    core.queue.Post(delay, [weak = weak_from_this(), fn = std::move(fn)] {
        // destroyed_ is tested when the callback runs, not when it is posted, so Destroy also
        // silences events already waiting.
        if (auto self = weak.lock(); self && !self->destroyed_) fn(*self);
    });
}

void BannerView::Load(const AdRequest& request) {
    auto core = LiveCore("load");
    if (!core) return;
    request_ = request;
    core->loads.push_back({AdKind::Banner, unitId_, request, core->now(), core->init == detail::InitState::Ready,
                           BannerPlacement{size_, position_}});
    // Each load takes a new token, and Arrive drops a result whose token is no longer the latest.
    // Two loads in quick succession thus report only the second.
    std::uint64_t token = ++loadToken_;
    auto error = core->LoadOutcome(unitId_);
    core->requests.push_back({AdKind::Banner, RequestAction::Load, unitId_, core->now(),
                              error ? std::optional(error->code) : std::nullopt});
    Post(*core, core->settings.bannerLoadDelay, [token, error](BannerView& view) { view.Arrive(token, error); });
}

void BannerView::Arrive(std::uint64_t token, const std::optional<AdError>& error) {
    if (token != loadToken_) return;
    if (error) {
        loaded_ = false;
        failedToLoad.Raise(*error);
        return;
    }
    loaded_ = true;
    // Every successful load can count one impression of its own, so a refreshed banner counts
    // again.
    impressed_ = false;
    loaded.Raise();
    // Checked after the loaded event, because a handler may have hidden or destroyed the view.
    if (IsShowing()) CountImpression();
}

void BannerView::CountImpression() {
    auto core = core_.lock();
    if (!core || impressed_) return;
    // Set before the events are delivered, so a repeated Show cannot post them twice for one load.
    impressed_ = true;
    Post(*core, 0, [](BannerView& view) { view.impression.Raise(); });
    Post(*core, 0, [value = core->settings.paidValue](BannerView& view) { view.paid.Raise(value); });
}

void BannerView::Show() {
    if (!LiveCore("show")) return;
    // Showing before the load has arrived just clears the flag; Arrive then counts the impression.
    hidden_ = false;
    if (IsShowing()) CountImpression();
}

void BannerView::Hide() {
    if (!LiveCore("hide")) return;
    hidden_ = true;
}

void BannerView::Destroy() {
    destroyed_ = true;
    loaded_ = false;
}

void BannerView::Click() {
    auto core = LiveCore("click");
    if (!core || !IsShowing()) return;
    // Equal due times run in posting order, so clicked comes before opened; closed follows after
    // showDuration.
    Post(*core, 0, [](BannerView& view) { view.clicked.Raise(); });
    Post(*core, 0, [](BannerView& view) { view.opened.Raise(); });
    Post(*core, core->settings.showDuration, [](BannerView& view) { view.closed.Raise(); });
}

}  // namespace engine::ads
