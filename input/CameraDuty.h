#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

namespace pet {

class AutoCam;

// On the cat: decides which camera has the view. The house camera while the cat is in the
// house or in the pool; the follow camera (or the top view that CamShift swaps in) outside;
// the cloud camera over both while the tutorial zooms on the thought cloud. It also carries
// the CamShift volume along with the cat, and brings the follow rig to the cat when the cat is
// put far from it (an errand's start).
class CameraDuty : public engine::Component {
public:
    engine::Ref<engine::Camera> HouseCam;   // the kitchen's main camera; only enabled here
    engine::Vector3 houseMin, houseMax;     // the house, as a box in world units
    engine::Ref<engine::GameObject> FollowCam;  // the follow rig's camera object
    engine::Ref<engine::GameObject> TopView;    // holds the top-down camera
    engine::Ref<engine::GameObject> DragZone;   // the look-around zone; only with the follow view
    engine::Ref<AutoCam> Rig;                    // its drag ends when the zone goes
    engine::Ref<engine::GameObject> CloudCam;   // has the view while active
    engine::Ref<engine::Rigidbody> ShiftVolume;  // kinematic, moved to the cat every step

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    bool indoors() const;  // in the house box or in the pool

private:
    void Apply();
    // The follow rig to the cat, turned to its heading, when the cat is more than kJump from it.
    void BringRig();
    // An errand's own camera is on: it has the view over the house and the follow rigs.
    bool SceneView() const;
};

}  // namespace pet
