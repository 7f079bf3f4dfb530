/*
 * Keeps the list of enabled animators and advances them by the frame's delta time. Each animator
 * holds its own index in the list, so removal needs no search; it leaves a null that Compact
 * closes, at once or when a running pass ends.
 */
#include "engine/animation/AnimationWorld.h"

#include "engine/animation/Animator.h"

namespace engine {

void AnimationWorld::Register(Animator& animator) {
    if (animator.slot_ >= 0) return;
    animator.slot_ = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
}

void AnimationWorld::Unregister(Animator& animator) {
    if (animator.slot_ < 0) return;
    animators_[static_cast<size_t>(animator.slot_)] = nullptr;
    animator.slot_ = -1;
    ++holes_;
    if (!stepping_) Compact();
}

void AnimationWorld::Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    for (Animator* a : animators_)
        if (a) {
            a->slot_ = static_cast<int>(w);
            animators_[w++] = a;
        }
    animators_.resize(w);
    holes_ = 0;
}

void AnimationWorld::AfterUpdate() {
    float dt = Runtime::current().time().deltaTime;
    stepping_ = true;
    // Animators enabled during the pass first play next frame.
    size_t n = animators_.size();
    // Indexing still works when an enabled animator's push_back reallocates the list.
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    stepping_ = false;
    Compact();
}

}  // namespace engine
