#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// What a curve drives on its transform. Rotation keys are Euler angles in degrees (local).
enum class ClipProperty { Position, Rotation, Scale };

struct Keyframe {
    float time = 0;  // seconds from the clip's start
    Vector3 value;
};

// One local property of one transform over time: linear between keys, the first key's value
// before it and the last key's after it. Rotations interpolate their Euler angles, so a key
// of 360 after one of 0 is a whole turn.
struct ClipCurve {
    std::string path;  // "" for the animator's own object, else child names joined by '/'
    ClipProperty property = ClipProperty::Position;
    // Values are offsets from the pose the transform had when its animator first ran: added
    // to the position along the object's own axes at rest, turned after the rotation,
    // multiplied into the scale. So a relative clip fits an object however it was placed.
    bool relative = false;
    std::vector<Keyframe> keys;  // ascending times, at least one

    Vector3 Sample(float time) const;
};

// Keyframed curves on an object's transform and its children's. Its length is the last key's
// time over all curves. A looped clip starts over at its end; a clip played once holds its end.
class AnimationClip {
public:
    bool loop = false;

    static AnimationClip Once() { return AnimationClip{}; }
    static AnimationClip Looped() {
        AnimationClip c;
        c.loop = true;
        return c;
    }

    // Absolute local values.
    AnimationClip& Position(std::string path, std::vector<Keyframe> keys);
    AnimationClip& Rotation(std::string path, std::vector<Keyframe> keys);  // Euler degrees
    AnimationClip& Scale(std::string path, std::vector<Keyframe> keys);
    // Offsets from the rest pose (see ClipCurve::relative).
    AnimationClip& Move(std::string path, std::vector<Keyframe> keys);
    AnimationClip& Turn(std::string path, std::vector<Keyframe> keys);     // Euler degrees
    AnimationClip& Stretch(std::string path, std::vector<Keyframe> keys);  // scale factors
    // Keys out of order or none: an error line, and the curve is left out.
    AnimationClip& Add(ClipCurve curve);

    const std::vector<ClipCurve>& curves() const { return curves_; }
    float length() const { return length_; }
    // The time within the clip after `elapsed` seconds of playing it.
    float ClipTime(float elapsed) const;

private:
    std::vector<ClipCurve> curves_;
    float length_ = 0;
};

}  // namespace engine
