/*
 * Moves a dragged piece with the finger and decides on release what becomes of it. Awake records
 * the home position, OnDrag shifts the piece, and OnEndDrag either calls Accept or starts one of
 * two sequences that bring it home over several frames. Once a subclass sets snapped in Accept,
 * both handlers return early.
 */
#include "missions/SnapPiece.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace pet {

using engine::Quaternion;
using engine::Vector2;

void SnapPiece::Awake() {
    rectTransform = GetComponent<engine::RectTransform>();
    canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (rectTransform) originalPos = rectTransform->anchoredPosition;
}

void SnapPiece::OnDrag(engine::PointerEventData& data) {
    if (snapped || !rectTransform) return;
    // The drag comes in screen pixels and the position is in canvas units: at a scale of 2, a 30
    // pixel drag moves the piece 15 units.
    const float scale = canvas ? canvas->effectiveScaleFactor() : 1.0f;
    rectTransform->anchoredPosition = rectTransform->anchoredPosition + data.delta / scale;
}

void SnapPiece::OnEndDrag(engine::PointerEventData&) {
    if (snapped || !rectTransform || !snapSlot) return;
    // The distance is meaningful only if piece and slot share the same parent space and anchors.
    const float d = Vector2::Distance(rectTransform->anchoredPosition, snapSlot->anchoredPosition);
    if (d > snapDistance) {
        // An earlier glide still running would fight the new one over the position.
        StopAllSequences();
        StartSequence(ReturnToOrigin());
    } else if (gameObject()->tag() == snapSlot->gameObject()->tag()) {
        Accept();
    } else {
        StopAllSequences();
        StartSequence(RejectAndReturn());
        if (Wrong) Wrong->Play();
    }
}

engine::Sequence SnapPiece::ReturnToOrigin() {
    const Vector2 start = rectTransform->anchoredPosition;
    float t = 0;
    do {
        // At a speed of 10 and frames of 0.02 s, t grows by 0.2 a frame.
        t += engine::Time::deltaTime() * returnSpeed;
        rectTransform->anchoredPosition = Vector2::Lerp(start, originalPos, t);
        co_await engine::NextFrame();
    } while (t < 1);
    // Lands exactly on the origin, whatever t the last frame reached.
    rectTransform->anchoredPosition = originalPos;
}

engine::Sequence SnapPiece::RejectAndReturn() {
    engine::Transform& t = *transform();
    const Quaternion start = t.localRotation();
    const Quaternion left = start * Quaternion::Euler(0, 0, shakeAngle);
    const Quaternion right = start * Quaternion::Euler(0, 0, -shakeAngle);
    // By default 0 to 15, 15 to -15, then back to 0 degrees; the middle leg covers twice the angle
    // in the same time.
    const Quaternion legs[3][2] = {{start, left}, {left, right}, {right, start}};
    for (int swing = 0; swing < shakeCount; ++swing) {
        for (const auto& leg : legs) {
            float f = 0;
            do {
                f += engine::Time::deltaTime() * shakeSpeed;
                t.SetLocalRotation(Quaternion::Lerp(leg[0], leg[1], f));
                co_await engine::NextFrame();
            } while (f < 1);
        }
    }
    t.SetLocalRotation(start);
    co_await ReturnToOrigin();
}

}  // namespace pet
