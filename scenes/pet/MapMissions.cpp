#include <deque>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "missions/PortMission.h"
#include "scenes/Builder.h"
#include "scenes/pet/PetParts.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;

namespace {

// One step of an errand: its cutscene ("<mission>.<step>.Timeline"), its props and its
// controls, all off until the mission player switches them on.
struct Step {
    PortMission::Mission record;
    GameObject* props;
    GameObject* controls;
    engine::PlayableDirector* director;
};

class Errand {
public:
    Errand(int index, Vector3 at) : name_("MapMission" + std::to_string(index)) {
        root_ = Off(Object(name_, nullptr, at));
        player_ = root_->AddComponent<PortMission>();
        Solid(Shape(PrimitiveType::Cube, name_ + ".Ground", root_, {0, -0.1f, 10}, {24, 0.2f, 30}, {0.5f, 0.72f, 0.4f}));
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

private:
    std::string name_;
    GameObject* root_;
    PortMission* player_;
    std::deque<Step> steps_;  // stable: callers hold a step while adding the next
};

const Vector3 kGate{2, 1, 1};

// A dig spot: a box trigger whose first child plays the digging when the cat arrives.
void DigZone(const std::string& name, GameObject* parent, const char* tag, Vector3 at) {
    GameObject* zone = Zone(name, parent, tag, at, {1, 0.6f, 1});
    GameObject* mound = Shape(PrimitiveType::Sphere, name + "Mound", zone, {}, {0.6f, 0.2f, 0.6f}, {0.45f, 0.3f, 0.15f});
    Animated(mound)->SetEnabled(false);
}

GameObject* Prop(const std::string& name, GameObject* parent, Vector3 at, Vector3 size, Color color) {
    return Solid(Shape(PrimitiveType::Cube, name, parent, at, size, color));
}

const Color kPaper{0.97f, 0.95f, 0.85f};

// Shirt from the washing line, three finds in the garden, a delivery, a puzzle, the hotel.
GameObject* Laundry(Errand& e) {
    Step& start = e.Add("Port_Strt", 5);
    Prop(e.Prefixed("Basket"), start.props, {0, 0.25f, 0}, {0.6f, 0.5f, 0.4f}, {0.8f, 0.65f, 0.4f});
    Zone(e.Prefixed("Gate"), start.controls, "MapMiss", {0, 0.3f, 4}, kGate);

    Step& mid = e.Add("Port_Mid", 4);
    Prop(e.Prefixed("WashingLine"), mid.props, {0, 1.8f, 6}, {4, 0.03f, 0.03f}, {0.9f, 0.9f, 0.9f});
    Prop(e.Prefixed("Shirt"), mid.controls, {0.5f, 1.4f, 6}, {0.6f, 0.7f, 0.05f}, {0.3f, 0.5f, 0.95f})->SetTag("Shirt");

    Step& end = e.Add("Port_End", 4);
    Prop(e.Prefixed("Shovel"), end.props, {-1, 0.5f, 8}, {0.1f, 1, 0.1f}, {0.5f, 0.5f, 0.5f});
    DigZone(e.Prefixed("CapSpot"), end.controls, "Cap", {-2, 0.1f, 9});
    DigZone(e.Prefixed("DiamondSpot"), end.controls, "Diamond", {0, 0.1f, 10});
    DigZone(e.Prefixed("RingSpot"), end.controls, "Ring", {2, 0.1f, 9});

    Step& deliver = e.Add("Deliver", 6);
    Prop(e.Prefixed("Parcel"), deliver.props, {0, 0.2f, 11}, {0.5f, 0.4f, 0.5f}, {0.7f, 0.5f, 0.3f});
    Zone(e.Prefixed("PuzzleGate"), deliver.controls, "Puzzle", {0, 0.3f, 13}, kGate);

    Step& puzzle = e.Add("Puzzle", 3);
    Prop(e.Prefixed("PuzzleBoard"), puzzle.props, {0, 1, 15}, {2, 1.5f, 0.05f}, kPaper);
    Zone(e.Prefixed("HotelGate"), puzzle.controls, "Hotel", {0, 0.3f, 17}, kGate);

    Step& hotel = e.Add("Hotel", 3);
    Prop(e.Prefixed("HotelSign"), hotel.props, {0, 2.5f, 20}, {2, 0.6f, 0.1f}, {0.9f, 0.2f, 0.3f});
    Prop(e.Prefixed("HotelDesk"), hotel.controls, {0, 0.5f, 19}, {2, 1, 0.6f}, {0.55f, 0.35f, 0.2f});
    return e.Finish();
}

// Letters to the post office, a puzzle on the way, a second letter, the hotel.
GameObject* Post(Errand& e) {
    Step& start = e.Add("Port_Strt", 5);
    Prop(e.Prefixed("PostBag"), start.props, {0, 0.3f, 0}, {0.5f, 0.4f, 0.2f}, {0.6f, 0.3f, 0.2f});
    Zone(e.Prefixed("Gate"), start.controls, "MapMiss", {0, 0.3f, 4}, kGate);

    Step& mid = e.Add("Port_Mid", 4);
    Prop(e.Prefixed("SortingDesk"), mid.props, {0, 0.5f, 6}, {2.5f, 1, 1}, {0.55f, 0.35f, 0.2f});
    Prop(e.Prefixed("Letter"), mid.controls, {-0.6f, 1.02f, 6}, {0.3f, 0.02f, 0.2f}, kPaper);
    Prop(e.Prefixed("LetterPlace"), mid.controls, {0.6f, 1.02f, 6}, {0.35f, 0.01f, 0.25f}, {0.9f, 0.8f, 0.2f});

    Step& end = e.Add("Port_End", 4);
    Zone(e.Prefixed("PuzzleGate"), end.controls, "Puzzle", {0, 0.3f, 9}, kGate);

    Step& puzzle = e.Add("Puzzle", 3);
    Prop(e.Prefixed("ShapeBoard"), puzzle.props, {0, 1, 11}, {2, 1.5f, 0.05f}, kPaper);
    Zone(e.Prefixed("PostGate"), puzzle.controls, "Post", {0, 0.3f, 13}, kGate);

    Step& post = e.Add("Post", 4);
    Prop(e.Prefixed("PostBox"), post.props, {0, 0.7f, 15}, {0.6f, 1.4f, 0.5f}, {0.9f, 0.15f, 0.15f});
    Prop(e.Prefixed("Letter2"), post.controls, {-0.6f, 1.02f, 14}, {0.3f, 0.02f, 0.2f}, kPaper);
    Prop(e.Prefixed("Letter2Place"), post.controls, {0, 1.2f, 14.7f}, {0.35f, 0.05f, 0.05f}, {0.2f, 0.2f, 0.2f});

    Step& hotel = e.Add("Hotel", 3);
    Prop(e.Prefixed("HotelSign"), hotel.props, {0, 2.5f, 20}, {2, 0.6f, 0.1f}, {0.9f, 0.2f, 0.3f});
    return e.Finish();
}

// Chicks chased out of an arena; the bar fills as they escape, then the hotel.
GameObject* Farm(GameManager& gm, Errand& e) {
    Step& start = e.Add("Port_Strt", 5);
    Prop(e.Prefixed("Fence"), start.props, {0, 0.4f, 6}, {6, 0.8f, 0.1f}, {0.7f, 0.55f, 0.35f});
    for (int i = 0; i < 5; ++i)
        Shape(PrimitiveType::Sphere, e.Prefixed("Chick" + std::to_string(i)), start.controls,
              {-2.0f + static_cast<float>(i), 0.15f, 3}, {0.3f, 0.3f, 0.3f}, {1, 0.9f, 0.2f});
    Object(e.Prefixed("ExitLeft"), start.controls, {-3.5f, 0, 3});
    Object(e.Prefixed("ExitRight"), start.controls, {3.5f, 0, 3});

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

}  // namespace

void BuildMapMissions(GameManager& gm) {
    // Each errand is a place of its own, away from the house.
    Errand laundry(0, {0, 0, -80});
    Errand post(1, {100, 0, -80});
    Errand farm(2, {-100, 0, -80});
    gm.MapMission = {Laundry(laundry), Post(post), Farm(gm, farm)};
}

}  // namespace pet::petscene
