/*
 * Gives a visible element its rectangle and tells whether the pointer can hit it. The element's
 * own state is tested first, then the canvases on its object and on its ancestors.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::IsRaycastable() const {
    if (!raycastTarget || !isActiveAndEnabled() || !rectTransform()) return false;
    // A disabled canvas anywhere above hides everything below it.
    bool underCanvas = false;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) {
            if (!c->isActiveAndEnabled()) return false;
            underCanvas = true;
        }
    // False when the walk up met no canvas.
    return underCanvas;
}

}  // namespace engine
