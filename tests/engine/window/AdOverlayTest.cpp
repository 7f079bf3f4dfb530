/*
 * Drives the ad network and the consent service by a hand-fed clock and checks what their overlays
 * draw and which presses they take. Each test loads something, pumps past its delay, reads the
 * draw list for a screen and then presses points on that same screen. The effect of a press is
 * looked at after one more pump. Coordinates are pixels from the bottom left with y upwards, so a
 * banner at the top has the larger y.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/sdk/ads/Network.h"
#include "engine/sdk/window/AdOverlay.h"
#include "engine/sdk/window/ConsentOverlay.h"

using namespace engine;
using namespace engine::ads;

namespace {

// Width, height and density. A density of 1 keeps a 320 x 50 banner at 320 x 50 pixels, so the
// expected rectangles can be worked out directly: centred x is (1280 - 320) / 2 = 480, top y is
// 720 - 50 = 670.
constexpr AdScreen kScreen{1280, 720, 1};

struct Rects {
    AdPosition position;
    Rect want;
};

TEST(BannerRect, PlacesBannersAtTheirPositionsWithTheirSizes) {
    const Rects cases[] = {
        {AdPosition::Top, {480, 670, 320, 50}},        {AdPosition::Bottom, {480, 0, 320, 50}},
        {AdPosition::TopLeft, {0, 670, 320, 50}},      {AdPosition::TopRight, {960, 670, 320, 50}},
        {AdPosition::BottomLeft, {0, 0, 320, 50}},     {AdPosition::BottomRight, {960, 0, 320, 50}},
        {AdPosition::Center, {480, 335, 320, 50}},
    };
    for (auto& c : cases) EXPECT_EQ(BannerRect(AdSize::Banner(), c.position, kScreen), c.want) << AdPositionName(c.position);

    // Twice the density doubles the pixels; nothing grows past the screen's width.
    EXPECT_EQ(BannerRect(AdSize::Banner(), AdPosition::BottomLeft, {1280, 720, 2}), (Rect{0, 0, 640, 100}));
    // The width is cut to the screen's 600 while the height stays 90, so the banner starts at x 0
    // and y 400 - 90 = 310.
    EXPECT_EQ(BannerRect(AdSize::Leaderboard(), AdPosition::Top, {600, 400, 1}), (Rect{0, 310, 600, 90}));
}

// A network whose time moves only through Advance. It keeps its own screen width, apart from the
// screen handed to the draw and press calls, so the constructor makes the two agree.
struct Ads : ::testing::Test {
    Network network;
    double now = 0;
    Ads() { network.settings().screenWidth = 1280; }

    // Pump takes the absolute time, not a step, which is why the seconds are added up in now.
    void Advance(double seconds) {
        now += seconds;
        network.Pump(now);
    }
    // Loads an interstitial, shows it and pumps once more so that it is up on return. The load
    // callback writes to a local by reference, so the load has to finish within the first Advance;
    // the extra 0.01 steps past the delay. EXPECT_TRUE with a null check stands in for
    // ASSERT_TRUE, which cannot be used in a function that returns a value.
    std::shared_ptr<InterstitialAd> ShowInterstitial() {
        std::shared_ptr<InterstitialAd> ad;
        network.LoadInterstitial("unit-i", AdRequest{}, [&](std::shared_ptr<InterstitialAd> a, auto) { ad = a; });
        Advance(network.settings().loadDelay + 0.01);
        EXPECT_TRUE(ad);
        if (ad) ad->Show();
        Advance(0.01);
        return ad;
    }
};

TEST_F(Ads, BannersAreDrawnAndClickedWhereTheySitAndMissesFallThrough) {
    network.Initialize([](const InitializationStatus&) {});
    auto top = network.CreateBanner("unit-top", AdSize::Banner(), AdPosition::Top);
    auto full = network.CreateBanner("unit-bottom", AdSize::Smart(), AdPosition::Bottom);
    top->Load(AdRequest{});
    full->Load(AdRequest{});
    Advance(network.settings().bannerLoadDelay + 0.6);
    ASSERT_EQ(network.VisibleBanners().size(), 2u);
    int clicks = 0;
    top->clicked.Add([&] { ++clicks; });

    auto cmds = BuildAdDrawList(network, kScreen);
    ASSERT_FALSE(cmds.empty());
    // Corner 0 is the lower left and corner 2 the upper right: 480 + 320 = 800 and 670 + 50 = 720.
    EXPECT_EQ(cmds[0].corners[0], (Vector2{480, 670}));
    EXPECT_EQ(cmds[0].corners[2], (Vector2{800, 720}));

    // False means that the press is left for whatever lies below the ads. The first point is
    // between the two banners, the second one pixel left of the top banner's edge at 480.
    EXPECT_FALSE(PressAds(network, {100, 400}, kScreen));
    EXPECT_FALSE(PressAds(network, {479, 700}, kScreen));
    EXPECT_TRUE(PressAds(network, {600, 700}, kScreen));
    EXPECT_TRUE(PressAds(network, {10, 10}, kScreen)) << "a smart banner spans the width";
    Advance(0.01);
    // Two presses were taken, but the one on the smart banner must not count as a click on the top
    // one.
    EXPECT_EQ(clicks, 1);
}

// Matches the whole string, so a countdown that shows another number of seconds is not found.
bool HasText(const std::vector<UiDrawCommand>& cmds, const std::string& text) {
    for (auto& c : cmds)
        if (c.kind == UiDrawCommand::Kind::Text && c.text == text) return true;
    return false;
}

TEST_F(Ads, AFullScreenAdCoversEverythingAndItsCloseBoxDismissesIt) {
    auto ad = ShowInterstitial();
    ASSERT_TRUE(network.ShowingFullScreenAd());
    int clicked = 0, closed = 0;
    ad->clicked.Add([&] { ++clicked; });
    ad->closed.Add([&] { ++closed; });

    auto cmds = BuildAdDrawList(network, kScreen);
    ASSERT_FALSE(cmds.empty());
    EXPECT_EQ(cmds[0].corners[2], (Vector2{1280, 720})) << "the dark panel covers the screen";
    bool unitShown = false;
    // Searches inside the text instead of comparing it, so the id is also caught within a longer
    // label.
    for (auto& c : cmds) unitShown |= c.kind == UiDrawCommand::Kind::Text && c.text.find("unit-i") != std::string::npos;
    EXPECT_FALSE(unitShown) << "the unit id is for the log, not the player";
    EXPECT_TRUE(HasText(cmds, "Test ad"));
    EXPECT_TRUE(HasText(cmds, "A test interstitial ad"));

    EXPECT_TRUE(PressAds(network, {100, 100}, kScreen));  // the ad itself
    Advance(0.01);
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(network.ShowingFullScreenAd());

    // The box is near the top right corner. Pressing its centre keeps the test independent of its
    // exact size.
    Rect close = CloseBoxRect(kScreen);
    EXPECT_GT(close.x, 1280 - 100);
    EXPECT_GT(close.y, 720 - 100);
    EXPECT_TRUE(PressAds(network, close.center(), kScreen));
    Advance(0.01);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(network.ShowingFullScreenAd());
    EXPECT_TRUE(BuildAdDrawList(network, kScreen).empty());
}

TEST_F(Ads, ARewardedAdCountsDownToItsReward) {
    // Long enough to see the countdown change: about 1.5 s left reads as 2 and about 0.9 s as 1,
    // since seconds are rounded up. A further second passes the delay.
    network.settings().rewardDelay = 1.5;
    std::shared_ptr<RewardedAd> ad;
    network.LoadRewarded("unit-r", AdRequest{}, [&](std::shared_ptr<RewardedAd> a, auto) { ad = a; });
    Advance(network.settings().loadDelay + 0.01);
    ASSERT_TRUE(ad);
    ad->Show([](const Reward&) {});
    Advance(0.01);
    EXPECT_TRUE(HasText(BuildAdDrawList(network, kScreen), "Reward in 2 s"));
    Advance(0.6);
    EXPECT_TRUE(HasText(BuildAdDrawList(network, kScreen), "Reward in 1 s"));
    Advance(1.0);
    EXPECT_TRUE(HasText(BuildAdDrawList(network, kScreen), "Reward earned"));
    EXPECT_TRUE(network.ShowingFullScreenAd()) << "still up until it is closed";
}

// The form is modal: a press on an answer answers it, any other press is swallowed.
TEST(ConsentPanel, TakesEveryPressWhileShownAndAnswersOnItsButtons) {
    // A fresh service for each answer, so the second round does not start with consent already
    // settled.
    for (bool consent : {true, false}) {
        consent::ConsentService service;
        // Keeps the form up until a button is pressed; otherwise the presses below would not be
        // what closes it.
        service.settings().answersByItself = false;
        EXPECT_FALSE(PressConsent(service, {10, 10}, kScreen)) << "no form, no press taken";
        EXPECT_TRUE(BuildConsentDrawList(service, kScreen).empty());
        // The information update is pumped through before the form is asked for, and the form is
        // pumped once more before it counts as showing. Pump is given rising absolute times here
        // too.
        service.RequestInfoUpdate({}, nullptr);
        service.Pump(1);
        service.LoadAndShowFormIfRequired(nullptr);
        service.Pump(2);
        ASSERT_TRUE(service.IsFormShowing());
        auto cmds = BuildConsentDrawList(service, kScreen);
        EXPECT_TRUE(HasText(cmds, "Consent"));
        EXPECT_TRUE(HasText(cmds, "Do not consent"));

        ConsentPanelLayout layout = ConsentPanelRects(kScreen);
        // A corner of the screen, away from both buttons: the press is taken, yet the form is
        // still up after the next pump.
        EXPECT_TRUE(PressConsent(service, {5, 5}, kScreen));
        service.Pump(3);
        EXPECT_TRUE(service.IsFormShowing());
        EXPECT_TRUE(PressConsent(service, (consent ? layout.consent : layout.decline).center(), kScreen));
        service.Pump(4);
        EXPECT_FALSE(service.IsFormShowing());
        EXPECT_EQ(service.consentGiven(), consent);
    }
}

}  // namespace
