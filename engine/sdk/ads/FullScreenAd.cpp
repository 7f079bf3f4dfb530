/*
 * Runs the one show an ad gets, from the checks that allow or refuse it to the close. Present
 * records the attempt, takes the core's showing slot and queues the events. Later steps, whether
 * timed or started by the player, go through Post and run from the queue. presenting_ is true only
 * between a successful Present and Finish or Destroy, so late rewards and closes find it false and
 * do nothing.
 */
#include "engine/sdk/ads/FullScreenAd.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/sdk/ads/NetworkCore.h"

namespace engine::ads {

FullScreenAd::FullScreenAd(detail::AdInit init)
    : core_(std::move(init.core)),
      kind_(init.kind),
      unitId_(std::move(init.unitId)),
      responseInfo_(std::move(init.responseInfo)) {
    // The lifetime is read once, here, so later settings changes don't move the expiry. An ad made
    // at 10.0 with a lifetime of 3600 expires at 3610.
    if (auto core = core_.lock()) expiresAt_ = core->now() + core->LifetimeOf(kind_);
}

std::shared_ptr<detail::NetworkCore> FullScreenAd::LiveCore(const char* action) const {
    auto core = core_.lock();
    if (!core) {
        Log::Warning(std::string("ads: ") + action + " on a " + std::string(AdKindName(kind_)) +
                     " ad whose network is gone; ignored");
    }
    return core;
}

bool FullScreenAd::CanShow() const {
    auto core = core_.lock();
    // At exactly expiresAt_ the ad is already too old, matching the test in Present. True doesn't
    // promise that the show opens: another ad on screen or FailToShow can still refuse it.
    return core && !destroyed_ && !shown_ && core->now() < expiresAt_;
}

void FullScreenAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    presenting_ = false;
    rewardDue_ = -1;
    onReward_ = nullptr;
    // Only the ad that holds the slot may free it; destroying one that waits must not release the
    // ad on screen.
    if (auto core = core_.lock(); core && core->showing.lock().get() == this) core->showing.reset();
}

void FullScreenAd::Post(detail::NetworkCore& core, double delay, std::function<void(FullScreenAd&)> fn) {
    // The captured reference keeps the ad alive until the callback has run, even if the game
    // dropped its own. destroyed_ is tested at delivery, so Destroy also silences what is already
    // queued.
    core.queue.Post(delay, [self = shared_from_this(), fn = std::move(fn)] {
        if (!self->destroyed_) fn(*self);
    });
}

void FullScreenAd::Present(RewardHandler onReward) {
    auto core = LiveCore("show");
    if (!core) return;
    if (destroyed_) {
        Log::Warning("ads: show on a destroyed " + std::string(AdKindName(kind_)) + " ad; ignored");
        return;
    }

    std::optional<AdError> error;
    if (shown_) {
        error = AdError{ErrorCode::AdReused, "This ad has already been shown."};
    } else if (core->now() >= expiresAt_) {
        error = AdError{ErrorCode::AdExpired, "This ad was loaded too long ago to be shown."};
    } else if (core->showing.lock()) {
        error = AdError{ErrorCode::AnotherAdShowing, "Another full-screen ad is showing."};
    } else if (core->settings.fill == FillMode::FailToShow) {
        error = AdError{ErrorCode::ShowFailed, "The ad failed to show."};
    }
    // Set for refused shows too: an ad turned away with AnotherAdShowing gets AdReused on its next
    // try.
    shown_ = true;
    core->shows.push_back({kind_, unitId_, core->now(), error ? std::optional(error->code) : std::nullopt});
    core->requests.push_back(
        {kind_, RequestAction::Show, unitId_, core->now(), error ? std::optional(error->code) : std::nullopt});

    if (error) {
        Post(*core, 0, [e = *error](FullScreenAd& ad) { ad.failedToOpen.Raise(e); });
        return;
    }
    presenting_ = true;
    shownAt_ = core->now();
    core->showing = weak_from_this();
    onReward_ = std::move(onReward);
    // Copied now, so a settings change during the show doesn't alter the reward.
    reward_ = core->settings.reward;
    // Posted apart so that a handler destroying the ad stops the rest.
    Post(*core, 0, [](FullScreenAd& ad) { ad.opened.Raise(); });
    Post(*core, 0, [](FullScreenAd& ad) { ad.impression.Raise(); });
    Post(*core, 0, [value = core->settings.paidValue](FullScreenAd& ad) { ad.paid.Raise(value); });
    const auto& s = core->settings;
    if (onReward_) {
        // An ad that closes by itself was watched to its end, so its reward comes first.
        double delay = s.closesByItself ? std::min(s.rewardDelay, s.showDuration) : s.rewardDelay;
        // With a reward delay of 5, a show duration of 2 and a show at 10.0, the reward is due at
        // 12.0. The clamp keeps the time from falling before the show, as a negative value means
        // no reward is due.
        rewardDue_ = core->now() + std::max(delay, 0.0);
        Post(*core, delay, [](FullScreenAd& ad) { ad.GiveReward(); });
    }
    if (s.closesByItself) ScheduleClose(*core, s.showDuration);
}

void FullScreenAd::ScheduleClose(detail::NetworkCore& core, double delay) {
    // Whichever close comes first (the automatic one or a dismiss) ends the show.
    Post(core, delay, [](FullScreenAd& ad) {
        if (ad.presenting_) ad.Finish();
    });
}

void FullScreenAd::GiveReward() {
    if (!presenting_ || rewarded_ || !onReward_) return;
    rewarded_ = true;
    // Moved to a local first, because the handler may destroy the ad, which clears onReward_ while
    // the function is still running.
    auto onReward = std::move(onReward_);
    onReward_ = nullptr;
    onReward(reward_);
}

bool FullScreenAd::EarnReward() {
    auto core = LiveCore("reward");
    if (!core || !presenting_ || rewarded_ || rewardClaimed_ || !onReward_) return false;
    // Covers the gap until GiveReward runs, so a second call before the next Pump returns false.
    rewardClaimed_ = true;
    rewardDue_ = core->now();
    Post(*core, 0, [](FullScreenAd& ad) { ad.GiveReward(); });
    return true;
}

void FullScreenAd::Finish() {
    presenting_ = false;
    rewardDue_ = -1;
    onReward_ = nullptr;
    // The slot is freed before closed is raised, so a closed handler can show the next ad at once.
    if (auto core = core_.lock(); core && core->showing.lock().get() == this) core->showing.reset();
    closed.Raise();
}

void FullScreenAd::Click() {
    auto core = LiveCore("click");
    if (!core || !presenting_) return;
    Post(*core, 0, [](FullScreenAd& ad) { ad.clicked.Raise(); });
}

void FullScreenAd::Dismiss() {
    auto core = LiveCore("dismiss");
    if (!core || !presenting_) return;
    ScheduleClose(*core, 0);
}

}  // namespace engine::ads
