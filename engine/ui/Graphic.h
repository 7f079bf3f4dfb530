#pragma once
#include "engine/base/Color.h"
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// A visible UI element. With raycastTarget set, an enabled Graphic on an active object under an
// active canvas is what the pointer hits: UI events and EventSystem::IsPointerOverGameObject
// see only such elements.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    void Awake() override;  // adds a RectTransform when the object has none
    RectTransform* rectTransform() const;
    // Whether the pointer can hit this element at all right now (ignores position).
    bool IsRaycastable() const;
};

}  // namespace engine
