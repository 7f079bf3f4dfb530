#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace pet {

// Pans its object sideways (along x) under the finger, within [minX, maxX]; still while the
// pointer is over the UI or an item is held.
class CameraDragX : public engine::Component {
public:
    float dragSpeed = 0.1f;  // units per pixel per second of frame time
    float minX = -10;
    float maxX = 10;
    engine::Vector3 lastMousePosition;  // screen pixels

    void Update() override;
};

}  // namespace pet
