#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "kitchen/Draggable3DItem.h"
#include "kitchen/SlctItemPopUpDrag.h"
#include "tests/support/PointerSteps.h"

namespace freedragtest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr double kFrame = 0.02;  // one physics step per frame
constexpr int kItemLayer = 8;
constexpr int kSurfaceLayer = 9;

void ExpectNear(Vector3 a, Vector3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A room with a floor (top at y = 0, on the surface layer) and a main camera.
struct FreeDragTest : ::testing::Test, testsupport::PointerSteps<FreeDragTest> {
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> rt;
    engine::Camera* cam = nullptr;

    FreeDragTest() {
        engine::Screen::SetSize(800, 600);
        rt = std::make_unique<engine::Runtime>();
        auto* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        cam = camera->AddComponent<engine::Camera>();
        auto* floor = GameObject::Create("Floor");
        floor->SetLayer(kSurfaceLayer);
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    }
    ~FreeDragTest() override {
        rt.reset();
        engine::Screen::SetSize(1280, 720);
    }

    GameObject* Box(const std::string& name, Vector3 position, float size = 0.4f) {
        auto* go = GameObject::Create(name);
        go->SetLayer(kItemLayer);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->SetSize({size, size, size});
        return go;
    }
    void Finger(Vector3 world, int frames = 1) {
        rt->scriptedInput().SetFingers({{0, ScreenOf(world)}});
        Frames(frames);
    }
    void Lift() {
        rt->scriptedInput().SetFingers({});
        Frames(1);
    }
};

// The camera at (0, 1, -5) looking along +z: the drag plane is the item's z plane.
struct Draggable3DItemTest : FreeDragTest {
    engine::Rigidbody* body = nullptr;
    pet::Draggable3DItem* item = nullptr;

    Draggable3DItemTest() {
        cam->transform()->SetPosition({0, 1, -5});
        GameObject* go = Box("Ball", {0, 1, 0});
        body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        item = go->AddComponent<pet::Draggable3DItem>();
        item->draggables = engine::LayerMask::Of(kItemLayer);
        Frames(1);
    }
};

TEST_F(Draggable3DItemTest, APressHoldsItOnThePlaneFacingTheCameraAndTheReleaseGivesItGravity) {
    EXPECT_EQ(body->interpolation(), engine::RigidbodyInterpolation::Interpolate);
    body->SetLinearVelocity({0, 0, 1});
    // Pressed off its centre: the offset keeps that point under the finger.
    // The physics step of the press frame still moves it by its velocity, before the pick.
    Press({0.1f, 1.1f, -0.18f});
    const float z = body->position().z;
    EXPECT_NEAR(z, 0.02f, 1e-4f);
    EXPECT_TRUE(item->isDragging());
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->linearVelocity(), Vector3::zero());
    MoveTo({1.1f, 2.1f, -0.18f}, 60);
    ExpectNear(body->position(), {1, 2, z}, 0.01f);
    Release();
    EXPECT_FALSE(item->isDragging());
    EXPECT_TRUE(body->useGravity()) << "on at release, although it was off before the pick";
    MoveTo({-1, 2, -0.2f}, 5);
    EXPECT_NEAR(body->position().x, 1, 0.01f);
}

TEST_F(Draggable3DItemTest, NoLayersOrAnotherObjectMeansNoPick) {
    Box("Crate", {-1, 1, 0});
    struct Case {
        const char* what;
        engine::LayerMask layers;
        Vector3 press;
    };
    for (const Case& c : {Case{"no draggable layers", engine::LayerMask::None(), {0, 1, -0.2f}},
                          Case{"another object on the layer", engine::LayerMask::Of(kItemLayer), {-1, 1, -0.2f}}}) {
        SCOPED_TRACE(c.what);
        item->draggables = c.layers;
        Press(c.press);
        MoveTo({2, 2, 0}, 30);
        Release();
        EXPECT_FALSE(item->isDragging());
        EXPECT_FALSE(body->useGravity()) << "untouched";
        ExpectNear(body->position(), {0, 1, 0}, 1e-4f);
    }
}

TEST_F(Draggable3DItemTest, TheTargetIsRaisedToTheGroundThenHeldByTheBoxThenByTheAxisLimits) {
    struct Case {
        const char* what;
        float groundY;
        engine::Bounds box;
        bool axisLimits;
        Vector3 finger;
        Vector3 rests;
    };
    const engine::Bounds none{};
    const engine::Bounds box{{0, 1.5f, 0}, {1, 1, 1}};  // x -1..1, y 0.5..2.5
    const Case cases[] = {
        {"free", 0, none, false, {1.5f, 2, -0.2f}, {1.5f, 2, 0}},
        {"below the ground", 0.8f, none, false, {0.5f, 0.3f, -0.2f}, {0.5f, 0.8f, 0}},
        {"outside the box", 0, box, false, {2, 3, -0.2f}, {1, 2.5f, 0}},
        {"the ground above the box's bottom", 0.8f, box, false, {-2, 0.3f, -0.2f}, {-1, 0.8f, 0}},
        // minX = -10 .. maxX = 10, minY = 0 .. maxY = 0.6: the limits come last and win.
        {"maxY below the ground", 0.8f, none, true, {0.5f, 2, -0.2f}, {0.5f, 0.6f, 0}},
        {"the limits over the box", 0, box, true, {0.5f, 2, -0.2f}, {0.5f, 0.6f, 0}},
    };
    item->maxY = 0.6f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        item->groundY = c.groundY;
        item->moveBounds = c.box;
        item->useAxisLimits = c.axisLimits;
        Press(body->position());  // on the box's front face, z = -0.2: the plane of the drag
        MoveTo(c.finger, 80);
        ExpectNear(body->position(), c.rests, 0.01f);
        Release();
        body->SetUseGravity(false);
        body->SetLinearVelocity({});
        body->SetPosition({0, 1, 0});
        Frames(1);
    }
}

TEST_F(Draggable3DItemTest, APlaneBehindTheCameraMovesNothing) {
    Press({0, 1, -0.2f});
    MoveTo({0.5f, 1.5f, -0.2f}, 60);
    const Vector3 held = body->position();
    // Turned round, the camera's rays meet the plane behind it.
    cam->transform()->SetEulerAngles({0, 180, 0});
    rt->scriptedInput().MoveTo({100, 100});
    Frames(30);
    ExpectNear(body->position(), held, 1e-4f);
    EXPECT_TRUE(item->isDragging());
}

// Seen from above at 60 degrees: two boxes on the floor, moved over the floor's surface layer.
struct SelectTest : FreeDragTest {
    pet::SlctItemPopUpDrag* a = nullptr;
    pet::SlctItemPopUpDrag* b = nullptr;
    GameObject* boxA = nullptr;
    GameObject* boxB = nullptr;

    SelectTest() {
        cam->transform()->SetPosition({0, 6, -4});
        cam->transform()->SetEulerAngles({60, 0, 0});
        boxA = Box("A", {-1, 0.2f, 0});
        boxB = Box("B", {1, 0.2f, 0});
        a = boxA->AddComponent<pet::SlctItemPopUpDrag>();
        b = boxB->AddComponent<pet::SlctItemPopUpDrag>();
        for (auto* s : {a, b}) s->dragPlaneMask = engine::LayerMask::Of(kSurfaceLayer);
        Frames(1);
    }
    Vector3 Top(GameObject* box) const { return box->transform()->position() + Vector3{0, 0.2f, 0}; }
};

TEST_F(SelectTest, ATouchSelectsOneAndDeselectsTheOtherWhichShrinksAndStaysWhereDropped) {
    EXPECT_EQ(pet::SlctItemPopUpDrag::allItems.get().size(), 2u);
    Finger(Top(boxA));
    EXPECT_TRUE(a->selected());
    EXPECT_TRUE(a->dragging());
    EXPECT_FALSE(b->selected());
    // Slid over the floor: x and z follow the finger's floor point, the height stays.
    Finger({-1.5f, 0, 1}, 10);
    EXPECT_TRUE(a->moved());
    EXPECT_NEAR(boxA->transform()->position().y, 0.2f, 1e-6f);
    const Vector3 dropped = boxA->transform()->position();
    EXPECT_GT(dropped.z, 0.8f);
    Frames(60);
    EXPECT_NEAR(boxA->transform()->localScale().x, 1.2f, 1e-3f);
    Lift();
    EXPECT_TRUE(a->selected()) << "still selected after the finger lifts";
    EXPECT_FALSE(a->dragging());
    EXPECT_EQ(a->droppedAt(), dropped);

    Finger(Top(boxB));
    Lift();
    EXPECT_TRUE(b->selected());
    EXPECT_FALSE(a->selected());
    Frames(60);
    EXPECT_NEAR(boxA->transform()->localScale().x, 1, 1e-3f);
    EXPECT_NEAR(boxB->transform()->localScale().x, 1.2f, 1e-3f);
    // Pinned: a move by anything else is undone every frame.
    boxA->transform()->SetPosition({3, 3, 3});
    Frames(1);
    EXPECT_EQ(boxA->transform()->position(), dropped);

    // A touch on the floor deselects both.
    Finger({0, 0, -1});
    Lift();
    EXPECT_FALSE(a->selected());
    EXPECT_FALSE(b->selected());
}

TEST_F(SelectTest, AFingerHeldStillStillDragsAndWithoutSurfaceLayersNothingMoves) {
    b->dragPlaneMask = engine::LayerMask::None();
    Finger(Top(boxB));
    Finger({2, 0, 1}, 10);
    EXPECT_TRUE(b->selected());
    EXPECT_FALSE(b->moved());
    EXPECT_EQ(boxB->transform()->position(), (Vector3{1, 0.2f, 0}));
    Lift();

    // Held where it was touched: the offset was taken on the box's top, the floor lies further
    // along the finger's ray, so the first still frame shifts it away from the camera.
    Finger(Top(boxA));
    EXPECT_FALSE(a->moved());
    Frames(1);  // the same finger, not moved: a stationary touch
    EXPECT_TRUE(a->moved());
    const Vector3 p = boxA->transform()->position();
    EXPECT_LT(p.x, -1.01f);
    EXPECT_GT(p.z, 0.1f);
    EXPECT_NEAR(p.y, 0.2f, 1e-6f);
    Frames(5);
    EXPECT_EQ(boxA->transform()->position(), p);
}

TEST_F(SelectTest, TheMouseNeitherSelectsNorMoves) {
    Press(Top(boxA));
    MoveTo({-2, 0, 1}, 10);
    Release();
    EXPECT_FALSE(a->selected());
    EXPECT_EQ(boxA->transform()->position(), (Vector3{-1, 0.2f, 0}));
}

TEST_F(SelectTest, TheHighlightShowsWhileSelectedAndTheDestroyedLeaveTheList) {
    auto* renderer = boxA->AddComponent<engine::MeshRenderer>();
    auto plain = engine::Material::Create("Plain");
    auto glow = engine::Material::Create("Glow");
    renderer->SetSharedMaterial(plain);
    // A fresh instance, so that it reads the renderer at its start.
    engine::Destroy(a);
    Frames(1);
    EXPECT_EQ(pet::SlctItemPopUpDrag::allItems.get().size(), 1u);
    a = boxA->AddComponent<pet::SlctItemPopUpDrag>();
    a->highlightMaterial = glow;
    EXPECT_EQ(pet::SlctItemPopUpDrag::allItems.get().size(), 2u);
    Frames(1);
    Finger(Top(boxA));
    EXPECT_EQ(renderer->sharedMaterial(), glow);
    Lift();
    Finger(Top(boxB));
    EXPECT_EQ(renderer->sharedMaterial(), plain);
}

}  // namespace freedragtest
