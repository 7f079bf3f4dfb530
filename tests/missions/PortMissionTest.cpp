/*
 * Tests the step-by-step mission player inside a built pet scene, with time driven by hand. A
 * scene hook turns a table of step names and delays into game objects, so a test settles the table
 * first, calls StartPet next and then plays, switches off or continues steps by name. A step's
 * three objects are read back as one decimal number, and Watch ties changes of that number to
 * times in seconds.
 */
#include "engine/animation/PlayableDirector.h"
#include "missions/PortMission.h"
#include "tests/support/PetScene.h"

using namespace flowtest;
using pet::PortMission;

namespace {

struct Step {
    engine::GameObject* timeline;
    engine::GameObject* item;
    engine::GameObject* cntrl;
    // One digit per object: 110 is a step whose cutscene is playing, 11 one that has handed over
    // to its controls.
    int State() const { return (timeline->activeSelf() ? 100 : 0) + (item->activeSelf() ? 10 : 0) + (cntrl->activeSelf() ? 1 : 0); }
};

// "Pet" with a map mission whose player has the steps below (delays in seconds).
struct PortMissionTest : PetTest {
    std::map<std::string, Step> steps;
    engine::PlayableDirector* director = nullptr;
    engine::Ref<PortMission> player;
    std::vector<std::pair<std::string, float>> table = {{"Port_Strt", 3}, {"Puzzle", 4}, {"Hotel", 2}};

    PortMissionTest() {
        ReturningPlayerWithMap();
        // The table is read when this hook runs, not here, so a test can still replace it before
        // StartPet.
        extraBuild = [this] {
            steps.clear();
            auto* root = engine::GameObject::Create("PortMission");
            auto* mission = root->AddComponent<PortMission>();
            for (auto& [name, delay] : table) {
                Step s{Inactive((name + "_Timeline").c_str()), Inactive((name + "_Item").c_str()),
                       Inactive((name + "_Cntrl").c_str())};
                if (name == "Puzzle") {
                    director = s.timeline->AddComponent<engine::PlayableDirector>();
                    // Outlasts the playing time in the puzzle tests, under 10 s, so a stop comes
                    // from the freeze and not from the cutscene's end.
                    director->duration = 30;
                    mission->Puzzle = director;
                }
                mission->Miss.push_back({name, delay, s.timeline, s.item, s.cntrl});
                // Of two rows with one name the later overwrites the earlier here, while Miss
                // holds both.
                steps[name] = s;
            }
            player = mission;
        };
    }
    void ReturningPlayerWithMap() {
        SetKey("Checker", 1);
        SetKey("TotalCash", 0);  // no drain to move the balance
    }
    PortMission& Player() { return *PortMission::instance.get(); }
};

TEST_F(PortMissionTest, TheFirstStepPlaysItsCutsceneThenHandsOverEvenIfSwitchedOffMeanwhile) {
    StartPet();
    EXPECT_EQ(PortMission::instance.get().get(), player.get());
    const Step& strt = steps["Port_Strt"];
    EXPECT_EQ(strt.State(), 110);
    auto changes = Watch(3.5, [&] { return strt.State(); });
    ExpectTimeline(changes, {{3, 11}});

    // The controls are still on from the first run, hence 111. After the off call the pending
    // hand-over still comes, but it does not bring the item back, so the step ends at 1.
    Player().Mission_Play("Port_Strt");
    EXPECT_EQ(strt.State(), 111);
    Player().Mission_Off("Port_Strt");
    EXPECT_EQ(strt.State(), 100) << "props and controls hidden at once, the cutscene not touched";
    changes = Watch(3.5, [&] { return strt.State(); });
    ExpectTimeline(changes, {{3, 1}});
}

TEST_F(PortMissionTest, PuzzleFreezesItsCutsceneUntilContinued) {
    StartPet();
    const Step& puzzle = steps["Puzzle"];
    Player().Mission_Play("Puzzle");
    EXPECT_EQ(puzzle.State(), 110);
    EXPECT_EQ(director->state(), engine::PlayState::Playing);
    // Just past the 4 s delay, which for this step pauses the director instead of handing over.
    Run(4.02);
    EXPECT_EQ(director->state(), engine::PlayState::Paused);
    Run(10);
    EXPECT_EQ(director->state(), engine::PlayState::Paused);
    EXPECT_EQ(puzzle.State(), 110) << "frozen, controls not shown";

    Player().On_Continue("Puzzle");
    auto playing = Watch(2.5, [&] { return director->state() == engine::PlayState::Playing ? 1 : 0; });
    ExpectTimeline(playing, {{2, 1}});
    // The watch above used 2.5 s of the 7 s between continue and hand-over, leaving 4.5.
    auto handOver = Watch(5, [&] { return puzzle.State(); });
    ExpectTimeline(handOver, {{4.5, 11}});
}

// Continued before the freeze: resuming a playing cutscene does nothing, the freeze still comes,
// and the early continue's own hand-over follows 7 s after it.
TEST_F(PortMissionTest, AContinueBeforeTheFreezeDoesNotLiftIt) {
    StartPet();
    const Step& puzzle = steps["Puzzle"];
    Player().Mission_Play("Puzzle");
    Player().On_Continue("Puzzle");
    // The last digit is the paused flag: 1101 is state 110 frozen, and 111 is state 11 with the
    // director still paused.
    auto changes = Watch(7.5, [&] { return puzzle.State() * 10 + (director->state() == engine::PlayState::Paused); });
    ExpectTimeline(changes, {{4, 1101}, {7, 111}});
}

TEST_F(PortMissionTest, HotelCelebratesPaysFiftyAndBringsTheMapBackEachTime) {
    StartPet();
    Player().Mission_Play("Hotel");
    // Cash in thousands, then celebration, loading and map: 50010 is 50 paid with the loading
    // screen up.
    auto changes = Watch(11, [&] {
        return Key("TotalCash") * 1000 + (pet.celeb->activeSelf() ? 100 : 0) + (pet.loading->activeSelf() ? 10 : 0) +
               (pet.map->activeSelf() ? 1 : 0);
    });
    ExpectTimeline(changes, {{2, 100}, {5, 50010}, {10, 50001}});
    EXPECT_EQ(pet.coin->text, "50");
    EXPECT_EQ(steps["Hotel"].State(), 11);

    pet.map->SetActive(false);
    Player().Mission_Play("Hotel");
    // Overlapping plays each pay, so 50 grows by twice 50 to 150.
    Player().Mission_Play("Hotel");
    Run(11);
    EXPECT_EQ(Key("TotalCash"), 150);
    EXPECT_TRUE(pet.map->activeSelf());
}

TEST_F(PortMissionTest, UnknownStepsAreLoggedByPlayAndOffAndIgnoredByContinue) {
    StartPet();
    log.Clear();
    Player().Mission_Play("Deliver");
    Player().Mission_Off("Deliver");
    Player().On_Continue("Deliver");
    // One line each from play and off; the total of two shows that continue wrote nothing.
    EXPECT_EQ(log.Count("Mission Deliver not found!"), 2);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(PortMissionTest, ATableWithoutTheFirstStepSaysSoAndTheLaterOfTwoNamesakesPlays) {
    table = {{"Port_Mid", 1}, {"Port_Mid", 5}};
    StartPet();
    EXPECT_EQ(log.Count("Mission Port_Strt not found!"), 1);
    // Both records built objects under the same name; the map keeps the second one's.
    Player().Mission_Play("Port_Mid");
    const Step& later = steps["Port_Mid"];
    EXPECT_EQ(later.State(), 110);
    // A change at 5 s and not at 1 s shows that the second record's delay is used too.
    auto changes = Watch(5.5, [&] { return later.State(); });
    ExpectTimeline(changes, {{5, 11}});
}

TEST_F(PortMissionTest, StepsAreReachableByName) {
    StartPet();
    player->gameObject()->SendMessage("Mission_Play", std::string("Hotel"));
    EXPECT_EQ(steps["Hotel"].State(), 110);
}

}  // namespace
