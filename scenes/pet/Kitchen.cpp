#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "game/GameManager.h"
#include "scenes/Builder.h"
#include "scenes/pet/PetParts.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;

namespace {

const Color kSteel{0.78f, 0.8f, 0.83f};
const Color kWhite{0.96f, 0.96f, 0.96f};
const Color kDark{0.2f, 0.2f, 0.22f};
const Color kFlame{1, 0.45f, 0.1f};

GameObject* Kitchen() { return Object("Kitchen", nullptr, {0, 0, 7.5f}); }

void BuildFridge(GameManager& gm, GameObject* kitchen) {
    GameObject* fridge = Solid(Shape(PrimitiveType::Cube, "Fridge", kitchen, {-6, 1.1f, 0}, {1.3f, 2.2f, 1.1f}, kWhite));
    gm.Fridge = Animated(fridge);
    GameObject* door = Solid(Shape(PrimitiveType::Cube, "FridgeDoor", kitchen, {-6, 1.1f, -0.6f}, {1.3f, 2.2f, 0.1f}, kWhite));
    door->SetTag("FridgeDoor");
    gm.FridgeDoor = Animated(door);
    // The coin store opens from here.
    Solid(Shape(PrimitiveType::Cube, "AddItem", kitchen, {-6, 2.4f, -0.3f}, {0.5f, 0.3f, 0.1f}, {0.3f, 0.75f, 0.35f}))
        ->SetTag("Add_Item");
}

void BuildOven(GameManager& gm, GameObject* kitchen) {
    GameObject* oven = Solid(Shape(PrimitiveType::Cube, "Oven", kitchen, {-3.5f, 0.5f, 0}, {1.2f, 1, 1}, kSteel));
    oven->SetTag("Oven");
    gm.Oven = Animated(oven);
    // On while the door is closed after a tap; its first child is the glow.
    GameObject* heater = Off(Object("OvenHeater", kitchen, {-3.5f, 0.5f, 0}));
    Shape(PrimitiveType::Cube, "OvenGlow", heater, {}, {1, 0.8f, 0.8f}, {1, 0.5f, 0.2f, 0.5f});
    gm.OvenHeater = heater;
}

// A burner's flame (child 0) and its hiss (its own source) are switched by a tap.
GameObject* Burner(const std::string& name, const char* flameName, GameObject* stove, float x) {
    GameObject* burner = Object(name, stove, {x, 0.03f, 0});
    burner->SetTag("Fire");
    Solid(burner, {0.45f, 0.06f, 0.45f});
    GameObject* flame = Off(Shape(PrimitiveType::Sphere, flameName, burner, {0, 0.08f, 0}, {0.35f, 0.1f, 0.35f}, kFlame));
    Shape(PrimitiveType::Cube, name + "Plate", burner, {}, {0.45f, 0.03f, 0.45f}, kDark);
    Sound(burner, engine::AudioClip("gas_burner.wav", 2), true, true)->SetEnabled(false);
    return flame;
}

void BuildStove(GameManager& gm, GameObject* kitchen) {
    GameObject* stove = Object("Stove", kitchen, {-3.5f, 1, 0});
    Shape(PrimitiveType::Cube, "StoveTop", stove, {}, {1.2f, 0.04f, 1}, kSteel);
    gm.StoveFire1 = Burner("Burner1", "StoveFire1", stove, -0.28f);
    gm.StoveFire2 = Burner("Burner2", "StoveFire2", stove, 0.28f);
}

// The tap's running water is its child 1; the basin's water has its own controller.
void BuildSink(GameManager& gm, GameObject* kitchen) {
    Solid(Shape(PrimitiveType::Cube, "Sink", kitchen, {-1, 0.5f, 0}, {1.6f, 1, 1}, kSteel));
    GameObject* tap = Object("Tap", kitchen, {-1, 1.2f, 0.3f});
    tap->SetTag("Tap");
    Solid(tap, {0.2f, 0.35f, 0.2f});
    Shape(PrimitiveType::Capsule, "TapHandle", tap, {}, {0.1f, 0.15f, 0.1f}, kSteel);
    Off(Shape(PrimitiveType::Capsule, "TapWater", tap, {0, -0.2f, -0.15f}, {0.05f, 0.15f, 0.05f}, {0.6f, 0.8f, 1}));
    Sound(tap, engine::AudioClip("tap_water.wav", 2.5f), true, true)->SetEnabled(false);
    gm.Tap = Animated(tap);
    gm.SinkWater = Animated(Object("SinkWater", kitchen, {-1, 0.95f, 0}));
}

void BuildJuicer(GameManager& gm, GameObject* kitchen) {
    GameObject* juicer = Solid(Shape(PrimitiveType::Cube, "Juicer_Shake", kitchen, {1.2f, 1.25f, 0}, {0.5f, 0.5f, 0.5f}, kWhite));
    gm.Juicer_Shake = Animated(juicer);
    GameObject* cap = Solid(Shape(PrimitiveType::Cube, "Juicer", kitchen, {1.2f, 1.55f, 0}, {0.5f, 0.1f, 0.5f}, {0.9f, 0.5f, 0.1f}));
    cap->SetTag("Juicer_Cap");
    gm.Juicer = Animated(cap);
    Solid(Shape(PrimitiveType::Cube, "JuicerButton", kitchen, {1.2f, 1.1f, -0.27f}, {0.12f, 0.12f, 0.05f}, {0.9f, 0.2f, 0.2f}))
        ->SetTag("Shake");
    gm.JuicerPos = Object("JuicerPos", kitchen, {1.2f, 1.3f, 0});
    // The cat stands here to open the juicer for an item.
    Zone("JuicerZone", kitchen, "Juicer_In", {1.2f, 0.5f, -1}, {1, 1, 1});
    gm.Shaker = Object("Shaker", kitchen, {1.8f, 1.1f, 0});
}

void BuildDustbin(GameManager& gm, GameObject* kitchen) {
    GameObject* bin = Solid(Shape(PrimitiveType::Capsule, "Dustbin", kitchen, {3, 0.4f, 0}, {0.5f, 0.4f, 0.5f}, {0.3f, 0.5f, 0.3f}), {1, 2, 1});
    bin->SetTag("Dustbin");
    gm.Dustbin = Animated(bin);
}

}  // namespace

void BuildKitchen(GameManager& gm) {
    GameObject* kitchen = Kitchen();
    Solid(Shape(PrimitiveType::Cube, "Counter", kitchen, {0, 0.5f, 0.2f}, {6, 1, 0.8f}, {0.85f, 0.75f, 0.6f}));
    BuildFridge(gm, kitchen);
    BuildOven(gm, kitchen);
    BuildStove(gm, kitchen);
    BuildSink(gm, kitchen);
    BuildJuicer(gm, kitchen);
    BuildDustbin(gm, kitchen);
    gm.Meat = engine::Material::Create("Meat", {0.85f, 0.35f, 0.35f});
    gm.MeatCooked = engine::Material::Create("MeatCooked", {0.5f, 0.28f, 0.15f});
}

}  // namespace pet::petscene
