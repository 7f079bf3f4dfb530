#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::ads {

enum class AdKind { Banner, Interstitial, AppOpen, Rewarded, RewardedInterstitial };

std::string_view AdKindName(AdKind kind);  // "banner", "interstitial", "app open", ...

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

std::string_view AdPositionName(AdPosition position);  // "top", "top left", ...

// Numbers are stable: they appear in log lines.
enum class ErrorCode {
    Internal = 0,
    InvalidRequest = 1,
    NetworkError = 2,
    NoFill = 3,
    AdReused = 4,          // a full-screen ad gets one show
    AdExpired = 5,         // loaded too long ago to be shown
    AnotherAdShowing = 6,  // one full-screen ad at a time
    ShowFailed = 7,
};

struct AdError {
    ErrorCode code = ErrorCode::Internal;
    std::string message;

    // For logs: "3 (no fill): <message>".
    std::string ToString() const;
};

// What an ad earned, reported by paid events. Micros of the currency unit.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

struct Reward {
    std::string type;
    double amount = 0;
};

struct InitializationStatus {
    bool ready = false;
    std::string description;
};

}  // namespace engine::ads
