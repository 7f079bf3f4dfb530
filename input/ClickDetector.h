#pragma once
#include "engine/core/Component.h"
#include "engine/core/Layers.h"

namespace engine {
class GameObject;
}

namespace pet {

// The tap dispatcher of the main scene. When the primary pointer goes down outside the UI it
// casts a ray of 100 units from the main camera (solid colliders on `draggableLayer` only),
// plays "Click" for an object with a known tag and runs that tag's handler of the object's own
// `InteractableItem`. A "Shirt" moves its errand on without one.
class ClickDetector : public engine::Component {
public:
    engine::LayerMask draggableLayer = engine::LayerMask::All();

    void Update() override;

    // The dispatch for an object already hit: true when its tag is one of the table's.
    static bool Dispatch(engine::GameObject& hit);

    static constexpr float kTapRange = 100;
};

}  // namespace pet
