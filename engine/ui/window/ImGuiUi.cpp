/*
 * Paints a list of UI commands with ImGui. Positions arrive in engine pixels with y up, and ToIm
 * turns them into window points with y down. DrawUiCommands goes through the list once, so later
 * commands cover earlier ones, and chooses by kind and shape between a control face, a picture, a
 * rounded panel, a plain quad, an outline and laid-out text. Text is measured and wrapped in
 * engine pixels and converted when drawn.
 */
#include "engine/ui/window/ImGuiUi.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/base/Palette.h"
#include "engine/ui/window/UiIcons.h"

namespace engine {

namespace {

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

ImVec2 ToIm(Vector2 p, const UiViewport& v) {
    Vector2 w = ToWindowPoint(p, v);
    return {w.x, w.y};
}

bool AxisAligned(const ImVec2 q[4]) {
    // Checks that the left edge is upright and the top edge level, within half a point. Quads that
    // fail are drawn corner by corner, since rounded rectangles and pictures are given just two
    // opposite corners.
    return std::fabs(q[0].x - q[1].x) < 0.5f && std::fabs(q[1].y - q[2].y) < 0.5f;
}

// A control's face: rounded (round when small and square), standing on a darker lip that it
// sinks onto while pressed, with an ink edge; hovered, a bright ring round it.
void ControlFace(ImDrawList& list, const UiDrawCommand& c, const ImVec2 q[4], const UiViewport& v) {
    ImVec2 lo{std::min(q[0].x, q[2].x), std::min(q[0].y, q[2].y)}, hi{std::max(q[0].x, q[2].x), std::max(q[0].y, q[2].y)};
    float w = hi.x - lo.x, h = hi.y - lo.y;
    // A face of 90 by 80 differs by 10, less than 18, so it is round with a radius of 40. One of
    // 90 by 60 differs by 30 and gets a radius of 18.
    bool round = std::fabs(w - h) < 0.2f * std::max(w, h) && std::max(w, h) <= 100;
    float radius = round ? std::min(w, h) * 0.5f : std::min(w, h) * 0.3f;
    float lip = std::max(3.0f, h * 0.06f);
    // A face 100 high has a lip of 6 and sinks 4.2 when pressed, so 1.8 of the lip still shows.
    float sink = c.pressed ? lip * 0.7f : 0;
    float alpha = c.color.a;
    Color ink = palette::kInk;
    ink.a = alpha;
    if (c.highlighted) {
        list.AddRect({lo.x - 5, lo.y - 5}, {hi.x + 5, hi.y + lip + 5}, ToImColor({1, 1, 1, 0.95f * alpha}), radius + 5, 0,
                     4.0f);
        list.AddRect({lo.x - 8, lo.y - 8}, {hi.x + 8, hi.y + lip + 8}, ToImColor({palette::kGold.r, palette::kGold.g,
                                                                                 palette::kGold.b, 0.9f * alpha}),
                     radius + 8, 0, 3.0f);
    }
    // The lip goes first; the face then covers all but its lower edge.
    list.AddRectFilled({lo.x, lo.y + lip}, {hi.x, hi.y + lip}, ToImColor(palette::Shade(c.color, 0.68f)), radius);
    list.AddRectFilled({lo.x, lo.y + sink}, {hi.x, hi.y + sink}, ToImColor(c.color), radius);
    // A soft shine on the upper half.
    list.AddRectFilled({lo.x + radius * 0.3f, lo.y + sink + 3}, {hi.x - radius * 0.3f, lo.y + sink + h * 0.42f},
                       ToImColor({1, 1, 1, 0.16f * alpha}), radius * 0.8f);
    list.AddRect({lo.x, lo.y + sink}, {hi.x, hi.y + lip}, ToImColor(ink), radius, 0, 2.0f);
    if (!c.sprite.empty() && IsIcon(c.sprite)) {
        // Flipping y swaps which corner is the upper one, hence the min and max below. Adding sink
        // moves the icon along with the pressed face.
        ImVec2 a = ToIm(c.iconMin, v), b = ToIm(c.iconMax, v);
        DrawPicture(list, c.sprite, {std::min(a.x, b.x), std::min(a.y, b.y) + sink},
                    {std::max(a.x, b.x), std::max(a.y, b.y) + sink}, alpha);
    }
}

}  // namespace

void DrawUiCommands(ImDrawList& list, ImFont& font, const std::vector<UiDrawCommand>& commands,
                    const UiViewport& viewport) {
    // The same fallback as in ToWindowPoint, so that text size and position agree.
    float ppp = viewport.pixelsPerPoint > 0 ? viewport.pixelsPerPoint : 1.0f;
    // Takes and returns engine pixels, the unit of the text box, while the font works in points.
    // With 2 pixels per point, a size of 28 is measured at 14, and a result of 50 points comes
    // back as 100.
    auto measure = [&](std::string_view s, float px) {
        return font.CalcTextSizeA(px / ppp, FLT_MAX, 0, s.data(), s.data() + s.size()).x * ppp;
    };
    const GameObject* lastControl = nullptr;  // whose face drew its own hover ring
    for (const UiDrawCommand& c : commands) {
        // Engine corners run bottom-left, top-left, top-right, bottom-right; with y flipped that
        // is clockwise on screen, the winding ImGui's anti-aliasing expects.
        ImVec2 q[4] = {ToIm(c.corners[0], viewport), ToIm(c.corners[1], viewport), ToIm(c.corners[2], viewport),
                       ToIm(c.corners[3], viewport)};
        switch (c.kind) {
            case UiDrawCommand::Kind::Fill: {
                // A rotated control falls through to the plain shapes. It leaves lastControl
                // alone, so its outline command is still drawn.
                if (c.control && AxisAligned(q)) {
                    ControlFace(list, c, q, viewport);
                    lastControl = c.source;
                    break;
                }
                ImVec2 lo{std::min(q[0].x, q[2].x), std::min(q[0].y, q[2].y)};
                ImVec2 hi{std::max(q[0].x, q[2].x), std::max(q[0].y, q[2].y)};
                // When DrawPicture returns false, the coloured shape below is drawn instead.
                if (!c.sprite.empty() && AxisAligned(q) && DrawPicture(list, c.sprite, lo, hi, c.color.a)) break;
                // Panels and bars get soft corners; what fills the screen stays square.
                float w = hi.x - lo.x, h = hi.y - lo.y;
                float screenW = ImGui::GetIO().DisplaySize.x, screenH = ImGui::GetIO().DisplaySize.y;
                // The slack of one point lets a fill that misses the full screen size by rounding
                // still count as covering it. A panel whose shorter side is 60 gets a radius of
                // 12; from 80 on it stays at 16.
                if (AxisAligned(q) && std::min(w, h) >= 24 && !(w >= screenW - 1 && h >= screenH - 1)) {
                    list.AddRectFilled(lo, hi, ToImColor(c.color), std::min(16.0f, 0.2f * std::min(w, h)));
                    break;
                }
                list.AddQuadFilled(q[0], q[1], q[2], q[3], ToImColor(c.color));
                break;
            }
            case UiDrawCommand::Kind::Outline:
                // The control's face has already drawn its ring, so a second outline is left out.
                if (c.source && c.source == lastControl) break;
                list.AddQuad(q[0], q[1], q[2], q[3], ToImColor(c.color), 2.0f);
                break;
            case UiDrawCommand::Kind::Text: {
                if (c.fontPixels <= 0) break;
                Rect box{c.corners[0].x, c.corners[0].y, c.corners[2].x - c.corners[0].x, c.corners[2].y - c.corners[0].y};
                ImU32 color = ToImColor(c.color);
                float pixels = c.fontPixels;
                if (c.shrinkToFit && box.width > 0) {
                    float wide = measure(c.text, pixels);
                    // Text 300 wide in a box 200 wide goes from size 30 to 20.
                    if (wide > box.width) pixels *= box.width / wide;
                }
                for (const TextLine& line : LayoutText(c.text, box, pixels, c.alignment, measure)) {
                    if (line.text.empty()) continue;
                    ImVec2 at = ToIm(line.topLeft, viewport);
                    // Headline sizes get a cream edge, as on a poster.
                    if (pixels >= 56) {
                        ImU32 rim = ToImColor({palette::kCream.r, palette::kCream.g, palette::kCream.b, c.color.a});
                        // Eight copies, an eighth of a turn apart and 3 points out, form the edge.
                        // They must come before the text itself, which is drawn over them.
                        for (int k = 0; k < 8; ++k) {
                            float a = 0.785398f * static_cast<float>(k);
                            list.AddText(&font, pixels / ppp, {at.x + 3 * std::cos(a), at.y + 3 * std::sin(a)}, rim,
                                         line.text.data(), line.text.data() + line.text.size());
                        }
                    }
                    list.AddText(&font, pixels / ppp, at, color, line.text.data(),
                                 line.text.data() + line.text.size());
                }
                break;
            }
        }
    }
}

}  // namespace engine
