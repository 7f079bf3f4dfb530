#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/StableSort.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletTypes.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {

// Poses this close count as the same: a pose written back to a transform and read again may
// differ in the last bits, and must not teleport the body.
constexpr float kSamePosition = 1e-5f;
constexpr float kSameRotation = 1e-6f;

Rigidbody* AsBody(const btCollisionObject* o) {
    return o->getUserIndex() == detail::kBodyObject ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
}
Collider* AsCollider(const btCollisionObject* o) {
    return o->getUserIndex() == detail::kColliderObject ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

btTransform PoseOf(const Transform& t) { return ToBt(t.position(), t.rotation()); }

bool SamePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kSamePosition * kSamePosition) return false;
    btQuaternion p = a.getRotation(), q = b.getRotation();
    if (p.dot(q) < 0) q = -q;
    for (int i = 0; i < 4; ++i)
        if (std::fabs(p[i] - q[i]) > kSameRotation) return false;
    return true;
}

void Teleport(btRigidBody& body, const btTransform& pose) {
    // Both transforms: a kinematic body placed in code gets no velocity from the jump.
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.updateInertiaTensor();
}

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

// Decides which pairs of Bullet objects the broadphase keeps: the default filter would keep
// kinematic and static objects apart, and trigger contacts need those pairs.
class PhysicsWorld::OverlapFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return WantsPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                         static_cast<const btCollisionObject*>(b->m_clientObject));
    }
};

bool PhysicsWorld::WantsPair(const btCollisionObject* a, const btCollisionObject* b) {
    struct Side {
        const Rigidbody* body = nullptr;
        bool trigger = false;
        bool dynamic = false;
        bool empty = false;
    };
    auto side = [](const btCollisionObject* o) {
        Side s;
        if (Collider* c = AsCollider(o)) {
            s.body = c->attached_;
            s.trigger = c->builtTrigger_;
        } else if (Rigidbody* r = AsBody(o)) {
            s.body = r;
            s.dynamic = !r->isKinematic_;
            s.empty = r->children_.empty();
        }
        return s;
    };
    Side x = side(a), y = side(b);
    if (x.empty || y.empty) return false;
    if (!x.body && !y.body) return false;   // static with static
    if (x.body == y.body) return false;     // parts of one body
    if (x.trigger || y.trigger) return true;
    return x.dynamic || y.dynamic;          // solid contacts need a dynamic body to respond
}

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<OverlapFilter>()) {
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static colliders get their boxes updated when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty by now: the runtime destroys its objects before its services.
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies = bodies_;
    for (auto& [t, e] : entries_) colliders.insert(colliders.end(), e->colliders.begin(), e->colliders.end());
    for (Collider* c : colliders) Remove(*c);
    for (Rigidbody* b : bodies) Remove(*b);
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    for (Rigidbody* b : bodies_)
        if (b->body_) ApplySettings(*b);
}

btRigidBody* PhysicsWorld::BulletBody(const Rigidbody& body) { return body.body_.get(); }

// ---- the transform listeners ------------------------------------------------------------------

void PhysicsWorld::Entry::OnTransformChanged(Transform&) {
    if (dirty) return;
    // A body writing its pose back moves its own colliders along with it: nothing to redo.
    if (const Rigidbody* w = world->writingBody_; w && !body) {
        bool allOwn = std::all_of(colliders.begin(), colliders.end(), [w](Collider* c) { return c->attached_ == w; });
        if (allOwn) return;
    }
    world->MarkDirty(*this);
}

PhysicsWorld::Entry& PhysicsWorld::EntryFor(Transform& t) {
    auto& slot = entries_[&t];
    if (!slot) {
        slot = std::make_unique<Entry>();
        slot->world = this;
        slot->transform = &t;
        t.SetListener(slot.get());
    }
    return *slot;
}

PhysicsWorld::Entry* PhysicsWorld::EntryOf(const Transform* t) const {
    auto* e = dynamic_cast<Entry*>(t->listener());
    return e && e->world == this ? e : nullptr;
}

void PhysicsWorld::DropEntryIfEmpty(Entry& e) {
    if (!e.colliders.empty() || e.body) return;
    if (e.dirty) dirty_.erase(std::find(dirty_.begin(), dirty_.end(), &e));
    e.transform->SetListener(nullptr);
    entries_.erase(e.transform);
}

void PhysicsWorld::MarkDirty(Entry& e) {
    if (e.dirty) return;
    e.dirty = true;
    dirty_.push_back(&e);
}

void PhysicsWorld::MarkSubtreeDirty(Transform& root) {
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (Entry* e = EntryOf(t)) MarkDirty(*e);
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

Rigidbody* PhysicsWorld::FindBody(const Transform* t) const {
    for (; t; t = t->parent())
        if (Entry* e = EntryOf(t); e && e->body) return e->body;
    return nullptr;
}

// ---- membership --------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
    assert(!stepping_ && "colliders cannot join while the world steps");
    c.world_ = this;
    ++c.joins_;
    Entry& e = EntryFor(*c.transform());
    e.colliders.push_back(&c);
    MarkDirty(e);
}

void PhysicsWorld::Remove(Collider& c) {
    assert(!stepping_ && "colliders cannot leave while the world steps");
    Detach(c);
    ForgetPairs(c);
    if (Entry* e = EntryOf(c.transform())) {
        auto& v = e->colliders;
        v.erase(std::remove(v.begin(), v.end(), &c), v.end());
        DropEntryIfEmpty(*e);
    }
    c.shape_.reset();
    c.shapeDirty_ = true;
    c.world_ = nullptr;
}

void PhysicsWorld::Add(Rigidbody& b) {
    assert(!stepping_ && "bodies cannot join while the world steps");
    Entry& e = EntryFor(*b.transform());
    if (e.body) {
        Log::Error("'" + b.gameObject()->name() + "' has more than one Rigidbody; only the first one moves it");
        return;
    }
    e.body = &b;
    b.world_ = this;
    b.structureDirty_ = true;
    structureDirty_ = true;
    bodies_.push_back(&b);
    // Colliders below it that were static, or moved with a body further up, now move with it.
    MarkSubtreeDirty(*b.transform());
}

void PhysicsWorld::Remove(Rigidbody& b) {
    assert(!stepping_ && "bodies cannot leave while the world steps");
    if (b.body_) {
        b.linearVelocity_ = FromBt(b.body_->getLinearVelocity());
        b.angularVelocity_ = FromBt(b.body_->getAngularVelocity());
    }
    for (Collider* c : std::vector<Collider*>(b.colliders_)) {
        Detach(*c);
        if (Entry* e = EntryOf(c->transform())) MarkDirty(*e);
    }
    RemoveFromBullet(b);
    b.body_.reset();
    b.compound_.reset();
    b.children_.clear();
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
    if (Entry* e = EntryOf(b.transform()); e && e->body == &b) {
        e->body = nullptr;
        DropEntryIfEmpty(*e);
    }
    b.world_ = nullptr;
}

void PhysicsWorld::ShapeChanged(Collider& c) {
    c.shapeDirty_ = true;
    if (Entry* e = EntryOf(c.transform())) MarkDirty(*e);
}

void PhysicsWorld::BodyChanged(Rigidbody& b, bool rebuild) {
    if (rebuild) {
        b.structureDirty_ = true;
        structureDirty_ = true;
    } else if (b.body_) {
        ApplySettings(b);
    }
}

// ---- keeping Bullet in step ---------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    assert(!stepping_);
    if (!dirty_.empty()) {
        syncing_.swap(dirty_);
        for (Entry* e : syncing_) e->dirty = false;
        // Colliders first: they decide which body each belongs to and where it sits on it.
        for (Entry* e : syncing_)
            for (Collider* c : e->colliders) Resolve(*c);
        for (Entry* e : syncing_)
            if (e->body) PlaceBody(*e->body);
        syncing_.clear();
    }
    if (structureDirty_) {
        structureDirty_ = false;
        for (Rigidbody* b : bodies_)
            if (b->structureDirty_) Rebuild(*b);
    }
}

void PhysicsWorld::SyncForQuery() {
    SyncTransforms();
    if (aabbsStale_) {
        world_->updateAabbs();
        aabbsStale_ = false;
    }
}

void PhysicsWorld::Resolve(Collider& c) {
    Transform& t = *c.transform();
    Rigidbody* body = FindBody(&t);
    Vector3 scale = t.lossyScale();
    bool convex = body || c.isTrigger_;
    bool rebuild = c.shapeDirty_ || !(scale == c.builtScale_) || convex != c.builtConvex_;
    if (rebuild || !c.linked_ || body != c.attached_ || c.isTrigger_ != c.builtTrigger_) {
        Detach(c);
        if (rebuild) {
            c.shape_ = c.MakeShape(scale, convex);
            c.builtScale_ = scale;
            c.builtConvex_ = convex;
            c.shapeDirty_ = false;
        }
        c.builtTrigger_ = c.isTrigger_;
        if (!c.shape_) return;  // no valid shape: out of the world until a setting changes
        Attach(c, body);
    }
    PlaceCollider(c);
}

void PhysicsWorld::Attach(Collider& c, Rigidbody* body) {
    c.linked_ = true;
    c.attached_ = body;
    if (body) {
        auto& v = body->colliders_;
        v.insert(std::upper_bound(v.begin(), v.end(), &c, [](Collider* x, Collider* y) { return x->serial_ < y->serial_; }),
                 &c);
    }
    if (body && !c.builtTrigger_) {
        // Solid colliders of a body are children of its compound shape.
        body->structureDirty_ = true;
        structureDirty_ = true;
        return;
    }
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(c.shape_->shape.get());
    o->setUserPointer(&c);
    o->setUserIndex(detail::kColliderObject);
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.builtTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // Static objects sleep so that steps skip their boxes; triggers riding a body stay awake.
    o->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o->setWorldTransform(ToBt(c.transform()->TransformPoint(c.center_), c.transform()->rotation()));
    world_->addCollisionObject(o.get(), 1, -1);
    c.object_ = std::move(o);
}

void PhysicsWorld::Detach(Collider& c) {
    if (!c.linked_) return;
    c.linked_ = false;
    if (c.object_) {
        world_->removeCollisionObject(c.object_.get());
        c.object_.reset();
    }
    if (Rigidbody* b = c.attached_) {
        auto& v = b->colliders_;
        v.erase(std::remove(v.begin(), v.end(), &c), v.end());
        if (c.childIndex_ >= 0) {
            // Bullet must not keep a shape that may go away; the body is rebuilt before use.
            if (b->compound_) b->compound_->removeChildShape(c.shape_->shape.get());
            else RemoveFromBullet(*b);
            b->structureDirty_ = true;
            structureDirty_ = true;
        }
    }
    c.childIndex_ = -1;
    c.attached_ = nullptr;
}

void PhysicsWorld::PlaceCollider(Collider& c) {
    Transform& t = *c.transform();
    Vector3 p = t.TransformPoint(c.center_);
    Quaternion q = t.rotation();
    Rigidbody* b = c.attached_;
    if (b) {
        Transform& bt = *b->transform();
        Quaternion inv = Quaternion::Inverse(bt.rotation());
        Vector3 lp = inv * (p - bt.position());
        Quaternion lq = (inv * q).normalized();
        bool moved = !(lp == c.localPosition_ && lq == c.localRotation_);
        c.localPosition_ = lp;
        c.localRotation_ = lq;
        if (!c.builtTrigger_) {
            if (moved && c.childIndex_ >= 0 && !b->structureDirty_) {
                if (b->compound_) {
                    b->compound_->updateChildTransform(c.childIndex_, ToBt(lp, lq));
                    world_->updateSingleAabb(b->body_.get());
                } else {
                    b->structureDirty_ = true;  // off the body's origin: it needs a compound now
                    structureDirty_ = true;
                }
            }
            return;
        }
    }
    c.object_->setWorldTransform(ToBt(p, q));
    world_->updateSingleAabb(c.object_.get());
}

void PhysicsWorld::PlaceBody(Rigidbody& b) {
    if (b.structureDirty_ || !b.body_) return;  // Rebuild places it
    btTransform pose = PoseOf(*b.transform());
    if (SamePose(pose, b.body_->getWorldTransform())) return;
    Teleport(*b.body_, pose);
    world_->updateSingleAabb(b.body_.get());
}

void PhysicsWorld::PlaceTriggers(Rigidbody& b) {
    if (!b.body_) return;
    const btTransform& pose = b.body_->getWorldTransform();
    for (Collider* c : b.colliders_)
        if (c->builtTrigger_ && c->object_) c->object_->setWorldTransform(pose * ToBt(c->localPosition_, c->localRotation_));
}

void PhysicsWorld::Rebuild(Rigidbody& b) {
    b.structureDirty_ = false;
    Vector3 linear = b.linearVelocity_, angular = b.angularVelocity_;
    if (b.body_) {
        linear = FromBt(b.body_->getLinearVelocity());
        angular = FromBt(b.body_->getAngularVelocity());
        RemoveFromBullet(b);
    }
    b.children_.clear();
    for (Collider* c : b.colliders_)
        if (!c->builtTrigger_) b.children_.push_back(c);
    for (size_t i = 0; i < b.children_.size(); ++i) b.children_[i]->childIndex_ = static_cast<int>(i);
    // One collider at the origin is the body's shape itself: cheaper, and Bullet's CCD works
    // only on convex body shapes. Anything else is a compound.
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    const Collider* only = b.children_.size() == 1 ? b.children_.front() : nullptr;
    if (only && only->localPosition_ == Vector3::zero() && only->localRotation_ == Quaternion::identity()) {
        shape = only->shape_->shape.get();
    } else {
        // A tree inside the compound pays off only for bodies of many colliders.
        compound = std::make_unique<btCompoundShape>(b.children_.size() > 4, static_cast<int>(b.children_.size()));
        for (Collider* c : b.children_)
            compound->addChildShape(ToBt(c->localPosition_, c->localRotation_), c->shape_->shape.get());
        shape = compound.get();
    }
    float mass = b.isKinematic_ ? 0.0f : b.mass_;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        if (!b.children_.empty()) shape->calculateLocalInertia(mass, inertia);
        for (int i = 0; i < 3; ++i)
            if (!(inertia[i] > 0)) inertia[i] = mass * 1e-3f;  // flat or empty shapes still turn
    }
    if (!b.body_) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body_ = std::make_unique<btRigidBody>(info);
        b.body_->setUserPointer(&b);
        b.body_->setUserIndex(detail::kBodyObject);
    } else {
        b.body_->setCollisionShape(shape);
        b.body_->setMassProps(mass, inertia);
    }
    b.compound_ = std::move(compound);
    btRigidBody& body = *b.body_;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // No sleeping: resting bodies keep their trigger contacts and follow colliders moved in code.
    body.forceActivationState(DISABLE_DEACTIVATION);
    Teleport(body, PoseOf(*b.transform()));
    body.setLinearVelocity(b.isKinematic_ ? btVector3(0, 0, 0) : ToBt(linear));
    body.setAngularVelocity(b.isKinematic_ ? btVector3(0, 0, 0) : ToBt(angular));
    ApplySettings(b);
    world_->addRigidBody(&body, 1, -1);
    b.added_ = true;
    PlaceTriggers(b);
    for (Collider* c : b.colliders_)
        if (c->builtTrigger_ && c->object_) world_->updateSingleAabb(c->object_.get());
}

void PhysicsWorld::RemoveFromBullet(Rigidbody& b) {
    if (!b.added_) return;
    world_->removeRigidBody(b.body_.get());
    b.added_ = false;
}

void PhysicsWorld::ApplySettings(Rigidbody& b) {
    btRigidBody& body = *b.body_;
    // Drag is a decay rate per second; Bullet's damping is the fraction lost per second.
    body.setDamping(1.0f - std::exp(-b.drag_), 1.0f - std::exp(-b.angularDrag_));
    auto free = [&](RigidbodyConstraints flag) { return HasAny(b.constraints_, flag) ? 0.0f : 1.0f; };
    btVector3 linear(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                     free(RigidbodyConstraints::FreezePositionZ));
    btVector3 angular(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                      free(RigidbodyConstraints::FreezeRotationZ));
    // The factors stop forces and contacts; velocities set directly are cut here and when set.
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
    body.setGravity(b.useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
    float ccd = 0;
    if (b.detection_ != CollisionDetectionMode::Discrete && !b.children_.empty()) {
        // A sphere inside the body, swept when it moves more than that radius in one step.
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        ccd = 0.9f * std::min({half.x(), half.y(), half.z()});
    }
    body.setCcdMotionThreshold(ccd);
    body.setCcdSweptSphereRadius(ccd);
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    SyncTransforms();
    ApplyMoveRequests();
    stepping_ = true;
    world_->stepSimulation(dt, 0);  // exactly one step of dt
    stepping_ = false;
    aabbsStale_ = true;
    WriteBack();
    CollectContacts();
    DispatchContacts();
}

void PhysicsWorld::ApplyMoveRequests() {
    for (Rigidbody* b : bodies_) {
        if (!b->hasMovePosition_ && !b->hasMoveRotation_) continue;
        if (b->body_) {
            btRigidBody& body = *b->body_;
            btTransform target = body.getWorldTransform();
            if (b->hasMovePosition_) target.setOrigin(ToBt(b->movePosition_));
            if (b->hasMoveRotation_) target.setRotation(ToBt(b->moveRotation_));
            body.setWorldTransform(target);
            // A kinematic body keeps its previous pose as the start of the move, so the step
            // gives it the velocity that carries it there; a dynamic one is simply placed.
            if (!b->isKinematic_) body.setInterpolationWorldTransform(target);
            body.updateInertiaTensor();
            PlaceTriggers(*b);
            b->movedThisStep_ = true;
        }
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
    }
}

void PhysicsWorld::WriteBack() {
    writeOrder_.clear();
    for (Rigidbody* b : bodies_) {
        if (b->body_ && (!b->isKinematic_ || b->movedThisStep_)) writeOrder_.push_back(b);
        b->movedThisStep_ = false;
    }
    // Parents first, so that a body under another body ends where its own simulation put it.
    StableSort(writeOrder_, sortBuffer_,
               [](Rigidbody* x, Rigidbody* y) { return Depth(x->transform()) < Depth(y->transform()); });
    for (Rigidbody* b : writeOrder_) {
        const btTransform& pose = b->body_->getWorldTransform();
        writingBody_ = b;
        b->transform()->SetWorldPoseSilently(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        writingBody_ = nullptr;
        PlaceTriggers(*b);
    }
}

}  // namespace engine
