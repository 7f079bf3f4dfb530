/*
 * Checks that static state does not outlive a launch. One scene creates the four singleton
 * components and a frame lets them register. The test then moves the static counters and a flag
 * away from their launch values, and Launch() must restore them and leave the four instance
 * references empty.
 */
#include "ads/AdmobAdManager.h"
#include "game/AudioManager.h"
#include "game/IsDragging.h"
#include "missions/PortMission.h"
#include "tests/support/PetScene.h"

using namespace flowtest;
using pet::GameManager;

namespace {

TEST_F(FlowTest, EveryLaunchStartsTheSharedStaticsAfresh) {
    rt->Build([] {
        engine::GameObject::Create("Ads")->AddComponent<pet::AdmobAdManager>();
        engine::GameObject::Create("Sound")->AddComponent<pet::AudioManager>();
        engine::GameObject::Create("Port")->AddComponent<pet::PortMission>();
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    });
    rt->Frame(kFrame);
    ASSERT_TRUE(GameManager::instance.get());
    ASSERT_TRUE(pet::PortMission::instance.get());
    ASSERT_TRUE(pet::AdmobAdManager::instance.get());
    ASSERT_TRUE(pet::AudioManager::Instance.get());
    // Each value set here differs from the one expected after Launch(), so a static that the reset
    // misses fails its check.
    GameManager::MissnNo = 3;
    GameManager::MapMiss = 2;
    GameManager::Checker = 1;
    GameManager::CollectItem = 4;
    pet::IsDragging::Stove1 = false;

    Launch();
    EXPECT_EQ(GameManager::MissnNo, 0);
    EXPECT_EQ(GameManager::MapMiss, 0);
    EXPECT_EQ(GameManager::Checker, 0);
    EXPECT_EQ(GameManager::CollectItem, 0);
    EXPECT_TRUE(pet::IsDragging::Stove1);
    EXPECT_FALSE(GameManager::instance.get());
    EXPECT_FALSE(pet::PortMission::instance.get());
    EXPECT_FALSE(pet::AdmobAdManager::instance.get());
    EXPECT_FALSE(pet::AudioManager::Instance.get());
}

}  // namespace
