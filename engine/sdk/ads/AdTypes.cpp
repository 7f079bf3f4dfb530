/*
 * Turns the ad enums into readable words and formats errors for logs. The names are views of
 * string literals, so they stay valid for the whole run and callers own nothing.
 */
#include "engine/sdk/ads/AdTypes.h"

namespace engine::ads {

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::AppOpen: return "app open";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::RewardedInterstitial: return "rewarded interstitial";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Leaving out a
    // default case lets compilers warn when a new enumerator has no name.
    return "unknown";
}

std::string_view AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "top";
        case AdPosition::Bottom: return "bottom";
        case AdPosition::TopLeft: return "top left";
        case AdPosition::TopRight: return "top right";
        case AdPosition::BottomLeft: return "bottom left";
        case AdPosition::BottomRight: return "bottom right";
        case AdPosition::Center: return "center";
    }
    return "unknown";
}

namespace {
std::string_view CodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::Internal: return "internal error";
        case ErrorCode::InvalidRequest: return "invalid request";
        case ErrorCode::NetworkError: return "network error";
        case ErrorCode::NoFill: return "no fill";
        case ErrorCode::AdReused: return "ad reused";
        case ErrorCode::AdExpired: return "ad expired";
        case ErrorCode::AnotherAdShowing: return "another ad showing";
        case ErrorCode::ShowFailed: return "show failed";
    }
    return "unknown";
}
}  // namespace

std::string AdError::ToString() const {
    // A scoped enum does not convert to int by itself, hence the cast. AdExpired with the message
    // "too old" becomes "5 (ad expired): too old".
    std::string out = std::to_string(static_cast<int>(code));
    out += " (";
    out += CodeName(code);
    out += "): ";
    out += message;
    return out;
}

}  // namespace engine::ads
