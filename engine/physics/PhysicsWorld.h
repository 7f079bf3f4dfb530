#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/PhysicsTypes.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class Rigidbody;

// The launch's physics world, a service of the runtime (Runtime::Get<PhysicsWorld>()). Colliders
// and bodies join it from their OnEnable and leave from their OnDisable. Transforms moved in
// code are collected and applied before every query and step.
//
// Each physics step: move requests applied, one Bullet step of exactly the step length, poses
// written to the transforms (parents first), then trigger events: every OnTriggerEnter of the
// step, then OnTriggerStay for every pair touching now (entered ones included), then
// OnTriggerExit, each pair in creation order of its colliders. (Presses on colliders are the
// pointer service's, engine/pointer/ColliderPresses.h.)
class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    ServiceOrder order() const override { return ServiceOrder::Physics; }
    void FixedStep(float dt) override;

    bool queriesHitTriggers = true;
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);

    // The queries behind Physics and Rigidbody::SweepTest; `hit` may be null.
    bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers,
                 RaycastHit* hit);
    void OverlapSphere(Vector3 center, float radius, LayerMask layerMask, QueryTriggerInteraction triggers,
                       std::vector<Collider*>& out);
    bool SweepTest(Rigidbody& body, Vector3 direction, float maxDistance, QueryTriggerInteraction triggers,
                   RaycastHit* hit);
    // Applies transform moves and membership changes to the Bullet world.
    void SyncTransforms();

    // The Bullet world the queries and steps use, for benchmarks and tools; in step with the
    // scene after SyncTransforms(). Adding or removing objects through it is not supported.
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }
    // A body's Bullet object after SyncTransforms(); null while it is out of the world.
    static btRigidBody* BulletBody(const Rigidbody& body);

    // Called by Collider and Rigidbody.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void ShapeChanged(Collider& collider);
    // A setting changed; `rebuild` for those that need the Bullet body made anew.
    void BodyChanged(Rigidbody& body, bool rebuild);
    Rigidbody* FindBody(const Transform* transform) const;  // nearest body on it or above it
    Bounds BoundsOf(const Collider& collider);

private:
    // The listener of a transform that carries colliders or a body.
    struct Entry final : TransformListener {
        PhysicsWorld* world = nullptr;
        Transform* transform = nullptr;
        std::vector<Collider*> colliders;
        Rigidbody* body = nullptr;
        bool dirty = false;
        void OnTransformChanged(Transform& t) override;
    };
    struct Pair {
        uint64_t a, b;  // collider serials, a < b
        Collider* first;
        Collider* second;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        Ref<Collider> self, other;
        uint32_t selfJoins, otherJoins;
    };
    class OverlapFilter;

    static Collider* ColliderAt(const btCollisionObject* object, int child);
    // Whether the body's solid shapes start inside `other`: any overlap of a trigger, more
    // than a resting contact's depth into a solid.
    bool StartsInside(Rigidbody& body, const Collider& other);
    static bool Accepts(const Collider* c, LayerMask layerMask, bool triggers);
    static bool MayAccept(const btCollisionObject* object, LayerMask layerMask, bool triggers);
    static bool WantsPair(const btCollisionObject* a, const btCollisionObject* b);
    bool HitsTriggers(QueryTriggerInteraction triggers) const;
    void SyncForQuery();

    Entry& EntryFor(Transform& t);
    Entry* EntryOf(const Transform* t) const;
    void DropEntryIfEmpty(Entry& e);
    void MarkDirty(Entry& e);
    void MarkSubtreeDirty(Transform& root);

    void Resolve(Collider& c);
    void Attach(Collider& c, Rigidbody* body);
    void Detach(Collider& c);
    void PlaceCollider(Collider& c);
    void Rebuild(Rigidbody& b);
    void RemoveFromBullet(Rigidbody& b);
    void ApplySettings(Rigidbody& b);
    void PlaceBody(Rigidbody& b);
    void PlaceTriggers(Rigidbody& b);
    void ApplyMoveRequests();
    void WriteBack();

    void CollectContacts();
    void DispatchContacts();
    void Deliver(const Event& e);
    void ForgetPairs(const Collider& c);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<OverlapFilter> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Vector3 gravity_{0, -9.81f, 0};

    std::unordered_map<const Transform*, std::unique_ptr<Entry>> entries_;  // looked up, never iterated
    std::vector<Entry*> dirty_;
    std::vector<Entry*> syncing_;           // scratch of SyncTransforms
    std::vector<Rigidbody*> bodies_;        // in joining order
    std::vector<Rigidbody*> bodiesToSync_;  // scratch of SyncTransforms
    std::vector<Rigidbody*> writeOrder_;    // scratch of WriteBack
    std::vector<Rigidbody*> sortBuffer_;    // scratch of WriteBack
    const Rigidbody* writingBody_ = nullptr;
    bool structureDirty_ = false;  // some body waits for Rebuild
    bool aabbsStale_ = false;  // bodies moved in a step since the broadphase last saw them
    bool stepping_ = false;

    std::vector<Pair> pairs_;    // trigger pairs touching after the last step
    std::vector<Pair> touching_; // scratch of CollectContacts
    std::vector<Event> events_;
    std::vector<Pair> entered_, left_;        // scratch of DispatchContacts
    std::vector<Ref<Component>> receivers_;   // scratch of Deliver
    bool dispatching_ = false;
};

}  // namespace engine
