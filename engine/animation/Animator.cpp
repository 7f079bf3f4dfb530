#include "engine/animation/Animator.h"

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Float: return "Float";
    }
    return "?";
}
}  // namespace

const char* AnimatorCallKindName(AnimatorCall::Kind kind) {
    switch (kind) {
        case AnimatorCall::Kind::SetBool: return "SetBool";
        case AnimatorCall::Kind::SetTrigger: return "SetTrigger";
        case AnimatorCall::Kind::ResetTrigger: return "ResetTrigger";
        case AnimatorCall::Kind::SetInteger: return "SetInteger";
        case AnimatorCall::Kind::SetFloat: return "SetFloat";
        case AnimatorCall::Kind::Enabled: return "Enabled";
    }
    return "?";
}

void Animator::Note(AnimatorCall::Kind kind, std::string_view name, float value) {
    auto& t = Runtime::current().time();
    journal_.push_back({kind, std::string(name), value, t.time, t.frameCount, isActiveAndEnabled()});
}

bool Animator::Set(std::string_view name, AnimatorParameterType type, float value, AnimatorCall::Kind kind) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        it = parameters_.emplace(std::string(name), Parameter{type, value}).first;
    } else if (it->second.type != type) {
        Log::Error("Animator on " + this->name() + ": parameter '" + std::string(name) + "' is of type " +
                   TypeName(it->second.type) + ", not " + TypeName(type));
        return false;
    }
    it->second.value = value;
    Note(kind, name, value);
    return true;
}

const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return nullptr;
    // Reading a trigger as a bool tells whether it is set, as those engines allow.
    bool readable = it->second.type == type ||
                    (type == AnimatorParameterType::Bool && it->second.type == AnimatorParameterType::Trigger);
    if (!readable) {
        Log::Error("Animator on " + this->name() + ": parameter '" + std::string(name) + "' is of type " +
                   TypeName(it->second.type) + ", not " + TypeName(type));
        return nullptr;
    }
    return &it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    Set(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f, AnimatorCall::Kind::SetBool);
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Bool);
    return p && p->value != 0;
}

void Animator::SetTrigger(std::string_view name) {
    Set(name, AnimatorParameterType::Trigger, 1, AnimatorCall::Kind::SetTrigger);
}

void Animator::ResetTrigger(std::string_view name) {
    Set(name, AnimatorParameterType::Trigger, 0, AnimatorCall::Kind::ResetTrigger);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Trigger);
    return p && p->value != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    Set(name, AnimatorParameterType::Int, static_cast<float>(value), AnimatorCall::Kind::SetInteger);
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Int);
    return p ? static_cast<int>(p->value) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    Set(name, AnimatorParameterType::Float, value, AnimatorCall::Kind::SetFloat);
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Float);
    return p ? p->value : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const { return parameters_.find(name) != parameters_.end(); }

std::vector<AnimatorCall> Animator::CallsFor(std::string_view name) const {
    std::vector<AnimatorCall> out;
    for (auto& c : journal_)
        if (c.parameter == name) out.push_back(c);
    return out;
}

void Animator::OnEnable() { Note(AnimatorCall::Kind::Enabled, "", 1); }
void Animator::OnDisable() { Note(AnimatorCall::Kind::Enabled, "", 0); }

}  // namespace engine
