#pragma once
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

// Where the kitchen's fixtures stand, seen from the main camera while the cat is in the house.
// The camera has two views of the kitchen from this one place (HouseView: the room, and the
// counter once the cat stands at it); it only turns and narrows between them, so every distance
// from the camera below holds in both.
//
// A dragged item keeps its distance from the camera: it moves on a sphere around it, a little
// nearer than where it was picked (the items on the counter lie 12.1 to 12.6 from the camera
// and are dragged 11.7 to 12.15 from it). It can therefore never go deeper into a box it
// reaches from the side; the fridge and the oven stand just behind those spheres, facing the
// camera, and what takes an item reaches out in front of them: the fridge door's volume and
// the oven's tray. The burners stand on a cooker in front of the counter, about as far from
// the camera as the counter's items are held, and the bin's opening lies where the spheres pass
// above it, so that an item let go there falls in.
namespace pet::petscene::layout {

// The camera rig "Cam" while the cat is in the house.
inline constexpr engine::Vector3 kCamera{0, 4.5f, -4};

// Fridge: its door (0.55 in front of its middle) at 12.0, behind every dragged item at the
// fridge's heights (10.95 to 11.9 away); the door shelves' volume reaches 1.45 in front of it.
inline constexpr float kFridgeX = -6;
inline constexpr float kFridgeRadius = 12.55f;
inline constexpr float kDoorVolumeReach = 1.45f;
// Oven: its opening (0.5 in front of its middle) at 11.8, behind the dragged items at 0.35 to
// 1 above the floor (10.95 to 11.65 away); its tray volume reaches 0.95 in front.
inline constexpr float kOvenX = -4.3f;
inline constexpr float kOvenRadius = 12.3f;
inline constexpr float kOvenTrayReach = 0.95f;

// Dustbin: its opening is passed over high enough to drop into by items dragged from the counter.
inline constexpr float kDustbinX = 4.6f;
inline constexpr float kDustbinRadius = 11.6f;

// The fridge's foods, grown from the sizes their looks are built for so that each is 48 px or
// more on its shorter side in the counter view; the store's copies grow the same. The sausage
// grows more in thickness than in length, so that it still fits a slot.
inline constexpr engine::Vector3 kMilkGrowth{1.3f, 1.3f, 1.3f};
inline constexpr engine::Vector3 kCheeseGrowth{1.35f, 1.35f, 1.35f};
inline constexpr engine::Vector3 kFishGrowth{1.35f, 1.35f, 1.35f};
inline constexpr engine::Vector3 kSausageGrowth{1.5f, 2.4f, 2.4f};
// The fridge's places side by side, as wide as the widest grown food (the fish, 0.37 long).
inline constexpr float kFridgeSlotSpacing = 0.4f;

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
