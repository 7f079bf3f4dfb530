// Ray casts, sphere overlaps and body sweeps.
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletTypes.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {

// Bullet works with finite segments; nothing in a scene is this far away.
constexpr float kMaxQueryDistance = 10000.0f;

float Capped(float distance) { return std::min(distance, kMaxQueryDistance); }

Vector3 UnitNormal(const btVector3& n) {
    btScalar len = n.length();
    return len > 0 ? FromBt(n / len) : Vector3::up();
}

// The direction as a unit vector; false, with an error line, for a zero or broken one.
bool Direction(Vector3 direction, const char* query, Vector3& unit) {
    float len = direction.magnitude();
    if (!(len > 0) || !std::isfinite(len)) {
        Log::Error(std::string(query) + ": the direction must be a non-zero vector");
        return false;
    }
    unit = direction / len;
    return true;
}

}  // namespace

bool PhysicsWorld::Accepts(const Collider* c, LayerMask layerMask, bool triggers) {
    return c && (triggers || !c->builtTrigger_) && layerMask.Contains(c->gameObject()->layer());
}

bool PhysicsWorld::MayAccept(const btCollisionObject* object, LayerMask layerMask, bool triggers) {
    if (object->getUserIndex() == detail::kBodyObject) {
        const auto& children = static_cast<const Rigidbody*>(object->getUserPointer())->children_;
        return std::any_of(children.begin(), children.end(),
                           [&](const Collider* c) { return Accepts(c, layerMask, triggers); });
    }
    return Accepts(ColliderAt(object, -1), layerMask, triggers);
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers,
                           RaycastHit* hit) {
    Vector3 dir;
    if (!Direction(ray.direction, "Physics.Raycast", dir) || !(maxDistance > 0)) return false;
    SyncForQuery();
    float length = Capped(maxDistance);
    struct Callback final : btCollisionWorld::RayResultCallback {
        LayerMask mask;
        bool triggers = true;
        Collider* collider = nullptr;
        btVector3 normal;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // In a compound, the child's index comes as the "triangle" of the shape info.
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderAt(r.m_collisionObject, child);
            if (!Accepts(c, mask, triggers) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            collider = c;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    } cb;
    cb.mask = layerMask;
    cb.triggers = HitsTriggers(triggers);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    Vector3 end = ray.origin + dir * length;
    world_->rayTest(ToBt(ray.origin), ToBt(end), cb);
    if (!cb.collider) return false;
    if (hit) {
        float distance = cb.m_closestHitFraction * length;
        hit->collider = cb.collider;
        hit->rigidbody = cb.collider->attached_;
        hit->transform = hit->rigidbody ? hit->rigidbody->transform() : cb.collider->transform();
        hit->point = ray.origin + dir * distance;
        hit->normal = UnitNormal(cb.normal);
        hit->distance = distance;
    }
    return true;
}

namespace {

// Whether a sphere reaches a shape of Bullet's primitive kinds placed at `pose`, the way Bullet's
// own contact test sees it (a box is its core grown by its margin, a sphere and a capsule are a
// point and a segment grown by their radius): 1 it does, 0 it does not, -1 a shape of another
// kind, which needs Bullet's narrowphase.
int SphereReaches(const btCollisionShape& shape, const btTransform& pose, const btVector3& center, btScalar radius) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return pose.getOrigin().distance2(center) <= reach * reach;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            const btVector3 p = pose.invXform(center);
            const btVector3& core = box.getHalfExtentsWithoutMargin();
            const btVector3 q(btClamped(p.x(), -core.x(), core.x()), btClamped(p.y(), -core.y(), core.y()),
                              btClamped(p.z(), -core.z(), core.z()));
            const btScalar reach = radius + box.getMargin();
            return p.distance2(q) <= reach * reach;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btVector3 p = pose.invXform(center);
            const int axis = capsule.getUpAxis();
            btVector3 q(0, 0, 0);
            q[axis] = btClamped(p[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            const btScalar reach = radius + capsule.getRadius();
            return p.distance2(q) <= reach * reach;
        }
        default:
            return -1;
    }
}

}  // namespace

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask layerMask, QueryTriggerInteraction triggers,
                                 std::vector<Collider*>& out) {
    out.clear();
    if (!(radius >= 0)) {
        Log::Error("Physics.OverlapSphere: the radius must not be negative");
        return;
    }
    SyncForQuery();
    const btScalar r = std::max(radius, 1e-6f);
    const btVector3 c = ToBt(center);
    // Meshes and hulls go through Bullet's narrowphase with this probe; spheres, boxes and
    // capsules (alone or as a body's children) are measured directly. Bullet has no sphere-box
    // pair of its own (it is compiled out), so a box would cost a GJK run, and a sphere whose
    // centre lies in the box a penetration search on top, several microseconds a box.
    btSphereShape sphere(r);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
    struct Narrow final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        LayerMask mask;
        bool triggers = true;
        std::vector<Collider*>* out = nullptr;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override {
            bool probeFirst = a->getCollisionObject() == probe;
            Collider* hit = ColliderAt(probeFirst ? b->getCollisionObject() : a->getCollisionObject(),
                                       probeFirst ? indexB : indexA);
            if (cp.getDistance() <= 0 && Accepts(hit, mask, triggers)) out->push_back(hit);
            return 0;
        }
    } narrow;
    narrow.probe = &probe;
    narrow.mask = layerMask;
    narrow.triggers = HitsTriggers(triggers);
    narrow.out = &out;
    struct Candidates final : btBroadphaseAabbCallback {
        PhysicsWorld* world = nullptr;
        Narrow* narrow = nullptr;
        btCollisionObject* probe = nullptr;
        btVector3 center;
        btScalar radius = 0;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!MayAccept(object, narrow->mask, narrow->triggers)) return true;
            const btCollisionShape& shape = *object->getCollisionShape();
            const btTransform& pose = object->getWorldTransform();
            if (shape.isCompound()) {
                const auto& compound = static_cast<const btCompoundShape&>(shape);
                for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                    const int reaches = SphereReaches(*compound.getChildShape(i), pose * compound.getChildTransform(i),
                                                      center, radius);
                    if (reaches < 0) {
                        world->world_->contactPairTest(probe, object, *narrow);
                        return true;
                    }
                    Collider* hit = ColliderAt(object, i);
                    if (reaches && Accepts(hit, narrow->mask, narrow->triggers)) narrow->out->push_back(hit);
                }
                return true;
            }
            const int reaches = SphereReaches(shape, pose, center, radius);
            if (reaches < 0) {
                world->world_->contactPairTest(probe, object, *narrow);
            } else if (reaches) {
                Collider* hit = ColliderAt(object, -1);
                if (Accepts(hit, narrow->mask, narrow->triggers)) narrow->out->push_back(hit);
            }
            return true;
        }
    } candidates;
    candidates.world = this;
    candidates.narrow = &narrow;
    candidates.probe = &probe;
    candidates.center = c;
    candidates.radius = r;
    const btVector3 extent(r, r, r);
    world_->getBroadphase()->aabbTest(c - extent, c + extent, candidates);
    std::sort(out.begin(), out.end(), [](Collider* x, Collider* y) { return x->serial_ < y->serial_; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

namespace {

// Deeper than this a solid counts as one the sweep starts inside; a body resting on a surface
// sinks into it by less, and a sweep from there into the surface must still be stopped.
constexpr float kInsideSolidDepth = 0.03f;
// Any real overlap with a trigger is being inside it (the same rule that pairs trigger contacts).
constexpr float kInsideTriggerDepth = 1e-4f;
// A hit nearer than this may come from a collider the sweep starts inside.
constexpr float kStartFraction = 1e-5f;
// Colliders the body starts inside that one sweep passes over (nested volumes, a stuck body).
constexpr int kMaxInsideRounds = 4;

}  // namespace

bool PhysicsWorld::StartsInside(Rigidbody& body, const Collider& other) {
    // The other collider's own object, or the compound of the body it belongs to.
    const btCollisionObject* target =
        other.object_ ? other.object_.get() : (other.attached_ ? other.attached_->body_.get() : nullptr);
    if (!target) return false;
    const btTransform& pose = body.body_->getWorldTransform();
    struct Callback final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        const Collider* other = nullptr;
        float depth = 0;
        bool inside = false;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override {
            bool probeFirst = a->getCollisionObject() == probe;
            const Collider* c = ColliderAt(probeFirst ? b->getCollisionObject() : a->getCollisionObject(),
                                           probeFirst ? indexB : indexA);
            if (c == other && cp.getDistance() < -depth) inside = true;
            return 0;
        }
    } cb;
    cb.other = &other;
    cb.depth = other.builtTrigger_ ? kInsideTriggerDepth : kInsideSolidDepth;
    // Moving a shape by its boxes' overlap along any axis parts the boxes and so the shapes: no
    // shape is deeper in the other than that. A body resting on a surface overlaps it by less
    // than the depth in height, which spares the pair test.
    btVector3 otherLo, otherHi;
    other.shape_->shape->getAabb(other.object_ ? other.object_->getWorldTransform()
                                               : other.attached_->body_->getWorldTransform() *
                                                     ToBt(other.localPosition_, other.localRotation_),
                                 otherLo, otherHi);
    for (Collider* c : body.children_) {
        const btTransform place = pose * ToBt(c->localPosition_, c->localRotation_);
        btVector3 lo, hi;
        c->shape_->shape->getAabb(place, lo, hi);
        btScalar overlap = BT_LARGE_FLOAT;
        for (int axis = 0; axis < 3; ++axis)
            overlap = std::min(overlap, std::min(hi[axis], otherHi[axis]) - std::max(lo[axis], otherLo[axis]));
        if (overlap <= cb.depth) continue;
        btCollisionObject probe;
        probe.setCollisionShape(c->shape_->shape.get());
        probe.setWorldTransform(place);
        cb.probe = &probe;
        world_->contactPairTest(&probe, const_cast<btCollisionObject*>(target), cb);
        if (cb.inside) return true;
    }
    return false;
}

bool PhysicsWorld::SweepTest(Rigidbody& body, Vector3 direction, float maxDistance, QueryTriggerInteraction triggers,
                             RaycastHit* hit) {
    Vector3 dir;
    if (!Direction(direction, "Rigidbody.SweepTest", dir) || !(maxDistance > 0)) return false;
    SyncForQuery();
    if (body.world_ != this || !body.body_) return false;
    float length = Capped(maxDistance);
    struct Callback final : btCollisionWorld::ConvexResultCallback {
        const Rigidbody* self = nullptr;
        bool triggers = true;
        const std::vector<const Collider*>* skip = nullptr;
        Collider* collider = nullptr;
        btVector3 normal, point;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            bool own = o->getUserIndex() == detail::kBodyObject
                           ? o->getUserPointer() == self
                           : static_cast<const Collider*>(o->getUserPointer())->attached_ == self;
            if (own) return false;
            return MayAccept(o, LayerMask::All(), triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderAt(r.m_hitCollisionObject, child);
            if (!Accepts(c, LayerMask::All(), triggers) || r.m_hitFraction > m_closestHitFraction)
                return m_closestHitFraction;
            if (skip && std::find(skip->begin(), skip->end(), c) != skip->end()) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            collider = c;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            point = r.m_hitPointLocal;  // Bullet reports this point in world space
            return r.m_hitFraction;
        }
    };
    const btTransform& pose = body.body_->getWorldTransform();
    btVector3 motion = ToBt(dir * length);
    auto sweep = [&](Callback& cb) {
        // One callback for every collider of the body: its closest fraction carries over, so
        // each sweep after the first only looks for nearer hits.
        for (Collider* c : body.children_) {
            btTransform from = pose * ToBt(c->localPosition_, c->localRotation_);
            btTransform to(from.getBasis(), from.getOrigin() + motion);
            world_->convexSweepTest(static_cast<const btConvexShape*>(c->shape_->shape.get()), from, to, cb);
        }
    };
    // A hit at the very start may be a collider the body is inside: such a collider is no
    // obstacle (the body is already in it), so the sweep goes again without it. Touching a
    // surface is not being inside it; only the collider met at the start is examined.
    std::vector<const Collider*> inside;
    Callback cb;
    for (int round = 0;; ++round) {
        cb = Callback{};
        cb.self = &body;
        cb.triggers = HitsTriggers(triggers);
        cb.skip = &inside;
        sweep(cb);
        if (!cb.collider || cb.m_closestHitFraction >= kStartFraction || round == kMaxInsideRounds) break;
        if (!StartsInside(body, *cb.collider)) break;
        inside.push_back(cb.collider);
    }
    if (!cb.collider) return false;
    if (hit) {
        hit->collider = cb.collider;
        hit->rigidbody = cb.collider->attached_;
        hit->transform = hit->rigidbody ? hit->rigidbody->transform() : cb.collider->transform();
        hit->point = FromBt(cb.point);
        hit->normal = UnitNormal(cb.normal);
        hit->distance = cb.m_closestHitFraction * length;
    }
    return true;
}

Bounds PhysicsWorld::BoundsOf(const Collider& c) {
    SyncForQuery();
    if (!c.linked_) return {c.transform()->position(), Vector3::zero()};
    btVector3 lo, hi;
    if (c.object_) {
        c.object_->getCollisionShape()->getAabb(c.object_->getWorldTransform(), lo, hi);
    } else {
        const btTransform& pose = c.attached_->body_->getWorldTransform();
        c.shape_->shape->getAabb(pose * ToBt(c.localPosition_, c.localRotation_), lo, hi);
    }
    return {FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
}

}  // namespace engine
