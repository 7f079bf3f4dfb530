#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Transform;
}

namespace pet {

// On an errand step's props. When the step starts, the cat, standing where the last step left
// it, turns on the spot to face `Towards` (what the step is about, or the gate it leads to), at
// `turnSpeed` degrees a second, as the stick would turn it. The follow camera looks where the
// cat faces, so it swings round behind the cat and brings that into view. The turn waits while
// the cat is held still (digging) and gives way as soon as the cat walks.
class FaceTowards : public engine::Component {
public:
    engine::Ref<engine::Transform> Towards;  // required
    float turnSpeed = 540;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    bool turning() const { return turning_; }

private:
    bool turning_ = false;
};

}  // namespace pet
