/*
 * Checks how anchors, pivot, offsets and canvas scale become pixel rectangles, and how those
 * rectangles answer hit tests. Layout fields are in canvas units while ScreenRect, world positions
 * and hit points are in pixels, so the canvas scale is the factor between the two. Most tests set
 * fields and read the result at once, without running a frame. The later ones cover the way back,
 * from a moved transform to anchoredPosition, and elements or canvases with unusable settings.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/base/Log.h"

namespace uitest {
namespace {

struct LayoutCase {
    const char* what;
    float scale;
    Vector2 anchorMin, anchorMax, pivot, anchored, size;
    Rect expected;  // pixels
};

class Layout : public Ui, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, ScreenRectFollowsAnchorsPivotAndCanvasScale) {
    const LayoutCase& c = GetParam();
    auto* canvas = MakeCanvas("Canvas", c.scale);
    auto* r = RectOf(Element("e", canvas));
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.anchored;
    r->sizeDelta = c.size;
    Rect got = r->ScreenRect();
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(got.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(got.height, c.expected.height, 1e-3f);
    // The world position is the pivot's pixel.
    Vector3 p = r->transform()->position();
    EXPECT_NEAR(p.x, c.expected.x + c.pivot.x * c.expected.width, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y + c.pivot.y * c.expected.height, 1e-3f);
}

const Vector2 kMid{0.5f, 0.5f};
// In the stretched case the canvas is 400x300 units; its full span plus the size of -20 gives
// 380x280, or 760x560 pixels, leaving a margin of 20 pixels. In the top-right case the canvas is
// 1600x1200 units, the pivot sits at (1590,1190), pixel (795,595), and a box of 50 pixels ends
// there, so it starts at (745,545).
INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(
        LayoutCase{"centred default", 1, kMid, kMid, kMid, {0, 0}, {100, 100}, {350, 250, 100, 100}},
        LayoutCase{"scaled canvas", 2, kMid, kMid, kMid, {10, 0}, {100, 50}, {320, 250, 200, 100}},
        LayoutCase{"bottom-left corner", 1, {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 100}, {5, 5, 100, 100}},
        LayoutCase{"stretched with margins", 2, {0, 0}, {1, 1}, kMid, {0, 0}, {-20, -20}, {20, 20, 760, 560}},
        LayoutCase{"top-right, shrunk canvas", 0.5f, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100},
                   {745, 545, 50, 50}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "scaled canvas" becomes
        // "scaled_canvas". Two descriptions that differ only in punctuation would clash.
        std::string n = info.param.what;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(Ui, ChildrenAreLaidOutInTheirParentsRectangle) {
    auto* canvas = MakeCanvas("Canvas", 2);
    auto* panel = Element("panel", canvas, {50, 0}, {200, 100});  // pixels 400x200 centred at (500, 300)
    auto* corner = RectOf(Element("corner", panel, {0, 0}, {20, 10}));
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 0};
    // The panel's bottom-right corner is pixel (700,200). With anchor and pivot both there, the
    // 40x20 box ends at x 700 and starts at 660. Halving the panel about its centre moves that
    // corner to (600,250) and halves the box too.
    EXPECT_EQ(corner->ScreenRect(), (Rect{660, 200, 40, 20}));

    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(corner->ScreenRect(), (Rect{580, 250, 20, 10})) << "a parent's scale shrinks its children";
}

TEST_F(Ui, RotatedAndScaledRectanglesAreHitWhereTheyAreDrawn) {
    auto* canvas = MakeCanvas();
    auto* bar = RectOf(Element("bar", canvas, {0, 0}, {200, 20}));  // centred at (400, 300)
    EXPECT_TRUE(bar->ContainsScreenPoint({490, 300}));
    EXPECT_FALSE(bar->ContainsScreenPoint({400, 380}));

    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(bar->ContainsScreenPoint({490, 300}));
    EXPECT_TRUE(bar->ContainsScreenPoint({400, 380}));
    // ScreenRect gives the upright box around the turned bar, so width and height swap here. At
    // other angles that box is larger than the bar, and hit tests must not rely on it.
    Rect bounds = bar->ScreenRect();
    EXPECT_NEAR(bounds.width, 20, 1e-3f);
    EXPECT_NEAR(bounds.height, 200, 1e-3f);

    bar->transform()->SetLocalEulerAngles({0, 0, 45});
    // The bar reaches 100 pixels from its centre along its length and 10 across it, so 85 along is
    // inside and 15 across is outside. The point (460,300) is about 42 pixels off in both
    // directions, well past the 10.
    Vector3 along = bar->transform()->right() * 85.0f + Vector3{400, 300, 0};
    Vector3 across = bar->transform()->up() * 15.0f + Vector3{400, 300, 0};
    EXPECT_TRUE(bar->ContainsScreenPoint({along.x, along.y}));
    EXPECT_FALSE(bar->ContainsScreenPoint({across.x, across.y}));
    EXPECT_FALSE(bar->ContainsScreenPoint({460, 300})) << "inside the bounding box, outside the bar";

    bar->transform()->SetLocalEulerAngles({0, 0, 0});
    bar->transform()->SetLocalScale({2, 1, 1});
    EXPECT_TRUE(bar->ContainsScreenPoint({590, 300}));
    bar->transform()->SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(bar->ContainsScreenPoint({400, 300})) << "seen edge-on";
    bar->transform()->SetLocalEulerAngles({0, 0, 0});
    bar->transform()->SetLocalScale({0, 0, 0});
    EXPECT_FALSE(bar->ContainsScreenPoint({400, 300})) << "scaled to nothing";
}

TEST_F(Ui, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
    auto* canvas = MakeCanvas("Canvas", 2);
    auto* piece = RectOf(Element("piece", canvas, {10, 20}));
    piece->UpdateLayout();
    // Placed by world position (pixels), as a copy made at another element's position is.
    piece->transform()->SetPosition({500, 300, 0});
    piece->UpdateLayout();
    EXPECT_NEAR(piece->anchoredPosition.x, 50, 1e-3f);
    EXPECT_NEAR(piece->anchoredPosition.y, 0, 1e-3f);

    // Both the transform and the field change before the next layout. The field decides: 400 - 5 x
    // 2 = 390.
    piece->transform()->SetPosition({0, 0, 0});
    piece->anchoredPosition = {-5, -5};
    piece->UpdateLayout();
    EXPECT_EQ(piece->anchoredPosition, (Vector2{-5, -5})) << "a changed anchoredPosition wins";
    EXPECT_NEAR(piece->transform()->position().x, 390, 1e-3f);
}

TEST_F(Ui, TheScreenSizeIsTheRootCanvasAndItsScaleMustBePositive) {
    auto* canvas = MakeCanvas("Canvas", 0);
    LogCapture log;
    Rect r = RectOf(canvas)->ScreenRect();
    // The second call is there for the log check: the warning must appear once, not on each
    // layout.
    RectOf(canvas)->ScreenRect();
    EXPECT_EQ(r, (Rect{0, 0, 800, 600}));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Canvas Canvas: scaleFactor must be above 0 (it is 0.000000); using 1"});

    Screen::SetSize(400, 300);
    canvas->GetComponent<Canvas>()->scaleFactor = 2;
    // rect() is in canvas units and relative to the pivot: 400x300 pixels at scale 2 make 200x150
    // units, starting half that size below and left of the centre.
    EXPECT_EQ(RectOf(canvas)->rect(), (Rect{-100, -75, 200, 150}));
}

TEST_F(Ui, ElementsOutsideACanvasHaveNoScreenPresence) {
    auto* loose = GameObject::Create("loose");
    auto* r = loose->AddComponent<RectTransform>();
    EXPECT_EQ(r->canvas(), nullptr);
    EXPECT_FALSE(r->ContainsScreenPoint({0, 0}));
}

}  // namespace
}  // namespace uitest
