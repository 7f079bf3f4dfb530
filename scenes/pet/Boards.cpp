/*
 * Draws small pictures on a UI element by laying coloured rectangles over it as children. The
 * drawing functions pass fractions of the element's size to Bit, which turns them into positions
 * and sizes. Nothing here removes earlier children, so drawing twice on one element stacks both
 * pictures.
 */
#include "scenes/pet/Boards.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/Builder.h"

namespace pet::boards {

using namespace build;
using engine::Color;

namespace {

// A part of a drawing: a rectangle at (x, y) from the middle of its parent, in units of the
// parent's size (so a drawing fits any piece), taking no presses.
void Bit(GameObject* on, const std::string& name, float x, float y, float w, float h, Color color) {
    engine::Image* image = Picture(on->name() + name, on, Place{.anchor = {0.5f, 0.5f}, .offset = {0, 0}, .size = {1, 1}}, color);
    auto* rect = image->rectTransform();
    // Read once, so the element needs its final sizeDelta before it is drawn on: at 200 wide, a w
    // of 0.46 becomes 92.
    const engine::Vector2 size = on->GetComponent<engine::RectTransform>()->sizeDelta;
    rect->anchoredPosition = {x * size.x, y * size.y};
    rect->sizeDelta = {w * size.x, h * size.y};
    image->raycastTarget = false;
}

}  // namespace

void Shirt(GameObject* on, Color c) {
    Bit(on, "Body", 0, -0.08f, 0.46f, 0.56f, c);
    Bit(on, "SleeveL", -0.3f, 0.1f, 0.2f, 0.22f, c);
    Bit(on, "SleeveR", 0.3f, 0.1f, 0.2f, 0.22f, c);
    Bit(on, "Shoulders", 0, 0.17f, 0.62f, 0.1f, c);
    Bit(on, "Collar", 0, 0.2f, 0.16f, 0.07f, kCard);
    for (int i = 0; i < 3; ++i) Bit(on, "Button" + std::to_string(i), 0, 0.08f - 0.14f * static_cast<float>(i), 0.05f, 0.05f, kCard);
}

void Sock(GameObject* on, Color c) {
    Bit(on, "Leg", -0.1f, 0.1f, 0.26f, 0.46f, c);
    Bit(on, "Foot", 0.04f, -0.2f, 0.54f, 0.22f, c);
    // Reaches 0.04 past the foot's right edge (0.31) and is less tall, which blunts the corner.
    Bit(on, "Toe", 0.31f, -0.22f, 0.08f, 0.16f, c);
    Bit(on, "Band", -0.1f, 0.3f, 0.26f, 0.07f, kCard);
}

void Square(GameObject* on, Color c) { Bit(on, "Square", 0, 0, 0.7f, 0.7f, c); }

// Each strip as wide as the circle at its height.
void Circle(GameObject* on, Color c) {
    constexpr int kStrips = 9;
    constexpr float r = 0.38f;
    for (int i = 0; i < kStrips; ++i) {
        // The strip's middle: i = 0 gives y = -0.338 and a width of 0.348, i = 4 gives y = 0 and
        // the full 0.76.
        const float y = -r + (2 * r) * (static_cast<float>(i) + 0.5f) / kStrips;
        const float w = 2 * std::sqrt(std::max(0.0f, r * r - y * y));
        // The extra 0.01 makes neighbouring strips overlap, so no gaps show between them.
        Bit(on, "Strip" + std::to_string(i), 0, y, w, 2 * r / kStrips + 0.01f, c);
    }
}

void Cake(GameObject* on, Color c) {
    // Halfway to white with alpha kept: a channel of 0.2 becomes 0.6.
    const Color light{0.5f + 0.5f * c.r, 0.5f + 0.5f * c.g, 0.5f + 0.5f * c.b, c.a};
    Bit(on, "Plate", 0, -0.36f, 0.86f, 0.06f, {0.9f, 0.9f, 0.92f});
    Bit(on, "Base", 0, -0.18f, 0.76f, 0.3f, c);
    Bit(on, "Cream", 0, -0.01f, 0.8f, 0.08f, {1, 0.98f, 0.95f});
    Bit(on, "Top", 0, 0.13f, 0.52f, 0.22f, light);
    Bit(on, "Icing", 0, 0.25f, 0.54f, 0.05f, {1, 0.98f, 0.95f});
    Bit(on, "Cherry", 0, 0.33f, 0.12f, 0.12f, {0.8f, 0.05f, 0.15f});
}

void Dish(GameObject* on, Color) { Bit(on, "Dish", 0, -0.3f, 0.9f, 0.12f, {1, 1, 1, 0.8f}); }

}  // namespace pet::boards
