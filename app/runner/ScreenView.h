#pragma once
#include <string>

namespace engine {
class Runtime;
}

namespace pet::runner {

// What the player sees of one object: where it lies on the screen and whether it can be seen
// there (the `screen` query and `expect screen`).
struct ScreenView {
    bool active = false;  // false: the object is not active, and nothing below is set
    bool ui = false;      // a UI element (its rectangle) rather than a scene object (its bounds)
    // The bounds on screen in pixels, top-left origin as `tap` takes them; not clamped to the
    // screen. A scene object's are its drawn meshes' (its own and its active children's) and
    // its colliders', as the drawing camera projects them (corners behind it are left out).
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool visible = false;
    // Why it is hidden: "out of view", "behind the camera", "behind NAME" (a collider or an
    // opaque drawn object nearer on the line to its centre), "under UI element NAME", "covered
    // by NAME" (a UI element drawn over a UI element's centre), "no camera".
    std::string why;
};

// Looks at the object named `name` (active ones first, as every verb does). A scene object is
// judged at its aim point (the centre tap-object presses), a UI element at its rectangle's centre;
// the elements that cover are active, drawn (colour not fully transparent) and not the object's
// own children. False with `error` when there is no such object.
bool LookAt(engine::Runtime& rt, const std::string& name, ScreenView& out, std::string& error);

// "x0 y0 x1 y1 visible", "x0 y0 x1 y1 hidden (behind Counter)", "hidden (not active)".
std::string Describe(const ScreenView& view);

}  // namespace pet::runner
