/*
 * Builds the game's screen overlay under a single canvas: the coin bar, the controls, the map, the
 * ad strip, the store's frame and the full-screen covers. Parts that appear later are made
 * switched off and left in the game manager's fields, while most buttons name the manager's method
 * to call as a string, so renaming one there means changing it here. Objects made later are drawn
 * over earlier ones, which makes the order of the build calls matter.
 */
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

const Color kPanel{1, 0.96f, 0.88f};  // opaque: nothing of the game shows through a panel
const Color kCoinGold{1, 0.8f, 0.15f};

void BuildCoins(GameManager& gm, GameObject* canvas) {
    // Offsets run from the anchor to the middle of the element, x to the right and y up: 170 in
    // from the right edge, less half of 300, leaves a margin of 20.
    GameObject* bar = Picture("CoinBar", canvas, Place{.anchor = {1, 1}, .offset = {-170, -165}, .size = {300, 100}},
                              {0.2f, 0.15f, 0.1f, 0.6f})
                          ->gameObject();
    Picture("CoinIcon", bar, Place{.anchor = {0, 0.5f}, .offset = {40, 0}, .size = {50, 50}}, kCoinGold, "coin");
    gm.Coin = Label("Coin", bar, Place{.anchor = {0.5f, 0.5f}, .offset = {-20, 0}, .size = {140, 60}}, "0", 36);
    WithIcon(ButtonTo("GetCoinsBtn", bar, Place{.anchor = {1, 0.5f}, .offset = {-50, 0}, .size = {96, 96}}, "+", &gm,
                      "GetCoins"),
             "plus");
    // Centred on the coin icon, as both share an anchor and offset, but 90 wide against 50, so it
    // shows around the coin.
    gm.CoinDetectParticle =
        Off(Picture("CoinDetectParticle", bar, Place{.anchor = {0, 0.5f}, .offset = {40, 0}, .size = {90, 90}},
                    kCoinGold, "sparkle")
                ->gameObject());
}

void BuildControls(GameManager& gm, GameObject* canvas) {
    // The map button and its round twin both open the map.
    const auto openMap = [self = engine::Ref<GameManager>(&gm)] {
        // The map is read at the press, not captured, because BuildMap fills the field only after
        // these buttons exist. A press does nothing while the manager or the map is null.
        if (self && self->Map) self->Map->SetActive(true);
    };
    WithIcon(ButtonDoing("MapBtn", canvas, Place{.anchor = {0, 0}, .offset = {90, 66}, .size = {140, 96}}, "Map",
                         openMap),
             "map");
    WithIcon(ButtonTo("BathBtn", canvas, Place{.anchor = {0, 0}, .offset = {250, 66}, .size = {140, 96}}, "Bath", &gm,
                      "Bathing"),
             "bath");
    // The map button's highlight ring, drawn over it, lets the presses through; the round twins
    // stand above the two. They come before the panels, which cover them.
    Picture("MapHight", canvas, Place{.anchor = {0, 0}, .offset = {90, 66}, .size = {170, 126}},
            {1, 0.85f, 0.2f, 0.45f})
        ->raycastTarget = false;
    // The lower button reaches 114 up (66 + 48) and this one starts at 118 (166 - 48), so the two
    // do not overlap.
    WithIcon(ButtonDoing("MapBtn2", canvas, Place{.anchor = {0, 0}, .offset = {90, 166}, .size = {96, 96}}, "Map",
                         openMap),
             "map");
    WithIcon(ButtonTo("BathBtn2", canvas, Place{.anchor = {0, 0}, .offset = {250, 166}, .size = {96, 96}}, "Bath", &gm,
                      "Bathing"),
             "bath");
    WithIcon(ButtonTo("FeedBtn", canvas, Place{.anchor = {0, 0}, .offset = {410, 66}, .size = {140, 96}}, "Feed", &gm,
                      "Feeding"),
             "feed");
    WithIcon(ButtonTo("PPBtn", canvas, Place{.anchor = {0, 1}, .offset = {75, -160}, .size = {110, 96}}, "Privacy",
                      &gm, "PP"),
             "privacy");
}

// The offer at 0 coins: a strip at the foot of the screen between the buttons and the stick, so
// the play area and every control stay free while it waits.
void BuildAdPanel(GameManager& gm, GameObject* canvas) {
    // On a canvas 1280 wide the strip runs from 490 to 950 (middle 720, half width 230), just
    // clear of the feed button, which ends at 480.
    GameObject* pan =
        Off(Picture("AdPan", canvas, Place{.anchor = {0.5f, 0}, .offset = {80, 62}, .size = {460, 110}}, kPanel)
                ->gameObject());
    // The text takes 10 to 270 of the strip's 460 and the button 280 to 450, so a longer text
    // needs a wider strip.
    Label("AdPanText", pan, Place{.anchor = {0, 0.5f}, .offset = {140, 0}, .size = {260, 90}},
          "Out of coins! An ad gives 100", 24);
    ButtonTo("WatchAdBtn", pan, Place{.anchor = {1, 0.5f}, .offset = {-95, 0}, .size = {170, 96}}, "Watch ad", &gm,
             "WatchAd");
    gm.AdPan = pan;
}

// Makes only the frame of the store; the goods and their buttons are added to this panel
// afterwards, through the manager's Store field.
void BuildStore(GameManager& gm, GameObject* canvas) {
    GameObject* store =
        Off(Picture("Store", canvas, Place{.anchor = {0.5f, 0.5f}, .offset = {0, 0}, .size = {900, 560}}, kPanel)
                ->gameObject());
    Label("StoreTitle", store, Place{.anchor = {0.5f, 1}, .offset = {0, -50}, .size = {600, 70}}, "Food store", 40);
    // Store.cpp finds this label by its name under the panel, so the name and the parent have to
    // stay as they are.
    Label("StoreCoins", store, Place{.anchor = {1, 1}, .offset = {-120, -50}, .size = {160, 60}}, "0", 32);
    WithIcon(ButtonTo("StoreClose", store, Place{.anchor = {0, 1}, .offset = {64, -60}, .size = {96, 96}}, "X", &gm,
                      "StoreClose"),
             "close");
    gm.Store = store;
    // Both notices hang on the canvas, not on the store, so hiding the store does not hide them.
    // They share one place, from 290 to 350 below the middle, just under the panel's edge at 280;
    // shown together they would overlap.
    gm.NotCoin = Off(Label("NotCoin", canvas, Place{.anchor = {0.5f, 0.5f}, .offset = {0, -320}, .size = {600, 60}},
                           "Not enough coins!", 32)
                         ->gameObject());
    gm.NotSpace = Off(Label("NotSpace", canvas, Place{.anchor = {0.5f, 0.5f}, .offset = {0, -320}, .size = {600, 60}},
                            "The fridge is full!", 32)
                          ->gameObject());
}

void BuildMap(GameManager& gm, GameObject* canvas) {
    engine::Image* mapPicture = FullPanel("Map", canvas, {0.55f, 0.8f, 0.95f});
    mapPicture->sprite = "errand_map";
    GameObject* map = Off(mapPicture->gameObject());
    Label("MapTitle", map, Place{.anchor = {0.5f, 1}, .offset = {0, -60}, .size = {600, 80}}, "Where to?", 44);
    // One errand is offered at each opening: the icon, with its own button under it.
    auto* offer = map->AddComponent<MissionMapManager>();
    // The place in this list is the errand's number: it picks the picture, is passed to
    // MapMissionBtn and is the icon's index in missionIcons. Reordering the titles alone would
    // send a button to another errand.
    const char* errands[] = {"Laundry", "Post office", "Farm", "Bakery"};
    for (int i = 0; i < 4; ++i) {
        std::string n = std::to_string(i);
        // All four icons lie on the same spot and start switched off, so they would cover one
        // another if several were on.
        GameObject* icon =
            Picture("MissionIcon" + n, map, Place{.anchor = {0.5f, 0.5f}, .offset = {0, 60}, .size = {220, 220}},
                    {1, 1, 1}, "mission_" + n)
                ->gameObject();
        // A child of the icon, so it appears and disappears with it. The icon's lower edge is at
        // -50 and the button's middle 75 below that, which puts its top at -77.
        ButtonTo("MapMissionBtn" + n, icon, Place{.anchor = {0.5f, 0}, .offset = {0, -75}, .size = {260, 96}},
                 errands[i], &gm, "MapMissionBtn", i);
        offer->missionIcons.emplace_back(Off(icon));
    }
    // Below the top-right banner.
    WithIcon(ButtonTo("MapClose", map, Place{.anchor = {1, 1}, .offset = {-60, -110}, .size = {96, 96}}, "X", &gm,
                      "MapClose"),
             "close");
    gm.Map = map;
}

// Drawn last, over everything else.
void BuildScreens(GameManager& gm, GameObject* canvas) {
    // White at 0.3 opacity, so the game stays visible behind the words, unlike the loading screen,
    // which has a solid colour.
    GameObject* celeb = Off(FullPanel("Celeb", canvas, {1, 1, 1, 0.3f})->gameObject());
    Label("CelebText", celeb, Place{.anchor = {0.5f, 0.5f}, .offset = {0, 0}, .size = {800, 120}}, "Well done! +50",
          64);
    gm.Celeb = celeb;
    GameObject* loading = Off(FullPanel("Loading", canvas, {0.1f, 0.1f, 0.15f})->gameObject());
    Label("LoadingText", loading, Place{.anchor = {0.5f, 0.5f}, .offset = {0, 0}, .size = {600, 80}}, "Loading...", 40)
        ->color = Color::white();
    gm.Loading = loading;
    // Made after the loading screen, so a fade covers that too.
    gm.Fade = Off(FullPanel("Fade", canvas, Color::black())->gameObject());
}

}  // namespace

void BuildUi(GameManager& gm) {
    GameObject* canvas = Object("Canvas");
    canvas->AddComponent<engine::Canvas>();
    BuildCoins(gm, canvas);
    BuildControls(gm, canvas);
    // The controls are already there, so an open map covers them; the ad strip and the store come
    // later and are drawn over the map.
    BuildMap(gm, canvas);
    BuildAdPanel(gm, canvas);
    BuildStore(gm, canvas);
    BuildScreens(gm, canvas);
}

}  // namespace pet::petscene
