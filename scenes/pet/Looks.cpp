#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/GameManager.h"
#include "scenes/Builder.h"
#include "scenes/pet/Looks.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;

namespace {

const Color kSteel{0.78f, 0.8f, 0.83f};
const Color kChrome{0.88f, 0.9f, 0.93f};
const Color kDark{0.18f, 0.18f, 0.2f};
const Color kGlassDark{0.15f, 0.12f, 0.1f};
const Color kWater{0.45f, 0.7f, 1, 0.75f};
const Color kLeaf{0.25f, 0.6f, 0.2f};
const Color kStem{0.4f, 0.25f, 0.1f};
const Color kBrass{0.85f, 0.7f, 0.3f};

// A detail placed in world units relative to an unturned parent, whatever the parent's scale.
GameObject* Deco(PrimitiveType type, const std::string& name, GameObject* parent, Vector3 offset, Vector3 size,
                 Color color, Vector3 euler = {}) {
    Vector3 s = parent->transform()->lossyScale();
    auto div = [](Vector3 a, Vector3 b) { return Vector3{a.x / b.x, a.y / b.y, a.z / b.z}; };
    GameObject* part = Shape(type, name, parent, div(offset, s), div(size, s), color);
    part->transform()->SetLocalEulerAngles(euler);
    return part;
}

GameObject* Named(const std::string& name) {
    GameObject* found = nullptr;
    engine::Runtime::current().ForEachObject(
        [&](GameObject& g) {
            if (!found && g.name() == name) found = &g;
        },
        true);
    return found;
}

GameObject* Of(const engine::Ref<engine::Animator>& a) { return a ? a->gameObject() : nullptr; }

void Fridge(GameManager& gm) {
    GameObject* door = Of(gm.FridgeDoor);
    // A door hung on a hinge object shows its panel, with a handle of its own: a seam and a badge.
    if (engine::Transform* panel = door ? door->transform()->Find("FridgeDoorPanel") : nullptr) {
        Deco(PrimitiveType::Cube, "FridgeSeam", panel->gameObject(), {0, 0.4f, -0.055f}, {1.3f, 0.02f, 0.01f}, kSteel);
        Deco(PrimitiveType::Cube, "FridgeBadge", panel->gameObject(), {0, 0.85f, -0.055f}, {0.3f, 0.08f, 0.01f},
             {0.3f, 0.55f, 0.85f});
        door = nullptr;
    }
    if (door) {
        // Handles near the free edge, on the front face; a seam between freezer and fridge.
        Deco(PrimitiveType::Cylinder, "FridgeHandleTop", door, {0.5f, 0.65f, -0.1f}, {0.05f, 0.22f, 0.05f}, kChrome);
        Deco(PrimitiveType::Cylinder, "FridgeHandleLow", door, {0.5f, 0.05f, -0.1f}, {0.05f, 0.3f, 0.05f}, kChrome);
        Deco(PrimitiveType::Cube, "FridgeSeam", door, {0, 0.4f, -0.055f}, {1.3f, 0.02f, 0.01f}, kSteel);
        Deco(PrimitiveType::Cube, "FridgeBadge", door, {0, 0.85f, -0.055f}, {0.3f, 0.08f, 0.01f}, {0.3f, 0.55f, 0.85f});
    }
    // The lamp inside, lit by the fridge's own controller while it stands open.
    if (GameObject* body = Of(gm.Fridge))
        Deco(PrimitiveType::Sphere, "FridgeLamp", body, {0, 1.0f, 0.2f}, {0.25f, 0.06f, 0.25f}, {1, 1, 0.75f});
}

void Oven(GameManager& gm) {
    GameObject* oven = Of(gm.Oven);
    // An oven whose controller sits on its thin front panel has its door already.
    if (!oven || oven->transform()->localScale().z < 0.1f) return;
    // The door turns down about its bottom edge; its window and handle go with it.
    GameObject* door = Deco(PrimitiveType::Cube, "OvenDoor", oven, {0, -0.08f, -0.52f}, {1.0f, 0.7f, 0.04f}, kSteel);
    Deco(PrimitiveType::Cube, "OvenWindow", door, {0, 0, -0.025f}, {0.7f, 0.4f, 0.01f}, kGlassDark);
    Deco(PrimitiveType::Cube, "OvenHandle", door, {0, 0.28f, -0.06f}, {0.6f, 0.05f, 0.05f}, kChrome);
    for (int i = 0; i < 3; ++i)
        Deco(PrimitiveType::Cylinder, "OvenKnob" + std::to_string(i), oven, {-0.3f + 0.3f * i, 0.38f, -0.52f},
             {0.09f, 0.03f, 0.09f}, kDark, {90, 0, 0});
}

void Sink(GameManager& gm) {
    if (GameObject* sink = Named("Sink"))
        Deco(PrimitiveType::Cube, "SinkBasin", sink, {0, 0.49f, 0}, {1.2f, 0.03f, 0.7f}, {0.55f, 0.57f, 0.6f});
    if (GameObject* tap = Of(gm.Tap)) {
        Deco(PrimitiveType::Cylinder, "TapNeck", tap, {0, 0.05f, 0}, {0.07f, 0.14f, 0.07f}, kChrome);
        Deco(PrimitiveType::Cylinder, "TapSpout", tap, {0, 0.17f, -0.08f}, {0.05f, 0.1f, 0.05f}, kChrome, {90, 0, 0});
    }
    // The basin's water rises from its bottom: the level scales the surface from below.
    if (GameObject* water = Of(gm.SinkWater)) {
        GameObject* level = Object("SinkWaterLevel", water, {0, -0.06f, 0});
        Shape(PrimitiveType::Cube, "SinkWaterSurface", level, {0, 0.05f, 0}, {1.15f, 0.1f, 0.65f}, kWater);
    }
}

void Juicer(GameManager& gm) {
    if (GameObject* body = Of(gm.Juicer_Shake)) {
        Vector3 size = body->transform()->lossyScale();
        Deco(PrimitiveType::Cube, "JuicerWindow", body, {0, size.y * 0.1f, -size.z * 0.51f},
             {size.x * 0.68f, size.y * 0.5f, 0.01f}, {1, 0.6f, 0.1f, 0.8f});
        Deco(PrimitiveType::Cylinder, "JuicerBase", body, {0, -size.y * 0.54f, 0}, {size.x * 1.12f, 0.03f, size.z * 1.12f},
             kDark);
    }
    if (GameObject* cap = Of(gm.Juicer))
        Deco(PrimitiveType::Cylinder, "JuicerKnob", cap, {0, 0.07f, 0}, {0.1f, 0.03f, 0.1f}, kDark);
}

void Dustbin(GameManager& gm) {
    GameObject* bin = Of(gm.Dustbin);
    if (!bin || bin->transform()->Find("DustbinLid")) return;  // a lid of the scene's own
    // The lid turns up about its back edge.
    GameObject* lid = Deco(PrimitiveType::Cylinder, "DustbinLid", bin, {0, 0.41f, 0}, {0.56f, 0.025f, 0.56f},
                           {0.22f, 0.42f, 0.22f});
    Deco(PrimitiveType::Cube, "DustbinLidGrip", lid, {0, 0.03f, -0.2f}, {0.12f, 0.03f, 0.04f}, kDark);
    Deco(PrimitiveType::Cube, "DustbinPedal", bin, {0, -0.37f, -0.27f}, {0.16f, 0.03f, 0.08f}, kDark);
}

void HouseDoorAndExhaust() {
    if (GameObject* leaf = Named("HomeDoorLeaf"))
        Deco(PrimitiveType::Sphere, "HomeDoorKnob", leaf, {0.45f, 0, -0.08f}, {0.09f, 0.09f, 0.09f}, kBrass);
    if (GameObject* exhaust = Named("Exhaust"); exhaust && !exhaust->transform()->Find("ExhaustFan")) {
        GameObject* fan = Shape(PrimitiveType::Cylinder, "ExhaustFan", exhaust, {0, -0.27f, 0}, {0.5f, 0.01f, 0.5f}, kDark);
        for (int i = 0; i < 2; ++i)
            Shape(PrimitiveType::Cube, "ExhaustBlade" + std::to_string(i), fan, {0, -0.5f, 0}, {0.9f, 1, 0.18f}, kSteel)
                ->transform()
                ->SetLocalEulerAngles({0, 90.0f * i, 0});
    }
}

void PoolSide(GameManager& gm) {
    if (GameObject* tap = Of(gm.Null)) {
        GameObject* handle = Object("NullHandle", tap, {0, 0.24f, 0});
        Shape(PrimitiveType::Cube, "NullHandleBar", handle, {}, {0.3f, 0.04f, 0.06f}, {0.85f, 0.2f, 0.2f});
        Shape(PrimitiveType::Cylinder, "NullHandleStem", handle, {0, -0.03f, 0}, {0.04f, 0.03f, 0.04f}, kChrome);
        // Not under the tap's scale: the stream is its own object, hung from the spout.
        GameObject* spout = Object("NullSpout", tap, {0, 0, 0});
        spout->transform()->SetLocalScale({1 / 0.2f, 1 / 0.4f, 1 / 0.2f});
        Shape(PrimitiveType::Cylinder, "NullSpoutPipe", spout, {-0.15f, 0.12f, 0}, {0.05f, 0.08f, 0.05f}, kChrome)
            ->transform()
            ->SetLocalEulerAngles({0, 0, 90});
        GameObject* stream = Object("NullStream", spout, {-0.23f, 0.12f, 0});
        Shape(PrimitiveType::Cylinder, "NullStreamWater", stream, {0, -0.25f, 0}, {0.06f, 0.25f, 0.06f}, kWater);
    }
    if (GameObject* pipe = Of(gm.Pipe))
        Deco(PrimitiveType::Cylinder, "PipeMouth", pipe, {0, 0.6f, 0}, {0.2f, 0.04f, 0.2f}, {0.2f, 0.45f, 0.2f});
}

// Foods: a stalk and a leaf on the apple, leaves on the carrot, a crust on the bread, a label
// on the milk, a tail on the fish.
void Foods() {
    if (GameObject* apple = Named("Apple")) {
        Deco(PrimitiveType::Cylinder, "AppleStalk", apple, {0, 0.12f, 0}, {0.015f, 0.03f, 0.015f}, kStem);
        Deco(PrimitiveType::Sphere, "AppleLeaf", apple, {0.03f, 0.13f, 0}, {0.06f, 0.015f, 0.03f}, kLeaf, {0, 0, -25});
    }
    if (GameObject* carrot = Named("Carrot"))
        for (int i = 0; i < 3; ++i)
            Deco(PrimitiveType::Cone, "CarrotLeaf" + std::to_string(i), carrot, {0, 0.1f, 0}, {0.04f, 0.09f, 0.02f},
                 kLeaf, {0, 60.0f * i, 15});
    if (GameObject* bread = Named("Bread"))
        Deco(PrimitiveType::Sphere, "BreadCrust", bread, {0, 0.08f, 0}, {0.3f, 0.12f, 0.2f}, {0.7f, 0.45f, 0.2f});
    if (GameObject* milk = Named("Milk")) {
        Deco(PrimitiveType::Cube, "MilkLabel", milk, {0, 0, -0.072f}, {0.12f, 0.1f, 0.005f}, {0.2f, 0.45f, 0.9f});
        Deco(PrimitiveType::Cone, "MilkTop", milk, {0, 0.16f, 0}, {0.14f, 0.08f, 0.14f}, {0.97f, 0.97f, 1});
    }
    if (GameObject* fish = Named("Fish"))
        Deco(PrimitiveType::Cone, "FishTail", fish, {0, 0, 0.16f}, {0.1f, 0.08f, 0.02f}, {0.45f, 0.55f, 0.65f},
             {-90, 0, 0});
    if (GameObject* cheese = Named("Cheese"))
        for (int i = 0; i < 2; ++i)
            Deco(PrimitiveType::Sphere, "CheeseHole" + std::to_string(i), cheese, {-0.05f + 0.1f * i, 0.02f, -0.1f},
                 {0.04f, 0.04f, 0.01f}, {0.85f, 0.7f, 0.2f});
}

}  // namespace

void BuildLooks(GameManager& gm) {
    Fridge(gm);
    Oven(gm);
    Sink(gm);
    Juicer(gm);
    Dustbin(gm);
    HouseDoorAndExhaust();
    PoolSide(gm);
    Foods();
}

}  // namespace pet::petscene
