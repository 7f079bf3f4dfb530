#include "scenes/pet/errands/Errand.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "missions/FaceTowards.h"
#include "missions/Puzzle.h"
#include "scenes/pet/Palette.h"

namespace pet::petscene::errand {

using namespace build;
using palette::kWood;
namespace clips = engine::clips;

// Shirt from the washing line, three finds in the garden, a delivery, a puzzle, the hotel.
GameObject* Laundry(Errand& e) {
    Step& start = e.Add("Port_Strt", 5);
    Prop(e.Prefixed("Basket"), start.props, {-1.5f, 0.25f, 2.5f}, {0.6f, 0.5f, 0.4f}, {0.8f, 0.65f, 0.4f}, true);
    Gate(e.Prefixed("Gate"), start.controls, "MapMiss", kFirstGate);
    e.StartCatAt(kBeforeFirstGate);

    Step& mid = e.Add("Port_Mid", 4);
    Prop(e.Prefixed("WashingLine"), mid.props, {0, 1.8f, 6}, {4, 0.03f, 0.03f}, {0.9f, 0.9f, 0.9f});
    GameObject* shirt = Prop(e.Prefixed("Shirt"), mid.controls, {0.5f, 1.4f, 6}, {0.6f, 0.7f, 0.05f}, {0.3f, 0.5f, 0.95f});
    shirt->SetTag("Shirt");
    View(e.Prefixed("LineView"), mid.controls, {0, 1.6f, 3.2f}, {0, 1.4f, 6});
    Animated(shirt)->SetController(clips::Play(clips::Shake("", {0.06f, 0, 0.03f}, 1.6f)));  // swaying on the line

    Step& end = e.Add("Port_End", 4);
    Prop(e.Prefixed("Shovel"), end.props, {-1, 0.5f, 8}, {0.1f, 1, 0.1f}, {0.5f, 0.5f, 0.5f}, true);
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

    Step& hotel = e.Add("Hotel", 3);
    Prop(e.Prefixed("HotelSign"), hotel.props, {0, 2.5f, 20}, {2, 0.6f, 0.1f}, {0.9f, 0.2f, 0.3f});
    Prop(e.Prefixed("HotelDesk"), hotel.controls, {0, 0.5f, 19}, {2, 1, 0.6f}, kWood, true);
    return e.Finish();
}

}  // namespace pet::petscene::errand
