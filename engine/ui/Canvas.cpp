/*
 * Sets up what a canvas needs on waking, finds the outermost canvas by walking up the parents, and
 * guards the scale factor against unusable values.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    Runtime::current().Get<EventSystem>();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    // The walk goes on past the first match: for canvases A over B over C, C first takes B, then
    // ends with A.
    Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::effectiveScaleFactor() {
    // isfinite also turns away NaN and infinity, which would spoil sizes divided by the scale.
    if (std::isfinite(scaleFactor) && scaleFactor > 0) return scaleFactor;
    if (!reportedBadScale_) {
        reportedBadScale_ = true;
        Log::Error("Canvas " + name() + ": scaleFactor must be above 0 (it is " + std::to_string(scaleFactor) +
                   "); using 1");
    }
    return 1;
}

}  // namespace engine
