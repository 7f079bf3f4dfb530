#include "scenes/pet/errands/Errand.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSource.h"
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

// A red pillar box `size` 0.6 x 1.4 x 0.5 centred on `at`, solid as that box (the cat's paths
// go round it): a round body with a domed top on a dark plinth, the slit of its slot across its
// face (-z) at the slot's height, 1.2 above the ground, and a white plate below it.
GameObject* PostBox(const std::string& name, GameObject* parent, Vector3 at) {
    const Vector3 size{0.6f, 1.4f, 0.5f};
    GameObject* box = Solid(Object(name, parent, at), size);
    auto* source = box->AddComponent<engine::NavMeshSource>();
    source->SetBox(size);
    source->walkable = false;
    const Color red{0.9f, 0.15f, 0.15f}, dark{0.15f, 0.12f, 0.12f};
    const float ground = -at.y;
    Detail(PrimitiveType::Cylinder, name + "Body", box, Spot{.at = {0, ground + 0.7f, 0}, .size = {0.56f, 1.2f, 0.48f}}, red);
    Detail(PrimitiveType::Sphere, name + "Dome", box, Spot{.at = {0, ground + 1.3f, 0}, .size = {0.6f, 0.24f, 0.5f}}, red);
    Detail(PrimitiveType::Cube, name + "Plinth", box, Spot{.at = {0, ground + 0.06f, 0}, .size = {0.62f, 0.12f, 0.52f}}, dark);
    Detail(PrimitiveType::Cube, name + "Slit", box, Spot{.at = {0, ground + 1.2f, -0.24f}, .size = {0.34f, 0.05f, 0.04f}}, dark);
    Detail(PrimitiveType::Cube, name + "Plate", box, Spot{.at = {0, ground + 0.85f, -0.24f}, .size = {0.2f, 0.14f, 0.03f}},
           {0.97f, 0.97f, 0.95f});
    return box;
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

    // Each gate four ahead of where the cat stands when it comes on: further off, the cloud over
    // the cat would hide its arch.
    Step& end = e.Add("Port_End", 4);
    Gate(e.Prefixed("PuzzleGate"), end.controls, "Puzzle", {0, 0.3f, 8});

    Step& puzzle = e.Add("Puzzle", 3);
    SlotPuzzle<pet::Shape>(e, puzzle, "Shape", "Square", "Circle", 80, 216, boards::Square, boards::Circle);
    Gate(e.Prefixed("PostGate"), puzzle.controls, "Post", {0, 0.3f, 12});

    // The post box: the letter goes into its slot. The box is turned, and so is the letter's box
    // of allowed places. It stands to the right ahead of the post gate, where the follow camera
    // sees it beside the cat's cloud; its own view looks at it from before its face.
    Step& post = e.Add("Post", 4);
    const float bx = 1.6f, bz = 15;
    GameObject* postBox = PostBox(e.Prefixed("PostBox"), post.props, {bx, 0.7f, bz});
    postBox->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 20, 0));
    View(e.Prefixed("PostView"), post.controls, {bx, 2.1f, bz - 2.4f}, {bx, 1.1f, bz - 0.4f});
    GameObject* posted = Bobbing(Off(build::Shape(PrimitiveType::Sphere, e.Prefixed("PostCeleb"), post.controls, {bx, 1.9f, bz - 0.4f},
                                           {0.3f, 0.3f, 0.3f}, {1, 0.85f, 0.2f})),
                                 0.2f);
    Prop(e.Prefixed("PostStand"), post.controls, {bx - 0.8f, 0.5f, bz - 0.6f}, {0.6f, 1, 0.5f}, kWood, true);
    Letter2* letter2 =
        LetterOn<Letter2>(e, "Letter2", post.controls, {bx - 0.8f, 1.04f, bz - 0.6f}, "Letter2", {0.9f, 0.15f, 0.15f}, posted);
    letter2->useBoundsRotation = true;
    letter2->boundsRotation = {0, 20, 0};
    // A thin box in the plane of the slot: whatever depth the finger's ray has, the letter slides
    // along the post box's face.
    const Vector3 centre = e.root()->transform()->TransformPoint({bx, 1.2f, bz - 0.3f});
    letter2->minBounds = centre - Vector3{1.1f, 0.35f, 0.04f};
    letter2->maxBounds = centre + Vector3{1.1f, 0.35f, 0.04f};
    GameObject* slot = Zone(e.Prefixed("PostSlot"), post.controls, "Letter2", {bx, 1.2f, bz - 0.3f}, {0.5f, 0.15f, 0.2f});
    slot->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 20, 0));

    // The hotel ahead on the left, the post box being on the right.
    Step& hotel = e.Add("Hotel", 3);
    Hotel(e, hotel.props, {-2.8f, 0, 18}, 25);
    // Letters take their world bounds from where the errand is built.
    letter->minBounds = e.root()->transform()->TransformPoint(letter->minBounds);
    letter->maxBounds = e.root()->transform()->TransformPoint(letter->maxBounds);
    return e.Finish();
}

}  // namespace pet::petscene::errand
