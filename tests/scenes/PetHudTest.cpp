#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/math/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "input/InteractableItem.h"
#include "kitchen/CameraPickAndDrag.h"
#include "game/GameManager.h"
#include "game/store/StoreManager.h"
#include "game/Thinking.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "tests/support/SightLine.h"
#include "tests/support/BuiltPet.h"

namespace hudtest {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr double kFrame = 1.0 / 60;
constexpr float kWidth = 1280, kHeight = 720;
// The banners take 320x50 pixels at both top corners (origin bottom-left).
const engine::Rect kBanners[] = {{0, kHeight - 50, 320, 50}, {kWidth - 320, kHeight - 50, 320, 50}};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The HUD's controls where a finger finds them: every active button of the game's canvas, the
// stick and the settings gear.
std::vector<std::pair<std::string, engine::Rect>> HudControls() {
    std::vector<std::pair<std::string, engine::Rect>> rects;
    engine::Transform* canvas = GameObject::Find("Canvas")->transform();
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
        GameObject* go = button->gameObject();
        if (go->transform()->IsChildOf(canvas) || go->name() == "SettingsGear")
            rects.emplace_back(go->name(), go->GetComponent<engine::RectTransform>()->ScreenRect());
    }
    if (GameObject* stick = GameObject::Find("Joystick"))
        rects.emplace_back("Joystick", stick->GetComponent<engine::RectTransform>()->ScreenRect());
    return rects;
}

// The screen rectangle of a body's collider as the main camera sees it (origin bottom-left).
engine::Rect OnScreen(GameObject* go) {
    const engine::Bounds b = go->GetComponent<engine::Collider>()->bounds();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 corner{(i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                                     (i & 4) ? b.max().z : b.min().z};
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// "Pet" as the game builds it, for a returning player whose buttons all work.
struct PetHud : ::testing::Test, testsupport::BuiltPet {
    PetHud() {
        store.SetInt("Checker", 1);
        store.SetInt("Cloud", 1);
        store.SetInt("TotalCash", 200);
        Load(0.5);
    }
    static std::string Name(GameObject* go) { return go ? go->name() : "nothing"; }
    static engine::Rect RectOf(GameObject* go) { return go->GetComponent<engine::RectTransform>()->ScreenRect(); }
    // What a press at the middle of the element reaches: the element itself or one of its parts.
    static bool OnTop(GameObject* go) {
        GameObject* top = engine::EventSystem::current()->RaycastTop(RectOf(go).center());
        return top && top->transform()->IsChildOf(go->transform());
    }
};

// With the HUD alone and with each panel open: every button the player can see is clear of the
// banners and is what a press on it reaches; the HUD's buttons behind an open panel are covered.
TEST_F(PetHud, EveryButtonIsClearOfTheBannersAndOnTopUnlessAPanelCoversIt) {
    ASSERT_TRUE(engine::EventSystem::current());
    for (const char* panel : {"", "Map", "Store", "AdPan", "Celeb", "Loading", "Fade", "SettingsPanel"}) {
        SCOPED_TRACE(std::string("panel ") + panel);
        GameObject* open = nullptr;
        if (*panel) {
            engine::Transform* t = GameObject::Find("Canvas")->transform()->Find(panel);
            ASSERT_TRUE(t);
            open = t->gameObject();
            open->SetActive(true);
        }
        rt->Frame(kFrame);
        int buttons = 0;
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
            GameObject* go = button->gameObject();
            SCOPED_TRACE(go->name());
            const engine::Rect r = RectOf(go);
            for (const engine::Rect& banner : kBanners) EXPECT_FALSE(Overlap(r, banner));
            const bool onPanel = open && go->transform()->IsChildOf(open->transform());
            const bool behind = open && !onPanel && RectOf(open).Contains(r.center()) && go->name().rfind("Settings", 0) != 0;
            if (behind)
                EXPECT_FALSE(OnTop(go)) << "drawn over the open panel";
            else
                EXPECT_TRUE(OnTop(go)) << "covered by " << Name(engine::EventSystem::current()->RaycastTop(r.center()));
            ++buttons;
        }
        EXPECT_GE(buttons, 6);
        if (open) open->SetActive(false);
    }
}


// Everything the player handles in the kitchen lies on screen where no HUD control (nor the offer
// of an ad at 0 coins) covers it: a
// tap reaches each fixture, and a press on each loose item picks up that item and not another in
// front of it; also with the fridge open and filled from the store (its door shelves stand in
// front of its compartment).
TEST_F(PetHud, EveryFixtureAndLooseItemInTheKitchenCanBeTouchedWhereItIs) {
    const pet::CameraPickAndDrag* drag = pet::CameraPickAndDrag::Instance.get().get();
    ASSERT_TRUE(drag);
    auto reachable = [](GameObject* go, engine::LayerMask layers) {
        SCOPED_TRACE(go->name());
        engine::Camera* cam = engine::Camera::main();
        engine::Collider* solid = go->GetComponentInChildren<engine::Collider>();
        ASSERT_TRUE(solid);
        const engine::Vector3 p = cam->WorldToScreenPoint(solid->bounds().center);
        ASSERT_GT(p.z, 0);
        ASSERT_TRUE(p.x > 0 && p.x < kWidth && p.y > 0 && p.y < kHeight) << p.x << "," << p.y;
        for (const engine::Rect& banner : kBanners) EXPECT_FALSE(banner.Contains({p.x, p.y}));
        EXPECT_EQ(Name(engine::EventSystem::current()->RaycastTop({p.x, p.y})), "nothing");
        // Nor is it shut inside a drawn box.
        for (engine::MeshFilter* shape : engine::FindObjectsOfType<engine::MeshFilter>()) {
            auto* look = shape->gameObject()->GetComponent<engine::Renderer>();
            if (!look || !look->isActiveAndEnabled() || !shape->sharedMesh() || shape->sharedMesh()->name != "Cube") continue;
            const engine::Vector3 q = shape->transform()->InverseTransformPoint(solid->bounds().center);
            const engine::Vector3 lo = shape->sharedMesh()->boundsMin(), hi = shape->sharedMesh()->boundsMax();
            EXPECT_FALSE(q.x > lo.x && q.x < hi.x && q.y > lo.y && q.y < hi.y && q.z > lo.z && q.z < hi.z &&
                         !shape->transform()->IsChildOf(go->transform()))
                << "drawn inside " << shape->gameObject()->name();
        }
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(cam->ScreenPointToRay({p.x, p.y}), hit, 100, layers,
                                             engine::QueryTriggerInteraction::Ignore));
        EXPECT_TRUE(hit.collider->transform()->IsChildOf(go->transform())) << "hit " << hit.collider->gameObject()->name();
    };
    // The offer of an ad at 0 coins stays up until it is taken: it must leave all of it free.
    GameObject* offer = GameObject::Find("Canvas")->transform()->Find("AdPan")->gameObject();
    offer->SetActive(true);
    for (auto& [control, rect] : HudControls()) {
        if (GameObject::Find(control)->transform()->IsChildOf(offer->transform())) continue;
        EXPECT_FALSE(Overlap(RectOf(offer), rect)) << "the ad offer over " << control;
    }
    for (bool fridgeOpen : {false, true}) {
        SCOPED_TRACE(fridgeOpen ? "fridge open" : "fridge shut");
        if (fridgeOpen) {
            Tap("FridgeDoor");
            ASSERT_EQ(store.GetInt("FridgeDoor"), 1);
            auto stores = engine::FindObjectsOfType<pet::StoreManager>(true);
            ASSERT_EQ(stores.size(), 1u);
            for (int ware = 0; ware < 6; ++ware) stores[0]->PurchaseItem(ware);
            rt->RunFor(1, kFrame);
        }
        int fixtures = 0, items = 0;
        for (pet::InteractableItem* fixture : engine::FindObjectsOfType<pet::InteractableItem>()) {
            GameObject* go = fixture->gameObject();
            if (go->CompareTag("Pool") || go->CompareTag("Null")) continue;  // seen from the pool side
            reachable(go, engine::Physics::DefaultRaycastLayers);
            ++fixtures;
        }
        for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>()) {
            GameObject* go = body->gameObject();
            if (!drag->draggableLayer.Contains(go->layer())) continue;
            reachable(go, drag->draggableLayer);
            ++items;
        }
        EXPECT_GE(fixtures, 11);
        EXPECT_GE(items, fridgeOpen ? 16 : 6) << "the shut fridge's food is off";
    }
}

// Each home step's hint hovers over what the step is about, where the house camera (or, for the
// bath at the pool, the camera at the pool) shows it.
TEST_F(PetHud, EachHomeStepsHintHoversOverWhatTheStepIsAbout) {
    struct Case {
        int step;
        const char* hint;
        const char* over;
    };
    for (Case c : {Case{0, "MatHint", "MatZone"}, Case{1, "DoorHint", "HomeDoor"}, Case{2, "FoodHint", "FoodZone"},
                   Case{3, "FeedHint", "FridgeUnit"}, Case{4, "BathHint", "PoolZone"}}) {
        SCOPED_TRACE(c.hint);
        pet::GameManager* gm = pet::GameManager::instance.get().get();
        for (size_t i = 0; i < gm->CatMission.size(); ++i) gm->CatMission[i]->SetActive(static_cast<int>(i) == c.step);
        rt->Frame(kFrame);
        GameObject* hint = GameObject::Find(c.hint);
        GameObject* over = GameObject::Find(c.over);
        ASSERT_TRUE(hint && over);
        engine::Vector3 d = hint->transform()->position() - over->transform()->position();
        EXPECT_LT(std::hypot(d.x, d.z), 0.7f);
        EXPECT_GT(d.y, 0.5f);
        if (c.step == 4) continue;  // at the pool, out of the house camera's sight
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(hint->transform()->position());
        EXPECT_TRUE(p.z > 0 && p.x > 0 && p.x < kWidth && p.y > 0 && p.y < kHeight) << p.x << "," << p.y;
    }
}

// The wish the cat thinks of shows over its cloud, whichever way the cat faces, to the house
// camera behind it and to the tutorial's camera in front.
TEST_F(PetHud, TheCatsWishShowsOverItsCloudFromEitherCamera) {
    pet::GameManager* gm = pet::GameManager::instance.get().get();
    pet::Thinking* thinking = GameObject::Find("Thinking")->GetComponent<pet::Thinking>();
    GameObject* cloud = thinking->Cloud.get();
    ASSERT_TRUE(gm && cloud && thinking->Camera && thinking->Pos);
    cloud->SetActive(true);
    ASSERT_EQ(thinking->Items.size(), 2u);
    for (auto& wish : thinking->Items) wish->SetActive(true);
    for (float facing : {0.0f, 90.0f, 180.0f}) {
        SCOPED_TRACE("cat turned " + std::to_string(facing));
        gm->Cat->gameObject()->transform()->SetRotation(engine::Quaternion::Euler(0, facing, 0));
        // The house camera, and the tutorial's where it starts and where it is moved up close.
        for (GameObject* camera : {GameObject::Find("Main Camera"), thinking->Camera.get(), thinking->Pos.get()}) {
            SCOPED_TRACE(camera->name());
            const engine::Vector3 eye = camera->transform()->position();
            for (auto& wish : thinking->Items) {
                SCOPED_TRACE(wish->name());
                const engine::Vector3 at = wish->transform()->position();
                for (const char* puff : {"CloudPuff0", "CloudPuff1", "CloudPuff2"})
                    EXPECT_FALSE(testsupport::SphereBlocks(GameObject::Find(puff), eye, at)) << "hidden by " << puff;
            }
        }
    }
}

// What the player handles in a mini-game lies clear of the HUD's controls: the bath's tools
// and their shelves at the pool, the errands' puzzle pieces and slots, the bakery's cakes, plate
// and cart.
TEST_F(PetHud, NoPlayPieceLiesOverAHudControl) {
    pet::GameManager* gm = pet::GameManager::instance.get().get();
    {
        SCOPED_TRACE("the bath at the pool");
        for (size_t i = 0; i < gm->CatMission.size(); ++i) gm->CatMission[i]->SetActive(i == 4);
        gm->Cat->SetPosition(GameObject::Find("PoolZone")->transform()->position() + engine::Vector3{0, -0.45f, 0});
        rt->RunFor(0.5, kFrame);
        ASSERT_TRUE(GameObject::Find("BathSetUp"));
        int pieces = 0;
        for (const char* name : {"BathTray", "BathTrayRight", "ShampoGreen", "ShampoPink", "ShampoYellow", "RubberDuck",
                                 "SoapPink", "SoapRed", "BathItem", "Dryer"}) {
            GameObject* go = GameObject::Find(name);
            ASSERT_TRUE(go) << name;
            const engine::Rect r = OnScreen(go);
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= kWidth && r.y + r.height <= kHeight) << name;
            for (auto& [control, rect] : HudControls())
                EXPECT_FALSE(Overlap(r, rect)) << name << " over " << control << ": " << r.x << "," << r.y << " " << r.width << "x" << r.height;
            ++pieces;
        }
        EXPECT_EQ(pieces, 10);
    }
    for (const char* board : {"MapMission0.PuzzleBoard", "MapMission1.ShapeBoard", "MapMission3.BakeryBoard"}) {
        SCOPED_TRACE(board);
        GameObject* go = GameObject::Find(board);
        if (!go) {  // boards wait switched off with their step's props
            for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>(true))
                if (canvas->gameObject()->name() == board) go = canvas->gameObject();
        }
        ASSERT_TRUE(go);
        for (engine::Transform* t = go->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
        rt->Frame(kFrame);
        int pieces = 0;
        for (engine::Transform* child : go->transform()->children()) {  // parts of a piece go with it
            GameObject* piece = child->gameObject();
            auto* image = piece->GetComponent<engine::Image>();
            if (!image || piece->name().find("Backdrop") != std::string::npos) continue;
            const engine::Rect r = image->rectTransform()->ScreenRect();
            for (auto& [control, rect] : HudControls())
                EXPECT_FALSE(Overlap(r, rect)) << piece->name() << " over " << control;
            ++pieces;
        }
        EXPECT_GE(pieces, 3);
    }
}

}  // namespace
}  // namespace hudtest
