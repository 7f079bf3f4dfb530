#pragma once

namespace engine {
class Animator;
}

namespace pet::petscene {

// Gives every animation controller of the scene built so far its states and clips, chosen by
// its object's name (an errand's dig mounds by the ending "Mound"), unless scene code already
// gave it a controller of its own. Last, after every piece.
void BuildMotion();
// The same for one controller (for templates instantiated later); false when its object's
// name has no clips, or they move parts the object lacks (a "Cat" without the cat's look),
// which leaves it with its parameters only. True, changing nothing, for one
// that has a controller already.
bool GiveClips(engine::Animator& animator);

}  // namespace pet::petscene
