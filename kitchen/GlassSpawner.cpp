/*
 * Spawns glasses in a chain: Start makes the first, and when the one in `currentGlass` leaves the
 * trigger, SpawnNewGlass makes its successor and records it there.
 */
#include "kitchen/GlassSpawner.h"

#include "engine/physics/Collider.h"

namespace pet {

void GlassSpawner::Operations(engine::OperationTable<GlassSpawner>& ops) {
    ops.Add("SpawnNewGlass", &GlassSpawner::SpawnNewGlass);
}

void GlassSpawner::SpawnNewGlass() {
    if (!glassPrefab || !spawnPoint) return;
    engine::GameObject* glass =
        engine::Instantiate(glassPrefab, spawnPoint->position(), spawnPoint->rotation());
    currentGlass = engine::Ref<engine::GameObject>(glass);
    glass->transform()->SetParent(spawnPoint.get(), true);
}

void GlassSpawner::OnTriggerExit(engine::Collider& other) {
    engine::GameObject* glass = currentGlass.get().get();
    // Glasses taken earlier can pass through without spawning another.
    if (!glass || other.gameObject() != glass) return;
    glass->transform()->SetParent(nullptr, true);
    SpawnNewGlass();
}

}  // namespace pet
