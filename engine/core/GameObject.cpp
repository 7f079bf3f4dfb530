/*
 * Implements scene objects: creation through the current runtime, the active flag, attaching
 * components, and lookups by name or tag. An object changes its own fields and then notifies the
 * runtime, which it reaches through a stored pointer. The static lookups go through whichever
 * runtime is current.
 */
#include "engine/core/GameObject.h"

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Runtime::current().NewObject(std::move(name), parent);
}

GameObject::~GameObject() {
    // Components go before the object so that their destructors still see it.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " is out of range 0..31 (object " + name_ + ")");
        return;
    }
    layer_ = layer;
}

// Walks from the object up to its root; one switched-off ancestor makes the whole branch beneath
// it inactive.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes, so that the runtime can compare old and new. Under an
    // inactive parent it is false, and the object stays inactive either way.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    runtime_->ActiveChanged(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> c, ClassInfo& info, uint8_t hooks) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->class_ = &info;
    raw->hooks_ = hooks;
    info.instances.push_back(raw);
    components_.push_back(std::move(c));
    // Comes last, so the runtime receives a component whose object, class and hooks are already
    // set.
    runtime_->OnAttached(*raw);
}

Component* GameObject::AddComponent(std::string_view className) {
    const ClassInfo* info = FindClass(className);
    if (!info || !info->addTo) return nullptr;
    return info->addTo(*this);
}

Component* GameObject::FindComponentByClass(std::string_view className) const {
    for (auto& c : components_)
        if (c->classInfo().name == className && !c->destroyQueued_) return c.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    Runtime::current().ForEachObject([&](GameObject& g) {
        // The walk doesn't stop at a match, so the test on found keeps the first one.
        if (!found && g.name() == name) found = &g;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Runtime::current().ForEachObject([&](GameObject& g) {
        if (!found && g.tag() == tag) found = &g;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Runtime::current().ForEachObject([&](GameObject& g) {
        if (g.tag() == tag) out.push_back(&g);
    });
    return out;
}

}  // namespace engine
