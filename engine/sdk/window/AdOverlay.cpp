#include "engine/sdk/window/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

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

UiDrawCommand Label(const Rect& r, std::string text, float pixels, Color color) {
    UiDrawCommand c = Box(UiDrawCommand::Kind::Text, r, color);
    c.text = std::move(text);
    c.fontPixels = pixels;
    c.alignment = TextAnchor::MiddleCenter;
    return c;
}

}  // namespace

std::string RewardText(const ads::ShowingAd& ad, double now) {
    if (ad.rewardEarned) return "Reward earned";
    if (!ad.rewardAt) return "";
    // Whole seconds left, counting down to 1 while any time remains.
    int left = std::max(1, static_cast<int>(std::ceil(*ad.rewardAt - now - 1e-9)));
    return "Reward in " + std::to_string(left) + " s";
}

Rect BannerRect(const ads::AdSize& size, ads::AdPosition position, const AdScreen& s) {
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
    return {centreX, bottom, w, h};
}

Rect CloseBoxRect(const AdScreen& s) {
    float side = 40 * s.pixelsPerDp, margin = 16 * s.pixelsPerDp;
    return {s.width - margin - side, s.height - margin - side, side, side};
}

bool PressAds(ads::Network& network, Vector2 point, const AdScreen& screen, bool clicks) {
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
    return false;
}

std::vector<UiDrawCommand> BuildAdDrawList(const ads::Network& network, const AdScreen& screen) {
    std::vector<UiDrawCommand> out;
    for (const ads::VisibleBanner& b : network.VisibleBanners()) {
        Rect r = BannerRect(b.size, b.position, screen);
        out.push_back(Box(UiDrawCommand::Kind::Fill, r, {0.93f, 0.93f, 0.86f, 1}));
        out.push_back(Box(UiDrawCommand::Kind::Outline, r, {0.35f, 0.35f, 0.3f, 1}));
        out.push_back(Label(r,
                            "Test ad  " + std::to_string(b.size.width()) + "x" + std::to_string(b.size.height()),
                            std::min(r.height * 0.4f, 22 * screen.pixelsPerDp), {0.2f, 0.2f, 0.2f, 1}));
    }
    if (auto showing = network.ShowingFullScreenAd()) {
        Rect all{0, 0, screen.width, screen.height};
        out.push_back(Box(UiDrawCommand::Kind::Fill, all, {0.06f, 0.06f, 0.08f, 1}));
        float big = std::max(screen.height * 0.07f, 16.0f);
        Rect upper{0, screen.height * 0.5f, screen.width, big * 1.5f};
        Rect lower{0, screen.height * 0.5f - big, screen.width, big};
        out.push_back(Label(upper, "Advertisement", big, {1, 1, 1, 1}));
        out.push_back(Label(lower, std::string(ads::AdKindName(showing->kind)) + " - " + showing->unitId, big * 0.45f,
                            {0.75f, 0.75f, 0.8f, 1}));
        if (showing->rewardAt) {
            Rect reward{0, screen.height * 0.5f - big * 2.4f, screen.width, big};
            out.push_back(Label(reward, RewardText(*showing, network.now()), big * 0.55f, {1, 0.85f, 0.35f, 1}));
        }
        Rect close = CloseBoxRect(screen);
        out.push_back(Box(UiDrawCommand::Kind::Fill, close, {0.85f, 0.85f, 0.88f, 1}));
        out.push_back(Label(close, "X", close.height * 0.6f, {0.1f, 0.1f, 0.1f, 1}));
    }
    return out;
}

}  // namespace engine
