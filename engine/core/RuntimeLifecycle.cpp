// Objects and components through their lives: creation, waking, enabling, the per-frame lists,
// destruction, and walks over the hierarchy.
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/TreeWalk.h"

namespace engine {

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
    // The Transform counts as awake from the start, so Wake skips its Awake.
    t->awoken_ = true;
    raw->components_.push_back(std::move(t));
    objects_.push_back(std::move(go));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        // A child joins its parent's scene even if another is active: with scene 3 active and a
        // parent in scene 1, it gets 1.
        raw->scene_ = parent->gameObject()->scene_;
    }
    if (buildDepth_ > 0) woken_.push_back(raw);
    return raw;
}

void Runtime::OnAttached(Component& c) {
    GameObject& go = *c.gameObject();
    // While building, only note the object; Build wakes it later. An object with several
    // components is noted several times, which is harmless because Wake skips components already
    // awake and live.
    if (buildDepth_ > 0) {
        woken_.push_back(&go);
        return;
    }
    if (!go.activeInHierarchy()) return;
    c.awoken_ = true;
    c.Awake();
    // Awake may have switched the component or its object on or off, so everything is checked
    // again; the live_ test prevents a second OnEnable.
    if (c.enabled_ && !c.live_ && !c.destroyQueued_ && go.activeInHierarchy()) EnableComponent(c);
}

void Runtime::Build(const std::function<void()>& build) {
    ++buildDepth_;
    build();
    --buildDepth_;
    // Only the outermost Build wakes objects, so a prefab instantiated inside another's build
    // waits until the whole tree is ready.
    if (buildDepth_ > 0) return;
    // The list is taken out first, because an Awake may call Build again and fill woken_ with
    // objects of its own.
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
    // The order is collected before any hook runs, since hooks may change the hierarchy. Wake then
    // checks again that each object is still active.
    std::vector<Ref<GameObject>> order;
    detail::WalkTree(*root.transform(), [&](Transform& t) {
        if (!t.gameObject()->activeSelf()) return false;
        order.emplace_back(t.gameObject());
        return true;
    });
    for (auto& r : order)
        if (r) Wake(*r);
}

void Runtime::EnableComponent(Component& c) {
    // Set before OnEnable so that a disable from inside it takes full effect. If OnEnable switches
    // the component off and on again, the slot and startQueued_ checks keep the outer call from
    // adding it twice.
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
    // Cleared before OnDisable, so a nested disable returns at once. The component has also left
    // its lists by then and gets no more hooks this frame.
    c.live_ = false;
    for (int l = 0; l < 3; ++l) RemoveFromList(c, static_cast<List>(l));
    c.OnDisable();
}

void Runtime::EnabledChanged(Component& c) {
    // Before Awake the flag is merely stored; OnAttached or Wake reads it later.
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
    detail::WalkTree(*go.transform(), [&](Transform& t) {
        // The root has just been switched off itself, so it is exempt from the activeSelf test.
        // Children with activeSelf unset were inactive already and are skipped with their
        // subtrees.
        if (&t != go.transform() && !t.gameObject()->activeSelf()) return false;
        affected.emplace_back(t.gameObject());
        return true;
    });
    for (auto& r : affected) {
        if (!r) continue;
        for (size_t i = 0; i < r->components_.size(); ++i) {
            Component& c = *r->components_[i];
            DisableComponent(c);
            // Runs for components that were already disabled too. Disabling a single component
            // through EnabledChanged makes no such call.
            scheduler_.StopAll(c);
        }
    }
}

void Runtime::AddToList(Component& c, List l) {
    // A slot of -1 means not in the list; otherwise it is the component's index, so removal needs
    // no search.
    if (c.slot_[l] >= 0) return;
    c.slot_[l] = static_cast<int>(lists_[l].size());
    lists_[l].push_back(&c);
}

void Runtime::RemoveFromList(Component& c, List l) {
    if (c.slot_[l] < 0) return;
    // The entry is nulled rather than erased because RunList may be walking this list by index.
    // Compaction waits until the lock count is back to zero.
    lists_[l][static_cast<size_t>(c.slot_[l])] = nullptr;
    c.slot_[l] = -1;
    listDirty_[l] = true;
    if (listLock_[l] == 0) CompactList(l);
}

void Runtime::CompactList(List l) {
    if (!listDirty_[l]) return;
    auto& v = lists_[l];
    size_t w = 0;
    // Closes gaps while keeping the order: [A, null, C] becomes [A, C] and C's slot goes from 2 to
    // 1.
    for (size_t r = 0; r < v.size(); ++r)
        if (v[r]) {
            v[r]->slot_[l] = static_cast<int>(w);
            v[w++] = v[r];
        }
    v.resize(w);
    listDirty_[l] = false;
}

void Runtime::FlushStarts() {
    if (startQueue_.empty()) return;
    // Components enabled by a Start go into the fresh startQueue_ and are not part of this pass.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : queue) {
        if (!c) continue;
        c->startQueued_ = false;
        // A component disabled while waiting is dropped and queued again when next enabled. One
        // that RunList has already started is skipped.
        if (c->live_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Runtime::QueueDestroy(Object* object, float delay) {
    if (!object) return;
    // Delays count in scaled time, so they stand still while timeScale is 0. Without a delay, the
    // entry is due whatever the clock says.
    double due = delay > 0 ? time_.time + delay : -INFINITY;
    destroys_.push_back({object, object->life(), due});
}

void Runtime::ProcessDestroys() {
    // An OnDestroy may queue more destroys, which the next pass picks up. The limit of 8 stops an
    // endless chain; what remains waits for the next call.
    for (int pass = 0; pass < 8 && !destroys_.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : destroys_) {
            // The token outlives the object, so this test is valid even after the object's memory
            // has been freed.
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
        // Objects are freed only after the whole batch, and the rest keep their creation order,
        // which Roots relies on.
        objects_.erase(
            std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyQueued_; }),
            objects_.end());
    }
}

void Runtime::FinishComponent(Component& c) {
    c.destroyQueued_ = true;
    // A component that never woke gets no OnDestroy.
    if (c.awoken_ && &c != c.gameObject()->transform()) c.OnDestroy();
    scheduler_.ForgetOwner(c);
    for (int l = 0; l < 3; ++l) RemoveFromList(c, static_cast<List>(l));
    // Nulled so FlushStarts skips it instead of following a freed pointer.
    if (c.startQueued_) std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
}

void Runtime::DestroyNow(GameObject& go) {
    if (go.destroyQueued_) return;
    std::vector<GameObject*> subtree;
    detail::WalkTree(*go.transform(), [&](Transform& t) {
        subtree.push_back(t.gameObject());
        return true;
    });
    // The whole subtree is marked first, so no hook below can wake part of it. Every OnDisable
    // then runs before the first OnDestroy, while all the objects still exist.
    for (GameObject* g : subtree) g->destroyQueued_ = true;
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) DisableComponent(*g->components_[i]);
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) FinishComponent(*g->components_[i]);
    if (Transform* p = go.transform()->parent()) {
        // Only the root is unlinked, so a surviving parent keeps no pointer to it; the descendants
        // go with it.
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
    // This frees the component, so it must come after its lists and queue entries are cleared.
    comps.erase(std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; }));
}

void Runtime::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) {
    for (GameObject* root : Roots())
        detail::WalkTree(*root->transform(), [&](Transform& t) {
            GameObject* g = t.gameObject();
            if (g->destroyQueued_ && !g->alive()) return false;
            if (!includeInactive && !g->activeSelf()) return false;
            fn(*g);
            return true;
        });
}

std::vector<GameObject*> Runtime::Roots() const {
    std::vector<GameObject*> roots;
    Roots(roots);
    return roots;
}

void Runtime::Roots(std::vector<GameObject*>& out) const {
    out.clear();
    // Objects marked for destruction stay in objects_ until the sweep, so they are filtered out
    // here.
    for (auto& o : objects_)
        if (!o->transform()->parent() && !o->destroyQueued_) out.push_back(o.get());
}

void Runtime::SendApplicationPause(bool paused) {
    // The receivers are collected first, as a callback may create or destroy objects; the Refs
    // skip those that are gone.
    std::vector<Ref<Component>> live;
    ForEachObject([&](GameObject& g) {
        for (auto& c : g.components())
            if (c->live_) live.emplace_back(c.get());
    });
    for (auto& c : live)
        if (c) c->OnApplicationPause(paused);
    // Iterates over a copy, since a callback may create a service, and AddSubsystem would then
    // grow and sort the list.
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_)) s->ApplicationPaused(paused);
}

// Unlike a pause, a focus change is not passed on to the services.
void Runtime::SendApplicationFocus(bool focused) {
    std::vector<Ref<Component>> live;
    ForEachObject([&](GameObject& g) {
        for (auto& c : g.components())
            if (c->live_) live.emplace_back(c.get());
    });
    for (auto& c : live)
        if (c) c->OnApplicationFocus(focused);
}

}  // namespace engine
