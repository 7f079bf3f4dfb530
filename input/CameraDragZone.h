#pragma once
#include "engine/core/Component.h"

namespace pet {

class AutoCam;

// A screen zone for looking around: a press on it starts the follow camera's drag, the pointer
// leaving it ends the drag.
class CameraDragZone : public engine::Component {
public:
    engine::Ref<AutoCam> cameraController;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
};

}  // namespace pet
