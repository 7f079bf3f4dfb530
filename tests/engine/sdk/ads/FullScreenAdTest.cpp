/*
 * Checks full-screen ads on the simulated network, from load to close. The typed tests run one
 * script over the four kinds through Traits, which hides their different load and show calls; the
 * other tests cover rules that need particular kinds or several ads at once. Loads and shows only
 * queue their results, and Pump moves the clock and delivers them. By default a load takes one
 * second and a show closes itself after two, and the expected times below are worked out from
 * that.
 */
#include "engine/sdk/ads/FullScreenAd.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/sdk/ads/Network.h"
#include "tests/engine/sdk/ads/EventLog.h"

namespace engine::ads {
namespace {

using adtest::EventLog;
using adtest::Listen;

// How each kind is loaded and shown; the rewarded kinds log their reward.
template <class Ad>
struct Traits;
// Show takes the log without using it, so that the typed tests can call every kind in the same
// way.
template <>
struct Traits<InterstitialAd> {
    static constexpr AdKind kind = AdKind::Interstitial;
    static void Load(Network& n, const std::string& unit, LoadHandler<InterstitialAd> h) { n.LoadInterstitial(unit, {}, h); }
    static void Show(InterstitialAd& ad, EventLog&) { ad.Show(); }
};
template <>
struct Traits<AppOpenAd> {
    static constexpr AdKind kind = AdKind::AppOpen;
    static void Load(Network& n, const std::string& unit, LoadHandler<AppOpenAd> h) { n.LoadAppOpen(unit, {}, h); }
    static void Show(AppOpenAd& ad, EventLog&) { ad.Show(); }
};
// The amount is cut to a whole number, which gives entries such as "reward coins 10". The log is
// held by reference and must outlive the show.
inline RewardHandler LogReward(EventLog& log) {
    return [&log](const Reward& r) { log.push_back("reward " + r.type + " " + std::to_string(int(r.amount))); };
}
template <>
struct Traits<RewardedAd> {
    static constexpr AdKind kind = AdKind::Rewarded;
    static void Load(Network& n, const std::string& unit, LoadHandler<RewardedAd> h) { n.LoadRewarded(unit, {}, h); }
    static void Show(RewardedAd& ad, EventLog& log) { ad.Show(LogReward(log)); }
};
template <>
struct Traits<RewardedInterstitialAd> {
    static constexpr AdKind kind = AdKind::RewardedInterstitial;
    static void Load(Network& n, const std::string& unit, LoadHandler<RewardedInterstitialAd> h) {
        n.LoadRewardedInterstitial(unit, {}, h);
    }
    static void Show(RewardedInterstitialAd& ad, EventLog& log) { ad.Show(LogReward(log)); }
};

// Shared by the typed tests. A kind added to the list needs its own Traits specialisation, because
// the general template has no body.
template <class Ad>
class FullScreenKinds : public ::testing::Test {
protected:
    using T = Traits<Ad>;

    // Loads at the current time and pumps until the load has answered.
    std::shared_ptr<Ad> LoadAt(double time) {
        // Delays count from the latest pump, so the clock has to reach the start time before the
        // load is requested.
        network.Pump(time);
        T::Load(network, unit, [this](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
            loaded = std::move(ad);
            loadError = std::move(error);
            answers++;
        });
        network.Pump(time + network.settings().loadDelay);
        // The count is never reset, so a test can call this function only once.
        EXPECT_EQ(answers, 1);
        // A failed load leaves no ad to listen to, and the caller gets null and looks at loadError
        // instead.
        if (loaded) Listen(*loaded, log);
        return loaded;
    }

    // Tells the shared script whether to expect a reward entry before the closed one.
    static bool Rewarded() { return T::kind == AdKind::Rewarded || T::kind == AdKind::RewardedInterstitial; }

    Network network;
    std::string unit = "unit-1";
    std::shared_ptr<Ad> loaded;
    std::optional<AdError> loadError;
    int answers = 0;
    EventLog log;
};

using Kinds = ::testing::Types<InterstitialAd, AppOpenAd, RewardedAd, RewardedInterstitialAd>;
TYPED_TEST_SUITE(FullScreenKinds, Kinds);

// Follows the whole timeline: requested at 0, answered at 1.0, shown at 1.0 and closed at 3.0. It
// loads by hand, not through LoadAt, so that it can check the moments before the answer.
TYPED_TEST(FullScreenKinds, FillLoadsOpensAndClosesWithEveryEventInsidePump) {
    using T = Traits<TypeParam>;
    // The base class depends on the type parameter, so its members must be reached through this.
    auto& network = this->network;
    int answers = 0;
    std::shared_ptr<TypeParam> ad;
    T::Load(network, "unit-1", [&](std::shared_ptr<TypeParam> a, std::optional<AdError> error) {
        EXPECT_FALSE(error.has_value());
        ad = std::move(a);
        answers++;
    });
    EXPECT_EQ(answers, 0);
    network.Pump(0.99);
    EXPECT_EQ(answers, 0);
    network.Pump(1.0);
    ASSERT_EQ(answers, 1);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->kind(), T::kind);
    EXPECT_EQ(ad->unitId(), "unit-1");
    EXPECT_FALSE(ad->responseInfo().empty());
    EXPECT_TRUE(ad->CanShow());

    EventLog& log = this->log;
    Listen(*ad, log);
    T::Show(*ad, log);
    EXPECT_TRUE(log.empty()) << "nothing may be raised inside Show";
    // Show spends the ad and takes the screen at once, although the opened event waits for the
    // next pump.
    EXPECT_FALSE(ad->CanShow());
    auto showing = network.ShowingFullScreenAd();
    ASSERT_TRUE(showing.has_value());
    EXPECT_EQ(showing->kind, T::kind);
    EXPECT_EQ(showing->unitId, "unit-1");

    network.Pump(1.0);
    EXPECT_EQ(log, (EventLog{"opened", "impression", "paid 1000 USD"}));
    // The show began at 1.0 and lasts two seconds, so at 2.99 it is still up and no further event
    // has come.
    network.Pump(2.99);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(network.ShowingFullScreenAd().has_value());

    network.Pump(3.0);
    EventLog expected{"opened", "impression", "paid 1000 USD"};
    // The reward comes in the same pump as the close, but ahead of it, so a game can rely on
    // having it when the ad closes.
    if (this->Rewarded()) expected.push_back("reward coins 10");
    expected.push_back("closed");
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(network.ShowingFullScreenAd().has_value());
    network.Pump(100.0);
    EXPECT_EQ(log, expected) << "each event once";
}

TYPED_TEST(FullScreenKinds, NoFillFailsTheLoadWithNoAd) {
    this->network.settings().fill = FillMode::NoFill;
    EXPECT_FALSE(this->LoadAt(0.0));
    ASSERT_TRUE(this->loadError.has_value());
    EXPECT_EQ(this->loadError->code, ErrorCode::NoFill);
    // A load that fails is recorded as well.
    EXPECT_EQ(this->network.loads().size(), 1u);
}

TYPED_TEST(FullScreenKinds, FailToShowFillsButTheShowFailsToOpen) {
    this->network.settings().fill = FillMode::FailToShow;
    auto ad = this->LoadAt(0.0);
    ASSERT_TRUE(ad);
    // The failure can't be foreseen: the ad looks ready until it is shown.
    EXPECT_TRUE(ad->CanShow());

    Traits<TypeParam>::Show(*ad, this->log);
    EXPECT_FALSE(this->network.ShowingFullScreenAd().has_value());
    this->network.Pump(10.0);
    EXPECT_EQ(this->log, (EventLog{"failedToOpen 7"}));
    // The attempt is recorded with its error even though nothing ever appeared on screen.
    ASSERT_EQ(this->network.shows().size(), 1u);
    EXPECT_EQ(this->network.shows()[0].error, ErrorCode::ShowFailed);
}

TYPED_TEST(FullScreenKinds, ASecondShowOfTheSameAdFailsToOpen) {
    auto ad = this->LoadAt(0.0);
    ASSERT_TRUE(ad);
    Traits<TypeParam>::Show(*ad, this->log);
    this->network.Pump(10.0);
    // The screen must be free again before the second try, so that the failure can only come from
    // showing a spent ad.
    ASSERT_EQ(this->log.back(), "closed");
    this->log.clear();

    Traits<TypeParam>::Show(*ad, this->log);
    EXPECT_FALSE(this->network.ShowingFullScreenAd().has_value());
    this->network.Pump(20.0);
    EXPECT_EQ(this->log, (EventLog{"failedToOpen 4"})) << "no reward, no open";
}

class FullScreenAdTest : public ::testing::Test {
protected:
    // Makes a load handler that stores the ad and ignores the error. It writes through a
    // reference, so the variable must still exist when the load is answered.
    template <class Ad>
    static LoadHandler<Ad> Keep(std::shared_ptr<Ad>& into) {
        return [&into](std::shared_ptr<Ad> ad, std::optional<AdError>) { into = std::move(ad); };
    }

    Network network;
    EventLog log;
};

TEST_F(FullScreenAdTest, OnlyOneFullScreenAdAtATime) {
    std::shared_ptr<InterstitialAd> first;
    std::shared_ptr<RewardedAd> second;
    network.LoadInterstitial("a", {}, Keep(first));
    network.LoadRewarded("b", {}, Keep(second));
    network.Pump(1.0);
    ASSERT_TRUE(first && second);
    // A log of its own keeps the loser's failure apart from the events of the ad that is showing.
    EventLog secondLog;
    Listen(*first, log);
    Listen(*second, secondLog);

    first->Show();
    second->Show([&](const Reward&) { secondLog.push_back("reward"); });
    network.Pump(1.0);
    // Only the second ad hears of the failure; the first stays on screen and runs to its normal
    // close.
    EXPECT_EQ(secondLog, (EventLog{"failedToOpen 6"}));
    EXPECT_FALSE(second->CanShow()) << "a failed attempt spends the ad";
    EXPECT_EQ(network.ShowingFullScreenAd()->unitId, "a");
    network.Pump(3.0);
    EXPECT_EQ(log.back(), "closed");
}

TEST_F(FullScreenAdTest, AnAdLoadedTooLongAgoCannotBeShown) {
    network.settings().adLifetime = 60.0;
    std::shared_ptr<InterstitialAd> ad;
    network.LoadInterstitial("a", {}, Keep(ad));
    network.Pump(1.0);
    ASSERT_TRUE(ad);
    Listen(*ad, log);

    // The lifetime starts at the answer, not at the request: answered at 1.0 with 60 seconds to
    // live, the ad is good at 60.9 and expired at exactly 61.0.
    network.Pump(60.9);
    EXPECT_TRUE(ad->CanShow());
    network.Pump(61.0);
    EXPECT_FALSE(ad->CanShow());
    // The failure arrives as an event in the next pump, as with other failed shows.
    ad->Show();
    network.Pump(62.0);
    EXPECT_EQ(log, (EventLog{"failedToOpen 5"}));
}

TEST_F(FullScreenAdTest, DestroyDropsPendingEventsAndFreesTheScreen) {
    std::shared_ptr<InterstitialAd> ad;
    network.LoadInterstitial("a", {}, Keep(ad));
    network.Pump(1.0);
    ASSERT_TRUE(ad);
    Listen(*ad, log);
    ad->Show();
    // Comes before any pump, so even the opened event is still waiting and is dropped with the
    // rest.
    ad->Destroy();
    EXPECT_FALSE(network.ShowingFullScreenAd().has_value());
    EXPECT_FALSE(ad->CanShow());
    network.Pump(10.0);
    EXPECT_TRUE(log.empty());

    // Destroyed from its own opened handler: the events queued behind it do not arrive.
    std::shared_ptr<InterstitialAd> next;
    network.LoadInterstitial("b", {}, Keep(next));
    // The clock stood at 10.0 when the load was made, so its answer is due at 11.0.
    network.Pump(11.0);
    ASSERT_TRUE(next);
    Listen(*next, log);
    // Without the Destroy, the impression and paid events would follow opened in the same pump.
    next->opened.Add([&] { next->Destroy(); });
    next->Show();
    network.Pump(20.0);
    EXPECT_EQ(log, (EventLog{"opened"}));
}

TEST_F(FullScreenAdTest, DismissedEarlyClosesOnceWithoutReward) {
    std::shared_ptr<RewardedAd> ad;
    network.LoadRewarded("r", {}, Keep(ad));
    network.Pump(1.0);
    ASSERT_TRUE(ad);
    Listen(*ad, log);
    ad->Show([&](const Reward&) { log.push_back("reward"); });
    // Half a second into the show: the opening events have been delivered, but the close due at
    // 3.0 has not.
    network.Pump(1.5);
    network.ClickFullScreenAd();
    network.DismissFullScreenAd();
    EXPECT_TRUE(network.ShowingFullScreenAd().has_value()) << "until the closed event";
    // The clock does not move; the pump only delivers the click and the close queued above.
    network.Pump(1.5);
    EXPECT_EQ(log, (EventLog{"opened", "impression", "paid 1000 USD", "clicked", "closed"}));
    EXPECT_FALSE(network.ShowingFullScreenAd().has_value());
    // Passes 3.0, when the ad would have closed by itself, to show that no second closed event
    // follows.
    network.Pump(10.0);
    EXPECT_EQ(log.size(), 5u) << "the automatic close was cancelled";
}

TEST_F(FullScreenAdTest, LoadAnswersFollowRequestOrderAndKeepTheSettingsTheyWereMadeUnder) {
    std::vector<std::string> answers;
    // Builds a handler that labels its answer. The name is captured by value because it is gone
    // once this function returns, while the list of answers is shared by reference.
    auto record = [&](std::string name) {
        return [&answers, name](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
            answers.push_back(name + (ad ? " ad" : " error " + std::to_string(int(error->code))));
        };
    };
    network.LoadInterstitial("x", {}, record("filled"));
    network.settings().fill = FillMode::NoFill;
    network.LoadInterstitial("x", {}, record("nofill"));
    // The earlier request still fails without fill, because the mode is read when a load is
    // requested and not when it is answered.
    network.settings().fill = FillMode::Fill;
    network.LoadInterstitial("", {}, record("empty"));
    network.Pump(1.0);
    EXPECT_EQ(answers, (std::vector<std::string>{"filled ad", "nofill error 3", "empty error 1"}));
}

TEST_F(FullScreenAdTest, AnAdThatOutlivesItsNetworkIsInert) {
    LogCapture capture;
    std::shared_ptr<InterstitialAd> ad;
    {
        Network shortLived;
        shortLived.LoadInterstitial("a", {}, Keep(ad));
        shortLived.Pump(1.0);
    }
    // The ad's memory is still valid because the test holds it, but the network it belonged to is
    // gone.
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->CanShow());
    ad->Show();
    // The single line comes from Show; CanShow answers false without logging.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
}

// App-open ads last four hours, the other kinds one.
TEST_F(FullScreenAdTest, EachKindHasItsLifetime) {
    std::shared_ptr<AppOpenAd> appOpen;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewarded;
    network.LoadAppOpen("o", {}, Keep(appOpen));
    network.LoadInterstitial("i", {}, Keep(interstitial));
    network.LoadRewarded("r", {}, Keep(rewarded));
    network.Pump(1.0);
    ASSERT_TRUE(appOpen && interstitial && rewarded);
    // Lifetimes count from the answer at 1.0, so the one-hour kinds end at 3601. The test looks a
    // hundredth of a second before that and then exactly at it.
    network.Pump(1.0 + 3600 - 0.01);
    EXPECT_TRUE(interstitial->CanShow());
    EXPECT_TRUE(rewarded->CanShow());
    network.Pump(1.0 + 3600);
    EXPECT_FALSE(interstitial->CanShow());
    EXPECT_FALSE(rewarded->CanShow());
    EXPECT_TRUE(appOpen->CanShow());
    // The same check for four hours: 1 + 4 * 3600 = 14401.
    network.Pump(1.0 + 4 * 3600 - 0.01);
    EXPECT_TRUE(appOpen->CanShow());
    network.Pump(1.0 + 4 * 3600);
    EXPECT_FALSE(appOpen->CanShow());
}

TEST_F(FullScreenAdTest, ALoadErrorIsNotANoFill) {
    std::optional<AdError> error;
    network.settings().fill = FillMode::LoadError;
    network.LoadInterstitial("i", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
        EXPECT_FALSE(ad);
        error = e;
    });
    network.Pump(1.0);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ErrorCode::NetworkError);
    // A search from the end limited to position 0 finds the text only at the very start, so this
    // tests the prefix and leaves the rest of the message free.
    EXPECT_EQ(error->ToString().rfind("2 (network error): ", 0), 0u) << error->ToString();
}

// The reward comes when earned: by itself before the automatic close, at once when the player
// watched to the end, never after a dismiss, and once only.
TEST_F(FullScreenAdTest, ARewardedAdRewardsOnceWhenEarned) {
    // The two flags with times count from the show: the reward is earned half a second in, and the
    // dismissal comes one second in.
    struct Case {
        const char* name;
        bool closesByItself;
        bool earnAt05;
        bool dismissAt1;
        EventLog expected;
    };
    const EventLog front{"opened", "impression", "paid 1000 USD"};
    // Puts a case's own ending after the opening events that all cases share.
    auto with = [&](EventLog tail) {
        EventLog all = front;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    const Case cases[] = {
        {"closes by itself", true, false, false, with({"reward", "closed"})},
        {"earned, then closed by itself", true, true, false, with({"reward", "closed"})},
        {"earned, then dismissed", true, true, true, with({"reward", "closed"})},
        {"dismissed before its reward", true, false, true, with({"closed"})},
        {"stays until dismissed", false, false, true, with({"closed"})},
        {"stays, earned, dismissed", false, true, true, with({"reward", "closed"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new network for each case starts the clock at 0 again and carries no settings or ads
        // over from the case before.
        Network net;
        net.settings().closesByItself = c.closesByItself;
        net.settings().rewardDelay = 5.0;  // later than the 2 s show: a self-closing ad rewards at its close
        std::shared_ptr<RewardedAd> ad;
        EventLog events;
        net.LoadRewarded("r", {}, Keep(ad));
        net.Pump(1.0);
        ASSERT_TRUE(ad);
        Listen(*ad, events);
        ad->Show([&](const Reward&) { events.push_back("reward"); });
        // Delivers the opening events, so the reward and the close come after them in the log.
        net.Pump(1.0);
        if (c.earnAt05) {
            net.Pump(1.5);
            // The first call only queues the reward. A second call is turned down both while it
            // waits and after it has been delivered, which the two checks around the next pump
            // tell apart.
            EXPECT_TRUE(net.EarnReward());
            EXPECT_FALSE(net.EarnReward()) << "already on its way";
            net.Pump(1.5);
            EXPECT_TRUE(net.ShowingFullScreenAd()->rewardEarned);
            EXPECT_FALSE(net.EarnReward()) << "a reward is earned once";
        }
        if (c.dismissAt1) {
            // One second after the show at 1.0, and before the automatic close at 3.0.
            net.Pump(2.0);
            net.DismissFullScreenAd();
        }
        // Far enough to deliver everything that is left, including a reward or close that should
        // not be there.
        net.Pump(20.0);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(net.ShowingFullScreenAd().has_value());
    }
}

// Entries follow the order of the calls, whatever their kind: three loads, then two shows. The
// indices below depend on that order, so a call added in between shifts them.
TEST_F(FullScreenAdTest, TheRequestLogNamesEveryLoadAndShowWithItsAnswer) {
    std::shared_ptr<InterstitialAd> ad;
    std::shared_ptr<RewardedAd> none;
    network.LoadInterstitial("i", {}, Keep(ad));
    network.settings().fill = FillMode::NoFill;
    network.LoadRewarded("r", {}, Keep(none));
    network.settings().fill = FillMode::Fill;
    auto banner = network.CreateBanner("b", AdSize::Banner(), AdPosition::Top);
    banner->Load({});
    network.Pump(1.0);
    ASSERT_TRUE(ad);
    ad->Show();
    // The ad is still on screen here, yet the entry says AdReused: for the same ad, being spent is
    // reported and not that the screen is taken.
    ad->Show();
    const auto& r = network.requests();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].kind, AdKind::Interstitial);
    EXPECT_EQ(r[0].action, RequestAction::Load);
    // An empty error means that the request succeeded.
    EXPECT_EQ(r[0].error, std::nullopt);
    EXPECT_EQ(r[1].kind, AdKind::Rewarded);
    EXPECT_EQ(r[1].error, ErrorCode::NoFill);
    EXPECT_EQ(r[2].kind, AdKind::Banner);
    EXPECT_EQ(r[2].unitId, "b");
    EXPECT_EQ(r[3].action, RequestAction::Show);
    EXPECT_EQ(r[3].error, std::nullopt);
    EXPECT_EQ(r[4].error, ErrorCode::AdReused);
}

}  // namespace
}  // namespace engine::ads
