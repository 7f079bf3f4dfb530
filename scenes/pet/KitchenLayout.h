#pragma once
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

// Where the kitchen's fixtures stand, seen from the main camera while the cat is in the house.
//
// A dragged item keeps its distance from the camera (it moves on a sphere around it, a little
// nearer than where it was picked), so a fixture that takes items is reached only where that
// sphere passes through it. The items on the counter are about 12.3 from the camera and are
// dragged about 11.9 from it; the fridge, the oven and the burners stand on arcs around the
// camera's foot at the horizontal distances where those spheres meet their insides, and face
// the camera.
namespace pet::petscene::layout {

// The camera rig "Cam" while the cat is in the house.
inline constexpr engine::Vector3 kCamera{0, 4.5f, -4};

// Fridge: its doorway and both compartments (0.55 in front of its middle to 0.5 behind) hold
// every height an item is dragged at from the counter, 0.35 to 1.85 above the floor.
inline constexpr float kFridgeX = -5.6f;
inline constexpr float kFridgeRadius = 11.5f;
// Oven: its inside (0.45 either side of its middle) holds the dragged items 0.3 to 0.75 above
// the floor; the burners on top, toward the back, are passed over high enough to drop onto.
inline constexpr float kOvenX = -3.7f;
inline constexpr float kOvenRadius = 11.3f;

// Dustbin: its opening is passed over high enough to drop into by items dragged from the counter.
inline constexpr float kDustbinX = 4.6f;
inline constexpr float kDustbinRadius = 11.6f;

// The point at `x` whose horizontal distance from the camera's foot is `radius`, at height y.
inline engine::Vector3 OnArc(float x, float radius, float y) {
    return {x, y, kCamera.z + std::sqrt(radius * radius - x * x)};
}

// Turned about y so that the object's front (-z) faces the camera's foot.
inline engine::Quaternion FacingCamera(engine::Vector3 at) {
    const float degrees = std::atan2(at.x - kCamera.x, at.z - kCamera.z) * 57.29578f;
    return engine::Quaternion::Euler(0, degrees, 0);
}

}  // namespace pet::petscene::layout
