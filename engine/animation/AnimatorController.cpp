/*
 * Builds the state graphs that an Animator plays, and ready-made clips to put in them. State and
 * Transition append to two lists: State checks its input at once, while Transition accepts any
 * names and leaves unknown ones to be found when an Animator takes the controller. Swing, Hinge
 * and Slide share the graph made by OpenClose and differ only in their clips, while Grow, Toggle
 * and Play lay out their own.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/math/Quaternion.h"

namespace engine {

// A refused state is logged and left out, but the chain goes on, so later calls still add theirs.
// The first state accepted gets index 0 and is the entry state.
AnimatorController& AnimatorController::State(std::string name, AnimationClip clip, float speed) {
    if (name == kAnyState || name.empty() || FindState(name) >= 0) {
        Log::Error("AnimatorController: a state needs a new name other than '" + std::string(kAnyState) + "', not '" +
                   name + "'");
        return *this;
    }
    // The finite test is needed for NaN, which would pass the comparison with 0.
    if (!std::isfinite(speed) || speed < 0) {
        Log::Error("AnimatorController: state '" + name + "' needs a speed of 0 or more");
        speed = 1;
    }
    states_.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

// The reference points into transitions_, and the next call may reallocate that vector, so finish
// chaining before adding another transition.
AnimatorTransition& AnimatorController::Transition(std::string from, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace clips {

namespace {
AnimatorController OpenClose(AnimationClip opening, AnimationClip closing, std::string openParam,
                             std::string closeParam) {
    AnimatorController c;
    // The Closed clip has no curves, so driven properties sit at their rest pose. No transition
    // leads back to Closed: after closing, the graph stays in Closing until openParam holds again.
    c.State("Closed", AnimationClip::Once()).State("Opening", std::move(opening)).State("Closing", std::move(closing));
    c.Transition("Closed", "Opening").When(openParam);
    c.Transition("Closing", "Opening").When(openParam);
    c.Transition("Opening", "Closing").When(closeParam);
    return c;
}

std::vector<Keyframe> Ramp(Vector3 from, Vector3 to, float seconds) { return {{0, from}, {seconds, to}}; }
}  // namespace

AnimatorController Swing(std::string path, Vector3 openEuler, std::string openParam, std::string closeParam,
                         float seconds) {
    return OpenClose(AnimationClip::Once().Turn(path, Ramp({}, openEuler, seconds)),
                     AnimationClip::Once().Turn(path, Ramp(openEuler, {}, seconds)), std::move(openParam),
                     std::move(closeParam));
}

// Turning the object about its own pivot carries the hinge from hingeOffset to the rotated offset,
// and the move key adds the difference back. With hingeOffset (-0.5, 0, 0) and a half turn about
// y, the hinge would land at (0.5, 0, 0), so the last move is (-1, 0, 0).
AnimationClip HingeClip(std::string path, Vector3 hingeOffset, Vector3 openEuler, float seconds, bool closing) {
    // Enough keys that the straight steps between them stay on the arc to the eye.
    constexpr int kSteps = 8;
    std::vector<Keyframe> turn, move;
    for (int i = 0; i <= kSteps; ++i) {
        float f = static_cast<float>(i) / kSteps;
        // Key times rise either way; only the angles run backwards. At i = 2, f is 0.25: a quarter
        // of the turn when opening, three quarters when closing.
        Vector3 angles = openEuler * (closing ? 1 - f : f);
        turn.push_back({f * seconds, angles});
        move.push_back({f * seconds, hingeOffset - Quaternion::Euler(angles) * hingeOffset});
    }
    return AnimationClip::Once().Turn(path, std::move(turn)).Move(path, std::move(move));
}

AnimatorController Hinge(std::string path, Vector3 hingeOffset, Vector3 openEuler, std::string openParam,
                         std::string closeParam, float seconds) {
    return OpenClose(HingeClip(path, hingeOffset, openEuler, seconds), HingeClip(path, hingeOffset, openEuler, seconds, true),
                     std::move(openParam), std::move(closeParam));
}

AnimatorController Slide(std::string path, Vector3 offset, std::string openParam, std::string closeParam,
                         float seconds) {
    return OpenClose(AnimationClip::Once().Move(path, Ramp({}, offset, seconds)),
                     AnimationClip::Once().Move(path, Ramp(offset, {}, seconds)), std::move(openParam),
                     std::move(closeParam));
}

// OpenClose does not fit here, because its empty Closed clip would show the rest scale instead of
// closedScale.
AnimatorController Grow(std::string path, Vector3 closedScale, Vector3 openScale, std::string openParam,
                        std::string closeParam, float seconds) {
    // The closed state holds the closed scale too, so the object starts at it.
    AnimatorController c;
    c.State("Closed", AnimationClip::Once().Stretch(path, {{0, closedScale}}))
        .State("Opening", AnimationClip::Once().Stretch(path, Ramp(closedScale, openScale, seconds)))
        .State("Closing", AnimationClip::Once().Stretch(path, Ramp(openScale, closedScale, seconds)));
    c.Transition("Closed", "Opening").When(openParam);
    c.Transition("Closing", "Opening").When(openParam);
    c.Transition("Opening", "Closing").When(std::move(closeParam));
    return c;
}

// A bool is not reset when a transition fires, so clear a bool onParam before setting offParam, or
// Off goes straight back to On.
AnimatorController Toggle(AnimationClip onClip, std::string onParam, std::string offParam) {
    AnimatorController c;
    c.State("Off", AnimationClip::Once()).State("On", std::move(onClip));
    c.Transition("Off", "On").When(std::move(onParam));
    c.Transition("On", "Off").When(std::move(offParam));
    return c;
}

AnimatorController Play(AnimationClip clip) {
    AnimatorController c;
    c.State("Play", std::move(clip));
    return c;
}

// Starts and ends at zero offset so the loop joins without a jump. A period of 0.1 puts the peaks
// at 0.025 and 0.075 seconds.
AnimationClip Shake(std::string path, Vector3 amplitude, float period) {
    float q = period / 4;
    return AnimationClip::Looped().Move(
        std::move(path), {{0, {}}, {q, amplitude}, {2 * q, {}}, {3 * q, amplitude * -1.0f}, {period, {}}});
}

AnimationClip Spin(std::string path, Vector3 degreesPerSecond) {
    // The clip lasts one whole turn of the fastest axis, so a spin about one axis has no seam.
    float biggest = std::fmax(std::fabs(degreesPerSecond.x), std::fmax(std::fabs(degreesPerSecond.y),
                                                                       std::fabs(degreesPerSecond.z)));
    // For (0, -90, 0) the clip lasts 4 seconds and ends at -360 degrees. With no speed at all, 1
    // second avoids dividing by zero.
    float seconds = biggest > 0 ? 360.0f / biggest : 1.0f;
    return AnimationClip::Looped().Turn(std::move(path), {{0, {}}, {seconds, degreesPerSecond * seconds}});
}

// The keys are factors around 1: an amount of 0.1 goes from 1 to 1.1 at half the period and back.
AnimationClip Pulse(std::string path, float amount, float period) {
    Vector3 one = Vector3::one();
    return AnimationClip::Looped().Stretch(std::move(path),
                                           {{0, one}, {period / 2, one * (1 + amount)}, {period, one}});
}

AnimationClip Bob(std::string path, float height, float period) {
    return AnimationClip::Looped().Move(std::move(path), {{0, {}}, {period / 2, {0, height, 0}}, {period, {}}});
}

}  // namespace clips

}  // namespace engine
