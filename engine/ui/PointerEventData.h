#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

// What a UI pointer event handler is told. Positions are screen pixels (origin bottom-left).
struct PointerEventData {
    int pointerId = -1;                 // -1 the mouse, else the finger id
    PointerButton button = PointerButton::Left;
    Vector2 position;                   // where the pointer is now
    Vector2 delta;                      // movement since this pointer's previous press or drag event
    Vector2 pressPosition;              // where the current press began
    Ref<GameObject> pointerEnter;       // the deepest element under the pointer
    Ref<GameObject> pointerPress;       // the object that took the press (its down or click handler)
    Ref<GameObject> rawPointerPress;    // the element hit by the press, handler or not
    Ref<GameObject> pointerDrag;        // the object receiving the drag events
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace engine
