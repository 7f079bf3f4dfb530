#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LaunchStatic.h"
#include "engine/core/Prefab.h"

namespace pet {

// Keeps one empty glass waiting at `spawnPoint`: a copy of `glassPrefab` is made there at the
// start and again whenever the waiting glass leaves this object's trigger volume. The glass
// waiting is the one the juicer fills.
class GlassSpawner : public engine::Component {
public:
    engine::Prefab glassPrefab;                // tagged "Glass"; child 0 is the juice, off while empty
    engine::Ref<engine::Transform> spawnPoint;  // new glasses become its children, in its pose

    // The glass waiting now: the last one spawned.
    static inline engine::LaunchStatic<engine::Ref<engine::GameObject>> currentGlass{};

    void Start() override { SpawnNewGlass(); }
    void OnTriggerExit(engine::Collider& other) override;

    void SpawnNewGlass();

    static void Operations(engine::OperationTable<GlassSpawner>& ops);
};

}  // namespace pet
