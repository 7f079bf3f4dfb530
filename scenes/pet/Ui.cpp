#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/MissionMapManager.h"
#include "scenes/Builder.h"
#include "scenes/pet/PetParts.h"

namespace pet::petscene {

using namespace build;
using engine::Color;

namespace {

const Color kPanel{1, 0.96f, 0.88f, 0.97f};
const Color kCoinGold{1, 0.8f, 0.15f};

void BuildCoins(GameManager& gm, GameObject* canvas) {
    GameObject* bar = Picture("CoinBar", canvas, At(1, 1, -170, -105, 300, 70), {0.2f, 0.15f, 0.1f, 0.6f})->gameObject();
    Picture("CoinIcon", bar, At(0, 0.5f, 40, 0, 50, 50), kCoinGold, "coin");
    gm.Coin = Label("Coin", bar, At(0.5f, 0.5f, 0, 0, 140, 60), "0", 36);
    WithIcon(ButtonTo("GetCoinsBtn", bar, At(1, 0.5f, -35, 0, 50, 50), "+", &gm, "GetCoins"), "plus");
    gm.CoinDetectParticle = Off(Picture("CoinDetectParticle", bar, At(0, 0.5f, 40, 0, 90, 90), kCoinGold, "sparkle")->gameObject());
}

void BuildControls(GameManager& gm, GameObject* canvas) {
    WithIcon(ButtonDoing("MapBtn", canvas, At(0, 0, 90, 70, 140, 80), "Map", [self = engine::Ref<GameManager>(&gm)] {
        if (self && self->Map) self->Map->SetActive(true);
    }), "map");
    WithIcon(ButtonTo("BathBtn", canvas, At(0, 0, 250, 70, 140, 80), "Bath", &gm, "Bathing"), "bath");
    // The map button's highlight ring, drawn over it, lets the presses through; the round twins
    // stand above the two. They come before the panels, which cover them.
    Picture("MapHight", canvas, At(0, 0, 90, 70, 170, 110), {1, 0.85f, 0.2f, 0.45f})->raycastTarget = false;
    WithIcon(ButtonDoing("MapBtn2", canvas, At(0, 0, 90, 160, 80, 80), "Map", [self = engine::Ref<GameManager>(&gm)] {
        if (self && self->Map) self->Map->SetActive(true);
    }), "map");
    WithIcon(ButtonTo("BathBtn2", canvas, At(0, 0, 250, 160, 80, 80), "Bath", &gm, "Bathing"), "bath");
    WithIcon(ButtonTo("FeedBtn", canvas, At(0, 0, 410, 70, 140, 80), "Feed", &gm, "Feeding"), "feed");
    WithIcon(ButtonTo("PPBtn", canvas, At(0, 1, 70, -100, 100, 60), "Privacy", &gm, "PP"), "privacy");
}

void BuildAdPanel(GameManager& gm, GameObject* canvas) {
    GameObject* pan = Off(Picture("AdPan", canvas, At(0.5f, 0.5f, 0, 0, 560, 320), kPanel)->gameObject());
    Label("AdPanText", pan, At(0.5f, 1, 0, -90, 500, 120), "Out of coins! Watch an ad for 100 coins?", 30);
    ButtonTo("WatchAdBtn", pan, At(0.5f, 0, 0, 70, 260, 80), "Watch ad", &gm, "WatchAd");
    gm.AdPan = pan;
}

void BuildStore(GameManager& gm, GameObject* canvas) {
    GameObject* store = Off(Picture("Store", canvas, At(0.5f, 0.5f, 0, 0, 900, 560), kPanel)->gameObject());
    Label("StoreTitle", store, At(0.5f, 1, 0, -50, 600, 70), "Food store", 40);
    Label("StoreCoins", store, At(1, 1, -120, -50, 160, 60), "0", 32);
    WithIcon(ButtonTo("StoreClose", store, At(0, 1, 60, -50, 80, 60), "X", &gm, "StoreClose"), "close");
    gm.Store = store;
    gm.NotCoin = Off(Label("NotCoin", canvas, At(0.5f, 0.5f, 0, -320, 600, 60), "Not enough coins!", 32)->gameObject());
    gm.NotSpace = Off(Label("NotSpace", canvas, At(0.5f, 0.5f, 0, -320, 600, 60), "The fridge is full!", 32)->gameObject());
}

void BuildMap(GameManager& gm, GameObject* canvas) {
    engine::Image* mapPicture = FullPanel("Map", canvas, {0.55f, 0.8f, 0.95f});
    mapPicture->sprite = "errand_map";
    GameObject* map = Off(mapPicture->gameObject());
    Label("MapTitle", map, At(0.5f, 1, 0, -60, 600, 80), "Where to?", 44);
    // One errand is offered at each opening: the icon, with its own button under it.
    auto* offer = map->AddComponent<MissionMapManager>();
    const char* errands[] = {"Laundry", "Post office", "Farm", "Bakery"};
    for (int i = 0; i < 4; ++i) {
        std::string n = std::to_string(i);
        GameObject* icon = Picture("MissionIcon" + n, map, At(0.5f, 0.5f, 0, 60, 220, 220), {1, 1, 1}, "mission_" + n)->gameObject();
        ButtonTo("MapMissionBtn" + n, icon, At(0.5f, 0, 0, -70, 260, 80), errands[i], &gm, "MapMissionBtn", i);
        offer->missionIcons.emplace_back(Off(icon));
    }
    // Below the top-right banner.
    WithIcon(ButtonTo("MapClose", map, At(1, 1, -60, -110, 80, 80), "X", &gm, "MapClose"), "close");
    gm.Map = map;
}

// Drawn last, over everything else.
void BuildScreens(GameManager& gm, GameObject* canvas) {
    GameObject* celeb = Off(FullPanel("Celeb", canvas, {1, 1, 1, 0.3f})->gameObject());
    Label("CelebText", celeb, At(0.5f, 0.5f, 0, 0, 800, 120), "Well done! +50", 64);
    gm.Celeb = celeb;
    GameObject* loading = Off(FullPanel("Loading", canvas, {0.1f, 0.1f, 0.15f})->gameObject());
    Label("LoadingText", loading, At(0.5f, 0.5f, 0, 0, 600, 80), "Loading...", 40)->color = Color::white();
    gm.Loading = loading;
    gm.Fade = Off(FullPanel("Fade", canvas, Color::black())->gameObject());
}

}  // namespace

void BuildUi(GameManager& gm) {
    GameObject* canvas = Object("Canvas");
    canvas->AddComponent<engine::Canvas>();
    BuildCoins(gm, canvas);
    BuildControls(gm, canvas);
    BuildMap(gm, canvas);
    BuildAdPanel(gm, canvas);
    BuildStore(gm, canvas);
    BuildScreens(gm, canvas);
}

}  // namespace pet::petscene
