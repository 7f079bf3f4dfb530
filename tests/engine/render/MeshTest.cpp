/*
 * Checks the built-in shapes, the recalculation of normals, and the rule that an object which asks
 * for its own mesh or material gets a private copy. The shape tests work on bare Mesh data with
 * two small geometry helpers. The sharing tests need a Runtime, because they put components on
 * game objects and compare what two users of one shared asset see after one of them edits its
 * copy.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

// t is the position of the triangle's first index, not the triangle's number. The result is not
// normalised: its length is twice the triangle's area, so a degenerate triangle gives zero.
Vector3 FaceNormal(const Mesh& m, size_t t) {
    Vector3 a = m.vertices[static_cast<size_t>(m.triangles[t])];
    Vector3 b = m.vertices[static_cast<size_t>(m.triangles[t + 1])];
    Vector3 c = m.vertices[static_cast<size_t>(m.triangles[t + 2])];
    return Vector3::Cross(b - a, c - a);
}

// Takes the same kind of index position as FaceNormal. For a closed shape around the origin, the
// vector from the origin to this point leads outwards, which lets it serve as the reference
// direction for a face.
Vector3 Centroid(const Mesh& m, size_t t) {
    Vector3 s;
    for (size_t k = 0; k < 3; ++k) s += m.vertices[static_cast<size_t>(m.triangles[t + k])];
    return s / 3.0f;
}

// One shape with the two opposite corners of the bounds it must have.
struct PrimitiveCase {
    PrimitiveType type;
    Vector3 min, max;
};

class Primitive : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitive, IsWellFormedWithOutwardFacesAndItsDocumentedSize) {
    auto [type, lo, hi] = GetParam();
    auto mesh = CreatePrimitiveMesh(type);
    // The checks below use the triangle indices to read vertices without a range check, so a
    // malformed mesh has to stop the test here.
    ASSERT_EQ(mesh->Validate(), "");
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    EXPECT_LT((mesh->boundsMin() - lo).magnitude(), 1e-5f);
    EXPECT_LT((mesh->boundsMax() - hi).magnitude(), 1e-5f);
    for (size_t t = 0; t < mesh->triangles.size(); t += 3) {
        Vector3 n = FaceNormal(*mesh, t);
        // A zero normal has no direction, and the facing check after it would mean nothing.
        // Dividing by 3 turns the index position into a triangle number for the message.
        ASSERT_GT(n.magnitude(), 0) << "degenerate triangle " << t / 3;
        // Flat shapes face their normal; closed ones face away from their centre.
        Vector3 outward = type == PrimitiveType::Plane  ? Vector3::up()
                          : type == PrimitiveType::Quad ? Vector3::back()
                                                        : Centroid(*mesh, t);
        EXPECT_GT(Vector3::Dot(n, outward), 0) << "triangle " << t / 3 << " faces inwards";
    }
    for (size_t v = 0; v < mesh->vertices.size(); ++v) EXPECT_NEAR(mesh->normals[v].magnitude(), 1, 1e-5f);
}

// The bounds are part of what callers place objects by: capsule and cylinder are 2 high, the plane
// is 10 by 10 and lies at y = 0, and the quad has no depth.
INSTANTIATE_TEST_SUITE_P(Shapes, Primitive,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
                                           PrimitiveCase{PrimitiveType::Sphere, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}},
                                           PrimitiveCase{PrimitiveType::Capsule, {-.5f, -1, -.5f}, {.5f, 1, .5f}},
                                           PrimitiveCase{PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}},
                                           PrimitiveCase{PrimitiveType::Quad, {-.5f, -.5f, 0}, {.5f, .5f, 0}},
                                           PrimitiveCase{PrimitiveType::Cylinder, {-.5f, -1, -.5f}, {.5f, 1, .5f}},
                                           PrimitiveCase{PrimitiveType::Cone, {-.5f, -.5f, -.5f}, {.5f, .5f, .5f}}));

// Holds for these shapes because no vertex is shared by faces that point in different directions,
// so averaging changes nothing.
TEST(Mesh, RecalculatedNormalsOfFlatFacesMatchTheFaces) {
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad}) {
        auto mesh = CreatePrimitiveMesh(type);
        auto expected = mesh->normals;
        mesh->normals.clear();
        ASSERT_TRUE(mesh->RecalculateNormals());
        ASSERT_EQ(mesh->normals.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_LT((mesh->normals[i] - expected[i]).magnitude(), 1e-5f) << mesh->name << " vertex " << i;
    }
}

TEST(Mesh, SharedVertexNormalsAreAreaWeighted) {
    // Two faces meeting at vertex 0: a big one facing -z and a small one facing +x.
    Mesh m;
    // The first face has the cross product (0, 0, -4) and the second (0.01, 0, 0). Their sum,
    // normalised, is about (0.0025, 0, -1). Without weighting by area, z would be about -0.71 and
    // fail the check below.
    m.vertices = {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f}};
    m.triangles = {0, 1, 2, 0, 3, 4};
    ASSERT_TRUE(m.RecalculateNormals());
    Vector3 n0 = m.normals[0];
    EXPECT_LT(n0.z, -0.9f);
    EXPECT_GT(n0.x, 0.0f);
}

TEST(Mesh, MalformedTrianglesAreReportedAndLeaveNormalsAlone) {
    // In turn: a count that is not a multiple of three, an index one past the last of three
    // vertices, and a negative index.
    const std::vector<std::vector<int>> bad = {{0, 1}, {0, 1, 3}, {-1, 0, 1}};
    for (const auto& triangles : bad) {
        Mesh m;
        m.name = "Broken";
        m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
        // Normals of length 7 can't come out of a recalculation, so finding them afterwards shows
        // that nothing was written.
        m.normals = {{0, 0, 7}, {0, 0, 7}, {0, 0, 7}};
        m.triangles = triangles;
        // Created anew for each case, so that the count of one line covers this case alone.
        LogCapture log;
        EXPECT_FALSE(m.RecalculateNormals());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("Mesh 'Broken': can't recalculate normals"), std::string::npos);
        EXPECT_EQ(m.normals[0], (Vector3{0, 0, 7}));
    }
}

struct RenderFixture : ::testing::Test {
    Runtime rt;
};

TEST_F(RenderFixture, WritingTheObjectsOwnMeshLeavesTheSharedOneAlone) {
    auto shared = CreatePrimitiveMesh(PrimitiveType::Cube);
    auto* a = GameObject::Create("a")->AddComponent<MeshFilter>();
    auto* b = GameObject::Create("b")->AddComponent<MeshFilter>();
    a->SetSharedMesh(shared);
    b->SetSharedMesh(shared);

    // Copies of the data, not of the pointer: the later comparison would prove nothing if it read
    // the same vectors twice.
    const auto original = shared->vertices;
    const auto originalNormals = shared->normals;
    // The first call to mesh() makes the copy and puts it in place of the shared mesh on this
    // object; b keeps the shared one.
    auto own = a->mesh();
    ASSERT_NE(own, shared);
    EXPECT_EQ(a->mesh(), own) << "later calls return the same copy";
    EXPECT_EQ(a->sharedMesh(), own) << "the object shows its copy";
    own->vertices[0] = {9, 9, 9};
    own->RecalculateNormals();
    EXPECT_EQ(shared->vertices, original);
    EXPECT_EQ(shared->normals, originalNormals);
    EXPECT_EQ(b->sharedMesh(), shared);

    // Assigning a shared mesh drops the private copy, even when it is the same mesh as before.
    a->SetSharedMesh(shared);
    EXPECT_NE(a->mesh(), own) << "a new shared mesh gets a new copy";

    auto* empty = GameObject::Create("e")->AddComponent<MeshFilter>();
    EXPECT_EQ(empty->mesh(), nullptr);
}

TEST_F(RenderFixture, RendererMaterialIsCopiedOnceAndReplacingItIsNot) {
    auto shared = Material::Create("Meat", Color::red());
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // Works like mesh(): the first call copies the shared material and marks the copy in its name,
    // and later calls return that copy.
    auto own = a->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name, "Meat (Instance)");
    EXPECT_EQ(a->material(), own);
    own->color = Color::green();
    EXPECT_EQ(shared->color, Color::red());
    EXPECT_EQ(b->sharedMaterial(), shared);

    auto cooked = Material::Create("MeatCooked", Color::black());
    // SetMaterial hands over a material for this renderer alone, so material() returns it as it is
    // and makes no further copy.
    a->SetMaterial(cooked);
    EXPECT_EQ(a->material(), cooked) << "a replaced material is the renderer's own";
    EXPECT_EQ(a->sharedMaterial(), cooked);

    auto* none = GameObject::Create("n")->AddComponent<MeshRenderer>();
    EXPECT_EQ(none->material(), nullptr);
}

TEST_F(RenderFixture, CreatePrimitiveBuildsADrawableObject) {
    GameObject* go = CreatePrimitive(PrimitiveType::Sphere);
    EXPECT_EQ(go->name(), "Sphere");
    ASSERT_NE(go->GetComponent<MeshFilter>(), nullptr);
    ASSERT_NE(go->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(go->GetComponent<MeshFilter>()->sharedMesh()->name, "Sphere");
    // Looking up the base class finds the same component as looking up the concrete one.
    EXPECT_EQ(go->GetComponent<Renderer>(), go->GetComponent<MeshRenderer>());
    // Each call builds a new mesh, so editing one cube's mesh can't change another's.
    EXPECT_NE(CreatePrimitiveMesh(PrimitiveType::Cube), CreatePrimitiveMesh(PrimitiveType::Cube));
}

}  // namespace
