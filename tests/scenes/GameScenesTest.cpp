/*
 * Checks the game's four registered scenes without a window or a player: their order, their
 * contents, and the references and tables their objects carry. Most cases load a scene through the
 * fixture, run a frame and then read the managers through their static instances or look objects
 * up by name. The demo script is parsed and validated against the same scene list, so a renamed
 * scene shows up here before a script run trips over it.
 */
#include <gtest/gtest.h>

#include <set>

#include "ads/AdmobAdManager.h"
#include "app/runner/Launch.h"
#include "app/runner/Script.h"
#include "app/runner/Session.h"
#include "app/runner/Validate.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "missions/PortMission.h"
#include "scenes/Scenes.h"

namespace pet::runner {
namespace {

// The game's scenes as the runner sees them: what scripts name must exist and be findable.
class GameScenes : public ::testing::Test {
protected:
    GameScenes() { RegisterScenes(rt); }
    // ASSERT_TRUE in a helper returns only from the helper: after a failed load the calling test
    // goes on, so tests check the manager pointer for null before using it.
    void Load(const char* scene) {
        ASSERT_TRUE(rt.LoadSceneNow(scene));
        rt.Frame(1.0 / 60);
    }
    // gtest builds a new fixture for each test, so no test sees scenes another one loaded into
    // this runtime.
    engine::Runtime rt;
};

// The position counts as well as the name, since a scene can also be loaded by its index.
TEST_F(GameScenes, AreBuiltInTheOrderTheGameLoadsThem) {
    ASSERT_EQ(rt.sceneCount(), 4);
    EXPECT_EQ(rt.SceneName(1), "Splash");
    EXPECT_EQ(rt.SceneName(2), "Pet");
    EXPECT_EQ(rt.SceneName(3), "Playroom");  // reached only by starting there
}

// Started at the playroom, the launch still has the first scene's sound player and ad manager,
// and nothing else of it.
TEST_F(GameScenes, AStartElsewhereBringsTheSoundPlayerAndTheAdManager) {
    // Goes through LoadStartScene, not the fixture's Load, because bringing the first scene's
    // managers along is what is tested.
    LoadStartScene(rt, rt.FindScene("Playroom"));
    rt.Frame(1.0 / 60);
    EXPECT_EQ(rt.activeScene().name, "Playroom");
    ASSERT_TRUE(AudioManager::Instance.get());
    EXPECT_TRUE(AdmobAdManager::instance.get());
    EXPECT_EQ(engine::GameObject::Find("panel0"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("PrivacyPolicy"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Ball"), nullptr);
}

TEST_F(GameScenes, TheDemoScriptIsSoundForThem) {
    Script demo = ParseScript(kDemoScript);
    ASSERT_TRUE(demo.errors.empty()) << Describe(demo.errors[0]);
    ScriptContext context;
    for (int i = 0; i < rt.sceneCount(); ++i) context.scenes.push_back(rt.SceneName(i));
    auto errors = Validate(demo, context);
    // The message is evaluated only when the check fails, so errors[0] is never read from an empty
    // list.
    EXPECT_TRUE(errors.empty()) << Describe(errors[0]);
}

// A scene that binds a missing operation, or a mission table without its start step, logs it.
TEST_F(GameScenes, LoadAndStartWithoutWarnings) {
    // The capture has to exist before the first load, or lines logged while a scene is built would
    // be missed.
    engine::LogCapture log;
    for (const char* scene : {"Privacy", "Splash", "Pet", "Playroom"}) {
        Load(scene);
        rt.RunFor(1, 1.0 / 60);
    }
    for (const engine::LogLine& line : log.lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

TEST_F(GameScenes, PlaceOnlyClassesKnownByName) {
    std::set<std::string> unknown;
    for (int i = 0; i < rt.sceneCount(); ++i) {
        ASSERT_TRUE(rt.LoadSceneNow(i));
        rt.ForEachObject(
            [&](engine::GameObject& go) {
                // The transform is skipped as every object has one; any other component whose
                // class has no addTo counts as unregistered.
                for (auto& c : go.components())
                    if (c.get() != go.transform() && !c->classInfo().addTo) unknown.insert(c->classInfo().name);
            },
            true);
    }
    EXPECT_TRUE(unknown.empty()) << "not registered: " << *unknown.begin();
}

TEST_F(GameScenes, TheFirstSceneHoldsTheSoundsTheGamePlays) {
    Load("Privacy");
    AudioManager* sounds = AudioManager::Instance.get();
    ASSERT_NE(sounds, nullptr);
    for (const char* name : {"Click", "DoorOpen", "FridgeOpen", "FridgeClose", "OvenOpen", "OvenClose", "JuicerOpen",
                             "JuicerClose", "DustbinOpen", "DustbinClose", "Juice", "Water", "One", "Two", "Digging"}) {
        // Uses find, not operator[], which would add an empty entry for a missing name and hide
        // the gap.
        auto it = sounds->soundDict.find(name);
        ASSERT_NE(it, sounds->soundDict.end()) << name;
        EXPECT_GT(it->second.clip.length(), 0) << name;
    }
}

TEST_F(GameScenes, GameManagerFieldsPointAtObjectsNamedAfterThem) {
    Load("Pet");
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_GT(gm->StrtDly, 0);
    EXPECT_NE(gm->PrivacyPolicyURL, "");

    for (const auto& [field, object] : gm->SceneReferences()) {
        ASSERT_NE(object, nullptr) << field << " is not set";
        EXPECT_EQ(object->name(), field);
    }
    // These are minimums, but the loops check every entry: CatMission[3] must be named
    // "CatMission3", as lookups by name expect.
    ASSERT_GE(gm->CatMission.size(), 5u);
    ASSERT_GE(gm->MapMission.size(), 2u);
    for (size_t i = 0; i < gm->CatMission.size(); ++i)
        EXPECT_EQ(gm->CatMission[i]->name(), "CatMission" + std::to_string(i));
    for (size_t i = 0; i < gm->MapMission.size(); ++i)
        EXPECT_EQ(gm->MapMission[i]->name(), "MapMission" + std::to_string(i));
    EXPECT_TRUE(gm->Meat && gm->MeatCooked);
    EXPECT_NE(engine::Camera::main(), nullptr);
}

// Port_Strt and Hotel must be in each table, in whatever order; Puzzle is optional, but a table
// with that step needs its Puzzle object. Control objects follow mission.step.Cntrl, such as
// "MapMission0.Puzzle.Cntrl".
TEST_F(GameScenes, EveryErrandHasAStepTableFromItsStartToTheHotel) {
    Load("Pet");
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    for (auto& mission : gm->MapMission) {
        auto* player = mission->GetComponent<PortMission>();
        ASSERT_NE(player, nullptr) << mission->name();
        std::set<std::string> names;
        for (const PortMission::Mission& step : player->Miss) {
            names.insert(step.Name);
            EXPECT_GT(step.Dley, 0) << mission->name() << " " << step.Name;
            ASSERT_TRUE(step.Timeline && step.UsedItem && step.Cntrl) << mission->name() << " " << step.Name;
            EXPECT_NE(step.Timeline->GetComponent<engine::PlayableDirector>(), nullptr);
            EXPECT_EQ(step.Cntrl->name(), mission->name() + "." + step.Name + ".Cntrl");
        }
        EXPECT_TRUE(names.count("Port_Strt") && names.count("Hotel")) << mission->name();
        if (names.count("Puzzle")) {
            EXPECT_TRUE(player->Puzzle) << mission->name();
        }
    }
}

}  // namespace
}  // namespace pet::runner
