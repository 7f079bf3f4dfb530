/*
 * Plays close-up script commands through the real parser and executor, and checks where the camera
 * stands and looks when each picture is taken. A screenshot hook records the camera's pose in
 * place of saving a file, so the tests can compare it with hand-worked positions and then check
 * that the camera is back where it began.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner/Executor.h"
#include "app/runner/Script.h"
#include "app/runner/Transcript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace pet::runner {
namespace {

using engine::Vector3;

// A camera and a subject turned a quarter to the right; the window's picture saving stands in
// as a hook that notes where the camera was and where it looked.
struct CloseUps : ::testing::Test {
    engine::Runtime rt;
    engine::Transform* eye = nullptr;
    engine::Transform* subject = nullptr;
    struct Shot {
        std::string file;
        Vector3 at, looking;
    };
    // Each pose is copied during the hook call, because the camera has been moved back by the time
    // Play returns.
    std::vector<Shot> shots;
    std::ostringstream out;

    CloseUps() {
        auto* camera = engine::GameObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        eye = camera->transform();
        eye->SetPosition({0, 5, -10});
        subject = engine::GameObject::Create("Cat")->transform();
        subject->SetPosition({1, 0, 2});
        subject->SetEulerAngles({0, 90, 0});
    }
    // Returns the executor's result: 0 when the script succeeds, 1 when a command fails. The
    // transcript text piles up in out over successive calls.
    int Play(const std::string& text) {
        Transcript transcript(out);
        ExecutorHooks hooks;
        hooks.screenshot = [this](const std::string& path, std::string&) {
            shots.push_back({path, eye->position(), eye->forward()});
            return true;
        };
        Executor executor(rt, transcript, 60, hooks);
        return executor.Run(ParseScript(text));
    }
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CloseUps, TheCameraLooksAtTheSubjectFromTheSideAskedAndGoesBack) {
    ASSERT_EQ(Play("close-up Cat front f.png\nclose-up Cat back b.png\nclose-up Cat side s.png\nclose-up Cat above a.png\n"),
              0)
        << out.str();
    ASSERT_EQ(shots.size(), 4u);
    const Vector3 middle{1, 0.45f, 2};
    // The subject's forward is +x, its right -z.
    const Vector3 from[] = {{3, 0.8f, 2}, {-1, 0.95f, 2}, {1, 0.8f, 0}, {0.4f, 2.45f, 2}};
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(shots[i].file);
        ExpectNear(shots[i].at, from[i]);
        ExpectNear(shots[i].looking, (middle - from[i]).normalized());
    }
    ExpectNear(eye->position(), {0, 5, -10});
    ExpectNear(eye->forward(), {0, 0, 1});
}

TEST_F(CloseUps, AnUnknownSideOrSubjectFailsWithoutMovingTheCamera) {
    // Each line has one fault only: a known subject with a bad side, then a good side with an
    // unknown subject.
    for (const char* line : {"close-up Cat under u.png\n", "close-up Dog front d.png\n"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Play(line), 1);
        ExpectNear(eye->position(), {0, 5, -10});
    }
    EXPECT_TRUE(shots.empty());
    EXPECT_NE(out.str().find("SIDE is front, back, side or above, not 'under'"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("no object named 'Dog'"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace pet::runner
