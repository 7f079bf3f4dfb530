#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace pet::runner {

// Scene objects and UI facts by name, for script lines.

// The first object with that name that is active in the hierarchy, else the first inactive one;
// null when there is none.
engine::GameObject* FindByName(engine::Runtime& rt, std::string_view name);

// The centre of a UI element on screen (pixels, origin bottom-left); empty without one.
std::optional<engine::Vector2> UiCentre(engine::GameObject& object);

// The string of a UI text on the object; empty without one.
std::optional<std::string> TextOf(engine::GameObject& object);

// A hash of the game's state: the active scene; for every object in hierarchy order, its name,
// active flag and local pose bit for bit; and every progress key that reads other than 0, with
// its value. Equal runs give equal digests; 16 hex digits.
std::string StateDigest(engine::Runtime& rt);

// Where a pointer aims to touch the object: the centre of its own enabled colliders' bounds
// (solid ones when it has any), else of its renderer's mesh, else its origin. A door's origin
// sits on its hinge; its collider is the door.
engine::Vector3 AimPoint(engine::GameObject& object);

// "x,y,z" with three decimals.
std::string FormatPosition(engine::Vector3 p);

// The names of the object's active children, in order, joined by commas.
std::string ChildNames(engine::GameObject& object);

// The names of the active objects carrying a component of that class, in hierarchy order,
// joined by commas; empty for an unknown class.
std::string ObjectsWithClass(engine::Runtime& rt, std::string_view className);

// The names of the active objects with that tag, in hierarchy order, joined by commas.
std::string TaggedNames(engine::Runtime& rt, std::string_view tag);

}  // namespace pet::runner
