/*
 * Runs small physics scenes and checks where a body ends up, how fast it moves and what a ray
 * finds there. A test makes colliders with Ball or Box, gives some a body with Body, whose two
 * optional flags choose kinematic and gravity, and advances the world with Steps at 0.02 seconds a
 * step, so 50 steps make one second. Results are read from the body, its transform or
 * Physics::Raycast. Order around Steps matters: MovePosition waits for the next step, while a new
 * transform position, parent or active state already shows in the next ray.
 */
#include <cmath>

#include "engine/base/Log.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsPoseToTheTransform) {
    auto* rb = Body(Ball("ball", {0, 10, 0}));
    Steps(50);
    // Semi-implicit Euler: after n steps the drop is g dt^2 n (n + 1) / 2.
    float drop = 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
    // The drop is 9.81 * 0.0004 * 2550 / 2, about 5.003, so the ball ends near 4.997. An
    // integrator that moved the body before updating its velocity would drop it about 4.807 and
    // fail.
    EXPECT_NEAR(rb->transform()->position().y, 10 - drop, 1e-3);
    EXPECT_NEAR(rb->linearVelocity().y, -9.81f, 1e-3);
    EXPECT_EQ(rb->position(), rb->transform()->position());
}

TEST_F(RigidbodyTest, WithoutGravityItKeepsItsVelocity) {
    auto* rb = Body(Ball("ball", {0, 10, 0}), false, false);
    rb->SetLinearVelocity({1, 0, 0});
    Steps(50);
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-4);
    EXPECT_NEAR(rb->position().y, 10.0f, 1e-6);
}

TEST_F(RigidbodyTest, ComesToRestOnAStaticFloor) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* rb = Body(Box("crate", {0, 2, 0}));
    // Three seconds. The fall of 1.5 units takes about 28 steps and the rest is time to settle.
    // The floor's top is at y = 0, so a crate one unit high rests with its centre at 0.5.
    Steps(150);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->linearVelocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, KinematicMoveRequestTakesEffectAtTheNextStep) {
    auto* rb = Body(Box("lift", {0, 0, 0}), true);
    Steps(1);
    rb->MovePosition({0, 3, 0});
    rb->MoveRotation(Quaternion::Euler(0, 90, 0));
    // Between request and step the body still reports its old pose, and so does the ray below.
    // Code that reads position() straight after MovePosition gets the old value.
    EXPECT_EQ(rb->position(), Vector3(0, 0, 0));
    EXPECT_TRUE(Physics::Raycast({0, -5, 0}, {0, 1, 0}, 10));   // still where it was
    Steps(1);
    EXPECT_EQ(rb->position(), Vector3(0, 3, 0));
    EXPECT_NEAR(Quaternion::Angle(rb->rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 1e-3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, -5, 0}, {0, 1, 0}, hit, 10));
    // The ray comes from below and meets the underside of the lift: centre 3 minus half a unit.
    // The quarter turn about y leaves that face at the same height.
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-4);
    EXPECT_NEAR(rb->linearVelocity().y, 3 / 0.02f, 1e-2);  // the move gave it a velocity
    Steps(1);
    // The 150 units per second belong to the move alone. Had they been kept, this step would carry
    // the lift another 3 units up.
    EXPECT_EQ(rb->position(), Vector3(0, 3, 0));  // and no drift afterwards
}

TEST_F(RigidbodyTest, KinematicMovesPushDynamicBodies) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* pusher = Body(Box("pusher", {-2, 0.5f, 0}), true);
    auto* crate = Body(Box("crate", {0, 0.5f, 0}));
    Steps(10);
    for (int i = 0; i < 50; ++i) {
        // Each request starts from the position the last step reached, so 50 moves of 0.04 add up
        // to 2 and take the pusher from -2 to 0. The first 25 close the gap of one unit to the
        // crate and the others push it. The pusher's face ends at 0.5, which puts the crate's
        // centre near 1.
        pusher->MovePosition(pusher->position() + Vector3{0.04f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->position().x, 0.0f, 1e-4);
    EXPECT_GT(crate->position().x, 0.9f);  // pushed ahead of the pusher's face
}

TEST_F(RigidbodyTest, DynamicMoveRequestPlacesTheBodyAndKeepsItsVelocity) {
    auto* rb = Body(Ball("ball", {0, 0, 0}), false, false);
    rb->SetLinearVelocity({0, 0, 5});
    rb->MovePosition({10, 0, 0});
    Steps(1);
    // The request replaces the position, then the step integrates as usual from there: x is 10 and
    // z gains 5 * 0.02 = 0.1. Unlike a kinematic move, the jump of 10 units adds nothing to the
    // velocity.
    EXPECT_NEAR(rb->position().x, 10.0f, 1e-5);
    EXPECT_NEAR(rb->position().z, 5 * 0.02f, 1e-5);
    EXPECT_NEAR(rb->linearVelocity().z, 5.0f, 1e-5);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    struct Case {
        RigidbodyConstraints constraints;
        Vector3 moved;    // 1 where the position may change
        Vector3 turned;   // 1 where the angular velocity may stay non-zero
    };
    const Case cases[] = {
        {RigidbodyConstraints::None, {1, 1, 1}, {1, 1, 1}},
        {RigidbodyConstraints::FreezePositionY, {1, 0, 1}, {1, 1, 1}},
        {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ, {0, 1, 0}, {1, 1, 1}},
        {RigidbodyConstraints::FreezePosition, {0, 0, 0}, {1, 1, 1}},
        {RigidbodyConstraints::FreezeRotationY, {1, 1, 1}, {1, 0, 1}},
        {RigidbodyConstraints::FreezeRotation, {1, 1, 1}, {0, 0, 0}},
        {RigidbodyConstraints::FreezeAll, {0, 0, 0}, {0, 0, 0}},
    };
    float x = 0;
    for (const Case& c : cases) {
        auto* rb = Body(Ball("ball", {x, 0, 0}));
        rb->SetConstraints(c.constraints);
        EXPECT_EQ(rb->constraints(), c.constraints);
        // Gravity is on for these balls. After five steps the upward speed is 1 - 9.81 * 0.1 =
        // 0.019 and the ball is still about 0.041 above its start, so a free y axis shows a
        // change. Another speed or step count could bring y back near zero.
        rb->SetLinearVelocity({1, 1, 1});
        rb->SetAngularVelocity({1, 1, 1});
        Quaternion start = rb->rotation();
        Steps(5);
        Vector3 moved = rb->position() - Vector3{x, 0, 0};
        Vector3 w = rb->angularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            // Compares with exactly zero, without a tolerance: a frozen axis may not creep at all,
            // not even by a rounding error.
            EXPECT_EQ(moved[axis] != 0.0f, c.moved[axis] != 0.0f) << static_cast<int>(c.constraints) << " axis " << axis;
            EXPECT_EQ(w[axis] != 0.0f, c.turned[axis] != 0.0f) << static_cast<int>(c.constraints) << " axis " << axis;
        }
        if (c.turned == Vector3::zero()) {
            EXPECT_EQ(rb->rotation(), start);
        }
        rb->gameObject()->SetActive(false);
        x += 10;
    }
}

TEST_F(RigidbodyTest, DragSlowsTheBodyAtItsRate) {
    auto* rb = Body(Ball("ball", {0, 0, 0}), false, false);
    rb->SetDrag(2);
    rb->SetLinearVelocity({4, 0, 0});
    Steps(50);
    // 4 * e^-2 is about 0.541. The tolerance is tight enough to tell methods apart: scaling the
    // speed by 1 - 2 * 0.02 in each step would end near 0.520 and miss it.
    EXPECT_NEAR(rb->linearVelocity().x, 4 * std::exp(-2.0f), 0.02f);
}

TEST_F(RigidbodyTest, SettingsAreStoredAndReadBack) {
    auto* rb = Body(Ball("ball", {0, 0, 0}));
    rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
    rb->SetMass(3);
    rb->SetDrag(0.5f);
    rb->SetAngularDrag(1);
    rb->SetUseGravity(false);
    rb->SetIsKinematic(true);
    // The step lies between writing and reading so that a value lost or altered by the simulation
    // would show.
    Steps(1);
    EXPECT_EQ(rb->interpolation(), RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode::ContinuousSpeculative);
    EXPECT_EQ(rb->mass(), 3.0f);
    EXPECT_EQ(rb->drag(), 0.5f);
    EXPECT_EQ(rb->angularDrag(), 1.0f);
    EXPECT_FALSE(rb->useGravity());
    EXPECT_TRUE(rb->isKinematic());

    LogCapture log;
    rb->SetMass(0);
    // A mass of zero is refused, not clamped: the last good value stays and the error names the
    // object and both numbers.
    EXPECT_EQ(rb->mass(), 3.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rigidbody on 'ball': mass 0.000000 must be greater than 0; kept 3.000000"));
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    struct Case {
        CollisionDetectionMode mode;
        bool passesThrough;
    };
    for (Case c : {Case{CollisionDetectionMode::Discrete, true}, Case{CollisionDetectionMode::Continuous, false},
                   Case{CollisionDetectionMode::ContinuousDynamic, false},
                   Case{CollisionDetectionMode::ContinuousSpeculative, false}}) {
        auto* wall = Box("wall", {0, 0, 5}, {4, 4, 0.05f});
        auto* rb = Body(Ball("bullet", {0, 0, 0}, 0.1f), false, false);
        rb->SetCollisionDetectionMode(c.mode);
        rb->SetLinearVelocity({0, 0, 200});  // 4 units per step
        // The bullet's centre would go 0, 4, 8, 12, while the wall fills z from 4.975 to 5.025.
        // With a radius of 0.1 it touches the wall at none of these places, so Discrete misses it
        // and the other modes must catch it between steps.
        Steps(3);
        EXPECT_EQ(rb->position().z > 5, c.passesThrough) << static_cast<int>(c.mode) << " z " << rb->position().z;
        // Wall and bullet leave the world before the next mode runs, or its bullet would meet the
        // leftovers on the same path.
        wall->gameObject()->SetActive(false);
        rb->gameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyTest, MovingTheTransformInCodeMovesTheBodyForTheNextQuery) {
    auto* rb = Body(Box("crate", {0, 0, 0}), false, false);
    Steps(1);
    rb->transform()->SetPosition({5, 0, 0});
    RaycastHit hit;
    // No step has run since the transform moved, so the query itself has to see the new pose. The
    // ray at the old place must then find nothing.
    ASSERT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10));

    // Through a parent, too: the body follows its new place in the hierarchy.
    auto* holder = Object("holder", {0, 0, 20});
    // With false the local position (5, 0, 0) is kept, so under the holder the crate lands at (5,
    // 0, 20). Moving just the holder later takes it to z = 30.
    rb->transform()->SetParent(holder->transform(), false);
    ASSERT_TRUE(Physics::Raycast({5, 5, 20}, {0, -1, 0}, hit, 10));
    holder->transform()->SetPosition({0, 0, 30});
    ASSERT_TRUE(Physics::Raycast({5, 5, 30}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.rigidbody, rb);
    rb->SetLinearVelocity({1, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 5.02f, 1e-5);  // simulated on from there
    EXPECT_NEAR(rb->position().z, 30.0f, 1e-5);

    // Unlike MovePosition, this places the body at once, and the ray finds it without a step.
    rb->SetPosition({-3, 0, 0});
    EXPECT_TRUE(Physics::Raycast({-3, 5, 0}, {0, -1, 0}, 10));
}

TEST_F(RigidbodyTest, CollidersOnChildrenMoveWithTheBody) {
    auto* rb = Body(Box("cart", {0, 10, 0}));
    auto* wheel = Ball("wheel", {0, 0, 0}, 0.25f);
    wheel->transform()->SetParent(rb->transform(), false);
    wheel->transform()->SetLocalPosition({2, 0, 0});
    Steps(10);
    EXPECT_EQ(wheel->attachedRigidbody(), rb);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 20, 0}, {0, -1, 0}, hit, 30));
    EXPECT_EQ(hit.collider, wheel);
    EXPECT_EQ(hit.rigidbody, rb);
    // The hit's transform is the body's, though the collider that was struck is the child's.
    EXPECT_EQ(hit.transform, rb->transform());
    EXPECT_NEAR(hit.point.y, rb->position().y + 0.25f, 1e-4);
    EXPECT_LT(rb->position().y, 9.9f);
}

TEST_F(RigidbodyTest, KinematicToggleStopsAndResumesSimulation) {
    auto* rb = Body(Ball("ball", {0, 10, 0}));
    Steps(10);
    rb->SetIsKinematic(true);
    float held = rb->position().y;
    Steps(10);
    EXPECT_EQ(rb->position().y, held);
    rb->SetIsKinematic(false);
    // Clears the velocity so that the second fall starts from rest. Ten steps then drop about
    // 0.216, well past the 0.05 asked for.
    rb->SetLinearVelocity({});
    Steps(10);
    EXPECT_LT(rb->position().y, held - 0.05f);
}

TEST_F(RigidbodyTest, LeavingTheWorldAndComingBack) {
    auto* ball = Ball("ball", {0, 10, 0});
    auto* rb = Body(ball);
    Steps(5);
    ball->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, 30));
    EXPECT_EQ(ball->attachedRigidbody(), nullptr);
    float y = rb->position().y;
    Steps(5);
    // While inactive the body keeps its last position and gravity doesn't touch it. Once active
    // again it falls on from there.
    EXPECT_EQ(rb->position().y, y);
    ball->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, 30));
    Steps(5);
    EXPECT_LT(rb->position().y, y);

    // Without its body the collider stays where it is, as a static one.
    rb->SetEnabled(false);
    EXPECT_EQ(ball->attachedRigidbody(), nullptr);
    y = rb->position().y;
    Steps(5);
    EXPECT_EQ(ball->transform()->position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 30));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(RigidbodyTest, AColliderAddedAfterTheBodyJoinsIt) {
    auto* go = Object("crate", {0, 10, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    auto* box = go->AddComponent<BoxCollider>();
    // The collider joins the existing body as soon as it is added, before any step has run.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Steps(5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 30));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.point.y, rb->position().y + 0.5f, 1e-4);
}

}  // namespace
}  // namespace physicstest
