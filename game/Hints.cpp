#include "game/Hints.h"

#include <algorithm>

#include "engine/base/Screen.h"
#include "engine/sdk/ads/AdSize.h"
#include "engine/ui/RectTransform.h"

namespace pet {

HintLayout LayOutHintLine(int screenWidth, float pixelsPerDp) {
    constexpr float kMargin = 10;       // from a banner, or the screen's edge
    constexpr float kNarrowest = 280;   // three lines of the smaller type hold every hint
    const engine::ads::AdSize banner = engine::ads::AdSize::Banner();
    const auto width = static_cast<float>(screenWidth);
    const float gap = width - 2 * static_cast<float>(banner.width()) * pixelsPerDp - 2 * kMargin;
    HintLayout layout;
    if (gap >= layout.width) return layout;
    if (gap >= kNarrowest) {
        layout.width = gap;
        layout.fontSize = 19;
        return layout;
    }
    layout.top = static_cast<float>(banner.height()) * pixelsPerDp + 8;
    layout.width = std::min(layout.width, width - 2 * kMargin);
    return layout;
}

void Hints::Place() {
    const int width = engine::Screen::width();
    const float density = engine::Screen::pixelsPerDp();
    if (!panel || (width == placedWidth_ && density == placedDensity_)) return;
    auto* rect = panel->GetComponent<engine::RectTransform>();
    if (!rect) return;
    placedWidth_ = width;
    placedDensity_ = density;
    const HintLayout layout = LayOutHintLine(width, density);
    // Anchored at the top centre; the pivot is the panel's middle.
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->anchoredPosition = {0, -(layout.top + layout.height / 2)};
    rect->sizeDelta = {layout.width, layout.height};
    if (line) {
        line->fontSize = layout.fontSize;
        if (auto* text = line->gameObject()->GetComponent<engine::RectTransform>())
            text->sizeDelta = {layout.width - 20, layout.height - 8};
    }
}

const Hints::Row* Hints::Current() const {
    for (const Row& row : rows)
        if (row.waiting && row.waiting()) return &row;
    return nullptr;
}

void Hints::Show() {
    const Row* now = Current();
    if (now == shown_ && (!panel || panel->activeSelf() == (now != nullptr))) return;
    shown_ = now;
    if (line) line->text = now ? now->text : std::string();
    if (panel) panel->SetActive(now != nullptr);
}

}  // namespace pet
