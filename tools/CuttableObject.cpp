/*
 * Swaps the food for its pieces at the first knife contact.
 */
#include "tools/CuttableObject.h"

#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"

namespace pet {

void CuttableObject::OnTriggerEnter(engine::Collider& other) {
    if (isCut || !other.gameObject()->CompareTag(knifeTag)) return;
    isCut = true;
    if (childToActivate) {
        // Detached first, since destroying the food would take its children along.
        childToActivate->transform()->SetParent(nullptr, true);
        childToActivate->SetActive(true);
    }
    engine::Destroy(gameObject());
}

}  // namespace pet
