/*
 * Takes the cat through one step of the home chain, restarts, and checks that the chain resumes
 * there. The fixture sets the stored keys and gives PetTest a builder for the mat zone and the
 * cat; the test then moves the cat's body into the zone and compares the active entry and MissnNo
 * before and after Relaunch().
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "missions/Player.h"
#include "tests/support/PetScene.h"

namespace {

using namespace flowtest;

// "Pet" with the cat and the mat's zone; the cat is put on the mat after the start.
struct CatRelaunch : PetTest {
    engine::Rigidbody* cat = nullptr;
    CatRelaunch() {
        SetKey("Checker", 1);
        SetKey("TotalCash", 0);
        // The builder fills in cat, which is null until then, so the test touches it after
        // StartPet().
        extraBuild = [this] {
            auto* zone = engine::GameObject::Create("MatZone");
            zone->SetTag("Mat");
            zone->transform()->SetPosition({2, 0.3f, 2});
            auto* box = zone->AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            auto* go = engine::GameObject::Create("Cat");
            go->transform()->SetPosition({-5, 0.3f, -5});
            go->AddComponent<engine::CapsuleCollider>()->SetRadius(0.3f);
            cat = go->AddComponent<engine::Rigidbody>();
            cat->SetUseGravity(false);
            go->AddComponent<pet::Player>();
        };
    }
};

TEST_F(CatRelaunch, AfterTheMatARestartResumesTheHomeChainAtStepOne) {
    StartPet();
    EXPECT_EQ(ActiveIndices(pet.cat), std::vector<int>{0});
    cat->SetPosition({2, 0.3f, 2});
    Run(0.1);
    EXPECT_EQ(ActiveIndices(pet.cat), std::vector<int>{1});
    EXPECT_EQ(Key("MissnNo"), 1);

    Relaunch();
    StartPet();
    EXPECT_EQ(ActiveIndices(pet.cat), std::vector<int>{1});
    EXPECT_EQ(pet::GameManager::MissnNo, 1);
}

}  // namespace
