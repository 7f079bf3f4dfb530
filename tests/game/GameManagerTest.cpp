/*
 * Plays the pet scene through its GameManager in simulated time and checks cash, panels, missions
 * and saved keys. Tests write the saved keys before StartPet, because the start reads them to
 * choose between the intro, a home mission and a map mission. Watch and WatchCash then record when
 * a value changes, counted from the call. Saved keys survive Relaunch, while statics such as
 * Checker and MapMiss go back to 0, and many cases turn on that difference.
 */
#include <climits>
#include <functional>
#include <vector>

#include "ads/AdmobAdManager.h"
#include "engine/time/Time.h"
#include "tests/support/PetScene.h"

using namespace flowtest;
using engine::ads::FillMode;
using pet::GameManager;

namespace {

// Keys that a start must put back to 0. Setting them to 1 beforehand shows that the 0 found later
// was really written.
const char* const kFixtureKeys[] = {"Oven", "FridgeDoor", "Tap", "Juicer", "Dustbin", "Null", "PoolWater"};

struct GameManagerTest : PetTest {
    // Checker 1 marks the intro as done, so the start goes straight to a mission and the drain.
    // This also writes MissnNo, so a test that needs another value must set it afterwards.
    void ReturningPlayer(int cash, int missnNo = 2) {
        SetKey("Checker", 1);
        SetKey("TotalCash", cash);
        SetKey("MissnNo", missnNo);
    }
};

TEST_F(GameManagerTest, CoinDrainCutsAQuarterAThirdAHalfThenAllAndOffersTheAd) {
    ReturningPlayer(50);
    StartPet();
    EXPECT_EQ(pet.coin->text, "50");

    std::vector<int> particleOnAt;
    auto changes = Watch(45, [this, &particleOnAt] {
        // The stored values do not matter, just their number: one entry per frame with the effect
        // on, so size times kFrame is the total time it was on.
        if (pet.coinFx->activeSelf()) particleOnAt.push_back(0);
        // Packs cash and panel into one number, so a single timeline keeps their order: 380 is 38
        // coins with the panel closed, and 1 is no coins with it open.
        return Key("TotalCash") * 10 + (pet.adPan->activeSelf() ? 1 : 0);
    });
    // The cuts use integer division: 50 - 50/4 = 38, 38 - 38/3 = 26, 26 - 26/2 = 13, then 0. Each
    // cut follows a 10 s wait and its effect lasts 1 s, hence 10, 21, 32 and 43, with the panel at
    // 44.
    ExpectTimeline(changes, {{10, 380}, {21, 260}, {32, 130}, {43, 0}, {44, 1}});
    EXPECT_EQ(pet.coin->text, "0");
    // The effect is on for 1 s after each of the four cuts.
    EXPECT_NEAR(particleOnAt.size() * kFrame, 4.0, 4 * kFrame);
    EXPECT_FALSE(pet.coinFx->activeSelf());
}

TEST_F(GameManagerTest, ASmallBalanceStillShowsTheEffectWhenACutRemovesNothing) {
    ReturningPlayer(2);
    StartPet();
    // 2 - 2/4 = 2 and 2 - 2/3 = 2 cut nothing; 2 - 2/2 = 1; then 0.
    auto fx = Watch(45, [this] { return pet.coinFx->activeSelf() ? 1 : 0; });
    // Eight changes are four times on and four times off, so the even entries are the moments the
    // effect starts.
    ASSERT_EQ(fx.size(), 8u);
    EXPECT_NEAR(fx[0].at, 10, kFrame / 2);
    EXPECT_NEAR(fx[2].at, 21, kFrame / 2);
    EXPECT_EQ(Key("TotalCash"), 0);
    EXPECT_TRUE(pet.adPan->activeSelf());
}

TEST_F(GameManagerTest, AnEmptyOrNegativeBalanceShowsTheAdPanelAtOnceAndStaysPut) {
    for (int cash : {0, -5}) {
        SCOPED_TRACE(cash);
        Relaunch();
        ReturningPlayer(cash);
        StartPet();
        EXPECT_TRUE(pet.adPan->activeSelf());
        EXPECT_EQ(pet.coin->text, std::to_string(cash));
        // A full drain with its effects takes 44 s, so 60 s without a change means that none was
        // running.
        EXPECT_TRUE(WatchCash(60).empty());
    }
}

TEST_F(GameManagerTest, EachStartTakesOneOfThreeWaysAndClearsTheFixtureKeys) {
    // With checkerKey at 1, checkerStatic picks the way: 0 opens cat at the saved MissnNo, and 1
    // opens mapMissions at the saved MapMiss.
    struct Case {
        const char* name;
        int checkerKey;
        int checkerStatic;
        std::vector<int> cat;
        std::vector<int> map;
        bool intro;
    };
    const Case cases[] = {
        {"first run", 0, 0, {}, {}, true},
        {"home mission", 1, 0, {3}, {}, false},
        {"map mission", 1, 1, {}, {2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        SetKey("Checker", c.checkerKey);
        SetKey("TotalCash", 17);
        SetKey("MissnNo", 3);
        SetKey("MapMiss", 2);
        for (const char* key : kFixtureKeys) SetKey(key, 1);
        // Must follow Relaunch, which puts this static back to 0.
        GameManager::Checker = c.checkerStatic;
        StartPet();

        EXPECT_EQ(GameManager::instance.get().get(), pet.gm.get());
        EXPECT_EQ(pet.intro->activeSelf(), c.intro);
        EXPECT_EQ(pet.bg->isPlaying(), !c.intro) << "the music starts with play";
        EXPECT_EQ(ActiveIndices(pet.cat), c.cat);
        EXPECT_EQ(ActiveIndices(pet.mapMissions), c.map);
        for (const char* key : kFixtureKeys) EXPECT_EQ(Key(key), 0) << key;
        EXPECT_EQ(Key("TotalCash"), c.intro ? 50 : 17);
        EXPECT_EQ(pet.coin->text, c.intro ? "50" : "17");
        // A static is loaded from its key just on the way that uses it: MissnNo becomes 3 on the
        // home way and MapMiss becomes 2 on the map way; otherwise they stay 0.
        EXPECT_EQ(GameManager::MissnNo, c.checkerStatic ? 0 : c.checkerKey ? 3 : 0);
        EXPECT_EQ(GameManager::MapMiss, c.checkerStatic ? 2 : 0);
    }
}

TEST_F(GameManagerTest, FirstRunIntroEndsIntoMissionZeroAndOnlyThenStartsTheDrain) {
    SetKey("MissnNo", 3);  // the intro uses the static, not the key
    StartPet();
    // The flag stays 0 until the intro has ended, which is why leaving halfway shows the intro
    // again.
    EXPECT_EQ(Key("Checker"), 0);

    auto intro = Watch(kIntro + 0.5, [this] { return pet.intro->activeSelf() ? 1 : 0; });
    ExpectTimeline(intro, {{kIntro, 0}});
    EXPECT_EQ(ActiveIndices(pet.cat), std::vector<int>{0});
    EXPECT_EQ(Key("Checker"), 1);
    EXPECT_TRUE(pet.bg->isPlaying());

    EXPECT_EQ(Key("TotalCash"), 50);
    // The watch opens 0.5 s after the end of the intro, so a cut due 10 s after that end appears
    // at 9.5 s.
    ExpectTimeline(WatchCash(11), {{10 - 0.5, 38}});
}

TEST_F(GameManagerTest, LeavingDuringTheIntroShowsItAgainAndResetsTheBalance) {
    StartPet();
    Run(kIntro / 2);
    // Differs from 50, so the 50 found after the relaunch must have been written by the new start.
    SetKey("TotalCash", 5);
    Relaunch();
    StartPet();
    EXPECT_TRUE(pet.intro->activeSelf());
    EXPECT_EQ(Key("TotalCash"), 50);
}

// The coins for an ad come after the same waits whatever the ad does, and the drain restarts.
TEST_F(GameManagerTest, WatchAdPaysAHundredAndRestartsTheDrainWhateverTheAd) {
    struct Case {
        const char* name;
        bool manager;
        FillMode fill;
        bool freeze;
    };
    const Case cases[] = {
        {"no ad manager", false, FillMode::Fill, false},
        {"ad shown", true, FillMode::Fill, false},
        {"ad shown after a freeze", true, FillMode::Fill, true},
        {"no fill", true, FillMode::NoFill, false},
        {"no fill after a freeze", true, FillMode::NoFill, true},
        {"ad fails to show", true, FillMode::FailToShow, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        Ads().settings().fill = c.fill;
        if (c.manager) {
            auto* ads = engine::GameObject::Create("Ads")->AddComponent<pet::AdmobAdManager>();
            ads->showLoadingAdsPanel = c.freeze;
        }
        ReturningPlayer(0);
        StartPet();
        Run(3);  // the network is ready and the first interstitial has loaded (or failed)
        ASSERT_TRUE(pet.adPan->activeSelf());

        pet.gm->WatchAd();
        EXPECT_FALSE(pet.adPan->activeSelf());
        EXPECT_TRUE(pet.loading->activeSelf());
        auto changes = Watch(51, [this] {
            // Cash times 100, plus 10 for the loading panel and 1 for the ad panel. The value
            // 10000 at 5 s means that the coins arrived and loading closed in the same frame.
            return Key("TotalCash") * 100 + (pet.loading->activeSelf() ? 10 : 0) + (pet.adPan->activeSelf() ? 1 : 0);
        });
        // Each cut is 25 here: 100/4, 75/3 and 50/2 all give 25, and the last step takes the 25
        // that remain. The first cut comes 11 s after the payment.
        ExpectTimeline(changes, {{5, 10000}, {16, 7500}, {27, 5000}, {38, 2500}, {49, 0}, {50, 1}});
        // A freeze has to be undone even when the ad was missing or failed to show.
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // Confirms that the cases really took different paths: a failed show is recorded with an
        // error, while no fill and no manager record no show.
        if (c.manager && c.fill == FillMode::Fill) {
            ASSERT_EQ(Ads().shows().size(), 1u);
            EXPECT_FALSE(Ads().shows()[0].error.has_value());
        } else if (c.manager && c.fill == FillMode::FailToShow) {
            ASSERT_EQ(Ads().shows().size(), 1u);
            EXPECT_TRUE(Ads().shows()[0].error.has_value());
        } else {
            EXPECT_TRUE(Ads().shows().empty());
        }
    }
}

TEST_F(GameManagerTest, GetCoinsAfterTheDrainPaysOnceAndDoesNotRestartIt) {
    ReturningPlayer(0);
    StartPet();
    pet.gm->GetCoins();
    EXPECT_TRUE(pet.loading->activeSelf());
    // A restarted drain would have cut the 100 well within 60 s, so GetCoins, unlike WatchAd,
    // leaves a finished drain finished.
    ExpectTimeline(WatchCash(60), {{5, 100}});
    EXPECT_FALSE(pet.loading->activeSelf());
    EXPECT_EQ(pet.coin->text, "100");
    EXPECT_FALSE(pet.coinFx->activeSelf());
}

// The balance is read afresh at every step and payments add to it: each case starts from a
// balance that is not 0 and changes it while the drain waits.
TEST_F(GameManagerTest, PaymentsAddToTheBalanceAndTheDrainCutsWhatIsThereAtEachStep) {
    struct Case {
        const char* name;
        int start;
        std::function<void(GameManagerTest&)> at2s;  // done 2 s after the start
        std::vector<Change<int>> cash;               // from the start, until the first cut
    };
    // Payments requested at 2 s arrive 5 s later: 37 + 100 = 137 at 7 s. The drain already waiting
    // still cuts at 10 s, to 137 - 137/4 = 103, so WatchAd does not delay a running drain.
    const Case cases[] = {
        // A payment that set the balance would give 100, then 75.
        {"GetCoins", 37, [](GameManagerTest& t) { t.pet.gm->GetCoins(); }, {{7, 137}, {10, 103}}},
        {"WatchAd", 37, [](GameManagerTest& t) { t.pet.gm->WatchAd(); }, {{7, 137}, {10, 103}}},
        // Meals paid while the drain waits are cut by its next step: a drain that kept the
        // balance it started with would cut 40 to 30.
        {"coins added during a drain", 40, [](GameManagerTest&) { GameManager::AddCash(60); }, {{2, 100}, {10, 75}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        ReturningPlayer(c.start);
        StartPet();
        bool done = false;
        const double t0 = Now();
        auto changes = Watch(10.5, [&] {
            // The probe is called repeatedly, so done limits the action to one call, and 1e-9
            // absorbs rounding in the summed frame times. Acting before the key is read puts the
            // change into the same sample.
            if (!done && Now() - t0 >= 2 - 1e-9) {
                done = true;
                c.at2s(*this);
            }
            return Key("TotalCash");
        });
        ExpectTimeline(changes, c.cash);
    }
}

// A step that finds the balance at 0 writes nothing and shows no effect, so it takes no extra
// second: the four steps come at 10, 20, 30 and 40 s, and the ad panel at 40 s.
TEST_F(GameManagerTest, ADrainStepThatFindsNothingShowsNoEffect) {
    ReturningPlayer(40);
    StartPet();
    Run(5);
    SetKey("TotalCash", 0);  // spent in the store
    bool effect = false;
    auto panel = Watch(40, [this, &effect] {
        effect = effect || pet.coinFx->activeSelf();
        return pet.adPan->activeSelf() ? 1 : 0;
    });
    // The watch began 5 s after the start, so 35 s here is the 40 s step.
    ExpectTimeline(panel, {{35, 1}});
    EXPECT_FALSE(effect);
    EXPECT_EQ(Key("TotalCash"), 0);
}

TEST_F(GameManagerTest, PaymentsSaturateInsteadOfOverflowing) {
    // Only 10 below the limit, so a plain addition of 100 would pass INT_MAX by 90, and signed
    // overflow is undefined behaviour in C++.
    ReturningPlayer(INT_MAX - 10);
    StartPet();
    GameManager::AddCash(100);
    EXPECT_EQ(Key("TotalCash"), INT_MAX);
}

TEST_F(GameManagerTest, ChoosingAMapMissionReloadsFourSecondsLaterIntoIt) {
    ReturningPlayer(50, 1);
    // "Cloud" is not among kFixtureKeys, so unlike "Oven" it must keep its 1 across the reload.
    SetKey("Cloud", 1);
    StartPet();
    Run(2);
    pet.map->SetActive(true);
    // Set again after the first start cleared it, so a 0 later shows that the reloaded scene ran
    // its own start.
    SetKey("Oven", 1);
    // The reload gives pet.gm a new manager, so this Ref holds on to the old object and turns
    // false when it is destroyed.
    engine::Ref<engine::GameObject> oldManager(pet.gm->gameObject());

    pet.gm->MapMissionBtn(2);
    EXPECT_TRUE(pet.loading->activeSelf());
    EXPECT_FALSE(pet.map->activeSelf());
    EXPECT_EQ(Key("MapMiss"), 2);
    EXPECT_EQ(GameManager::Checker, 1);

    auto reloaded = Watch(4.5, [&] { return oldManager ? 0 : 1; });
    ExpectTimeline(reloaded, {{4, 1}});
    EXPECT_EQ(rt->activeScene().name, "Pet");
    EXPECT_EQ(GameManager::instance.get().get(), pet.gm.get());
    EXPECT_EQ(ActiveIndices(pet.mapMissions), std::vector<int>{2});
    EXPECT_TRUE(ActiveIndices(pet.cat).empty());
    EXPECT_EQ(Key("Oven"), 0);
    EXPECT_EQ(Key("TotalCash"), 50);
    EXPECT_EQ(Key("Cloud"), 1);

    // Every later start in this run takes the map way; a relaunch goes home again.
    pet.gm->MapClose();
    EXPECT_EQ(ActiveIndices(pet.cat), std::vector<int>{1});
    ASSERT_TRUE(rt->LoadSceneNow("Pet"));
    rt->Frame(kFrame);
    EXPECT_EQ(ActiveIndices(pet.mapMissions), std::vector<int>{2});

    Relaunch();
    EXPECT_EQ(GameManager::Checker, 0);
    EXPECT_EQ(GameManager::MapMiss, 0);
    EXPECT_EQ(GameManager::instance.get().get(), nullptr);
    StartPet();
    EXPECT_EQ(ActiveIndices(pet.cat), std::vector<int>{1});
    EXPECT_TRUE(ActiveIndices(pet.mapMissions).empty());
}

TEST_F(GameManagerTest, BathingAndFeedingStoreTheMissionThatMapCloseShows) {
    ReturningPlayer(50, 0);
    StartPet();
    pet.gm->Feeding();
    EXPECT_EQ(ActiveIndices(pet.cat), std::vector<int>{3});
    EXPECT_EQ(Key("MissnNo"), 3);
    pet.gm->Bathing();
    EXPECT_EQ(ActiveIndices(pet.cat), std::vector<int>{4});
    EXPECT_EQ(Key("MissnNo"), 4);
    // Feeding and Bathing write the key and leave the static alone; MapClose below reads the key
    // back, and the static becomes 4.
    EXPECT_EQ(GameManager::MissnNo, 0);

    pet.map->SetActive(true);
    pet.mapMissions[1]->SetActive(true);
    // Puts the scene in the opposite state, so MapClose has to hide the map mission and show
    // mission 4 by itself.
    pet.cat[4]->SetActive(false);
    pet.gm->MapClose();
    EXPECT_FALSE(pet.map->activeSelf());
    EXPECT_TRUE(ActiveIndices(pet.mapMissions).empty());
    EXPECT_EQ(ActiveIndices(pet.cat), std::vector<int>{4});
    EXPECT_EQ(GameManager::MissnNo, 4);

    pet.gm->StoreClose();
    EXPECT_FALSE(pet.store->activeSelf());
}

// A stored or counted index that the scene has no mission for: an error line naming it, no
// mission, the rest of the start as usual and the stored progress as it was.
TEST_F(GameManagerTest, OutOfRangeMissionIndicesAreReportedNotUsed) {
    struct Case {
        const char* name;
        const char* key;
        int value;
        int checkerStatic;
        const char* error;
    };
    const Case cases[] = {
        {"home mission", "MissnNo", 7, 0, "\"MissnNo\" holds 7"},
        {"negative home mission", "MissnNo", -1, 0, "\"MissnNo\" holds -1"},
        {"map mission", "MapMiss", 3, 1, "\"MapMiss\" holds 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        log.Clear();
        ReturningPlayer(50);
        // Comes after ReturningPlayer, whose own MissnNo of 2 would otherwise replace the value
        // under test.
        SetKey(c.key, c.value);
        GameManager::Checker = c.checkerStatic;
        StartPet();
        EXPECT_TRUE(HasError(c.error));
        EXPECT_TRUE(ActiveIndices(pet.cat).empty());
        EXPECT_TRUE(ActiveIndices(pet.mapMissions).empty());
        EXPECT_EQ(Key(c.key), c.value);
        ExpectTimeline(WatchCash(10.5), {{10, 38}});
    }

    // MapClose reads the key back; the intro's end uses the static.
    Relaunch();
    log.Clear();
    ReturningPlayer(50, 9);
    StartPet();
    // The start has already reported the same 9, so the log is emptied again to make sure that the
    // match comes from MapClose.
    log.Clear();
    pet.gm->MapClose();
    EXPECT_TRUE(HasError("\"MissnNo\" holds 9"));

    Relaunch();
    log.Clear();
    SetKey("Checker", 0);
    StartPet();
    // Changed while the intro runs, because the index is read at its end. Even with no such
    // mission the intro counts as done, and Checker becomes 1.
    GameManager::MissnNo = 12;
    Run(kIntro + 0.1);
    EXPECT_TRUE(HasError("static MissnNo holds 12"));
    EXPECT_TRUE(ActiveIndices(pet.cat).empty());
    EXPECT_EQ(Key("Checker"), 1);
}

TEST_F(GameManagerTest, AMapChoiceWithoutSuchMissionIsRefusedBeforeAnythingIsStored) {
    ReturningPlayer(50);
    SetKey("MapMiss", 1);
    StartPet();
    pet.map->SetActive(true);
    engine::Ref<pet::GameManager> manager = pet.gm;
    for (int bad : {3, -1}) {
        log.Clear();
        pet.gm->MapMissionBtn(bad);
        EXPECT_TRUE(HasError("MapMissionBtn(" + std::to_string(bad) + ")"));
    }
    // Longer than the 4 s that a valid choice waits before its reload, so a reload started by
    // mistake would show.
    Run(5);
    EXPECT_TRUE(manager) << "no reload";
    EXPECT_TRUE(pet.map->activeSelf());
    EXPECT_FALSE(pet.loading->activeSelf());
    EXPECT_EQ(Key("MapMiss"), 1);
    EXPECT_EQ(GameManager::Checker, 0);
}

TEST_F(GameManagerTest, AFirstRunFlagThatIsNeitherZeroNorOneIsReported) {
    SetKey("Checker", 2);
    SetKey("TotalCash", 30);
    StartPet();
    EXPECT_TRUE(HasError("\"Checker\" holds 2"));
    // A flag of 2 counts as not a first run: no intro and no reset of the cash to 50, and the odd
    // value stays stored.
    EXPECT_FALSE(pet.intro->activeSelf());
    EXPECT_EQ(Key("Checker"), 2);
    EXPECT_EQ(Key("TotalCash"), 30);
}

TEST_F(GameManagerTest, OperationsAreBoundByName) {
    ReturningPlayer(0);
    StartPet();
    // SendMessage looks methods up by string at run time, so a missing binding would not stop the
    // build; this list catches it.
    const auto& info = engine::ClassInfoFor<GameManager>();
    for (const char* op : {"WatchAd", "GetCoins", "Bathing", "Feeding", "StoreClose", "MapMissionBtn", "MapClose",
                           "PP", "UpdateCoins", "CatMissionfalse", "MapMissionfalse"})
        EXPECT_NE(info.Find(op), nullptr) << op;
    pet.gm->gameObject()->SendMessage("MapMissionBtn", 1);
    EXPECT_EQ(Key("MapMiss"), 1);
}

}  // namespace
