/*
 * Checks the ad Network on a clock the tests move by hand: Pump sets the time and delivers the
 * callbacks that have come due, so no test really waits. Loads and shows each leave a record,
 * stamped or ordered as they were made, which the tests read back through loads() and shows(). A
 * callback is seen after a later Pump, not inside the call that asked for it. The last test stands
 * apart and checks how an AdError prints.
 */
#include "engine/sdk/ads/Network.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::ads {
namespace {

TEST(AdNetwork, InitializeAnswersEveryCallerInsidePumpOnceReady) {
    Network network;
    std::vector<std::string> ready;
    // Start-up takes 0.5 s counted from the first Initialize, so with the clock at 1.0 it is due
    // at 1.5.
    network.Pump(1.0);
    network.Initialize([&](const InitializationStatus& s) {
        EXPECT_TRUE(s.ready);
        ready.push_back("first");
    });
    network.Pump(1.2);
    // Joining at 1.2 must not restart the wait: if it did, the answer would come at 1.7 instead of
    // 1.5.
    network.Initialize([&](const InitializationStatus&) { ready.push_back("second"); });
    EXPECT_FALSE(network.IsReady());

    network.Pump(1.49);
    EXPECT_TRUE(ready.empty());
    network.Pump(1.5);
    EXPECT_EQ(ready, (std::vector<std::string>{"first", "second"})) << "both wait for the one start-up";
    EXPECT_TRUE(network.IsReady());

    // Even when start-up is over the callback does not run inside Initialize; it waits for the
    // next Pump, which may leave the time unchanged.
    network.Initialize([&](const InitializationStatus&) { ready.push_back("late"); });
    EXPECT_EQ(ready.size(), 2u);
    network.Pump(1.5);
    EXPECT_EQ(ready.back(), "late");
}

TEST(AdNetwork, RecordsEveryLoadWithWhatWasAsked) {
    Network network;
    auto ignore = [](auto, std::optional<AdError>) {};
    // Asked before Initialize and before the first Pump, so its record carries sdkReady false and
    // time 0.0.
    network.LoadAppOpen("early", {}, ignore);
    network.Initialize(nullptr);
    network.Pump(0.5);

    network.LoadInterstitial("i", {}, ignore);
    network.LoadRewarded("r", {}, ignore);
    // The repeated keyword must be held once; the check on loads[3] expects a single "pets".
    network.LoadRewardedInterstitial("ri", AdRequest{}.AddKeyword("pets").AddKeyword("pets"), ignore);
    auto banner = network.CreateBanner("b", AdSize::MediumRectangle(), AdPosition::BottomLeft);
    EXPECT_EQ(network.loads().size(), 4u) << "creating a view requests nothing";
    banner->Load(AdRequest{}.SetExtra("collapsible", "bottom"));

    const auto& loads = network.loads();
    ASSERT_EQ(loads.size(), 5u);
    struct Expected {
        AdKind kind;
        const char* unit;
        bool ready;
    };
    const Expected expected[] = {{AdKind::AppOpen, "early", false},
                                 {AdKind::Interstitial, "i", true},
                                 {AdKind::Rewarded, "r", true},
                                 {AdKind::RewardedInterstitial, "ri", true},
                                 {AdKind::Banner, "b", true}};
    for (size_t i = 0; i < loads.size(); ++i) {
        EXPECT_EQ(loads[i].kind, expected[i].kind) << i;
        EXPECT_EQ(loads[i].unitId, expected[i].unit) << i;
        EXPECT_EQ(loads[i].sdkReady, expected[i].ready) << i;
        EXPECT_EQ(loads[i].banner.has_value(), expected[i].kind == AdKind::Banner) << i;
    }
    EXPECT_DOUBLE_EQ(loads[0].time, 0.0);
    EXPECT_DOUBLE_EQ(loads[1].time, 0.5);
    EXPECT_EQ(loads[3].request.keywords(), (std::vector<std::string>{"pets"}));
    EXPECT_EQ(loads[4].request.Extra("collapsible"), "bottom");
    EXPECT_EQ(loads[4].banner->size, AdSize::MediumRectangle());
    EXPECT_EQ(loads[4].banner->position, AdPosition::BottomLeft);

    network.ClearRecords();
    EXPECT_TRUE(network.loads().empty());
}

TEST(AdNetwork, ShowAttemptsAreRecordedWithTheirOutcome) {
    Network network;
    std::shared_ptr<InterstitialAd> ad;
    network.LoadInterstitial("i", {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { ad = a; });
    network.Pump(1.0);
    ASSERT_TRUE(ad);
    ad->Show();
    // An ad can be shown once. The second try fails with AdReused, yet it is recorded like the
    // first.
    ad->Show();
    ASSERT_EQ(network.shows().size(), 2u);
    EXPECT_EQ(network.shows()[0].kind, AdKind::Interstitial);
    EXPECT_EQ(network.shows()[0].unitId, "i");
    EXPECT_FALSE(network.shows()[0].error.has_value());
    EXPECT_EQ(network.shows()[1].error, ErrorCode::AdReused);
    EXPECT_DOUBLE_EQ(network.ShowingFullScreenAd()->since, 1.0);
}

TEST(AdError, TextNamesTheCodeForLogs) {
    EXPECT_EQ((AdError{ErrorCode::NoFill, "No ad to show."}.ToString()), "3 (no fill): No ad to show.");
    EXPECT_EQ((AdError{ErrorCode::AdReused, "x"}.ToString()), "4 (ad reused): x");
}

}  // namespace
}  // namespace engine::ads
