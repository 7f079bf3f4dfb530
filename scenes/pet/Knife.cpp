#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "scenes/Builder.h"
#include "scenes/Layers.h"
#include "scenes/pet/Palette.h"
#include "scenes/pet/PetParts.h"
#include "scenes/pet/Props.h"
#include "tools/CuttableObject.h"
#include "tools/KnifeDrag.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;
using palette::kSteel;

namespace {

const Color kBoard{0.75f, 0.55f, 0.35f};

struct Food {
    const char* name;
    PrimitiveType type;
    Vector3 at;      // on the board
    Vector3 scale;
    Vector3 pieceScale;  // each cut piece, in the food's frame
    Color outside;
    Color inside;    // the cut pieces
    void (*cutLook)(GameObject& piece, float side);  // a piece's look; side +1 for the piece at -x
};

// A food the knife cuts: a trigger volume tagged "Cuttable" and, as an inactive child, its two
// pieces, each tagged "Cut" with a body on the draggable layer so that it can be fed to the cat,
// in the food's look for its cut pieces.
GameObject* CuttableFood(GameObject* board, const Food& food) {
    GameObject* whole = Shape(food.type, food.name, board, food.at, food.scale, food.outside);
    whole->SetTag("Cuttable");
    auto* volume = whole->AddComponent<engine::BoxCollider>();
    // A little larger than the food, so that a blade passing close by still cuts it.
    volume->SetSize(food.type == PrimitiveType::Capsule ? Vector3{1.6f, 2, 1.6f} : Vector3{1.4f, 1.4f, 1.4f});
    volume->SetIsTrigger(true);
    GameObject* pieces = Object(std::string(food.name) + "Cut", whole);
    for (int i = 0; i < 2; ++i) {
        GameObject* piece = Shape(PrimitiveType::Cube, std::string(food.name) + "Piece" + std::to_string(i), pieces,
                                  {(i == 0 ? -0.52f : 0.52f) * food.pieceScale.x, 0, 0}, food.pieceScale, food.inside);
        piece->SetTag("Cut");
        piece->SetLayer(kDraggableLayer);
        Solid(piece);
        piece->AddComponent<engine::Rigidbody>()->SetMass(0.1f);
        food.cutLook(*piece, i == 0 ? 1.0f : -1.0f);
    }
    auto* cuttable = whole->AddComponent<CuttableObject>();
    cuttable->childToActivate = Off(pieces);
    return whole;
}

void CucumberPiece(GameObject& piece, float) { props::CucumberSlice(piece); }

}  // namespace

// The knife board on the kitchen counter, between the sink and the juicer: two foods on it and
// the knife beside them.
void BuildKnife(GameManager&) {
    // The counter keeps x -0.25 to 0.9 of the kitchen's frame free for the board, wide enough that
    // both foods' pieces fall on it side by side. The foods and their
    // pieces are large enough for a finger in the counter view (48 px on their shorter side).
    GameObject* kitchen = GameObject::Find("Kitchen");
    GameObject* board = Solid(Shape(PrimitiveType::Cube, "KnifeBoard", kitchen, {0.325f, 1.02f, 0.15f},
                                    {1.15f, 0.04f, 0.7f}, kBoard));
    const Vector3 boardAt = board->transform()->position();

    CuttableFood(kitchen, {"Cucumber", PrimitiveType::Capsule, {0.12f, 1.29f, 0.36f}, {0.2f, 0.24f, 0.2f},
                           {1.56f, 1.35f, 1.56f}, {0.2f, 0.55f, 0.2f}, {0.75f, 0.95f, 0.6f}, CucumberPiece});
    GameObject* tomato = CuttableFood(kitchen, {"Tomato", PrimitiveType::Sphere, {0.66f, 1.16f, 0.36f}, {0.22f, 0.22f, 0.22f},
                                                {1, 1, 1}, {0.9f, 0.2f, 0.15f}, {1, 0.45f, 0.35f}, props::TomatoHalf});
    props::TomatoTop(*tomato);

    // Lying along the board's front strip in front of the foods, its tip to the board's right
    // end, so that the camera sees the blade beside the handle. The handle is as thick as a
    // finger needs (48 px in the counter view) and takes the press that picks the knife up: a
    // volume of its own on the knife's body, not tagged "Knife", so that it never cuts.
    const Vector3 rest{0.55f, 1.09f, -0.16f};
    const engine::Quaternion tipRight = engine::Quaternion::Euler(0, 90, 0);
    GameObject* origin = Object("knifeOrigin", kitchen, rest);
    origin->transform()->SetLocalRotation(tipRight);
    GameObject* knife = Object("Knife", kitchen, rest);
    knife->transform()->SetLocalRotation(tipRight);
    knife->SetTag("Knife");
    GameObject* handle =
        Shape(PrimitiveType::Cube, "KnifeHandle", knife, {0, 0.07f, -0.24f}, {0.25f, 0.15f, 0.34f}, {0.5f, 0.32f, 0.18f});
    props::KnifeLook(*Shape(PrimitiveType::Cube, "KnifeBlade", knife, {0, 0, 0.08f}, {0.05f, 0.02f, 0.3f}, kSteel), *handle);
    // Round the drawn handle (its rounded grip is 1.2 times its box wide, 1.35 times as tall).
    Solid(handle, {1.2f, 1.35f, 1})->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    // The blade's cutting volume, a volume and not a solid: the blade passes through the pieces
    // it has just cut instead of shoving them about; the foods' volumes still meet it.
    Solid(knife, {0.1f, 0.08f, 0.46f}, {0, 0, 0.01f})->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    knife->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* drag = knife->AddComponent<KnifeDrag>();
    drag->knifeOrigin = origin->transform();
    drag->sliceSound = engine::AudioClip("knife_slice.wav", 0.3f);
    // As the kitchen's drag: pointing at a food behind the knife carries the knife on to it.
    drag->yzRatio = 2;
    // Over the board and a little above it.
    drag->minBounds = {boardAt.x - 0.58f, 1.08f, boardAt.z - 0.4f};
    drag->maxBounds = {boardAt.x + 0.58f, 1.5f, boardAt.z + 0.35f};
}

}  // namespace pet::petscene
