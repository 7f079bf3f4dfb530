#include "scenes/pet/errands/Errand.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "missions/Puzzle.h"
#include "scenes/pet/Palette.h"
#include "scenes/pet/Props.h"
#include "tools/Letter.h"
#include "tools/Letter2.h"

namespace pet::petscene::errand {

using namespace build;
using engine::AnimatorController;
using engine::PrimitiveType;
using palette::kWood;
namespace clips = engine::clips;

namespace {

// A letter on the desk: its rest pose, its model (the first child, an envelope addressed in the
// colour of where it goes, with the "Drag" and "Wrong" reactions), its box of allowed places and
// its sounds.
template <class L>
L* LetterOn(Errand& e, const std::string& name, GameObject* parent, Vector3 at, const char* tag, engine::Color address,
            GameObject* celeb) {
    GameObject* rest = Object(e.Prefixed(name + "Rest"), parent, at);
    GameObject* letter = Object(e.Prefixed(name), parent, at);
    letter->SetTag(tag);
    Solid(letter, {0.4f, 0.06f, 0.28f});
    letter->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    GameObject* model = build::Shape(PrimitiveType::Cube, e.Prefixed(name + "Model"), letter, {}, {0.4f, 0.03f, 0.28f}, kPaper);
    props::LetterLook(*model, address);
    AnimatorController reactions;
    reactions.State("Rest", engine::AnimationClip::Once());
    reactions.State("Wrong", clips::Shake("", {0.04f, 0, 0}, 0.12f));  // a shake on the spot
    reactions.State("Right", clips::Pulse("", 0.25f, 0.3f));
    reactions.Transition(AnimatorController::kAnyState, "Wrong").When("Wrong");
    reactions.Transition(AnimatorController::kAnyState, "Right").When("Drag");
    reactions.Transition("Wrong", "Rest").AtEnd();
    reactions.Transition("Right", "Rest").AtEnd();
    Animated(model)->SetController(reactions);
    auto* l = letter->AddComponent<L>();
    l->knifeOrigin = rest->transform();
    l->cuttableTag = tag;
    l->sliceSound = engine::AudioClip("letter_in.wav", 0.6f);
    l->Wrong = engine::AudioClip("wrong.wav", 0.4f);
    l->Celeb = celeb;
    return l;
}

}  // namespace

// Letters sorted at the post office, a shape board on the way, a letter posted, the hotel.
GameObject* Post(Errand& e) {
    Step& start = e.Add("Port_Strt", 5);
    Prop(e.Prefixed("PostBag"), start.props, {-1.5f, 0.3f, 2.5f}, {0.5f, 0.4f, 0.2f}, {0.6f, 0.3f, 0.2f}, true);
    Gate(e.Prefixed("Gate"), start.controls, "MapMiss", kFirstGate);
    e.StartCatAt(kBeforeFirstGate);

    // The sorting desk: the letter goes into the yellow tray, not the parcel box.
    Step& mid = e.Add("Port_Mid", 4);
    Prop(e.Prefixed("SortingDesk"), mid.props, {0, 0.5f, 7}, {2.5f, 1, 1}, kWood, true);
    View(e.Prefixed("DeskView"), mid.controls, {0, 2.4f, 5.2f}, {0, 1, 7});
    GameObject* celeb = Bobbing(Off(build::Shape(PrimitiveType::Sphere, e.Prefixed("LetterCeleb"), mid.controls, {0, 1.9f, 7},
                                          {0.3f, 0.3f, 0.3f}, {1, 0.85f, 0.2f})),
                                0.2f);
    Letter* letter = LetterOn<Letter>(e, "Letter", mid.controls, {-0.7f, 1.04f, 6.9f}, "Letter1", {0.95f, 0.8f, 0.2f}, celeb);
    // Just above the desk top: the letter slides over the desk into the tray.
    letter->minBounds = {-1.2f, 1.04f, 6.5f};
    letter->maxBounds = {1.2f, 1.12f, 7.5f};
    letter->useBoundsRotation = false;
    Zone(e.Prefixed("LetterTray"), mid.controls, "Letter1", {0.7f, 1.1f, 7}, {0.5f, 0.2f, 0.6f});
    Prop(e.Prefixed("LetterTrayModel"), mid.controls, {0.7f, 1.01f, 7}, {0.5f, 0.02f, 0.6f}, {0.95f, 0.8f, 0.2f});
    Zone(e.Prefixed("ParcelBox"), mid.controls, "Parcel", {0, 1.15f, 7.3f}, {0.4f, 0.3f, 0.3f});
    Prop(e.Prefixed("ParcelBoxModel"), mid.controls, {0, 1.02f, 7.3f}, {0.4f, 0.04f, 0.3f}, {0.7f, 0.5f, 0.3f});

    Step& end = e.Add("Port_End", 4);
    Gate(e.Prefixed("PuzzleGate"), end.controls, "Puzzle", {0, 0.3f, 10});

    Step& puzzle = e.Add("Puzzle", 3);
    SlotPuzzle<pet::Shape>(e, puzzle, "Shape", "Square", "Circle", 80, 216, boards::Square, boards::Circle);
    Gate(e.Prefixed("PostGate"), puzzle.controls, "Post", {0, 0.3f, 13});

    // The post box: the letter goes into its slot. The box is turned, and so is the letter's box
    // of allowed places.
    Step& post = e.Add("Post", 4);
    GameObject* postBox = Prop(e.Prefixed("PostBox"), post.props, {0, 0.7f, 16}, {0.6f, 1.4f, 0.5f}, {0.9f, 0.15f, 0.15f}, true);
    postBox->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 20, 0));
    View(e.Prefixed("PostView"), post.controls, {0, 2.1f, 13.6f}, {0, 1.1f, 15.6f});
    GameObject* posted = Bobbing(Off(build::Shape(PrimitiveType::Sphere, e.Prefixed("PostCeleb"), post.controls, {0, 1.9f, 15.6f},
                                           {0.3f, 0.3f, 0.3f}, {1, 0.85f, 0.2f})),
                                 0.2f);
    Prop(e.Prefixed("PostStand"), post.controls, {-0.8f, 0.5f, 15.4f}, {0.6f, 1, 0.5f}, kWood, true);
    Letter2* letter2 =
        LetterOn<Letter2>(e, "Letter2", post.controls, {-0.8f, 1.04f, 15.4f}, "Letter2", {0.9f, 0.15f, 0.15f}, posted);
    letter2->useBoundsRotation = true;
    letter2->boundsRotation = {0, 20, 0};
    // A thin box in the plane of the slot: whatever depth the finger's ray has, the letter slides
    // along the post box's face.
    const Vector3 centre = e.root()->transform()->TransformPoint({0, 1.2f, 15.7f});
    letter2->minBounds = centre - Vector3{1.1f, 0.35f, 0.04f};
    letter2->maxBounds = centre + Vector3{1.1f, 0.35f, 0.04f};
    GameObject* slot = Zone(e.Prefixed("PostSlot"), post.controls, "Letter2", {0, 1.2f, 15.7f}, {0.5f, 0.15f, 0.2f});
    slot->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 20, 0));

    Step& hotel = e.Add("Hotel", 3);
    Prop(e.Prefixed("HotelSign"), hotel.props, {0, 2.5f, 20}, {2, 0.6f, 0.1f}, {0.9f, 0.2f, 0.3f});
    // Letters take their world bounds from where the errand is built.
    letter->minBounds = e.root()->transform()->TransformPoint(letter->minBounds);
    letter->maxBounds = e.root()->transform()->TransformPoint(letter->maxBounds);
    return e.Finish();
}

}  // namespace pet::petscene::errand
