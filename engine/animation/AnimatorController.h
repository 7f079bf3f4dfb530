#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

// A bool parameter that must have `value`, or a trigger that must be set (value true). A
// transition that fires resets the triggers it tested, as mainstream controllers do.
struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorTransition {
    std::string from;  // a state's name, or AnimatorController::kAnyState
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; none means "always" (with an exit time)
    float duration = 0.15f;                     // seconds of blending from the pose left behind
    float exitTime = -1;                        // normalised time of `from` before which it waits; < 0: none

    AnimatorTransition& When(std::string parameter) {
        conditions.push_back({std::move(parameter), true});
        return *this;
    }
    AnimatorTransition& WhenNot(std::string parameter) {
        conditions.push_back({std::move(parameter), false});
        return *this;
    }
    AnimatorTransition& Blend(float seconds) {
        duration = seconds;
        return *this;
    }
    // Once the state's clip has played through (for a looped clip, its first pass).
    AnimatorTransition& AtEnd() {
        exitTime = 1;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
};

// The states and transitions an Animator plays; a plain value that many animators may share.
// The first state is the entry state, where the animator starts at every enable. Each frame
// at most one transition fires: those from any state first, then the current state's, each
// in the order added. A transition from any state never goes to the state already playing.
class AnimatorController {
public:
    static constexpr const char* kAnyState = "Any";

    AnimatorController& State(std::string name, AnimationClip clip, float speed = 1);
    // The returned transition is for chaining (.When, .Blend, .AtEnd) before the next call.
    AnimatorTransition& Transition(std::string from, std::string to);

    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int FindState(const std::string& name) const;  // -1 when unknown

private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

// Ready-made controllers and clips for the common cases, one line each in scene code.
namespace clips {

// "Closed" (entry: the rest pose), "Opening" and "Closing". Opening turns the object at `path`
// by `openEuler` degrees about its own pivot (put the pivot on the hinge) over `seconds`;
// closing turns it back. `openParam` and `closeParam` may be bools or triggers.
AnimatorController Swing(std::string path, Vector3 openEuler, std::string openParam = "Open",
                         std::string closeParam = "Close", float seconds = 0.5f);
// Swing about a hinge off the object's pivot: `hingeOffset` is the hinge's offset from the
// object's position along its own axes at rest, in its parent's units (half its width to one
// side). The object turns by `openEuler` (one axis) and moves along the arc so that the hinge
// stays put.
AnimatorController Hinge(std::string path, Vector3 hingeOffset, Vector3 openEuler, std::string openParam = "Open",
                         std::string closeParam = "Close", float seconds = 0.5f);
// Only the opening swing of Hinge, as a clip (a door that opens when its animator wakes).
AnimationClip HingeClip(std::string path, Vector3 hingeOffset, Vector3 openEuler, float seconds = 0.5f,
                        bool closing = false);
// The same with a move by `offset` (a pipe going in, a drawer).
AnimatorController Slide(std::string path, Vector3 offset, std::string openParam = "Open",
                         std::string closeParam = "Close", float seconds = 0.5f);
// The same with the scale multiplied from `closedScale` to `openScale` (water rising).
AnimatorController Grow(std::string path, Vector3 closedScale, Vector3 openScale, std::string openParam = "Open",
                        std::string closeParam = "Close", float seconds = 1.0f);
// "Off" (entry: rest pose) and "On" playing `onClip` while `onParam` holds, back at `offParam`.
AnimatorController Toggle(AnimationClip onClip, std::string onParam = "Open", std::string offParam = "Close");
// One state playing `clip` from every enable (a door that opens when its animator is switched on).
AnimatorController Play(AnimationClip clip);

// Looped clips: a shake of `path` by up to `amplitude` back and forth, `period` seconds a cycle;
// a steady spin by `degreesPerSecond` about the local axes; a swell of the scale by `amount`
// (0.1 = 10%); a bob up and down by `height`.
AnimationClip Shake(std::string path, Vector3 amplitude, float period = 0.1f);
AnimationClip Spin(std::string path, Vector3 degreesPerSecond);
AnimationClip Pulse(std::string path, float amount, float period = 1.0f);
AnimationClip Bob(std::string path, float height, float period = 1.0f);

}  // namespace clips

}  // namespace engine
