#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Int, Float };

// One call made on an animator, as written in its journal.
struct AnimatorCall {
    enum class Kind { SetBool, SetTrigger, ResetTrigger, SetInteger, SetFloat, Enabled };
    Kind kind = Kind::SetBool;
    std::string parameter;   // "" for Enabled
    float value = 0;         // bools, triggers and Enabled as 0 or 1 (ResetTrigger 0)
    double time = 0;         // game time of the call
    uint64_t frame = 0;
    bool live = true;        // the animator was enabled on an active object at the time
};

const char* AnimatorCallKindName(AnimatorCall::Kind kind);  // "SetBool", ...

class AnimationWorld;
class Transform;

// An animation controller: parameters, and the states and keyframed clips of its controller
// played on its object's transform and its children's. Calls are kept in a journal that tests
// and the runner read: the latest kJournalKept at least (older ones are dropped in batches, so
// a game that sets a bool every frame does not grow without end). Parameters come into being when first set; setting a name as
// another type than it was first used as is an error line and changes nothing. Triggers stay
// set until ResetTrigger or until a transition that tests them fires. Enabling and disabling
// (SetEnabled or the object's activation) are journalled as Enabled.
//
// With a controller, each enable starts the entry state from its beginning; each frame (see
// AnimationWorld) a transition may fire, the state's clip moves on by the frame's game time,
// and every transform property that any of the controller's clips drives is posed: from the
// playing clip, or its rest pose (the pose it had when the animator first ran) where that
// clip has no curve for it. Disabled, the pose stays where it was. Game code should not move
// a property the clips drive; animate a child instead.
class Animator : public Component {
public:
    Animator() = default;
    ~Animator() override;

    // Replaces the controller (null: parameters only) and starts its entry state. Transitions
    // naming unknown states are error lines and are left out; so are clip paths without an
    // object, when the animator first runs.
    void SetController(AnimatorController controller);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    // The playing state's name ("" without a controller) and the seconds spent in it.
    const std::string& currentState() const;
    float stateTime() const { return stateTime_; }
    bool isBlending() const { return blendLength_ > 0; }
    // The animation service's step: one frame of `dt` seconds of game time.
    void Advance(float dt);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;          // false when never set
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;        // 0 when never set
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;        // 0 when never set
    bool HasParameter(std::string_view name) const;

    static constexpr size_t kJournalKept = 256;
    const std::vector<AnimatorCall>& journal() const { return journal_; }
    // The calls naming one parameter, in order.
    std::vector<AnimatorCall> CallsFor(std::string_view name) const;
    void ClearJournal() { journal_.clear(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Parameter {
        AnimatorParameterType type;
        float value = 0;
    };
    bool Set(std::string_view name, AnimatorParameterType type, float value, AnimatorCall::Kind kind);
    const Parameter* Find(std::string_view name, AnimatorParameterType type) const;
    void Note(AnimatorCall::Kind kind, std::string_view name, float value);

    struct Binding {
        Ref<Transform> target;
        ClipProperty property = ClipProperty::Position;
        Vector3 rest, value, from;  // positions, scales or unused for rotations
        Quaternion restQ, valueQ, fromQ;
    };
    struct CurveLink {
        const ClipCurve* curve;
        int binding;
    };
    struct TransitionLink {
        int from;  // -1: any state
        int to;
        const AnimatorTransition* transition;
    };
    void Start() override;
    void Bind();
    bool Holds(const AnimatorTransition& t) const;
    void TryTransition();
    void Sample();
    void Write();

    std::map<std::string, Parameter, std::less<>> parameters_;
    std::vector<AnimatorCall> journal_;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<TransitionLink> transitions_;
    std::vector<Binding> bindings_;
    std::vector<std::vector<CurveLink>> stateCurves_;  // per state
    bool bound_ = false;
    int state_ = -1;
    float stateTime_ = 0;   // seconds in the state
    float playTime_ = 0;    // seconds of its clip played (times the state's speed)
    float blendTime_ = 0;
    float blendLength_ = 0;  // > 0 while blending
    AnimationWorld* world_ = nullptr;
    int slot_ = -1;
    friend class AnimationWorld;
};

}  // namespace engine
