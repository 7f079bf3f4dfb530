// Trigger contacts: the part of the world that calls game code.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletTypes.h"

namespace engine {

namespace {

// The live components of an object, its Transform aside, collected before any of them runs.
void AddReceivers(GameObject* go, std::vector<Ref<Component>>& out) {
    if (!go) return;
    for (auto& c : go->components())
        if (c.get() != go->transform() && c->isActiveAndEnabled()) out.emplace_back(c.get());
}

}  // namespace

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int child) {
    if (object->getUserIndex() == detail::kColliderObject) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != detail::kBodyObject) return nullptr;
    const auto& children = static_cast<const Rigidbody*>(object->getUserPointer())->children_;
    if (child >= 0 && child < static_cast<int>(children.size())) return children[static_cast<size_t>(child)];
    return children.size() == 1 ? children.front() : nullptr;
}

void PhysicsWorld::CollectContacts() {
    touching_.clear();
    auto isTrigger = [](const btCollisionObject* o) {
        return o->getUserIndex() == detail::kColliderObject && static_cast<const Collider*>(o->getUserPointer())->builtTrigger_;
    };
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (!isTrigger(a) && !isTrigger(b)) continue;
        bool compound = a->getUserIndex() == detail::kBodyObject || b->getUserIndex() == detail::kBodyObject;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > 0) continue;  // within the contact margin, not touching
            Collider* x = ColliderAt(a, p.m_index0);
            Collider* y = ColliderAt(b, p.m_index1);
            if (!x || !y) continue;
            if (y->serial_ < x->serial_) std::swap(x, y);
            touching_.push_back({x->serial_, y->serial_, x, y});
            if (!compound) break;  // one point names the pair; a compound's points may name several
        }
    }
    std::sort(touching_.begin(), touching_.end());
    touching_.erase(std::unique(touching_.begin(), touching_.end()), touching_.end());
}

void PhysicsWorld::DispatchContacts() {
    events_.clear();
    auto add = [&](EventKind kind, const Pair& p) {
        events_.push_back({kind, p.first, p.second, p.first->joins_, p.second->joins_});
        events_.push_back({kind, p.second, p.first, p.second->joins_, p.first->joins_});
    };
    entered_.clear();
    left_.clear();
    std::set_difference(touching_.begin(), touching_.end(), pairs_.begin(), pairs_.end(), std::back_inserter(entered_));
    std::set_difference(pairs_.begin(), pairs_.end(), touching_.begin(), touching_.end(), std::back_inserter(left_));
    for (const Pair& p : entered_) add(EventKind::Enter, p);
    for (const Pair& p : touching_) add(EventKind::Stay, p);
    for (const Pair& p : left_) add(EventKind::Exit, p);
    pairs_.swap(touching_);
    // Handlers may add, remove, disable or destroy colliders: each event checks its pair again.
    for (size_t i = 0; i < events_.size(); ++i) Deliver(events_[i]);
    events_.clear();
}

void PhysicsWorld::Deliver(const Event& e) {
    auto current = [&] {
        Collider* self = e.self.get();
        Collider* other = e.other.get();
        return self && other && self->world_ == this && other->world_ == this && self->joins_ == e.selfJoins &&
               other->joins_ == e.otherJoins;
    };
    if (!current()) return;
    Collider& self = *e.self;
    // The receivers go into a buffer kept between deliveries (a steady trigger stay allocates
    // nothing); a handler that steps the world again delivers from a buffer of its own.
    std::vector<Ref<Component>> receivers;
    receivers.swap(receivers_);
    receivers.clear();
    AddReceivers(self.gameObject(), receivers);
    if (self.attached_ && self.attached_->gameObject() != self.gameObject())
        AddReceivers(self.attached_->gameObject(), receivers);
    for (auto& r : receivers) {
        if (!r || !r->isActiveAndEnabled() || !current()) continue;
        Collider& other = *e.other;
        switch (e.kind) {
            case EventKind::Enter: r->OnTriggerEnter(other); break;
            case EventKind::Stay: r->OnTriggerStay(other); break;
            case EventKind::Exit: r->OnTriggerExit(other); break;
        }
    }
    receivers.clear();
    receivers_.swap(receivers);
}

void PhysicsWorld::ForgetPairs(const Collider& c) {
    // The pair is dropped without an exit; meeting again is a new entry.
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [&](const Pair& p) { return p.first == &c || p.second == &c; }),
                 pairs_.end());
}

}  // namespace engine
