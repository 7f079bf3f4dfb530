/*
 * Blends the house camera between two aims. LateUpdate picks the view from the cat's z and moves
 * two values towards it: t, from 0 (room) to 1 (counter), and lookX. Aim turns both into rotation,
 * field of view and the scale of keepSize, while Bounds fits the drag box to the chosen view.
 */
#include "input/HouseView.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/IsDragging.h"
#include "kitchen/PickAndDragCore.h"

namespace pet {

using engine::Vector3;

namespace {

// The rig counts as at home within this (it is put there, never moved a little).
constexpr float kAtHome = 0.01f;
// How fast the counter view's aim follows the cat along the counter, in units per second.
constexpr float kFollowSpeed = 6;

}  // namespace

// Starts settled in one view, with no turn. A cat between leaveZ and enterZ starts in the room
// view.
void HouseView::Start() {
    counter = cat && cat->position().z > enterZ;
    t = counter ? 1.0f : 0.0f;
    lookX = cat ? engine::Mathf::Clamp(cat->position().x, minX, maxX) : 0;
    // The original box must be saved before Bounds runs, since Bounds overwrites it.
    if (drag) {
        roomMin = drag->minBounds;
        roomMax = drag->maxBounds;
    }
    Aim();
    Bounds();
}

void HouseView::LateUpdate() {
    if (!cat || IsDragging::IsDraggingItem) return;
    if (Vector3::Distance(transform()->position(), home) > kAtHome) return;
    const Vector3 at = cat->position();
    // Two thresholds stop flicker at the border: with 5.3 and 4.9, a cat at 5.1 keeps whichever
    // view it already has.
    if (!counter && at.z > enterZ) counter = true;
    else if (counter && at.z < leaveZ) counter = false;
    const float dt = engine::Time::deltaTime();
    // A turn time of zero or less gives a step of 1, so the view changes in a single frame.
    const float step = turnSeconds > 0 ? dt / turnSeconds : 1.0f;
    t = engine::Mathf::MoveTowards(t, counter ? 1.0f : 0.0f, step);
    lookX = engine::Mathf::MoveTowards(lookX, engine::Mathf::Clamp(at.x, minX, maxX), kFollowSpeed * dt);
    Aim();
    Bounds();
}

// Follows the counter flag, not t, so the box changes at once while the camera is still turning.
// With lookX at 0 and a half width of 2.6, x runs from -2.6 to 2.6, cut to the room's box.
void HouseView::Bounds() {
    if (!drag) return;
    if (!counter) {
        drag->minBounds = roomMin;
        drag->maxBounds = roomMax;
        return;
    }
    drag->minBounds = {std::max(roomMin.x, lookX - counterHalfX), roomMin.y, std::max(roomMin.z, counterFrontZ)};
    drag->maxBounds = {std::min(roomMax.x, lookX + counterHalfX), roomMax.y, roomMax.z};
}

void HouseView::Aim() {
    // Eased, so that the turn starts and ends gently.
    const float s = t * t * (3 - 2 * t);
    const Vector3 counterLook{lookX, counterY, counterZ};
    const Vector3 look = roomLook + (counterLook - roomLook) * s;
    const Vector3 from = transform()->position();
    // An aim on top of the camera gives no direction, so the old rotation is kept.
    if ((look - from).sqrMagnitude() > 1e-6f)
        transform()->SetRotation(engine::Quaternion::LookRotation((look - from).normalized(), Vector3::up()));
    const float fov = roomFov + (counterFov - roomFov) * s;
    if (camera) camera->fieldOfView = fov;
    if (keepSize) {
        constexpr float kHalfDegree = 0.5f * engine::Mathf::Deg2Rad;
        // Size on screen goes with 1 / tan(half the angle). Going from 55 to 22 degrees gives a
        // scale of about 0.37, and the room view gives exactly 1.
        const float k = std::tan(fov * kHalfDegree) / std::tan(roomFov * kHalfDegree);
        keepSize->SetLocalScale({k, k, k});
    }
}

}  // namespace pet
