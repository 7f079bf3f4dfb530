#pragma once
#include "engine/base/Screen.h"
#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {

// A perspective camera looking along its transform's forward (+z), with +x right and +y up
// on screen.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int depth = 0;           // among enabled cameras, the highest depth draws last (on top)

    // The enabled camera on an active object tagged "MainCamera" (the first one found), or null.
    static Camera* main();
    // The camera drawing now: the main camera, else the enabled camera with the highest depth.
    static Camera* current();

    float aspect() const;
    // Screen point (pixels) to a ray from the camera's position through that point.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ScreenPointToRay(Vector2 screenPoint) const { return ScreenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0}); }
    // World point to screen pixels; z is the depth in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;  // z: distance in front of the camera
};

}  // namespace engine
