/*
 * Makes banner sizes and turns full-width ones into numbers once the screen width is known,
 * deriving adaptive heights from the width.
 */
#include "engine/sdk/ads/AdSize.h"

#include <algorithm>

namespace engine::ads {

namespace {
// Keeps the 320x50 proportion, inside the 50..90 band anchored banners live in.
int AdaptiveHeight(int width) { return std::clamp((width * 50 + 160) / 320, 50, 90); }
}  // namespace

AdSize AdSize::Banner() { return {Kind::Fixed, 320, 50}; }
AdSize AdSize::LargeBanner() { return {Kind::Fixed, 320, 100}; }
AdSize AdSize::MediumRectangle() { return {Kind::Fixed, 300, 250}; }
AdSize AdSize::Leaderboard() { return {Kind::Fixed, 728, 90}; }
AdSize AdSize::Smart() { return {Kind::Smart, FullWidth, 50}; }

AdSize AdSize::AnchoredAdaptive(int width) {
    // Tested before the clamp below, which would turn FullWidth (-1) into 1.
    if (width == FullWidth) return {Kind::AnchoredAdaptive, FullWidth, 0};
    width = std::max(width, 1);
    return {Kind::AnchoredAdaptive, width, AdaptiveHeight(width)};
}

AdSize::AdSize(int width, int height) : kind_(Kind::Fixed), width_(std::max(width, 1)), height_(std::max(height, 1)) {}

AdSize AdSize::ResolvedFor(int screenWidth) const {
    if (!IsFullWidth()) return *this;
    int width = std::max(screenWidth, 1);
    // Adding 160 before dividing by 320 rounds to nearest: width 400 gives 63, from 62.5. A Smart
    // size keeps its own height.
    int height = kind_ == Kind::AnchoredAdaptive ? AdaptiveHeight(width) : height_;
    return {kind_, width, height};
}

}  // namespace engine::ads
