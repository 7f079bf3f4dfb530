/*
 * Connects a component to its object, its class record and the current runtime. Timed work goes to
 * the runtime's scheduler with the component as owner, while operations called by name are first
 * looked up in the class record. Names, tags, the transform and those lookups need the object and
 * class pointers, which stay null until the component is attached.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// Leaves the class's instance list, which searches by type walk, so they don't meet a dead
// pointer. A component that was never attached has no class and skips this.
Component::~Component() {
    if (class_) {
        auto& v = class_->instances;
        auto it = std::find(v.begin(), v.end(), this);
        if (it != v.end()) v.erase(it);
    }
}

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag changes before the runtime is told, so the runtime sees the new state.
    enabled_ = enabled;
    Runtime::current().EnabledChanged(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // Only the object's activity counts here: a disabled component on an active object can still
    // start a sequence.
    if (!gameObject_->activeInHierarchy()) {
        Log::Error("Sequence couldn't be started because the game object '" + gameObject_->name() +
                   "' is inactive!");
        return {};
    }
    return Runtime::current().scheduler().Start(*this, sequence.release());
}

void Component::StopSequence(const SequenceHandle& handle) { Runtime::current().scheduler().Stop(*this, handle); }
void Component::StopAllSequences() { Runtime::current().scheduler().StopAll(*this); }

static const Operation* FindDelayedOp(const Component& c, std::string_view operation) {
    const Operation* op = c.classInfo().Find(operation);
    // An operation that takes an argument is refused as well, because a delayed call has no value
    // to pass.
    if (!op || op->kind != OpArgKind::None) {
        Log::Error("Trying to invoke " + std::string(operation) + " on " + c.classInfo().name +
                   ": no such operation without arguments");
        return nullptr;
    }
    return op;
}

// A delayed call of a component's operation; the operation lives in the class registry.
static DelayedAction DelayedOp(const Operation& op) {
    return {op.name,
            [](SequenceOwner& owner, const void* target) {
                // The cast back is valid because the owner given to the scheduler along with this
                // action is the component itself.
                static_cast<const Operation*>(target)->call(static_cast<Component&>(owner), OpArg{});
            },
            &op};
}

void Component::Invoke(std::string_view operation, float delay) {
    if (const Operation* op = FindDelayedOp(*this, operation))
        Runtime::current().scheduler().Invoke(*this, DelayedOp(*op), delay, 0.0);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float rate) {
    // A zero or negative rate is passed as 0.0, the same value Invoke uses for a single call.
    if (const Operation* op = FindDelayedOp(*this, operation))
        Runtime::current().scheduler().Invoke(*this, DelayedOp(*op), delay, rate > 0 ? rate : 0.0);
}

void Component::CancelInvoke(std::string_view operation) {
    // An empty name is ignored because the overload without arguments passes an empty one to
    // cancel everything.
    if (!operation.empty()) Runtime::current().scheduler().CancelInvoke(*this, operation);
}
void Component::CancelInvoke() { Runtime::current().scheduler().CancelInvoke(*this, {}); }
bool Component::IsInvoking(std::string_view operation) const {
    return !operation.empty() && Runtime::current().scheduler().IsInvoking(*this, operation);
}
bool Component::IsInvoking() const { return Runtime::current().scheduler().IsInvoking(*this, {}); }

void Component::SendMessage(GameObject& target, std::string_view operation, const OpArg& arg) {
    if (!target.activeInHierarchy()) return;
    // Collect first: an operation may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (auto& c : target.components())
        if (c->classInfo().Find(operation)) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        // An earlier receiver's operation may have destroyed this one, in which case its Ref tests
        // false. A failed call is logged and the remaining receivers still get the message.
        if (!r) continue;
        std::string error;
        if (!CallOperation(*r, *r->classInfo().Find(operation), arg, &error))
            Log::Error("Message " + std::string(operation) + " to " + target.name() + ": " + error);
    }
}

}  // namespace engine
