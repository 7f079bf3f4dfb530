#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "kitchen/CameraPickAndDrag2.h"
#include "kitchen/Draggable3DItem.h"
#include "kitchen/SlctItemPopUpDrag.h"
#include "scenes/Builder.h"
#include "scenes/Layers.h"
#include "scenes/SceneBuilders.h"

namespace pet {

namespace {

using namespace build;
using engine::Color;
using engine::PrimitiveType;

// Picked by the reduced controller; slid over by the select items; held on the camera-facing
// plane; selected with a finger.
constexpr int kFloorLayer = 9;
constexpr int kFreeDragLayer = 10;
constexpr int kSelectLayer = 11;

const Color kBoards{0.78f, 0.62f, 0.45f};
const Color kWall{0.93f, 0.9f, 0.84f};
const Color kFur{0.95f, 0.6f, 0.25f};

// The room's inside, floor to ceiling height, wall to wall: where anything may be moved.
const Vector3 kRoomMin{-2.6f, 0.05f, -0.9f};
const Vector3 kRoomMax{2.6f, 1.0f, 2.7f};

GameObject* StaticBox(const std::string& name, Vector3 position, Vector3 size, Color color) {
    return Solid(Shape(PrimitiveType::Cube, name, nullptr, position, size, color));
}

void BuildRoom() {
    StaticBox("Floor", {0, -0.1f, 0.9f}, {5.6f, 0.2f, 4}, kBoards)->SetLayer(kFloorLayer);
    StaticBox("Rug", {0, 0.005f, 0.4f}, {2.2f, 0.01f, 1.4f}, {0.55f, 0.7f, 0.85f})->SetLayer(kFloorLayer);
    StaticBox("BackWall", {0, 1, 2.9f}, {5.6f, 2, 0.2f}, kWall);
    StaticBox("LeftWall", {-2.8f, 1, 0.9f}, {0.2f, 2, 4}, kWall);
    StaticBox("RightWall", {2.8f, 1, 0.9f}, {0.2f, 2, 4}, kWall);
    StaticBox("Table", {-1.6f, 0.2f, 1.9f}, {1.4f, 0.4f, 0.8f}, {0.6f, 0.42f, 0.28f});
    // An open toy box: a volume the reduced controller sets things down on, before gravity
    // lets them fall in.
    GameObject* box = Shape(PrimitiveType::Cube, "ToyBox", nullptr, {1.8f, 0.25f, 0.9f}, {1, 0.5f, 0.7f},
                            {0.35f, 0.55f, 0.9f, 0.5f});
    Solid(box)->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
}

engine::Rigidbody* Loose(PrimitiveType type, const std::string& name, const char* tag, Vector3 position,
                         Vector3 scale, Color color) {
    GameObject* item = Shape(type, name, nullptr, position, scale, color);
    item->SetTag(tag);
    item->SetLayer(kDraggableLayer);
    if (type == PrimitiveType::Sphere) item->AddComponent<engine::SphereCollider>();
    else if (type == PrimitiveType::Capsule) item->AddComponent<engine::CapsuleCollider>();
    else Solid(item);
    auto* body = item->AddComponent<engine::Rigidbody>();
    body->SetMass(0.3f);
    return body;
}

void BuildCat(CameraPickAndDrag2& drag) {
    GameObject* cat = Object("Cat", nullptr, {0.45f, 0, 2.0f});
    // Facing the table, its mouth as far from the camera as the food on the table and above the
    // table's top: the reduced controller holds an item at about the depth it was picked at, so
    // that is where a finger takes it, and on the way nothing is in the way.
    cat->transform()->SetEulerAngles({0, -90, 0});
    auto* collider = cat->AddComponent<engine::CapsuleCollider>();
    collider->SetDirection(2);
    collider->SetRadius(0.3f);
    collider->SetHeight(1.1f);
    collider->SetCenter({0, 0.35f, 0.1f});
    Shape(PrimitiveType::Capsule, "CatBody", cat, {0, 0.35f, 0}, {0.5f, 0.3f, 0.8f}, kFur);
    Shape(PrimitiveType::Sphere, "CatHead", cat, {0, 0.65f, 0.45f}, {0.4f, 0.4f, 0.4f}, kFur);
    drag.catMouth = Object("CatMouth", cat, {0, 0.55f, 0.7f})->transform();
    drag.catAnimator = Animated(cat);
}

void BuildItems(CameraPickAndDrag2& drag) {
    Loose(PrimitiveType::Cube, "Biscuit", "Food", {-1.45f, 0.47f, 1.8f}, {0.44f, 0.14f, 0.44f}, {0.85f, 0.65f, 0.35f});
    Loose(PrimitiveType::Capsule, "Cup", "Glass", {-2.0f, 0.56f, 2.05f}, {0.32f, 0.16f, 0.32f}, {0.85f, 0.95f, 1, 0.5f});
    Loose(PrimitiveType::Cube, "Block", "Untagged", {-1.2f, 0.15f, 0.4f}, {0.3f, 0.3f, 0.3f}, {0.9f, 0.25f, 0.3f});
    BuildCat(drag);

    // A ball held on the plane facing the camera, kept above the floor and inside the room.
    GameObject* ball = Shape(PrimitiveType::Sphere, "Ball", nullptr, {-0.4f, 0.25f, 2.3f}, {0.5f, 0.5f, 0.5f},
                             {0.3f, 0.75f, 0.35f});
    ball->SetLayer(kFreeDragLayer);
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::Rigidbody>()->SetMass(0.2f);
    auto* free = ball->AddComponent<Draggable3DItem>();
    free->draggables = engine::LayerMask::Of(kFreeDragLayer);
    free->groundY = 0.25f;
    free->moveBounds = {(kRoomMin + kRoomMax) * 0.5f, (kRoomMax - kRoomMin) * 0.5f};

    // Two things that pop up when touched and slide over the floor and the rug.
    auto glow = engine::Material::Create("Highlight", {1, 0.85f, 0.3f});
    struct Selectable {
        const char* name;
        Vector3 at, size;
        Color color;
    };
    for (const Selectable& s : {Selectable{"Cushion", {-0.5f, 0.08f, -0.3f}, {0.6f, 0.16f, 0.6f}, {0.8f, 0.3f, 0.6f}},
                                Selectable{"ToyCar", {0.8f, 0.11f, -0.4f}, {0.5f, 0.22f, 0.3f}, {0.2f, 0.4f, 0.9f}}}) {
        GameObject* go = Solid(Shape(PrimitiveType::Cube, s.name, nullptr, s.at, s.size, s.color));
        go->SetLayer(kSelectLayer);
        auto* select = go->AddComponent<SlctItemPopUpDrag>();
        select->highlightMaterial = glow;
        select->dragPlaneMask = engine::LayerMask::Of(kFloorLayer);
    }
}

void BuildUi() {
    GameObject* canvas = Object("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Label("PlayroomTitle", canvas, Place{.anchor = {0.5f, 1}, .offset = {0, -50}, .size = {600, 70}}, "Playroom", 40);
    // Puts every selected thing down at once.
    ButtonDoing("DoneBtn", canvas, Place{.anchor = {1, 0}, .offset = {-130, 70}, .size = {200, 96}}, "Done", [] {
        for (SlctItemPopUpDrag* item : SlctItemPopUpDrag::allItems.get()) item->Deselect();
    });
}

}  // namespace

void BuildPlayroomScene() {
    engine::LayerMask::SetLayerName(kDraggableLayer, kDraggableLayerName);
    engine::LayerMask::SetLayerName(kFloorLayer, "Floor");
    engine::LayerMask::SetLayerName(kFreeDragLayer, "FreeDrag");
    engine::LayerMask::SetLayerName(kSelectLayer, "Select");

    GameObject* camera = Object("Main Camera", nullptr, {0, 3.6f, -2.3f});
    camera->SetTag("MainCamera");
    camera->transform()->SetEulerAngles({56, 0, 0});
    camera->AddComponent<engine::Camera>();
    auto* drag = camera->AddComponent<CameraPickAndDrag2>();
    drag->draggableLayer = engine::LayerMask::Of(kDraggableLayer);
    drag->minBounds = kRoomMin;
    drag->maxBounds = kRoomMax;

    BuildRoom();
    BuildItems(*drag);
    BuildUi();
}

}  // namespace pet
