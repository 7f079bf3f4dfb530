#pragma once
#include "engine/base/Color.h"

// Colours that more than one piece of the main scene paints with, so that the same material
// reads the same wherever it is.
namespace pet::petscene::palette {

inline constexpr engine::Color kSteel{0.78f, 0.8f, 0.83f};   // the oven, the sink, the stove top, the knife
inline constexpr engine::Color kChrome{0.88f, 0.9f, 0.93f};  // taps and handles
inline constexpr engine::Color kWater{0.45f, 0.7f, 1, 0.75f};
inline constexpr engine::Color kWood{0.55f, 0.35f, 0.2f};

}  // namespace pet::petscene::palette
