/*
 * Plays a controller's states on an object's transforms and keeps named parameters that steer the
 * transitions. SetController resolves state names to indices; the first Advance after it binds
 * curves to transforms and records their rest poses. Each Advance then tries one transition, moves
 * the clocks, samples the state's clip into the bindings, mixes in the pose a blend started from,
 * and writes the result. Parameter calls are also logged in a journal with time, frame and whether
 * the animator was active.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/base/Log.h"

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
    // Trimming waits until the journal holds twice kJournalKept and then drops the oldest half, so
    // the cost of shifting entries is spread over many calls.
    if (journal_.size() >= 2 * kJournalKept)
        journal_.erase(journal_.begin(), journal_.begin() + static_cast<std::ptrdiff_t>(journal_.size() - kJournalKept));
    journal_.push_back({kind, std::string(name), value, t.time, t.frameCount, isActiveAndEnabled()});
}

// The first call on a name creates the parameter and fixes its type. A later call with another
// type logs an error, changes nothing and leaves no journal entry.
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

// An unknown name gives null without an error, which the getters turn into false or 0; a wrong
// type gives null with one.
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

// Returns copies, oldest first, of what the journal still holds. Enabling and disabling are logged
// under an empty name.
std::vector<AnimatorCall> Animator::CallsFor(std::string_view name) const {
    std::vector<AnimatorCall> out;
    for (auto& c : journal_)
        if (c.parameter == name) out.push_back(c);
    return out;
}

// Enabling restarts the controller at its first state with no blend, while parameters and recorded
// rest poses stay as they were.
void Animator::OnEnable() {
    Note(AnimatorCall::Kind::Enabled, "", 1);
    world_ = &Runtime::current().Get<AnimationWorld>();
    if (!controller_ && world_->clipsFor) world_->clipsFor(*this);  // sets and starts one
    Start();
    world_->Register(*this);
}

void Animator::OnDisable() {
    Note(AnimatorCall::Kind::Enabled, "", 0);
    if (world_) world_->Unregister(*this);
}

// Unregister ignores an animator whose slot is already -1, so one disabled before its destruction
// is not removed twice.
Animator::~Animator() {
    if (world_) world_->Unregister(*this);
}

// ---- states and clips ------------------------------------------------------------------

void Animator::SetController(AnimatorController controller) {
    SetController(std::make_shared<const AnimatorController>(std::move(controller)));
}

// Parameters survive a change of controller. Binding is put off to the next Advance, which reads
// the rest poses then and not at this call.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // A controller without states counts as none, so wherever controller_ is set, state 0 exists
    // for Start to choose.
    if (controller && controller->states().empty()) controller = nullptr;
    controller_ = std::move(controller);
    transitions_.clear();
    bound_ = false;
    if (controller_) {
        const AnimatorController& c = *controller_;
        // Transitions from any state are tried first, so they go first.
        for (int pass = 0; pass < 2; ++pass)
            for (const AnimatorTransition& t : c.transitions()) {
                bool any = t.from == AnimatorController::kAnyState;
                if (any != (pass == 0)) continue;
                int from = any ? -1 : c.FindState(t.from);
                int to = c.FindState(t.to);
                if ((!any && from < 0) || to < 0) {
                    Log::Error("Animator on " + name() + ": the transition from '" + t.from + "' to '" + t.to +
                               "' names a state the controller does not have");
                    continue;
                }
                // The link points into the controller's own transition list, which controller_
                // keeps alive; transitions_ therefore has to be rebuilt whenever controller_
                // changes.
                transitions_.push_back({from, to, &t});
            }
    }
    Start();
}

// Returns a reference into the controller, or to a static empty string when there is none, so it
// should not be held across a change of controller.
const std::string& Animator::currentState() const {
    static const std::string none;
    return controller_ && state_ >= 0 ? controller_->states()[static_cast<size_t>(state_)].name : none;
}

void Animator::Start() {
    state_ = controller_ ? 0 : -1;
    stateTime_ = playTime_ = blendTime_ = blendLength_ = 0;
}

// Gives each driven pair of transform and property one binding, shared by the states that drive
// it, and lists per state which curve feeds which binding. The curve pointers reach into the
// controller, so they too last only as long as it does.
void Animator::Bind() {
    bound_ = true;
    std::vector<Binding> old = std::move(bindings_);
    bindings_.clear();
    stateCurves_.assign(controller_->states().size(), {});
    for (size_t s = 0; s < controller_->states().size(); ++s) {
        const AnimatorState& state = controller_->states()[s];
        for (const ClipCurve& curve : state.clip.curves()) {
            Transform* t = transform();
            size_t begin = 0;
            // Walks down one child name at a time: "Body/Tail" looks up "Body", then "Tail" below
            // it. An empty path skips the loop and stays on the animator's own transform.
            while (t && begin < curve.path.size()) {
                size_t end = curve.path.find('/', begin);
                if (end == std::string::npos) end = curve.path.size();
                t = t->Find(std::string_view(curve.path).substr(begin, end - begin));
                begin = end + 1;
            }
            if (!t) {
                Log::Error("Animator on " + name() + ": state '" + state.name + "' has a clip for '" + curve.path +
                           "', which is not below it");
                continue;
            }
            int index = -1;
            for (size_t b = 0; b < bindings_.size(); ++b)
                if (bindings_[b].target.get() == t && bindings_[b].property == curve.property) index = static_cast<int>(b);
            if (index < 0) {
                Binding b;
                b.target = t;
                b.property = curve.property;
                // A transform posed by an earlier controller keeps the rest pose it had then.
                bool known = false;
                // Without this, a pose left half way through an old clip would be taken for the
                // rest pose, and relative curves would drift with each change of controller.
                for (const Binding& o : old)
                    if (o.target.get() == t && o.property == curve.property) {
                        b.rest = o.rest;
                        b.restQ = o.restQ;
                        known = true;
                    }
                if (!known) {
                    b.rest = curve.property == ClipProperty::Scale ? t->localScale() : t->localPosition();
                    // Position bindings need the rest rotation too: Sample turns relative offsets
                    // by it.
                    b.restQ = t->localRotation();
                }
                b.value = b.from = b.rest;
                b.valueQ = b.fromQ = b.restQ;
                index = static_cast<int>(bindings_.size());
                bindings_.push_back(b);
            }
            stateCurves_[s].push_back({&curve, index});
        }
    }
    // Poses already written stay the starting point of the first blend.
    for (Binding& b : bindings_) {
        if (!b.target) continue;
        if (b.property == ClipProperty::Rotation) b.valueQ = b.target->localRotation();
        else b.value = b.property == ClipProperty::Scale ? b.target->localScale() : b.target->localPosition();
    }
}

// Checks the exit time, if there is one, and then requires every condition; a transition with
// neither passes at once.
bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.exitTime >= 0) {
        float length = controller_->states()[static_cast<size_t>(state_)].clip.length();
        // Play time is not wrapped here, so exit times above 1 count loops: 1.5 on a 2-second clip
        // is reached at 3 seconds. A clip without length counts as finished.
        float normalised = length > 0 ? playTime_ / length : 1.0f;
        if (normalised < t.exitTime) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        auto it = parameters_.find(c.parameter);
        // A parameter that was never set reads as off, so a condition that wants false holds for
        // it.
        bool on = it != parameters_.end() && it->second.value != 0;
        if (on != c.value) return false;
    }
    return true;
}

void Animator::TryTransition() {
    for (const TransitionLink& link : transitions_) {
        // A link from any state skips the state already playing, or it would restart that state
        // each frame while its conditions hold. A link from a named state may lead back to itself.
        if (link.from >= 0 ? link.from != state_ : link.to == state_) continue;
        if (!Holds(*link.transition)) continue;
        for (const AnimatorCondition& c : link.transition->conditions) {
            auto it = parameters_.find(c.parameter);
            // Triggers are used up only by the transition that is taken; those of a link that
            // failed stay set for later frames.
            if (it != parameters_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.value = 0;
        }
        for (Binding& b : bindings_) {
            // This is the pose last shown, blended or not, so a transition that interrupts a blend
            // carries on from the mixture without a jump.
            b.from = b.value;
            b.fromQ = b.valueQ;
        }
        state_ = link.to;
        stateTime_ = playTime_ = blendTime_ = 0;
        blendLength_ = link.transition->duration > 0 ? link.transition->duration : 0;
        return;
    }
}

// Works out the pose in the bindings alone; no transform is touched until Write.
void Animator::Sample() {
    const AnimatorState& state = controller_->states()[static_cast<size_t>(state_)];
    float t = state.clip.ClipTime(playTime_);
    for (Binding& b : bindings_) {
        // Starting from rest brings back whatever this state does not drive, so a part moved by
        // the previous state returns to its rest pose.
        b.value = b.rest;
        b.valueQ = b.restQ;
    }
    for (const CurveLink& link : stateCurves_[static_cast<size_t>(state_)]) {
        Binding& b = bindings_[static_cast<size_t>(link.binding)];
        Vector3 v = link.curve->Sample(t);
        switch (b.property) {
            // The offset follows the object's axes at rest: on one turned half round about y, a
            // move of 1 along z becomes -1 along the parent's z.
            case ClipProperty::Position: b.value = link.curve->relative ? b.rest + b.restQ * v : v; break;
            case ClipProperty::Scale: b.value = link.curve->relative ? Vector3::Scale(b.rest, v) : v; break;
            case ClipProperty::Rotation:
                b.valueQ = link.curve->relative ? b.restQ * Quaternion::Euler(v) : Quaternion::Euler(v);
                break;
        }
    }
    if (blendLength_ > 0) {
        float w = blendTime_ / blendLength_;
        // The bindings already hold the new state's full pose, so the blend simply ends.
        if (w >= 1) {
            blendLength_ = 0;
            return;
        }
        for (Binding& b : bindings_) {
            // With a duration of 0.5, 0.1 seconds into the blend the weight is 0.2: a fifth of the
            // new state's pose and the rest from the saved one.
            b.value = Vector3::LerpUnclamped(b.from, b.value, w);
            b.valueQ = Quaternion::Slerp(b.fromQ, b.valueQ, w);
        }
    }
}

void Animator::Write() {
    for (Binding& b : bindings_) {
        Transform* t = b.target.get();
        if (!t) continue;
        switch (b.property) {
            case ClipProperty::Position:
                // Comparing with the transform itself leaves an unchanged one alone, yet puts back
                // a driven property that other code has moved since the last frame.
                if (!(t->localPosition() == b.value)) t->SetLocalPosition(b.value);
                break;
            case ClipProperty::Scale:
                if (!(t->localScale() == b.value)) t->SetLocalScale(b.value);
                break;
            case ClipProperty::Rotation:
                if (!(t->localRotation() == b.valueQ)) t->SetLocalRotation(b.valueQ);
                break;
        }
    }
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    if (!bound_) Bind();
    // Transitions are judged on the clocks as the last frame left them, before dt is added, so a
    // newly entered state plays this whole step. The state is looked up afterwards because this
    // call may change it.
    TryTransition();
    const AnimatorState& state = controller_->states()[static_cast<size_t>(state_)];
    stateTime_ += dt;
    // Speed scales the clip's time only; state time and blends run in plain game time, so a state
    // at speed 2 still blends in over the given duration.
    playTime_ += dt * state.speed;
    if (blendLength_ > 0) blendTime_ += dt;
    Sample();
    Write();
}

}  // namespace engine
