#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/Hints.h"
#include "game/IsDragging.h"
#include "scenes/Builder.h"
#include "scenes/pet/PetParts.h"
#include "tools/CuttableObject.h"
#include "tools/KnifeDrag.h"

namespace pet::petscene {

using namespace build;
using engine::Ref;

namespace {

using Waiting = std::function<bool()>;

Waiting On(const std::string& name) {
    Ref<GameObject> object(Named(name));
    return [object] { return object && object->activeInHierarchy(); };
}
Waiting Off(const std::string& name) {
    Waiting on = On(name);
    return [on] { return !on(); };
}
Waiting Both(Waiting a, Waiting b) {
    return [a, b] { return a() && b(); };
}

struct Line {
    const char* step;  // after the errand's name for an errand's step
    const char* text;
};

// An errand's steps that wait for the player: most wait while their controls are on ("Cntrl");
// a puzzle's board (".Board") waits from when it shows until its piece is in (the controls
// come on after it); the bakery's counter (".Props") waits for as long as its props show.
void Errand(std::vector<Hints::Row>& rows, int index, const std::vector<Line>& lines) {
    const std::string m = "MapMission" + std::to_string(index) + ".";
    for (const Line& l : lines) {
        const std::string step = l.step;
        Waiting waiting;
        if (step.ends_with(".Board")) {
            const std::string name = step.substr(0, step.size() - 6);
            waiting = Both(On(m + name + ".UsedItem"), Off(m + name + ".Cntrl"));
        } else if (step.ends_with(".Props")) {
            waiting = On(m + step.substr(0, step.size() - 6) + ".UsedItem");
        } else {
            waiting = On(m + step + ".Cntrl");
        }
        rows.push_back({m + step, waiting, l.text});
    }
}

// The panels whose own rows alone show while they are open (Hints::panels), with their titles.
constexpr int kStore = 0;
const char* const kPanels[][2] = {{"Store", "StoreTitle"}, {"Map", "MapTitle"}, {"SettingsPanel", "SettingsTitle"}};

// The table: a row for every step that waits for the player, in order of precedence.
std::vector<Hints::Row> HintRows() {
    std::vector<Hints::Row> rows;
    // What the player asked for and cannot have comes first: it shows for a moment only.
    rows.push_back({"Store.NotCoin", On("NotCoin"), "Not enough coins: feed the cat or watch an ad to earn more", kStore});
    rows.push_back({"Tutorial.Cloud", On("Hightcloud"), "The cloud over the cat shows what it wants"});

    Errand(rows, 0,
           {{"Port_Strt", "Walk the cat to the gate with the stick"},
            {"Port_Mid", "Tap the blue shirt on the washing line"},
            {"Port_End", "Walk the cat to each mound to dig up what is hidden"},
            {"Deliver", "Walk the cat to the gate to bring the parcel"},
            {"Puzzle.Board", "Drag the shirt into the slot of its shape"},
            {"Puzzle", "Walk the cat to the hotel gate"}});
    Errand(rows, 1,
           {{"Port_Strt", "Walk the cat to the gate with the stick"},
            {"Port_Mid", "Drag the letter into the yellow tray"},
            {"Port_End", "Walk the cat to the gate"},
            {"Puzzle.Board", "Drag the square into the square slot"},
            {"Puzzle", "Walk the cat to the post office gate"},
            {"Post", "Drag the letter into the post box's slot"}});
    Errand(rows, 2, {{"Port_Strt", "Chase the chicks out of the pen: walk the cat behind them"}});
    Errand(rows, 3,
           {{"Port_Strt", "Walk the cat to the gate with the stick"},
            {"Port_Mid.Props", "Drag the cake of the colour in the baker's cloud onto the plate"}});

    // The bath, once the cat is in the pool.
    Waiting inPool = [] { return static_cast<bool>(IsDragging::IsInPool); };
    rows.push_back({"Bath.Wash", Both(On("BathSetUp"), inPool), "Drag shampoo, soap or the brush onto the cat, then dry it"});

    // The knife board, while the knife is in the hand and a food on the board is whole.
    GameObject* knifeObject = Named("Knife");
    Ref<KnifeDrag> knife(knifeObject ? knifeObject->GetComponent<KnifeDrag>() : nullptr);
    std::vector<Ref<CuttableObject>> foods;
    for (const char* name : {"Cucumber", "Tomato"})
        if (GameObject* food = Named(name))
            if (auto* cuttable = food->GetComponent<CuttableObject>()) foods.emplace_back(cuttable);
    Waiting cutting = [knife, foods] {
        if (!knife || !(knife->dragging() || knife->lifting())) return false;
        for (const Ref<CuttableObject>& food : foods)
            if (food && food->gameObject()->activeInHierarchy() && !food->cut()) return true;
        return false;
    };
    rows.push_back({"Knife", cutting, "Slide the knife over the cucumber or the tomato to cut it"});

    // The home chain: the first-run steps, then the cat's wishes.
    const Line home[] = {{"CatMission0", "Walk the cat to the red mat with the stick"},
                         {"CatMission1", "Walk the cat out through the door"},
                         {"CatMission2", "Walk the cat to its food bowl"},
                         {"CatMission3", "The cat is hungry: open the fridge and drag food to its mouth"},
                         {"CatMission4", "Walk the cat to the pool for its bath"}};
    for (const Line& l : home) rows.push_back({l.step, On(l.step), l.text});
    // The wishes ride along on the errands too, where they cannot be met: at home only.
    Waiting atHome = [] { return true; };
    for (int i = 0; i < 4; ++i) atHome = Both(atHome, Off("MapMission" + std::to_string(i)));
    rows.push_back({"Wish.Hungry", Both(On("Items0"), atHome), "The cat is hungry: drag food from the fridge to its mouth"});
    rows.push_back({"Wish.Bath", Both(On("Items1"), atHome), "The cat wants a bath: tap Bath"});

    return rows;
}

}  // namespace

// The hint line: across the top, clear of the two banners (Hints lays it out for the screen it
// is on, LayOutHintLine), above the game's panels and boards, taking no presses, and never over
// the errands' boards at the top, the store's title and coins or the offer at 0 coins. Built
// where it goes on a 1280x720 screen, after the panels and the boards it keeps clear of.
void BuildHints(GameManager&) {
    GameObject* canvasObject = Object("HintCanvas");
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 3;
    const HintLayout at = LayOutHintLine(1280, 1);
    engine::Image* panel = Picture("HintPanel", canvasObject,
                                   Place{.anchor = {0.5f, 1}, .offset = {0, -(at.top + at.height / 2)}, .size = {at.width, at.height}},
                                   {0.12f, 0.14f, 0.2f, 0.85f});
    panel->raycastTarget = false;
    engine::Text* line = Label("HintText", panel->gameObject(),
                               Place{.anchor = {0.5f, 0.5f}, .offset = {0, 0}, .size = {at.width - 20, at.height - 8}}, "", at.fontSize);
    line->color = engine::Color::white();
    auto* hints = canvasObject->AddComponent<Hints>();
    hints->rows = HintRows();
    for (const auto& [panelName, titleName] : kPanels) {
        GameObject* open = Named(panelName);
        GameObject* title = Named(titleName);
        hints->panels.push_back({open, title ? title->GetComponent<engine::RectTransform>() : nullptr});
    }
    for (const char* name : {"MapMission3.Badal", "ChickBar", "AdPan", "StoreCoins", "StoreClose", "NotCoin"})
        if (GameObject* go = Named(name)) hints->keepClear.emplace_back(go);
    hints->line = line;
    hints->panel = build::Off(panel->gameObject());
}

}  // namespace pet::petscene
