#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameManager.h"
#include "kitchen/BlenderLiquidEffect.h"
#include "kitchen/DestroyItems.h"
#include "kitchen/GlassSpawner.h"
#include "kitchen/StoveDropPos.h"
#include "scenes/Builder.h"
#include "scenes/Layers.h"
#include "scenes/pet/PetParts.h"
#include "scenes/pet/Props.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;

namespace {

const Color kGlass{0.85f, 0.95f, 1, 0.35f};
const Color kJuice{1, 0.6f, 0.1f};

// The juice sinks as the cat drinks it.
engine::AnimatorController Drinking() {
    engine::AnimatorController c;
    c.State("Full", engine::AnimationClip::Once())
        .State("Drinking", engine::AnimationClip::Once()
                               .Stretch("", {{0, {1, 1, 1}}, {1.2f, {1, 0.08f, 1}}})
                               .Move("", {{0, {}}, {1.2f, {0, -0.64f, 0}}}));
    c.Transition("Full", "Drinking").When("Drink");
    return c;
}

// The template's root is the glass itself, a tumbler; its first child is the juice, off while
// empty, filling it to below the brim, whose controller plays the drinking. The cylinder's
// frame is two units tall, as the collider's.
engine::Prefab GlassTemplate() {
    engine::Prefab glass;
    glass.name = "Glass";
    glass.build = [](GameObject& root) {
        root.SetTag("Glass");
        root.SetLayer(kDraggableLayer);
        root.transform()->SetLocalScale({0.24f, 0.18f, 0.24f});
        root.AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::CreatePrimitiveMesh(PrimitiveType::Cylinder));
        root.AddComponent<engine::MeshRenderer>()->SetMaterial(engine::Material::Create("Glass", kGlass));
        Animated(Off(Shape(PrimitiveType::Cylinder, "GlassJuice", &root, {0, -0.2f, 0}, {0.88f, 0.75f, 0.88f}, kJuice)))
            ->SetController(Drinking());
        root.AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
        root.AddComponent<engine::Rigidbody>()->SetMass(0.3f);
        root.AddComponent<DestroyItems>();
    };
    return glass;
}

// One glass waits on the counter's right end, standing in the spawner's volume.
void BuildGlassSpawner(GameObject* kitchen) {
    GameObject* spawner = Zone("GlassSpawner", kitchen, "Untagged", {4.15f, 1.19f, 0}, {0.45f, 0.42f, 0.45f});
    auto* glasses = spawner->AddComponent<GlassSpawner>();
    glasses->glassPrefab = GlassTemplate();
    glasses->spawnPoint = Object("GlassSpawnPoint", spawner, {0, 0.005f, 0})->transform();
}

// The juice in the juicer's jar. Its collider is a trigger: presses find it (it spins while
// held), taps and items pass through to the juicer.
void BuildJuicerLiquid(GameManager& gm) {
    GameObject* jar = gm.JuicerPos->transform()->parent()->gameObject();
    const Vector3 at = gm.JuicerPos->transform()->localPosition();
    GameObject* liquid = Shape(PrimitiveType::Sphere, "JuicerLiquid", jar, at, {0.42f, 0.3f, 0.42f}, {1, 0.6f, 0.15f, 0.8f});
    props::JuiceLook(*liquid, *gm.Juicer_Shake->gameObject());
    liquid->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    liquid->AddComponent<BlenderLiquidEffect>();
}

}  // namespace

void BuildDrinks(GameManager& gm) {
    GameObject* kitchen = gm.JuicerPos->transform()->parent()->gameObject();
    BuildGlassSpawner(kitchen);
    BuildJuicerLiquid(gm);
    // Every food can be thrown away and can go onto the stove or into the oven.
    for (GameObject* food : GameObject::FindGameObjectsWithTag("Food")) {
        if (!food->GetComponent<engine::Rigidbody>()) continue;
        if (!food->GetComponent<DestroyItems>()) food->AddComponent<DestroyItems>();
        if (!food->GetComponent<StoveDropPos>()) food->AddComponent<StoveDropPos>();
    }
}

}  // namespace pet::petscene
