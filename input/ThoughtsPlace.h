#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace pet {

// On the cat's thoughts (the cloud with its wishes, a child of the cat): where they show.
// Above the cat's head, in the cat's frame, while the house camera or the top view has the
// view. In the follow camera's view the cat walks towards what lies ahead of it on screen, so
// there the thoughts go beside the cat instead, on the screen's left at the cat's depth, lower
// and smaller, turned to the camera: the pen, the shop and the gates ahead stay in sight. (On
// the right they hid the laundry's ring mound, which lies there as the cat digs the diamond.)
//
// While the cat is in the pool (`IsDragging::IsInPool`) the pool's close camera looks at the bath
// cat, low in front of it, and the walking cat's thoughts above the walking cat were out of that
// view: there they sit over the bath cat instead (`pool`), small, between the trays' tools
// below and the top of the screen, turned as the bath cat is, to the camera.
class ThoughtsPlace : public engine::Component {
public:
    engine::Ref<engine::Transform> cat;
    engine::Ref<engine::GameObject> follow;  // the follow camera
    engine::Ref<engine::Transform> pool;     // the bath cat, facing the pool camera
    float poolHeight = 1.15f;  // above the bath cat,
    float poolBack = 0.9f;     // and behind it, away from the camera (its back stays in sight from above)
    float poolScale = 0.42f;
    engine::Vector3 above{0, 2.2f, 0};       // in the cat's frame
    float side = -1.5f;   // beside the cat along the follow camera's right on the ground (left)
    float height = 0.9f;  // above the cat's feet
    float scale = 0.7f;

    void LateUpdate() override;
    bool beside() const { return beside_; }

private:
    bool beside_ = false;
};

}  // namespace pet
