/*
 * Shows the consent service's form as a modal panel and passes the player's choice back to the
 * service. Layout is computed anew from the screen on each call, and both drawing and pressing use
 * it, so the buttons react exactly where they are drawn. Whether a form is up is asked of the
 * service each time; no state is kept here.
 */
#include "engine/sdk/window/ConsentOverlay.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// Corners run clockwise from the bottom-left, with y growing upwards.
UiDrawCommand Quad(UiDrawCommand::Kind kind, const Rect& r, Color color) {
    UiDrawCommand c;
    c.kind = kind;
    c.corners[0] = {r.x, r.y};
    c.corners[1] = {r.x, r.y + r.height};
    c.corners[2] = {r.x + r.width, r.y + r.height};
    c.corners[3] = {r.x + r.width, r.y};
    c.color = color;
    return c;
}

UiDrawCommand Words(const Rect& r, std::string text, float pixels, Color color) {
    UiDrawCommand c = Quad(UiDrawCommand::Kind::Text, r, color);
    c.text = std::move(text);
    c.fontPixels = pixels;
    c.alignment = TextAnchor::MiddleCenter;
    return c;
}

}  // namespace

ConsentPanelLayout ConsentPanelRects(const AdScreen& s) {
    // A fixed size in dp, cut to 90% of the width and 80% of the height on small screens.
    float w = std::min(560 * s.pixelsPerDp, s.width * 0.9f);
    float h = std::min(300 * s.pixelsPerDp, s.height * 0.8f);
    Rect panel{(s.width - w) * 0.5f, (s.height - h) * 0.5f, w, h};
    float margin = 24 * s.pixelsPerDp;
    // Two equal buttons with three margins: left, between and right. On a 1280x720 screen at 1
    // pixel per dp the panel is 560 wide from x = 360, each button is 244 wide, decline starts at
    // 384 and consent at 652, ending 24 short of the panel's edge.
    float bw = (w - 3 * margin) * 0.5f, bh = std::min(56 * s.pixelsPerDp, h * 0.25f);
    Rect decline{panel.x + margin, panel.y + margin, bw, bh};
    Rect consent{panel.x + 2 * margin + bw, panel.y + margin, bw, bh};
    return {panel, consent, decline};
}

bool PressConsent(consent::ConsentService& service, Vector2 point, const AdScreen& screen) {
    if (!service.IsFormShowing()) return false;
    ConsentPanelLayout layout = ConsentPanelRects(screen);
    // A press on the veil or elsewhere on the panel falls through both tests: it is swallowed and
    // the form stays unanswered.
    if (layout.consent.Contains(point)) service.AnswerForm(true);
    else if (layout.decline.Contains(point)) service.AnswerForm(false);
    return true;
}

std::vector<UiDrawCommand> BuildConsentDrawList(const consent::ConsentService& service, const AdScreen& screen) {
    std::vector<UiDrawCommand> out;
    if (!service.IsFormShowing()) return out;
    ConsentPanelLayout l = ConsentPanelRects(screen);
    // The translucent veil goes first, so that it dims the game but not the panel drawn after it.
    out.push_back(Quad(UiDrawCommand::Kind::Fill, {0, 0, screen.width, screen.height}, {0, 0, 0, 0.55f}));
    out.push_back(Quad(UiDrawCommand::Kind::Fill, l.panel, {0.98f, 0.98f, 0.97f, 1}));
    out.push_back(Quad(UiDrawCommand::Kind::Outline, l.panel, {0.3f, 0.3f, 0.3f, 1}));
    float text = 20 * screen.pixelsPerDp;
    // Heights are shares of the panel: the title takes 70% to 95% and the body 42% to 67%. Buttons
    // are at most 25% high above their margin.
    Rect title{l.panel.x, l.panel.y + l.panel.height * 0.7f, l.panel.width, l.panel.height * 0.25f};
    Rect body{l.panel.x, l.panel.y + l.panel.height * 0.42f, l.panel.width, l.panel.height * 0.25f};
    out.push_back(Words(title, "Your privacy", text * 1.4f, {0.1f, 0.1f, 0.1f, 1}));
    out.push_back(Words(body, "May our partners use your data to personalise ads?", text, {0.25f, 0.25f, 0.25f, 1}));
    out.push_back(Quad(UiDrawCommand::Kind::Fill, l.decline, {0.85f, 0.85f, 0.85f, 1}));
    out.push_back(Words(l.decline, "Do not consent", text, {0.1f, 0.1f, 0.1f, 1}));
    out.push_back(Quad(UiDrawCommand::Kind::Fill, l.consent, {0.2f, 0.45f, 0.85f, 1}));
    out.push_back(Words(l.consent, "Consent", text, {1, 1, 1, 1}));
    return out;
}

}  // namespace engine
