#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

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

// An animation controller's parameters. There is no state machine here: the parameters are
// the observable state, and every call is kept in a journal that tests and the runner read.
// Parameters come into being when first set; setting a name as another type than it was first
// used as is an error line and changes nothing. Triggers stay set until ResetTrigger.
// Enabling and disabling (SetEnabled or the object's activation) are journalled as Enabled.
class Animator : public Component {
public:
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

    std::map<std::string, Parameter, std::less<>> parameters_;
    std::vector<AnimatorCall> journal_;
};

}  // namespace engine
