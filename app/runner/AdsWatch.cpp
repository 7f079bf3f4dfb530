/*
 * Turns the simulated ad network's state into the words and lines the runner prints and compares.
 * The watch remembers the full-screen ad it last saw and how many request records it has handed
 * out, so its two calls report differences and need to be given the same network each time.
 */
#include "app/runner/AdsWatch.h"

namespace pet::runner {

using engine::ads::ErrorCode;
using engine::ads::FillMode;

std::optional<FillMode> ParseAdMode(std::string_view word) {
    if (word == "fill") return FillMode::Fill;
    if (word == "nofill") return FillMode::NoFill;
    if (word == "error") return FillMode::LoadError;
    if (word == "showfail" || word == "fail") return FillMode::FailToShow;
    return std::nullopt;
}

std::string_view AdModeName(FillMode mode) {
    switch (mode) {
        case FillMode::NoFill: return "nofill";
        case FillMode::LoadError: return "error";
        case FillMode::FailToShow: return "showfail";
        case FillMode::Fill: break;
    }
    return "fill";
}

namespace {

// The switch has no default; a value outside the listed kinds falls through to "unknown".
std::string_view KindWord(engine::ads::AdKind kind) {
    switch (kind) {
        case engine::ads::AdKind::Banner: return "banner";
        case engine::ads::AdKind::Interstitial: return "interstitial";
        case engine::ads::AdKind::AppOpen: return "app-open";
        case engine::ads::AdKind::Rewarded: return "rewarded";
        case engine::ads::AdKind::RewardedInterstitial: return "rewarded-interstitial";
    }
    return "unknown";
}

std::string_view ErrorWord(ErrorCode code) {
    switch (code) {
        case ErrorCode::Internal: return "internal-error";
        case ErrorCode::InvalidRequest: return "invalid-request";
        case ErrorCode::NetworkError: return "network-error";
        case ErrorCode::NoFill: return "no-fill";
        case ErrorCode::AdReused: return "ad-reused";
        case ErrorCode::AdExpired: return "ad-expired";
        case ErrorCode::AnotherAdShowing: return "another-ad-showing";
        case ErrorCode::ShowFailed: return "show-failed";
    }
    return "unknown";
}

// The start time is compared too, so a second showing of the same unit counts as a new ad.
bool Same(const engine::ads::ShowingAd& a, const engine::ads::ShowingAd& b) {
    return a.kind == b.kind && a.unitId == b.unitId && a.since == b.since;
}

std::string Describe(const engine::ads::ShowingAd& ad) { return std::string(KindWord(ad.kind)) + " " + ad.unitId; }

}  // namespace

std::string RequestEntry(const engine::ads::RequestRecord& r) {
    const bool load = r.action == engine::ads::RequestAction::Load;
    std::string out(KindWord(r.kind));
    out += load ? " load " : " show ";
    // An error outranks the action: a failed load reads "banner load no-fill", and a load without
    // one reads "banner load filled".
    out += r.error ? ErrorWord(*r.error) : load ? "filled" : "opened";
    return out;
}

std::vector<std::string> AdsWatch::Frame(const engine::ads::Network& network) {
    std::vector<std::string> lines;
    auto now = network.ShowingFullScreenAd();
    // When one ad replaces another between two calls, both conditions hold, and the close is
    // reported before the new ad.
    if (showing_ && (!now || !Same(*showing_, *now))) lines.push_back("ad closed: " + Describe(*showing_));
    if (now && (!showing_ || !Same(*showing_, *now))) lines.push_back("ad shown: " + Describe(*now));
    showing_ = now;
    return lines;
}

std::vector<engine::ads::RequestRecord> AdsWatch::TakeRequests(const engine::ads::Network& network) {
    const auto& all = network.requests();
    if (seen_ > all.size()) seen_ = 0;  // the records were cleared
    // With seen_ at 3 and five records, this copies the fourth and fifth. The reset above keeps
    // the start from lying past the end.
    std::vector<engine::ads::RequestRecord> out(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
    seen_ = all.size();
    return out;
}

}  // namespace pet::runner
