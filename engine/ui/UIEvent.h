#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace engine {

// A call bound in the scene: the named operation of a target component, with an argument.
struct BoundCall {
    Ref<Component> target;
    std::string operation;
    OpArg argument;
};

// What a UI control does when used: the bound calls in order, then the listeners in order.
class UIEvent {
public:
    // The operation is looked up in the target's class when the event fires. A target whose
    // class lacks it is an error line here and again each time the event fires.
    void AddCall(Component* target, std::string operation, OpArg argument = {});
    void AddListener(std::function<void()> listener);
    void Clear();               // everything
    // Runs every call and listener. A destroyed target is skipped; an operation that is missing
    // or refuses the argument is an error line naming the target and the operation.
    void Invoke();

    const std::vector<BoundCall>& calls() const { return calls_; }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

private:
    std::vector<BoundCall> calls_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
