#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/Hints.h"
#include "scenes/Builder.h"
#include "scenes/pet/PetParts.h"

namespace pet::petscene {

using namespace build;
using engine::Ref;

namespace {

// The scene's object of that name, on or off.
GameObject* Named(const std::string& name) {
    GameObject* found = nullptr;
    engine::Runtime::current().ForEachObject(
        [&](GameObject& g) {
            if (!found && g.name() == name) found = &g;
        },
        true);
    return found;
}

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
Waiting Either(Waiting a, Waiting b) {
    return [a, b] { return a() || b(); };
}

struct Line {
    const char* step;  // after the errand's name for an errand's step
    const char* text;
};

// An errand's steps that wait for the player: most wait while their controls are on ("Cntrl");
// a board waits from when it shows until its piece is in (the controls come on after it).
void Errand(std::vector<Hints::Row>& rows, int index, const std::vector<Line>& lines) {
    const std::string m = "MapMission" + std::to_string(index) + ".";
    for (const Line& l : lines) {
        const std::string step = l.step;
        Waiting waiting;
        if (step.ends_with(".Board")) {
            const std::string name = step.substr(0, step.size() - 6);
            waiting = Both(On(m + name + ".UsedItem"), Off(m + name + ".Cntrl"));
        } else {
            waiting = On(m + step + ".Cntrl");
        }
        rows.push_back({m + step, waiting, l.text});
    }
}

}  // namespace

std::vector<Hints::Row> HintRows(GameManager& gm) {
    std::vector<Hints::Row> rows;
    // What the player asked for and cannot have comes first: it shows for a moment only.
    rows.push_back({"Store.NotCoin", On("NotCoin"), "Not enough coins: feed the cat or watch an ad to earn more"});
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
            {"Port_Mid.Board", "Drag the cake of the colour in the baker's cloud onto the plate"}});

    // The bath: first to the pool, then the washing there.
    GameObject* bath = Named("BathSetUp");
    Ref<GameObject> bathCat(gm.BathCat.get());
    Waiting washing = Both(On("BathSetUp"), [bathCat] { return bathCat && bathCat->activeInHierarchy(); });
    if (bath) rows.push_back({"Bath.Wash", washing, "Drag shampoo, soap or the brush onto the cat, then dry it"});

    // The home chain: the first-run steps, then the cat's wishes.
    const Line home[] = {{"CatMission0", "Walk the cat to the red mat with the stick"},
                         {"CatMission1", "Walk the cat out through the door"},
                         {"CatMission2", "Walk the cat to its food bowl"},
                         {"CatMission3", "The cat is hungry: open the fridge and drag food to its mouth"},
                         {"CatMission4", "The cat wants a bath: tap Bath"}};
    for (const Line& l : home) rows.push_back({l.step, On(l.step), l.text});
    rows.push_back({"Wish.Hungry", On("Items0"), "The cat is hungry: drag food from the fridge to its mouth"});
    rows.push_back({"Wish.Bath", On("Items1"), "The cat wants a bath: tap Bath"});

    // The knife board waits while a food on it is whole, seen in the kitchen.
    Waiting uncut = Either(Off("CucumberCut"), Off("TomatoCut"));
    Ref<GameObject> house(Named("Main Camera"));
    Waiting inKitchen = [house] {
        engine::Camera* c = engine::Camera::current();
        return house && c && c->gameObject() == house.get();
    };
    rows.push_back({"Knife", Both(uncut, inKitchen), "Slide the knife over the cucumber or the tomato to cut it"});
    return rows;
}

// The hint line: across the top between the two banners, above the game's panels and boards,
// taking no presses.
void BuildHints(GameManager& gm) {
    GameObject* canvasObject = Object("HintCanvas");
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 3;
    engine::Image* panel = Picture("HintPanel", canvasObject, At(0.5f, 1, 0, -44, 620, 72), {0.12f, 0.14f, 0.2f, 0.85f});
    panel->raycastTarget = false;
    engine::Text* line = Label("HintText", panel->gameObject(), At(0.5f, 0.5f, 0, 0, 600, 64), "", 26);
    line->color = engine::Color::white();
    auto* hints = canvasObject->AddComponent<Hints>();
    hints->rows = HintRows(gm);
    hints->line = line;
    hints->panel = build::Off(panel->gameObject());
}

}  // namespace pet::petscene
