#pragma once
#include "kitchen/PickAndDragCore.h"

namespace pet {

// The reduced pick-and-drag controller: the shared behaviour as it stands, with none of the
// house's additions. Presses and releases over the UI count, nothing sounds at a pick, targets
// ride on the finger's ray point, every collider (trigger volumes too) stops an item and is
// rested on, and food fed to the cat pays nothing; glasses are set down like anything else.
// A scene carries it instead of CameraPickAndDrag; nothing refers to it.
class CameraPickAndDrag2 final : public PickAndDragCore {};

}  // namespace pet
