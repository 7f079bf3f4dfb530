#pragma once
#include "engine/animation/AnimatorController.h"

namespace pet::petscene {

// The cat's states and clips, for a cat built with `BuildCatLook`: "Sit" (entry), "Walk", "Eat",
// "Drink", "Dig", "Swim". "Eat" comes from any state on its trigger and returns on "Sit" (or on
// its own, so a meal always ends); "Drink" follows "Eat" on its trigger; swimming and digging
// start from sitting or walking only. `CatPose` sets the parameters from what the cat does.
engine::AnimatorController CatClips();

}  // namespace pet::petscene
