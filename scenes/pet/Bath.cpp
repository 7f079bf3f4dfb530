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
constexpr float kTrayTop = 0.8f;
constexpr float kTrayAhead = -0.45f;  // the tray's distance in front of the bath cat, towards the camera
constexpr int kIgnoreRaycastLayer = 2;
// A glass shelf with a white rim: the cat behind it shows through.
const Color kTray{0.8f, 0.92f, 1, 0.25f};
const Color kTrayRim{0.95f, 0.97f, 1};
const Color kAir{0.85f, 0.95f, 1, 0.35f};

// A foam blob: white soap bubbles with a tint of the soap's colour, that wobble while they last
// and go after their time.
engine::Prefab FoamBlob(const std::string& name, Color colour) {
    const Color foam{0.8f + 0.2f * colour.r, 0.8f + 0.2f * colour.g, 0.8f + 0.2f * colour.b};
    return {name, [name, foam](GameObject& root) {
                GameObject* blob = Shape(PrimitiveType::Sphere, name + "Blob", &root, {}, {0.14f, 0.1f, 0.14f}, foam);
                // Three smaller bubbles on it, in the blob's units (0.14 x 0.1 x 0.14).
                const Vector3 bubbles[] = {{0.35f, 0.45f, 0.1f}, {-0.3f, 0.4f, -0.25f}, {0.05f, 0.5f, 0.4f}};
                const float sizes[] = {0.45f, 0.35f, 0.3f};
                for (int i = 0; i < 3; ++i)
                    Shape(PrimitiveType::Sphere, name + "Bubble" + std::to_string(i), blob, bubbles[i],
                          {sizes[i], sizes[i] * 1.4f, sizes[i]}, Color::white());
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
// the cat in the pool. Should the bath cat be a scaled shape, the holder undoes that scale, so
// its spots and blobs keep their own size and its volume is in plain units.
void BuildBathBody(GameManager& gm) {
    GameObject* body = gm.Particle.get();
    engine::Transform* cat = gm.BathCat->transform();
    const Vector3 s = cat->localScale();
    body->transform()->SetParent(cat, false);
    body->transform()->SetLocalRotation({});
    body->transform()->SetLocalScale({1 / s.x, 1 / s.y, 1 / s.z});
    // At the middle of the cat's body: its look's "Body" when it has one, else a little above
    // the middle of a plain shape.
    float middle = 0.15f;
    if (engine::Transform* look = cat->Find("CatLook"))
        if (engine::Transform* torso = look->Find("Body")) middle = torso->position().y - cat->position().y;
    body->transform()->SetLocalPosition({0, middle / s.y, 0});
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
    // Pointing at the cat's back from a tool's place raises the tool and carries it on, onto
    // the cat.
    tool->yzRatio = 1.5f;
    return tool;
}

// The seven tools on a tray across the water just in front of the bath cat's place, as seen from
// where the camera stands while the cat is in the pool (the cat walks in from the house, on the
// far side), between the buttons on the left of the foot of the screen and the stick on its
// right; the dryer on the right.
void BuildTools(GameManager& gm, GameObject* setUp) {
    const Vector3 cat = gm.CatpoolPos->transform()->position();
    const Vector3 tray = cat + Vector3{0, 0, kTrayAhead};
    GameObject* shelf =
        Solid(Shape(PrimitiveType::Cube, "BathTray", setUp, {tray.x, kTrayTop - 0.05f, tray.z}, {3.2f, 0.1f, 0.45f}, kTray));
    Shape(PrimitiveType::Cube, "BathTrayRim", shelf, {0, 0, -0.45f}, {1, 1, 0.1f}, kTrayRim);
    // From the tray to the cat's back and over it, no lower than the tray. Pointing above the
    // cat raises a tool to the cat's back and carries it on over the cat.
    const Vector3 lo{cat.x - 2.4f, kTrayTop, tray.z - 0.3f};
    const Vector3 hi{cat.x + 2.4f, 0.9f, cat.z + 0.8f};
    auto at = [&](float dx) { return ToolPlace{{tray.x + dx, kTrayTop + 0.12f, tray.z}, lo, hi}; };
    const engine::AudioClip scrub("scrub.wav", 0.6f);
    const engine::AudioClip squish("soap_squish.wav", 0.5f);
    const Vector3 bottle{0.12f, 0.12f, 0.12f};  // a capsule: two units tall
    const Vector3 bottleBox{1, 2, 1};
    const Vector3 bar{0.22f, 0.08f, 0.14f};

    BathTool<ShampoGreen>(setUp, "ShampoGreen", at(-1.45f), PrimitiveType::Capsule, bottle, {0.3f, 0.8f, 0.35f}, bottleBox)
        ->sliceSound = scrub;
    BathTool<ShampoPink>(setUp, "ShampoPink", at(-1.05f), PrimitiveType::Capsule, bottle, {0.95f, 0.5f, 0.7f}, bottleBox)
        ->sliceSound = scrub;
    BathTool<ShampoYellow>(setUp, "ShampoYellow", at(-0.65f), PrimitiveType::Capsule, bottle, {0.95f, 0.85f, 0.3f},
                           bottleBox)
        ->sliceSound = scrub;
    BathTool<SoapPink>(setUp, "SoapPink", at(0.25f), PrimitiveType::Cube, bar, {1, 0.65f, 0.8f})->sliceSound = squish;
    BathTool<SoapRed>(setUp, "SoapRed", at(0.65f), PrimitiveType::Cube, bar, {0.9f, 0.3f, 0.3f})->sliceSound = squish;
    auto* brush = BathTool<BathItemDrag>(setUp, "BathItem", at(1.05f), PrimitiveType::Cube, {0.3f, 0.06f, 0.12f},
                                         {0.55f, 0.4f, 0.25f});
    brush->sliceSound = engine::AudioClip("brush.wav", 0.4f);

    auto* dryer = BathTool<Dryer>(setUp, "Dryer", at(1.45f), PrimitiveType::Cube, {0.14f, 0.22f, 0.14f},
                                  {0.3f, 0.35f, 0.45f});
    dryer->cat = gm.BathCat->transform();
    GameObject* air = Shape(PrimitiveType::Capsule, "AirParticle", dryer->gameObject(), {0, 0, 1.6f}, {0.8f, 0.6f, 1.5f}, kAir);
    Animated(air)->SetController(engine::clips::Play(engine::clips::Pulse("", 0.2f, 0.3f)));
    dryer->AirParticle = Off(air);
    // The blowing: the dryer switches this source on while held; it loops from each switch-on.
    Sound(dryer->gameObject(), engine::AudioClip("dryer_blow.wav", 2), true, true)->SetEnabled(false);
}

// Something to let go of at the pool, which is how the cat gets washed: a rubber duck in the
// middle of the tray, on its own layer, picked through the main camera by a second drag controller whose box is the pool side.
// It lives in the bath set-up, so it runs only during the bath wish.
void BuildPoolToy(GameManager& gm, GameObject* setUp) {
    engine::LayerMask::SetLayerName(kPoolToyLayer, "PoolToy");
    const Vector3 cat = gm.CatpoolPos->transform()->position();
    GameObject* duck = Shape(PrimitiveType::Sphere, "RubberDuck", setUp, cat + Vector3{-0.2f, kTrayTop + 0.11f, kTrayAhead},
                             {0.22f, 0.2f, 0.22f}, {1, 0.85f, 0.1f});
    duck->SetLayer(kPoolToyLayer);
    duck->AddComponent<engine::SphereCollider>();
    duck->AddComponent<engine::Rigidbody>()->SetMass(0.1f);

    auto* drag = Object("PoolToys", setUp)->AddComponent<CameraPickAndDrag>();
    drag->draggableLayer = engine::LayerMask::Of(kPoolToyLayer);
    drag->minBounds = {cat.x - 2.6f, 0.45f, cat.z - 1.6f};
    drag->maxBounds = {cat.x + 2.6f, 1.6f, cat.z + 1.6f};
}

// The tools lie inside the pool's zone volumes, and a tool's pick ray reports trigger volumes:
// the zones (and the foam holder's volume) go on "Ignore Raycast", so that no press lands on
// them. Trigger contacts do not look at layers.
void KeepVolumesOffRays(GameManager& gm) {
    gm.Particle->SetLayer(kIgnoreRaycastLayer);
    for (engine::Transform* child : gm.Pool->gameObject()->transform()->parent()->children())
        if (auto* box = child->gameObject()->GetComponent<engine::BoxCollider>(); box && box->isTrigger())
            child->gameObject()->SetLayer(kIgnoreRaycastLayer);
}

}  // namespace

void BuildBath(GameManager& gm) {
    // The bath wish's own objects, on while it is the cat's mission.
    GameObject* setUp = Object("BathSetUp", gm.CatMission.at(4).get());
    // Soap bubbles over the cat's place: where to take the tools.
    GameObject* bubbles = Object("BubbleHint", setUp, gm.CatpoolPos->transform()->position() + Vector3{0, 0.9f, 0});
    for (int i = 0; i < 3; ++i)
        Shape(PrimitiveType::Sphere, "BubbleHint" + std::to_string(i), bubbles,
              {-0.15f + 0.15f * static_cast<float>(i), 0.05f * static_cast<float>(i % 2), 0}, {0.1f, 0.1f, 0.1f},
              {0.85f, 0.95f, 1, 0.6f});
    Animated(bubbles)->SetController(engine::clips::Play(engine::clips::Bob("", 0.08f, 1.6f)));
    GameObject* voice = gm.Cat->transform()->Find("CatVoice")->gameObject();
    setUp->AddComponent<Bathing>()->Cat = voice;
    BuildPainters(setUp);
    BuildBathBody(gm);
    BuildTools(gm, setUp);
    BuildPoolToy(gm, setUp);
    KeepVolumesOffRays(gm);
}

}  // namespace pet::petscene
