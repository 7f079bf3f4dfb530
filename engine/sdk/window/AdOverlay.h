#pragma once
#include <string>
#include <vector>

#include "engine/sdk/ads/Network.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/window/UiDrawList.h"

namespace engine {

// Where the simulated ads sit on the window. Banner sizes are density-independent pixels;
// the player takes one window point as one of them.
struct AdScreen {
    float width = 1, height = 1;  // engine pixels
    float pixelsPerDp = 1;
};

// A banner's rectangle in engine pixels (origin bottom-left), clamped to the screen's width.
Rect BannerRect(const ads::AdSize& size, ads::AdPosition position, const AdScreen& screen);
// The close box of a full-screen ad, in its top-right corner.
Rect CloseBoxRect(const AdScreen& screen);

// A press at a screen point, as the player would make it on the ads: the close box of the
// full-screen ad dismisses it, anywhere else on that ad clicks it, a banner is clicked. True
// when an ad took the press (a full-screen ad takes every press: it covers the game). Without
// `clicks` a press that would click an ad is taken and does nothing.
bool PressAds(ads::Network& network, Vector2 point, const AdScreen& screen, bool clicks = true);

// The line a rewarded ad shows: "Reward in 3 s" until its reward, then "Reward earned".
std::string RewardText(const ads::ShowingAd& ad, double now);

// Placeholders for what the network shows: banners, then the full-screen ad over everything.
std::vector<UiDrawCommand> BuildAdDrawList(const ads::Network& network, const AdScreen& screen);

}  // namespace engine
