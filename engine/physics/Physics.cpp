/*
 * Forwards the free query and settings functions to the current runtime's PhysicsWorld, which
 * holds all the state.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics {

namespace {
// Looked up on each call, not cached, so calls follow whichever runtime is current.
PhysicsWorld& World() { return Runtime::current().Get<PhysicsWorld>(); }
}  // namespace

// `hit` is written only when the ray hits; after false it keeps its old contents.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask layerMask,
             QueryTriggerInteraction triggers) {
    return World().Raycast({origin, direction}, maxDistance, layerMask, triggers, &hit);
}

// The null pointer skips the hit details; the answer is the same.
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast({origin, direction}, maxDistance, layerMask, triggers, nullptr);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(ray, maxDistance, layerMask, triggers, &hit);
}

bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(ray, maxDistance, layerMask, triggers, nullptr);
}

// A negative or NaN radius logs an error and gives an empty list, while 0 is raised to 1e-6.
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    World().OverlapSphere(center, radius, layerMask, triggers, out);
    return out;
}

bool queriesHitTriggers() { return World().queriesHitTriggers; }
// Affects only queries passing UseGlobal, from the next one on.
void SetQueriesHitTriggers(bool hit) { World().queriesHitTriggers = hit; }
Vector3 gravity() { return World().gravity(); }
void SetGravity(Vector3 gravity) { World().SetGravity(gravity); }
void SyncTransforms() { World().SyncTransforms(); }

}  // namespace engine::Physics
