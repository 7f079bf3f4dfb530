/*
 * Turns the state of the ad network into flat draw commands, and turns a press back into calls on
 * that network. Both directions get their rectangles from the same two functions, so what the
 * player sees and what reacts to a press stay in step. Nothing is stored here: positions, the
 * showing ad and its reward time are read from the network on each call. Coordinates are engine
 * pixels with y growing upwards, so the top edge of a rectangle is y + height. Commands are
 * appended from back to front.
 */
#include "engine/sdk/window/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Palette.h"

namespace engine {

namespace {

// Bottom-left, top-left, top-right, bottom-right: clockwise from the origin, as y grows upwards.
void Corners(const Rect& r, Vector2 out[4]) {
    out[0] = {r.x, r.y};
    out[1] = {r.x, r.y + r.height};
    out[2] = {r.x + r.width, r.y + r.height};
    out[3] = {r.x + r.width, r.y};
}

UiDrawCommand Box(UiDrawCommand::Kind kind, const Rect& r, Color color) {
    UiDrawCommand c;
    c.kind = kind;
    Corners(r, c.corners);
    c.color = color;
    return c;
}

// The text command carries the whole rectangle as its corners, and the middle-centre alignment
// places the words within it.
UiDrawCommand Label(const Rect& r, std::string text, float pixels, Color color) {
    UiDrawCommand c = Box(UiDrawCommand::Kind::Text, r, color);
    c.text = std::move(text);
    c.fontPixels = pixels;
    c.alignment = TextAnchor::MiddleCenter;
    return c;
}

}  // namespace

// An earned reward wins over the countdown. An ad with no reward time gives an empty string.
std::string RewardText(const ads::ShowingAd& ad, double now) {
    if (ad.rewardEarned) return "Reward earned";
    // The small subtraction stops rounding noise from adding a second: with 3.0000000001 s left it
    // shows 3, and with 2.8 s left it also shows 3. The floor of 1 covers the moment when the time
    // has run out but the reward is not marked earned yet.
    if (!ad.rewardAt) return "";
    // Whole seconds left, counting down to 1 while any time remains.
    int left = std::max(1, static_cast<int>(std::ceil(*ad.rewardAt - now - 1e-9)));
    return "Reward in " + std::to_string(left) + " s";
}

Rect BannerRect(const ads::AdSize& size, ads::AdPosition position, const AdScreen& s) {
    // Negative sizes count as 0, and the result never exceeds the screen. A width of 320 at 2
    // pixels per dp gives 640, which on a 1280-pixel screen leaves centreX at 320.
    float w = std::min(static_cast<float>(std::max(size.width(), 0)) * s.pixelsPerDp, s.width);
    float h = std::min(static_cast<float>(std::max(size.height(), 0)) * s.pixelsPerDp, s.height);
    float left = 0, centreX = (s.width - w) * 0.5f, right = s.width - w;
    float bottom = 0, centreY = (s.height - h) * 0.5f, top = s.height - h;
    switch (position) {
        case ads::AdPosition::Top: return {centreX, top, w, h};
        case ads::AdPosition::Bottom: return {centreX, bottom, w, h};
        case ads::AdPosition::TopLeft: return {left, top, w, h};
        case ads::AdPosition::TopRight: return {right, top, w, h};
        case ads::AdPosition::BottomLeft: return {left, bottom, w, h};
        case ads::AdPosition::BottomRight: return {right, bottom, w, h};
        case ads::AdPosition::Center: return {centreX, centreY, w, h};
    }
    // Reached only by a position value outside the cases above; it is placed as Bottom is.
    return {centreX, bottom, w, h};
}

Rect CloseBoxRect(const AdScreen& s) {
    // At 2 pixels per dp on a 1280x720 screen the side is 80 and the margin 32, so the box starts
    // at (1168, 608).
    float side = 40 * s.pixelsPerDp, margin = 16 * s.pixelsPerDp;
    return {s.width - margin - side, s.height - margin - side, side, side};
}

bool PressAds(ads::Network& network, Vector2 point, const AdScreen& screen, bool clicks) {
    // The full-screen ad is tested first and returns in every case, so banners beneath it get no
    // press. The close box works even when clicks is false.
    if (network.ShowingFullScreenAd()) {
        if (CloseBoxRect(screen).Contains(point)) network.DismissFullScreenAd();
        else if (clicks) network.ClickFullScreenAd();
        return true;
    }
    auto banners = network.VisibleBanners();
    // Later banners are drawn over earlier ones.
    for (auto it = banners.rbegin(); it != banners.rend(); ++it)
        if (BannerRect(it->size, it->position, screen).Contains(point)) {
            if (clicks) network.ClickBanner(*it->view);
            return true;
        }
    // No ad was under the point, so the caller may give the press to the game.
    return false;
}

std::vector<UiDrawCommand> BuildAdDrawList(const ads::Network& network, const AdScreen& screen) {
    namespace pal = palette;
    // Laid out as a test network's ads are: a "Test ad" tag, a body, a close box. The unit
    // ids stay in the log and the ads log; the player never needs them.
    std::vector<UiDrawCommand> out;
    for (const ads::VisibleBanner& b : network.VisibleBanners()) {
        Rect r = BannerRect(b.size, b.position, screen);
        out.push_back(Box(UiDrawCommand::Kind::Fill, r, pal::kCream));
        out.push_back(Box(UiDrawCommand::Kind::Outline, r, pal::kInk));
        // The caps keep the tag in proportion on small banners. For 320x50 at 1 pixel per dp, pad
        // is 8 and the tag 92 wide; the body then starts at 100 and is 212 wide, which leaves 8
        // free on the right.
        float pad = std::min(r.height * 0.16f, 8 * screen.pixelsPerDp);
        float tagWidth = std::min(r.width * 0.3f, 92 * screen.pixelsPerDp);
        Rect tag{r.x + pad, r.y + pad, tagWidth, r.height - 2 * pad};
        out.push_back(Box(UiDrawCommand::Kind::Fill, tag, pal::kGold));
        out.push_back(Label(tag, "Test ad", std::min(tag.height * 0.5f, 18 * screen.pixelsPerDp), pal::kInk));
        Rect body{tag.x + tag.width, r.y, r.width - tag.width - 2 * pad, r.height};
        out.push_back(Label(body,
                            "A test banner, " + std::to_string(b.size.width()) + "x" + std::to_string(b.size.height()),
                            std::min(r.height * 0.34f, 18 * screen.pixelsPerDp), pal::kInk));
    }
    // Comes after the banners so that its opaque background covers them.
    if (auto showing = network.ShowingFullScreenAd()) {
        Rect all{0, 0, screen.width, screen.height};
        out.push_back(Box(UiDrawCommand::Kind::Fill, all, {0.1f, 0.09f, 0.12f, 1}));
        Rect card{screen.width * 0.16f, screen.height * 0.1f, screen.width * 0.68f, screen.height * 0.8f};
        out.push_back(Box(UiDrawCommand::Kind::Fill, card, pal::kCream));
        // The text unit for the whole card: 6% of the screen height, at least 14 pixels. The tag,
        // headline and lines below are multiples of it, so they grow together.
        float big = std::max(screen.height * 0.06f, 14.0f);
        // The tag's top lies 0.4 of a unit below the card's top, the same gap as on its left.
        Rect tag{card.x + big * 0.4f, card.y + card.height - big * 1.5f, big * 3.6f, big * 1.1f};
        out.push_back(Box(UiDrawCommand::Kind::Fill, tag, pal::kGold));
        out.push_back(Label(tag, "Test ad", big * 0.55f, pal::kInk));
        // The body: a picture, a headline and a line under it.
        Rect picture{card.x + card.width * 0.3f, card.y + card.height * 0.42f, card.width * 0.4f, card.height * 0.4f};
        UiDrawCommand art = Box(UiDrawCommand::Kind::Fill, picture, pal::kSkyLight);
        art.sprite = "paw_logo";
        out.push_back(std::move(art));
        Rect headline{card.x, card.y + card.height * 0.26f, card.width, big * 1.3f};
        out.push_back(Label(headline, "A test " + std::string(ads::AdKindName(showing->kind)) + " ad", big * 0.8f,
                            pal::kInk));
        // Placed down from the headline: 0.9 of a unit lower and 0.8 high, which leaves a gap of
        // 0.1 between the two.
        Rect line{card.x, headline.y - big * 0.9f, card.width, big * 0.8f};
        out.push_back(Label(line, "Shown by the simulated ad network: nothing to buy here.", big * 0.42f,
                            Color{0.35f, 0.32f, 0.36f, 1}));
        // The reward line exists only for an ad with a reward time, and its countdown reads the
        // network's own clock.
        if (showing->rewardAt) {
            Rect reward{card.x, card.y + big * 0.4f, card.width, big};
            out.push_back(Label(reward, RewardText(*showing, network.now()), big * 0.55f, pal::kTangerine));
        }
        // Drawn last so that nothing hides it, from the same rectangle that PressAds tests.
        Rect close = CloseBoxRect(screen);
        UiDrawCommand box = Box(UiDrawCommand::Kind::Fill, close, {0.85f, 0.85f, 0.88f, 1});
        box.sprite = "close";
        out.push_back(std::move(box));
    }
    return out;
}

}  // namespace engine
