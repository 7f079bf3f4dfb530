#include "input/HouseView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "game/IsDragging.h"
#include "kitchen/PickAndDragCore.h"
#include "tests/support/CatFixture.h"

namespace cattest {
namespace {

// The house rig at its place, its camera and a cat at the basket.
struct HouseViewTest : CatTest {
    GameObject* rig = At("Cam", {0, 4.5f, -4});
    engine::Camera* camera = At("Main Camera", {0, 4.5f, -4}, rig)->AddComponent<engine::Camera>();
    GameObject* cat = At("Cat", {0, 0, 3});
    GameObject* cloud = At("Cloud", {0, 2.2f, 3}, cat);
    pet::HouseView* view = nullptr;
    pet::PickAndDragCore* drag = camera->gameObject()->AddComponent<pet::PickAndDragCore>();

    HouseViewTest() {
        view = rig->AddComponent<pet::HouseView>();
        view->cat = cat->transform();
        view->camera = camera;
        view->home = {0, 4.5f, -4};
        view->keepSize = cloud->transform();
        drag->minBounds = {-6.3f, 0.45f, 3};
        drag->maxBounds = {6.3f, 2.8f, 7.45f};
        view->drag = drag;
        Frames(1);
    }
    void CatTo(Vector3 p) { cat->transform()->SetPosition(p); }
    // Where the view's middle meets the counter's depth, on the floor plan.
    float AimX() const {
        const Vector3 f = rig->transform()->forward();
        return f.x / f.z * (7.5f + 4);
    }
};

TEST_F(HouseViewTest, TurnsToTheCounterWithTheCatAndBackWithoutFlickeringAtTheLine) {
    EXPECT_FLOAT_EQ(camera->fieldOfView, 55);
    CatTo({2, 0, 6});
    Run(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 22);
    EXPECT_NEAR(AimX(), 2, 0.05f);
    // The cloud keeps its size on screen: shrunk as the view narrows.
    EXPECT_NEAR(cloud->transform()->localScale().x, std::tan(11 * 0.0174533f) / std::tan(27.5f * 0.0174533f), 1e-4f);
    EXPECT_EQ(rig->transform()->position(), (Vector3{0, 4.5f, -4}));  // it turns, never moves
    // The drag's box is what the counter view shows: around its aim, from its front back.
    EXPECT_NEAR(drag->minBounds.x, 2 - 2.6f, 0.05f);
    EXPECT_NEAR(drag->maxBounds.x, 2 + 2.6f, 0.05f);
    EXPECT_FLOAT_EQ(drag->minBounds.z, 6.5f);
    EXPECT_FLOAT_EQ(drag->maxBounds.z, 7.45f);
    CatTo({9, 0, 5.1f});  // between the lines: still the counter, its aim at the limit
    Run(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 22);
    EXPECT_NEAR(AimX(), 3.5f, 0.05f);
    CatTo({0, 0, 4.5f});
    Run(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 55);
    EXPECT_FLOAT_EQ(cloud->transform()->localScale().x, 1);
    EXPECT_EQ(drag->minBounds, (Vector3{-6.3f, 0.45f, 3}));
    EXPECT_EQ(drag->maxBounds, (Vector3{6.3f, 2.8f, 7.45f}));
}

TEST_F(HouseViewTest, StandsStillWhileAnItemIsHeldAndAwayFromHome) {
    pet::IsDragging::IsDraggingItem = true;
    CatTo({1, 0, 6});
    Run(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 55);
    pet::IsDragging::IsDraggingItem = false;
    rig->transform()->SetPosition({0, 3.5f, -20});  // the pool's place
    const auto turned = rig->transform()->rotation();
    Run(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 55);
    EXPECT_EQ(rig->transform()->rotation(), turned);
}

}  // namespace
}  // namespace cattest
