#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pet {

// On a trigger volume: while it touches an object tagged "Wall" the top-down camera replaces
// the control camera; when such a contact ends the control camera comes back.
class CamShift : public engine::Component {
public:
    engine::Ref<engine::GameObject> TopCam;    // active only during a "Wall" contact
    engine::Ref<engine::GameObject> CntrlCam;  // its camera is switched off during one

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void TopView(bool on);
};

}  // namespace pet
