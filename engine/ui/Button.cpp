/*
 * Tracks whether the button is held and runs onClick, with pointer clicks and direct calls sharing
 * the interactable check in Press.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Button::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Button::OnPointerDown(PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) pressed_ = true;
}

void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

// A disabled component gets no pointer-up, so without this the button would still count as held
// when enabled again.
void Button::OnDisable() { pressed_ = false; }

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
