#include <cmath>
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
constexpr float kTrayTop = 0.72f;     // the shelves' top, at the swimming cat's head
constexpr float kTrayAhead = 0.1f;     // the shelves' distance in front of the bath cat, towards the camera
constexpr float kTrayMiddle = 0.86f;   // each shelf's middle, beside the cat along x
constexpr float kTrayLength = 0.92f;
constexpr float kTrayDepth = 0.3f;
constexpr float kSlotEnd = 0.1f;       // the first place's middle from the shelf's inner end
constexpr float kSlot = 0.24f;         // between places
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
    // Its spots (the first ones the cat's side made, and the two more made here) lie on the back
    // of the swimming cat, whose swim lowers its look by about 0.2: three rows of five from the
    // shoulders to the rump, lower towards the flanks.
    for (int i = 0; i < kFoamSpots; ++i) {
        const float across = -1 + 0.5f * static_cast<float>(i % 5);  // -1 .. 1
        const Vector3 at{0.12f * across, -0.05f - 0.04f * std::abs(across), -0.17f + 0.2f * static_cast<float>(i / 5)};
        if (i < body->transform()->childCount())
            body->transform()->GetChild(i)->SetLocalPosition(at);
        else
            Object("FoamSpot" + std::to_string(i), body, at);
    }
}

struct ToolPlace {
    Vector3 at;
    Vector3 minBounds;
    Vector3 maxBounds;
    Vector3 turn{};  // the rest pose's turn, in degrees
};

// A tool resting on a tray: a shape with a solid box (in the shape's own units) and a
// kinematic body, its rest pose an object beside it.
template <class T>
T* BathTool(GameObject* setUp, const std::string& name, const ToolPlace& place, PrimitiveType type, Vector3 scale,
            Color colour, Vector3 colliderSize = Vector3::one()) {
    Object(name + "Origin", setUp, place.at)->transform()->SetLocalEulerAngles(place.turn);
    GameObject* object = Solid(Shape(type, name, setUp, place.at, scale, colour), colliderSize);
    object->transform()->SetLocalEulerAngles(place.turn);
    object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* tool = object->AddComponent<T>();
    tool->knifeOrigin = setUp->transform()->Find(name + "Origin");
    tool->cuttableTag = kBathBodyTag;
    tool->minBounds = place.minBounds;
    tool->maxBounds = place.maxBounds;
    // Pointing at the cat from a tool's place raises the tool to the cat's depth.
    tool->yzRatio = 1.5f;
    return tool;
}

// Two glass shelves in the water, one either side of the bath cat and a little in front of it,
// at the height of its head: from the pool camera (`PosInside`, close in front of the cat) they
// lie left and right of the cat, above the buttons and the stick, so no shelf crosses the cat.
GameObject* Tray(GameObject* setUp, const std::string& name, Vector3 middle) {
    GameObject* shelf = Solid(Shape(PrimitiveType::Cube, name, setUp, {middle.x, kTrayTop - 0.025f, middle.z},
                                    {kTrayLength, 0.05f, kTrayDepth}, kTray));
    Shape(PrimitiveType::Cube, name + "Rim", shelf, {0, 0, -0.45f}, {1, 1, 0.1f}, kTrayRim);
    return shelf;
}

// The seven tools, four places on each shelf: the shampoos (and at the shelf's outer end, where
// no tool passes on its way to the cat, the rubber duck of BuildPoolToy) on the left shelf, the soaps, the brush and the dryer on the right. The bars and
// the brush lie turned with their length towards the camera, so that each shows at least its
// width across and its depth up the screen.
void BuildTools(GameManager& gm, GameObject* setUp) {
    const Vector3 cat = gm.CatpoolPos->transform()->position();
    const float z = cat.z - kTrayAhead;
    Tray(setUp, "BathTray", {cat.x - kTrayMiddle, 0, z});
    Tray(setUp, "BathTrayRight", {cat.x + kTrayMiddle, 0, z});
    // From the shelves onto the cat and over it: the depth from just in front of the cat's face
    // to the middle of its body, so whatever the finger does above the cat the tool is on it.
    const Vector3 lo{cat.x - kTrayMiddle - kTrayLength / 2, kTrayTop, cat.z - 0.45f};
    const Vector3 hi{cat.x + kTrayMiddle + kTrayLength / 2, 0.95f, cat.z};
    // Place `slot` (0 nearest the cat, 3 at the shelf's outer end) on the side `side` (-1 left,
    // 1 right), with the tool's middle `lift` above the shelf.
    auto at = [&](float side, int slot, float lift, Vector3 turn = {}) {
        const float dx = kTrayMiddle - kTrayLength / 2 + kSlotEnd + kSlot * static_cast<float>(slot);
        return ToolPlace{{cat.x + side * dx, kTrayTop + lift, z}, lo, hi, turn};
    };
    const engine::AudioClip scrub("scrub.wav", 0.6f);
    const engine::AudioClip squish("soap_squish.wav", 0.5f);
    const Vector3 bottle{0.12f, 0.12f, 0.12f};  // a capsule: two units tall
    const Vector3 bottleBox{1, 2, 1};
    const Vector3 bar{0.22f, 0.08f, 0.14f};
    const Vector3 alongDepth{0, 90, 0};

    BathTool<ShampoGreen>(setUp, "ShampoGreen", at(-1, 2, 0.12f), PrimitiveType::Capsule, bottle, {0.3f, 0.8f, 0.35f},
                          bottleBox)
        ->sliceSound = scrub;
    BathTool<ShampoPink>(setUp, "ShampoPink", at(-1, 1, 0.12f), PrimitiveType::Capsule, bottle, {0.95f, 0.5f, 0.7f},
                         bottleBox)
        ->sliceSound = scrub;
    BathTool<ShampoYellow>(setUp, "ShampoYellow", at(-1, 0, 0.12f), PrimitiveType::Capsule, bottle,
                           {0.95f, 0.85f, 0.3f}, bottleBox)
        ->sliceSound = scrub;
    BathTool<SoapPink>(setUp, "SoapPink", at(1, 0, 0.04f, alongDepth), PrimitiveType::Cube, bar, {1, 0.65f, 0.8f})
        ->sliceSound = squish;
    BathTool<SoapRed>(setUp, "SoapRed", at(1, 1, 0.04f, alongDepth), PrimitiveType::Cube, bar, {0.9f, 0.3f, 0.3f})
        ->sliceSound = squish;
    auto* brush = BathTool<BathItemDrag>(setUp, "BathItem", at(1, 2, 0.03f, alongDepth), PrimitiveType::Cube,
                                         {0.3f, 0.06f, 0.12f}, {0.55f, 0.4f, 0.25f});
    brush->sliceSound = engine::AudioClip("brush.wav", 0.4f);

    auto* dryer = BathTool<Dryer>(setUp, "Dryer", at(1, 3, 0.11f), PrimitiveType::Cube, {0.14f, 0.22f, 0.14f},
                                  {0.3f, 0.35f, 0.45f});
    dryer->cat = gm.BathCat->transform();
    GameObject* air = Shape(PrimitiveType::Capsule, "AirParticle", dryer->gameObject(), {0, 0, 1.6f}, {0.8f, 0.6f, 1.5f}, kAir);
    Animated(air)->SetController(engine::clips::Play(engine::clips::Pulse("", 0.2f, 0.3f)));
    dryer->AirParticle = Off(air);
    // The blowing: the dryer switches this source on while held; it loops from each switch-on.
    Sound(dryer->gameObject(), engine::AudioClip("dryer_blow.wav", 2), true, true)->SetEnabled(false);
}

// A rubber duck: a round yellow body longer than it is wide, a head with an orange beak and
// two eyes, a tail that turns up; it faces the cat along +x.
void DuckShape(GameObject* duck) {
    const Color yellow{1, 0.85f, 0.1f};
    Detail(PrimitiveType::Sphere, "DuckHead", duck, {.at = {0.06f, 0.09f, 0}, .size = {0.12f, 0.12f, 0.12f}}, yellow);
    Detail(PrimitiveType::Sphere, "DuckBeak", duck, {.at = {0.13f, 0.08f, 0}, .size = {0.07f, 0.025f, 0.06f}},
           {1, 0.5f, 0.1f});
    for (float side : {-1.0f, 1.0f})
        Detail(PrimitiveType::Sphere, side < 0 ? "DuckEyeL" : "DuckEyeR", duck,
               {.at = {0.1f, 0.115f, 0.04f * side}, .size = {0.02f, 0.025f, 0.02f}}, {0.05f, 0.05f, 0.08f});
    Detail(PrimitiveType::Sphere, "DuckTail", duck,
           {.at = {-0.115f, 0.045f, 0}, .size = {0.08f, 0.04f, 0.06f}, .turn = {0, 0, -35}}, yellow);
    for (float side : {-1.0f, 1.0f})
        Detail(PrimitiveType::Sphere, side < 0 ? "DuckWingL" : "DuckWingR", duck,
               {.at = {-0.02f, 0.02f, 0.075f * side}, .size = {0.13f, 0.06f, 0.04f}}, {1, 0.78f, 0.05f});
}

// Something to let go of at the pool, which is how the cat gets washed: a rubber duck at the left
// shelf's outer end, on its own layer, picked through the main camera by a second drag
// controller whose box is the pool side. It lives in the bath set-up, so it runs only during the
// bath wish.
void BuildPoolToy(GameManager& gm, GameObject* setUp) {
    engine::LayerMask::SetLayerName(kPoolToyLayer, "PoolToy");
    const Vector3 cat = gm.CatpoolPos->transform()->position();
    const float dx = kTrayMiddle - kTrayLength / 2 + kSlotEnd + 3 * kSlot;
    GameObject* duck = Shape(PrimitiveType::Sphere, "RubberDuck", setUp, {cat.x - dx, kTrayTop + 0.08f, cat.z - kTrayAhead},
                             {0.24f, 0.16f, 0.18f}, {1, 0.85f, 0.1f});
    DuckShape(duck);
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
