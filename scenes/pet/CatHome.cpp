#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/CatPose.h"
#include "game/GameManager.h"
#include "game/MusicPlaylist.h"
#include "game/Thinking.h"
#include "input/AutoCam.h"
#include "input/CamShift.h"
#include "input/CameraDragX.h"
#include "input/CameraDragZone.h"
#include "input/CameraDuty.h"
#include "input/CatJoystick.h"
#include "input/HouseView.h"
#include "input/ThoughtsPlace.h"
#include "kitchen/CameraPickAndDrag.h"
#include "missions/Player.h"
#include "scenes/Builder.h"
#include "scenes/pet/KitchenLayout.h"
#include "scenes/pet/PetParts.h"
#include "scenes/pet/Props.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;
using engine::Quaternion;

namespace {

const Color kHedge{0.2f, 0.5f, 0.25f};
const Color kCloud{1, 1, 1};
const Color kEarth{0.45f, 0.3f, 0.15f};

// The garden between the house and the pool: a hedge row tagged "Wall" with a gate in it.
// Passing the gate, the cat's CamShift volume touches the hedges and the top view comes on.
constexpr float kHedgeZ = -4.6f;
constexpr float kGateMinX = 3, kGateMaxX = 5;
constexpr float kGateWall = 2.5f;  // the hedge either side of the gate tagged "Wall"

void BuildGarden() {
    GameObject* garden = Object("HedgeRow");
    // The stretches away from the gate show a row of round bushes along their top.
    auto hedge = [&](const char* name, float fromX, float toX, bool wall) {
        const float len = toX - fromX;
        GameObject* h = Solid(Shape(PrimitiveType::Cube, name, garden, {(fromX + toX) / 2, 0.45f, kHedgeZ},
                                    {len, 0.9f, 0.4f}, kHedge));
        if (wall) h->SetTag("Wall");
        else props::HedgeBushes(*h);
    };
    // Only the hedge beside the gate calls the top view: the stretch the top camera's pan keeps
    // in sight. Further along, the follow camera walks with the cat.
    hedge("HedgeWest", -12, kGateMinX - kGateWall, false);
    hedge("HedgeWestGate", kGateMinX - kGateWall, kGateMinX, true);
    hedge("HedgeEastGate", kGateMaxX, kGateMaxX + kGateWall, true);
    hedge("HedgeEast", kGateMaxX + kGateWall, 14, false);
    Object("GardenGate", garden, {(kGateMinX + kGateMaxX) / 2, 0, kHedgeZ});

    // A flower bed to dig in, flowers round it; its first child plays the digging.
    GameObject* bed = Zone("DigBed", nullptr, "Dustbin", {-4, 0.3f, -7.5f}, {1.2f, 0.6f, 1.2f});
    engine::Animator* dig = Animated(Shape(PrimitiveType::Sphere, "DigBedMound", bed, {0, -0.2f, 0}, {1, 0.2f, 1}, kEarth));
    dig->SetController(engine::clips::Play(engine::clips::Shake("", {0.06f, 0.03f, 0.06f}, 0.16f)));
    dig->SetEnabled(false);
    props::BedFlowers(*bed);
}

struct Cameras {
    AutoCam* rig;
    GameObject* follow;
    GameObject* topView;
    GameObject* topCam;
};

GameObject* MainCamera(const std::string& name, GameObject* parent, Vector3 at) {
    GameObject* cam = Object(name, parent, at);
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->fieldOfView = 55;
    return cam;
}

// The follow rig for the garden, and the top view over the gate, panned sideways by a drag.
Cameras BuildCameras(GameManager& gm) {
    Cameras c{};
    const Vector3 catAt = gm.Cat ? gm.Cat->transform()->position() : Vector3{};
    GameObject* rigObject = Object("AutoCam", nullptr, catAt);
    GameObject* pivot = Object("AutoCamPivot", rigObject, {0, 1.4f, 0});
    c.follow = Off(MainCamera("CntrlCam", pivot, {0, 1.2f, -4.2f}));
    c.follow->transform()->SetLocalRotation(Quaternion::Euler(18, 0, 0));
    c.rig = rigObject->AddComponent<AutoCam>();

    c.topView = Off(Object("TopView"));
    // Above the pool side of the gate, looking down over it towards the house: screen-right is
    // world +x, and the cat's thought cloud shows above the cat on screen rather than over it.
    constexpr float kTopHeight = 8.5f, kTopPitch = 62;
    const float back = kTopHeight / std::tan(kTopPitch * 3.14159265f / 180);
    c.topCam = Off(MainCamera("TopCam", c.topView, {(kGateMinX + kGateMaxX) / 2, kTopHeight, kHedgeZ - back}));
    c.topCam->transform()->SetRotation(Quaternion::Euler(kTopPitch, 0, 0));
    auto* pan = c.topCam->AddComponent<CameraDragX>();
    pan->dragSpeed = 0.4f;
    pan->minX = 1;
    pan->maxX = 7;
    return c;
}

// The cat's thoughts ride above its head: the cloud, its two wishes, the zoomed cloud with
// the camera that the tutorial moves up close. The wishes sit on top of the cloud, which turns
// with the cat: inside it, on one side, the house camera behind the cat never saw them.
Thinking* BuildThoughts(GameManager& gm, GameObject* cat) {
    GameObject* thoughts = Object("CatThoughts", cat, {0, 2.2f, 0});
    GameObject* cloud = Off(Object("Cloud", thoughts));
    // A big cloud with the wish standing on it, large enough to read from the house camera.
    Shape(PrimitiveType::Sphere, "CloudPuff0", cloud, {0, 0, 0}, {1.05f, 0.68f, 0.6f}, kCloud);
    Shape(PrimitiveType::Sphere, "CloudPuff1", cloud, {-0.45f, -0.08f, 0}, {0.68f, 0.52f, 0.5f}, kCloud);
    Shape(PrimitiveType::Sphere, "CloudPuff2", cloud, {0.45f, -0.08f, 0}, {0.68f, 0.52f, 0.5f}, kCloud);
    Animated(cloud)->SetController(engine::clips::Play(engine::clips::Bob("", 0.06f, 2)));
    GameObject* fish = Off(Shape(PrimitiveType::Capsule, "Items0", cloud, {0, 0.55f, 0}, {0.9f, 0.9f, 0.9f}, {0.35f, 0.6f, 0.95f}));
    fish->GetComponent<engine::MeshFilter>()->SetSharedMesh(props::Fish());
    Shape(PrimitiveType::Sphere, "Items0Eye", fish, {0.1f, 0.06f, 0.32f}, {0.07f, 0.07f, 0.07f}, {0.05f, 0.05f, 0.1f});
    Shape(PrimitiveType::Sphere, "Items0EyeL", fish, {-0.1f, 0.06f, 0.32f}, {0.07f, 0.07f, 0.07f}, {0.05f, 0.05f, 0.1f});
    Animated(fish)->SetController(engine::clips::Play(engine::clips::Spin("", {0, 60, 0})));
    auto* tune = fish->AddComponent<MusicPlaylist>();
    tune->musicTracks = {engine::AudioClip("wish_hungry.wav", 1.5f)};
    tune->playDuration = 8;
    tune->SetEnabled(false);
    // The bath wish: a cluster of soap bubbles.
    GameObject* bubble = Off(Shape(PrimitiveType::Sphere, "Items1", cloud, {0, 0.5f, 0}, {0.34f, 0.34f, 0.34f}, {0.7f, 0.9f, 1}));
    Shape(PrimitiveType::Sphere, "Items1Small", bubble, {0.8f, -0.2f, 0.2f}, {0.55f, 0.55f, 0.55f}, {0.8f, 0.95f, 1});
    Shape(PrimitiveType::Sphere, "Items1Smaller", bubble, {-0.7f, 0.3f, 0.1f}, {0.4f, 0.4f, 0.4f}, {0.85f, 0.95f, 1});
    Animated(bubble)->SetController(engine::clips::Play(engine::clips::Pulse("", 0.15f, 0.8f)));

    GameObject* high = Off(Object("Hightcloud", thoughts));
    // A ring of sparkles round the cloud: it lights the zoom and never covers the wish.
    GameObject* glow = Object("HightcloudGlow", high, {0, 0.15f, 0});
    for (int i = 0; i < 10; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 10;
        Shape(PrimitiveType::Sphere, "HightcloudSpark" + std::to_string(i), glow,
              {1.05f * std::cos(a), 0.75f * std::sin(a), 0}, {0.12f, 0.12f, 0.12f}, {1, 0.9f, 0.3f});
    }
    Animated(glow)->SetController(engine::clips::Play(engine::clips::Pulse("", 0.08f, 0.6f)));
    GameObject* cloudCam = MainCamera("CloudCam", high, {0, 0.6f, 4});
    cloudCam->transform()->SetLocalRotation(Quaternion::Euler(12, 180, 0));
    // Far enough back and tipped down enough that the close-up holds the wish, the cloud and the
    // cat's face under them, with the cloud riding high over the cat.
    GameObject* pos = Object("CloudCamPos", thoughts, {0, 0.2f, 3.0f});

    auto* t = Object("Thinking")->AddComponent<Thinking>();
    t->Cloud = cloud;
    t->Items = {fish, bubble};
    t->Hightcloud = high;
    t->Camera = cloudCam;
    t->Pos = pos;
    (void)gm;
    return t;
}

// The map and bath buttons and their round twins (all made with the HUD) start locked; the
// cloud's sequences unlock them and light the map button's highlight ring.
void WireButtons(Thinking& t) {
    GameObject* ring = GameObject::Find("MapHight");
    GameObject* mapBtn = GameObject::Find("MapBtn");
    GameObject* bathBtn = GameObject::Find("BathBtn");
    GameObject* map2 = GameObject::Find("MapBtn2");
    GameObject* bath2 = GameObject::Find("BathBtn2");
    if (!ring || !mapBtn || !bathBtn || !map2 || !bath2) return;
    t.MapHight = Off(ring);
    for (GameObject* go : {mapBtn, bathBtn, map2, bath2})
        if (auto* b = go->GetComponent<engine::Button>()) b->interactable = false;
    t.MapBtn = mapBtn;
    t.BathBtn = bathBtn;
    t.MapBtn2 = map2;
    t.BathBtn2 = bath2;
}

// The first-run intro hands over to the tutorial just before it ends. The map button's
// highlight is cued when the button first appears, at every start of the scene.
void CueCloud(GameManager& gm, Thinking& t) {
    if (gm.StrtCutSeen)
        if (auto* intro = gm.StrtCutSeen->GetComponent<engine::PlayableDirector>())
            intro->markers.push_back({std::max(0.0, static_cast<double>(gm.StrtDly) - 0.1), &t, "StrtTutorial", {}});
    auto* cue = t.gameObject()->AddComponent<engine::PlayableDirector>();
    cue->duration = 0;
    cue->markers.push_back({0, &t, "MapShow", {}});
}

// Under the main canvas, so its panels (map, loading, fade) cover the stick and the zone.
void BuildControls(GameManager& gm, Cameras& c, GameObject* cat, CameraDuty& duty) {
    GameObject* canvas = Object("CatCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = -1;
    GameObject* zone =
        Off(Picture("CameraDragZone", canvas, Place{.anchor = {0.5f, 0.5f}, .offset = {0, 40}, .size = {820, 400}},
                    {1, 1, 1, 0})
                ->gameObject());
    zone->AddComponent<CameraDragZone>()->cameraController = c.rig;

    // In the corner, below where the kitchen's items come to rest at the screen's right edge.
    engine::Image* base =
        Picture("Joystick", canvas, Place{.anchor = {1, 0}, .offset = {-230, 120}, .size = {180, 180}},
                {0.1f, 0.1f, 0.1f, 0.35f}, "stick_base");
    engine::Image* knob =
        Picture("JoystickKnob", base->gameObject(), Place{.anchor = {0.5f, 0.5f}, .offset = {0, 0}, .size = {76, 76}},
                {1, 1, 1, 0.8f}, "stick_knob");
    knob->raycastTarget = false;
    auto* stick = base->gameObject()->AddComponent<CatJoystick>();
    stick->Cat = gm.Cat;
    stick->Knob = knob->gameObject()->GetComponent<engine::RectTransform>();

    duty.DragZone = zone;
    (void)cat;
}

void BuildShiftVolume(Cameras& c, GameObject* cat) {
    GameObject* volume = Object("CamShift", nullptr, cat->transform()->position());
    auto* sphere = volume->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(1.3f);
    sphere->SetIsTrigger(true);
    auto* body = volume->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* shift = volume->AddComponent<CamShift>();
    shift->TopCam = c.topCam;
    shift->CntrlCam = c.follow;
    cat->GetComponent<CameraDuty>()->ShiftVolume = body;
}

// Every solid static box blocks the cat's paths; the floor and the garden carry them.
void BuildNavigation() {
    for (engine::BoxCollider* box : engine::FindObjectsOfType<engine::BoxCollider>()) {
        GameObject* go = box->gameObject();
        if (box->isTrigger() || go->GetComponentInParent<engine::Rigidbody>()) continue;
        if (go->GetComponent<engine::NavMeshSource>()) continue;  // it says for itself (the errands)
        auto* source = go->AddComponent<engine::NavMeshSource>();
        source->SetBox(box->size(), box->center());
        source->walkable = go->name() == "Floor" || go->name() == "Garden";
    }
}

}  // namespace

void BuildCatHome(GameManager& gm) {
    GameObject* cat = gm.Cat ? gm.Cat->gameObject() : nullptr;
    if (!cat) return;
    cat->AddComponent<Player>();
    // Where the cat sleeps, and where it is fed from the fridge and the counter.
    Shape(PrimitiveType::Sphere, "CatBasket", nullptr, cat->transform()->position() + Vector3{0, 0.02f, 0},
          {1, 0.02f, 1}, {0.75f, 0.55f, 0.35f});
    BuildGarden();
    Cameras cams = BuildCameras(gm);

    auto* duty = cat->AddComponent<CameraDuty>();
    if (GameObject* houseCam = GameObject::Find("Main Camera")) duty->HouseCam = houseCam->GetComponent<engine::Camera>();
    // The house camera turns to the counter while the cat stands at it.
    if (gm.Cam) {
        auto* view = gm.Cam->AddComponent<HouseView>();
        view->cat = cat->transform();
        view->camera = duty->HouseCam;
        view->home = layout::kCamera;
        if (duty->HouseCam) view->drag = duty->HouseCam->GetComponent<CameraPickAndDrag>();
    }
    duty->houseMin = {-8, -1, -1};
    duty->houseMax = {8, 4, 9};
    duty->FollowCam = cams.follow;
    duty->TopView = cams.topView;
    duty->Rig = cams.rig;

    Thinking* thinking = BuildThoughts(gm, cat);
    // Beside the cat in the follow camera's view, where above it the cloud hid the way ahead.
    auto* place = thinking->Cloud->transform()->parent()->gameObject()->AddComponent<ThoughtsPlace>();
    place->cat = cat->transform();
    place->follow = cams.follow;
    if (gm.BathCat) place->pool = gm.BathCat->transform();
    if (gm.Cam)
        if (auto* view = gm.Cam->GetComponent<HouseView>()) view->keepSize = thinking->Cloud->transform();
    duty->CloudCam = thinking->Camera;
    WireButtons(*thinking);
    CueCloud(gm, *thinking);
    BuildControls(gm, cams, cat, *duty);
    BuildShiftVolume(cams, cat);
    BuildNavigation();
    // Last of the cats' components: the clips show what the cat did in the frame.
    if (gm.BathCat) gm.BathCat->AddComponent<CatPose>();
    cat->AddComponent<CatPose>();
}

}  // namespace pet::petscene
