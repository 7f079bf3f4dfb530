#include "input/CamShift.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace pet {

void CamShift::OnTriggerStay(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Wall")) TopView(true);
}

// Decided anew at each contact end: leaving one of two walls shows the control view until
// the next physics step of contact with the other.
void CamShift::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Wall")) TopView(false);
}

void CamShift::TopView(bool on) {
    if (CntrlCam)
        if (auto* camera = CntrlCam->GetComponent<engine::Camera>()) camera->SetEnabled(!on);
    if (TopCam) TopCam->SetActive(on);
}

}  // namespace pet
