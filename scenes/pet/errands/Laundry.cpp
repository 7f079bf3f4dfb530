#include "scenes/pet/errands/Errand.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "missions/FaceTowards.h"
#include "missions/Puzzle.h"
#include "scenes/pet/Palette.h"

namespace pet::petscene::errand {

using namespace build;
using engine::PrimitiveType;
using palette::kWood;
namespace clips = engine::clips;

// Shirt from the washing line, three finds in the garden, a delivery, a puzzle, the hotel.
GameObject* Laundry(Errand& e) {
    Step& start = e.Add("Port_Strt", 5);
    Prop(e.Prefixed("Basket"), start.props, {-1.5f, 0.25f, 2.5f}, {0.6f, 0.5f, 0.4f}, {0.8f, 0.65f, 0.4f}, true);
    Gate(e.Prefixed("Gate"), start.controls, "MapMiss", kFirstGate);
    e.StartCatAt(kBeforeFirstGate);

    // The washing line between its two posts, the shirt pegged on it: a tap on the shirt's body
    // takes it; its sleeves, collar, buttons and pegs only draw.
    Step& mid = e.Add("Port_Mid", 4);
    Prop(e.Prefixed("WashingLine"), mid.props, {0, 1.8f, 6}, {4, 0.03f, 0.03f}, {0.9f, 0.9f, 0.9f});
    for (float side : {-1.0f, 1.0f})
        Detail(PrimitiveType::Cylinder, e.Prefixed(side < 0 ? "LinePostL" : "LinePostR"), mid.props,
               Spot{.at = {side * 2.05f, 0.95f, 6}, .size = {0.08f, 1.9f, 0.08f}}, kWood);
    GameObject* shirt = Prop(e.Prefixed("Shirt"), mid.controls, {0.5f, 1.4f, 6}, {0.6f, 0.7f, 0.05f}, {0.3f, 0.5f, 0.95f});
    shirt->SetTag("Shirt");
    const Color white{0.97f, 0.97f, 0.97f};
    for (float side : {-1.0f, 1.0f}) {
        Detail(PrimitiveType::Cube, e.Prefixed(side < 0 ? "ShirtSleeveL" : "ShirtSleeveR"), shirt,
               Spot{.at = {side * 0.38f, 0.2f, 0}, .size = {0.3f, 0.2f, 0.05f}, .turn = {0, 0, side * -30}},
               {0.3f, 0.5f, 0.95f});
        Detail(PrimitiveType::Cube, e.Prefixed(side < 0 ? "ShirtPegL" : "ShirtPegR"), shirt,
               Spot{.at = {side * 0.2f, 0.38f, -0.01f}, .size = {0.04f, 0.12f, 0.07f}}, kWood);
    }
    Detail(PrimitiveType::Cube, e.Prefixed("ShirtCollar"), shirt, Spot{.at = {0, 0.32f, -0.03f}, .size = {0.24f, 0.06f, 0.02f}},
           white);
    for (int i = 0; i < 3; ++i)
        Detail(PrimitiveType::Sphere, e.Prefixed("ShirtButton" + std::to_string(i)), shirt,
               Spot{.at = {0, 0.18f - 0.17f * static_cast<float>(i), -0.03f}, .size = {0.05f, 0.05f, 0.02f}}, white);
    View(e.Prefixed("LineView"), mid.controls, {0, 1.6f, 3.2f}, {0, 1.4f, 6});
    Animated(shirt)->SetController(clips::Play(clips::Shake("", {0.06f, 0, 0.03f}, 1.6f)));  // swaying on the line

    Step& end = e.Add("Port_End", 4);
    // The spade, stuck in a heap of earth off to the right of the dig spots.
    GameObject* shovel = Prop(e.Prefixed("Shovel"), end.props, {3.4f, 0.55f, 7.5f}, {0.06f, 1.1f, 0.06f}, kWood, true);
    shovel->transform()->SetLocalEulerAngles({0, 0, -12});
    Detail(PrimitiveType::Cube, e.Prefixed("ShovelBlade"), shovel, Spot{.at = {0, -0.45f, 0}, .size = {0.3f, 0.36f, 0.04f}},
           {0.62f, 0.64f, 0.68f});
    Detail(PrimitiveType::Cube, e.Prefixed("ShovelGrip"), shovel, Spot{.at = {0, 0.55f, 0}, .size = {0.26f, 0.06f, 0.06f}}, kWood);
    Detail(PrimitiveType::Sphere, e.Prefixed("EarthHeap"), end.props, Spot{.at = {3.45f, 0.05f, 7.5f}, .size = {0.8f, 0.3f, 0.7f}},
           {0.45f, 0.3f, 0.15f});
    DigZone(e.Prefixed("CapSpot"), end.controls, "Cap", {-2, 0.1f, 9});
    DigZone(e.Prefixed("DiamondSpot"), end.controls, "Diamond", {0, 0.1f, 10});
    DigZone(e.Prefixed("RingSpot"), end.controls, "Ring", {2, 0.1f, 9});

    // The cat ends its last dig facing wherever it walked from; the delivery turns it to the
    // gate it leads to, so the follow camera has the parcel and the gate ahead of the cat.
    Step& deliver = e.Add("Deliver", 6);
    Prop(e.Prefixed("Parcel"), deliver.props, {1.5f, 0.2f, 11}, {0.5f, 0.4f, 0.5f}, {0.7f, 0.5f, 0.3f}, true);
    GameObject* puzzleGate = Gate(e.Prefixed("PuzzleGate"), deliver.controls, "Puzzle", {0, 0.3f, 13});
    deliver.props->AddComponent<FaceTowards>()->Towards = puzzleGate->transform();

    Step& puzzle = e.Add("Puzzle", 3);
    SlotPuzzle<Puzzle>(e, puzzle, "Puzzle", "Shirt", "Sock", 120, 150, boards::Shirt, boards::Sock);
    Gate(e.Prefixed("HotelGate"), puzzle.controls, "Hotel", {0, 0.3f, 17});

    // The hotel ahead on the right of the hotel gate.
    Step& hotel = e.Add("Hotel", 3);
    Hotel(e, hotel.props, {2.6f, 0, 23.5f}, -25);
    return e.Finish();
}

}  // namespace pet::petscene::errand
