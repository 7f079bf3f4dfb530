#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class GameObject;
class Runtime;

// One thing to draw over the scene, in screen pixels with the engine's origin (bottom-left).
struct UiDrawCommand {
    enum class Kind { Fill, Outline, Text };
    Kind kind = Kind::Fill;
    // Fill and Outline: bottom-left, top-left, top-right, bottom-right (a rotated element's
    // quad as drawn). Text: the box the text is laid out in, axis-aligned.
    Vector2 corners[4];
    Color color;
    std::string text;
    float fontPixels = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    const GameObject* source = nullptr;  // the element drawn, when it is one
    // Fill of an Image: its picture's name (drawn as vector shapes, or a plain quad when
    // unknown). A control's face also says so, and how it stands.
    std::string sprite;
    bool control = false;
    bool highlighted = false;  // hovered: the pointer is over it
    bool pressed = false;
    // A control's icon, in the face's corners' frame: left of the label on a wide face, above
    // a caption on a square one, the whole face without a label.
    Vector2 iconMin, iconMax;
    // Text: drawn smaller where a line would not fit the box (a label beside an icon).
    bool shrinkToFit = false;
};

// How buttons tint their own graphic, as a colour multiplier. Hovering also outlines it.
struct ButtonTints {
    Color normal{1, 1, 1, 1};
    Color hovered{1.12f, 1.12f, 1.12f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    Color hoverOutline{1, 1, 1, 0.9f};
};

// A control with an icon lays out its label beside it (wide faces) or as a caption under it
// (square faces); a label of one character (a letter or symbol standing for the icon) gives
// way to the icon.
//
// The UI of every active root canvas in the order the event system hit-tests it (root
// canvases by sortingOrder, then hierarchy order; depth first inside), so what is drawn on
// top is what the pointer hits. `hovered` is the element under the mouse, or null.
std::vector<UiDrawCommand> BuildUiDrawList(Runtime& runtime, GameObject* hovered, const ButtonTints& tints = {});

// The quad of an Image filled from the left by `amount` (0..1) of its width.
void FillFromLeft(const Vector2 in[4], float amount, Vector2 out[4]);

// A laid out line of text: its top-left corner in engine pixels and its bytes.
struct TextLine {
    Vector2 topLeft;
    std::string text;
};

// Width in pixels of a run of text at a pixel size.
using TextMeasure = std::function<float(std::string_view text, float fontPixels)>;

// Breaks text at newlines and, where a line is wider than the box, between words (a word
// wider than the box stands alone), then places the lines by the anchor. Lines are
// fontPixels high.
std::vector<TextLine> LayoutText(std::string_view text, const Rect& box, float fontPixels, TextAnchor alignment,
                                 const TextMeasure& measure);

// From engine pixels (origin bottom-left) to the window's points (origin top-left), which
// are what Dear ImGui draws in; pixelsPerPoint is above 1 on high-density displays.
struct UiViewport {
    float screenHeightPixels = 0;
    float pixelsPerPoint = 1;
};
Vector2 ToWindowPoint(Vector2 screenPixel, const UiViewport& viewport);

}  // namespace engine
