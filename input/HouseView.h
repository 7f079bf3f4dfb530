#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace pet {

class PickAndDragCore;

// On the house camera's rig: the room view while the cat walks about the room, the counter
// view while it stands at the counter side. The rig never moves: it only turns and its camera
// narrows its field of view, so that everything laid out by its distance from the camera
// (where a dragged item is held, the fixtures on their arcs) holds in both views. In the
// counter view the look follows the cat along the counter, between `minX` and `maxX`.
//
// The view stands still while an item or tool is held (a held item follows the finger's ray)
// and while the rig stands anywhere else than `home` (the pool's place).
class HouseView : public engine::Component {
public:
    engine::Ref<engine::Transform> cat;
    engine::Ref<engine::Camera> camera;  // under the rig
    // Kept at the size on screen it has in the room view (the cat's thought cloud, which rides
    // above the cat and would otherwise cover the counter's wall in the narrower view).
    engine::Ref<engine::Transform> keepSize;
    // The kitchen's drag: in the counter view its box is the part of the room that view shows,
    // from `counterFrontZ` back and `counterHalfX` either side of the view's aim, so that an item
    // let go anywhere comes to rest in sight; in the room view the box it was built with.
    engine::Ref<PickAndDragCore> drag;
    float counterFrontZ = 6.5f, counterHalfX = 2.6f;
    engine::Vector3 home;                // the rig's place in the house
    engine::Vector3 roomLook{0, 1, 5};   // the room view's aim and field of view (degrees)
    float roomFov = 55;
    float counterY = 1.1f, counterZ = 7.5f;  // the counter view aims at (x, counterY, counterZ)
    float counterFov = 22;
    float minX = -4.5f, maxX = 3.5f;
    float enterZ = 5.3f;  // the cat beyond this comes to the counter view,
    float leaveZ = 4.9f;  // and back to the room view below this
    float turnSeconds = 0.6f;

    void Start() override;
    void LateUpdate() override;

private:
    void Aim();

    void Bounds();

    engine::Vector3 roomMin, roomMax;  // the drag's box in the room view
    float t = 0;
    float lookX = 0;  // the counter view's aim along the counter
    bool counter = false;
};

}  // namespace pet
