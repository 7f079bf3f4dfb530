#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameManager.h"
#include "kitchen/CameraPickAndDrag.h"
#include "scenes/Builder.h"
#include "scenes/pet/PetParts.h"
#include "tools/BathItemDrag.h"
#include "tools/Bathing.h"
#include "tools/DestroySoapBubble.h"
#include "tools/Dryer.h"
#include "tools/FoamTool.h"
#include "tools/ShampoPainters.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;

namespace {

constexpr int kPoolToyLayer = 9;
constexpr int kFoamSpots = 12;  // two more than the painters ever use
const char* const kBathBodyTag = "BathBody";
constexpr float kShelfTop = 1.05f;
const Color kTray{0.85f, 0.9f, 0.95f};
const Color kAir{0.85f, 0.95f, 1, 0.35f};

// A foam blob of one colour that wobbles while it lasts and goes after its time.
engine::Prefab FoamBlob(const std::string& name, Color colour) {
    return {name, [name, colour](GameObject& root) {
                Shape(PrimitiveType::Sphere, name + "Blob", &root, {}, {0.14f, 0.1f, 0.14f}, colour);
                Animated(&root)->SetController(engine::clips::Play(engine::clips::Pulse(name + "Blob", 0.15f, 0.8f)));
                root.AddComponent<DestroySoapBubble>()->Bubble = &root;
            }};
}

void BuildPainters(GameObject* setUp) {
    GameObject* painters = Object("FoamPainters", setUp);
    painters->AddComponent<ShampoPainterGreen>()->foamPrefab = FoamBlob("GreenFoam", {0.55f, 0.95f, 0.55f});
    painters->AddComponent<ShampoPainterPink>()->foamPrefab = FoamBlob("PinkFoam", {1, 0.7f, 0.85f});
    painters->AddComponent<ShampoPainterRed>()->foamPrefab = FoamBlob("RedFoam", {1, 0.5f, 0.5f});
    painters->AddComponent<ShampoPainterYellow>()->foamPrefab = FoamBlob("YellowFoam", {1, 0.95f, 0.55f});
}

// The foam holder rides on the bath cat, so that the tools, the dryer and the washing all meet
// the cat in the pool. The bath cat is a scaled shape: the holder undoes that scale, so its
// spots and blobs keep their own size and its volume is in plain units.
void BuildBathBody(GameManager& gm) {
    GameObject* body = gm.Particle.get();
    engine::Transform* cat = gm.BathCat->transform();
    const Vector3 s = cat->localScale();
    body->transform()->SetParent(cat, false);
    body->transform()->SetLocalRotation({});
    body->transform()->SetLocalScale({1 / s.x, 1 / s.y, 1 / s.z});
    body->transform()->SetLocalPosition({0, 0.15f / s.y, 0});
    body->SetTag(kBathBodyTag);
    // Around the cat and a hand's breadth above its back, where the tools scrub.
    auto* volume = body->AddComponent<engine::BoxCollider>();
    volume->SetSize({0.7f, 1.0f, 1.0f});
    volume->SetCenter({0, 0.1f, 0});
    volume->SetIsTrigger(true);
    for (int i = body->transform()->childCount(); i < kFoamSpots; ++i) {
        const float x = -0.2f + 0.1f * static_cast<float>(i % 5);
        const float z = -0.3f + 0.15f * static_cast<float>(i / 5);
        Object("FoamSpot" + std::to_string(i), body, {x, 0.14f, z});
    }
}

struct ToolPlace {
    Vector3 at;
    Vector3 minBounds;
    Vector3 maxBounds;
};

// A tool resting on the tray: a shape with a solid box (in the shape's own units) and a
// kinematic body, its rest pose an object beside it.
template <class T>
T* BathTool(GameObject* setUp, const std::string& name, const ToolPlace& place, PrimitiveType type, Vector3 scale,
            Color colour, Vector3 colliderSize = Vector3::one()) {
    Object(name + "Origin", setUp, place.at);
    GameObject* object = Solid(Shape(type, name, setUp, place.at, scale, colour), colliderSize);
    object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* tool = object->AddComponent<T>();
    tool->knifeOrigin = setUp->transform()->Find(name + "Origin");
    tool->cuttableTag = kBathBodyTag;
    tool->minBounds = place.minBounds;
    tool->maxBounds = place.maxBounds;
    // Pointing at the cat's back from a tool's place brings the tool that much nearer and down,
    // onto the cat.
    tool->yzRatio = 1.5f;
    return tool;
}

// The seven tools on a shelf along the far rim of the pool, behind the bath cat's place as seen
// from where the camera stands while the cat is in the pool; the dryer at the far right. The
// shelf stands above the pool's zones, whose volumes would otherwise catch the finger's ray.
void BuildTools(GameManager& gm, GameObject* setUp) {
    const Vector3 cat = gm.CatpoolPos->transform()->position();
    const Vector3 shelf = cat + Vector3{0.3f, 0, 2.0f};
    Solid(Shape(PrimitiveType::Cube, "BathShelf", setUp, {shelf.x, kShelfTop - 0.05f, shelf.z}, {5.4f, 0.1f, 0.5f}, kTray));
    for (float dx : {-2.5f, 2.5f})
        Shape(PrimitiveType::Cube, "BathShelfLeg", setUp, {shelf.x + dx, kShelfTop / 2, shelf.z}, {0.1f, kShelfTop, 0.1f},
              kTray);
    // From the shelf to the cat's back and a little past it, no lower than the cat's back.
    const Vector3 lo{cat.x - 2.4f, 0.6f, cat.z - 0.6f};
    const Vector3 hi{cat.x + 2.4f, kShelfTop + 0.3f, shelf.z + 0.2f};
    auto at = [&](float dx) { return ToolPlace{{shelf.x + dx, kShelfTop + 0.12f, shelf.z}, lo, hi}; };
    const engine::AudioClip scrub("scrub.wav", 0.6f);
    const engine::AudioClip squish("soap_squish.wav", 0.5f);
    const Vector3 bottle{0.12f, 0.12f, 0.12f};  // a capsule: two units tall
    const Vector3 bottleBox{1, 2, 1};
    const Vector3 bar{0.22f, 0.08f, 0.14f};

    BathTool<ShampoGreen>(setUp, "ShampoGreen", at(-2.0f), PrimitiveType::Capsule, bottle, {0.3f, 0.8f, 0.35f}, bottleBox)
        ->sliceSound = scrub;
    BathTool<ShampoPink>(setUp, "ShampoPink", at(-1.4f), PrimitiveType::Capsule, bottle, {0.95f, 0.5f, 0.7f}, bottleBox)
        ->sliceSound = scrub;
    BathTool<ShampoYellow>(setUp, "ShampoYellow", at(-0.8f), PrimitiveType::Capsule, bottle, {0.95f, 0.85f, 0.3f},
                           bottleBox)
        ->sliceSound = scrub;
    BathTool<SoapPink>(setUp, "SoapPink", at(0.2f), PrimitiveType::Cube, bar, {1, 0.65f, 0.8f})->sliceSound = squish;
    BathTool<SoapRed>(setUp, "SoapRed", at(0.8f), PrimitiveType::Cube, bar, {0.9f, 0.3f, 0.3f})->sliceSound = squish;
    auto* brush = BathTool<BathItemDrag>(setUp, "BathItem", at(1.4f), PrimitiveType::Cube, {0.3f, 0.06f, 0.12f},
                                         {0.55f, 0.4f, 0.25f});
    brush->sliceSound = engine::AudioClip("brush.wav", 0.4f);

    auto* dryer = BathTool<Dryer>(setUp, "Dryer", at(2.0f), PrimitiveType::Cube, {0.14f, 0.22f, 0.14f},
                                  {0.3f, 0.35f, 0.45f});
    dryer->cat = gm.BathCat->transform();
    GameObject* air = Shape(PrimitiveType::Capsule, "AirParticle", dryer->gameObject(), {0, 0, 1.6f}, {0.8f, 0.6f, 1.5f}, kAir);
    Animated(air)->SetController(engine::clips::Play(engine::clips::Pulse("", 0.2f, 0.3f)));
    dryer->AirParticle = Off(air);
    // The blowing: the dryer switches this source on while held; it loops from each switch-on.
    Sound(dryer->gameObject(), engine::AudioClip("dryer_blow.wav", 2), true, true)->SetEnabled(false);
}

// Something to let go of at the pool, which is how the cat gets washed: a rubber duck on its own
// layer, picked through the main camera by a second drag controller whose box is the pool side.
// It lives in the bath set-up, so it runs only during the bath wish.
void BuildPoolToy(GameManager& gm, GameObject* setUp) {
    engine::LayerMask::SetLayerName(kPoolToyLayer, "PoolToy");
    const Vector3 cat = gm.CatpoolPos->transform()->position();
    GameObject* duck = Shape(PrimitiveType::Sphere, "RubberDuck", setUp, cat + Vector3{-2.3f, kShelfTop + 0.11f, 2.0f},
                             {0.22f, 0.2f, 0.22f}, {1, 0.85f, 0.1f});
    duck->SetLayer(kPoolToyLayer);
    duck->AddComponent<engine::SphereCollider>();
    duck->AddComponent<engine::Rigidbody>()->SetMass(0.1f);

    auto* drag = Object("PoolToys", setUp)->AddComponent<CameraPickAndDrag>();
    drag->draggableLayer = engine::LayerMask::Of(kPoolToyLayer);
    drag->minBounds = {cat.x - 2.6f, 0.45f, cat.z - 1.6f};
    drag->maxBounds = {cat.x + 2.6f, 1.6f, cat.z + 1.6f};
}

}  // namespace

void BuildBath(GameManager& gm) {
    // The bath wish's own objects, on while it is the cat's mission.
    GameObject* setUp = Object("BathSetUp", gm.CatMission.at(4).get());
    GameObject* voice = gm.Cat->transform()->Find("CatVoice")->gameObject();
    setUp->AddComponent<Bathing>()->Cat = voice;
    BuildPainters(setUp);
    BuildBathBody(gm);
    BuildTools(gm, setUp);
    BuildPoolToy(gm, setUp);
}

}  // namespace pet::petscene
