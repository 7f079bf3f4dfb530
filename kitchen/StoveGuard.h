#pragma once
#include "engine/core/Component.h"

namespace pet {

// The solid colliders on its object (walls round a burner's volume and a lid over it) are there
// only while an item is held (`IsDragging.IsDraggingItem`). A held item therefore never enters
// the volume, whose contacts the stove ignores while the flag is up and would not see again; an
// item let go over the burner comes to rest on the lid, and when the drop ends and the flag goes
// down the guard goes too and the item falls in. (A scene helper of ours.)
class StoveGuard : public engine::Component {
public:
    void Start() override { Follow(); }
    // Before the physics step, so that a flag raised by the last frame counts in the next step.
    void FixedUpdate() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();
};

}  // namespace pet
