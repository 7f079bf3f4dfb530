#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

namespace pet {

// The solid colliders round a burner's volume (walls and a lid) are there only while an item is
// held (`IsDragging.IsDraggingItem`). A held item therefore never enters the volume, whose
// contacts the stove ignores while the flag is up and would not see again; an item let go over
// the burner comes to rest on the lid, and when the drop ends and the flag goes down the guard
// goes too and the item falls in. (A scene helper of ours.)
//
// The guard and the volume follow the state of `burner` (1 or 2): while it is free the volume
// reaches `freeTop` above the guard's object (just into the bottom of a utensil standing there,
// so that a held pot or pan passes over the low guard), and the colliders of the child "Free"
// guard it; while it is taken the volume reaches `takenTop` (above the snapped utensil, so that
// what is let go on it is inside) and the child "Taken" guards it.
class StoveGuard : public engine::Component {
public:
    int burner = 0;
    engine::Ref<engine::BoxCollider> volume;
    float freeTop = 0, takenTop = 0;

    void Start() override;
    // Before the physics step, so that a flag raised by the last frame counts in the next step.
    void FixedUpdate() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow();
    void FitVolume(float top);

    // The colliders of the children "Free" and "Taken", found at start.
    std::vector<engine::Ref<engine::Collider>> free_, taken_;
};

}  // namespace pet
