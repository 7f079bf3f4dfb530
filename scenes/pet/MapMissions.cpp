#include <deque>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "missions/Backery.h"
#include "missions/ChickAIController.h"
#include "missions/ErrandSite.h"
#include "missions/PortMission.h"
#include "missions/Puzzle.h"
#include "scenes/Builder.h"
#include "scenes/pet/PetParts.h"
#include "tools/Letter.h"
#include "tools/Letter2.h"

namespace pet::petscene {

using namespace build;
using engine::AnimatorController;
using engine::Color;
using engine::PrimitiveType;
namespace clips = engine::clips;

namespace {

// One step of an errand: its cutscene ("<mission>.<step>.Timeline"), its props and its
// controls, all off until the mission player switches them on.
struct Step {
    PortMission::Mission record;
    GameObject* props;
    GameObject* controls;
    engine::PlayableDirector* director;
};

// An errand's place: its own ground (walkable for the agents and the cat's paths), where the
// cat starts, its mission player and its steps.
class Errand {
public:
    Errand(int index, Vector3 at) : name_("MapMission" + std::to_string(index)) {
        root_ = Off(Object(name_, nullptr, at));
        player_ = root_->AddComponent<PortMission>();
        GameObject* ground =
            Solid(build::Shape(PrimitiveType::Cube, name_ + ".Ground", root_, {0, -0.1f, 10}, {24, 0.2f, 30}, {0.5f, 0.72f, 0.4f}));
        ground->AddComponent<engine::NavMeshSource>()->SetBox(Vector3::one());
        GameObject* start = Object(name_ + ".CatStart", root_, {0, 0, -2});
        root_->AddComponent<ErrandSite>()->CatStart = start->transform();
    }

    Step& Add(const char* step, float seconds) {
        const std::string base = name_ + "." + step + ".";
        engine::PlayableDirector* director = Cutscene(base + "Timeline", root_, seconds);
        GameObject* timeline = Off(director->gameObject());
        GameObject* props = Off(Object(base + "UsedItem", root_));
        GameObject* controls = Off(Object(base + "Cntrl", root_));
        steps_.push_back({{step, seconds, timeline, props, controls}, props, controls, director});
        return steps_.back();
    }

    // Called once every step is added.
    GameObject* Finish() {
        for (const Step& s : steps_) {
            player_->Miss.push_back(s.record);
            if (s.record.Name == "Puzzle") player_->Puzzle = s.director;
        }
        return root_;
    }

    std::string Prefixed(const std::string& what) const { return name_ + "." + what; }
    GameObject* root() const { return root_; }

private:
    std::string name_;
    GameObject* root_;
    PortMission* player_;
    std::deque<Step> steps_;  // stable: callers hold a step while adding the next
};

const Vector3 kGate{2, 1, 1};
const Color kPaper{0.97f, 0.95f, 0.85f};
const Color kWood{0.55f, 0.35f, 0.2f};

// A dig spot: a box trigger whose first child plays the digging when the cat arrives.
void DigZone(const std::string& name, GameObject* parent, const char* tag, Vector3 at) {
    GameObject* zone = Zone(name, parent, tag, at, {1, 0.6f, 1});
    GameObject* mound = build::Shape(PrimitiveType::Sphere, name + "Mound", zone, {}, {0.6f, 0.2f, 0.6f}, {0.45f, 0.3f, 0.15f});
    Animated(mound)->SetEnabled(false);
}

// A solid prop; `blocks` makes the agents and the cat's paths go round it.
GameObject* Prop(const std::string& name, GameObject* parent, Vector3 at, Vector3 size, Color color, bool blocks = false) {
    GameObject* prop = Solid(build::Shape(PrimitiveType::Cube, name, parent, at, size, color));
    if (blocks) {
        auto* source = prop->AddComponent<engine::NavMeshSource>();
        source->SetBox(Vector3::one());
        source->walkable = false;
    }
    return prop;
}

// Something shown for a while (a celebration, a cloud): it bobs while it is on.
GameObject* Bobbing(GameObject* object, float height) {
    Animated(object)->SetController(clips::Play(clips::Bob("", height, 1.2f)));
    return object;
}

// The errand's screen overlay, above the game's own UI.
GameObject* Board(const std::string& name, GameObject* parent) {
    GameObject* board = Object(name, parent);
    auto* canvas = board->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 2;
    canvas->scaleFactor = 1.25f;  // 1024 x 576 canvas units on the 1280 x 720 screen
    return board;
}

// A slot on a board: an outline the piece goes into, tagged with the piece it takes.
engine::RectTransform* Slot(const std::string& name, GameObject* board, Vector2 at, Vector2 size, const char* tag,
                            Color color) {
    engine::Image* slot = Picture(name, board, At(0.5f, 0.5f, at.x, at.y, size.x, size.y), color);
    slot->raycastTarget = false;  // drops land on it; the piece itself takes the drag
    slot->gameObject()->SetTag(tag);
    return slot->rectTransform();
}

// A sparkle shown where an accepted piece went, for its two seconds.
engine::Prefab Sparkle() {
    engine::Prefab p;
    p.name = "SnapEffect";
    p.build = [](GameObject& root) {
        auto* rect = root.AddComponent<engine::RectTransform>();
        rect->sizeDelta = {140, 140};
        auto* image = root.AddComponent<engine::Image>();
        image->color = {1, 0.95f, 0.4f, 0.6f};
        image->raycastTarget = false;
        root.AddComponent<engine::Animator>()->SetController(clips::Play(clips::Pulse("", 0.3f, 0.4f)));
    };
    return p;
}

template <class Piece>
Piece* PieceOn(const std::string& name, GameObject* board, Vector2 at, Vector2 size, const char* tag, Color color,
               engine::RectTransform* slot, engine::AudioSource* wrong) {
    engine::Image* image = Picture(name, board, At(0.5f, 0.5f, at.x, at.y, size.x, size.y), color);
    image->gameObject()->SetTag(tag);
    auto* piece = image->gameObject()->AddComponent<Piece>();
    piece->snapSlot = slot;
    piece->Wrong = wrong;
    return piece;
}

engine::AudioSource* WrongSound(GameObject* board) {
    auto* source = Object(board->name() + "Wrong", board)->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = engine::AudioClip("wrong.wav", 0.4f);
    return source;
}

// A drag-to-slot puzzle of class Piece on the step's props: a slot, the piece that fits it
// (with the effect that resumes the cutscene) and one that does not. The slot's side is what the
// piece grows to once accepted.
template <class Piece>
void SlotPuzzle(Errand& e, Step& puzzle, const char* what, const char* tag, const char* other, float pieceSize,
                float slotSide) {
    GameObject* board = Board(e.Prefixed(std::string(what) + "Board"), puzzle.props);
    FullPanel(e.Prefixed(std::string(what) + "Backdrop"), board, {0.1f, 0.1f, 0.2f, 0.55f})->raycastTarget = false;
    engine::AudioSource* wrong = WrongSound(board);
    engine::RectTransform* slot = Slot(e.Prefixed(std::string(what) + "Slot"), board, {0, 60}, {slotSide, slotSide}, tag, {1, 1, 1, 0.35f});
    auto* right = PieceOn<Piece>(e.Prefixed(std::string(what) + "Piece"), board, {-260, -170}, {pieceSize, pieceSize}, tag,
                                 {0.3f, 0.6f, 0.95f}, slot, wrong);
    right->snapEffectPrefab = Sparkle();
    PieceOn<Piece>(e.Prefixed(std::string(what) + "Wrong" + "Piece"), board, {260, -170}, {pieceSize, pieceSize}, other,
                   {0.95f, 0.45f, 0.3f}, slot, wrong);
}

// A camera over the place where the player drags letters; while it is on it has the view.
GameObject* View(const std::string& name, GameObject* parent, Vector3 at, Vector3 lookAt) {
    GameObject* view = Object(name, parent, at);
    view->SetTag("MainCamera");
    view->AddComponent<engine::Camera>()->depth = 2;
    view->transform()->LookAt(view->transform()->parent()->TransformPoint(lookAt));
    return view;
}

// A letter on the desk: its rest pose, its model (the first child, with the "Drag" and "Wrong"
// reactions), its box of allowed places and its sounds.
template <class L>
L* LetterOn(Errand& e, const std::string& name, GameObject* parent, Vector3 at, const char* tag, GameObject* celeb) {
    GameObject* rest = Object(e.Prefixed(name + "Rest"), parent, at);
    GameObject* letter = Object(e.Prefixed(name), parent, at);
    letter->SetTag(tag);
    Solid(letter, {0.4f, 0.06f, 0.28f});
    letter->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    GameObject* model = build::Shape(PrimitiveType::Cube, e.Prefixed(name + "Model"), letter, {}, {0.4f, 0.03f, 0.28f}, kPaper);
    AnimatorController reactions;
    reactions.State("Rest", engine::AnimationClip::Once());
    reactions.State("Wrong", clips::Shake("", {0, 0, 12}, 0.12f));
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

// Shirt from the washing line, three finds in the garden, a delivery, a puzzle, the hotel.
GameObject* Laundry(Errand& e) {
    Step& start = e.Add("Port_Strt", 5);
    Prop(e.Prefixed("Basket"), start.props, {-1.5f, 0.25f, 0}, {0.6f, 0.5f, 0.4f}, {0.8f, 0.65f, 0.4f}, true);
    Zone(e.Prefixed("Gate"), start.controls, "MapMiss", {0, 0.3f, 4}, kGate);

    Step& mid = e.Add("Port_Mid", 4);
    Prop(e.Prefixed("WashingLine"), mid.props, {0, 1.8f, 6}, {4, 0.03f, 0.03f}, {0.9f, 0.9f, 0.9f});
    GameObject* shirt = Prop(e.Prefixed("Shirt"), mid.controls, {0.5f, 1.4f, 6}, {0.6f, 0.7f, 0.05f}, {0.3f, 0.5f, 0.95f});
    shirt->SetTag("Shirt");
    View(e.Prefixed("LineView"), mid.controls, {0, 1.6f, 3.2f}, {0, 1.4f, 6});
    Animated(shirt)->SetController(clips::Play(clips::Shake("", {0, 0, 4}, 1.6f)));

    Step& end = e.Add("Port_End", 4);
    Prop(e.Prefixed("Shovel"), end.props, {-1, 0.5f, 8}, {0.1f, 1, 0.1f}, {0.5f, 0.5f, 0.5f}, true);
    DigZone(e.Prefixed("CapSpot"), end.controls, "Cap", {-2, 0.1f, 9});
    DigZone(e.Prefixed("DiamondSpot"), end.controls, "Diamond", {0, 0.1f, 10});
    DigZone(e.Prefixed("RingSpot"), end.controls, "Ring", {2, 0.1f, 9});

    Step& deliver = e.Add("Deliver", 6);
    Prop(e.Prefixed("Parcel"), deliver.props, {1.5f, 0.2f, 11}, {0.5f, 0.4f, 0.5f}, {0.7f, 0.5f, 0.3f}, true);
    Zone(e.Prefixed("PuzzleGate"), deliver.controls, "Puzzle", {0, 0.3f, 13}, kGate);

    Step& puzzle = e.Add("Puzzle", 3);
    SlotPuzzle<Puzzle>(e, puzzle, "Puzzle", "Shirt", "Sock", 120, 150);
    Zone(e.Prefixed("HotelGate"), puzzle.controls, "Hotel", {0, 0.3f, 17}, kGate);

    Step& hotel = e.Add("Hotel", 3);
    Prop(e.Prefixed("HotelSign"), hotel.props, {0, 2.5f, 20}, {2, 0.6f, 0.1f}, {0.9f, 0.2f, 0.3f});
    Prop(e.Prefixed("HotelDesk"), hotel.controls, {0, 0.5f, 19}, {2, 1, 0.6f}, kWood, true);
    return e.Finish();
}

// Letters sorted at the post office, a shape board on the way, a letter posted, the hotel.
GameObject* Post(Errand& e) {
    Step& start = e.Add("Port_Strt", 5);
    Prop(e.Prefixed("PostBag"), start.props, {-1.5f, 0.3f, 0}, {0.5f, 0.4f, 0.2f}, {0.6f, 0.3f, 0.2f}, true);
    Zone(e.Prefixed("Gate"), start.controls, "MapMiss", {0, 0.3f, 4}, kGate);

    // The sorting desk: the letter goes into the yellow tray, not the parcel box.
    Step& mid = e.Add("Port_Mid", 4);
    Prop(e.Prefixed("SortingDesk"), mid.props, {0, 0.5f, 7}, {2.5f, 1, 1}, kWood, true);
    View(e.Prefixed("DeskView"), mid.controls, {0, 2.4f, 5.2f}, {0, 1, 7});
    GameObject* celeb = Bobbing(Off(build::Shape(PrimitiveType::Sphere, e.Prefixed("LetterCeleb"), mid.controls, {0, 1.9f, 7},
                                          {0.3f, 0.3f, 0.3f}, {1, 0.85f, 0.2f})),
                                0.2f);
    Letter* letter = LetterOn<Letter>(e, "Letter", mid.controls, {-0.7f, 1.04f, 6.9f}, "Letter1", celeb);
    // Just above the desk top: the letter slides over the desk into the tray.
    letter->minBounds = {-1.2f, 1.04f, 6.5f};
    letter->maxBounds = {1.2f, 1.12f, 7.5f};
    letter->useBoundsRotation = false;
    Zone(e.Prefixed("LetterTray"), mid.controls, "Letter1", {0.7f, 1.1f, 7}, {0.5f, 0.2f, 0.6f});
    Prop(e.Prefixed("LetterTrayModel"), mid.controls, {0.7f, 1.01f, 7}, {0.5f, 0.02f, 0.6f}, {0.95f, 0.8f, 0.2f});
    Zone(e.Prefixed("ParcelBox"), mid.controls, "Parcel", {0, 1.15f, 7.3f}, {0.4f, 0.3f, 0.3f});
    Prop(e.Prefixed("ParcelBoxModel"), mid.controls, {0, 1.02f, 7.3f}, {0.4f, 0.04f, 0.3f}, {0.7f, 0.5f, 0.3f});

    Step& end = e.Add("Port_End", 4);
    Zone(e.Prefixed("PuzzleGate"), end.controls, "Puzzle", {0, 0.3f, 10}, kGate);

    Step& puzzle = e.Add("Puzzle", 3);
    SlotPuzzle<pet::Shape>(e, puzzle, "Shape", "Square", "Circle", 80, 216);
    Zone(e.Prefixed("PostGate"), puzzle.controls, "Post", {0, 0.3f, 13}, kGate);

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
    Letter2* letter2 = LetterOn<Letter2>(e, "Letter2", post.controls, {-0.8f, 1.04f, 15.4f}, "Letter2", posted);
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

// A chick: a walking agent with a trigger sphere on a kinematic body (for the exit zones), its
// voice and a body that bobs, hops and flaps by the four states.
void Chick(GameManager& gm, const std::string& name, GameObject* parent, Vector3 at,
           const std::vector<engine::Ref<engine::Transform>>& exits) {
    GameObject* chick = Object(name, parent, at);
    auto* agent = chick->AddComponent<engine::NavMeshAgent>();
    agent->speed = 2.5f;
    agent->acceleration = 12;
    agent->angularSpeed = 360;
    agent->radius = 0.2f;
    agent->height = 0.4f;
    auto* sphere = chick->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.25f);
    sphere->SetCenter({0, 0.2f, 0});
    sphere->SetIsTrigger(true);
    chick->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    chick->AddComponent<engine::AudioSource>();
    GameObject* body = build::Shape(PrimitiveType::Sphere, name + "Body", chick, {0, 0.18f, 0}, {0.3f, 0.3f, 0.35f}, {1, 0.9f, 0.2f});
    AnimatorController moves;
    moves.State("Idle", clips::Bob("", 0.02f, 1.5f));
    moves.State("Walk", clips::Bob("", 0.05f, 0.35f));
    moves.State("Run", clips::Bob("", 0.1f, 0.2f));
    moves.State("Fly", clips::Bob("", 0.4f, 0.3f));
    for (const char* state : {"Idle", "Walk", "Run", "Fly"})
        moves.Transition(AnimatorController::kAnyState, state).When(state).Blend(0.1f);
    auto* chickAi = chick->AddComponent<ChickAIController>();
    chickAi->cat = gm.Cat->transform();
    chickAi->exits = exits;
    chickAi->animator = Animated(body);
    chickAi->animator->SetController(moves);
    chickAi->detectDistance = 3.5f;
    chickAi->safeDistance = 6;
    chickAi->randomMoveRadius = 2.5f;
    chickAi->walkSound = engine::AudioClip("chick_walk.wav", 0.2f);
    chickAi->runSound = engine::AudioClip("chick_run.wav", 0.3f);
    chickAi->flySound = engine::AudioClip("chick_fly.wav", 0.6f);
    chickAi->idleSound = engine::AudioClip("chick_idle.wav", 0.3f);
}

// Twelve chicks in a pen, open at the far end: ten chased out through the exit fill the bar.
GameObject* Farm(GameManager& gm, Errand& e) {
    Step& start = e.Add("Port_Strt", 5);
    const Color fence{0.7f, 0.55f, 0.35f};
    Prop(e.Prefixed("FenceLeft"), start.props, {-4.2f, 0.4f, 9}, {0.2f, 0.8f, 14}, fence, true);
    Prop(e.Prefixed("FenceRight"), start.props, {4.2f, 0.4f, 9}, {0.2f, 0.8f, 14}, fence, true);
    Prop(e.Prefixed("FenceBackLeft"), start.props, {-2.7f, 0.4f, 2}, {3, 0.8f, 0.2f}, fence, true);
    Prop(e.Prefixed("FenceBackRight"), start.props, {2.7f, 0.4f, 2}, {3, 0.8f, 0.2f}, fence, true);
    // The far end is the way out: an exit zone across it and two exit points beyond.
    Zone(e.Prefixed("ExitZone"), start.controls, "Exit", {0, 0.3f, 16.3f}, {8.2f, 0.6f, 0.6f});
    std::vector<engine::Ref<engine::Transform>> exits = {
        Object(e.Prefixed("ExitLeft"), start.controls, {-2.5f, 0, 19.5f})->transform(),
        Object(e.Prefixed("ExitRight"), start.controls, {2.5f, 0, 19.5f})->transform()};
    int n = 0;
    for (float z : {8.0f, 10.0f, 12.0f})
        for (float x : {-2.4f, -0.8f, 0.8f, 2.4f}) Chick(gm, e.Prefixed("Chick" + std::to_string(n++)), start.controls, {x, 0, z}, exits);
    Object(e.Prefixed("HerdIn"), start.controls, {0, 0, 5});
    Object(e.Prefixed("HerdMid"), start.controls, {0, 0, 13});
    Object(e.Prefixed("HerdLeft"), start.controls, {-2.6f, 0, 13});
    Object(e.Prefixed("HerdRight"), start.controls, {2.6f, 0, 13});

    GameObject* hud = Object(e.Prefixed("ChickCanvas"), start.controls);
    hud->AddComponent<engine::Canvas>()->sortingOrder = 1;
    GameObject* bar = Picture("ChickBar", hud, At(0.5f, 1, 0, -140, 420, 36), {0.2f, 0.2f, 0.2f})->gameObject();
    engine::Image* fill = Picture("Fill", bar, At(0.5f, 0.5f, 0, 0, 410, 26), {0.3f, 0.85f, 0.3f});
    fill->type = engine::ImageType::Filled;
    fill->SetFillAmount(0);
    gm.Fill = fill;

    Step& hotel = e.Add("Hotel", 3);
    Prop(e.Prefixed("HotelSign"), hotel.props, {0, 2.5f, 10}, {2, 0.6f, 0.1f}, {0.9f, 0.2f, 0.3f});
    return e.Finish();
}

// The bakery counter: the baker's cloud shows the cake wanted; each one put on the plate goes
// into the cart and the cloud shows the next (red, then green, then blue); then the hotel.
GameObject* Bakery(Errand& e) {
    Step& start = e.Add("Port_Strt", 5);
    Prop(e.Prefixed("Awning"), start.props, {0, 2.4f, 6}, {3, 0.1f, 1.2f}, {0.95f, 0.5f, 0.6f});
    Zone(e.Prefixed("Gate"), start.controls, "MapMiss", {0, 0.3f, 4}, kGate);

    Step& mid = e.Add("Port_Mid", 4);
    Prop(e.Prefixed("Counter"), mid.props, {0, 0.5f, 7}, {3, 1, 0.8f}, kWood, true);
    GameObject* board = Board(e.Prefixed("BakeryBoard"), mid.props);
    const Color red{0.9f, 0.25f, 0.25f}, green{0.3f, 0.8f, 0.35f}, blue{0.3f, 0.45f, 0.95f};
    GameObject* badal = Picture(e.Prefixed("Badal"), board, At(0.5f, 1, 0, -110, 360, 140), {1, 1, 1, 0.9f})->gameObject();
    std::vector<engine::Ref<GameObject>> cloud, cart;
    const Color wants[3] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        engine::Image* wish = Picture(e.Prefixed("Cloud" + std::to_string(i)), badal, At(0.5f, 0.5f, 0, 0, 80, 80), wants[i]);
        wish->raycastTarget = false;
        if (i > 0) Off(wish->gameObject());
        cloud.push_back(wish->gameObject());
    }
    badal->GetComponent<engine::Image>()->raycastTarget = false;
    GameObject* cartBox = Picture(e.Prefixed("CartBox"), board, At(1, 0, -170, 90, 300, 110), {0.4f, 0.3f, 0.2f, 0.8f})->gameObject();
    cartBox->GetComponent<engine::Image>()->raycastTarget = false;
    for (int i = 0; i < 3; ++i) {
        engine::Image* item = Picture(e.Prefixed("Cart" + std::to_string(i)), cartBox,
                                      At(0.5f, 0.5f, -90.0f + 90.0f * static_cast<float>(i), 0, 70, 70), wants[i]);
        item->raycastTarget = false;
        cart.push_back(Off(item->gameObject()));
    }
    engine::AudioSource* wrong = WrongSound(board);
    engine::RectTransform* plate = Slot(e.Prefixed("Plate"), board, {0, 20}, {160, 120}, "Red", {1, 1, 1, 0.4f});
    struct Cake {
        const char* name;
        const char* tag;
        Color color;
        float x;
    } cakes[] = {{"GreenCake", "Green", green, -330}, {"BlueCake", "Blue", blue, -110}, {"RedCake", "Red", red, 110},
                 {"BrownCake", "Brown", {0.5f, 0.3f, 0.15f}, 330}};
    for (const Cake& c : cakes) {
        auto* piece = PieceOn<Backery>(e.Prefixed(c.name), board, {c.x, -190}, {100, 100}, c.tag, c.color, plate, wrong);
        piece->Badal = badal;
        piece->Cart = cart;
        piece->Cloud = cloud;
    }

    Step& hotel = e.Add("Hotel", 3);
    Prop(e.Prefixed("HotelSign"), hotel.props, {0, 2.5f, 12}, {2, 0.6f, 0.1f}, {0.9f, 0.2f, 0.3f});
    return e.Finish();
}

}  // namespace

void BuildMapMissions(GameManager& gm) {
    // Each errand is a place of its own, away from the house.
    Errand laundry(0, {0, 0, -80});
    Errand post(1, {100, 0, -80});
    Errand farm(2, {-100, 0, -80});
    Errand bakery(3, {200, 0, -80});
    gm.MapMission = {Laundry(laundry), Post(post), Farm(gm, farm), Bakery(bakery)};
    // The chicks steer round the cat.
    gm.Cat->gameObject()->AddComponent<engine::NavMeshObstacle>()->radius = 0.4f;
}

}  // namespace pet::petscene
