/*
 * Runs the ad manager and the splash scene against a simulated runtime and ad network, then checks
 * what was loaded, shown and logged, and at which moment. The tests build managers through
 * NewManager, advance the frames with Run, and read the network's load and show records. The
 * network's fill mode decides whether a load or a show succeeds, and some tests switch it halfway.
 * Real time and game time are checked separately, because the loading panel stops the game clock
 * while its own wait goes on in real seconds.
 */
#include "ads/AdmobAdManager.h"
#include "engine/time/Time.h"
#include "game/Splash.h"
#include "tests/support/PetScene.h"

using namespace flowtest;
using engine::ads::AdKind;
using engine::ads::AdPosition;
using engine::ads::FillMode;
using pet::AdmobAdManager;

namespace {

// Units the tests expect to be requested when no identifier is configured, or when ShowTestAds is
// on.
constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";

struct AdsTest : FlowTest {
    // The settings callback runs inside Build, straight after the component is added, so its
    // values are in place before the start-up work done by the frames that follow. An empty
    // callback is skipped, which leaves the component's defaults. The returned pointer doesn't own
    // the manager.
    AdmobAdManager* NewManager(const std::function<void(AdmobAdManager&)>& settings = {}) {
        AdmobAdManager* ads = nullptr;
        rt->Build([&] {
            ads = engine::GameObject::Create("AdmobAdManager")->AddComponent<AdmobAdManager>();
            if (settings) settings(*ads);
        });
        return ads;
    }
    // Returns a copy in the order the loads were recorded, so index 0 is the oldest. The copy
    // doesn't grow with later requests; call it again after running more frames.
    std::vector<engine::ads::LoadRecord> LoadsOf(AdKind kind) const {
        std::vector<engine::ads::LoadRecord> out;
        for (auto& l : engine::AdNetwork().loads())
            if (l.kind == kind) out.push_back(l);
        return out;
    }
};

TEST_F(AdsTest, TheFirstManagerIsTheInstanceAndEveryManagerSurvivesSceneLoads) {
    rt->RegisterScene("Boot", [] {});
    rt->RegisterScene("Pet", [] {});
    ASSERT_TRUE(rt->LoadSceneNow("Boot"));
    engine::Ref<AdmobAdManager> first = NewManager();
    engine::Ref<AdmobAdManager> second = NewManager();
    EXPECT_EQ(AdmobAdManager::instance.get().get(), first.get());

    // Pet is loaded twice, so the managers have to outlive both the departure from Boot and a
    // reload of Pet over itself.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(rt->LoadSceneNow("Pet"));
        Run(1);
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(AdmobAdManager::instance.get().get(), first.get());
    EXPECT_EQ(log.Count("startInit"), 2) << "each manager initialises the SDK";
    EXPECT_EQ(LoadsOf(AdKind::Interstitial).size(), 2u) << "and loads its own interstitial";
}

TEST_F(AdsTest, AnInterstitialRequestShowsALoadedAdOrStartsALoadAndReturnsAtOnce) {
    AdmobAdManager* ads = NewManager();
    ads->ShowAdmobInterstitialAd();  // before the SDK is ready: nothing loaded yet
    EXPECT_TRUE(Ads().shows().empty());
    // No frames are run between the request and this check, so the load must have started inside
    // the call itself.
    ASSERT_EQ(LoadsOf(AdKind::Interstitial).size(), 1u);
    EXPECT_EQ(LoadsOf(AdKind::Interstitial)[0].unitId, kTestInterstitial);

    Run(2);  // loaded; the start-up load found one on its way and asked for no second
    EXPECT_EQ(LoadsOf(AdKind::Interstitial).size(), 1u);
    EXPECT_EQ(log.Count("Intersitial ad opened"), 0);
    ads->ShowAdmobInterstitialAd();
    Run(0.1);
    ASSERT_EQ(Ads().shows().size(), 1u);
    EXPECT_TRUE(Ads().ShowingFullScreenAd().has_value());
    EXPECT_EQ(log.Count("Intersitial ad opened"), 1);

    Run(2.5);  // closed by itself; the next one loads
    EXPECT_FALSE(Ads().ShowingFullScreenAd().has_value());
    EXPECT_EQ(log.Count("intersitial ad closed"), 1);
    EXPECT_EQ(LoadsOf(AdKind::Interstitial).size(), 2u);
}

TEST_F(AdsTest, LoadAndShowFailuresAreLoggedAndLeaveTheGameRunning) {
    // Set before the manager exists, so that its start-up load already meets the no-fill answer.
    Ads().settings().fill = FillMode::NoFill;
    AdmobAdManager* ads = NewManager();
    Run(2);
    EXPECT_TRUE(HasError("interstitial ad failed to load an ad with error : 3 (no fill)"));
    EXPECT_FALSE(ads->interstitialLoading());
    ads->ShowAdmobInterstitialAd();
    EXPECT_EQ(LoadsOf(AdKind::Interstitial).size(), 2u) << "a request without an ad loads one";
    EXPECT_TRUE(Ads().shows().empty());

    Ads().settings().fill = FillMode::FailToShow;
    Run(2);  // the load asked for under no fill fails too
    // In FailToShow mode an ad loads but can't be opened. The earlier request still ends as no
    // fill, so a fresh load is needed to have an ad in hand whose showing can fail.
    ads->LoadInterstitialAd();
    Run(1.5);
    // Drops the no-fill errors logged so far, so the checks below can match only what the failed
    // show writes.
    log.Clear();
    ads->ShowAdmobInterstitialAd();
    Run(0.1);
    EXPECT_TRUE(HasError("fail To load"));
    EXPECT_TRUE(HasError("intersitial ad fail to load"));
    EXPECT_TRUE(ads->interstitialLoading()) << "reloading after the failed show";
}

TEST_F(AdsTest, TheLoadingPanelFreezesGameTimeForTwoRealSecondsUntilTheAdEnds) {
    AdmobAdManager* ads = NewManager([](AdmobAdManager& a) { a.showLoadingAdsPanel = true; });
    Run(2);
    const double real0 = rt->time().unscaledTime;
    const double game0 = Now();
    ads->ShowAdmobInterstitialAd();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The two runs straddle the two-second wait: nothing is shown after 1.98 s, and one ad is
    // shown by 2.02 s.
    Run(1.98);
    EXPECT_TRUE(Ads().shows().empty());
    Run(0.04);
    ASSERT_EQ(Ads().shows().size(), 1u);
    EXPECT_NEAR(Ads().shows()[0].time - real0, 2.0, kFrame);
    // This reaches 3.52 s after the request, with the ad still up; the further second below
    // reaches 4.52 s, by when it has closed and the scale is back.
    Run(1.5);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "frozen while the ad is up";
    // Compared exactly, since even one frame of game time passing during the freeze would be
    // wrong.
    EXPECT_EQ(Now(), game0);
    Run(1);
    EXPECT_FALSE(Ads().ShowingFullScreenAd().has_value());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Two requests in one frame (the two coin controls, say): the second must not save the
// frozen scale as the one to go back to, or the game would stay frozen for good.
TEST_F(AdsTest, OverlappingFreezesStillGiveTheTimeScaleBack) {
    // Tries both ways out of the freeze: with Fill an ad opens and closes, with NoFill no ad opens
    // and the scale has to come back without a close.
    for (FillMode fill : {FillMode::Fill, FillMode::NoFill}) {
        Launch();
        Ads().settings().fill = fill;
        AdmobAdManager* ads = NewManager([](AdmobAdManager& a) { a.showLoadingAdsPanel = true; });
        Run(2);
        ads->ShowAdmobInterstitialAd();
        ads->ShowAdmobInterstitialAd();
        Run(6);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(AdsTest, StopShowingAdsStopsInterstitialsButNotBanners) {
    AdmobAdManager* ads = NewManager([](AdmobAdManager& a) { a.stopShowingAds = true; });
    Run(2);
    ads->ShowAdmobInterstitialAd();
    ads->ShowAdMobBannerTopLeft();
    Run(2);
    // Neither the start-up load nor the request above may reach the network, whereas the banner
    // asked for next to it does appear.
    EXPECT_TRUE(LoadsOf(AdKind::Interstitial).empty());
    EXPECT_TRUE(Ads().shows().empty());
    EXPECT_EQ(Ads().VisibleBanners().size(), 1u);
}

TEST_F(AdsTest, BannersTakeTheIdentifiersInTurnAndAHiddenOneComesBackWithoutALoad) {
    AdmobAdManager* ads = NewManager([](AdmobAdManager& a) { a.admobBannerIds = {"", "b1", "", "b3"}; });
    Run(1);
    EXPECT_EQ(ads->admobBannerIds[0], kTestBanner) << "an empty first entry becomes the test unit at start-up";

    ads->ShowAdMobBannerTopLeft();
    ads->ShowAdMobBannerTopRight();
    Run(1.5);
    auto visible = Ads().VisibleBanners();
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible[0].position, AdPosition::TopLeft);
    EXPECT_EQ(visible[0].unitId, kTestBanner);
    EXPECT_EQ(visible[1].position, AdPosition::TopRight);
    EXPECT_EQ(visible[1].unitId, "b1");
    EXPECT_EQ(visible[0].size, engine::ads::AdSize::Banner());

    ads->HideAdmobTopLeftBanner();
    EXPECT_EQ(Ads().VisibleBanners().size(), 1u);
    ads->ShowAdMobBannerTopLeft();
    // Checked without running a frame: the hidden banner was kept, so showing it again takes
    // effect at once and the load count below stays at two.
    EXPECT_EQ(Ads().VisibleBanners().size(), 2u);
    EXPECT_EQ(LoadsOf(AdKind::Banner).size(), 2u);

    // A placement whose banner failed to load asks again with the next identifier.
    Ads().settings().fill = FillMode::NoFill;
    // The first two load records belong to the other manager, so this one's start at index 2. Its
    // requests walk the list and wrap around: c0, the empty entry served as the test unit, c2,
    // then c0 again.
    auto* other = NewManager([](AdmobAdManager& a) { a.admobBannerIds = {"c0", "", "c2"}; });
    other->ShowAdMobBannerTopLeft();
    Run(1.5);
    other->ShowAdMobBannerTopLeft();
    other->ShowAdMobBannerTopLeft();  // still loading: replaced again
    other->ShowAdMobBannerTopLeft();
    auto loads = LoadsOf(AdKind::Banner);
    ASSERT_EQ(loads.size(), 6u);
    EXPECT_EQ(loads[2].unitId, "c0");
    EXPECT_EQ(loads[3].unitId, kTestBanner);
    EXPECT_EQ(loads[4].unitId, "c2");
    EXPECT_EQ(loads[5].unitId, "c0");
}

TEST_F(AdsTest, TestModeUsesTestUnitsAndLeavesTheRotationAlone) {
    // Identifiers of its own are configured as well, so a request that ignored test mode would
    // show up under one of them.
    AdmobAdManager* ads = NewManager([](AdmobAdManager& a) {
        a.ShowTestAds = true;
        a.admobBannerIds = {"b0", "b1"};
        a.interstitialAdID = "mine";
    });
    Run(1);
    ads->ShowAdMobBannerTopLeft();
    ads->ShowAdMobBannerTopRight();
    for (auto& l : Ads().loads()) {
        if (l.kind == AdKind::Banner) {
            EXPECT_EQ(l.unitId, kTestBanner);
        } else if (l.kind == AdKind::Interstitial) {
            EXPECT_EQ(l.unitId, kTestInterstitial);
        }
    }
    EXPECT_EQ(ads->nextBannerIndex(), 0);
}

// The splash keeps its schedule whatever the ads do: banners at 2 and 4 s, an interstitial at
// 9 s, "Pet" at 11 s of game time.
TEST_F(AdsTest, SplashAsksForTwoBannersAndAnInterstitialThenLoadsPet) {
    struct Case {
        const char* name;
        bool manager;
        FillMode fill;
        bool freeze;
    };
    const Case cases[] = {
        {"ads fill", true, FillMode::Fill, false},
        {"ads fill, with the freeze", true, FillMode::Fill, true},
        {"no fill", true, FillMode::NoFill, false},
        {"no ad manager", false, FillMode::Fill, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        log.Clear();
        Ads().settings().fill = c.fill;
        rt->RegisterScene("Privacy", [&] {
            // The manager is created in the scene before the splash and has to survive the change
            // of scene for the splash to find it.
            if (c.manager)
                engine::GameObject::Create("AdmobAdManager")->AddComponent<AdmobAdManager>()->showLoadingAdsPanel =
                    c.freeze;
        });
        rt->RegisterScene("Splash", [] { engine::GameObject::Create("Splash")->AddComponent<pet::Splash>(); });
        const int petIndex = rt->RegisterScene("Pet", [] {});
        ASSERT_TRUE(rt->LoadSceneNow("Privacy"));
        Run(1);
        ASSERT_TRUE(rt->LoadSceneNow("Splash"));
        // One frame lets the splash start before time zero is taken. The records are then cleared,
        // so the manager's own start-up load isn't counted among the splash's requests.
        rt->Frame(kFrame);
        const double real0 = rt->time().unscaledTime;
        engine::ads::Network& net = Ads();
        net.ClearRecords();

        auto scene = Watch(12, [&] { return rt->activeScene().buildIndex == petIndex ? 1 : 0; });
        ExpectTimeline(scene, {{11, 1}});
        if (!c.manager) {
            // Without a manager even the banners are passed over quietly, while the interstitial
            // leaves one log line. The remaining checks presume a manager, hence the early
            // continue.
            EXPECT_TRUE(net.loads().empty());
            EXPECT_EQ(log.Count("Splash: no AdmobAdManager, interstitial skipped"), 1);
            continue;
        }
        auto banners = LoadsOf(AdKind::Banner);
        ASSERT_EQ(banners.size(), 2u);
        // Real time can be used for the banners in the freeze case too, since both are requested
        // before the freeze begins at 9 s.
        EXPECT_NEAR(banners[0].time - real0, 2, kFrame / 2);
        EXPECT_EQ(banners[0].banner->position, AdPosition::TopLeft);
        EXPECT_NEAR(banners[1].time - real0, 4, kFrame / 2);
        EXPECT_EQ(banners[1].banner->position, AdPosition::TopRight);
        if (c.fill == FillMode::Fill) {
            ASSERT_EQ(net.shows().size(), 1u);
            // The request comes at 9 s in both cases. With the freeze, the panel's two real
            // seconds come first, so the show lands at 9 + 2 = 11 s on the real clock.
            EXPECT_NEAR(net.shows()[0].time - real0, c.freeze ? 11 : 9, kFrame / 2);
            EXPECT_EQ(net.VisibleBanners().size(), 2u) << "the banners stay after the splash";
        } else {
            EXPECT_TRUE(net.shows().empty());
            // With no ad in hand, the request at 9 s starts a load instead of a show, and that
            // load is the latest one recorded.
            EXPECT_NEAR(LoadsOf(AdKind::Interstitial).back().time - real0, 9, kFrame / 2);
        }
        // Leaves time for an ad still on screen to close and for the freeze to end before the
        // scale is read.
        Run(5);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

}  // namespace
