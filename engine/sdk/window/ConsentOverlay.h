#pragma once
#include <vector>

#include "engine/sdk/consent/ConsentService.h"
#include "engine/sdk/window/AdOverlay.h"

namespace engine {

// The consent form as the window shows it: a panel in the middle of the screen with its two
// answers. Rectangles are engine pixels (origin bottom-left).
struct ConsentPanelLayout {
    Rect panel;
    Rect consent;  // "Consent"
    Rect decline;  // "Do not consent"
};
ConsentPanelLayout ConsentPanelRects(const AdScreen& screen);

// A press while a form is up: on an answer it answers the form; anywhere it is taken (the form
// is modal). False when no form is showing.
bool PressConsent(consent::ConsentService& service, Vector2 point, const AdScreen& screen);

// The panel and a veil over the game, while a form is showing; empty otherwise.
std::vector<UiDrawCommand> BuildConsentDrawList(const consent::ConsentService& service, const AdScreen& screen);

}  // namespace engine
