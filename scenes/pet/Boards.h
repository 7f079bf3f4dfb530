#pragma once
#include "engine/base/Color.h"

namespace engine {
class GameObject;
}

// The errands' boards as pictures: each puzzle piece and cake drawn as what it is (from
// rectangles, the only shape the screen draws), and each slot showing a pale copy of what fits.
// A drawing goes under a UI element as children that take no presses, in units of the
// element's size when it is drawn.
namespace pet::boards {

// What a piece's own image shows under its drawing: a white card.
inline constexpr engine::Color kCard{1, 1, 1, 0.9f};
// The colour of a slot's copy of what fits it.
inline constexpr engine::Color kPale{1, 1, 1, 0.75f};

using Draw = void (*)(engine::GameObject* on, engine::Color color);

void Shirt(engine::GameObject* on, engine::Color color);
void Sock(engine::GameObject* on, engine::Color color);
void Square(engine::GameObject* on, engine::Color color);
void Circle(engine::GameObject* on, engine::Color color);  // a round made of strips
// A two-tier cake of its colour with cream between and a cherry on top.
void Cake(engine::GameObject* on, engine::Color color);
// A dish lying at the foot of its element (the colour is not used).
void Dish(engine::GameObject* on, engine::Color color);

}  // namespace pet::boards
