// The rewarded kinds of AdmobAdManager: rewarded interstitials and rewarded ads.
#include <algorithm>
#include <sstream>

#include "ads/AdUnits.h"
#include "ads/AdmobAdManager.h"
#include "engine/base/Log.h"
#include "engine/sdk/SdkServices.h"

namespace pet {

using engine::ads::AdError;
using engine::ads::AdValue;
using engine::ads::Reward;
using engine::ads::RewardedAd;
using engine::ads::RewardedInterstitialAd;

namespace {

// The one keyword every rewarded-interstitial request carries.
constexpr const char* kRewardedInterstitialKeyword = "pet-care-game";

// Stream formatting drops trailing zeros, where std::to_string would print 10 as 10.000000. It
// keeps six significant digits, so 1234567 comes out as 1.23457e+06.
std::string Amount(double amount) {
    std::ostringstream out;
    out << amount;  // 10, 2.5
    return out.str();
}

std::string Paid(const char* what, const AdValue& value) {
    // The value is printed in millionths of the currency unit, without conversion: 5000 with the
    // code USD reads "paid 5000 USD." and means 0.005 dollars.
    return std::string(what) + " paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".";
}

std::string Rewarded(const char* what, const Reward& reward) {
    // For the type "coins" and the amount 10, "Rewarded ad" gives "Rewarded ad rewarded the user.
    // Type: coins, amount: 10."
    return std::string(what) + " rewarded the user. Type: " + reward.type + ", amount: " + Amount(reward.amount) + ".";
}

}  // namespace

// Both rewarded kinds come here from their Show callback, before that callback ends the attempt.
void AdmobAdManager::gotReward() { engine::Log::Info("Rewarding User"); }

// ---- rewarded interstitials ---------------------------------------------------------------

void AdmobAdManager::LoadRewardedInterstitialAd() {
    if (!wantToShowRewardedInterstitialAd) return;
    ChooseUnit(RewardeInterstitialAdID, AdTestUnit::RewardedInterstitial);
    // One request at a time: the retries that rewardedIntersitial schedules can overlap with other
    // calls, and they stop here while an answer is pending.
    if (isLoadingRewardedINtersitialAd) return;
    // The flag alone is not enough, as a failed open leaves it set. The ad must also exist and
    // still be showable, otherwise it is dropped and replaced.
    if (isLoadedRewardedIntersitialAd && _rewardedInterstitialAd && _rewardedInterstitialAd->CanShow()) return;
    isLoadedRewardedIntersitialAd = false;
    DropAd(_rewardedInterstitialAd);
    // Set before the request goes out, so an answer that arrives during the call is not
    // overwritten by this line.
    isLoadingRewardedINtersitialAd = true;
    engine::Log::Info("Loading the rewarded interstitial ad.");
    engine::ads::AdRequest request = CreateAdRequest();
    request.AddKeyword(kRewardedInterstitialKeyword);
    engine::Ref<AdmobAdManager> self(this);
    engine::AdNetwork().LoadRewardedInterstitial(
        RewardeInterstitialAdID, request,
        [self](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error) {
            if (!self) return;
            if (error || !ad) {
                engine::Log::Error("rewarded interstitial ad failed to load an ad with error : " +
                                   (error ? error->ToString() : std::string("no ad")));
                // Both flags are cleared so that a later call can try again. The callback
                // schedules nothing itself; the delayed retry comes from a show that finds no ad.
                self->isLoadingRewardedINtersitialAd = false;
                self->isLoadedRewardedIntersitialAd = false;
                return;
            }
            engine::Log::Info("Rewarded interstitial ad loaded with response : " + ad->responseInfo());
            self->_rewardedInterstitialAd = ad;
            self->isLoadingRewardedINtersitialAd = false;
            self->isLoadedRewardedIntersitialAd = true;
            self->RegisterEventHandlers(*ad);
        });
}

void AdmobAdManager::RegisterEventHandlers(RewardedInterstitialAd& ad) {
    engine::Ref<AdmobAdManager> self(this);
    const engine::ads::FullScreenAd* key = &ad;
    ad.paid.Add([self](const AdValue& value) {
        if (!self) return;
        self->wentToBackground = false;
        engine::Log::Info(Paid("Rewarded interstitial ad", value));
    });
    ad.impression.Add([self, key] {
        // This is usually the first restore point of the kind. If the ad carries attempt 1, the
        // impression ends it and removes the entry, and the later reward and close find nothing to
        // end.
        if (!self) return;
        // Game time comes back while this kind is still on screen.
        self->EndAttemptOf(key);
        self->wentToBackground = false;
        engine::Log::Info("Rewarded interstitial ad recorded an impression.");
    });
    ad.clicked.Add([] { engine::Log::Info("Rewarded interstitial ad was clicked."); });
    ad.opened.Add([self] {
        if (!self) return;
        self->wentToBackground = false;
        engine::Log::Info("Rewarded interstitial ad full screen content opened.");
    });
    ad.closed.Add([self, key] {
        if (!self) return;
        self->EndAttemptOf(key);
        self->wentToBackground = false;
        engine::Log::Info("Rewarded interstitial ad full screen content closed.");
        // Unlike the other rewarded kind, a close does not load the next ad. The next request
        // comes from a later LoadRewardedInterstitialAd, either called directly or scheduled by a
        // show that found nothing.
        self->isLoadedRewardedIntersitialAd = false;
        self->Retire(key);
    });
    ad.failedToOpen.Add([self, key](const AdError& error) {
        if (!self) return;
        // An ad that fails to open may bring no impression, reward or close, so the attempt has to
        // end here or game time would stay frozen.
        self->EndAttemptOf(key);
        self->wentToBackground = false;
        self->isLoadingRewardedINtersitialAd = false;
        engine::Log::Error("Rewarded interstitial ad failed to open full screen content with error : " +
                           error.ToString());
        self->Retire(key);
    });
}

void AdmobAdManager::ShowRewardedInterstitialAd() {
    if (stopShowingAds) return;
    StartSequence(rewardedIntersitial());
}

engine::Sequence AdmobAdManager::rewardedIntersitial() {
    int attempt = BeginAttempt();
    if (showLoadingAdsPanel) co_await engine::WaitForSecondsRealtime(2);
    // Checked after the wait, because the ad that was ready when the player asked may have been
    // replaced or become unshowable by now.
    if (_rewardedInterstitialAd && _rewardedInterstitialAd->CanShow()) {
        ShownBy(*_rewardedInterstitialAd, attempt);
        engine::Ref<AdmobAdManager> self(this);
        // The callback remembers which ad was shown. By the time the reward arrives,
        // _rewardedInterstitialAd may hold another ad, and ending that one's attempt would be
        // wrong.
        const engine::ads::FullScreenAd* key = _rewardedInterstitialAd.get();
        _rewardedInterstitialAd->Show([self, key](const Reward& reward) {
            if (!self) return;
            engine::Log::Info(Rewarded("Rewarded interstitial ad", reward));
            self->isLoadedRewardedIntersitialAd = false;
            self->gotReward();
            self->EndAttemptOf(key);
        });
        co_return;
    }
    // The counter only grows: 2, 4, ... 32 s, then 64 s for every later failure.
    ++retryAttemptRewarded;
    // The game gets its time back before the retry is scheduled, so it does not stay frozen for
    // the length of the back-off.
    EndAttempt(attempt);
    wentToBackground = false;
    // Capping the exponent at 6 also keeps the shift within an int however large the counter
    // grows. Several shows without an ad leave several calls pending; those that find a load
    // running or a showable ad return without a request.
    Invoke("LoadRewardedInterstitialAd", static_cast<float>(1 << std::min(6, retryAttemptRewarded)));
}

// ---- rewarded ads -------------------------------------------------------------------------

void AdmobAdManager::LoadRewardedAd() {
    if (stopShowingAds || !wantToShowVideoAd) return;
    ChooseUnit(rewardedVideoID, AdTestUnit::Rewarded);
    // The old ad goes before the request, so _rewardedAd is null until an answer arrives and a
    // show in between finds nothing.
    DropAd(_rewardedAd);
    engine::Log::Info("Loading the rewarded ad.");
    engine::Ref<AdmobAdManager> self(this);
    engine::AdNetwork().LoadRewarded(
        rewardedVideoID, CreateAdRequest(), [self](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
            if (!self) return;
            if (error || !ad) {
                engine::Log::Error("Rewarded ad failed to load an ad with error : " +
                                   (error ? error->ToString() : std::string("no ad")));
                // A failed load ends here without a retry, and showVideoAd does not ask for one
                // either. The next request needs another call to LoadRewardedAd.
                return;
            }
            engine::Log::Info("Rewarded ad loaded with response : " + ad->responseInfo());
            self->_rewardedAd = ad;
            self->RegisterVideoAdEventHandlers(*ad);
        });
}

void AdmobAdManager::RegisterVideoAdEventHandlers(RewardedAd& ad) {
    engine::Ref<AdmobAdManager> self(this);
    const engine::ads::FullScreenAd* key = &ad;
    ad.paid.Add([](const AdValue& value) { engine::Log::Info(Paid("Rewarded ad", value)); });
    // For this kind an impression is only logged, so a frozen game stays frozen while the ad
    // plays. The reward or the close, whichever comes first, restores the time scale.
    ad.impression.Add([] { engine::Log::Info("Rewarded ad recorded an impression."); });
    ad.clicked.Add([] { engine::Log::Info("Rewarded ad was clicked."); });
    ad.opened.Add([] { engine::Log::Info("Rewarded ad full screen content opened."); });
    ad.closed.Add([self, key] {
        if (!self) return;
        // This covers the player who closes the ad without earning the reward. After a reward the
        // entry is already gone and the call does nothing.
        self->EndAttemptOf(key);
        self->wentToBackground = false;
        engine::Log::Info("Rewarded ad full screen content closed.");
        self->LoadRewardedAd();
        self->Retire(key);
    });
    ad.failedToOpen.Add([self, key](const AdError& error) {
        if (!self) return;
        self->EndAttemptOf(key);
        self->wentToBackground = false;
        engine::Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
        self->LoadRewardedAd();
        self->Retire(key);
    });
}

void AdmobAdManager::ShowRewardedVideoAd() {
    // These flags are read once, before the sequence starts. Changing them during its two-second
    // wait does not stop the ad from being shown.
    if (stopShowingAds || !wantToShowVideoAd) return;
    StartSequence(showVideoAd());
}

engine::Sequence AdmobAdManager::showVideoAd() {
    int attempt = BeginAttempt();
    if (showLoadingAdsPanel) co_await engine::WaitForSecondsRealtime(2);
    if (_rewardedAd && _rewardedAd->CanShow()) {
        // The entry is made before Show so that a failure reported during the call can end the
        // attempt.
        ShownBy(*_rewardedAd, attempt);
        engine::Ref<AdmobAdManager> self(this);
        const engine::ads::FullScreenAd* key = _rewardedAd.get();
        _rewardedAd->Show([self, key](const Reward& reward) {
            if (!self) return;
            self->gotReward();
            self->EndAttemptOf(key);
            engine::Log::Info(Rewarded("Rewarded ad", reward));
        });
        co_return;
    }
    // Without a showable ad the attempt ends at once and the scale returns. No load is requested
    // here, unlike in the other two show sequences.
    EndAttempt(attempt);
    wentToBackground = false;
}

void AdmobAdManager::Show_RewardedVideoAd_RewardedIntersitialAd() {
    // A rewarded ad is preferred, and the rewarded interstitial is the fallback. With neither
    // ready nothing starts, so there is no freeze, no wait and no step of the retry counter. The
    // chosen sequence checks its ad again after its own wait.
    if (_rewardedAd && _rewardedAd->CanShow()) {
        ShowRewardedVideoAd();
    } else if (_rewardedInterstitialAd && _rewardedInterstitialAd->CanShow()) {
        ShowRewardedInterstitialAd();
    }
}

}  // namespace pet
