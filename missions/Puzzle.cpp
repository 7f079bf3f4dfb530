/*
 * Fixes an accepted piece to its slot at its final size, then shows the effect and lets the
 * cutscene go on.
 */
#include "missions/Puzzle.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "missions/PortMission.h"

namespace pet {

namespace {
constexpr float kEffectSeconds = 2;
}

void SnapToSlot::Accept() {
    rectTransform->anchoredPosition = snapSlot->anchoredPosition;
    const float s = SnappedScale();
    transform()->SetLocalScale({s, s, s});
    // From here on the drag handlers in SnapPiece ignore this piece.
    snapped = true;
    if (!snapEffectPrefab) return;
    engine::Transform* slot = snapSlot->transform();
    // The offset is added to the slot's world position, so it is not scaled by the canvas.
    engine::GameObject* effect = engine::Instantiate(snapEffectPrefab, slot->position() + effectOffset,
                                                     engine::Quaternion::identity(), slot->parent());
    engine::Destroy(effect, kEffectSeconds);
    if (PortMission* missions = PortMission::instance.get()) missions->On_Continue("Puzzle");
}

}  // namespace pet
