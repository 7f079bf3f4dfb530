#include "scenes/pet/Props.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "scenes/Builder.h"
#include "tests/support/BuiltPet.h"
#include "tests/support/ReturningPet.h"

namespace {

using engine::GameObject;
using engine::Vector3;

TEST(Props, AFittedMeshShowsAtItsWorldSizeUnderTheObjectsScale) {
    auto fish = pet::props::Fish();
    const Vector3 scale{0.2f, 0.5f, 4};
    auto fitted = pet::props::Fitted(fish, scale);
    ASSERT_EQ(fitted->vertexCount(), fish->vertexCount());
    for (int i = 0; i < fish->vertexCount(); i += 7) {
        const Vector3 v = fitted->vertices[i], w = fish->vertices[i];
        EXPECT_NEAR(v.x * scale.x, w.x, 1e-5f);
        EXPECT_NEAR(v.y * scale.y, w.y, 1e-5f);
        EXPECT_NEAR(v.z * scale.z, w.z, 1e-5f);
        EXPECT_NEAR(fitted->normals[i].magnitude(), 1, 1e-4f);
    }
    EXPECT_EQ(pet::props::Fitted(fish, scale), fitted);  // made once
    EXPECT_NE(pet::props::Fitted(fish, {1, 1, 1}), fitted);
}

using PetProps = cattest::ReturningPet;

// The foods change shape only: each keeps its collider, body, tag and material, and shows at
// about the size of its collider (the fish and the carrot a little longer); the counter's apple,
// bread and carrot are grown for a finger.
TEST_F(PetProps, EachFoodHasItsShapeAndKeepsWhatTheGameUses) {
    struct Case {
        const char* food;
        Vector3 size;  // the shape's world size, about
    } cases[] = {{"Apple", {0.286f, 0.23f, 0.286f}},  {"Cheese", {0.2f, 0.15f, 0.2f}}, {"Sausage", {0.22f, 0.1f, 0.09f}},
                 {"Bread", {0.405f, 0.257f, 0.27f}},   {"Fish", {0.3f, 0.16f, 0.11f}},  {"Carrot", {0.616f, 0.154f, 0.154f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.food);
        GameObject* food = pet::build::Named(c.food);
        ASSERT_TRUE(food);
        EXPECT_EQ(food->tag(), "Food");
        EXPECT_TRUE(food->GetComponent<engine::Collider>());
        auto* renderer = food->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->sharedMaterial());
        EXPECT_EQ(renderer->sharedMaterial()->name, c.food);
        auto mesh = food->GetComponent<engine::MeshFilter>()->sharedMesh();
        ASSERT_TRUE(mesh);
        const Vector3 s = food->transform()->lossyScale();
        const Vector3 local = mesh->boundsMax() - mesh->boundsMin();
        const Vector3 world{local.x * s.x, local.y * s.y, local.z * s.z};
        EXPECT_NEAR(world.x, c.size.x, 0.03f);
        EXPECT_NEAR(world.y, c.size.y, 0.03f);
        EXPECT_NEAR(world.z, c.size.z, 0.03f);
    }
}

// The boards' drawings take no presses: the piece under them still takes the drag, the slot
// still only receives.
TEST_F(PetProps, TheBoardsDrawingsLeaveThePressesToThePieces) {
    for (const char* name : {"MapMission0.PuzzlePiece", "MapMission0.PuzzleWrongPiece", "MapMission1.ShapePiece",
                             "MapMission1.ShapeWrongPiece", "MapMission3.RedCake", "MapMission0.PuzzleSlot"}) {
        SCOPED_TRACE(name);
        GameObject* piece = pet::build::Named(name);
        ASSERT_TRUE(piece);
        const bool slot = std::string(name).ends_with("Slot");
        EXPECT_EQ(piece->GetComponent<engine::Image>()->raycastTarget, !slot);
        ASSERT_GT(piece->transform()->childCount(), 0);
        for (engine::Transform* child : piece->transform()->children())
            if (auto* image = child->gameObject()->GetComponent<engine::Image>()) {
                EXPECT_FALSE(image->raycastTarget);
            }
    }
}

struct FreshPet : ::testing::Test, testsupport::BuiltPet {};

// Each fixture is built whole where it is made: no piece builds a look or a body that another
// then switches off. Freshly built, every renderer and collider of the scene is on.
TEST_F(FreshPet, NothingIsBuiltOnlyToBeSwitchedOff) {
    Load(0);
    int seen = 0;
    rt->ForEachObject(
        [&](GameObject& g) {
            for (auto* r : g.GetComponents<engine::Renderer>()) {
                ++seen;
                EXPECT_TRUE(r->enabled()) << g.name() << "'s renderer";
            }
            for (auto* c : g.GetComponents<engine::Collider>()) EXPECT_TRUE(c->enabled()) << g.name() << "'s collider";
        },
        true);
    EXPECT_GT(seen, 100);
}

}  // namespace
