#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;

// Sends the primary pointer's UI events, once a frame after the presses on colliders.
//
// Hit test: the raycastable Graphics (see Graphic) in draw order: root canvases by
// sortingOrder, then hierarchy order; inside a canvas depth first, parents before children and
// earlier siblings before later ones. The last one drawn under the pointer is on top and wins.
//
// Delivery, as in mainstream engines: down, click, begin-drag, drag and end-drag go to the
// nearest object, from the element hit up through its parents, that has a live component
// overriding that hook (every such component on that object gets it). Enter and exit go to
// every object on the path from the hovered element to the canvas that gains or loses the
// pointer. Up goes to the object that took the down. A click follows when the release happens
// over the object that took the press, unless a drag taken by another object cancelled it.
// A touch pointer also leaves (exit events) when its finger lifts; the mouse keeps hovering.
class EventSystem final : public Subsystem {
public:
    int pixelDragThreshold = 10;  // pixels of movement from the press before a drag begins

    // The running launch's event system; null before any UI exists (a Canvas creates it).
    static EventSystem* current();

    // Whether the primary pointer is over a raycastable UI element. Within a frame after the
    // UI events ran, the answer is the one those events used; otherwise it is tested now.
    bool IsPointerOverGameObject();
    // The top element under a screen point, or null.
    GameObject* RaycastTop(Vector2 screenPoint);
    // Every element under a screen point, top first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint);

    // The object hovered now, and the one holding the press (null when none).
    GameObject* hovered() const { return hovered_.empty() ? nullptr : hovered_.front().get(); }
    GameObject* pressed() const { return data_.pointerPress.get(); }

    ServiceOrder order() const override { return ServiceOrder::UiEvents; }
    void BeginFrame() override;
    void PointerEvents() override;
    void SceneLoaded(int sceneHandle) override;

private:
    // A raycastable element as drawn: its rectangle in its own space and its world pose.
    struct Target {
        GameObject* object;
        float x, y, width, height;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        bool Contains(Vector2 screenPoint) const;
    };
    // One pass over the live UI, in draw order, refreshing every element's Transform on the way.
    // The list is the event system's own, valid until the next pass.
    const std::vector<Target>& Collect();
    void UpdateHover(GameObject* hit);
    void Press(GameObject* hit);
    void Drag();
    void Release(GameObject* hit);
    void Reset();

    // What each component class is to the UI (RectTransform, Graphic, Canvas bits), worked out
    // once per class: a cast per component per pass would cost more than the rest of the pass.
    uint8_t KindOf(const Component& c);
    std::unordered_map<const ClassInfo*, uint8_t> kinds_;

    // The hit test's buffers, kept from pass to pass.
    struct CanvasEntry {
        Canvas* canvas;
        size_t keyAt, keyLength;  // its hierarchy key in keys_
    };
    struct Node {
        Transform* t;
        bool hasParentRect;
        Rect parentRect;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<Target> targets_;
    std::vector<CanvasEntry> canvases_, canvasBuffer_;
    std::vector<int> keys_;
    std::vector<GameObject*> roots_;
    std::vector<Node> stack_;
    std::vector<Graphic*> graphics_;

    PointerEventData data_;
    std::vector<Ref<GameObject>> hovered_;  // the hovered element, then its parents
    Vector2 lastEventPosition_;
    bool pressActive_ = false;
    bool touchPointer_ = false;
    Vector2 lastMouse_;
    bool overUi_ = false;
    uint64_t overUiFrame_ = ~uint64_t{0};
};

}  // namespace engine
