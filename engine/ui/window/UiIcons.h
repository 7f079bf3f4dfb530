#pragma once
#include <string_view>

struct ImDrawList;
struct ImVec2;

namespace engine {

// The game's pictures, drawn as vector shapes in the box from `min` to `max` (window points,
// y down) at `alpha` opacity: the HUD's icons (map, bath, feed, coin, settings, privacy, buy,
// close, plus), the stick, the errands' badges, the errand map and the title art. False for
// a name it does not know, which is then drawn as a plain rectangle.
bool DrawPicture(ImDrawList& list, std::string_view name, const ImVec2& min, const ImVec2& max, float alpha);

// Whether `name` is a picture drawn on a control's face (beside or above its label) rather
// than filling the control's place.
bool IsIcon(std::string_view name);

}  // namespace engine
