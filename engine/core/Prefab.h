#pragma once
#include <functional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Transform;

// A template object: a name, a default pose and a function that builds a fresh copy
// (components, children, settings) onto a new root object.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    Vector3 position{};
    Quaternion rotation{};

    explicit operator bool() const { return static_cast<bool>(build); }
};

// Builds a copy of the prefab; it wakes (Awake, OnEnable) before this returns.
GameObject* Instantiate(const Prefab& prefab);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent);

}  // namespace engine
