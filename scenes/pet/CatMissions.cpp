#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/PlayableDirector.h"
#include "game/GameManager.h"
#include "scenes/Builder.h"
#include "scenes/pet/Looks.h"
#include "scenes/pet/PetParts.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;

namespace {

const Color kHint{1, 0.85f, 0.1f};

// A bobbing arrow over the place the step is about, pointing down at it.
void Hint(const std::string& name, GameObject* mission, Vector3 at) {
    GameObject* arrow = Object(name, mission, at);
    Shape(PrimitiveType::Cone, name + "Tip", arrow, {0, -0.05f, 0}, {0.32f, 0.3f, 0.32f}, kHint)
        ->transform()
        ->SetLocalEulerAngles({180, 0, 0});
    Shape(PrimitiveType::Cylinder, name + "Shaft", arrow, {0, 0.25f, 0}, {0.13f, 0.15f, 0.13f}, kHint);
    Animated(arrow)->SetController(engine::clips::Play(engine::clips::Bob("", 0.12f, 1.2f)));
}

GameObject* Mission(int index) { return Off(Object("CatMission" + std::to_string(index))); }

void BuildIntro(GameManager& gm) {
    engine::PlayableDirector* intro = Cutscene("StrtCutSeen", nullptr, gm.StrtDly);
    GameObject* cut = intro->gameObject();
    // The same cat as the player's, turned to the house camera, swishing its tail and looking
    // about beside its box.
    GameObject* introCat = Object("IntroCat", cut, {0, 0, -2});
    introCat->transform()->SetLocalEulerAngles({0, 160, 0});
    BuildCatLook(introCat);
    Animated(introCat)->SetController(engine::clips::Play(
        engine::AnimationClip::Looped()
            .Turn("CatLook/Tail", {{0, {0, -25, 0}}, {0.75f, {0, 25, 0}}, {1.5f, {0, -25, 0}}})
            .Turn("CatLook/Head", {{0, {0, -20, 0}}, {2, {0, 20, 0}}, {4, {0, -20, 0}}})));
    Shape(PrimitiveType::Cube, "IntroBox", cut, {0.8f, 0.3f, -2}, {0.6f, 0.6f, 0.6f}, {0.7f, 0.5f, 0.3f});
    gm.StrtCutSeen = Off(cut);
}

}  // namespace

// The home chain: to the mat, out of the door, to the food, then feeding or bathing.
void BuildCatMissions(GameManager& gm) {
    BuildIntro(gm);

    // Near the view's middle and behind the drag box's front (z = 3) by more than the cat's
    // mouth reaches out, as the food bowl below: food dragged by finger to the mouth of a cat on
    // the mat, facing any way, ends within reach of it.
    GameObject* mat = Mission(0);
    const Vector3 matAt{1.5f, 0, 3.5f};
    Shape(PrimitiveType::Cube, "Mat", mat, matAt + Vector3{0, 0.01f, 0}, {1.2f, 0.02f, 0.8f}, {0.8f, 0.2f, 0.3f});
    Zone("MatZone", mat, "Mat", matAt + Vector3{0, 0.3f, 0}, {1.2f, 0.6f, 0.8f});
    Hint("MatHint", mat, matAt + Vector3{0, 1.2f, 0});

    GameObject* door = Mission(1);
    Hint("DoorHint", door, {-7.4f, 2.8f, 5.5f});  // over the home door on the left wall

    // Near the middle of the view: food carried from the fridge or the counter is held at about
    // the counter's distance from the camera, so the farther the cat's mouth is from the view's
    // middle, the farther to that side of it the food is when the finger is on the mouth.
    GameObject* food = Mission(2);
    const Vector3 bowl{-1.5f, 0, 4.2f};
    Shape(PrimitiveType::Capsule, "FoodBowl", food, bowl + Vector3{0, 0.05f, 0}, {0.5f, 0.05f, 0.5f}, {0.3f, 0.5f, 0.9f});
    Zone("FoodZone", food, "Food", bowl + Vector3{0, 0.3f, 0}, {1, 0.6f, 1});
    Hint("FoodHint", food, bowl + Vector3{0, 1.2f, 0});

    GameObject* feeding = Mission(3);
    Hint("FeedHint", feeding, {-6, 2.8f, 6.8f});

    GameObject* bathing = Mission(4);
    Hint("BathHint", bathing, {4, 2.6f, -8});  // above the cat and its cloud once it is in the pool

    gm.CatMission = {mat, door, food, feeding, bathing};
}

}  // namespace pet::petscene
