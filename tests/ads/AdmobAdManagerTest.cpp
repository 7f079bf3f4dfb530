/*
 * Drives an AdmobAdManager against a simulated ad network, frame by frame, and checks what it
 * leaves behind: the time scale, the recorded loads and shows, the visible banners and the log. A
 * test sets the network's answers through Ads().settings(), calls Start to build the manager and a
 * Ticker, asks for an ad, lets time run and then compares. Settings meant for the start-up loads
 * have to be made before Start, since those loads are answered inside it. Tests that go through
 * several cases call Launch before each one, so that load and show records count from zero again.
 */
#include "ads/AdmobAdManager.h"

#include <cmath>
#include <functional>

#include "ads/AdUnits.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "tests/support/FlowFixture.h"

using namespace flowtest;
using engine::ads::AdKind;
using engine::ads::AdPosition;
using engine::ads::AdSize;
using engine::ads::FillMode;
using pet::AdmobAdManager;
using pet::AdTestUnit;

namespace {

// A game sequence on game time: it only moves while time does.
class Ticker : public engine::Component {
public:
    // Tests compare two readings of this count to tell whether game time moved between them.
    int ticks = 0;
    void Start() override { StartSequence(Tick()); }

private:
    // The wait is in game time, so at time scale 0 the count stands still, and at 0.5 a tick takes
    // about half a second of real time. The loop has no end of its own.
    engine::Sequence Tick() {
        for (;;) {
            co_await engine::WaitForSeconds(0.25);
            ++ticks;
        }
    }
};

// Both pointers belong to the latest Start, so a test that calls Launch again has to call Start
// before it uses them.
struct ManagerTest : FlowTest {
    AdmobAdManager* ads = nullptr;
    Ticker* ticker = nullptr;

    // A manager with every kind enabled, its start-up loads answered.
    void Start(const std::function<void(AdmobAdManager&)>& settings = {}) {
        rt->Build([&] {
            ads = engine::GameObject::Create("AdmobAdManager")->AddComponent<AdmobAdManager>();
            ads->showAppOpenAd = true;
            ads->wantToShowVideoAd = true;
            ads->wantToShowRewardedInterstitialAd = true;
            // Runs after the defaults above, so a test can switch off a kind that was just
            // enabled, and before any frame of this Start has passed.
            if (settings) settings(*ads);
            ticker = engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
        });
        // The start-up loads must be over when Start returns, because some tests change the
        // network's fill mode right after it and mean only the later requests.
        Run(2);
    }
    // Copies the matching records in the order they were made, so [0] is the first load of that
    // kind since the launch and the size is the number of requests, whether or not they were
    // filled.
    std::vector<engine::ads::LoadRecord> LoadsOf(AdKind kind) const {
        std::vector<engine::ads::LoadRecord> out;
        for (auto& l : engine::AdNetwork().loads())
            if (l.kind == kind) out.push_back(l);
        return out;
    }
    // With no ad up the first operand ends the test, so the empty optional is not dereferenced.
    bool Showing(AdKind kind) { return Ads().ShowingFullScreenAd() && Ads().ShowingFullScreenAd()->kind == kind; }
    // Frames until the condition holds, at most `seconds` of real time; false if it never did.
    bool RunUntil(double seconds, const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds costs no time. The
        // frame count is rounded down and one is added, so the wait can run up to one frame past
        // `seconds`.
        for (int i = 0; i < static_cast<int>(seconds / kFrame) + 1; ++i) {
            if (done()) return true;
            rt->Frame(kFrame);
        }
        // Catches a condition that the very last frame made true, which the loop had no more turn
        // to see.
        return done();
    }
};

TEST_F(ManagerTest, StartUpLoadsEveryKindInOrderWithItsUnit) {
    Start();
    EXPECT_EQ(log.Count("startInit"), 1);
    std::vector<AdKind> kinds;
    for (auto& l : Ads().loads()) {
        kinds.push_back(l.kind);
        EXPECT_TRUE(l.sdkReady);
    }
    // Comparing the whole list makes a missing load, a doubled one and a changed order fail alike.
    EXPECT_EQ(kinds, (std::vector<AdKind>{AdKind::Interstitial, AdKind::AppOpen, AdKind::RewardedInterstitial,
                                           AdKind::Rewarded}));
    // No unit was configured in this first part, so each kind falls back to its test unit.
    EXPECT_EQ(LoadsOf(AdKind::Interstitial)[0].unitId, AdTestUnit::Interstitial);
    EXPECT_EQ(LoadsOf(AdKind::AppOpen)[0].unitId, AdTestUnit::AppOpen);
    EXPECT_EQ(LoadsOf(AdKind::RewardedInterstitial)[0].unitId, AdTestUnit::RewardedInterstitial);
    EXPECT_EQ(LoadsOf(AdKind::Rewarded)[0].unitId, AdTestUnit::Rewarded);
    EXPECT_EQ(LoadsOf(AdKind::RewardedInterstitial)[0].request.keywords().size(), 1u) << "one fixed keyword";
    EXPECT_TRUE(LoadsOf(AdKind::Rewarded)[0].request.keywords().empty());
    // The lines are matched in the manager's own spelling, so a corrected word in its log has to
    // be changed here too.
    for (const char* line : {"loading intersitial ad", "Loading the rewarded interstitial ad.", "Loading the rewarded ad."})
        EXPECT_EQ(log.Count(line), 1) << line;

    // Configured units are used, unless the manager shows test ads.
    for (bool test : {false, true}) {
        // Starts the records over, so that [0] below is this round's load and not one from the
        // round before.
        Launch();
        Start([test](AdmobAdManager& a) {
            a.ShowTestAds = test;
            a.interstitialAdID = "i";
            a.appOpenAdID = "o";
            a.RewardeInterstitialAdID = "ri";
            a.rewardedVideoID = "r";
        });
        // The ids are set in both rounds: with test false the load carries "i", with test true the
        // same setup must still ask for the test unit.
        EXPECT_EQ(LoadsOf(AdKind::Interstitial)[0].unitId, test ? AdTestUnit::Interstitial : "i");
        EXPECT_EQ(LoadsOf(AdKind::AppOpen)[0].unitId, test ? AdTestUnit::AppOpen : "o");
        EXPECT_EQ(LoadsOf(AdKind::RewardedInterstitial)[0].unitId, test ? AdTestUnit::RewardedInterstitial : "ri");
        EXPECT_EQ(LoadsOf(AdKind::Rewarded)[0].unitId, test ? AdTestUnit::Rewarded : "r");
    }
}

// After any full-screen attempt ends, the time scale is the one saved at its start and the
// game's sequences go on, whatever the network did.
TEST_F(ManagerTest, EveryFullScreenAttemptGivesTheTimeScaleBack) {
    // What happens to the ad once it is up; None lets it run to its own end.
    enum class Act { None, CloseEarly, Reward, Background };
    struct Case {
        const char* name;
        // The network's answer to the start-up loads. `shows` replaces it afterwards, so an ad can
        // load well and still fail to open.
        FillMode loads;
        FillMode shows;
        Act act;
        bool adShown;
    };
    const Case cases[] = {
        {"fill", FillMode::Fill, FillMode::Fill, Act::None, true},
        {"no fill", FillMode::NoFill, FillMode::NoFill, Act::None, false},
        {"load error", FillMode::LoadError, FillMode::LoadError, Act::None, false},
        {"show failure", FillMode::Fill, FillMode::FailToShow, Act::None, false},
        {"closed early", FillMode::Fill, FillMode::Fill, Act::CloseEarly, true},
        {"reward", FillMode::Fill, FillMode::Fill, Act::Reward, true},
        {"background during the ad", FillMode::Fill, FillMode::Fill, Act::Background, true},
    };
    struct Kind {
        AdKind kind;
        // A member pointer lets the three show methods go through the same steps.
        void (AdmobAdManager::*show)();
    };
    const Kind kinds[] = {{AdKind::Interstitial, &AdmobAdManager::ShowAdmobInterstitialAd},
                          {AdKind::Rewarded, &AdmobAdManager::ShowRewardedVideoAd},
                          {AdKind::RewardedInterstitial, &AdmobAdManager::ShowRewardedInterstitialAd}};
    // Three kinds, with and without the freeze, in seven cases make 42 runs, each from its own
    // launch; the trace below names the one that failed.
    for (const Kind& k : kinds)
        for (bool freeze : {false, true})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(engine::ads::AdKindName(k.kind)) + ", " + c.name +
                             (freeze ? ", with the freeze" : ""));
                Launch();
                Ads().settings().fill = c.loads;
                // The loading panel is what makes the manager freeze the game, so this switch
                // picks between the two expectations on the time scale below.
                Start([freeze](AdmobAdManager& a) { a.showLoadingAdsPanel = freeze; });
                Ads().settings().fill = c.shows;
                // A scale other than 1 tells giving back the saved value apart from simply
                // resetting it to 1.
                engine::Time::SetTimeScale(0.5f);
                const int ticks0 = ticker->ticks;

                std::invoke(k.show, ads);
                // Read before any frame has passed: the freeze has to begin within the show call
                // itself, not when the ad appears.
                EXPECT_EQ(engine::Time::timeScale(), freeze ? 0.0f : 0.5f);
                // Three seconds leave room for the wait before the ad and for a fallback load. In
                // the cases without an ad the whole time is spent, which shows that none came
                // late.
                const bool shown = RunUntil(3, [&] { return Showing(k.kind); });
                EXPECT_EQ(shown, c.adShown);
                if (shown && c.act == Act::CloseEarly) Ads().DismissFullScreenAd();
                if (shown && c.act == Act::Reward) {
                    // The network grants a reward for the two rewarded kinds and refuses one for
                    // an interstitial.
                    EXPECT_EQ(Ads().EarnReward(), k.kind != AdKind::Interstitial);
                }
                if (shown && c.act == Act::Background) {
                    engine::Application::EnterBackground();
                    Run(0.5);
                    engine::Application::EnterForeground();
                }
                // Holds at once when no ad came up; otherwise the ad gets time to end by itself or
                // after the act above.
                EXPECT_TRUE(RunUntil(5, [&] { return !Ads().ShowingFullScreenAd(); }));
                Run(0.5);
                EXPECT_EQ(engine::Time::timeScale(), 0.5f);
                EXPECT_FALSE(ads->holdsTimeScale());
                // One more second at scale 0.5 is half a second of game time, enough for a tick
                // every 0.25. A scale that was restored while the sequences stayed stopped would
                // fail here.
                const int ticks1 = ticker->ticks;
                Run(1);
                EXPECT_GT(ticker->ticks, ticks1) << "game time moves on";
                EXPECT_GT(ticks1, ticks0);
            }
}

// A second request while the first ad is up saves nothing and gives nothing back early: the
// game stays frozen until the first ad ends, then takes the scale saved before it.
TEST_F(ManagerTest, OverlappingAttemptsHoldTheFreezeUntilTheLastEnds) {
    struct Case {
        const char* name;
        // This call is made first and puts the ad on screen; the interstitial request then comes
        // on top of it.
        void (AdmobAdManager::*second)();
    };
    const Case cases[] = {{"interstitial twice", &AdmobAdManager::ShowAdmobInterstitialAd},
                          {"an interstitial over the rewarded ad", &AdmobAdManager::ShowRewardedVideoAd}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        Start([](AdmobAdManager& a) { a.showLoadingAdsPanel = true; });
        // Keeps the first ad up well past the 3 seconds given to the other request: about 3 of its
        // 6 seconds are left then, within the 4 allowed for its end.
        Ads().settings().showDuration = 6;
        Ads().settings().rewardDelay = 6;
        engine::Time::SetTimeScale(0.75f);
        std::invoke(c.second, ads);
        ASSERT_TRUE(RunUntil(3, [&] { return Ads().ShowingFullScreenAd().has_value(); }));
        ads->ShowAdmobInterstitialAd();
        Run(3);  // the second request's wait and its fallback or failed show are over
        EXPECT_TRUE(Ads().ShowingFullScreenAd().has_value());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the first ad is still up";
        ASSERT_TRUE(RunUntil(4, [&] { return !Ads().ShowingFullScreenAd(); }));
        Run(0.1);
        // Had the overlapping request saved the scale anew, it would have saved the 0 of the
        // freeze, and the game would stay frozen here instead of returning to 0.75.
        EXPECT_EQ(engine::Time::timeScale(), 0.75f);
    }
}

// Of the three kinds only the rewarded interstitial gives game time back while it is still on
// screen, at its impression; the others hold the freeze until they end.
TEST_F(ManagerTest, OnlyTheRewardedInterstitialsImpressionEndsTheFreezeWhileItIsUp) {
    struct Case {
        AdKind kind;
        void (AdmobAdManager::*show)();
        // 0 means the freeze still holds while the ad is on screen; 0.5 is the scale saved before
        // it.
        float scaleWhileUp;
    };
    const Case cases[] = {{AdKind::Interstitial, &AdmobAdManager::ShowAdmobInterstitialAd, 0.0f},
                          {AdKind::Rewarded, &AdmobAdManager::ShowRewardedVideoAd, 0.0f},
                          {AdKind::RewardedInterstitial, &AdmobAdManager::ShowRewardedInterstitialAd, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ads::AdKindName(c.kind));
        Launch();
        Start([](AdmobAdManager& a) { a.showLoadingAdsPanel = true; });
        Ads().settings().showDuration = 6;
        Ads().settings().rewardDelay = 6;
        engine::Time::SetTimeScale(0.5f);
        std::invoke(c.show, ads);
        ASSERT_TRUE(RunUntil(3, [&] { return Showing(c.kind); }));
        // Gives the impression time to arrive. The ad has to be up still after it, or the scale
        // read next would be the one given back at the end.
        Run(0.5);
        ASSERT_TRUE(Showing(c.kind));
        EXPECT_EQ(engine::Time::timeScale(), c.scaleWhileUp);
        ASSERT_TRUE(RunUntil(8, [&] { return !Ads().ShowingFullScreenAd(); }));
        Run(0.1);
        EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    }
}

TEST_F(ManagerTest, AManagerDestroyedDuringAFreezeGivesTheTimeScaleBack) {
    Start([](AdmobAdManager& a) { a.showLoadingAdsPanel = true; });
    ads->ShowAdmobInterstitialAd();
    // Long enough for the attempt to be under way, with the freeze held, when the manager is
    // destroyed.
    Run(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Destroy(ads->gameObject(), 0);
    Run(0.1);
    // The test sets no scale of its own, so the value saved by the freeze, and due back, is the
    // default 1.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// isLoadingIntersitialAd: set when a load starts, kept while the loaded ad waits, cleared by a
// failed load and by the ad's open, close and failed open.
TEST_F(ManagerTest, TheInterstitialLoadingFlagFollowsItsAd) {
    Start();
    EXPECT_TRUE(ads->interstitialLoading()) << "a loaded ad waits";
    ads->LoadInterstitialAd();
    // The flag is still set by the waiting ad, so the extra request is dropped and the count stays
    // at the start-up load.
    EXPECT_EQ(LoadsOf(AdKind::Interstitial).size(), 1u) << "no second load while one waits";
    ads->ShowAdmobInterstitialAd();
    Run(0.1);
    EXPECT_EQ(log.Count("Intersitial ad opened"), 1);
    EXPECT_FALSE(ads->interstitialLoading());
    // Lets the ad run out. Its close clears the flag, but the load started by the close sets it
    // again, so the flag reads true and the second load is the proof.
    Run(2.5);
    EXPECT_EQ(log.Count("intersitial ad closed"), 1);
    EXPECT_TRUE(ads->interstitialLoading()) << "the close loaded the next";
    EXPECT_EQ(LoadsOf(AdKind::Interstitial).size(), 2u);

    Launch();
    // Set before Start so that the start-up load itself fails and clears the flag.
    Ads().settings().fill = FillMode::LoadError;
    Start();
    EXPECT_FALSE(ads->interstitialLoading());
    EXPECT_TRUE(HasError("interstitial ad failed to load an ad with error : 2 (network error)"));

    // An ad the SDK no longer lets show keeps the flag: the show's fallback load is ignored.
    Launch();
    // The ad loads during Start's 2 seconds and then waits 5 more, which takes it past this
    // lifetime before the show is asked for.
    Ads().settings().adLifetime = 5;
    Start();
    Run(5);
    ads->ShowAdmobInterstitialAd();
    Run(1);
    EXPECT_TRUE(Ads().shows().empty());
    EXPECT_TRUE(ads->interstitialLoading());
    EXPECT_EQ(LoadsOf(AdKind::Interstitial).size(), 1u);
}

TEST_F(ManagerTest, AnAppOpenAdShowsOnReturnFromTheBackground) {
    Start();
    engine::Application::EnterBackground();
    Run(1);
    engine::Application::EnterForeground();
    // The delay is 0.15 s: after 0.12 the ad must not be up yet, and 0.06 later, at 0.18, it must
    // be.
    Run(0.12);
    EXPECT_FALSE(Showing(AdKind::AppOpen)) << "0.15 s after the return";
    Run(0.06);
    EXPECT_TRUE(Showing(AdKind::AppOpen));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "an app-open ad leaves the time scale alone";
    Run(3);

    // The next return finds it spent and loads a new one.
    engine::Application::EnterBackground();
    // No frame passes between leaving and returning, so even the shortest trip counts as a return.
    engine::Application::EnterForeground();
    Run(0.2);
    EXPECT_EQ(log.Count("App open ad is not ready yet."), 1);
    EXPECT_EQ(LoadsOf(AdKind::AppOpen).size(), 2u);
    EXPECT_EQ(Ads().shows().size(), 1u);
}

// A return from one of the game's own full-screen ads (whose close comes within the delay)
// brings no app-open ad; nor does a return with the app-open ad switched off or ads stopped.
TEST_F(ManagerTest, NoAppOpenAdAfterTheGamesOwnAdOrWhenSwitchedOff) {
    for (auto show : {&AdmobAdManager::ShowAdmobInterstitialAd, &AdmobAdManager::ShowRewardedVideoAd}) {
        Launch();
        Start();
        std::invoke(show, ads);
        Run(0.1);
        engine::Application::EnterBackground();
        // The ad is closed while the game is in the background, so at the return no full-screen ad
        // is up that could by itself hold the app-open ad back.
        Ads().DismissFullScreenAd();
        engine::Application::EnterForeground();
        // Far longer than the 0.15 s delay, so an app-open ad that was merely late would be seen
        // too.
        Run(1);
        EXPECT_FALSE(ads->backgroundPending());
        ASSERT_EQ(Ads().shows().size(), 1u);
        EXPECT_NE(Ads().shows()[0].kind, AdKind::AppOpen);
    }
    // Switched off, or all ads stopped: the trip is not even noted.
    for (auto off : {+[](AdmobAdManager& a) { a.showAppOpenAd = false; }, +[](AdmobAdManager& a) { a.stopShowingAds = true; }}) {
        Launch();
        Start(off);
        engine::Application::EnterBackground();
        // Checked before the return, since afterwards a false could also mean that the trip was
        // noted and then used up.
        EXPECT_FALSE(ads->backgroundPending());
        engine::Application::EnterForeground();
        Run(1);
        EXPECT_TRUE(Ads().shows().empty());
    }
}

TEST_F(ManagerTest, AFailedRewardedInterstitialShowRetriesWithAGrowingBackOff) {
    Ads().settings().fill = FillMode::NoFill;
    Start();
    // The wait before the retry doubles from 2 seconds and stops growing at 64, so the sixth and
    // the seventh failure both wait 64.
    for (double expected : {2, 4, 8, 16, 32, 64, 64}) {
        const size_t before = LoadsOf(AdKind::RewardedInterstitial).size();
        const double t0 = Now();
        ads->ShowRewardedInterstitialAd();
        // The limit lies above the longest back-off of 64 seconds.
        ASSERT_TRUE(RunUntil(70, [&] { return LoadsOf(AdKind::RewardedInterstitial).size() > before; }));
        // A load is noticed only at a frame's end, hence the tolerance of one and a half frames.
        EXPECT_NEAR(Now() - t0, expected, kFrame * 1.5);
        // The next round must find no ad and no load under way, so this one's failure has to
        // arrive first.
        Run(1.5);  // its load fails
    }
    EXPECT_EQ(ads->rewardedInterstitialRetries(), 7);
    EXPECT_TRUE(Ads().shows().empty());
}

TEST_F(ManagerTest, StopShowingAdsLeavesBannersAndRewardedInterstitialLoads) {
    Start([](AdmobAdManager& a) { a.stopShowingAds = true; });
    ads->ShowAdmobInterstitialAd();
    ads->ShowRewardedVideoAd();
    ads->ShowRewardedInterstitialAd();
    ads->Show_RewardedVideoAd_RewardedIntersitialAd();
    ads->ShowAdMobBannerTopLeft();
    engine::Application::EnterBackground();
    engine::Application::EnterForeground();
    Run(3);
    EXPECT_TRUE(LoadsOf(AdKind::Interstitial).empty());
    EXPECT_TRUE(LoadsOf(AdKind::AppOpen).empty());
    EXPECT_TRUE(LoadsOf(AdKind::Rewarded).empty());
    // The stop switch holds back the showing of this kind but not its start-up load; the other
    // full-screen kinds are not even requested.
    EXPECT_EQ(LoadsOf(AdKind::RewardedInterstitial).size(), 1u);
    EXPECT_TRUE(Ads().shows().empty());
    EXPECT_EQ(Ads().VisibleBanners().size(), 1u);
}

TEST_F(ManagerTest, TheRewardedKindsLogTheirEventsAndTheReward) {
    Start();
    ads->ShowRewardedVideoAd();
    Run(3);
    for (const char* line : {"Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.",
                             "Rewarded ad paid 1000 USD.", "Rewarding User",
                             "Rewarded ad rewarded the user. Type: coins, amount: 10.",
                             "Rewarded ad full screen content closed."})
        EXPECT_EQ(log.Count(line), 1) << line;
    EXPECT_EQ(LoadsOf(AdKind::Rewarded).size(), 2u) << "the close loads the next";

    // "Rewarding User" is logged for both kinds, so without clearing, the second list would count
    // it twice.
    log.Clear();
    ads->ShowRewardedInterstitialAd();
    // The ad has to be on screen before it can be clicked. The rewarded ad above got no click, so
    // its list has no such line.
    Run(0.1);
    Ads().ClickFullScreenAd();
    Run(3);
    for (const char* line :
         {"Rewarded interstitial ad full screen content opened.", "Rewarded interstitial ad recorded an impression.",
          "Rewarded interstitial ad paid 1000 USD.", "Rewarded interstitial ad was clicked.", "Rewarding User",
          "Rewarded interstitial ad rewarded the user. Type: coins, amount: 10.",
          "Rewarded interstitial ad full screen content closed."})
        EXPECT_EQ(log.Count(line), 1) << line;
    // Unlike the rewarded ad, whose close brought its loads to 2, this kind stays at its start-up
    // load.
    EXPECT_EQ(LoadsOf(AdKind::RewardedInterstitial).size(), 1u) << "no reload on close";
}

TEST_F(ManagerTest, TheCombinedShowPrefersTheRewardedAd) {
    struct Case {
        const char* name;
        bool rewarded, rewardedInterstitial;
        // Empty when no ad may appear at all.
        std::optional<AdKind> shown;
    };
    const Case cases[] = {{"both", true, true, AdKind::Rewarded},
                          {"rewarded interstitial only", false, true, AdKind::RewardedInterstitial},
                          {"neither", false, false, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        Start([&](AdmobAdManager& a) {
            // Replaces the true that Start gives both flags, so a kind switched off here has no ad
            // to offer.
            a.wantToShowVideoAd = c.rewarded;
            a.wantToShowRewardedInterstitialAd = c.rewardedInterstitial;
        });
        ads->Show_RewardedVideoAd_RewardedIntersitialAd();
        Run(0.1);
        if (c.shown) {
            EXPECT_TRUE(Showing(*c.shown));
        } else {
            EXPECT_TRUE(Ads().shows().empty());
        }
    }
}

TEST_F(ManagerTest, SixBannerPlacementsShareOneRotationAndComeBackWithoutALoad) {
    // The adaptive and smart sizes in the table are worked out for this width, so the two have to
    // change together.
    Ads().settings().screenWidth = 400;
    // Three ids for six placements: the fourth banner starts again at "b0", which shows that the
    // placements draw from one shared rotation rather than each from its own.
    Start([](AdmobAdManager& a) { a.admobBannerIds = {"b0", "b1", "b2"}; });
    struct Placement {
        void (AdmobAdManager::*show)();
        AdSize size;
        AdPosition position;
        const char* unit;
    };
    // The order matters: it is the order of the calls, it decides which unit each banner draws,
    // and the visible banners are compared with it index by index.
    const Placement placements[] = {
        {&AdmobAdManager::ShowAdMobBannerTopLeft, AdSize::Banner(), AdPosition::TopLeft, "b0"},
        {&AdmobAdManager::ShowAdMobBannerTopRight, AdSize::Banner(), AdPosition::TopRight, "b1"},
        {&AdmobAdManager::ShowAdMobRectangleBannerBottomLeft, AdSize::MediumRectangle(), AdPosition::BottomLeft, "b2"},
        {&AdmobAdManager::ShowAdmobAdpativeBannerTop, AdSize::AnchoredAdaptive(400), AdPosition::Top, "b0"},
        {&AdmobAdManager::ShowAdmobAdpativeBannerTopCustomWidth, AdSize::AnchoredAdaptive(500), AdPosition::Top, "b1"},
        {&AdmobAdManager::ShowAdmobSmartBannerTop, AdSize::Smart().ResolvedFor(400), AdPosition::Top, "b2"},
    };
    for (const Placement& p : placements) std::invoke(p.show, ads);
    Run(1.5);
    auto visible = Ads().VisibleBanners();
    // Stops the test on a wrong count, as the loop below indexes six entries.
    ASSERT_EQ(visible.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(visible[i].size, placements[i].size);
        EXPECT_EQ(visible[i].position, placements[i].position);
        EXPECT_EQ(visible[i].unitId, placements[i].unit);
    }

    ads->HideAdmobTopBanner();
    // Of the six, the three at AdPosition::Top go; the two top corners and the bottom left one
    // stay.
    EXPECT_EQ(Ads().VisibleBanners().size(), 3u) << "the three top placements";
    ads->HideAllAdmobBanners();
    EXPECT_TRUE(Ads().VisibleBanners().empty());
    for (const Placement& p : placements) std::invoke(p.show, ads);
    // Checked without running a frame: hidden banners are kept and come back at once, with no
    // request to wait for.
    EXPECT_EQ(Ads().VisibleBanners().size(), 6u);
    EXPECT_EQ(LoadsOf(AdKind::Banner).size(), 6u) << "the same banners, no new loads";

    // An empty list makes every banner the test unit; the collapsible request names its edge.
    Launch();
    Start();
    ads->ShowAdMobBannerTopLeft();
    for (AdPosition position : {AdPosition::Top, AdPosition::Bottom, AdPosition::TopLeft})
        ads->ShowAdmobBannerCollapsible(nullptr, AdSize::Banner(), position);
    auto loads = LoadsOf(AdKind::Banner);
    // One plain banner and three collapsible ones. A load is recorded when it is asked for, so no
    // time has to pass.
    ASSERT_EQ(loads.size(), 4u);
    for (auto& l : loads) EXPECT_EQ(l.unitId, AdTestUnit::Banner);
    EXPECT_FALSE(loads[0].request.Extra("collapsible"));
    EXPECT_EQ(loads[1].request.Extra("collapsible"), "top");
    EXPECT_EQ(loads[2].request.Extra("collapsible"), "bottom");
    // A corner is neither the top nor the bottom edge, so the request carries no collapsible
    // extra, just like the plain banner's.
    EXPECT_FALSE(loads[3].request.Extra("collapsible"));
}

}  // namespace
