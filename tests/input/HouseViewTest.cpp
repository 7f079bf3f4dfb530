#include "input/HouseView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "game/IsDragging.h"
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

    HouseViewTest() {
        view = rig->AddComponent<pet::HouseView>();
        view->cat = cat->transform();
        view->camera = camera;
        view->home = {0, 4.5f, -4};
        view->keepSize = cloud->transform();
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
    CatTo({9, 0, 5.1f});  // between the lines: still the counter, its aim at the limit
    Run(2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 22);
    EXPECT_NEAR(AimX(), 3.5f, 0.05f);
    CatTo({0, 0, 4.5f});
    Run(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 55);
    EXPECT_FLOAT_EQ(cloud->transform()->localScale().x, 1);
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
