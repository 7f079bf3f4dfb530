/*
 * Checks what rays, overlap spheres and body sweeps report about colliders placed at known
 * positions. Most tests build a small scene with the PhysicsTest helpers, query it straight away
 * and compare the collider and distance with values worked out from the sizes; a few run steps
 * first so that bodies settle. Layers, triggers, scale, parenting and mesh shapes are varied to
 * show which of them a query must respect.
 */
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RaycastReportsTheNearestColliderWithItsHitPoint) {
    // far is created before near, so returning the first collider created would fail the test.
    auto* far = Box("far", {0, 0, 10});
    auto* near = Box("near", {0, 0, 5}, {2, 2, 2});
    auto* body = Body(Ball("ball", {0, 0, 20}), true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));  // the direction need not be unit
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, near->transform());
    // The near box spans z 4 to 6. The direction has length 2, yet the distance is 4 units along
    // the ray and not 2 multiples of the direction.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-4);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4);

    // Starting at z 7 puts the near box behind the ray, so the far one, from 9.5 to 10.5, is next.
    ASSERT_TRUE(Physics::Raycast({0, 0, 7}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, far);
    // From z 15 only the ball at 20 lies ahead, and its hit also names the body it belongs to.
    ASSERT_TRUE(Physics::Raycast({0, 0, 15}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform, body->transform());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f));  // too short
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, -1}, 0.5f));  // starts inside: not reported
}

TEST_F(QueryTest, RaycastWithAZeroDirectionHitsNothingAndSaysSo) {
    Box("box", {0, 0, 0});
    LogCapture log;
    // A ray along z from here would meet the box, so the miss is due to the zero direction.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 0}, 10));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics.Raycast: the direction must be a non-zero vector"));
}

TEST_F(QueryTest, LayerMasksSelectTheLayersHit) {
    // The name has to be set before the masks below look up "Items".
    LayerMask::SetLayerName(8, "Items");
    auto* item = Box("item", {0, 0, 5});
    item->gameObject()->SetLayer(8);
    auto* wall = Box("wall", {0, 0, 10});  // layer Default, behind the item
    struct Case {
        const char* name;
        LayerMask mask;
        Collider* expected;
    };
    // The item stands in front of the wall, so the wall is expected only where the mask leaves the
    // item's layer out. An unknown name adds no layer and behaves like an empty mask.
    const Case cases[] = {
        {"all", LayerMask::All(), item},
        {"none", LayerMask::None(), nullptr},
        {"of 8", LayerMask::Of(8), item},
        {"by name", LayerMask::GetMask("Items"), item},
        {"default only", LayerMask::GetMask("Default"), wall},
        {"both", LayerMask::GetMask("Default", "Items"), item},
        {"unknown name", LayerMask::GetMask("NoSuchLayer"), nullptr},
        {"default ray layers", Physics::DefaultRaycastLayers, item},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask);
        // hit is read only when the ray found something; a miss is compared as nullptr.
        EXPECT_EQ(found ? hit.collider : nullptr, c.expected) << c.name;
    }
    // The layer is read at query time; "Ignore Raycast" is left out by default.
    item->gameObject()->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, wall);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::All()));
    EXPECT_EQ(hit.collider, item);
}

TEST_F(QueryTest, TriggersAreHitAsTheQueryAndTheGlobalSettingSay) {
    auto* zone = Box("zone", {0, 0, 5}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto* wall = Box("wall", {0, 0, 10});
    EXPECT_TRUE(Physics::queriesHitTriggers());
    struct Case {
        bool global;
        QueryTriggerInteraction query;
        Collider* expected;
    };
    // UseGlobal follows the setting, while Ignore and Collide override it in both states. When the
    // zone is passed over, the ray goes on to the wall behind it.
    const Case cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, zone}, {false, QueryTriggerInteraction::UseGlobal, wall},
        {true, QueryTriggerInteraction::Ignore, wall},    {false, QueryTriggerInteraction::Ignore, wall},
        {true, QueryTriggerInteraction::Collide, zone},   {false, QueryTriggerInteraction::Collide, zone},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.global);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::All(), c.query));
        EXPECT_EQ(hit.collider, c.expected) << c.global << " " << static_cast<int>(c.query);
        std::vector<Collider*> touched = Physics::OverlapSphere({0, 0, 5}, 0.5f, LayerMask::All(), c.query);
        // The probe sits in the middle of the zone and the wall starts at z 9.5, far out of its
        // reach, so the list holds the zone or nothing.
        EXPECT_EQ(touched.size(), c.expected == zone ? 1u : 0u);
    }
}

TEST_F(QueryTest, TheMainCameraRayThroughAScreenPointFindsWhatIsShownThere) {
    Screen::SetSize(800, 600);
    // Camera::main() is used below, so the camera's object needs its MainCamera tag first.
    auto* cam = Object("cam", {0, 1, -10})->AddComponent<Camera>();
    cam->gameObject()->SetTag("MainCamera");
    auto* left = Box("left", {-3, 1, 0});
    auto* right = Box("right", {3, 1, 0});
    for (auto* target : {left, right}) {
        // The box centre is projected to the screen and sent back as a ray, so the two conversions
        // must undo each other. With one box on each side, a mirrored x would hit the wrong one.
        Vector3 screen = Camera::main()->WorldToScreenPoint(target->transform()->position());
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay(screen), hit, 100));
        EXPECT_EQ(hit.collider, target);
    }
}

TEST_F(QueryTest, OverlapSphereListsTouchingCollidersOnceInCreationOrder) {
    LayerMask::SetLayerName(9, "Food");
    // b is created before a, so the expected order can come neither from the names nor from x
    // positions.
    auto* b = Box("b", {1, 0, 0});
    auto* a = Ball("a", {-1, 0, 0});
    auto* farAway = Box("far", {5, 0, 0});
    auto* off = Box("off", {0, 1, 0});
    off->SetEnabled(false);
    auto* cart = Body(Box("cart", {0, -1, 0}), true);
    // In the end the wheel sits at (0.5, -1, 0), about 1.118 from the origin. Less its radius of
    // 0.2 that is 0.918, inside the probe's radius of 1.
    auto* wheel = Ball("wheel", {0, 0, 0}, 0.2f);
    wheel->transform()->SetParent(cart->transform(), false);
    wheel->transform()->SetLocalPosition({0.5f, 0, 0});
    a->gameObject()->SetLayer(9);

    std::vector<Collider*> all = Physics::OverlapSphere({0, 0, 0}, 1.0f);
    // The cart and wheel belong to one body but are separate entries. The far box and the disabled
    // one, which would otherwise touch, are absent.
    EXPECT_EQ(all, (std::vector<Collider*>{b, a, cart->GetComponent<BoxCollider>(), wheel}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerMask::GetMask("Food")), std::vector<Collider*>{a});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerMask::None()).empty());
    EXPECT_TRUE(Physics::OverlapSphere({10, 0, 0}, 1.0f).empty());
    (void)farAway;
}

// Spheres, boxes and capsules are measured without Bullet's narrowphase: a probe just inside or
// just outside each surface, turned boxes and capsules, inside a box, a body's child, and a
// triangle mesh (which Bullet measures) side by side.
TEST_F(QueryTest, OverlapSphereMeetsEachShapeAtItsSurface) {
    // After the turn the box ends at z 1 and its side is at x 0.5; the cases below probe both.
    auto* box = Box("box", {0, 0, 0}, {2, 1, 1});
    box->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // 2 long along z
    auto* capsule = Object("capsule", {10, 0, 0})->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    // The height includes the caps, so the capsule reaches 1.5 each way from x 10.
    capsule->SetHeight(3);
    capsule->SetDirection(0);  // along x: the caps' ends at x = 8.5 and 11.5
    auto* cart = Body(Box("cart", {0, 0, 20}), true);
    auto* wheel = Ball("wheel", {0, 0, 0}, 0.25f);
    wheel->transform()->SetParent(cart->transform(), false);
    wheel->transform()->SetLocalPosition({0, 0, 2});  // a compound child at z = 22
    auto ground = std::make_shared<Mesh>();
    ground->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    ground->triangles = {0, 1, 2, 0, 2, 3};
    auto* mesh = Object("mesh", {0, 0, -20})->AddComponent<MeshCollider>();
    mesh->SetSharedMesh(ground);

    struct Case {
        Vector3 center;
        float radius;
        Collider* expected;  // nullptr: nothing
    };
    // With a radius of 0.2, a centre 0.19 from a surface overlaps it by 0.01 and one 0.21 away
    // misses by 0.01. For the box's end at z 1 these are z 1.19 and 1.21.
    const float r = 0.2f, in = r - 0.01f, out = r + 0.01f;
    const Case cases[] = {
        {{0, 0, 0.9f}, r, box},           // the centre inside the box
        {{0, 0, 1 + in}, r, box},         // off the end the turn put along z
        {{0, 0, 1 + out}, r, nullptr},
        {{0.5f + in, 0, 0}, r, box},      // off its side
        {{0.5f + out, 0, 0}, r, nullptr},
        {{8.5f - in, 0, 0}, r, capsule},  // off a cap's end
        {{8.5f - out, 0, 0}, r, nullptr},
        {{10, 0.5f + in, 0}, r, capsule},  // off the side of the cylinder
        {{10, 0.5f + out, 0}, r, nullptr},
        {{0, 0, 22.25f + in}, r, wheel},  // off the body's child
        {{0, 0, 22.25f + out}, r, nullptr},
        {{0.5f, in, -20}, r, mesh},        // above the triangles
        {{0.5f, out, -20}, r, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<Collider*> found = Physics::OverlapSphere(c.center, c.radius);
        // The whole list is compared, so an extra collider or a duplicate fails as well.
        EXPECT_EQ(found, c.expected ? std::vector<Collider*>{c.expected} : std::vector<Collider*>{})
            << "at " << c.center.x << ", " << c.center.y << ", " << c.center.z;
    }
}

TEST_F(QueryTest, SweepTestReportsTheFirstObstacleAndNeverTheBodysOwnColliders) {
    auto* wall = Box("wall", {0, 0, 10}, {4, 4, 1});
    auto* rb = Body(Box("crate", {0, 0, 0}), true);
    // A second collider of the crate, ahead of it: it leads the sweep and is never reported.
    auto* nose = Box("nose", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    nose->transform()->SetParent(rb->transform(), false);
    // The nose's front face is at z 2.25, well ahead of the crate's own at 0.5.
    nose->transform()->SetLocalPosition({0, 0, 2});
    RaycastHit hit;
    ASSERT_TRUE(rb->SweepTest({0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider, wall);
    // The wall's near face is at 9.5 and the nose leads at 2.25, so the body can travel 7.25.
    // Measured from the crate's own box it would be 9.
    EXPECT_NEAR(hit.distance, 9.5f - 2.25f, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3);
    EXPECT_FALSE(rb->SweepTest({0, 0, 1}, hit, 7.0f));  // stops short of the wall
    // Nothing stands behind the body, but the nose's path runs back over the crate's box, so a hit
    // here could only be one of its own colliders.
    EXPECT_FALSE(rb->SweepTest({0, 0, -1}, hit, 100));

    // A trigger on the way is reported as a trigger, or passed over when told so.
    auto* zone = Box("zone", {0, 0, 5}, {4, 4, 0.5f});
    zone->SetIsTrigger(true);
    // The zone's near face is at 4.75, in front of the wall, and no trigger argument is given, so
    // the sweep stops at it.
    ASSERT_TRUE(rb->SweepTest({0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider, zone);
    EXPECT_TRUE(hit.collider->isTrigger());
    ASSERT_TRUE(rb->SweepTest({0, 0, 1}, hit, 100, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, wall);
}

TEST_F(QueryTest, SweepTestFromContactReportsOnlyMovesIntoTheObstacle) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* rb = Body(Box("crate", {0, 0.5f, 0}));
    // The crate starts exactly touching the floor, and 0.6 seconds let the contact settle.
    Steps(30);  // resting on the floor
    RaycastHit hit;
    ASSERT_TRUE(rb->SweepTest({0, -1, 0}, hit, 50));
    EXPECT_NEAR(hit.distance, 0.0f, 0.02f);
    // The floor touches the crate all along, but moving up leaves it and moving sideways slides
    // over it. Neither counts as a hit; the 3 units sideways stay above the floor's 10 x 10 top.
    EXPECT_FALSE(rb->SweepTest({0, 1, 0}, hit, 50));
    EXPECT_FALSE(rb->SweepTest({1, 0, 0}, hit, 3));
}

// A body that starts inside a collider is not stopped by it: the sweep reports what lies beyond,
// as a ray starting inside does. Resting on a surface is not being inside it (above).
TEST_F(QueryTest, SweepTestNeverReportsAColliderItStartsInside) {
    struct Case {
        const char* name;
        bool trigger;
        Vector3 centre;
        Vector3 size;
    };
    // The crate spans y 0.8 to 1.2. The first volume spans -1 to 3, the second starts at 1.1 so
    // just the crate's top 0.1 is in it, and the solid spans 0.75 to 1.25.
    const Case cases[] = {
        {"volume around the body", true, {0, 1, 0}, {4, 4, 4}},
        {"volume the body pokes into", true, {0, 1.6f, 0}, {4, 1, 4}},
        {"solid the body is stuck in", false, {0, 1, 0}, {2, 0.5f, 2}},
    };
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* rb = Body(Box("crate", {0, 1, 0}, {0.4f, 0.4f, 0.4f}), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* around = Box("around", c.centre, c.size);
        around->SetIsTrigger(c.trigger);
        RaycastHit hit;
        ASSERT_TRUE(rb->SweepTest({0, -1, 0}, hit, 50));
        EXPECT_EQ(hit.collider->gameObject()->name(), "floor");
        // From the crate's bottom at 0.8 to the floor's top at 0, whatever volume surrounds it.
        EXPECT_NEAR(hit.distance, 0.8f, 0.02f);
        // Going up, the surrounding collider is the only one near the path, so reporting its far
        // side would fail here.
        EXPECT_FALSE(rb->SweepTest({0, 1, 0}, hit, 50));
        // The volume is removed and a frame run before the next case builds its own round the same
        // crate.
        Destroy(around->gameObject());
        Steps(1);
    }
    // Outside the volume, the same sweep meets it as before.
    auto* below = Box("below", {0, 0.3f, 0}, {4, 0.2f, 4});
    below->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(rb->SweepTest({0, -1, 0}, hit, 50));
    EXPECT_EQ(hit.collider, below);
    // The volume's top is at 0.4, so the crate's bottom at 0.8 meets it after 0.4, before the
    // floor.
    EXPECT_NEAR(hit.distance, 0.4f, 0.02f);
}

TEST_F(QueryTest, ShapesFollowTheirSettingsAndTheObjectsScale) {
    struct Case {
        const char* name;
        Collider* collider;
        Vector3 from;
        Vector3 direction;
        float distance;
    };
    // The objects are set 20 apart along z, so each ray can meet only the collider it is meant
    // for.
    auto* scaled = Box("scaled", {0, 0, 0});
    scaled->transform()->SetLocalScale({2, 1, 1});
    auto* parent = Object("parent", {0, 0, 20});
    parent->transform()->SetLocalScale({3, 3, 3});
    auto* child = Ball("child", {0, 0, 0}, 0.5f);
    // Passing false keeps the local position of 0, so the ball moves to the parent at z 20. The
    // parent's scale of 3 makes its radius 1.5.
    child->transform()->SetParent(parent->transform(), false);
    auto* capsuleX = Object("capsuleX", {0, 0, 40})->AddComponent<CapsuleCollider>();
    capsuleX->SetDirection(0);
    capsuleX->SetHeight(4);
    // Left at its defaults, which the cases below put at a height of 2, a radius of 0.5 and the y
    // axis.
    auto* capsuleY = Object("capsuleY", {0, 0, 60})->AddComponent<CapsuleCollider>();
    auto* offset = Box("offset", {0, 0, 80});
    offset->SetCenter({0, 2, 0});
    offset->transform()->SetLocalScale({1, 2, 1});
    // Each distance is the start less the scaled half size: the scaled box reaches x -1, so 5 - 1
    // gives 4. For the offset box the scale of 2 applies to its centre as well, 2 * 2 = 4, and to
    // its half height, 1, so its top is at y 5 and a ray from 10 travels 5.
    const Case cases[] = {
        {"box scaled on x", scaled, {-5, 0, 0}, {1, 0, 0}, 4.0f},
        {"box unscaled on y", scaled, {0, -5, 0}, {0, 1, 0}, 4.5f},
        {"sphere under a scaled parent", child, {-5, 0, 20}, {1, 0, 0}, 3.5f},
        {"capsule along x: its length", capsuleX, {-5, 0, 40}, {1, 0, 0}, 3.0f},
        {"capsule along x: its radius", capsuleX, {0, -5, 40}, {0, 1, 0}, 4.5f},
        {"capsule along y: its radius", capsuleY, {-5, 0, 60}, {1, 0, 0}, 4.5f},
        {"capsule along y: its length", capsuleY, {0, -5, 60}, {0, 1, 0}, 4.0f},
        {"scaled centre", offset, {0, 10, 80}, {0, -1, 0}, 10 - 5.0f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.from, c.direction, hit, 20)) << c.name;
        EXPECT_EQ(hit.collider, c.collider) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3) << c.name;
    }
    // Changing a setting or the scale later reshapes the collider.
    scaled->SetSize({3, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit, 20));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3);
    scaled->transform()->SetLocalScale({1, 1, 1});
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit, 20));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3);
    Bounds b = offset->bounds();
    // The bounds are in world space and include the centre offset; extents are half sizes.
    EXPECT_NEAR(b.center.y, 4.0f, 1e-4);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-4);
}

// Builds a unit cube centred on the origin, for use both as triangles and as the points of a hull.
std::shared_ptr<const Mesh> Cube() {
    auto mesh = std::make_shared<Mesh>();
    // The three bits of i choose the sign of x, y and z, so vertex 5 (binary 101) is (0.5, -0.5,
    // 0.5). The index list below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // Two triangles for each of the six faces, 36 indices in all; the first two cover the face at
    // z -0.5.
    mesh->triangles = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                       2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return mesh;
}

TEST_F(QueryTest, MeshCollidersUseTrianglesWhenStaticAndTheirHullOnBodies) {
    auto ground = std::make_shared<Mesh>();
    ground->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    ground->triangles = {0, 1, 2, 0, 2, 3};
    Object("ground", {0, 0, 0})->AddComponent<MeshCollider>()->SetSharedMesh(ground);
    RaycastHit hit;
    // At x 1, z 1 the ray lands on the diagonal the two triangles share, so the seam must not let
    // it through.
    ASSERT_TRUE(Physics::Raycast({1, 3, 1}, {0, -1, 0}, hit, 10));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4);
    ASSERT_TRUE(Physics::Raycast({1, -3, 1}, {0, 1, 0}, hit, 10));  // both faces
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4);

    auto* go = Object("die", {0, 3, 0});
    auto* mc = go->AddComponent<MeshCollider>();
    mc->SetSharedMesh(Cube());
    // Adding a body switches the mesh collider from its triangles to its convex hull.
    auto* rb = go->AddComponent<Rigidbody>();
    // Two seconds for the die to fall 2.5 units and come to rest on its half height of 0.5.
    Steps(100);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.03f);  // rests on the triangles, as a box would

    LogCapture log;
    auto* broken = Object("broken", {0, 0, 0})->AddComponent<MeshCollider>();
    auto bad = std::make_shared<Mesh>();
    bad->vertices = {{0, 0, 0}};
    // The entry at position 2 names vertex 1, but the mesh has just vertex 0.
    bad->triangles = {0, 0, 1};
    broken->SetSharedMesh(bad);
    Steps(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "MeshCollider on 'broken' has a bad mesh: triangle index 2 names vertex 1 of 1; it collides "
                             "with nothing"));
    // A static mesh set convex is its hull: a ray from inside hits no face of it.
    auto* solid = Object("solid", {0, 0, 20})->AddComponent<MeshCollider>();
    solid->SetSharedMesh(Cube());
    EXPECT_TRUE(Physics::Raycast({0, 0, 20}, {0, 0, 1}, hit, 5));  // the triangles: the far face
    solid->SetConvex(true);
    EXPECT_FALSE(Physics::Raycast({0, 0, 20}, {0, 0, 1}, hit, 5));
    EXPECT_TRUE(Physics::Raycast({0, 0, 18}, {0, 0, 1}, hit, 5));
    // The hull's near face is at z 19.5, so from 18 the distance is 1.5.
    EXPECT_NEAR(hit.distance, 1.5f, 0.01f);
    // No mesh is assigned here, which has its own message, separate from the one for bad indices.
    Object("empty", {0, 0, 0})->AddComponent<MeshCollider>();
    Steps(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MeshCollider on 'empty' has no vertices; it collides with nothing"));
}

}  // namespace
}  // namespace physicstest
