/*
 * Checks how the main and current cameras are chosen, and that the conversions between screen and
 * world agree with each other. The conversions are tested mostly as round trips, so a change to
 * one direction alone shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

// Camera maths goes through several steps of float rounding: a looser tolerance than the default.
void ExpectNear(Vector3 a, Vector3 b) { testsupport::ExpectNear(a, b, 1e-3f); }

struct Cameras : ::testing::Test {
    Runtime rt;
    Camera* Make(const char* name, const char* tag, int depth = 0) {
        auto* go = GameObject::Create(name);
        go->SetTag(tag);
        auto* c = go->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
    // Fixes the screen size that the pixel positions below rely on: its centre is (400, 300).
    void SetUp() override { Screen::SetSize(800, 600); }
};

TEST_F(Cameras, MainIsTheEnabledCameraTaggedMainCameraElseCurrentFallsBackToDepth) {
    Camera* low = Make("low", "Untagged", 1);
    Camera* high = Make("high", "Untagged", 5);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::current(), high);
    Camera* main = Make("main", "MainCamera");
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(Camera::current(), main);
    // A disabled camera no longer counts as main, even though it keeps its tag.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // With main disabled and high inactive, only low is left, although its depth of 1 is the
    // smallest of the two untagged cameras.
    high->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::current(), low);
}

TEST_F(Cameras, ScreenRaysAndWorldPointsAgree) {
    Camera* cam = Make("main", "MainCamera");
    cam->transform()->SetPosition({1, 2, 3});
    cam->transform()->SetRotation(Quaternion::Euler(20, 30, 0));

    // The screen centre looks straight ahead; corners spread by the field of view and aspect.
    Ray centre = cam->ScreenPointToRay(Vector2{400, 300});
    ExpectNear(centre.origin, {1, 2, 3});
    ExpectNear(centre.direction, cam->transform()->forward());
    // The middle of the top edge lies half the vertical field of view above the centre.
    Ray top = cam->ScreenPointToRay(Vector2{400, 600});
    EXPECT_NEAR(Vector3::Angle(top.direction, centre.direction), cam->fieldOfView / 2, 0.01f);

    struct Case {
        Vector3 screen;
    };
    // The third number is the distance in front of the camera; the cases take two opposite corners
    // and an inner point at different depths.
    for (Case c : {Case{{0, 0, 5}}, Case{{800, 600, 2}}, Case{{123, 456, 10}}}) {
        Vector3 world = cam->ScreenToWorldPoint(c.screen);
        ExpectNear(cam->WorldToScreenPoint(world), c.screen);
        Ray r = cam->ScreenPointToRay(c.screen);
        Vector3 toWorld = (world - r.origin).normalized();
        ExpectNear(toWorld, r.direction);
    }
    // One unit against the forward direction gives a negative depth, which is how callers can tell
    // that a point is behind the camera.
    EXPECT_LT(cam->WorldToScreenPoint(Vector3{1, 2, 3} - cam->transform()->forward()).z, 0);  // behind
}

}  // namespace
