/*
 * Swaps the two cat looks by the shared pool flag, calling SetActive only when a look's state
 * differs.
 */
#include "game/OneCatInSight.h"

#include "engine/core/GameObject.h"
#include "game/IsDragging.h"

namespace pet {

void OneCatInSight::Show() {
    const bool inPool = IsDragging::IsInPool;
    if (catLook && catLook->activeSelf() == inPool) catLook->SetActive(!inPool);
    if (bathCatLook && bathCatLook->activeSelf() != inPool) bathCatLook->SetActive(inPool);
}

}  // namespace pet
