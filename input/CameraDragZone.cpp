/*
 * Passes two pointer events on as messages by name, so the strings must match the operations
 * AutoCam registers.
 */
#include "input/CameraDragZone.h"

#include "engine/core/GameObject.h"
#include "input/AutoCam.h"

namespace pet {

void CameraDragZone::OnPointerDown(engine::PointerEventData&) {
    if (cameraController) SendMessage(*cameraController->gameObject(), "StartCameraDrag");
}

void CameraDragZone::OnPointerExit(engine::PointerEventData&) {
    if (cameraController) SendMessage(*cameraController->gameObject(), "EndCameraDrag");
}

}  // namespace pet
