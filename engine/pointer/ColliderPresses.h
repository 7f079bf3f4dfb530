#pragma once
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class GameObject;

// Presses on colliders, a service of the runtime: when the primary pointer goes down, a ray
// from the main camera (its far clip distance, every layer but "Ignore Raycast", triggers as
// the physics world's queriesHitTriggers says) picks a collider; its object, and its rigid
// body's object if that is another one, get OnMouseDown, and the same objects get OnMouseUp
// when the pointer goes up, wherever it is then.
//
// It sits above physics, render, input and UI, so that none of those needs the others. A launch
// that wants the presses creates it (Runtime::Get<ColliderPresses>()); the game does so when it
// registers its scenes.
class ColliderPresses final : public Subsystem {
public:
    ServiceOrder order() const override { return ServiceOrder::ColliderPresses; }
    void PointerEvents() override;

private:
    void Send(bool down);

    Ref<GameObject> pressed_;
    Ref<GameObject> pressedBody_;
    std::vector<Ref<Component>> receivers_;  // kept between presses, so a press allocates nothing
};

}  // namespace engine
