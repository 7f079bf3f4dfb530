#pragma once
#include <functional>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class Animator;

// The animation service: once per frame, after the frame's Updates, sequences and delayed calls
// and after the navigation agents have moved (before LateUpdate, as mainstream engines order
// it), every enabled animator on an active object with a controller moves on by the frame's
// game time and poses its transforms. The same in the window and in the headless runner.
class AnimationWorld : public Subsystem {
public:
    ServiceOrder order() const override { return ServiceOrder::Animation; }
    void AfterUpdate() override;

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    int animatorCount() const { return static_cast<int>(animators_.size()) - holes_; }

    // Filled by the game: gives an animator without a controller its clips when it is first
    // enabled (one made from a template during play). Null: such animators keep parameters only.
    std::function<void(Animator&)> clipsFor;

private:
    void Compact();
    std::vector<Animator*> animators_;
    int holes_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
