#include "engine/ui/window/ImGuiUi.h"

#include <imgui.h>

#include <cfloat>

namespace engine {

namespace {

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

ImVec2 ToIm(Vector2 p, const UiViewport& v) {
    Vector2 w = ToWindowPoint(p, v);
    return {w.x, w.y};
}

}  // namespace

void DrawUiCommands(ImDrawList& list, ImFont& font, const std::vector<UiDrawCommand>& commands,
                    const UiViewport& viewport) {
    float ppp = viewport.pixelsPerPoint > 0 ? viewport.pixelsPerPoint : 1.0f;
    auto measure = [&](std::string_view s, float px) {
        return font.CalcTextSizeA(px / ppp, FLT_MAX, 0, s.data(), s.data() + s.size()).x * ppp;
    };
    for (const UiDrawCommand& c : commands) {
        // Engine corners run bottom-left, top-left, top-right, bottom-right; with y flipped that
        // is clockwise on screen, the winding ImGui's anti-aliasing expects.
        ImVec2 q[4] = {ToIm(c.corners[0], viewport), ToIm(c.corners[1], viewport), ToIm(c.corners[2], viewport),
                       ToIm(c.corners[3], viewport)};
        switch (c.kind) {
            case UiDrawCommand::Kind::Fill: list.AddQuadFilled(q[0], q[1], q[2], q[3], ToImColor(c.color)); break;
            case UiDrawCommand::Kind::Outline: list.AddQuad(q[0], q[1], q[2], q[3], ToImColor(c.color), 2.0f); break;
            case UiDrawCommand::Kind::Text: {
                if (c.fontPixels <= 0) break;
                Rect box{c.corners[0].x, c.corners[0].y, c.corners[2].x - c.corners[0].x, c.corners[2].y - c.corners[0].y};
                ImU32 color = ToImColor(c.color);
                for (const TextLine& line : LayoutText(c.text, box, c.fontPixels, c.alignment, measure)) {
                    if (line.text.empty()) continue;
                    list.AddText(&font, c.fontPixels / ppp, ToIm(line.topLeft, viewport), color, line.text.data(),
                                 line.text.data() + line.text.size());
                }
                break;
            }
        }
    }
}

}  // namespace engine
