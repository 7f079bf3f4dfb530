#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "engine/render/Camera.h"
#include "missions/ChickAIController.h"
#include "missions/PortMission.h"
#include "scenes/Scenes.h"
#include "tests/support/BuiltPet.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// "Pet" as the game builds it, reloaded into the errand chosen on the map.
struct ErrandScene : ::testing::Test, testsupport::BuiltPet {
    ErrandScene() {
        store.SetInt("Checker", 1);
        store.SetInt("TotalCash", 20);
    }
    void Choose(int errand) {
        Load(0.5);
        if (HasFatalFailure()) return;
        Gm().MapMissionBtn(errand);
        Play(4.5);  // the loading screen, then the scene again
    }
    static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(ErrandScene, EachErrandStartsAtItsPlaceWithItsFirstStep) {
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE("errand " + std::to_string(n));
        Choose(n);
        const std::string name = "MapMission" + std::to_string(n);
        GameObject* errand = Named(name);
        ASSERT_NE(errand, nullptr);
        EXPECT_TRUE(errand->activeInHierarchy());
        EXPECT_TRUE(Named(name + ".Port_Strt.Timeline")->activeInHierarchy());
        rt->RunFor(0.2, kFrame);
        const Vector3 cat = pet::GameManager::instance->Cat->position();
        EXPECT_LT(Flat(cat, Named(name + ".CatStart")->transform()->position()), 0.3f) << "the cat is taken there";
        rt->RunFor(5.5, kFrame);
        EXPECT_TRUE(Named(name + ".Port_Strt.Cntrl")->activeInHierarchy());
        for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        log.Clear();
    }
}

TEST_F(ErrandScene, TheChicksWanderOnTheArenaBakedInWhenTheErrandBegan) {
    Choose(2);
    rt->RunFor(6, kFrame);
    int chicks = 0;
    for (pet::ChickAIController* chick : engine::FindObjectsOfType<pet::ChickAIController>()) {
        ++chicks;
        auto* agent = chick->GetComponent<engine::NavMeshAgent>();
        EXPECT_TRUE(agent->isOnNavMesh()) << chick->name();
        EXPECT_LE(Flat(chick->transform()->position(), chick->wanderCentre()), 2.5f + 0.6f) << chick->name();
        EXPECT_FALSE(chick->escaping());
    }
    EXPECT_EQ(chicks, 12);
    EXPECT_EQ(pet::GameManager::instance->Fill->fillAmount(), 0);
}

// The shirt is tapped from the errand's own view of the washing line: while that step's controls
// are on, the view is the line's camera, and the follow camera's look-around zone does not cover
// the screen; afterwards the follow camera has the view again.
TEST_F(ErrandScene, AnErrandsOwnViewHasTheScreenWhileItsStepIsPlayed) {
    Choose(0);
    rt->RunFor(5.6, kFrame);
    auto main = [] {
        engine::Camera* c = engine::Camera::main();
        return c ? c->gameObject()->name() : std::string("none");
    };
    EXPECT_EQ(main(), "CntrlCam");
    pet::PortMission* missions = pet::PortMission::instance.get();
    missions->Mission_Off("Port_Strt");
    missions->Mission_Play("Port_Mid");
    rt->RunFor(4.1, kFrame);
    EXPECT_EQ(main(), "MapMission0.LineView");
    EXPECT_FALSE(Named("CameraDragZone"));
    missions->Mission_Off("Port_Mid");
    rt->RunFor(0.1, kFrame);
    EXPECT_EQ(main(), "CntrlCam");
}

}  // namespace
