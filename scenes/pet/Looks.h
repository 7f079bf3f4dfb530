#pragma once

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

}  // namespace pet::petscene
