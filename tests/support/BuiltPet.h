#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/base/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "game/GameManager.h"
#include "scenes/Scenes.h"

namespace testsupport {

// The real "Pet", built by the game's own scene code (scenes/), on the runner's 1280x720 screen
// over an in-memory store. Not to be mixed up with flowtest::PetScene (tests/support/PetScene.h),
// the hand-built few objects the game manager needs. A fixture sets its store keys, then calls
// Load; each Load starts a runtime of its own, so one test can launch several times.
struct BuiltPet {
    static constexpr double kFrame = 1.0 / 60;  // the runner's default frame
    engine::LogCapture log;
    engine::MemoryProgressStore store;
    std::unique_ptr<engine::Runtime> rt;

    // `frame` is the time of one frame in Frames and Run.
    explicit BuiltPet(double frame = kFrame) : frame_(frame) {
        engine::Prefs::SetStore(&store);
        engine::Screen::SetSize(1280, 720);
    }
    ~BuiltPet() {
        rt.reset();
        engine::Prefs::SetStore(nullptr);
    }
    BuiltPet(const BuiltPet&) = delete;
    BuiltPet& operator=(const BuiltPet&) = delete;

    // Launches "Pet" anew and plays it for `seconds`.
    void Load(double seconds) {
        rt.reset();
        rt = std::make_unique<engine::Runtime>();
        pet::RegisterScenes(*rt);
        ASSERT_TRUE(rt->LoadSceneNow("Pet"));
        Play(seconds);
    }
    void Play(double seconds) { rt->RunFor(seconds, frame_); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Frame(frame_);
    }
    static pet::GameManager& Gm() { return *pet::GameManager::instance.get(); }
    static engine::GameObject* Named(const std::string& name) { return engine::GameObject::Find(name); }
    // Where the main camera shows a world point (origin bottom-left).
    static engine::Vector2 ScreenOf(engine::Vector3 world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A finger's tap on the middle of the named object's collider: a press held one frame and
    // a release, then a second of play.
    void Tap(const std::string& name) {
        rt->scriptedInput().Press(ScreenOf(Named(name)->GetComponent<engine::Collider>()->bounds().center));
        Frames(1);
        rt->scriptedInput().Release();
        Play(1);
    }

private:
    double frame_;
};

}  // namespace testsupport
