/*
 * Destroys the item itself, never the bin, as soon as it begins to overlap a "Dustbin" object.
 */
#include "kitchen/DestroyItems.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"

namespace pet {

void DestroyItems::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Dustbin")) engine::Destroy(gameObject());
}

}  // namespace pet
