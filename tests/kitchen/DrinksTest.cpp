#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/math/Mathf.h"
#include "engine/math/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/time/Time.h"
#include "game/IsDragging.h"
#include "kitchen/BlenderLiquidEffect.h"
#include "kitchen/DestroyItems.h"
#include "kitchen/GlassSpawner.h"
#include "tests/kitchen/KitchenFixture.h"

namespace kitchentest {

using engine::GameObject;
using engine::Vector3;

struct DrinksTest : KitchenTest {
    // A spawner at x = 3 whose volume holds the spawn point; glasses are 0.2 boxes.
    pet::GlassSpawner* Spawner(bool withPrefab = true, bool withPoint = true) {
        auto* volume = Volume("GlassSpawner", {3, 0.15f, 0}, {0.6f, 0.3f, 0.6f});
        auto* spawner = volume->gameObject()->AddComponent<pet::GlassSpawner>();
        if (withPoint) {
            spawner->spawnPoint = GameObject::Create("SpawnPoint", volume->transform())->transform();
            spawner->spawnPoint->SetPosition({3, 0.1f, 0});
        }
        if (withPrefab) {
            spawner->glassPrefab.name = "Glass";
            spawner->glassPrefab.build = [](GameObject& root) {
                root.SetTag("Glass");
                root.AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
                GameObject::Create("Juice", root.transform())->SetActive(false);
                root.AddComponent<engine::Rigidbody>();
            };
        }
        return spawner;
    }
    int Glasses() const { return static_cast<int>(GameObject::FindGameObjectsWithTag("Glass").size()); }
    static void Carry(GameObject* item, Vector3 to) {
        item->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        item->transform()->SetPosition(to);
    }
};

TEST_F(DrinksTest, OneEmptyGlassAlwaysWaitsAtTheSpawnPoint) {
    pet::GlassSpawner* spawner = Spawner();
    Frames(2);
    GameObject* first = pet::GlassSpawner::currentGlass.get().get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform()->parent(), spawner->spawnPoint.get());
    EXPECT_EQ(Glasses(), 1);

    // Another item passing through spawns nothing.
    engine::Rigidbody* bread = Item("Bread", "Food", {3, 0.1f, 1});
    Carry(bread->gameObject(), {3, 0.1f, 0.2f});
    Frames(2);
    Carry(bread->gameObject(), {3, 0.1f, 2});
    Frames(2);
    EXPECT_EQ(Glasses(), 1);

    Carry(first, {0, 0.5f, 0});
    Frames(2);
    EXPECT_EQ(Glasses(), 2);
    EXPECT_EQ(first->transform()->parent(), nullptr) << "the glass taken out is no longer the spawner's";
    GameObject* second = pet::GlassSpawner::currentGlass.get().get();
    ASSERT_TRUE(second && second != first);
    EXPECT_EQ(second->transform()->parent(), spawner->spawnPoint.get());
    EXPECT_FALSE(second->transform()->GetChild(0)->gameObject()->activeSelf()) << "empty";
    // The old glass coming back and going again is not tracked.
    Carry(first, {3, 0.1f, 0.3f});
    Frames(2);
    Carry(first, {0, 0.5f, 0});
    Frames(2);
    EXPECT_EQ(Glasses(), 2);
}

TEST_F(DrinksTest, ASpawnerWithoutItsTemplateOrPointNeverSpawns) {
    for (bool prefab : {false, true}) {
        Spawner(prefab, !prefab);
        Frames(2);
        EXPECT_FALSE(pet::GlassSpawner::currentGlass.get());
        EXPECT_EQ(Glasses(), 0);
    }
}

TEST_F(DrinksTest, ItemsWithTheComponentGoWhenTheyTouchTheDustbin) {
    Volume("Dustbin", {0, 0.3f, 2}, {0.5f, 0.2f, 0.5f})->gameObject()->SetTag("Dustbin");
    engine::Ref<engine::Rigidbody> bread = Item("Bread", "Food", {-0.1f, 1, 2});
    bread->gameObject()->AddComponent<pet::DestroyItems>();
    engine::Ref<engine::Rigidbody> pot = Item("Pot", "Untagged", {0.1f, 1, 2});
    Frames(40);
    EXPECT_FALSE(bread);
    EXPECT_TRUE(pot);
}

// Dropped into the bin while held: the hold ends with it, drag flag and key cleared.
TEST_F(DrinksTest, AnItemDestroyedWhileHeldEndsTheHold) {
    Volume("Dustbin", {1, 0.5f, 0}, {0.4f, 0.4f, 0.4f})->gameObject()->SetTag("Dustbin");
    engine::Ref<engine::Rigidbody> bread = Item("Bread", "Food", {-1, kItemSize / 2, 0});
    bread->gameObject()->AddComponent<pet::DestroyItems>();
    Grab(bread.get());
    ASSERT_TRUE(pet::IsDragging::IsDraggingItem);
    ASSERT_EQ(Key("IsDraggingItem"), 1);
    DragTo({1, 0.5f, 0});
    EXPECT_FALSE(bread);
    EXPECT_FALSE(pet::IsDragging::IsDraggingItem);
    EXPECT_EQ(Key("IsDraggingItem"), 0);
    EXPECT_FALSE(drag->held());
    // The controller picks the next item as usual.
    engine::Rigidbody* apple = Item("Apple", "Food", {-1, kItemSize / 2, 0});
    Release();
    Grab(apple);
}

// A liquid mesh: a strip of quads whose vertices lie at the heights given.
struct LiquidTest : KitchenTest {
    pet::BlenderLiquidEffect* liquid = nullptr;
    engine::MeshFilter* filter = nullptr;
    std::shared_ptr<engine::Mesh> rest;

    void Make(std::initializer_list<float> heights) {
        rest = std::make_shared<engine::Mesh>();
        float x = 0;
        for (float y : heights) {
            rest->vertices.push_back({x, y, 0});
            rest->vertices.push_back({x, y, 1});
            x += 0.5f;
        }
        for (int i = 0; i + 3 < rest->vertexCount(); i += 2)
            rest->triangles.insert(rest->triangles.end(), {i, i + 1, i + 2, i + 1, i + 3, i + 2});
        rest->RecalculateNormals();
        GameObject* go = GameObject::Create("JuicerLiquid");
        go->transform()->SetPosition({0, 1, 2});
        go->transform()->SetLocalScale({2, 2, 2});
        filter = go->AddComponent<engine::MeshFilter>();
        filter->SetSharedMesh(rest);
        liquid = go->AddComponent<pet::BlenderLiquidEffect>();
    }
};

// With no jitter the surface is the stated swirl and wave; the mesh shown is a copy with
// normals for the new shape; the rest mesh never changes.
TEST_F(LiquidTest, TheSurfaceSwirlsAndWavesFromItsRestPositions) {
    Make({0, 1, 2});
    liquid->turbulenceStrength = 0;
    rt->RunFor(3, kFrame);  // past the climb: p = 1 everywhere
    const float t = engine::Time::time();
    const auto& out = liquid->displaced();
    ASSERT_EQ(out.size(), 6u);
    for (size_t i = 0; i < out.size(); ++i) {
        const Vector3 v = rest->vertices[i];
        const float a = 3 * v.y + 5 * t;
        EXPECT_NEAR(out[i].x, v.x + 0.05f * std::cos(a), 1e-5f);
        EXPECT_NEAR(out[i].y, v.y + 0.05f * std::sin(5 * t + 2 * v.x), 1e-5f);
        EXPECT_NEAR(out[i].z, v.z + 0.05f * std::sin(a), 1e-5f);
    }
    std::shared_ptr<engine::Mesh> shown = filter->sharedMesh();
    ASSERT_NE(shown, rest);
    EXPECT_EQ(shown->vertices, out);
    engine::Mesh expected = *shown;
    expected.RecalculateNormals();
    EXPECT_EQ(shown->normals, expected.normals);
    EXPECT_EQ(rest->vertices[5], Vector3(1, 2, 1)) << "the rest mesh is untouched";
}

// The effect climbs from the lowest vertices to the highest; a mesh of one height takes it
// everywhere at once, and before it starts only the jitter shows.
TEST_F(LiquidTest, TheEffectClimbsWithTheHeightAndAFlatMeshTakesItAtOnce) {
    for (bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "one height" : "three heights");
        if (flat) Make({0.4f, 0.4f, 0.4f});
        else Make({0, 1, 2});
        liquid->turbulenceStrength = 0;
        liquid->verticalProgressSpeed = 0.5f;
        rt->RunFor(1, kFrame);
        const float t = engine::Time::time();
        for (size_t i = 0; i < 6; ++i) {
            const Vector3 v = rest->vertices[i];
            const float h = flat ? 0 : v.y / 2;
            const float p = std::clamp(0.5f * t - h, 0.0f, 1.0f);
            EXPECT_NEAR(liquid->displaced()[i].y, v.y + 0.05f * std::sin(5 * t + 2 * v.x) * p, 1e-5f) << i;
        }
        engine::Destroy(liquid->gameObject());
        Frames(1);
    }
    // Not started (p = 0): the vertices move by the jitter only, at most half its strength.
    Make({0, 1, 2});
    liquid->verticalProgressSpeed = 0;
    Frames(2);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(liquid->displaced()[i].y, rest->vertices[i].y);
        EXPECT_LE(std::abs(liquid->displaced()[i].x - rest->vertices[i].x), 0.01f);
        EXPECT_LE(std::abs(liquid->displaced()[i].z - rest->vertices[i].z), 0.01f);
    }
}

// Held: spins about its axis and pulses; let go: eases back by frame time x returnSpeed of
// the remaining way each frame (5 % at 60 frames per second).
TEST_F(LiquidTest, HeldItSpinsAndPulsesAndLetGoItEasesBack) {
    Make({0, 1, 2});
    Frames(1);
    liquid->OnMouseDown();
    constexpr double kSixtieth = 1.0 / 60;
    for (int i = 0; i < 30; ++i) rt->Frame(kSixtieth);
    const float t = engine::Time::time();
    EXPECT_NEAR(liquid->transform()->localScale().x, 2 + 0.2f * std::sin(t * 5), 1e-4f);
    EXPECT_NEAR(liquid->transform()->localEulerAngles().y, 100, 0.5f) << "200 degrees a second for half a second";
    liquid->OnMouseUp();
    const float before = liquid->transform()->localScale().x - 2;
    rt->Frame(kSixtieth);
    const float after = liquid->transform()->localScale().x - 2;
    EXPECT_NEAR(after, before * 0.95f, 1e-4f);
    rt->RunFor(5, kSixtieth);
    EXPECT_NEAR(liquid->transform()->localScale().x, 2, 1e-3f);
    EXPECT_NEAR(engine::Quaternion::Angle(liquid->transform()->localRotation(), engine::Quaternion::identity()), 0, 0.1f);
}

}  // namespace kitchentest
