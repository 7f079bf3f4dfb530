#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "scenes/Builder.h"
#include "scenes/pet/PetParts.h"

// The errands' boards as pictures: each puzzle piece and cake drawn as what it is (from
// rectangles, the only shape the screen draws), and each slot showing a pale copy of what fits.
namespace pet::petscene {

using namespace build;
using engine::Color;

namespace {

const Color kCard{1, 1, 1, 0.9f};
const Color kPale{1, 1, 1, 0.75f};

// A part of a drawing: a rectangle at (x, y) from the middle of its parent, in units of the
// parent's size (so a drawing fits any piece), taking no presses.
void Bit(GameObject* on, const std::string& name, float x, float y, float w, float h, Color color) {
    engine::Image* image = Picture(on->name() + name, on, Place{.anchor = {0.5f, 0.5f}, .offset = {0, 0}, .size = {1, 1}}, color);
    auto* rect = image->rectTransform();
    const engine::Vector2 size = on->GetComponent<engine::RectTransform>()->sizeDelta;
    rect->anchoredPosition = {x * size.x, y * size.y};
    rect->sizeDelta = {w * size.x, h * size.y};
    image->raycastTarget = false;
}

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
    Bit(on, "Toe", 0.31f, -0.22f, 0.08f, 0.16f, c);
    Bit(on, "Band", -0.1f, 0.3f, 0.26f, 0.07f, kCard);
}

void Square(GameObject* on, Color c) { Bit(on, "Square", 0, 0, 0.7f, 0.7f, c); }

// A round made of strips, each as wide as the circle at its height.
void Circle(GameObject* on, Color c) {
    constexpr int kStrips = 9;
    constexpr float r = 0.38f;
    for (int i = 0; i < kStrips; ++i) {
        const float y = -r + (2 * r) * (static_cast<float>(i) + 0.5f) / kStrips;
        const float w = 2 * std::sqrt(std::max(0.0f, r * r - y * y));
        Bit(on, "Strip" + std::to_string(i), 0, y, w, 2 * r / kStrips + 0.01f, c);
    }
}

// A two-tier cake of its colour with cream between and a cherry on top.
void Cake(GameObject* on, Color c) {
    const Color light{0.5f + 0.5f * c.r, 0.5f + 0.5f * c.g, 0.5f + 0.5f * c.b, c.a};
    Bit(on, "Plate", 0, -0.36f, 0.86f, 0.06f, {0.9f, 0.9f, 0.92f});
    Bit(on, "Base", 0, -0.18f, 0.76f, 0.3f, c);
    Bit(on, "Cream", 0, -0.01f, 0.8f, 0.08f, {1, 0.98f, 0.95f});
    Bit(on, "Top", 0, 0.13f, 0.52f, 0.22f, light);
    Bit(on, "Icing", 0, 0.25f, 0.54f, 0.05f, {1, 0.98f, 0.95f});
    Bit(on, "Cherry", 0, 0.33f, 0.12f, 0.12f, {0.8f, 0.05f, 0.15f});
}

using Draw = void (*)(GameObject*, Color);

// A piece keeps its own image (it takes the drag) as a white card; the drawing goes on it.
void Piece(const std::string& name, Draw draw, Color color) {
    GameObject* piece = Named(name);
    if (!piece) return;
    if (auto* image = piece->GetComponent<engine::Image>()) image->color = kCard;
    draw(piece, color);
}

// A slot shows a pale copy of the piece that fits.
void Slot(const std::string& name, Draw draw) {
    if (GameObject* slot = Named(name)) draw(slot, kPale);
}

// A cake wished or carted: the drawing in place of a plain square of its colour.
void CakeInPlace(const std::string& name) {
    GameObject* go = Named(name);
    auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    const Color c = image->color;
    image->color = {1, 1, 1, 0};
    Cake(go, c);
}

}  // namespace

void BuildBoardLooks(GameManager&) {
    const Color blue{0.3f, 0.6f, 0.95f}, orange{0.95f, 0.45f, 0.3f};
    // The laundry: the shirt fits, the sock does not.
    Piece("MapMission0.PuzzlePiece", Shirt, blue);
    Piece("MapMission0.PuzzleWrongPiece", Sock, orange);
    Slot("MapMission0.PuzzleSlot", Shirt);
    // The post office's shape board: the square fits, the round does not.
    Piece("MapMission1.ShapePiece", Square, blue);
    Piece("MapMission1.ShapeWrongPiece", Circle, orange);
    Slot("MapMission1.ShapeSlot", Square);
    // The bakery: cakes on the counter, the wish in the baker's cloud and the cart, all drawn
    // alike, so the one wished is the one of its colour at a glance.
    for (const char* cake : {"GreenCake", "BlueCake", "RedCake", "BrownCake"}) {
        GameObject* piece = Named(std::string("MapMission3.") + cake);
        auto* image = piece ? piece->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        const Color c = image->color;
        image->color = kCard;
        Cake(piece, c);
    }
    for (int i = 0; i < 3; ++i) {
        CakeInPlace("MapMission3.Cloud" + std::to_string(i));
        CakeInPlace("MapMission3.Cart" + std::to_string(i));
    }
    Slot("MapMission3.Plate", [](GameObject* on, Color) { Bit(on, "Dish", 0, -0.3f, 0.9f, 0.12f, {1, 1, 1, 0.8f}); });
}

}  // namespace pet::petscene
