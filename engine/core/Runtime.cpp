#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/LaunchStatic.h"
#include "engine/core/Layers.h"
#include "engine/math/Random.h"

namespace engine {

namespace {
constexpr int kPersistentScene = -2;
constexpr double kStepEpsilon = 1e-9;
}  // namespace

Runtime::Runtime(RuntimeSettings settings) : settings_(settings), scheduler_(time_) {
    assert(!current_ && "only one Runtime at a time");
    current_ = this;
    detail::g_launchTime = &time_;
    detail::g_launchInput = &input_;
    time_.fixedDeltaTime = settings.fixedDeltaTime;
    inputBackend_ = &scriptedInput_;
    ResetLaunchStatics();
    Random::InitState(settings.seed);
    LayerMask::ResetNames();
}

Runtime::~Runtime() {
    DestroyAll(false);
    // Services go in reverse order of creation; subsystems may use services made before them.
    subsystems_.clear();
    services_.clear();
    detail::g_launchTime = nullptr;
    detail::g_launchInput = nullptr;
    current_ = nullptr;
}

void Runtime::AddSubsystem(Subsystem* s) {
    subsystems_.push_back(s);
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](Subsystem* a, Subsystem* b) { return a->order() < b->order(); });
}

// ---- scenes ----------------------------------------------------------------------------

int Runtime::RegisterScene(std::string name, std::function<void()> build) {
    scenes_.push_back({std::move(name), std::move(build)});
    return static_cast<int>(scenes_.size()) - 1;
}

int Runtime::FindScene(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Runtime::SceneName(int buildIndex) const {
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
    Transform* root = object->transform()->root();
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = kPersistentScene;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

void Runtime::PerformSceneLoad(int buildIndex) {
    pendingLoad_ = -1;
    DestroyAll(true);
    activeScene_ = buildIndex;
    activeSceneHandle_ = ++sceneHandleCounter_;
    Build(scenes_[static_cast<size_t>(buildIndex)].build);
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_)) s->SceneLoaded(activeSceneHandle_);
}

void Runtime::DestroyAll(bool keepPersistent) {
    for (GameObject* root : Roots())
        if (!keepPersistent || root->scene_ != kPersistentScene) DestroyNow(*root);
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyQueued_; }),
                   objects_.end());
}

// ---- objects -----------------------------------------------------------------------------

GameObject* Runtime::NewObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    raw->name_ = std::move(name);
    raw->runtime_ = this;
    raw->scene_ = activeSceneHandle_;
    auto t = std::make_unique<Transform>();
    raw->transform_ = t.get();
    t->gameObject_ = raw;
    t->class_ = &ClassInfoFor<Transform>();
    t->awoken_ = true;
    raw->components_.push_back(std::move(t));
    objects_.push_back(std::move(go));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        raw->scene_ = parent->gameObject()->scene_;
    }
    if (buildDepth_ > 0) woken_.push_back(raw);
    return raw;
}

void Runtime::OnAttached(Component& c) {
    GameObject& go = *c.gameObject();
    if (buildDepth_ > 0) {
        woken_.push_back(&go);
        return;
    }
    if (!go.activeInHierarchy()) return;
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && !c.live_ && !c.destroyQueued_ && go.activeInHierarchy()) EnableComponent(c);
}

void Runtime::Build(const std::function<void()>& build) {
    ++buildDepth_;
    build();
    --buildDepth_;
    if (buildDepth_ > 0) return;
    auto list = std::move(woken_);
    woken_.clear();
    // Hierarchy order: parents were created before their children.
    std::vector<Ref<GameObject>> refs(list.begin(), list.end());
    for (auto& r : refs)
        if (r) Wake(*r);
}

void Runtime::Wake(GameObject& go) {
    if (!go.activeInHierarchy() || go.destroyQueued_) return;
    // Awake and OnEnable of one component run together, before the next component's.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.live_ && !c.destroyQueued_ && go.activeInHierarchy()) EnableComponent(c);
        if (!go.activeInHierarchy()) return;
    }
}

void Runtime::WakeTree(GameObject& root) {
    std::vector<Ref<GameObject>> order;
    std::vector<Transform*> stack{root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (!t->gameObject()->activeSelf()) continue;
        order.emplace_back(t->gameObject());
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    for (auto& r : order)
        if (r) Wake(*r);
}

void Runtime::EnableComponent(Component& c) {
    c.live_ = true;
    c.OnEnable();
    if (!c.live_) return;  // OnEnable turned it off again
    if (c.hooks_ & kHookUpdate) AddToList(c, kUpdate);
    if (c.hooks_ & kHookFixedUpdate) AddToList(c, kFixed);
    if (c.hooks_ & kHookLateUpdate) AddToList(c, kLate);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

void Runtime::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    for (int l = 0; l < 3; ++l) RemoveFromList(c, static_cast<List>(l));
    c.OnDisable();
}

void Runtime::EnabledChanged(Component& c) {
    if (buildDepth_ > 0 || !c.awoken_ || c.destroyQueued_) return;
    if (c.enabled_ && c.gameObject()->activeInHierarchy()) EnableComponent(c);
    else if (!c.enabled_) DisableComponent(c);
}

void Runtime::ActiveChanged(GameObject& go, bool wasActiveInHierarchy) {
    if (buildDepth_ > 0) {
        woken_.push_back(&go);
        return;
    }
    bool now = go.activeInHierarchy();
    if (now == wasActiveInHierarchy) return;
    if (now) {
        WakeTree(go);
        return;
    }
    // Everything below that was active in the hierarchy (children with activeSelf set).
    std::vector<Ref<GameObject>> affected;
    std::vector<Transform*> stack{go.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t != go.transform() && !t->gameObject()->activeSelf()) continue;
        affected.emplace_back(t->gameObject());
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    for (auto& r : affected) {
        if (!r) continue;
        for (size_t i = 0; i < r->components_.size(); ++i) {
            Component& c = *r->components_[i];
            DisableComponent(c);
            scheduler_.StopAll(c);
        }
    }
}

void Runtime::AddToList(Component& c, List l) {
    if (c.slot_[l] >= 0) return;
    c.slot_[l] = static_cast<int>(lists_[l].size());
    lists_[l].push_back(&c);
}

void Runtime::RemoveFromList(Component& c, List l) {
    if (c.slot_[l] < 0) return;
    lists_[l][static_cast<size_t>(c.slot_[l])] = nullptr;
    c.slot_[l] = -1;
    listDirty_[l] = true;
    if (listLock_[l] == 0) CompactList(l);
}

void Runtime::CompactList(List l) {
    if (!listDirty_[l]) return;
    auto& v = lists_[l];
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r)
        if (v[r]) {
            v[r]->slot_[l] = static_cast<int>(w);
            v[w++] = v[r];
        }
    v.resize(w);
    listDirty_[l] = false;
}

template <void (Component::*Hook)()>
void Runtime::RunList(List l) {
    ++listLock_[l];
    // Components enabled during this pass are appended and first run in the next frame.
    auto& list = lists_[l];
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (!c->started_) {
            // Enabled after this frame's Starts (during Update): it begins next frame.
            if constexpr (Hook == &Component::LateUpdate) continue;
            c->started_ = true;
            c->Start();
            if (list[i] != c) continue;  // Start disabled or destroyed it
        }
        (c->*Hook)();
    }
    --listLock_[l];
    if (listLock_[l] == 0) CompactList(l);
}

void Runtime::FlushStarts() {
    if (startQueue_.empty()) return;
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : queue) {
        if (!c) continue;
        c->startQueued_ = false;
        if (c->live_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Runtime::QueueDestroy(Object* object, float delay) {
    if (!object) return;
    double due = delay > 0 ? time_.time + delay : -INFINITY;
    destroys_.push_back({object, object->life(), due});
}

void Runtime::ProcessDestroys() {
    for (int pass = 0; pass < 8 && !destroys_.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : destroys_) {
            if (!d.life->alive) continue;
            (d.due <= time_.time + 1e-6 ? due : later).push_back(d);
        }
        destroys_ = std::move(later);
        if (due.empty()) break;
        for (auto& d : due) {
            if (!d.life->alive) continue;
            if (auto* go = dynamic_cast<GameObject*>(d.object)) DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(d.object)) DestroyComponentNow(*c);
        }
        objects_.erase(
            std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyQueued_; }),
            objects_.end());
    }
}

void Runtime::FinishComponent(Component& c) {
    c.destroyQueued_ = true;
    if (c.awoken_ && &c != c.gameObject()->transform()) c.OnDestroy();
    scheduler_.ForgetOwner(c);
    for (int l = 0; l < 3; ++l) RemoveFromList(c, static_cast<List>(l));
    if (c.startQueued_) std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
}

void Runtime::DestroyNow(GameObject& go) {
    if (go.destroyQueued_) return;
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{go.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(t->gameObject());
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* g : subtree) g->destroyQueued_ = true;
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) DisableComponent(*g->components_[i]);
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) FinishComponent(*g->components_[i]);
    if (Transform* p = go.transform()->parent()) {
        auto& s = p->children_;
        s.erase(std::find(s.begin(), s.end(), go.transform()));
        go.transform()->parent_ = nullptr;
    }
    // The objects are freed by the caller's sweep over objects_.
}

void Runtime::DestroyComponentNow(Component& c) {
    if (&c == c.gameObject()->transform()) {
        Log::Error("Can't destroy the Transform of " + c.gameObject()->name());
        return;
    }
    DisableComponent(c);
    FinishComponent(c);
    auto& comps = c.gameObject()->components_;
    comps.erase(std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; }));
}

void Runtime::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) {
    std::vector<Transform*> stack;
    auto roots = Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back((*it)->transform());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* g = t->gameObject();
        if (g->destroyQueued_ && !g->alive()) continue;
        if (!includeInactive && !g->activeSelf()) continue;
        fn(*g);
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
}

std::vector<GameObject*> Runtime::Roots() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform()->parent() && !o->destroyQueued_) roots.push_back(o.get());
    return roots;
}

void Runtime::SendApplicationPause(bool paused) {
    std::vector<Ref<Component>> live;
    ForEachObject([&](GameObject& g) {
        for (auto& c : g.components())
            if (c->live_) live.emplace_back(c.get());
    });
    for (auto& c : live)
        if (c) c->OnApplicationPause(paused);
}

void Runtime::SendApplicationFocus(bool focused) {
    std::vector<Ref<Component>> live;
    ForEachObject([&](GameObject& g) {
        for (auto& c : g.components())
            if (c->live_) live.emplace_back(c.get());
    });
    for (auto& c : live)
        if (c) c->OnApplicationFocus(focused);
}

void Runtime::AssertUnlocked(const char* what) const {
    (void)what;
    assert(listLock_[kFixed] == 0 && "structural change while physics steps");
}

// ---- the frame -------------------------------------------------------------------------------

void Runtime::Frame(double dt) {
    inFrame_ = true;
    auto subsystems = subsystems_;

    // 1. Time.
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.unscaledTime += dt;
    double scaled = dt * time_.timeScale;
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;

    // 2. Input.
    PointerSample sample;
    inputBackend_->Sample(sample);
    input_.BeginFrame(sample);
    for (Subsystem* s : subsystems) s->BeginFrame();

    // 3. Fixed steps.
    fixedAccumulator_ += scaled;
    // Pending Starts run before the first FixedUpdate of their components.
    if (time_.timeScale > 0 && fixedAccumulator_ + kStepEpsilon >= time_.fixedDeltaTime) FlushStarts();
    while (time_.timeScale > 0 && fixedAccumulator_ + kStepEpsilon >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        RunList<&Component::FixedUpdate>(kFixed);
        for (Subsystem* s : subsystems) s->FixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        ++time_.fixedStepCount;
        scheduler_.ResumeFixedStep();
    }

    // 4. Presses on colliders, then UI events.
    for (Subsystem* s : subsystems) s->PointerEvents();

    // 5. Starts, then Update.
    FlushStarts();
    RunList<&Component::Update>(kUpdate);

    // 6. Sequences, then delayed calls.
    scheduler_.ResumeFrame();
    scheduler_.RunDueInvokes();
    for (Subsystem* s : subsystems) s->AfterUpdate();

    // 7. LateUpdate, destroys, drawing, end-of-frame waits.
    RunList<&Component::LateUpdate>(kLate);
    ProcessDestroys();
    for (Subsystem* s : subsystems) s->EndFrame();
    scheduler_.ResumeEndOfFrame();
    ProcessDestroys();

    // 8. Scene load.
    if (pendingLoad_ >= 0) PerformSceneLoad(pendingLoad_);
    inFrame_ = false;
}

void Runtime::RunFor(double seconds, double dt) {
    long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) Frame(dt);
}

// ---- facades -----------------------------------------------------------------------------

Scene SceneManager::GetActiveScene() { return Runtime::current().activeScene(); }

void SceneManager::LoadScene(std::string_view name) {
    auto& rt = Runtime::current();
    int index = rt.FindScene(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build");
        return;
    }
    rt.RequestSceneLoad(index);
}

void SceneManager::LoadScene(int buildIndex) { Runtime::current().RequestSceneLoad(buildIndex); }
int SceneManager::sceneCountInBuildSettings() { return Runtime::current().sceneCount(); }
void SceneManager::DontDestroyOnLoad(GameObject* object) { Runtime::current().DontDestroyOnLoad(object); }

void Destroy(Object* object, float delay) { Runtime::current().QueueDestroy(object, delay); }

GameObject* Instantiate(const Prefab& prefab) {
    return Instantiate(prefab, prefab.position, prefab.rotation, nullptr);
}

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
