#include "input/CameraDuty.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/IsDragging.h"
#include "input/AutoCam.h"

namespace pet {

namespace {

// A cat this far from the follow rig has been put somewhere (an errand's start), not walked there:
// the rig comes along at once instead of flying over from where it was.
constexpr float kJump = 10;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

bool CameraDuty::indoors() const {
    const engine::Vector3 p = transform()->position();
    const bool inHouse = p.x >= houseMin.x && p.x <= houseMax.x && p.y >= houseMin.y && p.y <= houseMax.y &&
                         p.z >= houseMin.z && p.z <= houseMax.z;
    return inHouse || IsDragging::IsInPool;
}

void CameraDuty::Start() { Apply(); }

void CameraDuty::FixedUpdate() {
    if (ShiftVolume) ShiftVolume->MovePosition(transform()->position());
    BringRig();
}

// After the frame's updates, so that taps and drags of the next frame use the camera drawn.
void CameraDuty::LateUpdate() {
    BringRig();
    Apply();
}

void CameraDuty::BringRig() {
    if (!Rig) return;
    engine::Transform* rig = Rig->transform();
    const engine::Vector3 cat = transform()->position();
    if (engine::Vector3::Distance(rig->position(), cat) <= kJump) return;
    engine::Vector3 ahead = transform()->forward();
    ahead.y = 0;
    rig->SetPosition(cat);
    if (ahead.sqrMagnitude() > 1e-6f) rig->SetRotation(engine::Quaternion::LookRotation(ahead.normalized(), engine::Vector3::up()));
}

// A camera of the scene's own (an errand's view of a desk or a washing line): an enabled
// camera tagged "MainCamera" on an active object that is none of the rigs above.
bool CameraDuty::SceneView() const {
    return engine::AnyObjectOfType<engine::Camera>([this](engine::Camera* cam) {
        if (!cam->isActiveAndEnabled() || !cam->CompareTag("MainCamera") || cam == HouseCam.get()) return false;
        engine::Transform* t = cam->transform();
        const auto under = [t](const engine::Ref<engine::GameObject>& rig) { return rig && t->IsChildOf(rig->transform()); };
        return !under(FollowCam) && !under(TopView) && !under(CloudCam);
    });
}

void CameraDuty::Apply() {
    const bool cloud = CloudCam && CloudCam->activeInHierarchy();
    const bool view = !cloud && SceneView();
    const bool house = !cloud && !view && indoors();
    const bool outside = !cloud && !view && !house;
    if (HouseCam && HouseCam->enabled() != house) HouseCam->SetEnabled(house);
    SetActive(FollowCam, outside);
    SetActive(TopView, outside);
    bool followDrawing = false;
    if (outside && FollowCam)
        if (auto* cam = FollowCam->GetComponent<engine::Camera>()) followDrawing = cam->enabled();
    // Hidden mid-drag, the zone gets no pointer-leave: end the drag here.
    if (DragZone && DragZone->activeSelf() && !followDrawing && Rig) Rig->EndCameraDrag();
    SetActive(DragZone, followDrawing);
}

}  // namespace pet
