#pragma once
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Phases.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

// An engine service with work at fixed points of the frame (physics, UI, audio, rendering).
// Created on first use through Runtime::Get<T>() and owned by the runtime.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Its place within each phase (engine/core/Phases.h).
    virtual ServiceOrder order() const { return ServiceOrder::Default; }
    virtual void BeginFrame() {}                 // after input is sampled
    virtual void FixedStep(float /*dt*/) {}      // the physics step, after every FixedUpdate
    virtual void PointerEvents() {}              // collider presses, then UI events
    virtual void AfterUpdate() {}                // after sequences and delayed calls resume
    virtual void EndFrame() {}                   // after LateUpdate and destroys (drawing)
    virtual void SceneLoaded(int /*sceneHandle*/) {}  // after the new scene's objects woke
    virtual void FrameDone() {}                  // last of all, after a scene load
    virtual void ApplicationPaused(bool /*paused*/) {}  // after every component heard of it
};

struct RuntimeSettings {
    float fixedDeltaTime = 0.02f;
    uint64_t seed = 1;
};

// One launch of the game: the objects, the clock, the scheduler, the scenes and the services.
// Constructing one resets the game's launch statics; at most one exists at a time.
class Runtime {
public:
    explicit Runtime(RuntimeSettings settings = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current() {
        assert(current_ && "no Runtime is running");
        return *current_;
    }
    static Runtime* currentOrNull() { return current_; }

    // Scenes, in build order.
    int RegisterScene(std::string name, std::function<void()> build);
    int FindScene(std::string_view name) const;  // -1 when unknown
    const std::string& SceneName(int buildIndex) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene activeScene() const;
    // Loads a scene now, outside a frame (the first scene of a launch, tests); called during a
    // frame, it warns and loads at the frame's end instead.
    bool LoadSceneNow(int buildIndex);
    bool LoadSceneNow(std::string_view name);
    void RequestSceneLoad(int buildIndex);  // at the end of the frame
    void DontDestroyOnLoad(GameObject* object);

    // Runs the frame loop once; dt is the real (unscaled) length of the frame. Called from
    // inside a frame, it logs an error and does nothing.
    void Frame(double dt);
    // Runs frames of length dt until `seconds` of real time have passed.
    void RunFor(double seconds, double dt);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    InputState& input() { return input_; }
    void SetInputBackend(InputBackend* backend) { inputBackend_ = backend; }
    ScriptedInput& scriptedInput() { return scriptedInput_; }
    Scheduler& scheduler() { return scheduler_; }

    // Builds objects without waking them, then wakes them (Awake/OnEnable) in hierarchy order.
    void Build(const std::function<void()>& build);
    bool building() const { return buildDepth_ > 0; }

    // The services, by type.
    template <class T>
    T& Get() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return *static_cast<T*>(it->second.get());
        return Install(std::make_unique<T>());
    }
    template <class T>
    T* Find() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& Install(std::unique_ptr<T> service) {
        T& ref = *service;
        auto key = std::type_index(typeid(T));
        services_[key] = std::shared_ptr<void>(std::move(service));
        if constexpr (std::is_base_of_v<Subsystem, T>) AddSubsystem(&ref);
        return ref;
    }

    // Objects in hierarchy order (roots in creation order, then depth first).
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = false);
    std::vector<GameObject*> Roots() const;
    void Roots(std::vector<GameObject*>& out) const;  // the same into a buffer the caller keeps
    size_t objectCount() const { return objects_.size(); }

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Internal: used by GameObject, Component and Transform.
    GameObject* NewObject(std::string name, Transform* parent);
    void OnAttached(Component& c);
    void ActiveChanged(GameObject& go, bool wasActiveInHierarchy);
    void EnabledChanged(Component& c);
    void QueueDestroy(Object* object, float delay);

private:
    enum List { kUpdate, kFixed, kLate };
    void AddSubsystem(Subsystem* s);
    void Wake(GameObject& go);
    void WakeTree(GameObject& root);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AddToList(Component& c, List l);
    void RemoveFromList(Component& c, List l);
    void CompactList(List l);
    template <void (Component::*Hook)()>
    void RunList(List l);
    void FlushStarts();
    void ProcessDestroys();
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void FinishComponent(Component& c);
    void PerformSceneLoad(int buildIndex);
    void DestroyAll(bool keepPersistent);

    static inline Runtime* current_ = nullptr;
    RuntimeSettings settings_;
    TimeState time_;
    InputState input_;
    ScriptedInput scriptedInput_;
    InputBackend* inputBackend_ = nullptr;
    Scheduler scheduler_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> lists_[3];
    bool listDirty_[3] = {false, false, false};
    int listLock_[3] = {0, 0, 0};
    std::vector<Component*> startQueue_;
    struct PendingDestroy {
        Object* object;
        std::shared_ptr<LifeToken> life;
        double due;
    };
    std::vector<PendingDestroy> destroys_;
    std::vector<GameObject*> woken_;  // objects built while building, waiting to wake
    int buildDepth_ = 0;

    struct SceneEntry {
        std::string name;
        std::function<void()> build;
    };
    std::vector<SceneEntry> scenes_;
    int activeScene_ = -1;
    int sceneHandleCounter_ = 0;
    int activeSceneHandle_ = 0;
    int pendingLoad_ = -1;
    double fixedAccumulator_ = 0;

    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<Subsystem*> subsystems_;
    std::vector<Subsystem*> frameSubsystems_;  // subsystems_ as the frame began
    bool inFrame_ = false;  // inside Frame(): scene loads wait for its end, nested frames are refused
};

}  // namespace engine
