#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/GameManager.h"
#include "missions/ErrandSite.h"
#include "tests/support/ReturningPet.h"

namespace cattest {
namespace {

using engine::GameObject;
using engine::Vector3;

// "Pet" for a returning player, with one errand's step switched on as its mission player would.
struct ErrandView : ReturningPet {
    // An errand's camera, switched off with its step until the step comes.
    static GameObject* ViewNamed(const std::string& name) {
        for (engine::Camera* cam : engine::FindObjectsOfType<engine::Camera>(true))
            if (cam->gameObject()->name() == name) return cam->gameObject();
        return nullptr;
    }
    static void SwitchOn(GameObject* go) {
        for (engine::Transform* t = go->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
    }
};

// Each errand view shows what the player handles there, whole and not filling the screen,
// through every pose of its clips: the shirt swaying on the washing line, the letters reacting.
TEST_F(ErrandView, EachViewKeepsItsStepsObjectsInFrameWhileTheyMove) {
    struct Case {
        const char* view;
        const char* object;
    };
    for (Case c : {Case{"MapMission0.LineView", "MapMission0.Shirt"}, Case{"MapMission1.DeskView", "MapMission1.Letter"},
                   Case{"MapMission1.PostView", "MapMission1.Letter2"}}) {
        SCOPED_TRACE(c.view);
        GameObject* view = ViewNamed(c.view);
        ASSERT_TRUE(view);
        engine::Transform* found = view->transform()->parent()->Find(c.object);  // beside it in the step
        ASSERT_TRUE(found);
        GameObject* object = found->gameObject();
        SwitchOn(view);
        SwitchOn(object);
        if (auto* animator = object->GetComponentInChildren<engine::Animator>()) animator->SetTrigger("Wrong");
        engine::Camera* cam = view->GetComponent<engine::Camera>();
        float widest = 0;
        for (int frame = 0; frame < 100; ++frame) {
            Frames(1);
            ASSERT_EQ(engine::Camera::main(), cam);
            const engine::Bounds b = object->GetComponentInChildren<engine::Collider>()->bounds();
            for (int i = 0; i < 8; ++i) {
                const Vector3 corner{(i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                                     (i & 4) ? b.max().z : b.min().z};
                const Vector3 p = cam->WorldToScreenPoint(corner);
                ASSERT_TRUE(p.z > 0.3f && p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720)
                    << "frame " << frame << ": " << p.x << "," << p.y << " at depth " << p.z;
            }
            for (engine::Transform* part : object->transform()->children()) {  // what is drawn of it
                const Vector3 p = cam->WorldToScreenPoint(part->position());
                ASSERT_TRUE(p.z > 0.3f && p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720)
                    << part->gameObject()->name() << " at frame " << frame;
            }
            const float w = cam->WorldToScreenPoint(b.max()).x - cam->WorldToScreenPoint(b.min()).x;
            widest = std::max(widest, std::abs(w));
        }
        EXPECT_LT(widest, 640) << "fills the view";
        view->SetActive(false);
    }
}

// An errand starts where it is built, far from the house: the camera comes along with the cat,
// so the first frames show the cat, not the sky on the camera's way there.
TEST_F(ErrandView, TheCameraArrivesWithTheCatAtAnErrandsStart) {
    engine::Rigidbody* cat = pet::GameManager::instance.get()->Cat;
    for (const char* errand : {"MapMission0", "MapMission3"}) {
        SCOPED_TRACE(errand);
        engine::Transform* root = nullptr;
        for (auto* site : engine::FindObjectsOfType<pet::ErrandSite>(true))
            if (site->gameObject()->name() == errand) root = site->transform();
        ASSERT_TRUE(root);
        root->gameObject()->SetActive(true);
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            if (frame < 2) continue;  // the site's start, then the camera's choice
            const Vector3 p = engine::Camera::main()->WorldToScreenPoint(cat->position() + Vector3{0, 0.35f, 0});
            ASSERT_TRUE(p.z > 0 && p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 720)
                << "frame " << frame << ": " << p.x << "," << p.y << " through " << engine::Camera::main()->gameObject()->name();
        }
        root->gameObject()->SetActive(false);
    }
}

}  // namespace
}  // namespace cattest
