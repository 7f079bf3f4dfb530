#pragma once
#include <cmath>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Ray.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// Queries and settings of the running launch's physics world. Every query first brings the
// world in step with transforms moved since the last physics step. A ray or sweep starting
// inside a collider does not report that collider. Infinite lengths are capped at 10 000 units.
namespace Physics {

inline constexpr int kIgnoreRaycastLayer = 2;
// Every layer but "Ignore Raycast": the ray casts' default.
inline constexpr LayerMask DefaultRaycastLayers{~(1u << kIgnoreRaycastLayer)};

// The nearest collider on `layerMask` along the ray within maxDistance. Triggers count unless
// `triggers` (or, with UseGlobal, queriesHitTriggers) says to ignore them. A zero direction
// hits nothing and logs an error.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITY,
             LayerMask layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
             LayerMask layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY,
             LayerMask layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, float maxDistance = INFINITY, LayerMask layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Colliders on `layerMask` whose shapes touch the sphere, each once, in creation order.
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask layerMask = LayerMask::All(),
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Whether queries with UseGlobal report triggers; true at each launch.
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool hit);

Vector3 gravity();  // (0, -9.81, 0) at each launch
void SetGravity(Vector3 gravity);

// Applies transform changes to the world now (queries and steps do this by themselves).
void SyncTransforms();

}  // namespace Physics

}  // namespace engine
