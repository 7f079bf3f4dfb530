/*
 * Keeps one hint on the screen, choosing its row and its place anew each frame. Place runs first:
 * Choose collects the boxes to avoid, tries candidate layouts in order, and the panel is moved
 * only if the result changed. Show then asks Current for the first waiting row and updates the
 * text and visibility. Layouts and boxes measure y downwards from the top edge, so BoxOf converts
 * the engine's rectangles before they are compared.
 */
#include "game/Hints.h"

#include <algorithm>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/sdk/ads/AdSize.h"
#include "engine/ui/RectTransform.h"

namespace pet {

HintLayout LayOutHintLine(int screenWidth, float pixelsPerDp) {
    constexpr float kMargin = 10;       // from a banner, or the screen's edge
    constexpr float kNarrowest = 280;   // three lines of the smaller type hold every hint
    const engine::ads::AdSize banner = engine::ads::AdSize::Banner();
    const auto width = static_cast<float>(screenWidth);
    // The room left between two banners with a margin beside each. With 320x50 banners, a 1280
    // pixel screen at density 1.5 leaves 300, so the line is 300 wide in smaller type; at density
    // 2 it leaves -20, so the line goes below them at 50 * 2 + 8 = 108.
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

HintLayout LayOutHintFoot(int screenWidth, int screenHeight, float left, float right, float bottom) {
    constexpr float kMargin = 10;  // from the buttons and the stick
    const auto width = static_cast<float>(screenWidth);
    HintLayout layout;
    // On 1280x720 with 490 and 330 taken, 440 pixels remain. The panel gets that width, its top is
    // 720 - 8 - 72 = 640, and its middle moves 80 to the right because the strip runs from 490 to
    // 950.
    const float room = width - left - right - 2 * kMargin;
    if (room < layout.width) {
        layout.width = std::max(room, 0.0f);
        layout.fontSize = 19;
    }
    layout.top = static_cast<float>(screenHeight) - bottom - layout.height;
    layout.shift = (left + (width - right)) / 2 - width / 2;
    return layout;
}

namespace {

using Box = Hints::Box;

Box BoxOf(const HintLayout& l) {
    const float middle = static_cast<float>(engine::Screen::width()) / 2 + l.shift;
    return {middle - l.width / 2, l.top, middle + l.width / 2, l.top + l.height};
}

// The engine's y grows upwards from the bottom, so the edges swap: on a 720 high screen a
// rectangle at y 600, 50 high, spans 70 to 120 from the top. The layout is updated first so that
// the box is not measured from old values.
Box BoxOf(engine::RectTransform* rect) {
    rect->UpdateLayout();
    const engine::Rect r = rect->ScreenRect();
    const auto h = static_cast<float>(engine::Screen::height());
    return {r.x, h - (r.y + r.height), r.x + r.width, h - r.y};
}

}  // namespace

int Hints::OpenPanel() const {
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i].panel && panels[i].panel->activeInHierarchy()) return static_cast<int>(i);
    return -1;
}

HintLayout Hints::Choose() const {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    const HintLayout top = LayOutHintLine(width, engine::Screen::pixelsPerDp());
    // What the line must not cover now.
    std::vector<Box>& clear = clear_;
    clear.clear();
    for (const engine::Ref<engine::GameObject>& go : keepClear)
        if (go && go->activeInHierarchy())
            if (auto* rect = go->GetComponent<engine::RectTransform>()) clear.push_back(BoxOf(rect));
    const int open = OpenPanel();
    std::vector<HintLayout>& places = places_;
    places.assign(1, top);
    if (open >= 0 && panels[open].title) {
        const Box title = BoxOf(panels[open].title.get());
        clear.push_back(title);
        HintLayout below = top;
        // Never higher than the usual line, even when the title sits near the top edge.
        below.top = std::max(top.top, title.y1 + 8);
        places.push_back(below);
    }
    HintLayout foot = LayOutHintFoot(width, height, footLeft, footRight);
    places.push_back(foot);
    // At the foot, above the highest of what it met there (the offer at 0 coins).
    float highest = foot.top;
    for (const Box& b : clear)
        if (BoxOf(foot).Meets(b)) highest = std::min(highest, b.y0);
    if (highest < foot.top) {
        // Sits 8 pixels above the highest obstacle: one starting at 600 puts a 72 high panel at
        // 520.
        foot.top = highest - 8 - foot.height;
        places.push_back(foot);
    }
    for (const HintLayout& place : places) {
        const Box at = BoxOf(place);
        // A place pushed past the top edge would be cut off, so it is passed over.
        if (at.y0 < 0) continue;
        bool meets = false;
        for (const Box& b : clear) meets = meets || at.Meets(b);
        if (!meets) return place;
    }
    // Every place was blocked; the usual one is taken so that the hint still appears.
    return top;
}

void Hints::Place() {
    if (!panel) return;
    auto* rect = panel->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const HintLayout layout = Choose();
    if (placed_ && layout == placedAt_) return;
    placed_ = true;
    placedAt_ = layout;
    // Anchored at the top centre; the pivot is the panel's middle.
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->anchoredPosition = {layout.shift, -(layout.top + layout.height / 2)};
    rect->sizeDelta = {layout.width, layout.height};
    if (line) {
        line->fontSize = layout.fontSize;
        if (auto* text = line->gameObject()->GetComponent<engine::RectTransform>())
            text->sizeDelta = {layout.width - 20, layout.height - 8};
    }
}

const Hints::Row* Hints::Current() const {
    const int open = OpenPanel();
    // Row order is precedence. With no panel open the row's `panel` is not tested, so its
    // `waiting` alone decides; a row without a `waiting` function is skipped.
    for (const Row& row : rows)
        if ((open < 0 || row.panel == open) && row.waiting && row.waiting()) return &row;
    return nullptr;
}

void Hints::Show() {
    const Row* now = Current();
    // The panel's real state is compared too, so one switched on or off elsewhere is put right.
    // Rows are compared by address: a text edited in the row already shown is not written again.
    if (now == shown_ && (!panel || panel->activeSelf() == (now != nullptr))) return;
    shown_ = now;
    if (line) line->text = now ? now->text : std::string();
    if (panel) panel->SetActive(now != nullptr);
}

}  // namespace pet
