#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "kitchen/CameraPickAndDrag2.h"
#include "kitchen/Draggable3DItem.h"
#include "kitchen/SlctItemPopUpDrag.h"
#include "scenes/Scenes.h"

namespace kitchentest {

using engine::GameObject;
using engine::Vector3;

// The playroom as a launch that starts there finds it.
struct PlayroomScene : ::testing::Test {
    engine::LogCapture log;
    engine::MemoryProgressStore store;
    std::unique_ptr<engine::Runtime> rt;
    engine::Camera* cam = nullptr;

    PlayroomScene() {
        engine::Prefs::SetStore(&store);
        engine::Screen::SetSize(1280, 720);
        rt = std::make_unique<engine::Runtime>();
        pet::RegisterScenes(*rt);
        rt->LoadSceneNow(0);
        rt->LoadSceneNow("Playroom");
        rt->RunFor(0.5, 1.0 / 60);
        cam = engine::Camera::main();
    }
    ~PlayroomScene() override {
        rt.reset();
        engine::Prefs::SetStore(nullptr);
    }
    bool OnScreen(Vector3 world) const {
        const Vector3 p = cam->WorldToScreenPoint(world);
        return p.z > cam->nearClipPlane && p.x >= 0 && p.y >= 0 && p.x <= 1280 && p.y <= 720;
    }
    // Every corner of the box from lo to hi.
    void ExpectBoxInView(Vector3 lo, Vector3 hi, const char* what) const {
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
            EXPECT_TRUE(OnScreen(corner)) << what << ": " << corner.x << " " << corner.y << " " << corner.z;
        }
    }
};

TEST_F(PlayroomScene, EveryItemCanBeTouchedWhereItLiesAndNothingCanBeMovedOutOfView) {
    ASSERT_NE(cam, nullptr);
    auto* drag = cam->GetComponent<pet::CameraPickAndDrag2>();
    ASSERT_NE(drag, nullptr);
    ASSERT_TRUE(drag->catMouth);
    ExpectBoxInView(drag->minBounds, drag->maxBounds, "the reduced controller's box");

    auto* ball = GameObject::Find("Ball")->GetComponent<pet::Draggable3DItem>();
    ExpectBoxInView(Vector3::Max(ball->moveBounds.min(), {-1e9f, ball->groundY, -1e9f}), ball->moveBounds.max(),
                    "the ball's box");
    // The select items slide over the floor wherever the finger finds it.
    const engine::Bounds floor = GameObject::Find("Floor")->GetComponent<engine::Collider>()->bounds();
    ExpectBoxInView({floor.min().x, floor.max().y, floor.min().z}, floor.max(), "the floor's top");
    EXPECT_EQ(pet::SlctItemPopUpDrag::allItems.get().size(), 2u);

    for (const char* name : {"Biscuit", "Cup", "Block", "Ball", "Cushion", "ToyCar"}) {
        SCOPED_TRACE(name);
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(OnScreen(go->transform()->position()));
        // Nothing stands between the camera and the item.
        const Vector3 p = cam->WorldToScreenPoint(go->transform()->position());
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(cam->ScreenPointToRay(engine::Vector2{p.x, p.y}), hit));
        EXPECT_EQ(hit.collider->gameObject(), go);
    }
    EXPECT_TRUE(OnScreen(drag->catMouth->position()));
    // The food on the table is held at about the depth it lies at: the mouth is within reach
    // there, and above the table, so that the table is not in the way.
    const Vector3 eye = cam->transform()->position();
    const Vector3 food = GameObject::Find("Biscuit")->transform()->position();
    EXPECT_LT(std::abs(Vector3::Distance(eye, drag->catMouth->position()) - Vector3::Distance(eye, food)),
              drag->snapDistance / 4);
    EXPECT_GT(drag->catMouth->position().y, food.y);
    for (const engine::LogLine& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

}  // namespace kitchentest
