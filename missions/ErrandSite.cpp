/*
 * Moves the cat to the errand's start marker and stills it, or does nothing when the manager, cat
 * or marker is absent.
 */
#include "missions/ErrandSite.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"

namespace pet {

void ErrandSite::Start() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->Cat || !CatStart) return;
    engine::Rigidbody& cat = *gm->Cat;
    cat.transform()->SetPositionAndRotation(CatStart->position(), CatStart->rotation());
    cat.SetPosition(CatStart->position());
    cat.SetRotation(CatStart->rotation());
    // Speed kept from before the move would carry the cat off the marker.
    cat.SetLinearVelocity({});
    cat.SetAngularVelocity({});
}

}  // namespace pet
