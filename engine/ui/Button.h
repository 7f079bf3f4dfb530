#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A control that runs onClick when clicked (pressed and released over it). It needs a Graphic
// on its object or a child for the pointer to hit it. It does nothing while not interactable,
// disabled or inactive.
class Button : public Component {
public:
    bool interactable = true;  // the usable state
    UIEvent onClick;

    void Awake() override;  // adds a RectTransform when the object has none
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool pressed() const { return pressed_; }  // held down on it now (for drawing)

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;

    // Clicks it as a pointer would (the runner's "press" of a control). Returns false, doing
    // nothing, when it is not interactable.
    bool Press();

private:
    bool pressed_ = false;
};

}  // namespace engine
