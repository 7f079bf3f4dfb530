#include "scenes/pet/SoftShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "game/GameManager.h"
#include "tests/support/ReturningPet.h"

namespace {

using engine::Mesh;
using engine::Vector3;
namespace soft = pet::soft;

// Every triangle faces away from `inside` and no triangle list entry is out of range.
void ExpectClosedOutward(const Mesh& m, Vector3 inside) {
    ASSERT_EQ(m.Validate(), "");
    int inward = 0;
    for (size_t t = 0; t < m.triangles.size(); t += 3) {
        const Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
        const Vector3 n = Vector3::Cross(b - a, c - a);
        if (n.magnitude() < 1e-9f) continue;
        if (Vector3::Dot(n, (a + b + c) / 3.0f - inside) < 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << m.name;
}

TEST(SoftShape, TheSurfaceOfABlendLiesOnItsFieldWithOutwardNormalsAndFaces) {
    // Two spheres blended: a peanut, seen whole from its middle.
    auto field = [](Vector3 p) {
        return soft::Blend(soft::Ellipsoid(p, {-0.2f, 0, 0}, {0.25f, 0.25f, 0.25f}),
                           soft::Ellipsoid(p, {0.2f, 0, 0}, {0.25f, 0.25f, 0.25f}), 0.1f);
    };
    auto m = soft::Surface(field, {}, 1, 16, 24, "Peanut");
    ASSERT_EQ(m->vertexCount(), 17 * 25);
    for (int i = 0; i < m->vertexCount(); ++i) {
        ASSERT_NEAR(field(m->vertices[i]), 0, 1e-3f) << i;
        // The normal points away from the nearer sphere's centre.
        const Vector3 p = m->vertices[i];
        const Vector3 centre{p.x < 0 ? -0.2f : 0.2f, 0, 0};
        EXPECT_GT(Vector3::Dot(m->normals[i], p - centre), 0) << i;
    }
    ExpectClosedOutward(*m, {});
    // The blend fills the waist: wider there than either sphere alone would be at x = 0.
    EXPECT_NEAR(m->boundsMax().x, 0.45f, 0.01f);
    const float alone = 0.25f * std::sqrt(1 - (0.2f / 0.25f) * (0.2f / 0.25f));
    EXPECT_LT(field({0, alone + 0.01f, 0}), 0);  // inside: the seam is rounded out
}

TEST(SoftShape, APatchKeepsOnlyTrianglesWhollyInsideAndLiftsThem) {
    auto ball = soft::Surface([](Vector3 p) { return p.magnitude() - 0.5f; }, {}, 1, 12, 16, "Ball");
    auto top = soft::Patch(*ball, [](Vector3 p) { return p.y > 0.2f; }, 0.01f, "Top");
    ASSERT_FALSE(top->triangles.empty());
    EXPECT_LT(top->triangles.size(), ball->triangles.size() / 2);
    for (const Vector3& v : top->vertices) {
        EXPECT_GT(v.y, 0.2f);
        EXPECT_NEAR(v.magnitude(), 0.51f, 1e-3f);
    }
    EXPECT_TRUE(soft::Patch(*ball, [](Vector3) { return false; }, 0, "None")->triangles.empty());
}

TEST(SoftShape, ATubeFollowsItsPathTapersAndFacesOut) {
    const std::vector<Vector3> path{{0, 0, 0}, {0, 0.5f, 0}, {0, 1, 0}};
    auto tube = soft::Tube(path, 0.1f, 0.05f, 0, 1, 8, "Tube");
    ASSERT_EQ(tube->Validate(), "");
    EXPECT_NEAR(tube->boundsMin().x, -0.1f, 1e-3f);
    EXPECT_NEAR(tube->boundsMax().y, 1.05f, 1e-3f);  // the rounded tip
    for (size_t t = 0; t < tube->triangles.size(); t += 3) {
        const Vector3 a = tube->vertices[tube->triangles[t]], b = tube->vertices[tube->triangles[t + 1]],
                      c = tube->vertices[tube->triangles[t + 2]];
        const Vector3 n = Vector3::Cross(b - a, c - a);
        const Vector3 mid = (a + b + c) / 3.0f;
        if (n.magnitude() < 1e-9f) continue;
        EXPECT_GT(Vector3::Dot(n, mid - Vector3{0, std::min(mid.y, 1.0f), 0}), 0);
    }
    // A section covers only its part of the length.
    auto ring = soft::Tube(path, 0.1f, 0.05f, 0.4f, 0.6f, 8, "Ring");
    EXPECT_NEAR(ring->boundsMin().y, 0.4f, 0.02f);
    EXPECT_NEAR(ring->boundsMax().y, 0.6f, 0.02f);
    EXPECT_TRUE(soft::Tube(path, 0.1f, 0.05f, 0.6f, 0.4f, 8, "Empty")->triangles.empty());
}

// The cat and the bath cat: the same parts where the clips and the bath look for them, drawn
// from the same meshes, made once.
using Cats = cattest::ReturningPet;

TEST_F(Cats, BothCatsHaveTheClipsPartsAndShareOneBody) {
    pet::GameManager* gm = pet::GameManager::instance.get();
    ASSERT_TRUE(gm);
    engine::Transform* cats[] = {gm->Cat->transform(), gm->BathCat->transform()};
    std::shared_ptr<Mesh> body;
    for (engine::Transform* cat : cats) {
        engine::Transform* look = cat->Find("CatLook");
        ASSERT_TRUE(look) << cat->gameObject()->name();
        for (const char* part : {"Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"})
            EXPECT_TRUE(look->Find(part)) << part;
        for (const char* part : {"EyeL", "PupilR", "EarL", "Muzzle", "Nose"}) EXPECT_TRUE(look->Find("Head")->Find(part)) << part;
        auto* filter = look->Find("Body")->gameObject()->GetComponent<engine::MeshFilter>();
        ASSERT_TRUE(filter && filter->sharedMesh());
        if (!body) body = filter->sharedMesh();
        EXPECT_EQ(filter->sharedMesh(), body);
        // A cat's size: about 0.4 wide and 0.8 long without its tail.
        const Vector3 size = body->boundsMax() - body->boundsMin();
        EXPECT_NEAR(size.x, 0.37f, 0.05f);
        EXPECT_GT(size.z, 0.7f);
        EXPECT_LT(size.z, 0.95f);
    }
}

}  // namespace
