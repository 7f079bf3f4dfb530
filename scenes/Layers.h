#pragma once

// The layers the scenes' controls tell their items by. Each drag controller picks only its own.
namespace pet::build {

// The kitchen's and the playroom's pick-and-drag items: food, glasses, utensils, cut pieces.
inline constexpr int kDraggableLayer = 8;
inline constexpr const char* kDraggableLayerName = "Draggable";

}  // namespace pet::build
