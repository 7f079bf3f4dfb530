// Physics costs, each against Bullet doing the same work on the same world in the same run:
// - ray casts through Physics::Raycast against btCollisionWorld::rayTest (target: ratio <= 1.3);
// - body sweeps through Rigidbody::SweepTest against btCollisionWorld::convexSweepTest of the
//   body's shape (target: ratio <= 1.3);
// - sphere overlaps through Physics::OverlapSphere against btCollisionWorld::contactTest of a
//   sphere (target: ratio <= 1.2), half of them at items (so they reach into a body or a
//   trigger volume), half over the floor and tables;
// - the physics step of a world the size of the main scene (about 100 static colliders, 30
//   bodies, 20 trigger volumes with bodies inside) through PhysicsWorld::FixedStep, which also
//   writes poses back and dispatches trigger events, against btDiscreteDynamicsWorld::
//   stepSimulation alone (target: ratio <= 1.3).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace engine;

class StayCounter : public Component {
public:
    long stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
};

// Deterministic numbers in [0, 1) for the query sets.
class Numbers {
public:
    float Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }

private:
    uint64_t state_ = 42;
};

// A house-sized world: a floor, four walls, 95 tables, an item resting on each of the first 30
// tables, and trigger volumes over the first 20 tables (so 20 items rest inside triggers).
struct House {
    Runtime rt;
    std::vector<Rigidbody*> items;
    std::vector<StayCounter*> counters;

    House() {
        rt.RegisterScene("house", [&] {
            Static("floor", {0, -0.5f, 0}, {40, 1, 40});
            Static("wall", {-20, 2, 0}, {1, 4, 40});
            Static("wall", {20, 2, 0}, {1, 4, 40});
            Static("wall", {0, 2, -20}, {40, 4, 1});
            Static("wall", {0, 2, 20}, {40, 4, 1});
            for (int i = 0; i < 95; ++i) Static("table", Table(i), {1.2f, 0.8f, 1.2f});
            for (int i = 0; i < 30; ++i) Item(i);
            for (int i = 0; i < 20; ++i) Trigger(i);
        });
        rt.LoadSceneNow("house");
        for (int i = 0; i < 100; ++i) world().FixedStep(0.02f);  // let the items settle
    }
    PhysicsWorld& world() { return rt.Get<PhysicsWorld>(); }

    static Vector3 Table(int i) { return {-17.0f + 3.5f * static_cast<float>(i % 10), 0.4f, -17.0f + 3.5f * static_cast<float>(i / 10)}; }
    static GameObject* At(const std::string& name, Vector3 p) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(p);
        return go;
    }
    static void Static(const std::string& name, Vector3 p, Vector3 size) {
        At(name, p)->AddComponent<BoxCollider>()->SetSize(size);
    }
    void Item(int i) {
        GameObject* go = At("item" + std::to_string(i), Table(i) + Vector3{0, 0.7f, 0});
        if (i % 3 == 0) {
            go->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        } else if (i % 3 == 1) {
            go->AddComponent<SphereCollider>()->SetRadius(0.15f);
        } else {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.1f);
            capsule->SetHeight(0.5f);
        }
        auto* rb = go->AddComponent<Rigidbody>();
        if (i % 3 == 2) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);  // capsules stand
        items.push_back(rb);
    }
    void Trigger(int i) {
        GameObject* go = At("zone" + std::to_string(i), Table(i) + Vector3{0, 0.9f, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({1.2f, 1, 1.2f});
        box->SetIsTrigger(true);
        counters.push_back(go->AddComponent<StayCounter>());
    }
};

struct Query {
    Vector3 origin, direction;
};

std::vector<Query> Rays(int count) {
    Numbers n;
    std::vector<Query> rays;
    for (int i = 0; i < count; ++i) {
        Vector3 target{-19 + 38 * n.Next(), 1.2f * n.Next(), -19 + 38 * n.Next()};
        Vector3 origin{target.x + 6 * (n.Next() - 0.5f), 6, target.z + 6 * (n.Next() - 0.5f)};
        rays.push_back({origin, (target - origin).normalized()});
    }
    return rays;
}

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }

bool IsTrigger(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// What one writes on Bullet for the same ray: the closest hit that is not a trigger.
struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
    SolidRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !IsTrigger(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
};

// And for the same sweep: the closest hit that is neither a trigger nor the body itself.
struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    SolidSweep(const btCollisionObject* me, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(me) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && !IsTrigger(o);
    }
};

double Ns(Clock::duration d) { return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()); }

// Runs `engine` and `bullet` alternately, each doing `work` units (casts, sweeps, steps), and
// reports both rates, the time per unit and the ratio of engine time to Bullet time.
template <class EngineRun, class BulletRun>
void Compare(benchmark::State& state, const std::string& unit, double work, EngineRun engine, BulletRun bullet) {
    Clock::duration engineTime{}, bulletTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine();
        auto t1 = Clock::now();
        bullet();
        auto t2 = Clock::now();
        engineTime += t1 - t0;
        bulletTime += t2 - t1;
    }
    double total = static_cast<double>(state.iterations()) * work;
    state.counters["engine_" + unit + "_per_s"] = total / (Ns(engineTime) * 1e-9);
    state.counters["bullet_" + unit + "_per_s"] = total / (Ns(bulletTime) * 1e-9);
    state.counters["engine_us"] = Ns(engineTime) * 1e-3 / total;
    state.counters["bullet_us"] = Ns(bulletTime) * 1e-3 / total;
    state.counters["ratio"] = Ns(engineTime) / Ns(bulletTime);
}

void BM_RaycastEngineVsBullet(benchmark::State& state) {
    House house;
    const std::vector<Query> rays = Rays(256);
    btDiscreteDynamicsWorld& bullet = house.world().bulletWorld();
    house.world().SyncTransforms();
    long engineHits = 0, bulletHits = 0;
    Compare(
        state, "casts", static_cast<double>(rays.size()),
        [&] {
            for (const Query& q : rays) {
                RaycastHit hit;
                engineHits +=
                    Physics::Raycast(q.origin, q.direction, hit, 100, LayerMask::All(), QueryTriggerInteraction::Ignore);
            }
        },
        [&] {
            for (const Query& q : rays) {
                btVector3 from = Bt(q.origin), to = Bt(q.origin + q.direction * 100);
                SolidRay cb(from, to);
                bullet.rayTest(from, to, cb);
                bulletHits += cb.hasHit();
            }
        });
    state.counters["same_hits"] = engineHits == bulletHits ? 1 : 0;
}
BENCHMARK(BM_RaycastEngineVsBullet);

void BM_SweepEngineVsBullet(benchmark::State& state) {
    House house;
    Numbers n;
    std::vector<Vector3> directions;
    for (int i = 0; i < 8; ++i) directions.push_back(Vector3{n.Next() - 0.5f, n.Next() - 0.7f, n.Next() - 0.5f}.normalized());
    btDiscreteDynamicsWorld& bullet = house.world().bulletWorld();
    house.world().SyncTransforms();
    long engineHits = 0, bulletHits = 0;
    Compare(
        state, "sweeps", static_cast<double>(house.items.size() * directions.size()),
        [&] {
            for (Rigidbody* rb : house.items)
                for (Vector3 d : directions) {
                    RaycastHit hit;
                    engineHits += rb->SweepTest(d, hit, 2, QueryTriggerInteraction::Ignore);
                }
        },
        [&] {
            for (Rigidbody* rb : house.items) {
                const btRigidBody* body = PhysicsWorld::BulletBody(*rb);
                const auto* shape = static_cast<const btConvexShape*>(body->getCollisionShape());
                const btTransform& from = body->getWorldTransform();
                for (Vector3 d : directions) {
                    btTransform to(from.getBasis(), from.getOrigin() + Bt(d * 2));
                    SolidSweep cb(body, from.getOrigin(), to.getOrigin());
                    bullet.convexSweepTest(shape, from, to, cb);
                    bulletHits += cb.hasHit();
                }
            }
        });
    state.counters["same_hits"] = engineHits == bulletHits ? 1 : 0;
}
BENCHMARK(BM_SweepEngineVsBullet);

// What one writes on Bullet for an overlap: every object with a contact point at distance 0 or
// less, each once.
struct Touching : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::vector<const btCollisionObject*> found;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        if (cp.getDistance() <= 0 && std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }
};

void BM_OverlapEngineVsBullet(benchmark::State& state) {
    House house;
    Numbers n;
    struct Sphere {
        Vector3 center;
        float radius;
    };
    std::vector<Sphere> spheres;
    for (int i = 0; i < 128; ++i) {
        const float radius = 0.1f + 0.4f * n.Next();
        if (i % 2 == 0) {
            const Vector3 item = house.items[static_cast<size_t>(i / 2) % house.items.size()]->position();
            spheres.push_back({item + Vector3{0.3f * (n.Next() - 0.5f), 0.3f * (n.Next() - 0.5f), 0.3f * (n.Next() - 0.5f)}, radius});
        } else {
            spheres.push_back({{-19 + 38 * n.Next(), 1.2f * n.Next(), -19 + 38 * n.Next()}, radius});
        }
    }
    btDiscreteDynamicsWorld& bullet = house.world().bulletWorld();
    house.world().SyncTransforms();
    long engineHits = 0, bulletHits = 0;
    std::vector<Collider*> colliders;
    Compare(
        state, "overlaps", static_cast<double>(spheres.size()),
        [&] {
            for (const Sphere& s : spheres) {
                house.world().OverlapSphere(s.center, s.radius, LayerMask::All(), QueryTriggerInteraction::Collide, colliders);
                engineHits += static_cast<long>(colliders.size());
            }
        },
        [&] {
            for (const Sphere& s : spheres) {
                btSphereShape shape(s.radius);
                btCollisionObject probe;
                probe.setCollisionShape(&shape);
                probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(s.center)));
                Touching cb;
                cb.probe = &probe;
                bullet.contactTest(&probe, cb);
                bulletHits += static_cast<long>(cb.found.size());
            }
        });
    state.counters["same_hits"] = engineHits == bulletHits ? 1 : 0;
    state.counters["hits_per_overlap"] =
        static_cast<double>(engineHits) / (static_cast<double>(state.iterations()) * static_cast<double>(spheres.size()));
}
BENCHMARK(BM_OverlapEngineVsBullet);

void BM_StepEngineVsBullet(benchmark::State& state) {
    House house;
    PhysicsWorld& world = house.world();
    btDiscreteDynamicsWorld& bullet = world.bulletWorld();
    constexpr int kSteps = 10;  // per timed stretch, alternating on the same world
    long before = 0;
    for (StayCounter* c : house.counters) before += c->stays;
    Compare(
        state, "steps", kSteps,
        [&] {
            for (int i = 0; i < kSteps; ++i) world.FixedStep(0.02f);
        },
        [&] {
            for (int i = 0; i < kSteps; ++i) bullet.stepSimulation(0.02f, 0);
        });
    long stays = -before;
    for (StayCounter* c : house.counters) stays += c->stays;
    state.counters["stays_per_step"] = static_cast<double>(stays) / (static_cast<double>(state.iterations()) * kSteps);
}
BENCHMARK(BM_StepEngineVsBullet);

}  // namespace
