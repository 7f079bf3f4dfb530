#include "game/Hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/GameManager.h"
#include "missions/PortMission.h"
#include "scenes/Builder.h"
#include "tests/support/ReturningPet.h"

namespace {

using engine::GameObject;

// "Pet" for a returning player; each case switches a step's objects on and off by hand.
struct HintScene : cattest::ReturningPet {
    pet::Hints* hints = engine::FindObjectOfType<pet::Hints>();
    std::string Shown() {
        GameObject* panel = pet::build::Named("HintPanel");
        if (!panel || !panel->activeInHierarchy()) return "";
        return hints->line->text;
    }
    const pet::Hints::Row* RowFor(const std::string& step) {
        for (const auto& row : hints->rows)
            if (row.step == step) return &row;
        return nullptr;
    }
};

TEST_F(HintScene, EveryStepThatWaitsForThePlayerHasAHintRow) {
    ASSERT_TRUE(hints);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(RowFor("CatMission" + std::to_string(i))) << i;
    for (const char* step : {"Store.NotCoin", "Tutorial.Cloud", "Wish.Hungry", "Wish.Bath", "Bath.Wash", "Knife"})
        EXPECT_TRUE(RowFor(step)) << step;
    // Every errand step but the hotel (which plays out by itself) waits for the player.
    pet::GameManager* gm = pet::GameManager::instance.get();
    ASSERT_EQ(gm->MapMission.size(), 4u);
    for (size_t i = 0; i < gm->MapMission.size(); ++i) {
        auto* mission = gm->MapMission[i]->GetComponent<pet::PortMission>();
        ASSERT_TRUE(mission);
        for (const auto& step : mission->Miss) {
            if (step.Name == "Hotel") continue;
            const std::string name = "MapMission" + std::to_string(i) + "." + step.Name;
            EXPECT_TRUE(RowFor(name) || RowFor(name + ".Board") || RowFor(name + ".Props")) << name;
        }
    }
    for (const auto& row : hints->rows) EXPECT_FALSE(row.text.empty()) << row.step;
}

TEST_F(HintScene, AHintShowsWhileItsStepWaitsAndGoesWhenItEnds) {
    ASSERT_TRUE(hints);
    // The returning player's first home step waits from the start, and its hint with it.
    EXPECT_EQ(Shown(), RowFor("CatMission0")->text);
    pet::build::Named("CatMission0")->SetActive(false);
    Frames(1);
    EXPECT_NE(Shown(), RowFor("CatMission0")->text);
    // A step's objects to switch on (parents first) and the row it shows.
    struct Case {
        std::vector<std::string> on;
        std::string step;
    } cases[] = {
        {{"NotCoin"}, "Store.NotCoin"},
        {{"Hightcloud"}, "Tutorial.Cloud"},
        {{"MapMission0", "MapMission0.Port_Mid.Cntrl"}, "MapMission0.Port_Mid"},
        {{"MapMission1", "MapMission1.Puzzle.UsedItem"}, "MapMission1.Puzzle.Board"},
        {{"MapMission2", "MapMission2.Port_Strt.Cntrl"}, "MapMission2.Port_Strt"},
        {{"MapMission3", "MapMission3.Port_Mid.UsedItem"}, "MapMission3.Port_Mid.Props"},
    };
    for (const Case& c : cases) {
        const pet::Hints::Row* row = RowFor(c.step);
        ASSERT_TRUE(row) << c.step;
        const std::string before = Shown();
        EXPECT_NE(before, row->text) << c.step;
        for (const std::string& name : c.on) {
            ASSERT_TRUE(pet::build::Named(name)) << name;
            pet::build::Named(name)->SetActive(true);
        }
        Frames(1);
        EXPECT_EQ(Shown(), row->text) << c.step;
        for (auto it = c.on.rbegin(); it != c.on.rend(); ++it) pet::build::Named(*it)->SetActive(false);
        Frames(1);
        EXPECT_NE(Shown(), row->text) << c.step;
    }
    // The puzzle's board stops waiting once its controls come on (the piece is in): the next
    // hint is the walk to the gate.
    pet::build::Named("MapMission0")->SetActive(true);
    pet::build::Named("MapMission0.Puzzle.UsedItem")->SetActive(true);
    Frames(1);
    EXPECT_EQ(Shown(), RowFor("MapMission0.Puzzle.Board")->text);
    pet::build::Named("MapMission0.Puzzle.Cntrl")->SetActive(true);
    Frames(1);
    EXPECT_EQ(Shown(), RowFor("MapMission0.Puzzle")->text);
    // On an errand the cat's wish has no hint: it cannot be met there.
    pet::build::Named("MapMission0.Puzzle.Cntrl")->SetActive(false);
    pet::build::Named("MapMission0.Puzzle.UsedItem")->SetActive(false);
    pet::build::Named("Cloud")->SetActive(true);
    pet::build::Named("Items0")->SetActive(true);
    Frames(1);
    EXPECT_NE(Shown(), RowFor("Wish.Hungry")->text);
    pet::build::Named("MapMission0")->SetActive(false);
    Frames(1);
    EXPECT_EQ(Shown(), RowFor("Wish.Hungry")->text);
}

}  // namespace
