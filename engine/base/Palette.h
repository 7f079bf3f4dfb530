#pragma once
#include "engine/base/Color.h"

namespace engine::palette {

// The game's colours, shared by the 3D light, the HUD's icons and the drawn screens, so that
// everything on screen belongs to one picture: warm creams and oranges, a soft sky blue, a
// deep ink for lines and text.
inline constexpr Color kInk{0.16f, 0.13f, 0.17f, 1};         // outlines, icon strokes, dark text
inline constexpr Color kCream{1.0f, 0.96f, 0.88f, 1};        // panels, light faces
inline constexpr Color kApricot{0.98f, 0.66f, 0.32f, 1};     // the main button face
inline constexpr Color kTangerine{0.93f, 0.47f, 0.18f, 1};   // the cat's coat, warm accents
inline constexpr Color kGold{1.0f, 0.80f, 0.22f, 1};         // coins
inline constexpr Color kGoldDark{0.80f, 0.53f, 0.10f, 1};    // a coin's rim
inline constexpr Color kSky{0.62f, 0.80f, 0.94f, 1};         // the sky behind the scene
inline constexpr Color kSkyLight{0.80f, 0.88f, 1.0f, 1};     // light from the sky
inline constexpr Color kGroundLight{0.62f, 0.50f, 0.40f, 1}; // light bounced off the floor
inline constexpr Color kSun{1.0f, 0.95f, 0.84f, 1};          // sunlight
inline constexpr Color kLeaf{0.42f, 0.74f, 0.38f, 1};        // greens
inline constexpr Color kLawn{0.50f, 0.76f, 0.40f, 1};        // grass underfoot
inline constexpr Color kWall{0.95f, 0.89f, 0.80f, 1};        // the rooms' walls
inline constexpr Color kFloorboards{0.80f, 0.62f, 0.44f, 1}; // the rooms' floors
inline constexpr Color kWood{0.58f, 0.37f, 0.22f, 1};        // doors and furniture
inline constexpr Color kWater{0.36f, 0.70f, 0.92f, 1};       // water and the bath
inline constexpr Color kBerry{0.89f, 0.33f, 0.40f, 1};       // reds: close, alerts
inline constexpr Color kPlum{0.48f, 0.36f, 0.62f, 1};        // the odd accent
inline constexpr Color kWhite{1, 1, 1, 1};

// A colour darkened (k below 1) or brightened (above), its opacity kept.
constexpr Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace engine::palette
