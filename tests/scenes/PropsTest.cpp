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

// The world box of an object's own mesh.
struct WorldBox {
    Vector3 lo, hi;
};
WorldBox MeshBox(GameObject& go) {
    auto mesh = go.GetComponent<engine::MeshFilter>()->sharedMesh();
    const Vector3 s = go.transform()->lossyScale(), at = go.transform()->position();
    const Vector3 a = mesh->boundsMin(), b = mesh->boundsMax();
    return {at + Vector3{a.x * s.x, a.y * s.y, a.z * s.z}, at + Vector3{b.x * s.x, b.y * s.y, b.z * s.z}};
}

// The fixtures' looks take their measures from what they dress: built at the kitchen's sizes
// and at larger ones, the sink's rim covers the sink's top, the juicer's jug stands from its base
// to its lid, and the bin's body fills its box.
TEST(FixtureLooks, FitWhatTheyDressAtAnySize) {
    engine::Runtime rt;
    using engine::PrimitiveType;
    for (float k : {1.0f, 1.6f}) {
        SCOPED_TRACE(k);
        GameObject* sink = pet::build::Shape(PrimitiveType::Cube, "Sink", nullptr, {}, Vector3{1, 1, 0.8f} * k, {});
        pet::props::SinkLook(*sink);
        const WorldBox rim = MeshBox(*sink);
        EXPECT_NEAR(rim.lo.x, -0.5f * k, 1e-3f);
        EXPECT_NEAR(rim.hi.x, 0.5f * k, 1e-3f);
        EXPECT_NEAR(rim.lo.z, -0.4f * k, 1e-3f);
        EXPECT_NEAR(rim.hi.z, 0.4f * k, 1e-3f);
        EXPECT_NEAR(rim.lo.y, 0.5f * k, 1e-3f);  // on the sink's top, standing above it

        GameObject* base = pet::build::Shape(PrimitiveType::Cube, "Base", nullptr, {}, Vector3{0.5f, 0.2f, 0.5f} * k, {});
        GameObject* lid =
            pet::build::Shape(PrimitiveType::Cube, "Lid", nullptr, {0, 0.45f * k, 0}, Vector3{0.5f, 0.1f, 0.5f} * k, {});
        GameObject* button = pet::build::Shape(PrimitiveType::Cube, "Button", nullptr, {0, 0, -0.27f * k},
                                               Vector3{0.12f, 0.12f, 0.05f} * k, {});
        pet::props::JuicerLook(*base, *lid, *button);
        GameObject* jug = base->transform()->Find("JuicerJug")->gameObject();
        const WorldBox glass = MeshBox(*jug);
        EXPECT_NEAR(glass.lo.y, 0.1f * k, 1e-3f);
        EXPECT_NEAR(glass.hi.y, 0.4f * k, 1e-3f);
        EXPECT_LT(glass.hi.x, 0.25f * k);

        GameObject* bin = pet::build::Shape(PrimitiveType::Capsule, "Bin", nullptr, {}, Vector3{0.5f, 0.4f, 0.5f} * k, {});
        GameObject* binLid = pet::build::Shape(PrimitiveType::Cube, "BinLid", bin, {0, 1.02f, 0}, {1.1f, 0.08f, 1.1f}, {});
        pet::props::DustbinLook(*bin, *binLid);
        const WorldBox body = MeshBox(*bin);
        EXPECT_NEAR(body.hi.x - body.lo.x, 0.5f * k, 0.02f * k);
        EXPECT_NEAR(body.hi.y - body.lo.y, 0.8f * k, 0.02f * k);
    }
}

using PetProps = cattest::ReturningPet;

// The foods change shape only: each keeps its collider, body, tag and material, and shows at
// about the size of its collider (the fish and the carrot a little longer); the counter's apple,
// bread and carrot and the fridge's cheese, sausage and fish are grown for a finger.
TEST_F(PetProps, EachFoodHasItsShapeAndKeepsWhatTheGameUses) {
    struct Case {
        const char* food;
        Vector3 size;  // the shape's world size, about
    } cases[] = {{"Apple", {0.286f, 0.23f, 0.286f}},  {"Cheese", {0.27f, 0.2f, 0.27f}}, {"Sausage", {0.33f, 0.26f, 0.23f}},
                 {"Bread", {0.405f, 0.257f, 0.27f}},   {"Fish", {0.37f, 0.216f, 0.15f}},  {"Carrot", {0.616f, 0.154f, 0.154f}}};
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
