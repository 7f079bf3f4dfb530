#pragma once

namespace pet {
class GameManager;
}
namespace engine {
class GameObject;
}

namespace pet::petscene {

// The cat under a child "CatLook" of `cat`, one smooth body made once (SoftShape.h) and shared by
// every cat, plus small shapes for the eyes, nose, ears and whiskers; facing +z with its feet at
// the object's origin: body, head on a neck pivot ("CatLook/Head"), ears, eyes, muzzle,
// whiskers, four legs on hip pivots ("CatLook/LegFL", "LegFR", "LegBL", "LegBR") and a tail on
// its root ("CatLook/Tail"), the parts the cat's clips move. Nothing here collides.
void BuildCatLook(engine::GameObject* cat);

// Details that make the fixtures and foods read as what they are (handles, knobs, lids, the
// fan, the water), as children that draw and never collide. After the kitchen and its items.
void BuildLooks(GameManager& gm);

}  // namespace pet::petscene
