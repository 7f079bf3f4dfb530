#include "game/Hints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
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

// Pixel rectangles from the top-left, as on a screenshot.
struct Box {
    float x0, y0, x1, y1;
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box HintBox(int screenWidth, float pixelsPerDp) {
    pet::HintLayout l = pet::LayOutHintLine(screenWidth, pixelsPerDp);
    const float middle = static_cast<float>(screenWidth) / 2;
    return {middle - l.width / 2, l.top, middle + l.width / 2, l.top + l.height};
}

// The two 320x50 dp banners in the top corners.
std::vector<Box> Banners(int screenWidth, float pixelsPerDp) {
    const float w = static_cast<float>(screenWidth);
    const float bw = std::min(320 * pixelsPerDp, w), bh = 50 * pixelsPerDp;
    return {{0, 0, bw, bh}, {w - bw, 0, w, bh}};
}

// Between the banners at full width where they leave room (the 1280x720 screen), narrower in
// smaller type where they leave less (a phone's page, 800x360 at two pixels a dp), under them
// where they leave too little; never under one, on any screen the HUD is laid out for.
TEST(LayOutHintLine, KeepsClearOfTheBannersOnEveryScreen) {
    struct Case {
        int width;
        float density;
        float top, lineWidth;
        int fontSize;
    } cases[] = {
        {1280, 1, 8, 620, 26},   // the desktop window and the runner
        {1600, 2, 8, 300, 19},   // 800x360 at 2
        {2400, 3, 8, 460, 19},   // 800x360 at 3
        {1920, 1, 8, 620, 26},
        {1280, 2, 108, 620, 26},  // 640x360 at 2: the banners meet in the middle
        {1440, 2, 108, 620, 26},
    };
    for (const Case& c : cases) {
        pet::HintLayout l = pet::LayOutHintLine(c.width, c.density);
        EXPECT_EQ(l.top, c.top) << c.width << " at " << c.density;
        EXPECT_EQ(l.width, c.lineWidth) << c.width << " at " << c.density;
        EXPECT_EQ(l.fontSize, c.fontSize) << c.width << " at " << c.density;
    }
    for (int width = 1280; width <= 3200; width += 40)
        for (float density : {1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.625f, 3.0f, 3.5f, 4.0f}) {
            Box hint = HintBox(width, density);
            for (const Box& banner : Banners(width, density))
                EXPECT_FALSE(hint.Meets(banner)) << width << " at " << density;
            EXPECT_GE(hint.x0, 0) << width << " at " << density;
            EXPECT_GE(hint.x1 - hint.x0, 280) << width << " at " << density;
        }
}

// Restores the 1280x720 screen at one pixel a dp, whatever a test leaves.
struct ScreenAs {
    ScreenAs(int width, int height, float density) {
        engine::Screen::SetSize(width, height);
        engine::Screen::SetPixelsPerDp(density);
    }
    ~ScreenAs() {
        engine::Screen::SetSize(1280, 720);
        engine::Screen::SetPixelsPerDp(1);
    }
};

// Switches the object and every parent it has on, as its step would; the states before, to put back.
std::vector<std::pair<GameObject*, bool>> SwitchOn(const char* name) {
    std::vector<std::pair<GameObject*, bool>> before;
    for (engine::Transform* t = pet::build::Named(name)->transform(); t; t = t->parent())
        before.push_back({t->gameObject(), t->gameObject()->activeSelf()});
    for (auto it = before.rbegin(); it != before.rend(); ++it) it->first->SetActive(true);
    return before;
}

Box ScreenBox(const char* name) {
    GameObject* go = pet::build::Named(name);
    EXPECT_TRUE(go) << name;
    if (!go) return {};
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->UpdateLayout();
    engine::Rect r = rect->ScreenRect();
    const auto h = static_cast<float>(engine::Screen::height());
    return {r.x, h - (r.y + r.height), r.x + r.width, h - r.y};
}

// In the kitchen, on the screens players have: the hint line lies where LayOutHintLine puts it
// (and goes back when the screen does), clear of the banners, the privacy button, the coin bar
// and the errands' boards at the top (the baker's wish cloud, the farm's chick bar).
TEST_F(HintScene, TheLineFindsItsPlaceOnThePhonesScreens) {
    ASSERT_TRUE(hints);
    ASSERT_FALSE(Shown().empty()) << "the returning player's first step shows a hint";
    const Box desktop = ScreenBox("HintPanel");
    struct Size {
        int width, height;
        float density;
    } sizes[] = {{1600, 720, 2}, {2400, 1080, 3}, {1280, 720, 2}, {1920, 1080, 1}};
    for (const Size& size : sizes) {
        {
            ScreenAs screen(size.width, size.height, size.density);
            Frames(1);
            const Box hint = ScreenBox("HintPanel");
            const Box expected = HintBox(size.width, size.density);
            EXPECT_NEAR(hint.x0, expected.x0, 0.5f) << size.width;
            EXPECT_NEAR(hint.y0, expected.y0, 0.5f) << size.width;
            EXPECT_NEAR(hint.x1, expected.x1, 0.5f) << size.width;
            EXPECT_NEAR(hint.y1, expected.y1, 0.5f) << size.width;
            for (const Box& banner : Banners(size.width, size.density)) EXPECT_FALSE(hint.Meets(banner)) << size.width;
            for (const char* other : {"PPBtn", "CoinBar"})
                EXPECT_FALSE(hint.Meets(ScreenBox(other))) << other << " at " << size.width << "x" << size.height;
            // The errands' boards at the top stand clear of the line wherever it goes, and the
            // line of the buttons and the stick at the foot, with the offer at 0 coins there too.
            for (const char* board : {"MapMission3.Badal", "ChickBar"})
                for (bool broke : {false, true}) {
                    auto before = SwitchOn(board);
                    std::vector<std::pair<GameObject*, bool>> offer;
                    if (broke) offer = SwitchOn("AdPan");
                    Frames(1);
                    const Box moved = ScreenBox("HintPanel");
                    EXPECT_FALSE(moved.Meets(ScreenBox(board))) << board << " at " << size.width << "x" << size.height;
                    std::vector<const char*> others = {"FeedBtn", "BathBtn", "MapBtn", "Joystick", "PPBtn", "CoinBar"};
                    if (broke) others.push_back("AdPan");
                    for (const char* other : others)
                        EXPECT_FALSE(moved.Meets(ScreenBox(other))) << other << " with " << board << " at " << size.width;
                    for (const Box& banner : Banners(size.width, size.density)) EXPECT_FALSE(moved.Meets(banner)) << board;
                    for (auto& [go, active] : offer) go->SetActive(active);
                    for (auto& [go, active] : before) go->SetActive(active);
                }
            Frames(1);
            EXPECT_EQ(hints->line->fontSize, pet::LayOutHintLine(size.width, size.density).fontSize);
        }
        Frames(1);
        const Box back = ScreenBox("HintPanel");
        EXPECT_EQ(back.x0, desktop.x0);
        EXPECT_EQ(back.y0, desktop.y0);
        EXPECT_EQ(back.x1, desktop.x1);
    }
}

// An open panel keeps the finger from the scene behind it: while it is open only its own hint
// shows (the store's "coins are short"), and on every screen that hint lies clear of the
// panel's title, its coins, its close button and its wares. Closed again, the scene's hint is back.
TEST_F(HintScene, AnOpenPanelShowsOnlyItsOwnHintClearOfItsTitle) {
    ASSERT_TRUE(hints);
    const std::string scene = RowFor("CatMission0")->text;
    ASSERT_EQ(Shown(), scene);
    for (const char* name : {"Map", "SettingsPanel", "Store"}) {
        auto before = SwitchOn(name);
        Frames(1);
        EXPECT_EQ(Shown(), "") << name;
        for (auto& [go, active] : before) go->SetActive(active);
        Frames(1);
        EXPECT_EQ(Shown(), scene) << name;
    }
    struct Size {
        int width, height;
        float density;
    } sizes[] = {{1280, 720, 1}, {1280, 720, 2}, {1600, 720, 2}, {2400, 1080, 3}};
    for (const Size& size : sizes) {
        ScreenAs screen(size.width, size.height, size.density);
        auto store = SwitchOn("Store");
        auto coinsShort = SwitchOn("NotCoin");
        Frames(1);
        EXPECT_EQ(Shown(), RowFor("Store.NotCoin")->text) << size.width << " at " << size.density;
        const Box hint = ScreenBox("HintPanel");
        std::vector<std::string> clear = {"StoreTitle", "StoreCoins", "StoreClose", "NotCoin"};
        for (engine::Transform* child : pet::build::Named("Store")->transform()->children())
            if (child->gameObject()->name().starts_with("Buy")) clear.push_back(child->gameObject()->name());
        EXPECT_GT(clear.size(), 5u);
        for (const std::string& other : clear)
            EXPECT_FALSE(hint.Meets(ScreenBox(other.c_str()))) << other << " at " << size.width << " at " << size.density;
        for (const Box& banner : Banners(size.width, size.density)) EXPECT_FALSE(hint.Meets(banner)) << size.width;
        for (auto& [go, active] : coinsShort) go->SetActive(active);
        for (auto& [go, active] : store) go->SetActive(active);
        Frames(1);
    }
}

}  // namespace
