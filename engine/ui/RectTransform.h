#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas;

// An axis-aligned rectangle in pixels, origin bottom-left.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// The 2D layout of a UI element, relative to its parent's rectangle (the canvas for top-level
// elements), in canvas units. Rotation and scale are the object's Transform (localRotation,
// localScale).
//
// The Transform follows the layout: its localPosition is kept at the pivot's place, so the
// world position of a UI element is its pivot in screen pixels. It is refreshed by every rect
// query here and at the start of each frame. Moving the Transform directly is taken over into
// anchoredPosition at the next refresh, unless anchoredPosition was changed too (then it wins).
class RectTransform final : public Component {
public:
    Vector2 anchoredPosition;             // pivot relative to the anchors' reference point
    Vector2 sizeDelta{100, 100};          // size beyond the distance between the anchors
    Vector2 anchorMin{0.5f, 0.5f};        // fractions of the parent's rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};            // fraction of this rectangle

    void Awake() override;  // a second RectTransform on one object is an error line

    // This rectangle in its own space (canvas units, origin at the pivot).
    Rect rect();
    // The corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]);
    // Smallest pixel rectangle holding the (possibly rotated) corners.
    Rect ScreenRect();
    // Whether a screen point falls inside the rectangle as drawn (rotation and scale included).
    // False for a rectangle seen edge-on or not under a canvas.
    bool ContainsScreenPoint(Vector2 screenPoint);
    // The root canvas this element belongs to, or null.
    Canvas* canvas() const;
    // Brings this element's and its parents' Transforms in line with the layout now.
    void UpdateLayout();

private:
    friend class EventSystem;
    Vector2 ParentSize();
    Rect RectIn(Vector2 parentSize) const;
    void Sync();
    void SyncAsRoot(Canvas& canvas);
    // Places the Transform for a parent rectangle given in the parent's own space.
    void SyncIn(const Rect& parentRect);

    bool synced_ = false;
    Vector2 lastAnchored_;
    Vector3 lastLocal_;
};

}  // namespace engine
