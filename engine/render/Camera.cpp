/*
 * Picks the camera in use and converts between screen pixels and world space. The three
 * conversions share one model: pixels map to -1..1 across the screen, scaled by the tangent of
 * half the vertical field of view (and by the aspect for x), in a frame the transform turns and
 * moves. Clip planes play no part.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

// Both walk the cameras in place: they are asked every frame (taps, drags, the cat's stick).
Camera* Camera::main() {
    Camera* found = nullptr;
    detail::ForEachInstance<Camera>(false, [&](Camera* c) {
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) found = c;
        // Going on only while nothing is found keeps the first match from being overwritten.
        return found == nullptr;
    });
    return found;
}

Camera* Camera::current() {
    if (Camera* m = main()) return m;
    Camera* best = nullptr;
    detail::ForEachInstance<Camera>(false, [&](Camera* c) {
        // The strict comparison leaves the camera met first in place when depths are equal.
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
        return true;
    });
    return best;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Ray Camera::ScreenPointToRay(Vector3 sp) const {
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // On a screen 1920 wide, x 480 gives -0.5 and x 960 gives 0.
    float nx = (sp.x / static_cast<float>(Screen::width())) * 2.0f - 1.0f;
    float ny = (sp.y / static_cast<float>(Screen::height())) * 2.0f - 1.0f;
    Transform* t = transform();
    Quaternion r = t->rotation();
    Vector3 dir = r * Vector3{nx * tanHalf * aspect(), ny * tanHalf, 1.0f};
    return {t->position(), dir.normalized()};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Transform* t = transform();
    Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A point level with the eye has no projection; this avoids dividing by almost zero.
    if (std::fabs(local.z) < 1e-6f) return {0, 0, local.z};
    // Behind the camera the negative z mirrors x and y, so check the returned z before using the
    // pixel.
    float nx = local.x / (local.z * tanHalf * aspect());
    float ny = local.y / (local.z * tanHalf);
    return {(nx + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ny + 1.0f) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 sp) const {
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float nx = (sp.x / static_cast<float>(Screen::width())) * 2.0f - 1.0f;
    float ny = (sp.y / static_cast<float>(Screen::height())) * 2.0f - 1.0f;
    // sp.z is measured along forward, not along the ray; 0 gives the camera's own position.
    Vector3 local{nx * tanHalf * aspect() * sp.z, ny * tanHalf * sp.z, sp.z};
    return transform()->position() + transform()->rotation() * local;
}

}  // namespace engine
