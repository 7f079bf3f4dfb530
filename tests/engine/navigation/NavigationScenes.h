#pragma once
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationWorld.h"

namespace navtest {

using namespace engine;

inline constexpr double kFrame = 1.0 / 60;

// A box source whose top face is at `top`.
inline NavMeshSource* Box(const char* name, Vector3 center, Vector3 size, bool walkable = true) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(center);
    auto* source = go->AddComponent<NavMeshSource>();
    source->SetBox(size);
    source->walkable = walkable;
    return source;
}

// The test room: a 20 x 20 floor with its top at y = 0, a wall across the middle
// (x -1..1, z -4..4, 2 high) and a separate island floor at x 13..17, z -2..2.
// With the default agent radius of 0.5 the mesh edges sit half a unit inside these.
inline void BuildRoom() {
    Box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20});
    Box("Wall", {0, 1, 0}, {2, 2, 8}, false);
    Box("Island", {15, -0.1f, 0}, {4, 0.2f, 4});
}

inline NavMeshAgent* Agent(const char* name, Vector3 position) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go->AddComponent<NavMeshAgent>();
}

inline float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

inline bool InsideWall(Vector3 p) { return std::fabs(p.x) < 1 && std::fabs(p.z) < 4; }

}  // namespace navtest
