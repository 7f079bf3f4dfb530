#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pointer/ColliderPresses.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "tests/support/PointerSteps.h"
#include "tools/HandheldTool.h"

namespace toolstest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr double kFrame = 0.02;  // one physics step per frame
constexpr float kToolSize = 0.2f;

// The smallest bath or kitchen: a camera at (0, 1, -5) looking along +z and tools resting in
// front of it on kinematic bodies.
struct ToolTest : ::testing::Test, testsupport::PointerSteps<ToolTest> {
    engine::LogCapture log;
    engine::MemoryProgressStore store;
    std::unique_ptr<engine::Runtime> rt;
    engine::Camera* cam = nullptr;

    ToolTest() {
        engine::Prefs::SetStore(&store);
        engine::Screen::SetSize(800, 600);
        rt = std::make_unique<engine::Runtime>();
        rt->Get<engine::ColliderPresses>();  // presses on the tools' colliders, as in the game
        auto* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 1, -5});
        cam = camera->AddComponent<engine::Camera>();
    }
    ~ToolTest() override {
        rt.reset();
        engine::Prefs::SetStore(nullptr);
        engine::Screen::SetSize(1280, 720);
    }

    // A tool of class T on a 0.2 box with a kinematic body, its rest pose where it lies.
    template <class T>
    T* Tool(const std::string& name, Vector3 at = {0, 0.6f, 0}, engine::Quaternion rest = {}) {
        auto* origin = GameObject::Create(name + "Origin");
        origin->transform()->SetPositionAndRotation(at, rest);
        auto* go = GameObject::Create(name);
        go->transform()->SetPositionAndRotation(at, rest);
        go->AddComponent<engine::BoxCollider>()->SetSize({kToolSize, kToolSize, kToolSize});
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        auto* tool = go->AddComponent<T>();
        tool->knifeOrigin = origin->transform();
        return tool;
    }
    static engine::Rigidbody* Body(const engine::Component* c) { return c->GetComponent<engine::Rigidbody>(); }

    engine::BoxCollider* Box(const std::string& name, Vector3 at, Vector3 size, const std::string& tag = "Untagged",
                             bool trigger = true) {
        auto* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }

    // Picks the tool and waits for the lift to end.
    void Grab(const pet::HandheldTool* tool) {
        Press(Body(tool)->position());
        for (int i = 0; i < 30 && !tool->dragging(); ++i) Frames(1);
        ASSERT_TRUE(tool->dragging()) << "the lift of " << tool->name() << " did not end";
    }
    // Lets go and waits for the tool to be back at rest.
    void LetGo() {
        Release();
        Frames(40);
    }

    int Key(const char* key) const { return store.GetInt(key); }
    int OneShots(const char* clip) {
        return rt->Get<engine::AudioOutput>().recording().Count(engine::AudioEventKind::OneShot, clip);
    }
};

}  // namespace toolstest
