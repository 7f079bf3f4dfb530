/*
 * Turns the active UI into a flat list of draw commands and supplies the geometry for drawing
 * them. BuildUiDrawList sorts the root canvases and lets Walker go down each tree, parents before
 * children, so that list order is paint order. Emit turns one graphic into commands in screen
 * pixels, tinted by the button on its object. An icon button and its label are emitted separately,
 * and both ask LayoutFor, so their places fit together. LayoutText and ToWindowPoint serve the
 * code that later draws the commands.
 */
#include "engine/ui/window/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/window/UiIcons.h"

namespace engine {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// One character, counting a multi-byte UTF-8 sequence as one.
bool OneGlyph(const std::string& text) {
    if (text.empty()) return false;
    size_t glyphs = 0;
    // UTF-8 continuation bytes have 10 as their top bits, so this counts the bytes that start a
    // character. A two-byte letter adds one.
    for (unsigned char c : text) glyphs += (c & 0xC0) != 0x80;
    return glyphs == 1;
}

// The icon of the control on `go`, or null when it has none.
const Image* IconFace(const GameObject& go) {
    if (!go.GetComponent<Button>()) return nullptr;
    auto* image = go.GetComponent<Image>();
    return image && IsIcon(image->sprite) ? image : nullptr;
}

// The control's label text, when it has one under it.
const Text* LabelOf(const GameObject& go) {
    // Looks at direct children and takes the first active, non-empty text in sibling order.
    for (Transform* child : go.transform()->children())
        if (auto* t = child->gameObject()->GetComponent<Text>(); t && t->isActiveAndEnabled() && !t->text.empty())
            return t;
    return nullptr;
}

enum class IconLayout { Alone, Beside, Above };

IconLayout LayoutFor(const GameObject& go, const Rect& face) {
    const Text* label = LabelOf(go);
    // A single character gives way to the icon, as does a missing label. Otherwise a face of 200
    // by 100 puts the label beside the icon, and one of 120 by 100 puts the icon above it.
    if (!label || OneGlyph(label->text)) return IconLayout::Alone;
    return face.width > face.height * 1.4f ? IconLayout::Beside : IconLayout::Above;
}

// Holds what stays the same during one walk and appends to `out`. `hovered` may be null; the tints
// and the list are references and must outlive the walker.
struct Walker {
    GameObject* hovered;
    const ButtonTints& tints;
    std::vector<UiDrawCommand>& out;

    // The tint a button on this object gives its graphic, and whether it is hovered.
    Color ButtonTint(GameObject& go, bool& outline) const {
        outline = false;
        auto* button = go.GetComponent<Button>();
        if (!button) return tints.normal;
        // The order sets the precedence: disabled wins over pressed, and pressed over hovered. An
        // object without a button gets the normal tint as well.
        if (!button->IsInteractable()) return tints.disabled;
        if (button->pressed()) return tints.pressed;
        // The element under the pointer may be a label below the button, so ancestry is tested.
        if (hovered && hovered->transform()->IsChildOf(go.transform())) {
            outline = true;
            return tints.hovered;
        }
        return tints.normal;
    }

    UiDrawCommand& Quad(UiDrawCommand::Kind kind, const Vector2 corners[4], Color color, const GameObject& source) {
        UiDrawCommand c;
        c.kind = kind;
        c.source = &source;
        std::copy(corners, corners + 4, c.corners);
        c.color = color;
        out.push_back(std::move(c));
        // The reference points into the vector and is good only until the next command is
        // appended.
        return out.back();
    }

    void Emit(GameObject& go, Graphic& g) {
        RectTransform* rt = g.rectTransform();
        if (!rt) return;
        bool outline = false;
        Color color = Multiply(g.color, ButtonTint(go, outline));
        Vector3 world[4];
        // This also refreshes the layout, so the positions read below are current.
        rt->GetWorldCorners(world);
        Vector2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = {world[i].x, world[i].y};

        if (auto* image = dynamic_cast<Image*>(&g)) {
            Vector2 shown[4];
            // A simple image ignores its stored fill amount.
            float amount = image->type == ImageType::Filled ? image->fillAmount() : 1.0f;
            FillFromLeft(corners, amount, shown);
            if (color.a > 0 && amount > 0) {
                UiDrawCommand& c = Quad(UiDrawCommand::Kind::Fill, shown, color, go);
                c.sprite = image->sprite;
                if (auto* button = go.GetComponent<Button>()) {
                    c.control = true;
                    c.highlighted = outline;
                    c.pressed = button->pressed() && button->IsInteractable();
                }
                // The icon is placed in the upright screen rectangle of the whole face, not in the
                // filled part.
                if (IconFace(go)) {
                    Rect face = rt->ScreenRect();
                    float h = face.height, w = face.width;
                    switch (LayoutFor(go, face)) {
                        case IconLayout::Alone:
                            c.iconMin = {face.x + w * 0.16f, face.y + h * 0.16f};
                            c.iconMax = {face.x + w * 0.84f, face.y + h * 0.84f};
                            break;
                        case IconLayout::Beside:
                            // Both axes use the height, which makes the icon square at the left
                            // end: on a face of 200 by 100 it spans 14 to 86 each way.
                            c.iconMin = {face.x + h * 0.14f, face.y + h * 0.14f};
                            c.iconMax = {face.x + h * 0.86f, face.y + h * 0.86f};
                            break;
                        case IconLayout::Above:
                            // With y up, 0.34 to 0.9 is the upper part of the face; the strip
                            // below is left for the label.
                            c.iconMin = {face.x + w * 0.22f, face.y + h * 0.34f};
                            c.iconMax = {face.x + w * 0.78f, face.y + h * 0.9f};
                            break;
                    }
                }
            }
        } else if (auto* text = dynamic_cast<Text*>(&g)) {
            Transform* parent = go.transform()->parent();
            const GameObject* owner = parent ? parent->gameObject() : nullptr;
            const bool onIcon = owner && IconFace(*owner);
            // The same rectangle as the icon's branch uses, so LayoutFor gives the same answer for
            // both.
            Rect face = onIcon ? owner->GetComponent<RectTransform>()->ScreenRect() : Rect{};
            IconLayout layout = onIcon ? LayoutFor(*owner, face) : IconLayout::Alone;
            // With the icon alone on the face, the label is not drawn.
            if (color.a > 0 && !text->text.empty() && !(onIcon && layout == IconLayout::Alone)) {
                Rect box = rt->ScreenRect();
                if (onIcon && layout == IconLayout::Beside) {
                    // On a face of 200 by 100 at x = 0 the box starts at 90, past the icon's end
                    // at 86. It is 100 wide, which leaves 10 free at the right.
                    float left = face.x + face.height * 0.9f;
                    box = {left, box.y, face.x + face.width - left - face.height * 0.1f, box.height};
                } else if (onIcon) {
                    // On a face 100 high this strip runs from 4 to 34, where the icon begins.
                    box = {face.x, face.y + face.height * 0.04f, face.width, face.height * 0.3f};
                }
                // Pixels per canvas unit, read off the element as laid out: the canvas scale
                // and the element's own scale together.
                float unitHeight = rt->rect().height;
                // The length of the left edge, which a turn within the screen plane does not
                // change. An element 30 units high and drawn 60 pixels high gives 2 pixels per
                // unit, so font size 14 becomes 28. An element without height falls back on its
                // scale.
                float pixelHeight = Vector2::Distance(corners[0], corners[1]);
                float perUnit = unitHeight > 1e-6f ? pixelHeight / unitHeight : rt->transform()->lossyScale().y;
                UiDrawCommand c;
                c.kind = UiDrawCommand::Kind::Text;
                c.corners[0] = {box.x, box.y};
                c.corners[1] = {box.x, box.y + box.height};
                c.corners[2] = {box.x + box.width, box.y + box.height};
                c.corners[3] = {box.x + box.width, box.y};
                c.color = color;
                c.text = text->text;
                c.fontPixels = static_cast<float>(text->fontSize) * perUnit;
                // At most 24 pixels on a face 100 high, so that one line fits the strip of 30.
                if (onIcon && layout == IconLayout::Above) c.fontPixels = std::min(c.fontPixels, face.height * 0.24f);
                c.shrinkToFit = onIcon;
                c.alignment = text->alignment;
                c.source = &go;
                out.push_back(std::move(c));
            }
        }
        // Uses the full corners, so a partly filled image is still outlined whole. It follows the
        // object's fill, which lets the drawing code match the two by source.
        if (outline) Quad(UiDrawCommand::Kind::Outline, corners, tints.hoverOutline, go);
    }

    void Walk(GameObject& go, bool root) {
        if (!go.activeInHierarchy()) return;
        // A nested canvas that is switched off hides what it holds.
        if (!root)
            if (auto* c = go.GetComponent<Canvas>(); c && !c->enabled()) return;
        for (Graphic* g : go.GetComponents<Graphic>())
            if (g->isActiveAndEnabled()) Emit(go, *g);
        // Children come after their parent's graphics and are painted over them.
        for (Transform* child : go.transform()->children()) Walk(*child->gameObject(), false);
    }
};

}  // namespace

std::vector<UiDrawCommand> BuildUiDrawList(Runtime& runtime, GameObject* hovered, const ButtonTints& tints) {
    std::vector<Canvas*> roots;
    runtime.ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        // Nested canvases are left out here because Walk reaches them through their root; listing
        // them would draw them twice.
        for (Canvas* c : go.GetComponents<Canvas>())
            if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    });
    // The stable sort keeps canvases with equal sortingOrder in the order they were visited.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiDrawCommand> out;
    Walker walker{hovered, tints, out};
    for (Canvas* c : roots) walker.Walk(*c->gameObject(), true);
    return out;
}

void FillFromLeft(const Vector2 in[4], float amount, Vector2 out[4]) {
    float f = std::clamp(amount, 0.0f, 1.0f);
    out[0] = in[0];
    out[1] = in[1];
    // Moves the right-hand corners along the top and bottom edges, so a rotated picture fills
    // along its own width. At 0.25 a picture 200 wide is cut at 50.
    out[2] = in[1] + (in[2] - in[1]) * f;
    out[3] = in[0] + (in[3] - in[0]) * f;
}

std::vector<TextLine> LayoutText(std::string_view text, const Rect& box, float fontPixels, TextAnchor alignment,
                                 const TextMeasure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets an empty last paragraph through: text ending in a newline gets a blank last
    // line, and empty text gives one empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        // Greedy wrapping by words; spaces between words are kept as they were written.
        std::string line;
        size_t i = 0;
        while (i < paragraph.size()) {
            size_t wordEnd = paragraph.find(' ', i);
            if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
            std::string_view word = paragraph.substr(i, wordEnd - i);
            std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
            // A word goes onto an empty line without being measured, so one wider than the box
            // stays whole and sticks out. This also keeps an empty line from being pushed ahead of
            // it.
            if (!line.empty() && measure(candidate, fontPixels) > box.width) {
                lines.push_back(std::move(line));
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
            i = wordEnd + 1;
        }
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }

    int column = 0, row = 0;  // 0 left/upper, 1 centre/middle, 2 right/lower
    switch (alignment) {
        case TextAnchor::UpperLeft: break;
        case TextAnchor::UpperCenter: column = 1; break;
        case TextAnchor::UpperRight: column = 2; break;
        case TextAnchor::MiddleLeft: row = 1; break;
        case TextAnchor::MiddleCenter: column = 1; row = 1; break;
        case TextAnchor::MiddleRight: column = 2; row = 1; break;
        case TextAnchor::LowerLeft: row = 2; break;
        case TextAnchor::LowerCenter: column = 1; row = 2; break;
        case TextAnchor::LowerRight: column = 2; row = 2; break;
    }
    // Each line is fontPixels high. With y up, `top` is the upper edge of the first line: two
    // lines of 20 in a box from 0 to 100 start at 100, 70 or 40 for upper, middle or lower.
    float blockHeight = fontPixels * static_cast<float>(lines.size());
    float top = box.y + box.height;
    if (row == 1) top = box.y + (box.height + blockHeight) * 0.5f;
    if (row == 2) top = box.y + blockHeight;

    std::vector<TextLine> out;
    out.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // Each line is measured by itself, as centring and right alignment depend on its own
        // width.
        float width = measure(lines[i], fontPixels);
        float x = box.x;
        if (column == 1) x = box.x + (box.width - width) * 0.5f;
        if (column == 2) x = box.x + box.width - width;
        out.push_back({{x, top - fontPixels * static_cast<float>(i)}, std::move(lines[i])});
    }
    return out;
}

Vector2 ToWindowPoint(Vector2 p, const UiViewport& v) {
    float s = v.pixelsPerPoint > 0 ? v.pixelsPerPoint : 1.0f;
    // Window points count down from the top. On a screen 1080 pixels high with 2 pixels per point,
    // (100, 80) becomes (50, 500).
    return {p.x / s, (v.screenHeightPixels - p.y) / s};
}

}  // namespace engine
