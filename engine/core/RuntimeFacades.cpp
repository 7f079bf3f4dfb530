// The game-facing facades over the running launch: SceneManager, Destroy, Instantiate.
#include "engine/core/Runtime.h"

#include "engine/base/Log.h"

namespace engine {

// ---- facades -----------------------------------------------------------------------------

Scene SceneManager::GetActiveScene() { return Runtime::current().activeScene(); }

void SceneManager::LoadScene(std::string_view name) {
    auto& rt = Runtime::current();
    int index = rt.FindScene(name);
    // An unknown name leaves a load that was already requested in place.
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build");
        return;
    }
    rt.RequestSceneLoad(index);
}

void SceneManager::LoadScene(int buildIndex) { Runtime::current().RequestSceneLoad(buildIndex); }
int SceneManager::sceneCountInBuildSettings() { return Runtime::current().sceneCount(); }
void SceneManager::DontDestroyOnLoad(GameObject* object) { Runtime::current().DontDestroyOnLoad(object); }

// The object stays usable for now: the frame loop carries out queued destroys after LateUpdate and
// again after the end-of-frame waits.
void Destroy(Object* object, float delay) { Runtime::current().QueueDestroy(object, delay); }

GameObject* Instantiate(const Prefab& prefab) {
    return Instantiate(prefab, prefab.position, prefab.rotation, nullptr);
}

// The prefab's pose is applied relative to the parent, and before build runs, so build can still
// change it. Called inside another Build, the copy wakes only when the outermost one ends.
GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    GameObject* go = nullptr;
    Runtime::current().Build([&] {
        go = GameObject::Create(prefab.name, parent);
        go->transform()->SetLocalPosition(prefab.position);
        go->transform()->SetLocalRotation(prefab.rotation);
        if (prefab.build) prefab.build(*go);
    });
    return go;
}

// Here the pose is set after build, so it replaces any pose build gave the root. It is still set
// before the copy wakes, so Awake and OnEnable already see it.
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* go = nullptr;
    Runtime::current().Build([&] {
        go = GameObject::Create(prefab.name, parent);
        if (prefab.build) prefab.build(*go);
        go->transform()->SetPositionAndRotation(position, rotation);
    });
    return go;
}

}  // namespace engine
