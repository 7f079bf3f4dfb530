/*
 * Shifts its object by the pointer's movement since the last handled frame and limits the result,
 * with lastMousePosition carrying the reference point between frames.
 */
#include "input/CameraDragX.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/IsDragging.h"

namespace pet {

void CameraDragX::Update() {
    engine::EventSystem* ui = engine::EventSystem::current();
    if ((ui && ui->IsPointerOverGameObject()) || IsDragging::IsDraggingItem) return;
    const engine::Vector2 pointer = engine::Input::PrimaryPosition();
    // A new press resets the reference point, so the gap from the previous drag's end causes no
    // jump.
    if (engine::Input::PrimaryDown()) lastMousePosition = {pointer.x, pointer.y, 0};
    if (!engine::Input::PrimaryHeld()) return;
    engine::Vector3 p = transform()->position();
    // The minus sign moves the object against the finger: 100 pixels right at speed 0.1 and 0.02 s
    // give -0.2 units.
    float x = p.x - dragSpeed * (pointer.x - lastMousePosition.x) * engine::Time::deltaTime();
    // In this order: with minX above maxX the object ends at minX.
    if (x > maxX) x = maxX;
    if (x < minX) x = minX;
    transform()->SetPosition({x, p.y, p.z});
    lastMousePosition = {pointer.x, pointer.y, 0};
}

}  // namespace pet
