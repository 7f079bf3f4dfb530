#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Runtime;

// An object of a scene: a name, a tag, a layer, an active flag and its components
// (the first is always its Transform). Owned by the runtime; refer to it with Ref<GameObject>.
class GameObject final : public Object {
public:
    // Creates an object in the active scene (under `parent` when given). While a scene or a
    // prefab is being built, it wakes when the build ends; otherwise at once.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    int sceneHandle() const { return scene_; }

    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        ClassInfo& info = ClassInfoFor<T>();
        info.pointerHooks = PointerHookMaskFor<T>();
        Attach(std::move(c), info, HookMaskFor<T>());
        return raw;
    }
    // Adds a registered class by name; null for an unknown or non-creatable class.
    Component* AddComponent(std::string_view className);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* FindComponentByClass(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void SendMessage(std::string_view operation, const OpArg& arg = {}) { Component::SendMessage(*this, operation, arg); }

    static GameObject* Find(std::string_view name);  // first active object with that name
    static GameObject* FindWithTag(std::string_view tag);  // first active object with that tag
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Runtime;
    friend class Component;
    friend class Transform;
    GameObject() = default;
    void Attach(std::unique_ptr<Component> c, ClassInfo& info, uint8_t hooks);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    int scene_ = -1;
    Runtime* runtime_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (Transform* child : transform_->children())
        if (auto* c = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

// Makes T creatable by class name (the headless runner and scene data use names).
template <class T>
void RegisterComponent() {
    ClassInfoFor<T>().addTo = [](GameObject& g) -> Component* { return g.AddComponent<T>(); };
}

namespace detail {
// Calls fn(T*) for every live component of class T or derived from it, until fn returns false.
// Whether a class is a T is worked out once per class, from its first instance.
template <class T, class Fn>
void ForEachInstance(bool includeInactive, Fn&& fn) {
    static std::vector<int8_t> verdict;  // per registered class: 0 unknown, 1 a T, -1 not
    const auto& all = AllClasses();
    if (verdict.size() < all.size()) verdict.resize(all.size(), 0);
    for (size_t i = 0; i < all.size(); ++i) {
        const ClassInfo* ci = all[i];
        if (ci->instances.empty()) continue;
        int8_t& v = verdict[i];
        if (v == 0) v = dynamic_cast<T*>(ci->instances.front()) ? 1 : -1;
        if (v < 0) continue;
        for (Component* c : ci->instances)
            if (includeInactive || c->gameObject()->activeInHierarchy())
                if (!fn(static_cast<T*>(c))) return;
    }
}
}  // namespace detail

// Every live component of class T (or derived from it) on an active object.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    detail::ForEachInstance<T>(includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}

// Whether a live component of class T (or derived) on an active object satisfies `pred`;
// stops at the first that does, and allocates nothing (for per-step checks).
template <class T, class Pred>
bool AnyObjectOfType(Pred&& pred) {
    bool any = false;
    detail::ForEachInstance<T>(false, [&](T* t) {
        any = pred(t);
        return !any;
    });
    return any;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    detail::ForEachInstance<T>(includeInactive, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

}  // namespace engine
