#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {
class AudioSource;
class Canvas;
class RectTransform;
}  // namespace engine

namespace pet {

// What the puzzle, shape and bakery pieces share: a UI element dragged by the finger onto
// `snapSlot`. Released within `snapDistance` (canvas units, inclusive) of the slot, a piece
// whose tag is the slot's is accepted (the concrete piece says what that does); a piece with
// another tag shakes, plays `Wrong` and glides back to where it was created. Released farther
// away, it glides back silently.
class SnapPiece : public engine::Component {
public:
    engine::Ref<engine::RectTransform> snapSlot;  // required; its tag names the piece it takes
    float snapDistance = 50;  // canvas units, not scaled by the canvas scale factor
    float returnSpeed = 10;   // the glide back lasts 1/returnSpeed seconds
    float shakeAngle = 15;    // degrees about the axis out of the screen
    int shakeCount = 2;
    float shakeSpeed = 15;    // each leg of a swing lasts 1/shakeSpeed seconds
    engine::Ref<engine::AudioSource> Wrong;

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    engine::Sequence ReturnToOrigin();
    engine::Sequence RejectAndReturn();

    bool isSnapped() const { return snapped; }
    engine::Vector2 origin() const { return originalPos; }

protected:
    virtual void Accept() = 0;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Canvas> canvas;
    engine::Vector2 originalPos;
    bool snapped = false;
};

}  // namespace pet
