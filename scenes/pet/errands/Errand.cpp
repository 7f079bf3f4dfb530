#include "scenes/pet/errands/Errand.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "missions/ErrandSite.h"

namespace pet::petscene::errand {

using namespace build;
using engine::PrimitiveType;
namespace clips = engine::clips;

Errand::Errand(int index, Vector3 at) : name_("MapMission" + std::to_string(index)) {
    root_ = Off(Object(name_, nullptr, at));
    player_ = root_->AddComponent<PortMission>();
    GameObject* ground =
        Solid(Shape(PrimitiveType::Cube, name_ + ".Ground", root_, {0, -0.1f, 10}, {24, 0.2f, 30}, {0.5f, 0.72f, 0.4f}));
    ground->AddComponent<engine::NavMeshSource>()->SetBox(Vector3::one());
    start_ = Object(name_ + ".CatStart", root_, {0, 0, -2});
    root_->AddComponent<ErrandSite>()->CatStart = start_->transform();
}

void Errand::StartCatAt(Vector3 at) { start_->transform()->SetLocalPosition(at); }

Step& Errand::Add(const char* step, float seconds) {
    const std::string base = name_ + "." + step + ".";
    engine::PlayableDirector* director = Cutscene(base + "Timeline", root_, seconds);
    GameObject* timeline = Off(director->gameObject());
    GameObject* props = Off(Object(base + "UsedItem", root_));
    GameObject* controls = Off(Object(base + "Cntrl", root_));
    steps_.push_back({{step, seconds, timeline, props, controls}, props, controls, director});
    return steps_.back();
}

GameObject* Errand::Finish() {
    for (const Step& s : steps_) {
        player_->Miss.push_back(s.record);
        if (s.record.Name == "Puzzle") player_->Puzzle = s.director;
    }
    return root_;
}

namespace {

// The dirt of a dig spot, shaken and scattered flat over the four seconds of digging.
engine::AnimatorController Mound() {
    std::vector<engine::Keyframe> shake, flatten = {{0, {1, 1, 1}}, {4, {1.3f, 0.35f, 1.3f}}};
    for (int i = 0; i <= 20; ++i)
        shake.push_back({0.2f * static_cast<float>(i), {i % 2 ? 0.04f : -0.04f, 0, i % 4 < 2 ? 0.03f : -0.03f}});
    shake.back().value = {};
    return clips::Play(engine::AnimationClip::Once().Move("", std::move(shake)).Stretch("", std::move(flatten)));
}

}  // namespace

GameObject* Gate(const std::string& name, GameObject* parent, const char* tag, Vector3 at) {
    GameObject* zone = Zone(name, parent, tag, at, kGate);
    // In the zone's frame, whose centre stands 0.3 above the ground; nothing here collides, and
    // the opening between the posts and under the bar leaves the zone's middle in sight.
    const Color wood{0.6f, 0.4f, 0.22f}, glow{1, 0.84f, 0.3f};
    const float ground = -at.y;
    for (float side : {-1.0f, 1.0f}) {
        Detail(PrimitiveType::Cube, name + (side < 0 ? "PostL" : "PostR"), zone,
               Spot{.at = {side * (kGate.x / 2 + 0.1f), ground + 0.55f, 0}, .size = {0.14f, 1.1f, 0.14f}}, wood);
        Detail(PrimitiveType::Sphere, name + (side < 0 ? "KnobL" : "KnobR"), zone,
               Spot{.at = {side * (kGate.x / 2 + 0.1f), ground + 1.14f, 0}, .size = {0.22f, 0.22f, 0.22f}}, glow);
    }
    Detail(PrimitiveType::Cube, name + "Bar", zone,
           Spot{.at = {0, ground + 1.0f, 0}, .size = {kGate.x + 0.5f, 0.16f, 0.16f}}, wood);
    GameObject* ring = Detail(PrimitiveType::Cylinder, name + "Ring", zone,
                              Spot{.at = {0, ground + 0.02f, 0}, .size = {1.4f, 0.02f, 1.4f}}, glow);
    Animated(ring)->SetController(clips::Play(clips::Pulse("", 0.15f, 1.2f)));
    return zone;
}

GameObject* Building(const std::string& name, GameObject* parent, Vector3 at, Vector3 size, float turn,
                     const Facade& facade) {
    GameObject* house = Object(name, parent, at);
    house->transform()->SetLocalEulerAngles({0, turn, 0});
    Solid(house, size, {0, size.y / 2, 0});
    const float w = size.x, h = size.y, d = size.z, front = -d / 2 - 0.03f;
    Detail(PrimitiveType::Cube, name + "Walls", house, Spot{.at = {0, h / 2, 0}, .size = size}, facade.walls);
    // The gable: a square beam turned 45 degrees along the ridge, its lower half inside the walls;
    // the roof's two slopes lie on it with a little overhang.
    Detail(PrimitiveType::Cube, name + "Gable", house,
           Spot{.at = {0, h, 0}, .size = {w - 0.02f, d * 0.7071f, d * 0.7071f}, .turn = {45, 0, 0}}, facade.walls);
    for (float side : {-1.0f, 1.0f})
        Detail(PrimitiveType::Cube, name + (side < 0 ? "RoofFront" : "RoofBack"), house,
               Spot{.at = {0, h + d / 4 + 0.035f, side * (d / 4 + 0.035f)},
                    .size = {w + 0.3f, 0.1f, d * 0.7071f + 0.3f},
                    .turn = {side * 45, 0, 0}},
               facade.roof);
    Detail(PrimitiveType::Cube, name + "Door", house, Spot{.at = {0, 0.7f, front}, .size = {0.8f, 1.4f, 0.06f}},
           facade.trim);
    Detail(PrimitiveType::Cube, name + "DoorKnob", house, Spot{.at = {0.25f, 0.7f, front - 0.04f}, .size = {0.08f, 0.08f, 0.04f}},
           {0.95f, 0.8f, 0.3f});
    const Color glass{0.6f, 0.8f, 0.95f};
    for (float side : {-1.0f, 1.0f}) {
        const std::string window = name + (side < 0 ? "WindowL" : "WindowR");
        const Vector3 c{side * w / 4 + side * 0.2f, h * 0.55f, front};
        Detail(PrimitiveType::Cube, window + "Frame", house, Spot{.at = c, .size = {0.78f, 0.68f, 0.05f}}, facade.trim);
        Detail(PrimitiveType::Cube, window, house, Spot{.at = c + Vector3{0, 0, -0.02f}, .size = {0.62f, 0.52f, 0.05f}}, glass);
    }
    return house;
}

GameObject* Hotel(Errand& e, GameObject* parent, Vector3 at, float turn) {
    const Facade facade{{0.96f, 0.9f, 0.78f}, {0.72f, 0.24f, 0.2f}, {0.45f, 0.28f, 0.16f}};
    const Vector3 size{4, 2.6f, 3};
    GameObject* hotel = Building(e.Prefixed("Hotel"), parent, at, size, turn, facade);
    const float front = -size.z / 2 - 0.06f;
    // The sign over the door, with its three stars.
    Detail(PrimitiveType::Cube, e.Prefixed("HotelSign"), hotel, Spot{.at = {0, 1.85f, front}, .size = {1.5f, 0.5f, 0.08f}},
           {0.9f, 0.2f, 0.3f});
    for (int i = -1; i <= 1; ++i)
        Detail(PrimitiveType::Sphere, e.Prefixed("HotelStar" + std::to_string(i + 1)), hotel,
               Spot{.at = {0.45f * static_cast<float>(i), 1.85f, front - 0.06f}, .size = {0.22f, 0.22f, 0.06f}},
               {1, 0.84f, 0.25f});
    // A step and a red carpet before the door.
    Detail(PrimitiveType::Cube, e.Prefixed("HotelStep"), hotel, Spot{.at = {0, 0.06f, -size.z / 2 - 0.3f}, .size = {1.4f, 0.12f, 0.6f}},
           {0.8f, 0.78f, 0.74f});
    Detail(PrimitiveType::Cube, e.Prefixed("HotelCarpet"), hotel,
           Spot{.at = {0, 0.015f, -size.z / 2 - 1.2f}, .size = {0.9f, 0.03f, 1.4f}}, {0.8f, 0.15f, 0.2f});
    return hotel;
}

// A dig spot: a box trigger whose first child plays the digging when the cat arrives.
void DigZone(const std::string& name, GameObject* parent, const char* tag, Vector3 at) {
    GameObject* zone = Zone(name, parent, tag, at, {1, 0.6f, 1});
    GameObject* mound = Shape(PrimitiveType::Sphere, name + "Mound", zone, {}, {0.6f, 0.2f, 0.6f}, {0.45f, 0.3f, 0.15f});
    engine::Animator* dig = Animated(mound);
    dig->SetEnabled(false);
    dig->SetController(Mound());
}

// A solid prop; `blocks` makes the agents and the cat's paths go round it.
GameObject* Prop(const std::string& name, GameObject* parent, Vector3 at, Vector3 size, Color color, bool blocks) {
    GameObject* prop = Solid(Shape(PrimitiveType::Cube, name, parent, at, size, color));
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
    engine::Image* slot =
        Picture(name, board, Place{.anchor = {0.5f, 0.5f}, .offset = {at.x, at.y}, .size = {size.x, size.y}}, color);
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

engine::AudioSource* WrongSound(GameObject* board) {
    auto* source = Object(board->name() + "Wrong", board)->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = engine::AudioClip("wrong.wav", 0.4f);
    return source;
}

// A camera over the place where the player drags letters; while it is on it has the view.
GameObject* View(const std::string& name, GameObject* parent, Vector3 at, Vector3 lookAt) {
    GameObject* view = Object(name, parent, at);
    view->SetTag("MainCamera");
    view->AddComponent<engine::Camera>()->depth = 2;
    view->transform()->LookAt(view->transform()->parent()->TransformPoint(lookAt));
    return view;
}

}  // namespace pet::petscene::errand
