#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "game/GameManager.h"
#include "scenes/Builder.h"
#include "scenes/pet/CatMotion.h"
#include "scenes/pet/Looks.h"
#include "scenes/pet/Palette.h"
#include "scenes/pet/PetParts.h"
#include "scenes/pet/Props.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;
using palette::kChrome;
using palette::kWater;

namespace {

// The pool-side tap: a handle that turns, and a stream hung from its spout (not under the
// tap's scale) that runs while "Open" holds and hides when off.
void BuildPoolTap(GameManager& gm, GameObject* area) {
    GameObject* tap = Solid(Shape(PrimitiveType::Cube, "Null", area, {1.4f, 0.6f, 1.3f}, {0.2f, 0.4f, 0.2f}, {0.75f, 0.75f, 0.8f}));
    tap->SetTag("Null");
    GameObject* handle = Object("NullHandle", tap, {0, 0.24f, 0});
    Shape(PrimitiveType::Cube, "NullHandleBar", handle, {}, {0.3f, 0.04f, 0.06f}, {0.85f, 0.2f, 0.2f});
    Shape(PrimitiveType::Cylinder, "NullHandleStem", handle, {0, -0.03f, 0}, {0.04f, 0.03f, 0.04f}, kChrome);
    GameObject* spout = Object("NullSpout", tap, {0, 0, 0});
    spout->transform()->SetLocalScale({1 / 0.2f, 1 / 0.4f, 1 / 0.2f});
    Shape(PrimitiveType::Cylinder, "NullSpoutPipe", spout, {-0.15f, 0.12f, 0}, {0.05f, 0.08f, 0.05f}, kChrome)
        ->transform()
        ->SetLocalEulerAngles({0, 0, 90});
    GameObject* stream = Object("NullStream", spout, {-0.23f, 0.12f, 0});
    Shape(PrimitiveType::Cylinder, "NullStreamWater", stream, {0, -0.25f, 0}, {0.06f, 0.25f, 0.06f}, kWater);

    const std::string flow = "NullSpout/NullStream";
    engine::AnimatorController c;
    c.State("Closed", engine::AnimationClip::Once().Stretch(flow, {{0, {0.01f, 0.01f, 0.01f}}}))
        .State("Running", engine::AnimationClip::Looped()
                              .Turn("NullHandle", {{0, {0, 90, 0}}})
                              .Stretch(flow, {{0, {1, 1, 1}}, {0.12f, {1.15f, 1, 1.15f}}, {0.24f, {1, 1, 1}}}));
    c.Transition("Closed", "Running").When("Open").Blend(0.25f);
    c.Transition("Running", "Closed").When("Close").Blend(0.25f);
    gm.Null = Animated(tap);
    gm.Null->SetController(std::move(c));
}

}  // namespace

void BuildPool(GameManager& gm) {
    GameObject* area = Object("PoolArea", nullptr, {4, 0, -8});
    Shape(PrimitiveType::Cube, "PoolRim", area, {0, 0.1f, 0}, {5, 0.2f, 3.5f}, {0.9f, 0.9f, 0.85f});
    gm.Pool = Animated(Shape(PrimitiveType::Cube, "Pool", area, {0, 0.17f, 0}, {4.5f, 0.1f, 3}, {0.35f, 0.65f, 0.95f}));
    gm.Pool->SetController(engine::clips::Grow("", {1, 1, 1}, {1, 3, 1}, "Fill", "Empty", 2));
    props::PoolRipples(*gm.Pool->gameObject());

    // Taps on the pipe and the pool-side tap count only while the cat is in the pool area. Both
    // stand on the far rim, where the pool camera shows them above the bath's trays.
    GameObject* pipe = Solid(Shape(PrimitiveType::Capsule, "Pipe", area, {-1.4f, 0.8f, 1.3f}, {0.15f, 0.6f, 0.15f}, {0.3f, 0.6f, 0.3f}), {1, 2, 1});
    pipe->SetTag("Pool");
    Detail(PrimitiveType::Cylinder, "PipeMouth", pipe, {.at = {0, 0.6f, 0}, .size = {0.2f, 0.04f, 0.2f}},
           {0.2f, 0.45f, 0.2f});
    gm.Pipe = Animated(pipe);
    gm.Pipe->SetController(engine::clips::Slide("", {0, -0.3f, 0}, "In", "Out", 0.8f));
    BuildPoolTap(gm, area);
    gm.WaterVoice = Off(Object("WaterVoice", area));
    Sound(gm.WaterVoice.get(), engine::AudioClip("pool_water.wav", 4), true, true);

    // The cat's zones: the pool area, and the water itself.
    Zone("PoolZone", area, "Pool", {0, 0.5f, 0}, {5, 1, 3.5f});
    Zone("SwimZone", area, "Swim", {0, 0.3f, 0}, {4.5f, 0.6f, 3});

    // Kept out of sight below the garden until the cat enters the pool, which puts it at CatpoolPos.
    // It faces the pool camera, so the player sees the face of the cat being washed.
    gm.BathCat = Object("BathCat", nullptr, {-3, -30, -5});
    gm.BathCat->transform()->SetLocalEulerAngles({0, 180, 0});
    BuildCatLook(gm.BathCat.get());
    Animated(gm.BathCat.get())->SetController(CatClips());
    // Low enough that the swimming cat's body is half in the water and its head above it.
    gm.CatpoolPos = Object("CatpoolPos", area, {0, 0.1f, 0});

    // Close in front of the cat in the water: near enough that the bath's tools beside it are a
    // finger's size on the screen (the rig keeps the house camera's downward look).
    gm.PosInside = Object("PosInside", area, {0, 1.7f, -1.9f});
    gm.PosOutside = Object("PosOutside", nullptr, {0, 4.5f, -4});
}

}  // namespace pet::petscene
