/*
 * Checks the steps between a scene and its draw data: collecting draws, packing vertices, hashing
 * geometry, culling, telling still draws from moving ones, and building world-space meshes and ink
 * lines. BuildVertexData comes first for much of this, since its packed vertices and indices are
 * the input of both AppendWorldVertexData and BuildCreaseLines. Crease lines are six floats each,
 * two end points, which is also the form AppendWorldLineData takes. The content hashes go to
 * StillGroups beside the draws, one per draw at the same index. The tests compare returned values
 * and vectors only.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/window/SceneDraws.h"

using namespace engine;

namespace {

// Makes a cube with a material of its own, so that a draw's colour tells which object it came
// from.
GameObject* Shape(const char* name, Color color, Transform* parent = nullptr) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cube, name, parent);
    go->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(name, color));
    return go;
}

// Each object that is left out fails one condition only, so a check that went missing would add a
// draw and break the count. The three that remain come in the order they were created.
TEST(CollectMeshDraws, TakesEnabledRenderersWithMeshesOnActiveObjectsOnly) {
    Runtime rt;
    LogCapture quiet;
    auto* shown = Shape("Shown", Color::red());
    shown->transform()->SetPosition({1, 2, 3});
    auto* child = Shape("Child", Color::green(), shown->transform());
    child->transform()->SetLocalPosition({0, 1, 0});
    Shape("Disabled", Color::blue())->GetComponent<MeshRenderer>()->SetEnabled(false);
    auto* parentOff = GameObject::Create("Off");
    // Its own active flag stays on; it is the inactive parent that keeps it out.
    Shape("UnderInactive", Color::blue(), parentOff->transform());
    parentOff->SetActive(false);
    Shape("NoMesh", Color::blue())->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    // Has a mesh but no renderer, so there is nothing to draw it with.
    GameObject::Create("FilterOnly")->AddComponent<MeshFilter>()->SetSharedMesh(CreatePrimitiveMesh(PrimitiveType::Cube));
    // A renderer without a material is still drawn, in a stand-out colour, instead of vanishing
    // from the scene.
    auto* bare = CreatePrimitive(PrimitiveType::Sphere, "NoMaterial");
    bare->GetComponent<MeshRenderer>()->SetSharedMaterial(nullptr);

    auto draws = CollectMeshDraws(rt);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].color, Color::red());
    // The model matrix applied to the origin gives the object's world position. For the child that
    // is the parent's (1, 2, 3) plus its local (0, 1, 0), hence (1, 3, 3).
    EXPECT_EQ(draws[0].model.MultiplyPoint({0, 0, 0}), (Vector3{1, 2, 3}));
    EXPECT_EQ(draws[1].color, Color::green());
    EXPECT_EQ(draws[1].model.MultiplyPoint({0, 0, 0}), (Vector3{1, 3, 3}));
    EXPECT_EQ(draws[2].color, kMissingMaterialColor);
    EXPECT_EQ(draws[2].mesh, bare->GetComponent<MeshFilter>()->sharedMesh());
}

// Six floats per vertex, the position at 0 to 2 and the normal at 3 to 5, so three vertices give
// 18.
TEST(BuildVertexData, InterleavesPositionsAndNormalsAndWorksOutMissingNormals) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.triangles = {0, 1, 2};  // clockwise seen from -z: faces -z
    std::vector<float> v;
    std::vector<uint32_t> idx;
    ASSERT_TRUE(BuildVertexData(m, v, idx));
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(idx, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(v[6 + 1], 1.0f);  // second vertex's y
    // Offset 5 is the normal's z. The edges (0, 1, 0) and (1, 0, 0) from the first corner have the
    // cross product (0, 0, -1), so a triangle's corner order decides which way its worked-out
    // normal points.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[static_cast<size_t>(i * 6 + 5)], -1, 1e-6f);
    EXPECT_TRUE(m.normals.empty()) << "the game's mesh must not change";

    m.normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};  // its own normals win
    ASSERT_TRUE(BuildVertexData(m, v, idx));
    // The same vectors are passed again and must be refilled, not added to: had the data been
    // appended, v[3] would still hold the first run's normal x of 0.
    EXPECT_EQ(v[3], 1.0f);

    // Index 7 points past the three vertices, so the mesh is refused instead of being read out of
    // range.
    m.triangles = {0, 1, 7};
    EXPECT_FALSE(BuildVertexData(m, v, idx));
    // Two indices do not make a triangle; the count has to be a multiple of three.
    m.triangles = {0, 1};
    EXPECT_FALSE(BuildVertexData(m, v, idx));
}

// Every edit is made on its own clone, so each of the four must change the hash by itself.
TEST(MeshContentHash, ChangesWithAnyEditOfTheGeometry) {
    auto base = CreatePrimitiveMesh(PrimitiveType::Cube);
    uint64_t h = MeshContentHash(*base);
    EXPECT_EQ(MeshContentHash(*base->Clone()), h);  // the name is not geometry

    auto moved = base->Clone();
    moved->vertices[3].y += 0.001f;
    auto turned = base->Clone();
    // The same indices in another order: the hash has to depend on order, because a swap turns the
    // triangle's face round.
    std::swap(turned->triangles[0], turned->triangles[1]);
    auto relit = base->Clone();
    relit->normals[0] = {0, 1, 0};
    auto trimmed = base->Clone();
    // Drops the last triangle whole and leaves the vertices and normals alone, so only the index
    // list gets shorter.
    trimmed->triangles.resize(trimmed->triangles.size() - 3);
    for (auto& edited : {moved, turned, relit, trimmed}) EXPECT_NE(MeshContentHash(*edited), h);
}

}  // namespace

namespace {

// The view's half height at depth 5 is 5 x tan 30 = 2.89 and its half width 16/9 of that, 5.13. A
// unit cube at x 5.3 begins at 4.8 and is partly seen; one at 6.5 begins at 6.0, beyond even the
// 5.65 at its far face. The others lie behind the camera, past the far plane at 100, or well off
// to one side.
TEST(OutOfView, OnlyMeshesWhollyBeyondOneSideOfTheViewAreLeftOut) {
    auto cube = engine::CreatePrimitiveMesh(engine::PrimitiveType::Cube);
    // A camera at the origin looking down +z with a 60-degree view, 16:9.
    engine::Matrix4 vp = engine::Perspective(60, 16.0f / 9, 0.3f, 100) *
                         engine::WorldToView({}, engine::Quaternion::identity());
    struct Case {
        engine::Vector3 at;
        bool out;
    } cases[] = {{{0, 0, 5}, false},  {{0, 0, -5}, true},  {{40, 0, 5}, true},   {{0, 0, 200}, true},
                 {{5.3f, 0, 5}, false} /* across the right edge */, {{6.5f, 0, 5}, true}, {{0, -30, 5}, true}};
    for (const Case& c : cases) {
        engine::MeshDraw d{cube, engine::Matrix4::Translation(c.at), engine::Color::white()};
        EXPECT_EQ(engine::OutOfView(d, vp), c.out) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
}

}  // namespace

namespace {

// The source pointer is the identity by which a draw is recognised from one frame to the next; the
// model matrix is a plain move.
engine::MeshDraw DrawOf(const std::shared_ptr<Mesh>& mesh, const void* source, Vector3 at, Color color = Color::white()) {
    return {mesh, engine::Matrix4::Translation(at), color, source};
}

}  // namespace

// A draw joins the still set after kSettleFrames unchanged frames and leaves it on the frame
// it moves, changes colour or mesh; translucent and sourceless draws are never still.
TEST(StillGroups, SortsDrawsByWhetherTheyHaveKeptStill) {
    auto cube = CreatePrimitiveMesh(PrimitiveType::Cube);
    // Only the addresses of these are used, as three distinct sources.
    int a = 0, b = 0, glass = 0;
    std::vector<engine::MeshDraw> draws = {DrawOf(cube, &a, {0, 0, 0}), DrawOf(cube, &b, {1, 0, 0}),
                                           DrawOf(cube, &glass, {2, 0, 0}, {1, 1, 1, 0.5f}),
                                           DrawOf(cube, nullptr, {3, 0, 0})};
    // One hash per draw, in the same order. All four share the cube, so the hashes start out equal
    // and cannot be what tells the draws apart.
    std::vector<uint64_t> hashes(draws.size(), MeshContentHash(*cube));
    engine::StillGroups groups;
    std::vector<size_t> moving, still, translucent;
    uint64_t signature = 0;
    // Runs one time more than kSettleFrames, because the first call has no earlier frame to
    // compare with. The still list must be empty up to the last call and filled on it.
    for (int i = 0; i <= engine::StillGroups::kSettleFrames; ++i) {
        signature = groups.Sort(draws, hashes, moving, still, translucent);
        if (i < engine::StillGroups::kSettleFrames) {
            EXPECT_TRUE(still.empty()) << "frame " << i;
        }
    }
    // The lists hold indices into draws. Draw 2 is translucent through its alpha of 0.5; draw 3
    // has no source to be followed by and so stays with the moving ones.
    EXPECT_EQ(still, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(moving, (std::vector<size_t>{3}));
    EXPECT_EQ(translucent, (std::vector<size_t>{2}));
    // An equal signature tells a caller that the still set is as it was, so it has to hold steady
    // while nothing changes.
    EXPECT_EQ(groups.Sort(draws, hashes, moving, still, translucent), signature) << "nothing changed";

    // Takes the hash along with the draw, because an edit inside a mesh leaves the draw's pointer
    // alone and shows up only in its hash.
    struct Change {
        const char* what;
        std::function<void(engine::MeshDraw&, uint64_t&)> apply;
    };
    const Change changes[] = {
        {"moved", [](engine::MeshDraw& d, uint64_t&) { d.model = engine::Matrix4::Translation({0, 0.001f, 0}); }},
        {"recoloured", [](engine::MeshDraw& d, uint64_t&) { d.color = Color::red(); }},
        {"mesh edited", [](engine::MeshDraw&, uint64_t& h) { h ^= 1; }},
    };
    for (const Change& c : changes) {
        auto changed = draws;
        auto changedHashes = hashes;
        c.apply(changed[0], changedHashes[0]);
        // A copy of the settled groups, so each change is tried against the same history and not
        // after the one before it.
        engine::StillGroups fresh = groups;
        uint64_t after = fresh.Sort(changed, changedHashes, moving, still, translucent);
        // Draw 0 moves over on the very frame it changes, without any delay, while its unchanged
        // neighbour stays still. The signature must change too, since the still set has lost a
        // member.
        EXPECT_EQ(still, (std::vector<size_t>{1})) << c.what;
        EXPECT_EQ(moving, (std::vector<size_t>{0, 3})) << c.what;
        EXPECT_NE(after, signature) << c.what;
    }
}

// Merged meshes land in world space with their colour, and a mirrored one keeps its front.
TEST(AppendWorldVertexData, PlacesMeshesInTheWorldWithTheirColourAndWinding) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.triangles = {0, 1, 2};
    std::vector<float> local, vertices;
    std::vector<uint32_t> localIndices, indices;
    ASSERT_TRUE(BuildVertexData(m, local, localIndices));
    // Both calls add to the same two vectors, so the second mesh's indices have to be shifted by
    // the three vertices already there.
    AppendWorldVertexData(local, localIndices, engine::Matrix4::Translation({5, 0, 0}), Color::red(), vertices, indices);
    AppendWorldVertexData(local, localIndices, engine::Matrix4::Scaling({-1, 1, 1}), Color::blue(), vertices, indices);
    ASSERT_EQ(vertices.size(), 6u * engine::kWorldVertexFloats);
    // Where a vertex's fields lie: position at 0 to 2, normal at 3 to 5, colour from 6 on.
    auto vertex = [&](size_t i) { return &vertices[i * engine::kWorldVertexFloats]; };
    EXPECT_EQ(vertex(2)[0], 6.0f) << "the first mesh's third corner, moved to x 5";
    EXPECT_EQ(vertex(0)[6], 1.0f);  // red
    EXPECT_EQ(vertex(3)[8], 1.0f);  // blue
    EXPECT_EQ(vertex(5)[0], -1.0f) << "the mirrored copy's third corner";
    // Scaling x by -1 reverses the corner order as seen from the front, so the second triangle, 3
    // 4 5 after the shift, is written as 3 5 4. Without the swap its front would become its back.
    EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 3, 5, 4})) << "the mirrored triangle turned round";
    EXPECT_NEAR(vertex(3)[5], -1, 1e-6f) << "its normal still faces -z";
}

namespace {

// Counts a mesh's crease lines by way of its packed vertex data. A size that is no multiple of six
// would mean a line without its second end.
size_t CreaseLinesOf(const Mesh& mesh) {
    std::vector<float> local, lines;
    std::vector<uint32_t> indices;
    EXPECT_TRUE(BuildVertexData(mesh, local, indices));
    BuildCreaseLines(local, indices, lines);
    EXPECT_EQ(lines.size() % 6, 0u);
    return lines.size() / 6;
}

// The cube with its corners shared by the faces that meet there, one averaged normal each:
// shaded smooth, however sharp its folds.
std::shared_ptr<Mesh> SmoothCube() {
    auto cube = CreatePrimitiveMesh(PrimitiveType::Cube);
    auto smooth = std::make_shared<Mesh>();
    std::vector<int> remap;
    for (Vector3 v : cube->vertices) {
        // Looks for a merged corner at the same place. If there is none, the loop ends with at
        // equal to the size, which is the very index the pushed corner gets, so remap is right in
        // both cases.
        size_t at = 0;
        while (at < smooth->vertices.size() && Vector3::Distance(smooth->vertices[at], v) > 1e-6f) ++at;
        if (at == smooth->vertices.size()) smooth->vertices.push_back(v);
        remap.push_back(static_cast<int>(at));
    }
    // The triangles keep their order and winding; only their indices are led to the merged
    // corners.
    for (int i : cube->triangles) smooth->triangles.push_back(remap[static_cast<size_t>(i)]);
    // The cube is centred on the origin, so a corner's direction from there is the average of its
    // three face normals: (0.5, 0.5, 0.5) becomes about (0.577, 0.577, 0.577).
    for (Vector3 v : smooth->vertices) smooth->normals.push_back(v.normalized());
    return smooth;
}

}  // namespace

// Ink goes along the folds of flat-faced shapes only: a box's twelve edges, a cylinder's two
// rims; nothing across a flat face, along a smooth shape's facets, or round an open sheet.
TEST(BuildCreaseLines, FindsTheFoldsOfFlatFacedShapesOnly) {
    struct Case {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        bool rimsOnly;  // cylinder: a line per segment on each rim, none down its side
        // Not compared when rimsOnly is set; the cylinder is judged by where its lines lie, so its
        // 0 is no expected count.
        size_t lines;
    } cases[] = {
        {"cube", CreatePrimitiveMesh(PrimitiveType::Cube), false, 12},
        {"sphere", CreatePrimitiveMesh(PrimitiveType::Sphere), false, 0},
        {"capsule", CreatePrimitiveMesh(PrimitiveType::Capsule), false, 0},
        {"plane", CreatePrimitiveMesh(PrimitiveType::Plane), false, 0},
        {"quad", CreatePrimitiveMesh(PrimitiveType::Quad), false, 0},
        {"cube with shared, smooth corners", SmoothCube(), false, 0},
        {"cylinder", CreatePrimitiveMesh(PrimitiveType::Cylinder), true, 0},
    };
    for (const Case& c : cases) {
        size_t found = CreaseLinesOf(*c.mesh);
        if (!c.rimsOnly) {
            EXPECT_EQ(found, c.lines) << c.what;
            continue;
        }
        // The rims' lines all lie at the caps' heights (y = +-1).
        std::vector<float> local, lines;
        std::vector<uint32_t> indices;
        ASSERT_TRUE(BuildVertexData(*c.mesh, local, indices));
        BuildCreaseLines(local, indices, lines);
        ASSERT_GT(lines.size(), 0u) << c.what;
        EXPECT_EQ(lines.size() / 6 % 2, 0u) << c.what << ": as many on each rim";
        // Steps from end point to end point, three floats each, and looks at y. A line down the
        // side would still pass with both ends on the rims, so this rules out only points between
        // them.
        for (size_t i = 0; i < lines.size(); i += 3) EXPECT_NEAR(std::fabs(lines[i + 1]), 1, 1e-4f) << c.what;
    }

    // A box's lines run along its edges: each joins two corners and is one side long.
    std::vector<float> local, lines;
    std::vector<uint32_t> indices;
    ASSERT_TRUE(BuildVertexData(*CreatePrimitiveMesh(PrimitiveType::Cube), local, indices));
    BuildCreaseLines(local, indices, lines);
    for (size_t i = 0; i < lines.size(); i += 6) {
        Vector3 a{lines[i], lines[i + 1], lines[i + 2]}, b{lines[i + 3], lines[i + 4], lines[i + 5]};
        // A face's diagonal would also join two corners, but is 1.414 long, so the length tells
        // edges from diagonals.
        EXPECT_NEAR(Vector3::Distance(a, b), 1, 1e-5f);
        for (float v : {a.x, a.y, a.z, b.x, b.y, b.z}) EXPECT_NEAR(std::fabs(v), 0.5f, 1e-5f);
    }
}

// Each line becomes a quad in world space: four corners, both ends twice, one on each side,
// tinted by the object's colour, two triangles going round it.
TEST(AppendWorldLineData, MakesAQuadPerLineInTheWorld) {
    // Two lines, both from the origin: one to (1, 0, 0) and one to (0, 2, 0).
    const std::vector<float> lines = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 2, 0};
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    AppendWorldLineData(lines, engine::Matrix4::Translation({0, 0, 5}), Color::red(), vertices, indices);
    ASSERT_EQ(vertices.size(), 8u * engine::kLineVertexFloats);
    // Where a corner's fields lie: its own position at 0 to 2, the line's other end at 3 to 5,
    // colour from 6 on and its side of the line at 9.
    auto vertex = [&](size_t i) { return &vertices[i * engine::kLineVertexFloats]; };
    EXPECT_EQ(vertex(0)[2], 5.0f) << "moved into the world";
    EXPECT_EQ(vertex(0)[3], 1.0f) << "the first corner knows the line's other end";
    EXPECT_EQ(vertex(2)[0], 1.0f) << "the third corner is at that end";
    EXPECT_EQ(vertex(2)[3], 0.0f) << "and knows the first";
    // Corner 5 is the second line's second corner and sits at that line's start, so the far end's
    // y of 2 is found among its other-end fields.
    EXPECT_EQ(vertex(5)[4], 2.0f) << "the second line's far end";
    EXPECT_EQ(vertex(1)[6], 1.0f);  // red
    EXPECT_EQ(vertex(1)[7], 0.0f);
    const float sides[4] = {vertex(0)[9], vertex(1)[9], vertex(2)[9], vertex(3)[9]};
    // Corners 0 and 1 share one position, as do 2 and 3; the opposite side values are what sets
    // them apart.
    EXPECT_EQ(sides[0], -sides[1]);
    EXPECT_EQ(sides[2], -sides[3]);
    // The second quad repeats the pattern 0 1 2, 0 2 3 with 4 added, for the four corners before
    // it.
    EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
}
