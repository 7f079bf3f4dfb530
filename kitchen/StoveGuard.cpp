#include "kitchen/StoveGuard.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/IsDragging.h"

namespace pet {

void StoveGuard::Follow() {
    const bool held = IsDragging::IsDraggingItem;
    for (engine::Collider* c : gameObject()->GetComponents<engine::Collider>())
        if (c->enabled() != held) c->SetEnabled(held);
}

}  // namespace pet
