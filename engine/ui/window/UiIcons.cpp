/*
 * Turns a picture's name into filled shapes and strokes added to a Dear ImGui draw list.
 * DrawPicture chooses a Pen for the target box and hands it to the function for that name, which
 * places its shapes in unit coordinates while the Pen converts them to window points, lengths and
 * packed colours. The errand map stretches over its whole box; the other pictures keep to a
 * centred square, so their proportions hold. Shapes are painted in call order, so each function
 * works from back to front, and swapping calls changes what is hidden. Nothing is kept between
 * calls.
 */
#include "engine/ui/window/UiIcons.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/base/Palette.h"

namespace engine {

namespace {

namespace pal = palette;

constexpr float kTau = 6.2831853f;

// Draws in a box's own units: (0, 0) top-left, (1, 1) bottom-right of the largest square
// centred in it, or of the whole box when stretched.
struct Pen {
    // Borrowed, not owned: a pen must not outlive the draw list it writes to.
    ImDrawList& list;
    ImVec2 origin;
    // Window points per unit on each axis. They are equal for a square pen and differ when the pen
    // is stretched over an oblong box.
    float sx, sy;
    // Multiplies each colour's own alpha, so translucent parts fade in proportion with the rest of
    // the picture.
    float alpha;

    ImVec2 P(float x, float y) const { return {origin.x + x * sx, origin.y + y * sy}; }
    // Lengths such as radii and stroke widths use the smaller scale, so circles stay round in a
    // stretched box. In a 1000 by 500 box, L(0.1) is 50 in either direction.
    float L(float v) const { return v * std::min(sx, sy); }
    ImU32 C(Color c) const {
        // Clamping comes first because a component above 1 would otherwise spill into the
        // neighbouring byte of the packed colour. Adding 0.5 rounds to nearest: 0.5 becomes 128.
        auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha));
    }

    void Circle(float x, float y, float r, Color c) const { list.AddCircleFilled(P(x, y), L(r), C(c), 40); }
    void Ring(float x, float y, float r, Color c, float w) const { list.AddCircle(P(x, y), L(r), C(c), 40, L(w)); }
    // Traces 32 points around the ellipse, turning each about the centre by `turn` radians. With y
    // pointing down, a positive turn is clockwise on screen. Both radii go through P, so unlike
    // Circle this shape stretches with the box.
    void Ellipse(float x, float y, float rx, float ry, Color c, float turn = 0) const {
        for (int i = 0; i < 32; ++i) {
            float t = kTau * static_cast<float>(i) / 32.0f;
            float px = std::cos(t) * rx, py = std::sin(t) * ry;
            list.PathLineTo(P(x + px * std::cos(turn) - py * std::sin(turn), y + px * std::sin(turn) + py * std::cos(turn)));
        }
        // Fills the points gathered in the draw list's own path and empties it, leaving nothing
        // behind for the next path to pick up.
        list.PathFillConvex(C(c));
    }
    void Box(float x0, float y0, float x1, float y1, Color c, float round = 0) const {
        list.AddRectFilled(P(x0, y0), P(x1, y1), C(c), L(round));
    }
    void Frame(float x0, float y0, float x1, float y1, Color c, float w, float round = 0) const {
        list.AddRect(P(x0, y0), P(x1, y1), C(c), L(round), 0, L(w));
    }
    void Line(float x0, float y0, float x1, float y1, Color c, float w) const {
        list.AddLine(P(x0, y0), P(x1, y1), C(c), L(w));
    }
    // A convex outline, filled and then stroked when `w` is above 0.
    void Poly(std::initializer_list<ImVec2> unit, Color fill, Color stroke = {}, float w = 0) const {
        // Room for 16 points; further ones are dropped without notice. The longest outline passed
        // in here has 8.
        ImVec2 pts[16];
        int n = 0;
        for (ImVec2 u : unit)
            if (n < 16) pts[n++] = P(u.x, u.y);
        list.AddConvexPolyFilled(pts, n, C(fill));
        if (w > 0) list.AddPolyline(pts, n, C(stroke), ImDrawFlags_Closed, L(w));
    }
    void Tri(float x0, float y0, float x1, float y1, float x2, float y2, Color c) const {
        list.AddTriangleFilled(P(x0, y0), P(x1, y1), P(x2, y2), C(c));
    }
};

// Takes the shorter side as the scale and splits the spare length evenly. A box from (0, 0) to
// (200, 100) gives a scale of 100 and an origin of (50, 0).
Pen SquarePen(ImDrawList& list, const ImVec2& min, const ImVec2& max, float alpha) {
    float s = std::min(max.x - min.x, max.y - min.y);
    return {list, {(min.x + max.x - s) * 0.5f, (min.y + max.y - s) * 0.5f}, s, s, alpha};
}

// A pad below the centre and four toes above it. `size` is roughly the full width of the print,
// and the toes' turns grow from 0.1 to 0.35 outwards, so their tips fan away from the middle.
void Paw(const Pen& p, float x, float y, float size, Color c) {
    p.Ellipse(x, y + size * 0.18f, size * 0.34f, size * 0.27f, c);
    p.Ellipse(x - size * 0.36f, y - size * 0.12f, size * 0.12f, size * 0.16f, c, -0.35f);
    p.Ellipse(x - size * 0.13f, y - size * 0.32f, size * 0.12f, size * 0.16f, c, -0.1f);
    p.Ellipse(x + size * 0.13f, y - size * 0.32f, size * 0.12f, size * 0.16f, c, 0.1f);
    p.Ellipse(x + size * 0.36f, y - size * 0.12f, size * 0.12f, size * 0.16f, c, 0.35f);
}

void Coin(const Pen& p, float x, float y, float r) {
    p.Circle(x, y + r * 0.08f, r, pal::kGoldDark);  // the edge, seen a little from below
    p.Circle(x, y, r, pal::kGold);
    p.Ring(x, y, r * 0.74f, pal::kGoldDark, r * 0.08f);
    Paw(p, x, y + r * 0.04f, r * 0.72f, pal::Shade(pal::kGoldDark, 1.05f));
    p.Ellipse(x - r * 0.42f, y - r * 0.5f, r * 0.2f, r * 0.1f, {1, 1, 0.9f, 0.8f}, -0.6f);
    // Stroked last so the outline lies over the face and its highlight; the darker edge still
    // shows beneath it, reaching 1.08 r below the centre.
    p.Ring(x, y, r, pal::kInk, r * 0.07f);
}

void Map(const Pen& p) {
    const Color light = pal::kCream, dark = pal::Shade(pal::kCream, 0.86f);
    // The three panels share the fold lines at x = 0.37 and 0.63, and their alternating slant and
    // shade make the sheet look folded. Moving a fold means changing both panels that meet there.
    p.Poly({{0.1f, 0.26f}, {0.37f, 0.16f}, {0.37f, 0.76f}, {0.1f, 0.86f}}, light, pal::kInk, 0.045f);
    p.Poly({{0.37f, 0.16f}, {0.63f, 0.26f}, {0.63f, 0.86f}, {0.37f, 0.76f}}, dark, pal::kInk, 0.045f);
    p.Poly({{0.63f, 0.26f}, {0.9f, 0.16f}, {0.9f, 0.76f}, {0.63f, 0.86f}}, light, pal::kInk, 0.045f);
    // The dotted trail climbs to the right: t = 0.2 lands at (0.32, 0.61) and t = 0.5 at (0.56,
    // 0.505).
    for (float t : {0.2f, 0.3f, 0.4f, 0.5f}) p.Circle(0.16f + t * 0.8f, 0.68f - t * 0.35f, 0.025f, pal::kBerry);
    p.Tri(0.58f, 0.42f, 0.72f, 0.42f, 0.65f, 0.6f, pal::kBerry);
    // The disc hides the flat top of the triangle, so the two read as one map pin.
    p.Circle(0.65f, 0.38f, 0.1f, pal::kBerry);
    p.Circle(0.65f, 0.38f, 0.04f, pal::kWhite);
}

void Bath(const Pen& p) {
    p.Circle(0.36f, 0.3f, 0.09f, {1, 1, 1, 0.95f});
    p.Circle(0.54f, 0.22f, 0.07f, {1, 1, 1, 0.95f});
    p.Circle(0.66f, 0.34f, 0.06f, {1, 1, 1, 0.95f});
    p.Ring(0.36f, 0.3f, 0.09f, pal::kInk, 0.025f);
    p.Ring(0.54f, 0.22f, 0.07f, pal::kInk, 0.025f);
    p.Ring(0.66f, 0.34f, 0.06f, pal::kInk, 0.025f);
    // The feet go down before the tub, which covers them to y = 0.78 and leaves only their lower
    // ends showing.
    p.Box(0.22f, 0.72f, 0.3f, 0.86f, pal::kInk, 0.03f);
    p.Box(0.7f, 0.72f, 0.78f, 0.86f, pal::kInk, 0.03f);
    p.Box(0.14f, 0.46f, 0.86f, 0.78f, pal::kWater, 0.16f);
    p.Frame(0.14f, 0.46f, 0.86f, 0.78f, pal::kInk, 0.045f, 0.16f);
    p.Box(0.08f, 0.42f, 0.92f, 0.52f, pal::kWhite, 0.05f);
    p.Frame(0.08f, 0.42f, 0.92f, 0.52f, pal::kInk, 0.045f, 0.05f);
}

void Feed(const Pen& p) {
    // A fish over a bowl.
    p.Ellipse(0.46f, 0.3f, 0.2f, 0.1f, pal::kWater);
    // The tail starts at x = 0.64, just inside the body's right end at 0.66, so no gap shows
    // between them.
    p.Tri(0.64f, 0.3f, 0.8f, 0.2f, 0.8f, 0.4f, pal::kWater);
    p.Circle(0.36f, 0.28f, 0.025f, pal::kInk);
    p.Poly({{0.1f, 0.5f}, {0.9f, 0.5f}, {0.8f, 0.72f}, {0.66f, 0.82f}, {0.34f, 0.82f}, {0.2f, 0.72f}}, pal::kBerry,
           pal::kInk, 0.045f);
    // The lip straddles y = 0.5 and so covers the outline along the bowl's top edge.
    p.Box(0.06f, 0.46f, 0.94f, 0.54f, pal::Shade(pal::kBerry, 1.12f), 0.04f);
    p.Frame(0.06f, 0.46f, 0.94f, 0.54f, pal::kInk, 0.04f, 0.04f);
    Paw(p, 0.5f, 0.68f, 0.16f, pal::kCream);
}

void Gear(const Pen& p) {
    const Color body = pal::kCream;
    for (int k = 0; k < 8; ++k) {
        float a = kTau * static_cast<float>(k) / 8.0f;
        float c = std::cos(a), s = std::sin(a);
        // Turns a tooth's own coordinates, outwards from the hub and sideways, into the picture's.
        // For k = 0, at(0.42, 0.06) is (0.92, 0.56).
        auto at = [&](float along, float across) {
            return ImVec2{0.5f + c * along - s * across, 0.5f + s * along + c * across};
        };
        // Each tooth starts at 0.2 from the centre, inside the 0.3 disc drawn afterwards, so the
        // disc hides the outlines at the roots.
        p.Poly({at(0.2f, -0.08f), at(0.42f, -0.06f), at(0.42f, 0.06f), at(0.2f, 0.08f)}, body, pal::kInk, 0.035f);
    }
    p.Circle(0.5f, 0.5f, 0.3f, body);
    p.Ring(0.5f, 0.5f, 0.3f, pal::kInk, 0.04f);
    // The hole is painted in ink rather than cut out, so whatever lies behind the gear does not
    // show through.
    p.Circle(0.5f, 0.5f, 0.12f, pal::kInk);
}

void Shield(const Pen& p) {
    p.Poly({{0.5f, 0.08f}, {0.86f, 0.2f}, {0.82f, 0.56f}, {0.5f, 0.92f}, {0.18f, 0.56f}, {0.14f, 0.2f}}, pal::kLeaf,
           pal::kInk, 0.05f);
    p.Line(0.32f, 0.5f, 0.46f, 0.64f, pal::kWhite, 0.09f);
    // Begins slightly before the first stroke's end, so the two overlap at the corner of the tick.
    p.Line(0.45f, 0.65f, 0.7f, 0.34f, pal::kWhite, 0.09f);
}

void Cross(const Pen& p, Color disc) {
    p.Circle(0.5f, 0.5f, 0.42f, disc);
    p.Ring(0.5f, 0.5f, 0.42f, pal::kInk, 0.05f);
    p.Line(0.33f, 0.33f, 0.67f, 0.67f, pal::kWhite, 0.12f);
    p.Line(0.67f, 0.33f, 0.33f, 0.67f, pal::kWhite, 0.12f);
}

void Plus(const Pen& p) {
    p.Circle(0.5f, 0.5f, 0.42f, pal::kLeaf);
    p.Ring(0.5f, 0.5f, 0.42f, pal::kInk, 0.05f);
    p.Line(0.5f, 0.28f, 0.5f, 0.72f, pal::kWhite, 0.13f);
    p.Line(0.28f, 0.5f, 0.72f, 0.5f, pal::kWhite, 0.13f);
}

void Basket(const Pen& p) {
    // Half a turn to a full turn is the upper half of the circle, since y points down. The
    // handle's ends at y = 0.44 lie below the basket's top edge at 0.42 and are hidden by the body
    // drawn next.
    p.list.PathArcTo(p.P(0.5f, 0.44f), p.L(0.24f), kTau * 0.5f, kTau, 20);
    p.list.PathStroke(p.C(pal::kInk), 0, p.L(0.07f));
    p.Poly({{0.1f, 0.42f}, {0.9f, 0.42f}, {0.78f, 0.86f}, {0.22f, 0.86f}}, pal::kApricot, pal::kInk, 0.05f);
    for (float x : {0.36f, 0.5f, 0.64f}) p.Line(x, 0.5f, x, 0.78f, pal::Shade(pal::kApricot, 0.7f), 0.04f);
    Coin(p, 0.76f, 0.74f, 0.17f);
}

void Sparkle(const Pen& p) {
    auto star = [&](float x, float y, float r) {
        p.Poly({{x, y - r}, {x + r * 0.22f, y - r * 0.22f}, {x + r, y}, {x + r * 0.22f, y + r * 0.22f}, {x, y + r},
                {x - r * 0.22f, y + r * 0.22f}, {x - r, y}, {x - r * 0.22f, y - r * 0.22f}},
               {1, 0.97f, 0.7f, 1});
    };
    star(0.5f, 0.5f, 0.4f);
    star(0.2f, 0.22f, 0.14f);
    star(0.82f, 0.76f, 0.12f);
}

void StickBase(const Pen& p) {
    // Takes the ink's colour but its own alpha of 0.35, so the scene stays visible through the
    // base. The pen's alpha multiplies that again.
    p.Circle(0.5f, 0.5f, 0.48f, {pal::kInk.r, pal::kInk.g, pal::kInk.b, 0.35f});
    p.Ring(0.5f, 0.5f, 0.46f, {1, 1, 1, 0.75f}, 0.035f);
    p.Ring(0.5f, 0.5f, 0.3f, {1, 1, 1, 0.25f}, 0.02f);
    const Color arrow{1, 1, 1, 0.8f};
    p.Tri(0.5f, 0.08f, 0.42f, 0.18f, 0.58f, 0.18f, arrow);
    p.Tri(0.5f, 0.92f, 0.42f, 0.82f, 0.58f, 0.82f, arrow);
    p.Tri(0.08f, 0.5f, 0.18f, 0.42f, 0.18f, 0.58f, arrow);
    p.Tri(0.92f, 0.5f, 0.82f, 0.42f, 0.82f, 0.58f, arrow);
}

void StickKnob(const Pen& p) {
    // The shadow sits 0.06 lower than the knob and is the same size, so only a thin crescent of it
    // shows along the bottom.
    p.Circle(0.5f, 0.56f, 0.46f, {0, 0, 0, 0.25f});
    p.Circle(0.5f, 0.5f, 0.46f, pal::kApricot);
    p.Circle(0.44f, 0.42f, 0.3f, pal::Shade(pal::kApricot, 1.08f));
    Paw(p, 0.5f, 0.52f, 0.34f, pal::kCream);
    p.Ring(0.5f, 0.5f, 0.46f, pal::kInk, 0.05f);
}

// The errands' badges: a washing machine, a letter, a barn and a cake.
void Laundry(const Pen& p) {
    p.Box(0.18f, 0.12f, 0.82f, 0.9f, pal::kWhite, 0.08f);
    p.Frame(0.18f, 0.12f, 0.82f, 0.9f, pal::kInk, 0.035f, 0.08f);
    p.Line(0.18f, 0.28f, 0.82f, 0.28f, pal::kInk, 0.03f);
    p.Circle(0.32f, 0.2f, 0.03f, pal::kBerry);
    p.Circle(0.44f, 0.2f, 0.03f, pal::kLeaf);
    p.Circle(0.5f, 0.58f, 0.22f, pal::Shade(pal::kSkyLight, 0.9f));
    // The water's centre is lower than the window's by 0.06, the difference between the radii 0.22
    // and 0.16, so it touches the glass at the bottom without crossing it.
    p.Circle(0.5f, 0.64f, 0.16f, pal::kWater);
    p.Ring(0.5f, 0.58f, 0.22f, pal::kInk, 0.04f);
}

void Letter(const Pen& p) {
    p.Box(0.1f, 0.24f, 0.9f, 0.8f, pal::kCream, 0.04f);
    p.Frame(0.1f, 0.24f, 0.9f, 0.8f, pal::kInk, 0.035f, 0.04f);
    // The flap's two lines meet at (0.5, 0.56). The stamp comes after them and covers the part of
    // the right-hand line that passes under it.
    p.Line(0.12f, 0.26f, 0.5f, 0.56f, pal::kInk, 0.035f);
    p.Line(0.88f, 0.26f, 0.5f, 0.56f, pal::kInk, 0.035f);
    p.Box(0.68f, 0.3f, 0.84f, 0.46f, pal::kBerry, 0.02f);
}

void Barn(const Pen& p) {
    p.Poly({{0.5f, 0.1f}, {0.88f, 0.36f}, {0.88f, 0.88f}, {0.12f, 0.88f}, {0.12f, 0.36f}}, pal::kBerry, pal::kInk, 0.035f);
    p.Box(0.34f, 0.52f, 0.66f, 0.88f, pal::kCream);
    p.Line(0.34f, 0.52f, 0.66f, 0.88f, pal::kBerry, 0.04f);
    p.Line(0.66f, 0.52f, 0.34f, 0.88f, pal::kBerry, 0.04f);
    // The door's frame follows the crossed braces to cover their ends at the corners.
    p.Frame(0.34f, 0.52f, 0.66f, 0.88f, pal::kInk, 0.03f);
    p.Box(0.42f, 0.28f, 0.58f, 0.42f, pal::kCream);
}

void Cake(const Pen& p) {
    p.Box(0.14f, 0.56f, 0.86f, 0.88f, pal::kApricot, 0.06f);
    p.Box(0.22f, 0.32f, 0.78f, 0.58f, {0.98f, 0.72f, 0.8f, 1}, 0.06f);
    // The icing band overlaps both tiers, from 0.54 to 0.62, and hides the seam between them.
    p.Box(0.14f, 0.54f, 0.86f, 0.62f, pal::kCream, 0.04f);
    p.Frame(0.14f, 0.56f, 0.86f, 0.88f, pal::kInk, 0.035f, 0.06f);
    p.Frame(0.22f, 0.32f, 0.78f, 0.58f, pal::kInk, 0.035f, 0.06f);
    p.Box(0.47f, 0.14f, 0.53f, 0.32f, pal::kSkyLight);
    p.Ellipse(0.5f, 0.1f, 0.035f, 0.06f, pal::kGold);
}

// The numbers match the order of `places` and `names` in ErrandMap and the digit in the "mission_"
// names, so all of them must change together. Values other than 0 to 2 draw the cake.
void Badge(const Pen& p, int errand) {
    switch (errand) {
        case 0: Laundry(p); break;
        case 1: Letter(p); break;
        case 2: Barn(p); break;
        default: Cake(p); break;
    }
}

// (x, y) is the centre of the head and `r` half its width; the ears reach 1.15 r above the centre,
// so a caller must leave more room there than r. The ears are drawn first so that the head covers
// their bases.
void CatFace(const Pen& p, float x, float y, float r) {
    const Color coat = pal::kTangerine, inner{0.98f, 0.7f, 0.72f, 1};
    p.Poly({{x - r * 0.95f, y - r * 0.2f}, {x - r * 0.78f, y - r * 1.15f}, {x - r * 0.2f, y - r * 0.8f}}, coat, pal::kInk,
           r * 0.06f);
    // Not listed as a plain mirror of the left ear: the points still run clockwise on screen, the
    // winding Dear ImGui expects for the smoothed edges of filled shapes.
    p.Poly({{x + r * 0.95f, y - r * 0.2f}, {x + r * 0.2f, y - r * 0.8f}, {x + r * 0.78f, y - r * 1.15f}}, coat, pal::kInk,
           r * 0.06f);
    p.Tri(x - r * 0.78f, y - r * 0.35f, x - r * 0.7f, y - r * 0.95f, x - r * 0.35f, y - r * 0.72f, inner);
    p.Tri(x + r * 0.78f, y - r * 0.35f, x + r * 0.35f, y - r * 0.72f, x + r * 0.7f, y - r * 0.95f, inner);
    p.Ellipse(x, y, r, r * 0.86f, coat);
    // Tabby stripes on the brow.
    for (float dx : {-0.22f, 0.0f, 0.22f})
        p.Ellipse(x + r * dx, y - r * 0.62f, r * 0.06f, r * 0.18f, pal::Shade(coat, 0.75f), dx * 0.8f);
    p.Ellipse(x - r * 0.36f, y - r * 0.08f, r * 0.17f, r * 0.22f, pal::kWhite);
    p.Ellipse(x + r * 0.36f, y - r * 0.08f, r * 0.17f, r * 0.22f, pal::kWhite);
    // Both pupils sit 0.02 r to the right of their whites' centres, rather than mirrored, so the
    // eyes look the same way.
    p.Ellipse(x - r * 0.34f, y - r * 0.05f, r * 0.1f, r * 0.17f, pal::kInk);
    p.Ellipse(x + r * 0.38f, y - r * 0.05f, r * 0.1f, r * 0.17f, pal::kInk);
    p.Circle(x - r * 0.31f, y - r * 0.13f, r * 0.04f, pal::kWhite);
    p.Circle(x + r * 0.41f, y - r * 0.13f, r * 0.04f, pal::kWhite);
    p.Ellipse(x - r * 0.15f, y + r * 0.34f, r * 0.2f, r * 0.15f, pal::kCream);
    p.Ellipse(x + r * 0.15f, y + r * 0.34f, r * 0.2f, r * 0.15f, pal::kCream);
    p.Tri(x - r * 0.1f, y + r * 0.16f, x + r * 0.1f, y + r * 0.16f, x, y + r * 0.28f, inner);
    // Two whiskers a side, spreading outwards. On the right the upper one rises from 0.31 r to
    // 0.216 r below the centre, and the lower one sinks from 0.38 r to 0.412 r.
    for (float side : {-1.0f, 1.0f})
        for (float dy : {-0.06f, 0.08f})
            p.Line(x + side * r * 0.38f, y + r * (0.34f + dy * 0.5f), x + side * r * 0.95f, y + r * (0.3f + dy * 1.4f),
                   pal::kInk, r * 0.025f);
}

// The title art: the cat looking out of its house under a roof, paw prints on the way in.
void Title(const Pen& p) {
    p.Ellipse(0.5f, 0.93f, 0.46f, 0.06f, {0, 0, 0, 0.12f});
    p.Box(0.16f, 0.42f, 0.84f, 0.92f, pal::kCream, 0.04f);
    p.Frame(0.16f, 0.42f, 0.84f, 0.92f, pal::kInk, 0.018f, 0.04f);
    p.Poly({{0.5f, 0.06f}, {0.98f, 0.46f}, {0.9f, 0.52f}, {0.1f, 0.52f}, {0.02f, 0.46f}}, pal::kBerry, pal::kInk, 0.02f);
    p.Box(0.7f, 0.1f, 0.8f, 0.3f, pal::Shade(pal::kBerry, 0.8f));
    p.Box(0.3f, 0.56f, 0.7f, 0.92f, pal::Shade(pal::kSkyLight, 0.85f), 0.2f);
    CatFace(p, 0.5f, 0.74f, 0.17f);
    // Drawn after the cat so the outline passes in front of it: the ear tips reach y = 0.5445,
    // just above the opening's top at 0.56.
    p.Frame(0.3f, 0.56f, 0.7f, 0.92f, pal::kInk, 0.018f, 0.2f);
    Paw(p, 0.1f, 0.78f, 0.07f, pal::Shade(pal::kTangerine, 0.9f));
    Paw(p, 0.9f, 0.66f, 0.07f, pal::Shade(pal::kTangerine, 0.9f));
}

// The town the errands are run in, across the whole box: a park with roads from the middle
// (where the errand on offer stands) out to the four places, each a plot with its badge.
void ErrandMap(ImDrawList& list, const ImVec2& min, const ImVec2& max, float alpha) {
    // The scales differ here, so positions spread over the whole box while radii follow its
    // shorter side. In a 1000 by 500 box the place at (0.2, 0.3) is 200 across and 150 down, and
    // its 0.11 plot has a radius of 55.
    Pen p{list, min, max.x - min.x, max.y - min.y, alpha};
    p.Box(0, 0, 1, 1, {0.66f, 0.84f, 0.56f, 1});
    // A river down one side and some trees.
    for (int i = 0; i < 12; ++i) {
        // Dividing by 11 puts the first of the 12 discs at t = 0 and the last at t = 1, so the
        // river runs the full height.
        float t = static_cast<float>(i) / 11.0f;
        p.Circle(0.05f + 0.04f * std::sin(t * 6.0f), t, 0.06f, pal::kWater);
    }
    const float places[4][2] = {{0.2f, 0.3f}, {0.8f, 0.3f}, {0.2f, 0.76f}, {0.8f, 0.76f}};
    const Color road = pal::kCream, edge = pal::Shade(pal::kCream, 0.8f);
    // All the wider edges go down before any road surface; done road by road, a later edge would
    // cut across an earlier road where they meet in the middle. The widths leave a border of 0.01
    // on each side.
    for (auto& at : places) p.Line(0.5f, 0.52f, at[0], at[1], edge, 0.075f);
    for (auto& at : places) p.Line(0.5f, 0.52f, at[0], at[1], road, 0.055f);
    for (float tx : {0.34f, 0.66f, 0.42f, 0.58f, 0.93f})
        for (float ty : {0.14f, 0.92f}) {
            p.Circle(tx, ty, 0.03f, pal::Shade(pal::kLeaf, 0.8f));
            p.Circle(tx - 0.006f, ty - 0.01f, 0.022f, pal::kLeaf);
        }
    // In the same order as `places` and the cases in Badge: index 2 is the lower left plot, the
    // barn and "Farm".
    const char* names[4] = {"Laundry", "Post office", "Farm", "Bakery"};
    for (int i = 0; i < 4; ++i) {
        float x = places[i][0], y = places[i][1];
        Pen plot{list, min, max.x - min.x, max.y - min.y, alpha};
        plot.Circle(x, y, 0.11f, pal::Shade(pal::kCream, 0.95f));
        plot.Ring(x, y, 0.11f, pal::kInk, 0.008f);
        float s = p.L(0.15f);
        ImVec2 centre = p.P(x, y);
        // Lifting the square by 0.58 of its side instead of half ends it at 0.42 s below the
        // plot's centre, clear of the name, which starts at 0.5 s.
        Pen badge{list, {centre.x - s * 0.5f, centre.y - s * 0.58f}, s, s, alpha};
        Badge(badge, i);
        // Needs a current Dear ImGui context. Only the typeface comes from it; the size below
        // follows the map's box.
        ImFont* font = ImGui::GetFont();
        float size = p.L(0.035f);
        // The huge maximum width and a wrap width of 0 keep the name on one line, so the extent
        // can be used to centre it.
        ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, names[i]);
        ImVec2 at{centre.x - extent.x * 0.5f, centre.y + s * 0.5f};
        // The padding and corner radius are fixed window points, so they do not shrink with the
        // map as the text does.
        list.AddRectFilled({at.x - 8, at.y - 2}, {at.x + extent.x + 8, at.y + extent.y + 2}, p.C(pal::kInk), 8);
        list.AddText(font, size, at, p.C(pal::kWhite), names[i]);
    }
}

}  // namespace

// An exact, case-sensitive match against a subset of the names DrawPicture knows. Pictures such as
// "coin" or "stick_knob" can be drawn but are not icons, so a new control icon has to be added in
// both functions.
bool IsIcon(std::string_view name) {
    for (std::string_view icon : {"map", "bath", "feed", "settings", "privacy", "close", "plus", "buy"})
        if (name == icon) return true;
    return false;
}

bool DrawPicture(ImDrawList& list, std::string_view name, const ImVec2& min, const ImVec2& max, float alpha) {
    // Handled before the square pen is made because the map needs the box's full width and height.
    if (name == "errand_map") {
        ErrandMap(list, min, max, alpha);
        return true;
    }
    Pen p = SquarePen(list, min, max, alpha);
    if (name == "map") Map(p);
    else if (name == "bath") Bath(p);
    else if (name == "feed") Feed(p);
    else if (name == "settings") Gear(p);
    else if (name == "privacy") Shield(p);
    else if (name == "close") Cross(p, pal::kBerry);
    else if (name == "plus") Plus(p);
    else if (name == "buy") Basket(p);
    else if (name == "coin") Coin(p, 0.5f, 0.48f, 0.44f);
    else if (name == "sparkle") Sparkle(p);
    else if (name == "stick_base") StickBase(p);
    else if (name == "stick_knob") StickKnob(p);
    else if (name == "paw_logo") Title(p);
    else if (name.size() == 9 && name.substr(0, 8) == "mission_" && name[8] >= '0' && name[8] <= '3') {
        // The length check comes before name[8] is read, and the digit must be 0 to 3: "mission_2"
        // draws the barn, while "mission_4" and "mission_10" count as unknown.
        p.Circle(0.5f, 0.5f, 0.5f, pal::kCream);
        p.Ring(0.5f, 0.5f, 0.48f, pal::kInk, 0.025f);
        // A smaller pen inside the disc, covering 0.18 to 0.82 across and 0.16 to 0.80 down, lets
        // the badge keep its own unit coordinates.
        Pen inner{list, p.P(0.18f, 0.16f), p.sx * 0.64f, p.sy * 0.64f, alpha};
        Badge(inner, name[8] - '0');
    } else {
        // Nothing has been added to the list by this point, so the caller can draw its own
        // replacement.
        return false;
    }
    return true;
}
}  // namespace engine
