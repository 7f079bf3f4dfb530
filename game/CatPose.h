#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace pet {

// Tells the cat's animation controller what the cat is doing, for the clips to show it: the
// bool "Walk" while it moves faster than `walkSpeed` over the ground, "Swim" while the swim
// flag is up, "Dig" while its body is frozen in place for digging, and the trigger "Drink"
// when it starts to eat with a glass at its mouth. Sets a parameter only when it changes.
// (A scene helper of ours: the cat's walking and zones decide, this only shows.)
class CatPose : public engine::Component {
public:
    float walkSpeed = 0.15f;  // units per second
    float glassReach = 0.8f;  // from "CatMouth" (or the cat) to a glass that makes eating drinking

    void Start() override;
    void Update() override;

private:
    void Set(const char* name, bool value, bool& last);

    engine::Vector3 lastPosition_;
    bool walk_ = false, swim_ = false, dig_ = false;
    bool eating_ = false;
};

}  // namespace pet
