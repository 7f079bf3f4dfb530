/*
 * Splits a drag between two clocks: Update reads presses and releases once per frame, while
 * FixedUpdate moves the body once per physics step. Pick fixes a plane and an offset at the press;
 * each later step meets that plane with the current pointer ray, adds the offset, passes the sum
 * through Limited and moves the body part of the way. The `dragging` flag, raised by Pick and
 * lowered at release, gates the physics half.
 */
#include "kitchen/Draggable3DItem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace pet {

using engine::Vector3;

void Draggable3DItem::Awake() {
    rb = GetComponent<engine::Rigidbody>();
    if (rb) rb->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    cam = engine::Camera::main();
    if (!rb) engine::Log::Error("Draggable3DItem on '" + name() + "': no Rigidbody to move; it cannot be dragged");
    if (!cam) engine::Log::Error("Draggable3DItem on '" + name() + "': no main camera; it cannot be dragged");
}

void Draggable3DItem::Update() {
    if (engine::Input::PrimaryDown()) Pick();
    if (engine::Input::PrimaryUp() && dragging) {
        dragging = false;
        // Whatever the body's gravity was before the pick.
        if (rb) rb->SetUseGravity(true);
    }
}

void Draggable3DItem::Pick() {
    if (!rb || !cam) return;
    const engine::Ray ray = cam->ScreenPointToRay(engine::Input::PrimaryPosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit)) return;
    engine::GameObject* touched = hit.collider->gameObject();
    // The ray's first hit must be this very object, so one in front blocks the pick, and so does a
    // collider sitting on a child object.
    if (!draggables.Contains(touched->layer()) || touched != gameObject()) return;

    dragging = true;
    rb->SetUseGravity(false);
    dragPlane = engine::Plane(cam->transform()->forward(), hit.point);
    // The hit point itself, unless the plane is degenerate: then the ray's origin (enter is 0).
    float enter = 0;
    dragPlane.Raycast(ray, enter);
    // Keeps the object from jumping to the finger: pressed at x 2.3 with its position at x 2, the
    // offset is -0.3, and a finger point at 3.3 later gives 3.
    dragOffset = transform()->position() - ray.GetPoint(enter);
    rb->SetLinearVelocity(Vector3::zero());
    rb->SetAngularVelocity(Vector3::zero());
}

Vector3 Draggable3DItem::Limited(Vector3 target) const {
    target.y = std::max(target.y, groundY);
    if (!Vector3::Approximately(moveBounds.size(), Vector3::zero())) {
        const Vector3 lo = moveBounds.min(), hi = moveBounds.max();
        target.x = engine::Mathf::Clamp(target.x, lo.x, hi.x);
        target.y = engine::Mathf::Clamp(target.y, std::max(groundY, lo.y), hi.y);
        target.z = engine::Mathf::Clamp(target.z, lo.z, hi.z);
    }
    if (useAxisLimits) {
        target.x = engine::Mathf::Clamp(target.x, minX, maxX);
        target.y = engine::Mathf::Clamp(target.y, minY, maxY);
        target.z = engine::Mathf::Clamp(target.z, minZ, maxZ);
    }
    return target;
}

void Draggable3DItem::FixedUpdate() {
    if (!dragging || !rb || !cam) return;
    const engine::Ray ray = cam->ScreenPointToRay(engine::Input::PrimaryPosition());
    float enter = 0;
    // Parallel to the plane, or meeting it behind the camera: no move this step.
    if (!dragPlane.Raycast(ray, enter)) return;
    const Vector3 target = Limited(ray.GetPoint(enter) + dragOffset);
    const Vector3 p = rb->position();
    // A share of the remaining gap, so the glide slows near the target: 0.02 s × 10 covers 0.2 of
    // it. The clamp at 1 prevents overshooting.
    const float f = std::clamp(engine::Time::fixedDeltaTime() * moveSmoothness, 0.0f, 1.0f);
    rb->MovePosition(p + (target - p) * f);
}

}  // namespace pet
