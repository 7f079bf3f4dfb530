/*
 * Builds small canvases in a runtime and checks the commands BuildUiDrawList makes of them: order,
 * corners, tints, text and icons. The list runs from back to front, so a later command covers an
 * earlier one, in agreement with the event system's hit test. Corners go lower left, upper left,
 * upper right, lower right, in pixels with y upwards. LayoutText and ToWindowPoint, which break
 * text into lines and turn points into window coordinates, are tested by themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/window/UiDrawList.h"

using namespace engine;

namespace {

::testing::AssertionResult Near(Vector2 got, Vector2 want) {
    // Allows for float rounding in the layout; the failure result carries both points so that
    // EXPECT_TRUE can print them.
    if (Vector2::Distance(got, want) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") is not (" << want.x << ", " << want.y
                                         << ")";
}

// The screen size is set through a static call and outlives the test, so the destructor puts 1280
// x 720 back. At 800 x 600 the centre is (400, 300), from which the expected corners are worked
// out.
struct UiDraw : ::testing::Test {
    Runtime rt;
    UiDraw() { Screen::SetSize(800, 600); }
    ~UiDraw() override { Screen::SetSize(1280, 720); }

    GameObject* Canvas_(const char* name, int order = 0, float scale = 1) {
        auto* go = GameObject::Create(name);
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        c->scaleFactor = scale;
        return go;
    }
    // Adds a graphic of type G under parent. The position is measured from the parent's centre in
    // canvas units, and siblings are drawn in the order they are created here.
    template <class G = Image>
    GameObject* Element(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
        auto* go = GameObject::Create(name, parent->transform());
        auto* r = go->AddComponent<RectTransform>();
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        go->AddComponent<G>();
        return go;
    }
    std::vector<std::string> Sources(const std::vector<UiDrawCommand>& cmds) {
        std::vector<std::string> out;
        // A command without a source becomes a question mark instead of a null access, and so
        // shows up in a comparison.
        for (auto& c : cmds) out.push_back(c.source ? c.source->name() : "?");
        return out;
    }
};

TEST_F(UiDraw, DrawsInTheOrderTheEventSystemHitTestsSoTheTopElementIsLast) {
    // Made first but with the higher sorting order, so it must be drawn after Lower. Within a
    // canvas a parent comes before its child, and the child before the parent's next sibling.
    auto* upper = Canvas_("Upper", 5);
    auto* lower = Canvas_("Lower", 0);
    auto* a = Element("A", upper, {0, 0}, {200, 200});
    Element("A1", a, {10, 0}, {50, 50});
    Element("B", upper, {20, 20}, {100, 100});
    Element("L", lower, {0, 0}, {400, 400});

    auto cmds = BuildUiDrawList(rt, nullptr);
    EXPECT_EQ(Sources(cmds), (std::vector<std::string>{"L", "A", "A1", "B"}));
    // The last quad over a point is what a press there hits.
    for (Vector2 p : {Vector2{400, 300}, Vector2{310, 210}, Vector2{210, 480}, Vector2{50, 50}}) {
        const GameObject* top = nullptr;
        for (auto& c : cmds) {
            // Corners 0 and 2 span the whole rectangle only because nothing here is rotated.
            Rect r{c.corners[0].x, c.corners[0].y, c.corners[2].x - c.corners[0].x, c.corners[2].y - c.corners[0].y};
            // No break here: a later match replaces an earlier one, which finds the topmost
            // element.
            if (r.Contains(p)) top = c.source;
        }
        EXPECT_EQ(top, rt.Get<EventSystem>().RaycastTop(p)) << p.x << "," << p.y;
    }
}

TEST_F(UiDraw, LeavesOutWhatIsSwitchedOffOrInvisible) {
    auto* canvas = Canvas_("C");
    // The one element that must remain. Each of the others is held back by a single switch, so a
    // missing check would show up by name.
    Element("Shown", canvas, {}, {10, 10});
    Element("Inactive", canvas, {}, {10, 10})->SetActive(false);
    Element("Disabled", canvas, {}, {10, 10})->GetComponent<Image>()->SetEnabled(false);
    Element("Clear", canvas, {}, {10, 10})->GetComponent<Image>()->color = Color::clear();
    // The disabled canvas sits on the element itself, so it hides that element's own image as well
    // as the child inside it.
    auto* nested = Element("Nested", canvas, {}, {50, 50});
    nested->AddComponent<Canvas>()->SetEnabled(false);
    Element("InNested", nested, {}, {10, 10});
    auto* empty = Element("Empty", canvas, {}, {10, 10})->GetComponent<Image>();
    // The type has to be Filled first, since other types take no notice of the fill amount.
    empty->type = ImageType::Filled;
    empty->SetFillAmount(0);
    Canvas_("OffCanvas")->GetComponent<Canvas>()->SetEnabled(false);
    Element("OnOffCanvas", GameObject::Find("OffCanvas"), {}, {10, 10});

    EXPECT_EQ(Sources(BuildUiDrawList(rt, nullptr)), (std::vector<std::string>{"Shown"}));
}

TEST_F(UiDraw, FillsFilledImagesFromTheLeftAndTakesCornersAsLaidOut) {
    auto* canvas = Canvas_("C", 0, 2);  // 2 pixels per canvas unit
    auto* bar = Element("Bar", canvas, {0, 0}, {100, 20});
    auto* image = bar->GetComponent<Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    image->type = ImageType::Filled;
    image->SetFillAmount(0.25f);
    // Keeps its full 10 units, 20 pixels at this scale, as the width check further down shows.
    Element("Plain", canvas, {0, 100}, {10, 10})->GetComponent<Image>()->SetFillAmount(0.5f);  // Simple: ignored

    auto cmds = BuildUiDrawList(rt, nullptr);
    ASSERT_EQ(cmds.size(), 2u);
    // 200 x 40 pixels centred on the 800 x 600 screen, a quarter of it shown.
    EXPECT_TRUE(Near(cmds[0].corners[0], {300, 280}));
    // The whole bar runs from x 300 to 500 and y 280 to 320; a quarter of its 200 pixels ends it
    // at 350.
    EXPECT_TRUE(Near(cmds[0].corners[1], {300, 320}));
    EXPECT_TRUE(Near(cmds[0].corners[2], {350, 320}));
    EXPECT_TRUE(Near(cmds[0].corners[3], {350, 280}));
    EXPECT_EQ(cmds[0].color, image->color);
    EXPECT_FLOAT_EQ(cmds[1].corners[2].x - cmds[1].corners[1].x, 20);

    // A rotated element keeps its turned quad, and the fill runs along its own width.
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    cmds = BuildUiDrawList(rt, nullptr);
    EXPECT_NEAR(cmds[0].corners[3].x - cmds[0].corners[0].x, 0, 1e-3f);
    EXPECT_NEAR(std::fabs(cmds[0].corners[3].y - cmds[0].corners[0].y), 50, 1e-3f);
}

TEST_F(UiDraw, TintsButtonsByStateAndOutlinesTheHoveredOne) {
    auto* canvas = Canvas_("C");
    auto* ok = Element("Ok", canvas, {-200, 0}, {100, 50});
    ok->AddComponent<Button>();
    auto* label = Element<Text>("Label", ok, {}, {100, 50});
    label->GetComponent<Text>()->text = "OK";
    auto* off = Element("Off", canvas, {200, 0}, {100, 50});
    off->AddComponent<Button>()->interactable = false;
    ButtonTints tints;

    // The pointer is given as the object under it. That is the label, so the button has to be
    // found among its parents.
    auto cmds = BuildUiDrawList(rt, label);  // the pointer over the label, inside the button
    // The hovered button gives two commands, its fill and an outline, both ahead of its label.
    EXPECT_EQ(Sources(cmds), (std::vector<std::string>{"Ok", "Ok", "Label", "Off"}));
    EXPECT_EQ(cmds[0].color, tints.hovered);
    EXPECT_EQ(cmds[1].kind, UiDrawCommand::Kind::Outline);
    EXPECT_EQ(cmds[2].color, Color::white()) << "only the button's own graphic is tinted";
    EXPECT_EQ(cmds[3].color, tints.disabled);

    // Ok lies 200 left of the centre, which puts its middle at (200, 300). The press takes effect
    // in the frame that follows.
    rt.scriptedInput().Press({200, 300});  // over Ok
    rt.Frame(1.0 / 60);
    ASSERT_TRUE(ok->GetComponent<Button>()->pressed());
    cmds = BuildUiDrawList(rt, ok);
    EXPECT_EQ(cmds[0].color, tints.pressed);
    // A pressed button has no outline even with the pointer on it, so the label comes directly
    // after the fill.
    EXPECT_EQ(cmds[1].kind, UiDrawCommand::Kind::Text);
}

TEST_F(UiDraw, SizesTextByTheCanvasScaleInItsBox) {
    auto* canvas = Canvas_("C", 0, 1.5f);
    auto* go = Element<Text>("T", canvas, {0, 0}, {200, 40});
    auto* text = go->GetComponent<Text>();
    text->text = "Coins: 50";
    text->fontSize = 20;
    text->alignment = TextAnchor::MiddleRight;
    text->color = Color::black();

    auto cmds = BuildUiDrawList(rt, nullptr);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, UiDrawCommand::Kind::Text);
    EXPECT_EQ(cmds[0].text, "Coins: 50");
    // 20 x 1.5 = 30. The box grows alike, from 200 x 40 to 300 x 60, and so spans 250 to 550 and
    // 270 to 330.
    EXPECT_FLOAT_EQ(cmds[0].fontPixels, 30);
    EXPECT_EQ(cmds[0].alignment, TextAnchor::MiddleRight);
    EXPECT_TRUE(Near(cmds[0].corners[0], {250, 270}));
    EXPECT_TRUE(Near(cmds[0].corners[2], {550, 330}));

    // Text with nothing in it gives no command at all, not an empty one.
    text->text.clear();
    EXPECT_TRUE(BuildUiDrawList(rt, nullptr).empty());
}

// Ten pixels per character at size 10: widths are easy to reason about.
float Monospace(std::string_view s, float px) { return static_cast<float>(s.size()) * px; }

TEST(LayoutText, WrapsBetweenWordsAndPlacesLinesByTheAnchor) {
    // The first line fits because "one two" is 70 wide, while "three" would bring it to 130 of
    // 100. Lines are 10 high and start from the box's top at 260, so the third begins at 240.
    Rect box{100, 200, 100, 60};  // ten characters wide at size 10
    auto lines = LayoutText("one two three\nfour", box, 10, TextAnchor::UpperLeft, Monospace);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "one two");
    EXPECT_EQ(lines[1].text, "three");
    EXPECT_EQ(lines[2].text, "four");
    EXPECT_EQ(lines[0].topLeft, (Vector2{100, 260}));
    EXPECT_EQ(lines[2].topLeft, (Vector2{100, 240}));

    lines = LayoutText("ab\nabcd", box, 10, TextAnchor::MiddleCenter, Monospace);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].topLeft, (Vector2{140, 240}));  // two lines, 20 high, centred in 60
    // Each line is centred by itself: 40 wide in 100 leaves 30 on the left, where the shorter line
    // above leaves 40.
    EXPECT_EQ(lines[1].topLeft, (Vector2{130, 230}));

    lines = LayoutText("abc", box, 10, TextAnchor::LowerRight, Monospace);
    // 30 wide against the right edge at 200 gives x 170; the only line rests on the bottom at 200,
    // so its top is 210.
    EXPECT_EQ(lines[0].topLeft, (Vector2{170, 210}));

    lines = LayoutText("a verylongwordindeed b", box, 10, TextAnchor::UpperLeft, Monospace);
    // The long word is neither split nor allowed to share a line, which puts "a" and "b" on lines
    // of their own.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].text, "verylongwordindeed");  // a word wider than the box stands alone
}

TEST(ToWindowPoint, FlipsToTopLeftAndDividesOutTheDisplayDensity) {
    EXPECT_EQ(ToWindowPoint({0, 0}, {720, 1}), (Vector2{0, 720}));
    EXPECT_EQ(ToWindowPoint({100, 700}, {720, 1}), (Vector2{100, 20}));
    // The flip is done in pixels before the division: 1440 - 1400 = 40, halved to 20.
    EXPECT_EQ(ToWindowPoint({200, 1400}, {1440, 2}), (Vector2{100, 20}));
}

}  // namespace

// A control with an icon: beside its label on a wide face, above a caption on a square one,
// alone when the label is one character; a control without one keeps its label as laid out.
TEST_F(UiDraw, LaysOutAnIconedControlsLabelBesideOrUnderItsIcon) {
    struct Case {
        const char* name;
        Vector2 size;
        const char* icon;
        const char* label;
        bool labelShown;
    };
    // The gear label is three bytes but one character, so it counts as a single glyph only if
    // characters and not bytes are counted.
    const Case cases[] = {
        {"wide", {200, 80}, "map", "Map", true},
        {"square", {80, 80}, "map", "Map", true},
        {"one glyph", {80, 80}, "close", "X", false},
        {"the gear", {80, 80}, "settings", "\xE2\x9A\x99", false},
        {"no icon", {200, 80}, "", "Map", true},
    };
    for (const Case& c : cases) {
        // An empty scene for each case. The objects made below land in this runtime and not in the
        // fixture's, so the list must be built from local.
        Runtime local;
        auto* canvas = Canvas_("Canvas");
        auto* face = Element(c.name, canvas, {0, 0}, c.size);
        face->GetComponent<Image>()->sprite = c.icon;
        face->AddComponent<Button>();
        auto* label = Element<Text>("Label", face, {0, 0}, c.size);
        label->GetComponent<Text>()->text = c.label;
        label->GetComponent<Text>()->fontSize = 40;

        auto cmds = BuildUiDrawList(local, nullptr);
        ASSERT_FALSE(cmds.empty()) << c.name;
        // The face is the label's parent and is drawn first, so its fill, which also carries the
        // icon, is command 0.
        const UiDrawCommand& fill = cmds[0];
        EXPECT_TRUE(fill.control) << c.name;
        EXPECT_EQ(fill.sprite, c.icon) << c.name;
        const UiDrawCommand* text = nullptr;
        for (auto& cmd : cmds)
            if (cmd.kind == UiDrawCommand::Kind::Text) text = &cmd;
        ASSERT_EQ(text != nullptr, c.labelShown) << c.name;
        // The canvas scale is 1 and the face is centred on the screen, so the wide one starts at
        // (300, 260) and the square ones at (360, 260).
        const float left = 400 - c.size.x / 2, bottom = 300 - c.size.y / 2;
        if (std::string(c.name) == "wide") {
            // The inset follows the face's height and not its width: 0.14 x 80 = 11.2 on each side
            // leaves a square icon 57.6 across at the left end.
            EXPECT_TRUE(Near(fill.iconMin, {left + 0.14f * 80, bottom + 0.14f * 80}));
            EXPECT_TRUE(Near(fill.iconMax, {left + 0.86f * 80, bottom + 0.86f * 80}));
            EXPECT_GE(text->corners[0].x, fill.iconMax.x) << "the label starts right of the icon";
            EXPECT_TRUE(text->shrinkToFit);
        } else if (std::string(c.name) == "square") {
            EXPECT_GE(fill.iconMin.y, text->corners[1].y) << "the icon stands above the caption";
            // The caption is held to 0.24 of the face, 19.2 pixels, although the label asks for
            // 40.
            EXPECT_LE(text->fontPixels, 80 * 0.24f + 1e-3f);
        } else if (std::string(c.name) == "no icon") {
            // Without an icon the label keeps the whole face as its box and its full font size.
            EXPECT_TRUE(Near(text->corners[0], {left, bottom}));
            EXPECT_EQ(text->fontPixels, 40);
            EXPECT_FALSE(text->shrinkToFit);
        } else {
            // With no label to make room for, the icon stands in the face with an inset of 0.16 x
            // 80 = 12.8, so its lower left corner is at (372.8, 272.8).
            EXPECT_TRUE(Near(fill.iconMin, {left + 0.16f * 80, bottom + 0.16f * 80})) << c.name;
        }
    }
}
