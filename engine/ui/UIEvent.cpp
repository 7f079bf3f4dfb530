/*
 * Stores named operations and plain listeners and runs them when a control is used. AddCall
 * reports a bad target or operation but stores the call all the same. Invoke looks each operation
 * up anew, so a call that cannot run is passed over and the rest still go ahead.
 */
#include "engine/ui/UIEvent.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::string Describe(const Component& c) { return c.classInfo().name + " on " + c.name(); }
}  // namespace

void UIEvent::AddCall(Component* target, std::string operation, OpArg argument) {
    if (!target) Log::Error("UIEvent: the call to '" + operation + "' has no target");
    else if (!target->classInfo().Find(operation))
        Log::Error("UIEvent: " + Describe(*target) + " has no operation '" + operation + "'");
    calls_.push_back({target, std::move(operation), std::move(argument)});
}

void UIEvent::AddListener(std::function<void()> listener) {
    // Calling an empty std::function would throw in Invoke.
    if (listener) listeners_.push_back(std::move(listener));
}


void UIEvent::Clear() {
    calls_.clear();
    listeners_.clear();
}

void UIEvent::Invoke() {
    // Copies: a call may change this event (or destroy the control owning it).
    auto calls = calls_;
    auto listeners = listeners_;
    for (auto& call : calls) {
        Component* target = call.target.get();
        // The target may have been destroyed by an earlier call in this same loop.
        if (!target) continue;
        const Operation* op = target->classInfo().Find(call.operation);
        if (!op) {
            Log::Error("UIEvent: " + Describe(*target) + " has no operation '" + call.operation + "'");
            continue;
        }
        std::string error;
        if (!CallOperation(*target, *op, call.argument, &error))
            Log::Error("UIEvent: " + call.operation + " of " + Describe(*target) + " " + error);
    }
    // A listener added by one of the calls above is not in this copy and first runs at the next
    // Invoke.
    for (auto& l : listeners) l();
}

}  // namespace engine
