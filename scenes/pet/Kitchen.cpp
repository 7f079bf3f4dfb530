#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/render/Material.h"
#include "game/GameManager.h"
#include "scenes/Builder.h"
#include "scenes/pet/KitchenLayout.h"
#include "scenes/pet/Palette.h"
#include "scenes/pet/PetParts.h"
#include "scenes/pet/Props.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;
using palette::kSteel;
using palette::kChrome;
using palette::kWater;

namespace {

const Color kWhite{0.96f, 0.96f, 0.96f};
const Color kDark{0.2f, 0.2f, 0.22f};
const Color kFlame{1, 0.45f, 0.1f};
const Color kKnob{0.18f, 0.18f, 0.2f};

GameObject* Kitchen() { return Object("Kitchen", nullptr, {0, 0, 7.5f}); }

// A fixture's own frame: on its arc around the camera, facing it.
GameObject* Unit(const std::string& name, GameObject* kitchen, float x, float radius) {
    GameObject* unit = Object(name, kitchen);
    const Vector3 at = layout::OnArc(x, radius, 0);
    unit->transform()->SetPosition(at);
    unit->transform()->SetRotation(layout::FacingCamera(at));
    return unit;
}

void BuildFridge(GameManager& gm, GameObject* kitchen) {
    GameObject* unit = Unit("FridgeUnit", kitchen, layout::kFridgeX, layout::kFridgeRadius);
    // The fridge is hollow, so that it holds things and shows them when the door opens: its body
    // is the frame of its inside, which has walls, a floor and a shelf of their own
    // (KitchenItems.cpp), and of the lamp, lit by the body's controller while it stands open.
    GameObject* fridge = Object("Fridge", unit, {0, 1.1f, 0});
    fridge->transform()->SetLocalScale({1.3f, 2.2f, 1.1f});
    Detail(PrimitiveType::Sphere, "FridgeLamp", fridge, {.at = {0, 1.0f, 0.2f}, .size = {0.25f, 0.06f, 0.25f}},
           {1, 1, 0.75f});
    gm.Fridge = Animated(fridge);
    gm.Fridge->SetController(engine::clips::Grow("FridgeLamp", {0.01f, 0.01f, 0.01f}, {1, 1, 1}, "Open", "Close", 0.2f));
    // The cat's paths go round the fridge as a whole, inside and all.
    fridge->AddComponent<engine::NavMeshSource>()->walkable = false;
    // The door's object is its hinge, on the edge away from the counter: open, it stands out
    // toward the camera on that side, clear of the items brought from the counter. It is solid
    // only in a handle strip along its free edge, so that taps find it while items pass in and out.
    GameObject* door = Solid(Object("FridgeDoor", unit, {-0.65f, 1.1f, -0.6f}), {0.14f, 0.66f, 0.1f}, {1.2f, 0, 0});
    GameObject* panel = Shape(PrimitiveType::Cube, "FridgeDoorPanel", door, {0.65f, 0, 0}, {1.3f, 2.2f, 0.1f}, kWhite);
    // A seam between freezer and fridge, and a badge.
    Detail(PrimitiveType::Cube, "FridgeSeam", panel, {.at = {0, 0.4f, -0.055f}, .size = {1.3f, 0.02f, 0.01f}}, kSteel);
    Detail(PrimitiveType::Cube, "FridgeBadge", panel, {.at = {0, 0.85f, -0.055f}, .size = {0.3f, 0.08f, 0.01f}},
           {0.3f, 0.55f, 0.85f});
    props::FridgeDoorLook(*door, *panel);
    door->SetTag("FridgeDoor");
    gm.FridgeDoor = Animated(door);
    gm.FridgeDoor->SetController(engine::clips::Swing("", {0, 100, 0}, "F_D_Down_Open", "F_D_Down_Close", 0.5f));
    // A larder behind it, as tall, up to the back wall: what rolls off the fridge's top stays in
    // view on it instead of falling behind the fridge.
    Solid(Shape(PrimitiveType::Cube, "Larder", unit, {-0.2f, 1.1f, 1.5f}, {1.7f, 2.2f, 1.9f}, kWhite));
    // The coin store opens from a board on the back wall above the fridge, where nothing set
    // down on the fridge's top hides it or stands in front of it.
    GameObject* board = Solid(Shape(PrimitiveType::Cube, "AddItem", kitchen, {}, {0.6f, 0.35f, 0.05f}, {0.3f, 0.75f, 0.35f}));
    board->transform()->SetPosition({layout::kFridgeX, 2.6f, 8.87f});
    board->SetTag("Add_Item");
}

// An open box facing the camera, on the floor between the fridge and the counter. The door is drawn over the
// opening; only its handle strip at the top is solid (and tappable), so items pass below it.
void BuildOven(GameManager& gm, GameObject* unit) {
    auto wall = [&](const char* name, Vector3 at, Vector3 size) {
        Solid(Shape(PrimitiveType::Cube, name, unit, at, size, kSteel));
    };
    wall("OvenBack", {0, 0.5f, 0.475f}, {1.2f, 1, 0.05f});
    wall("OvenLeft", {-0.575f, 0.5f, 0}, {0.05f, 1, 1});
    wall("OvenRight", {0.575f, 0.5f, 0}, {0.05f, 1, 1});
    wall("OvenFloor", {0, 0.05f, 0}, {1.2f, 0.1f, 1});
    wall("OvenTop", {0, 0.95f, 0}, {1.2f, 0.1f, 1});
    // A cupboard behind it as high as its top, up to the back wall, for what rolls off the top.
    wall("OvenCupboard", {0, 0.5f, 1}, {1.2f, 1, 1});
    GameObject* oven = Shape(PrimitiveType::Cube, "Oven", unit, {0, 0.5f, -0.5f}, {1.1f, 0.8f, 0.03f}, {0.3f, 0.3f, 0.32f, 0.35f});
    oven->SetTag("Oven");
    Solid(oven, {1, 0.12f, 1}, {0, 0.44f, 0});
    // The door turns down about its bottom edge: open, its handle strip lies low in front of the
    // opening.
    gm.Oven = Animated(oven);
    gm.Oven->SetController(engine::clips::Hinge("", {0, -0.4f, 0}, {-80, 0, 0}, "Open", "Close", 0.5f));
    // On while the door is closed after a tap; its first child is the cooking glow, a bright light
    // in the oven, and red-hot rods glow under its plate.
    GameObject* heater = Off(Shape(PrimitiveType::Cube, "OvenHeater", unit, {0, 0.85f, 0.1f}, {0.9f, 0.03f, 0.7f}, {0.6f, 0.2f, 0.1f}));
    Off(Shape(PrimitiveType::Cube, "OvenGlow", heater, {0, -12, 0}, {1, 20, 1}, {1, 0.55f, 0.15f, 0.7f}));
    props::OvenCoils(*heater);
    gm.OvenHeater = heater;
}

// A burner's flame (child 0) and its hiss (its own source) are switched by a tap.
GameObject* Burner(const std::string& name, const char* flameName, GameObject* stove, float x) {
    // A low plate, so that a utensil on it stays below what is carried over the stove; deep, so
    // that seen from the camera at its shallow angle it is still large enough for a finger, and
    // reaching out towards the camera, over the burner's volume (Stove.cpp: 0.66 in front of the
    // burner, 0.22 behind), so that what is let go over the plate goes into the volume.
    GameObject* burner = Object(name, stove, {x, 0.01f, 0});
    burner->SetTag("Fire");
    const Vector3 plate{0.44f, 0.02f, 0.86f}, plateAt{0, 0, 0.22f - 0.86f / 2};
    Solid(burner, plate, plateAt);
    GameObject* flame = Off(Shape(PrimitiveType::Sphere, flameName, burner, {0, 0.06f, 0}, {0.35f, 0.1f, 0.35f}, kFlame));
    props::FlameTongues(*flame);
    Shape(PrimitiveType::Cube, name + "Plate", burner, plateAt, plate, kDark);
    Sound(burner, engine::AudioClip("gas_burner.wav", 2), true, true)->SetEnabled(false);
    return flame;
}

// A cooker standing out in front of the counter, a little lower than it, its burners 0.7 in
// front of the counter's items and about as far from the camera as those items are held (11.6
// to 11.8): an item brought over a burner on screen is over it, and let go falls onto it.
void BuildStove(GameManager& gm, GameObject* kitchen) {
    GameObject* stove = Object("Stove", kitchen, {-1.475f, 0.9f, -0.55f});
    Shape(PrimitiveType::Cube, "StoveTop", stove, {0, -0.02f, 0.1f}, {1.2f, 0.04f, 1.6f}, kSteel);
    Solid(Shape(PrimitiveType::Cube, "StoveBody", stove, {0, -0.45f, -0.175f}, {1.2f, 0.9f, 1.05f}, kSteel));
    gm.StoveFire1 = Burner("Burner1", "StoveFire1", stove, -0.275f);
    gm.StoveFire2 = Burner("Burner2", "StoveFire2", stove, 0.275f);
}

// Flush with the counter, so that nothing dragged along its front catches on it. The tap's
// running water is its child 1; the basin's water has its own controller.
void BuildSink(GameManager& gm, GameObject* kitchen) {
    GameObject* sink = Solid(Shape(PrimitiveType::Cube, "Sink", kitchen, {-2.5f, 0.5f, 0.2f}, {1, 1, 0.8f}, kSteel));
    props::SinkLook(*sink);
    GameObject* tap = Object("Tap", kitchen, {-2.5f, 1.28f, 0.5f});
    tap->SetTag("Tap");
    Solid(tap, {0.2f, 0.35f, 0.2f});
    GameObject* handle = Shape(PrimitiveType::Capsule, "TapHandle", tap, {}, {0.1f, 0.15f, 0.1f}, kSteel);
    GameObject* stream = Off(Shape(PrimitiveType::Capsule, "TapWater", tap, {0, -0.2f, -0.15f}, {0.05f, 0.15f, 0.05f}, {0.6f, 0.8f, 1}));
    Sound(tap, engine::AudioClip("tap_water.wav", 2.5f), true, true)->SetEnabled(false);
    gm.Tap = Animated(tap);
    gm.Tap->SetController(engine::clips::Swing("TapHandle", {0, 90, 0}, "Open", "Close", 0.2f));
    props::TapLook(*tap, *handle, *stream);
    // Grown as a whole once its look is built, for a finger.
    tap->transform()->SetLocalScale({1.45f, 1.45f, 1.45f});
    // The basin's water rises from its bottom: the level scales the surface from below.
    GameObject* water = Object("SinkWater", kitchen, {-2.5f, 0.95f, 0.2f});
    GameObject* level = Object("SinkWaterLevel", water, {0, -0.06f, 0});
    props::SinkWaterLook(*Shape(PrimitiveType::Cube, "SinkWaterSurface", level, {0, 0.05f, 0}, {1.15f, 0.1f, 0.65f}, kWater),
                         *sink);
    gm.SinkWater = Animated(water);
    gm.SinkWater->SetController(engine::clips::Grow("SinkWaterLevel", {1, 0.02f, 1}, {1, 1, 1}, "Open", "Close", 2.5f));
}

// At the back of the counter: a motor base with the start button, the jar above it, the lid.
void BuildJuicer(GameManager& gm, GameObject* kitchen) {
    GameObject* juicer = Solid(Shape(PrimitiveType::Cube, "Juicer_Shake", kitchen, {1.2f, 1.1f, 0.35f}, {0.5f, 0.2f, 0.5f}, kWhite));
    const Vector3 size = juicer->transform()->localScale();
    Detail(PrimitiveType::Cylinder, "JuicerBase", juicer,
           {.at = {0, -size.y * 0.54f, 0}, .size = {size.x * 1.12f, 0.03f, size.z * 1.12f}}, kKnob);
    gm.Juicer_Shake = Animated(juicer);
    gm.Juicer_Shake->SetController(engine::clips::Toggle(engine::clips::Shake("", {0.01f, 0, 0.01f}, 0.08f)));
    GameObject* cap = Solid(Shape(PrimitiveType::Cube, "Juicer", kitchen, {1.2f, 1.61f, 0.35f}, {0.5f, 0.22f, 0.5f}, {0.9f, 0.5f, 0.1f}));
    cap->SetTag("Juicer_Cap");
    Detail(PrimitiveType::Cylinder, "JuicerKnob", cap, {.at = {0, 0.07f, 0}, .size = {0.1f, 0.03f, 0.1f}}, kKnob);
    gm.Juicer = Animated(cap);
    gm.Juicer->SetController(engine::clips::Slide("", {0, 0.25f, 0}, "Open", "Close", 0.3f));
    // Large, for a finger: it stands on the counter against the base's front.
    GameObject* button =
        Solid(Shape(PrimitiveType::Cube, "JuicerButton", kitchen, {1.2f, 1.17f, 0.06f}, {0.34f, 0.34f, 0.05f}, {0.9f, 0.2f, 0.2f}));
    button->SetTag("Shake");
    props::JuicerLook(*juicer, *cap, *button);
    gm.JuicerPos = Object("JuicerPos", kitchen, {1.2f, 1.3f, 0.35f});
    // The cat stands here to open the juicer for an item.
    Zone("JuicerZone", kitchen, "Juicer_In", {1.2f, 0.5f, -1}, {1, 1, 1});
    gm.Shaker = Object("Shaker", kitchen, {1.8f, 1.1f, 0.35f});
}

// In front of the counter's end, where items dragged from the counter pass over its opening.
// Solid below the opening; what comes into the opening goes (see the fixtures' piece).
void BuildDustbin(GameManager& gm, GameObject* kitchen) {
    GameObject* bin = Shape(PrimitiveType::Capsule, "Dustbin", kitchen, {}, {0.5f, 0.4f, 0.5f}, {0.3f, 0.5f, 0.3f});
    bin->transform()->SetPosition(layout::OnArc(layout::kDustbinX, layout::kDustbinRadius, 0.4f));
    Solid(bin, {1, 1.4f, 1}, {0, -0.3f, 0});
    bin->SetTag("Dustbin");
    // The lid turns up on a tap.
    GameObject* lid = Shape(PrimitiveType::Cube, "DustbinLid", bin, {0, 1.02f, 0}, {1.1f, 0.08f, 1.1f}, {0.25f, 0.42f, 0.25f});
    props::DustbinLook(*bin, *lid);
    gm.Dustbin = Animated(bin);
    gm.Dustbin->SetController(engine::clips::Swing("DustbinLid", {-75, 0, 0}, "Open", "Close", 0.3f));
}

}  // namespace

void BuildKitchen(GameManager& gm) {
    GameObject* kitchen = Kitchen();
    // From its front edge (z = -0.2) back to the wall, so that nothing rolls off behind it.
    Solid(Shape(PrimitiveType::Cube, "Counter", kitchen, {0.8f, 0.5f, 0.6f}, {7.6f, 1, 1.6f}, {0.85f, 0.75f, 0.6f}));
    BuildFridge(gm, kitchen);
    BuildOven(gm, Unit("OvenUnit", kitchen, layout::kOvenX, layout::kOvenRadius));
    BuildStove(gm, kitchen);
    BuildSink(gm, kitchen);
    BuildJuicer(gm, kitchen);
    BuildDustbin(gm, kitchen);
    gm.Meat = engine::Material::Create("Meat", {0.85f, 0.35f, 0.35f});
    gm.MeatCooked = engine::Material::Create("MeatCooked", {0.5f, 0.28f, 0.15f});
}

}  // namespace pet::petscene
