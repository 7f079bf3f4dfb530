#pragma once
#include "scenes/Scenes.h"
#include "tests/support/CatFixture.h"

namespace cattest {

// "Pet" as the game builds it for a returning player (the intro and the tutorial seen, 20
// coins), two frames in.
struct ReturningPet : CatTest {
    ReturningPet() {
        store.SetInt("Checker", 1);
        store.SetInt("Cloud", 1);
        store.SetInt("TotalCash", 20);
        pet::RegisterScenes(*rt);
        rt->LoadSceneNow("Pet");
        Frames(2);
    }
};

}  // namespace cattest
