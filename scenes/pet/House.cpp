/*
 * Builds the fixed surroundings of the pet's scene: the room and garden, the home door, the
 * exhaust hood, the camera rig and the music. The door and the exhaust get their animations here
 * but switched off, and BuildFixtures later finds them by tag to make them tappable, so it has to
 * run after this. The rig is stored in gm.Cam, through which BuildKitchenItems reaches the camera,
 * so that too comes later.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Palette.h"
#include "engine/render/Camera.h"
#include "game/GameManager.h"
#include "scenes/Builder.h"
#include "scenes/pet/KitchenLayout.h"
#include "scenes/pet/Palette.h"
#include "scenes/pet/PetParts.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;
using palette::kWood;

namespace {

const Color kWall = engine::palette::kWall;
const Color kFloor = engine::palette::kFloorboards;
const Color kBrass{0.85f, 0.7f, 0.3f};

void BuildRooms() {
    GameObject* house = Object("House");
    // Its top is at y = 0 (-0.1 plus half of 0.2), the level the walls and the door stand on.
    Solid(Shape(PrimitiveType::Cube, "Floor", house, {0, -0.1f, 4}, {16, 0.2f, 10}, kFloor));
    Solid(Shape(PrimitiveType::Cube, "BackWall", house, {0, 1.5f, 9}, {16, 3, 0.2f}, kWall));
    Solid(Shape(PrimitiveType::Cube, "LeftWall", house, {-8, 1.5f, 4}, {0.2f, 3, 10}, kWall));
    Solid(Shape(PrimitiveType::Cube, "RightWall", house, {8, 1.5f, 4}, {0.2f, 3, 10}, kWall));
    // Reaches from z = -27 to -1, where the floor begins (4 - 5), with its top level with the
    // floor's.
    Solid(Shape(PrimitiveType::Cube, "Garden", nullptr, {0, -0.1f, -14}, {40, 0.2f, 26}, engine::palette::kLawn));
}

// The door's leaf (child 0) carries the opening swing, off until the door is tapped.
void BuildHomeDoor() {
    // On the left wall, clear of the kitchen's fixtures in the camera's view.
    GameObject* door = Object("HomeDoor", nullptr, {-7.85f, 0, 5.5f});
    // Turns the door's width along the wall; the leaf's back then touches the wall's inner face at
    // x = -7.9.
    door->transform()->SetLocalEulerAngles({0, 90, 0});
    door->SetTag("DoorOpen");
    // On the tagged object, where Tappable looks for a collider, and not on the leaf, so it stays
    // put while the leaf swings.
    Solid(door, {1.2f, 2.2f, 0.2f}, {0, 1.1f, 0});
    GameObject* leaf = Shape(PrimitiveType::Cube, "HomeDoorLeaf", door, {0, 1.1f, 0}, {1.2f, 2.2f, 0.1f}, kWood);
    Detail(PrimitiveType::Sphere, "HomeDoorKnob", leaf, {.at = {0.45f, 0, -0.08f}, .size = {0.09f, 0.09f, 0.09f}},
           kBrass);
    engine::Animator* swing = Animated(leaf);
    swing->SetEnabled(false);
    swing->SetController(engine::clips::Play(engine::AnimationClip::Once().Turn("", {{0, {}}, {0.8f, {0, -95, 0}}})));
}

// Tapping the exhaust switches its fan sound, its fan's turning and its air (child 1) together.
void BuildExhaust() {
    GameObject* exhaust = Object("Exhaust", nullptr, {-1.45f, 2.35f, 8.75f});
    exhaust->SetTag("Exhaust");
    Solid(exhaust, {1.4f, 0.5f, 0.4f});
    Shape(PrimitiveType::Cube, "ExhaustHood", exhaust, {}, {1.4f, 0.5f, 0.4f}, {0.7f, 0.7f, 0.72f});
    // Made right after the hood to be child 1; a shape added before it would shift that index.
    Off(Shape(PrimitiveType::Cube, "ExhaustAir", exhaust, {0, -0.4f, 0}, {1.2f, 0.3f, 0.3f}, {0.9f, 0.95f, 1, 0.4f}));
    Sound(exhaust, engine::AudioClip("exhaust_fan.wav", 3), true, true)->SetEnabled(false);
    Shape(PrimitiveType::Cube, "ExhaustFan", exhaust, {0, -0.26f, -0.1f}, {0.5f, 0.02f, 0.08f}, {0.4f, 0.4f, 0.45f});
    engine::Animator* fan = Animated(exhaust);
    fan->SetEnabled(false);
    fan->SetController(engine::clips::Play(engine::clips::Spin("ExhaustFan", {0, 360, 0})));
}

void BuildCameraRig(GameManager& gm) {
    GameObject* rig = Object("Cam", nullptr, layout::kCamera);
    // BuildKitchenItems finds this child by its name.
    GameObject* camera = Object("Main Camera", rig);
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>()->fieldOfView = 55;
    rig->transform()->LookAt({0, 1, 5});
    gm.Cam = rig;
}

}  // namespace

void BuildHouse(GameManager& gm) {
    BuildRooms();
    BuildHomeDoor();
    BuildExhaust();
    BuildCameraRig(gm);
    gm.bg = Sound(Object("bg"), engine::AudioClip("pet_theme.ogg", 64), true, false);
    gm.bg->music = true;
}

}  // namespace pet::petscene
