/*
 * Runs a single timed sequence that requests ads and then changes scene: the requests fall at 2 s,
 * 4 s and 9 s, and the last wait leads to the scene load.
 */
#include "game/Splash.h"

#include <string>

#include "ads/AdmobAdManager.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"

namespace pet {

namespace {
// The ad manager lives in an earlier scene; without it the schedule still runs.
AdmobAdManager* Ads(const char* request) {
    AdmobAdManager* ads = AdmobAdManager::instance.get();
    if (!ads) engine::Log::Warning(std::string("Splash: no AdmobAdManager, ") + request + " skipped");
    return ads;
}
}  // namespace

void Splash::Start() { StartSequence(Load()); }

engine::Sequence Splash::Load() {
    co_await engine::WaitForSeconds(2);
    // The manager is looked up anew after each wait, so no pointer is held across a suspension
    // during which the object could go away.
    if (auto* ads = Ads("top-left banner")) ads->ShowAdMobBannerTopLeft();
    co_await engine::WaitForSeconds(2);
    if (auto* ads = Ads("top-right banner")) ads->ShowAdMobBannerTopRight();
    co_await engine::WaitForSeconds(5);
    if (auto* ads = Ads("interstitial")) ads->ShowAdmobInterstitialAd();
    co_await engine::WaitForSeconds(2);
    engine::SceneManager::LoadScene("Pet");
}

}  // namespace pet
