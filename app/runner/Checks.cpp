/*
 * Judges the game's coin writes and its use of the time scale, and keeps the first failure for the
 * runner to read. Coin writes arrive through the store wrapper before they reach the real store;
 * the time scale is looked at when a frame is done.
 */
#include "app/runner/Checks.h"

#include <climits>

#include "ads/AdmobAdManager.h"
#include "engine/core/GameObject.h"
#include "game/store/StoreManager.h"
#include "engine/time/Time.h"

namespace pet::runner {

namespace {

constexpr int kPayments[] = {5, 50, 100};     // a meal, the hotel, an ad for coins
constexpr int kDrainDivisors[] = {4, 3, 2, 1};  // the drain's cuts: B - trunc(B / d)
constexpr double kLongestHold = 120;          // seconds of real time

// The sum is taken in long long, so a balance of INT_MAX - 3 plus 5 comes out as INT_MAX instead
// of overflowing.
int Saturated(long long sum) { return static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum); }

}  // namespace

void Checks::Fail(std::string rule, std::string what) {
    if (!failure_.empty()) return;
    rule_ = std::move(rule);
    failure_ = std::move(what);
}

std::vector<int> StorePrices() {
    std::vector<int> prices;
    engine::Runtime::current().ForEachObject(
        [&](engine::GameObject& go) {
            for (auto* store : go.GetComponents<StoreManager>())
                prices.insert(prices.end(), store->itemPrices.begin(), store->itemPrices.end());
        },
        true);
    return prices;
}

void Checks::CashWritten(int before, int after, bool firstRun) {
    const std::string change = "\"TotalCash\" went from " + std::to_string(before) + " to " + std::to_string(after);
    if (after < 0) return Fail("cash", change + ", below 0");
    if (after == before || (firstRun && after == 50)) return;
    for (int pay : kPayments)
        if (after == Saturated(static_cast<long long>(before) + pay)) return;
    // Integer division truncates the cut: 50 / 4 is 12, so 50 may become 38; then 38 / 3 gives 26,
    // 26 / 2 gives 13, and 13 / 1 gives 0.
    if (before > 0)
        for (int d : kDrainDivisors)
            if (after == before - before / d) return;
    // Prices of 0 or less are passed over, as a negative one would let a gain pass for a purchase.
    if (prices)
        for (int price : prices())
            if (price > 0 && after == before - price) return;
    Fail("cash", change + ", which is no amount the game pays or charges");
}

void Checks::AfterFrame(engine::Runtime& rt) {
    AdmobAdManager* ads = AdmobAdManager::instance.get();
    const bool held = ads && ads->holdsTimeScale();
    const double now = rt.time().unscaledTime;
    if (!held) {
        // -1 marks that no hold is being timed, so the next hold starts its count afresh.
        heldSince_ = -1;
        if (const float scale = rt.time().timeScale; scale != 1)
            Fail("time scale", "the time scale is " + std::to_string(scale) + " with no ad attempt holding it");
        return;
    }
    if (heldSince_ < 0) heldSince_ = now;
    if (now - heldSince_ > kLongestHold) Fail("ad hold", "an ad attempt has held the time scale for two minutes");
}

void CheckedStore::SetInt(std::string_view key, int value) {
    // The check runs before the write because it needs the old balance, which the write replaces.
    if (key == "TotalCash" && !trusted_) checks_.CashWritten(inner_.GetInt(key), value, inner_.GetInt("Checker") == 0);
    inner_.SetInt(key, value);
}

void CheckWatch::FrameDone() {
    if (checks) checks->AfterFrame(engine::Runtime::current());
}

}  // namespace pet::runner
