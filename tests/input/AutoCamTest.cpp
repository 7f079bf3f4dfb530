#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "input/AutoCam.h"
#include "input/CameraDragZone.h"
#include "tests/support/CatFixture.h"

namespace cattest {
namespace {

using engine::Quaternion;
using pet::AutoCam;

// A rig (root, pivot, camera) following a floating body; a look-around zone in the middle of
// the screen (440..840 x 160..560 pixels).
struct AutoCamTest : CatTest {
    struct Rig {
        AutoCam* cam;
        engine::Rigidbody* target;
    };

    Rig MakeRig(Vector3 at, Vector3 rigAt) {
        engine::Rigidbody* target = Body("Target", at);
        GameObject* root = At("Rig", rigAt);
        GameObject* pivot = At("Pivot", rigAt + Vector3{0, 1, 0}, root);
        At("Camera", rigAt + Vector3{0, 2, -4}, pivot)->AddComponent<engine::Camera>();
        auto* cam = root->AddComponent<AutoCam>();
        cam->m_AutoTargetPlayer = false;
        cam->m_Target = target->transform();
        return {cam, target};
    }
    AutoCam* Zone(AutoCam* controller) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* zone = GameObject::Create("DragZone", canvas->transform());
        auto* rect = zone->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {400, 400};
        zone->AddComponent<engine::Image>();
        zone->AddComponent<pet::CameraDragZone>()->cameraController = controller;
        return controller;
    }
    static float Yaw(const engine::Transform* t) {
        Vector3 f = t->forward();
        return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
    }
};

TEST_F(AutoCamTest, FindsItsCameraAndPivotAndATargetByTag) {
    GameObject* player = At("Cat", {3, 0, 0});
    player->SetTag("Player");
    GameObject* root = At("Rig", {});
    GameObject* pivot = At("Pivot", {0, 1, 0}, root);
    GameObject* camera = At("Camera", {0, 2, -4}, pivot);
    camera->AddComponent<engine::Camera>();
    camera->SetActive(false);  // a camera switched off for now is still the rig's
    auto* cam = root->AddComponent<AutoCam>();
    Frames(1);
    EXPECT_EQ(cam->m_Cam.get(), camera->transform());
    EXPECT_EQ(cam->m_Pivot.get(), pivot->transform());
    EXPECT_EQ(cam->m_Target.get(), player->transform());
    EXPECT_FALSE(cam->targetRigidbody);  // none on the target
    Run(2);
    EXPECT_NEAR(root->transform()->position().x, 3, 0.01f);  // follows
    EXPECT_EQ(root->transform()->rotation(), Quaternion::identity());  // but never turns without a body
}

TEST_F(AutoCamTest, ATargetAtRestIsTurnedToThreeTimesAsFastAsAMovingOne) {
    Rig rest = MakeRig({0, 0, 0}, {0, 0, 0});
    Rig moving = MakeRig({40, 0, 0}, {40, 0, 0});
    for (Rig* r : {&rest, &moving}) {
        r->cam->m_SpinTurnLimit = 0;  // full turning rate from the first step
        r->cam->m_MoveSpeed = 0;
        r->target->SetRotation(Quaternion::Euler(0, 90, 0));
    }
    moving.target->SetLinearVelocity({2, 0, 0});
    Frames(1);
    const float atRest = Quaternion::Angle(Quaternion::identity(), rest.cam->transform()->rotation());
    const float walking = Quaternion::Angle(Quaternion::identity(), moving.cam->transform()->rotation());
    EXPECT_GT(walking, 0.5f);
    EXPECT_NEAR(atRest / walking, 3, 0.1f);
}

TEST_F(AutoCamTest, ASpinningTargetStopsTheTurningWhichRecoversSlowlyOnceTheSpinSlows) {
    // The limit reads the spin's size: a spin to the left counts as much as one to the right.
    for (float direction : {1.0f, -1.0f}) {
        SCOPED_TRACE(direction > 0 ? "spinning left" : "spinning right");
        const Vector3 at{direction > 0 ? 0.0f : 20.0f, 0, 0};  // apart, so the bodies never meet
        Rig r = MakeRig(at, at);
        r.cam->m_CurrentTurnAmount = 1;
        float yaw = 0;
        auto spin = [&](float degreesPerSecond, double seconds) {
            for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
                yaw += direction * degreesPerSecond * static_cast<float>(kFrame);
                r.target->SetRotation(Quaternion::Euler(0, yaw, 0));
                Frames(1);
            }
        };
        spin(20, 0.5);
        EXPECT_GT(r.cam->m_CurrentTurnAmount, 0.95f);
        spin(180, 0.3);  // past 90 degrees per second: down within the 0.1 s smoothing
        EXPECT_LT(r.cam->m_CurrentTurnAmount, 0.05f);
        const Quaternion before = r.cam->transform()->rotation();
        spin(180, 0.5);
        EXPECT_LT(Quaternion::Angle(before, r.cam->transform()->rotation()), 1.0f);
        spin(80, 2);  // between 67.5 and 90: a share of the rate
        EXPECT_NEAR(r.cam->m_CurrentTurnAmount, (80 - 90) / (67.5f - 90), 0.05f);
        spin(30, 0.3);  // below 67.5: back towards 1, with 1 s smoothing
        EXPECT_LT(r.cam->m_CurrentTurnAmount, 0.8f);
        spin(30, 4);
        EXPECT_GT(r.cam->m_CurrentTurnAmount, 0.95f);
        r.cam->gameObject()->SetActive(false);
    }
}

TEST_F(AutoCamTest, ADragInTheZoneOrbitsTheRigAboutTheTargetUntilThePointerLeavesIt) {
    Rig r = MakeRig({0, 0, 0}, {0, 0, -5});
    r.cam->m_MoveSpeed = 0;
    Zone(r.cam);
    r.target->SetRotation(Quaternion::Euler(0, 120, 0));
    Frames(1);
    auto& pointer = rt->scriptedInput();
    pointer.Press({640, 360});
    Frames(1);
    ASSERT_TRUE(r.cam->isDragging);
    const Quaternion start = r.cam->transform()->rotation();
    pointer.MoveTo({740, 360});  // 100 pixels right: 20 degrees clockwise seen from above
    Frames(1);
    const float a = 20 * engine::Mathf::Deg2Rad;
    Vector3 p = r.cam->transform()->position();
    EXPECT_NEAR(p.x, -5 * std::sin(a), 1e-3f);
    EXPECT_NEAR(p.z, -5 * std::cos(a), 1e-3f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(Yaw(r.cam->transform()), 20), 0, 0.05f);

    // Let go over the zone: the mouse has not left it, the drag stays on; nothing turns.
    pointer.Release();
    Frames(1);
    const Quaternion dragged = r.cam->transform()->rotation();
    r.cam->m_MoveSpeed = 3;
    Run(1);
    EXPECT_TRUE(r.cam->isDragging);
    EXPECT_EQ(r.cam->transform()->rotation(), dragged);
    EXPECT_LT(r.cam->transform()->position().magnitude(), 1.0f);  // it still moves with the target

    pointer.MoveTo({1200, 700});  // out of the zone
    Frames(1);
    EXPECT_FALSE(r.cam->isDragging);
    // No return to the pose before the drag: turning resumes from where the drag left the rig.
    const float yaw = Yaw(r.cam->transform());
    EXPECT_GT(yaw, 20.1f);
    EXPECT_LT(yaw, 35.0f);
    EXPECT_EQ(r.cam->originalRotation, start);
    Run(2);
    EXPECT_NEAR(Yaw(r.cam->transform()), 120, 5);  // turned to the target's heading
}

}  // namespace
}  // namespace cattest
