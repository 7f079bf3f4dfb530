#pragma once
#include <vector>

#include "engine/ui/window/UiDrawList.h"

struct ImDrawList;
struct ImFont;

namespace engine {

// Puts the commands on a Dear ImGui draw list in their order; text in `font`, scaled to each
// command's size.
void DrawUiCommands(ImDrawList& list, ImFont& font, const std::vector<UiDrawCommand>& commands,
                    const UiViewport& viewport);

}  // namespace engine
