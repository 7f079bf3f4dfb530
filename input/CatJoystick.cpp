/*
 * Turns the pointer's offset from the stick's centre into walking velocity for a rigid body.
 * Pointer events mostly store state: Aim sets stick_, a vector no longer than 1, and Release
 * clears it. FixedUpdate reads that state each physics step, converts it to a floor direction as
 * the current camera sees it, and sets the body's velocity and rotation. When a condition for
 * walking fails it calls Stop, which acts once per walk because steering_ guards it.
 */
#include "input/CatJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/IsDragging.h"

namespace pet {

using engine::Vector2;
using engine::Vector3;

namespace {

Vector3 Flat(Vector3 v) { return Vector3{v.x, 0, v.z}.normalized(); }

// The view's floor directions: screen-up and screen-right as seen from the drawing camera.
// A camera looking straight down uses its own up for screen-up.
void ViewBasis(Vector3& forward, Vector3& right) {
    // World axes stand in when there is no camera or neither of its directions has a floor part.
    forward = Vector3::forward();
    right = Vector3::right();
    engine::Camera* cam = engine::Camera::current();
    if (!cam) return;
    engine::Transform* t = cam->transform();
    Vector3 f = Flat(t->forward());
    if (f.sqrMagnitude() < 1e-6f) f = Flat(t->up());
    if (f.sqrMagnitude() < 1e-6f) return;
    forward = f;
    // With f along +z, up cross f is +x, so right lies to the right of forward; swapping the
    // operands would mirror the steering.
    right = Vector3::Cross(Vector3::up(), f);
}

}  // namespace

float CatJoystick::Radius() const {
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) {
        const float r = rect->ScreenRect().width * 0.5f;
        // A rect of almost no width falls through to 100, because Aim divides by this radius.
        if (r > 1) return r;
    }
    return 100;
}

Vector2 CatJoystick::ScreenCentre() const {
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) return rect->ScreenRect().center();
    return {};
}

// The reverse of steering: `world` is a direction, not a position, and the result is the point on
// the stick's rim that walks the cat that way.
Vector2 CatJoystick::ScreenPointFor(Vector3 world) const {
    Vector3 forward, right;
    ViewBasis(forward, right);
    const Vector3 d = Flat(world);
    Vector2 push{Vector3::Dot(d, right), Vector3::Dot(d, forward)};
    push = push.normalized();
    return ScreenCentre() + push * Radius();
}

void CatJoystick::OnPointerDown(engine::PointerEventData& data) {
    held_ = true;
    Aim(data.position);
}

void CatJoystick::OnDrag(engine::PointerEventData& data) {
    if (held_) Aim(data.position);
}

void CatJoystick::OnPointerUp(engine::PointerEventData&) { Release(); }

void CatJoystick::OnDisable() {
    Release();
    // Release alone would leave the cat moving, since the stopping is otherwise done by
    // FixedUpdate.
    Stop();
}

void CatJoystick::Aim(Vector2 screen) {
    // With radius 100, an offset of (30, 40) gives (0.3, 0.4), a push of 0.5; an offset of (200,
    // 0) is cut to (1, 0).
    Vector2 push = (screen - ScreenCentre()) / Radius();
    if (push.magnitude() > 1) push = push.normalized();
    stick_ = push;
    if (Knob) Knob->anchoredPosition = push * knobTravel;
}

void CatJoystick::Release() {
    held_ = false;
    stick_ = {};
    if (Knob) Knob->anchoredPosition = {};
}

bool CatJoystick::paused() const {
    if (IsDragging::IsDraggingItem) return true;
    return engine::AnyObjectOfType<engine::PlayableDirector>(
        [](engine::PlayableDirector* d) { return d->isActiveAndEnabled() && d->state() == engine::PlayState::Playing; });
}

// The cat's animator hears "Walk" while the stick moves it, for a walking clip.
void CatJoystick::SetWalking(bool walking) {
    steering_ = walking;
    if (Cat)
        if (auto* animator = Cat->gameObject()->GetComponent<engine::Animator>()) animator->SetBool("Walk", walking);
}

void CatJoystick::Stop() {
    // Only a walk begun here is stopped, so motion given to the body by other code is not
    // cancelled while the stick is idle.
    if (!steering_) return;
    SetWalking(false);
    if (!Cat) return;
    const Vector3 v = Cat->linearVelocity();
    // The vertical speed is kept, so a fall goes on undisturbed.
    Cat->SetLinearVelocity({0, v.y, 0});
}

void CatJoystick::FixedUpdate() {
    const float push = stick_.magnitude();
    const bool frozen = Cat && engine::HasAny(Cat->constraints(), engine::RigidbodyConstraints::FreezePosition);
    // paused() is tested last because it searches the scene's objects; the cheaper tests spare
    // that search while the stick is idle.
    if (!held_ || push <= deadZone || !Cat || frozen || paused()) {
        Stop();
        return;
    }
    Vector3 forward, right;
    ViewBasis(forward, right);
    const Vector3 dir = (right * stick_.x + forward * stick_.y).normalized();
    // The push is not rescaled past the dead zone: a push of 0.5 walks at half of walkSpeed, and
    // walking starts at the speed for a push just above deadZone.
    const float speed = walkSpeed * std::min(push, 1.0f);
    const Vector3 v = Cat->linearVelocity();
    Cat->SetLinearVelocity({dir.x * speed, v.y, dir.z * speed});
    const engine::Quaternion facing = engine::Quaternion::LookRotation(dir);
    // Turns by at most turnSpeed times the step, so the cat may move in the new direction before
    // it fully faces it.
    Cat->MoveRotation(engine::Quaternion::RotateTowards(Cat->rotation(), facing, turnSpeed * engine::Time::deltaTime()));
    if (!steering_) SetWalking(true);
}

}  // namespace pet
