#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/GameManager.h"
#include "scenes/Builder.h"
#include "scenes/pet/Looks.h"
#include "scenes/pet/PetParts.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;

void BuildPool(GameManager& gm) {
    GameObject* area = Object("PoolArea", nullptr, {4, 0, -8});
    Shape(PrimitiveType::Cube, "PoolRim", area, {0, 0.1f, 0}, {5, 0.2f, 3.5f}, {0.9f, 0.9f, 0.85f});
    gm.Pool = Animated(Shape(PrimitiveType::Cube, "Pool", area, {0, 0.15f, 0}, {4.5f, 0.1f, 3}, {0.35f, 0.65f, 0.95f}));

    // Taps on the pipe and the pool-side tap count only while the cat is in the pool area.
    GameObject* pipe = Solid(Shape(PrimitiveType::Capsule, "Pipe", area, {-2.8f, 0.5f, 1}, {0.15f, 0.6f, 0.15f}, {0.3f, 0.6f, 0.3f}), {1, 2, 1});
    pipe->SetTag("Pool");
    gm.Pipe = Animated(pipe);
    GameObject* poolTap = Solid(Shape(PrimitiveType::Cube, "Null", area, {2.8f, 0.6f, 1.2f}, {0.2f, 0.4f, 0.2f}, {0.75f, 0.75f, 0.8f}));
    poolTap->SetTag("Null");
    gm.Null = Animated(poolTap);
    gm.WaterVoice = Off(Object("WaterVoice", area));
    Sound(gm.WaterVoice.get(), engine::AudioClip("pool_water.wav", 4), true, true);

    // The cat's zones: the pool area, and the water itself.
    Zone("PoolZone", area, "Pool", {0, 0.5f, 0}, {5, 1, 3.5f});
    Zone("SwimZone", area, "Swim", {0, 0.3f, 0}, {4.5f, 0.6f, 3});

    // Kept out of sight below the garden until the cat enters the pool, which puts it at CatpoolPos.
    gm.BathCat = Object("BathCat", nullptr, {-3, -30, -5});
    BuildCatLook(gm.BathCat.get());
    gm.CatpoolPos = Object("CatpoolPos", area, {0, 0.3f, 0});

    gm.PosInside = Object("PosInside", area, {0, 3.5f, -4});
    gm.PosOutside = Object("PosOutside", nullptr, {0, 4.5f, -4});
}

}  // namespace pet::petscene
