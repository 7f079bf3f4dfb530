/*
 * Gives cat tests a running engine with a private progress store, a fixed screen size and a sound
 * manager, so each test starts from a known state. A test builds its bodies and trigger volumes
 * with the static helpers, steps time with Frames or Run, then reads the results back through Key,
 * Sounds and Logged. Prefs refers to the fixture's own store, which ties the order of set-up and
 * teardown.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "game/AudioManager.h"

namespace cattest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr double kFrame = 0.02;  // one physics step per frame

// A launch over an in-memory store, with named sounds and small builders for bodies and volumes.
struct CatTest : ::testing::Test {
    // The log and the store are declared before the runtime, so they are also destroyed after it.
    engine::LogCapture log;
    engine::MemoryProgressStore store;
    std::unique_ptr<engine::Runtime> rt;

    // The store and screen size are in place before the runtime exists, so whatever it builds
    // finds them.
    CatTest() {
        engine::Prefs::SetStore(&store);
        engine::Screen::SetSize(1280, 720);
        rt = std::make_unique<engine::Runtime>();
        auto* sounds = GameObject::Create("AudioManager")->AddComponent<pet::AudioManager>();
        // Each sound's key is also its clip's name, so Sounds("Click") counts plays of the entry
        // "Click".
        for (const char* s : {"One", "Two", "Digging", "Click"}) sounds->soundDict[s] = {s, engine::AudioClip(s, 0.5f), 1};
    }
    // The runtime is torn down first, while Prefs can still reach the store.
    ~CatTest() override {
        rt.reset();
        engine::Prefs::SetStore(nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Frame(kFrame);
    }
    // Run(1) comes to 50 frames of 0.02 s.
    void Run(double seconds) { rt->RunFor(seconds, kFrame); }
    int Key(const char* key) const { return store.GetInt(key); }
    // Counts one-shot events only; a clip played in another way does not show up here.
    int Sounds(const char* clip) {
        return rt->Get<engine::AudioOutput>().recording().Count(engine::AudioEventKind::OneShot, clip);
    }
    // The whole text has to match, at whatever log level.
    bool Logged(const std::string& text) const {
        for (auto& line : log.lines())
            if (line.text == text) return true;
        return false;
    }

    // Hands its argument back, so a creation can be wrapped in place.
    static GameObject* Off(GameObject* go) {
        go->SetActive(false);
        return go;
    }
    // The position is set after parenting and in world space, so a parent's own offset does not
    // shift the object.
    static GameObject* At(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->transform()->SetPosition(position);
        return go;
    }
    static engine::BoxCollider* Volume(const std::string& name, const std::string& tag, Vector3 position, Vector3 size) {
        GameObject* go = At(name, position);
        go->SetTag(tag);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return box;
    }
    // A cat-sized capsule body that floats where it is put (no gravity, upright).
    static engine::Rigidbody* Body(const std::string& name, Vector3 position) {
        GameObject* go = At(name, position);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.1f);
        capsule->SetDirection(2);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        return body;
    }
};

}  // namespace cattest
