#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/storage/ProgressStore.h"

namespace pet::runner {

// What the game must never do, whatever the player does: checked in every monkey run and in a
// script run with --check. The first broken rule is kept; the runner stops at it.
class Checks {
public:
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    // Which rule: "cash", "time scale", "ad hold" or "store".
    const std::string& rule() const { return rule_; }
    void Fail(std::string rule, std::string what);

    // A write of "TotalCash" must change the balance by an amount the game pays (5 for a meal,
    // 50 at the hotel, 100 for an ad; saturating at the top), or by a cut of the coin drain
    // (a quarter, a third, a half, all), or by the price of an item the store sells, or set it
    // to 50 when a first run's intro begins; it never goes below 0.
    void CashWritten(int before, int after, bool firstRun);
    // The prices the store may charge, asked at each write (the scene's own store).
    std::function<std::vector<int>()> prices;

    // Once no ad attempt holds the time scale it must be back at 1 (the game changes it only
    // for ads), and no attempt may hold it for two minutes.
    void AfterFrame(engine::Runtime& rt);

private:
    std::string rule_, failure_;
    double heldSince_ = -1;
};

// Routes every write through the checks on its way to the real store.
class CheckedStore final : public engine::ProgressStore {
public:
    // While one lives, writes are not judged (a script's `set`).
    struct Trusted {
        Trusted() { trusted_ = true; }
        ~Trusted() { trusted_ = false; }
    };
    CheckedStore(engine::ProgressStore& inner, Checks& checks) : inner_(inner), checks_(checks) {}
    int GetInt(std::string_view key) const override { return inner_.GetInt(key); }
    void SetInt(std::string_view key, int value) override;
    std::vector<std::pair<std::string, int>> Values() const override { return inner_.Values(); }
    bool Commit() override { return inner_.Commit(); }
    void Persist() override { inner_.Persist(); }

private:
    static inline bool trusted_ = false;
    engine::ProgressStore& inner_;
    Checks& checks_;
};

// Runs the per-frame checks at the end of every frame.
class CheckWatch final : public engine::Subsystem {
public:
    Checks* checks = nullptr;
    void FrameDone() override;
};

// Every price of every store in the launch (StoreManager.itemPrices).
std::vector<int> StorePrices();

}  // namespace pet::runner
