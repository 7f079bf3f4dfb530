#include "engine/pointer/ColliderPresses.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// The live components of an object, its Transform aside, collected before any of them runs.
void AddReceivers(GameObject* go, std::vector<Ref<Component>>& out) {
    if (!go) return;
    for (auto& c : go->components())
        if (c.get() != go->transform() && c->isActiveAndEnabled()) out.emplace_back(c.get());
}

}  // namespace

void ColliderPresses::PointerEvents() {
    if (Input::GetMouseButtonDown(0)) {
        pressed_ = nullptr;
        pressedBody_ = nullptr;
        Camera* cam = Camera::main();
        PhysicsWorld* world = Runtime::current().Find<PhysicsWorld>();
        RaycastHit hit;
        if (cam && world &&
            world->Raycast(cam->ScreenPointToRay(Input::mousePosition()), cam->farClipPlane,
                           Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, &hit)) {
            pressed_ = hit.collider->gameObject();
            if (hit.rigidbody && hit.rigidbody->gameObject() != hit.collider->gameObject())
                pressedBody_ = hit.rigidbody->gameObject();
            Send(true);
        }
    } else if (Input::GetMouseButtonUp(0)) {
        Send(false);
        pressed_ = nullptr;
        pressedBody_ = nullptr;
    }
}

void ColliderPresses::Send(bool down) {
    // A receiver may press again (a scripted tap from inside a handler): it then collects into
    // a buffer of its own.
    std::vector<Ref<Component>> receivers;
    receivers.swap(receivers_);
    receivers.clear();
    AddReceivers(pressed_.get(), receivers);
    AddReceivers(pressedBody_.get(), receivers);
    for (auto& r : receivers) {
        if (!r || !r->isActiveAndEnabled()) continue;
        if (down) r->OnMouseDown();
        else r->OnMouseUp();
    }
    receivers.clear();
    receivers_.swap(receivers);
}

}  // namespace engine
