#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "missions/FaceTowards.h"
#include "tests/missions/MissionFixture.h"

namespace missionstest {
namespace {

using engine::RigidbodyConstraints;

// A standing cat facing +z and a step's props, off, whose FaceTowards looks at a gate 45 degrees
// to the cat's left.
struct FaceTowardsTest : MissionTest {
    engine::Rigidbody* cat = nullptr;
    GameObject* props = nullptr;

    FaceTowardsTest() {
        cat = GameObject::Create("Cat")->AddComponent<engine::Rigidbody>();
        cat->SetUseGravity(false);
        cat->SetConstraints(RigidbodyConstraints::FreezeRotation);
        gm->Cat = cat;
        GameObject* gate = GameObject::Create("Gate");
        gate->transform()->SetPosition({-4, 0.3f, 4});
        props = GameObject::Create("Deliver.UsedItem");
        props->SetActive(false);
        props->AddComponent<pet::FaceTowards>()->Towards = gate->transform();
        Frames(1);
    }
    // The cat's heading, degrees from +z towards +x.
    float Heading() const {
        const Vector3 f = cat->transform()->forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
};

TEST_F(FaceTowardsTest, WhenTheStepStartsTheStandingCatTurnsToItsTargetAndIsThenLeftAlone) {
    Run(0.5);
    EXPECT_NEAR(Heading(), 0, 0.1);  // nothing before the step
    props->SetActive(true);
    Frames(2);
    EXPECT_LT(Heading(), -5);  // turning as the stick turns it, not at once
    EXPECT_GT(Heading(), -40);
    Run(0.5);
    EXPECT_NEAR(Heading(), -45, 0.6);
    // Facing it, the turn is over: turned away again, the cat stays turned away.
    cat->MoveRotation(engine::Quaternion::Euler(0, 90, 0));
    Run(0.5);
    EXPECT_NEAR(Heading(), 90, 0.6);
}

TEST_F(FaceTowardsTest, TheTurnWaitsWhileTheCatDigsAndGivesWayToACatBeingWalked) {
    cat->SetConstraints(RigidbodyConstraints::FreezeAll);
    props->SetActive(true);
    Run(0.5);
    EXPECT_NEAR(Heading(), 0, 0.1);
    cat->SetConstraints(RigidbodyConstraints::FreezeRotation);  // the dig is over
    Run(0.5);
    EXPECT_NEAR(Heading(), -45, 0.6);

    // The next step's turn, with the cat walked by the player: it keeps the walker's heading.
    props->SetActive(false);
    cat->MoveRotation(engine::Quaternion::Euler(0, 0, 0));
    Frames(1);
    cat->SetLinearVelocity({0, 0, 1.5f});
    props->SetActive(true);
    Frames(2);
    cat->SetLinearVelocity({});
    Run(0.5);
    EXPECT_NEAR(Heading(), 0, 0.6);
}

}  // namespace
}  // namespace missionstest
