// The launch's scenes: registration, loads (now or at the end of the frame), persistence.
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/TreeWalk.h"

namespace engine {

namespace {
constexpr int kPersistentScene = -2;  // the scene of objects kept across loads
}  // namespace

// ---- scenes ----------------------------------------------------------------------------

int Runtime::RegisterScene(std::string name, std::function<void()> build) {
    scenes_.push_back({std::move(name), std::move(build)});
    return static_cast<int>(scenes_.size()) - 1;
}

// Names may repeat: the search runs in registration order and the first match wins.
int Runtime::FindScene(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Runtime::SceneName(int buildIndex) const {
    // The result is a reference, so the empty name must outlive the call.
    static const std::string none;
    return buildIndex >= 0 && buildIndex < sceneCount() ? scenes_[static_cast<size_t>(buildIndex)].name : none;
}

Scene Runtime::activeScene() const { return {SceneName(activeScene_), activeScene_}; }

bool Runtime::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: it is not in the build");
        return false;
    }
    // Inside a frame the objects being run cannot go at once: the load waits for the frame's end.
    if (inFrame_) {
        Log::Warning("Scene '" + SceneName(buildIndex) + "' is loaded at the end of the frame: a scene cannot be "
                     "replaced while the frame runs");
        // There is one pending slot, so a later request in the same frame replaces this one. The
        // true returned below means the load was accepted, not that it has happened.
        pendingLoad_ = buildIndex;
        return true;
    }
    PerformSceneLoad(buildIndex);
    return true;
}

bool Runtime::LoadSceneNow(std::string_view name) {
    int index = FindScene(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build");
        return false;
    }
    return LoadSceneNow(index);
}

void Runtime::RequestSceneLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: it is not in the build");
        return;
    }
    pendingLoad_ = buildIndex;
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole tree is marked, not just its root, so a child detached later still carries the
    // mark when DestroyAll tests it as a root.
    detail::WalkTree(*object->transform()->root(), [](Transform& t) {
        t.gameObject()->scene_ = kPersistentScene;
        return true;
    });
}

void Runtime::PerformSceneLoad(int buildIndex) {
    // Cleared first, so that a load requested while the new scene is being built stays pending
    // instead of being wiped here.
    pendingLoad_ = -1;
    DestroyAll(true);
    activeScene_ = buildIndex;
    // The handle goes up on every load while the build index may repeat: loading scene 2 twice
    // gives two handles. Both are set before Build, so code run by it already sees the new scene
    // as active.
    activeSceneHandle_ = ++sceneHandleCounter_;
    Build(scenes_[static_cast<size_t>(buildIndex)].build);
    // Walks a copy, so that a change to the list during SceneLoaded cannot upset the loop.
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_)) s->SceneLoaded(activeSceneHandle_);
}

void Runtime::DestroyAll(bool keepPersistent) {
    for (GameObject* root : Roots())
        if (!keepPersistent || root->scene_ != kPersistentScene) DestroyNow(*root);
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyQueued_; }),
                   objects_.end());
}

}  // namespace engine
