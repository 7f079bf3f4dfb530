#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioOutput.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "kitchen/CameraPickAndDrag.h"
#include "kitchen/FridgeSlotManager.h"
#include "tests/support/PointerSteps.h"

namespace kitchentest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr double kFrame = 0.02;  // one physics step per frame
constexpr int kItemLayer = 8;
constexpr float kItemSize = 0.2f;

// A fridge slot manager with its trigger volume (4 x 1 x 1) and its slots, slot i at local x = i.
struct Fridge {
    pet::FridgeSlotManager* manager;
    std::vector<engine::Transform*> slots;
};

// A kitchen reduced to what a drag needs: a camera at (0, 1, -5) looking along +z with the
// controller on it, a floor whose top is y = 0, and items on their own layer.
struct KitchenTest : ::testing::Test, testsupport::PointerSteps<KitchenTest> {
    engine::LogCapture log;
    engine::MemoryProgressStore store;
    std::unique_ptr<engine::Runtime> rt;
    engine::Camera* cam = nullptr;
    pet::CameraPickAndDrag* drag = nullptr;

    KitchenTest() {
        engine::Prefs::SetStore(&store);
        engine::Screen::SetSize(800, 600);
        rt = std::make_unique<engine::Runtime>();
        auto* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 1, -5});
        cam = camera->AddComponent<engine::Camera>();
        drag = camera->AddComponent<pet::CameraPickAndDrag>();
        drag->draggableLayer = engine::LayerMask::Of(kItemLayer);
        Solid("Floor", {0, -0.5f, 0}, {20, 1, 20});
        auto* sounds = GameObject::Create("AudioManager")->AddComponent<pet::AudioManager>();
        for (const char* s : {"Click", "Juice", "Water"}) sounds->soundDict[s] = {s, engine::AudioClip(s, 0.5f), 1};
    }
    ~KitchenTest() override {
        rt.reset();
        engine::Prefs::SetStore(nullptr);
        engine::Screen::SetSize(1280, 720);
    }

    engine::BoxCollider* Solid(const std::string& name, Vector3 position, Vector3 size) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    engine::BoxCollider* Volume(const std::string& name, Vector3 position, Vector3 size) {
        auto* box = Solid(name, position, size);
        box->SetIsTrigger(true);
        return box;
    }
    // A 0.2 box with a rigid body, resting on the floor unless placed elsewhere.
    engine::Rigidbody* Item(const std::string& name, const std::string& tag = "Food",
                            Vector3 position = {0, kItemSize / 2, 0}) {
        auto* go = GameObject::Create(name);
        go->SetTag(tag);
        go->SetLayer(kItemLayer);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->SetSize({kItemSize, kItemSize, kItemSize});
        return go->AddComponent<engine::Rigidbody>();
    }

    Fridge MakeFridge(const std::string& name, Vector3 position, int slotCount, bool door = false) {
        Fridge f;
        auto* volume = Volume(name, position, {4, 1, 1});
        f.manager = volume->gameObject()->AddComponent<pet::FridgeSlotManager>();
        f.manager->isDoorManager = door;
        for (int i = 0; i < slotCount; ++i) {
            auto* slot = GameObject::Create(name + "Slot" + std::to_string(i), volume->transform());
            slot->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
            f.slots.push_back(slot->transform());
            (door ? f.manager->doorSlots : f.manager->mainSlots).emplace_back(slot->transform());
        }
        return f;
    }
    // An item placed under a slot in the scene, a little off its origin.
    engine::Rigidbody* InSlot(const std::string& name, const std::string& tag, engine::Transform* slot) {
        auto* item = Item(name, tag, slot->position() + Vector3{0.05f, 0.02f, 0});
        item->transform()->SetParent(slot);
        item->SetUseGravity(false);
        return item;
    }

    // Picks the item and waits for the lift to end.
    void Grab(engine::Rigidbody* item) {
        Press(item->position());
        for (int i = 0; i < 30 && !drag->dragRunning(); ++i) Frames(1);
        ASSERT_TRUE(drag->dragRunning()) << "the lift of " << item->gameObject()->name() << " did not end";
    }
    // Drags the held item until it rests where the pointer holds it.
    void DragTo(Vector3 world, int frames = 60) { MoveTo(world, frames); }

    // The scene hub with only the fields a test sets; its own scene start is not under test.
    pet::GameManager* Hub() {
        auto* gm = GameObject::Create("GameManager")->AddComponent<pet::GameManager>();
        gm->SetEnabled(false);
        pet::GameManager::instance = engine::Ref<pet::GameManager>(gm);
        return gm;
    }
    // The cat's animator and mouth, wired into the controller.
    engine::Animator* Cat(Vector3 mouth) {
        auto* cat = GameObject::Create("Cat");
        auto* animator = cat->AddComponent<engine::Animator>();
        auto* m = GameObject::Create("CatMouth", cat->transform());
        m->transform()->SetPosition(mouth);
        drag->catMouth = m->transform();
        drag->catAnimator = animator;
        return animator;
    }

    int Key(const char* key) const { return store.GetInt(key); }
    int Sounds(const char* clip) { return rt->Get<engine::AudioOutput>().recording().Count(engine::AudioEventKind::OneShot, clip); }
};

}  // namespace kitchentest
