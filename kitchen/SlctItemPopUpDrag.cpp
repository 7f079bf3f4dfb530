/*
 * Turns the first touch into selecting, sliding and dropping an object; every instance reads that
 * same touch in its own Update. The touch's beginning goes to TrySelect and its later phases to
 * TryDrag and EndDrag, then UpdateVisualState brings scale, position and material in line with the
 * flags, touch or not. Instances meet in allItems, through which a newly selected one clears the
 * flags of the others.
 */
#include "kitchen/SlctItemPopUpDrag.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace pet {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kDragRange = 100;
}  // namespace

void SlctItemPopUpDrag::Operations(engine::OperationTable<SlctItemPopUpDrag>& ops) {
    ops.Add("Deselect", &SlctItemPopUpDrag::Deselect);
}

void SlctItemPopUpDrag::Awake() { allItems.get().push_back(this); }

// allItems holds raw pointers that TrySelect writes through, so an instance has to leave the list
// before its memory goes.
void SlctItemPopUpDrag::OnDestroy() {
    auto& items = allItems.get();
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
}

void SlctItemPopUpDrag::Start() {
    cam = engine::Camera::main();
    if (!cam) engine::Log::Error("SlctItemPopUpDrag on '" + name() + "': no main camera; it cannot be selected");
    originalScale = transform()->localScale();
    lastDroppedPosition = transform()->position();
    itemRenderer = GetComponent<engine::Renderer>();
    // The shared material, so that putting it back leaves no private copy behind.
    if (itemRenderer) originalMaterial = itemRenderer->sharedMaterial();
}

void SlctItemPopUpDrag::Update() {
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        switch (touch.phase) {
            case engine::TouchPhase::Began: TrySelect(touch.position); break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary: TryDrag(touch.position); break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled: EndDrag(); break;
        }
    }
    UpdateVisualState();
}

void SlctItemPopUpDrag::TrySelect(Vector2 screenPosition) {
    if (!cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(screenPosition), hit) ||
        hit.collider->gameObject() != gameObject()) {
        isSelected = false;
        isDragging = false;
        return;
    }
    for (SlctItemPopUpDrag* other : allItems.get()) {
        if (other == this) continue;
        other->isSelected = false;
        other->isDragging = false;
    }
    isSelected = true;
    isDragging = true;
    // Keeps the grabbed spot under the finger instead of jumping the object's centre there: an
    // object at x = 2 touched at x = 2.3 stores -0.3, so a later surface point at x = 5 puts it at
    // 4.7.
    dragOffset = transform()->position() - hit.point;
}

void SlctItemPopUpDrag::TryDrag(Vector2 screenPosition) {
    if (!isSelected || !isDragging || !cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(screenPosition), hit, kDragRange, dragPlaneMask)) return;
    currentDragPosition = hit.point + dragOffset;
    transform()->SetPosition({currentDragPosition.x, transform()->position().y, currentDragPosition.z});
    hasBeenMoved = true;
}

void SlctItemPopUpDrag::EndDrag() {
    // A first tap that never reached a drag surface records nothing, so the position taken in
    // Start stays the drop point.
    if (isDragging && hasBeenMoved) lastDroppedPosition = transform()->position();
    isDragging = false;
}

void SlctItemPopUpDrag::UpdateVisualState() {
    const Vector3 target = isSelected ? originalScale * popUpScale : originalScale;
    const Vector3 current = transform()->localScale();
    // With popSpeed 5 and a 0.02 s frame the fraction is 0.1, so a scale going from 1 to 1.2
    // reaches 1.02, then 1.038. The clamp makes a frame longer than 0.2 s land on the target
    // instead of overshooting it.
    const float f = std::clamp(engine::Time::deltaTime() * popSpeed, 0.0f, 1.0f);
    transform()->SetLocalScale(current + (target - current) * f);
    if (!isDragging && hasBeenMoved && !isSelected) transform()->SetPosition(lastDroppedPosition);
    if (itemRenderer && highlightMaterial)
        itemRenderer->SetSharedMaterial(isSelected ? highlightMaterial : originalMaterial);
}

void SlctItemPopUpDrag::Deselect() {
    isSelected = false;
    isDragging = false;
}

}  // namespace pet
