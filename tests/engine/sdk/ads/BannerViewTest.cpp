/*
 * Checks the life of a banner on the simulated ad network, from load through show, hide, click and
 * destroy, and how banner sizes resolve. Nothing is real time: the tests move the clock with Pump,
 * and events reach the log only there. A load takes one second of that clock, and the impression
 * and paid events follow in a later pump than the loaded event, which is why many tests pump the
 * same time twice.
 */
#include "engine/sdk/ads/BannerView.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/sdk/ads/Network.h"
#include "tests/engine/sdk/ads/EventLog.h"

namespace engine::ads {
namespace {

using adtest::EventLog;
using adtest::Listen;

class BannerViewTest : public ::testing::Test {
protected:
    // All views made here write to the one log, so tests with two views see their events in a
    // single order.
    std::shared_ptr<BannerView> Create(AdPosition position = AdPosition::TopLeft) {
        auto view = network.CreateBanner("banner-1", AdSize::Banner(), position);
        Listen(*view, log);
        return view;
    }

    Network network;
    EventLog log;
};

TEST_F(BannerViewTest, ALoadedBannerShowsItselfAtItsPlace) {
    auto view = Create();
    // Moves the clock first, so that the load starts at 0.5 and is due at 1.5 instead of 1.0.
    network.Pump(0.5);
    view->Load(AdRequest{});
    EXPECT_TRUE(network.VisibleBanners().empty());
    network.Pump(1.49);
    EXPECT_TRUE(log.empty());

    network.Pump(1.5);
    EXPECT_EQ(log, (EventLog{"loaded"}));
    EXPECT_TRUE(view->IsShowing());
    auto visible = network.VisibleBanners();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].view, view);
    EXPECT_EQ(visible[0].unitId, "banner-1");
    EXPECT_EQ(visible[0].size.width(), 320);
    EXPECT_EQ(visible[0].size.height(), 50);
    EXPECT_EQ(visible[0].position, AdPosition::TopLeft);
    // The clock stands still here, yet this pump delivers the impression and paid events that the
    // loaded event led to.
    network.Pump(1.5);
    EXPECT_EQ(log, (EventLog{"loaded", "impression", "paid"}));
}

TEST_F(BannerViewTest, HideAndShowKeepTheLoadedBanner) {
    auto view = Create();
    view->Load(AdRequest{});
    network.Pump(1.0);
    // Delivers the impression before the log is cleared; otherwise it would turn up after Show and
    // look like a second one.
    network.Pump(1.0);
    log.clear();

    view->Hide();
    EXPECT_FALSE(view->IsShowing());
    EXPECT_TRUE(view->IsLoaded());
    EXPECT_TRUE(network.VisibleBanners().empty());

    view->Show();
    EXPECT_TRUE(view->IsShowing());
    EXPECT_EQ(network.VisibleBanners().size(), 1u);
    network.Pump(5.0);
    EXPECT_TRUE(log.empty()) << "same ad: no new load, no second impression";
    EXPECT_EQ(network.loads().size(), 1u);
}

TEST_F(BannerViewTest, EachFreshAdCountsItsOwnImpression) {
    auto view = Create();
    view->Load(AdRequest{});
    network.Pump(1.0);
    // Starts at 1.0 and is due at 2.0, so at 1.5 the first ad must still be on screen.
    view->Load(AdRequest{});
    network.Pump(1.5);
    EXPECT_TRUE(view->IsShowing()) << "the old ad stays up while the new one loads";
    network.Pump(2.0);
    network.Pump(2.0);
    EXPECT_EQ(log, (EventLog{"loaded", "impression", "paid", "loaded", "impression", "paid"}));
}

TEST_F(BannerViewTest, HiddenBeforeItLoadsStaysHiddenUntilShown) {
    auto view = Create();
    view->Load(AdRequest{});
    // The wish to stay hidden outlives the load: the ad arrives and is logged as loaded, but it
    // takes no place on screen and counts no impression until Show.
    view->Hide();
    network.Pump(1.0);
    network.Pump(1.0);
    EXPECT_EQ(log, (EventLog{"loaded"}));
    EXPECT_FALSE(view->IsShowing());

    view->Show();
    network.Pump(1.0);
    EXPECT_EQ(log, (EventLog{"loaded", "impression", "paid"}));
}

TEST_F(BannerViewTest, DestroyTakesItOffScreenAndDropsWhatIsPending) {
    LogCapture capture;
    auto shown = Create(AdPosition::TopLeft);
    auto pending = Create(AdPosition::TopRight);
    shown->Load(AdRequest{});
    network.Pump(1.0);
    pending->Load(AdRequest{});
    shown->Destroy();
    pending->Destroy();
    // Removes what the first view logged before it was destroyed, so that anything found later was
    // raised after Destroy.
    log.clear();
    network.Pump(10.0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(network.VisibleBanners().empty());
    EXPECT_FALSE(shown->IsLoaded());

    shown->Show();
    EXPECT_FALSE(shown->IsShowing());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "ads: banner show after Destroy; ignored"));
}

// Releasing the handle is enough to clear the screen, without a call to Destroy, because the
// network does not keep a view alive by itself.
TEST_F(BannerViewTest, ADroppedViewLeavesTheScreen) {
    auto view = network.CreateBanner("b", AdSize::Banner(), AdPosition::Top);
    view->Load(AdRequest{});
    network.Pump(1.0);
    ASSERT_EQ(network.VisibleBanners().size(), 1u);
    view.reset();
    EXPECT_TRUE(network.VisibleBanners().empty());
}

TEST_F(BannerViewTest, NoFillLeavesTheViewEmptyAndFailToShowDoesNotTouchBanners) {
    // Each load keeps the fill mode that was set when it was requested. Both answers come in the
    // same pump, but the first fails with code 3 and the second succeeds, since FailToShow only
    // matters for full-screen ads.
    network.settings().fill = FillMode::NoFill;
    auto empty = Create(AdPosition::Bottom);
    empty->Load(AdRequest{});
    network.settings().fill = FillMode::FailToShow;
    auto filled = Create(AdPosition::Top);
    filled->Load(AdRequest{});
    network.Pump(1.0);
    EXPECT_EQ(log, (EventLog{"failedToLoad 3", "loaded"}));
    EXPECT_FALSE(empty->IsShowing());
    ASSERT_EQ(network.VisibleBanners().size(), 1u);
    EXPECT_EQ(network.VisibleBanners()[0].position, AdPosition::Top);
}

TEST_F(BannerViewTest, ANewerLoadReplacesAPendingOne) {
    auto view = Create();
    view->Load(AdRequest{});
    network.Pump(0.5);
    view->Load(AdRequest{}.SetExtra("collapsible", "top"));
    // The first load would have been due now; the second, made at 0.5, is due at 1.5. The request
    // log still counts both.
    network.Pump(1.0);
    EXPECT_TRUE(log.empty());
    network.Pump(1.5);
    EXPECT_EQ(log, (EventLog{"loaded"}));
    EXPECT_EQ(view->request().Extra("collapsible"), "top");
    EXPECT_EQ(network.loads().size(), 2u);
}

TEST_F(BannerViewTest, AClickOpensThePageOverTheGameAndItClosesLater) {
    auto view = Create();
    view->Load(AdRequest{});
    network.Pump(1.0);
    network.Pump(1.0);
    log.clear();
    // The click only queues its events, which the next pump delivers even at the same time.
    network.ClickBanner(*view);
    EXPECT_TRUE(log.empty());
    network.Pump(1.0);
    EXPECT_EQ(log, (EventLog{"clicked", "opened"}));
    network.Pump(3.0);
    EXPECT_EQ(log, (EventLog{"clicked", "opened", "closed"}));
}

// The size asked for and the width and height it must resolve to.
struct SizeCase {
    const char* name;
    AdSize size;
    int width;
    int height;
};

TEST(AdSize, BannerSizesResolveAgainstTheScreen) {
    // With the screen set to 400, the adaptive heights fit 50/320 of the width, rounded and kept
    // between 50 and 90: 500 gives 78.1 and so 78, 400 gives 62.5 and so 63, 1000 gives 156 and is
    // cut to 90, and 100 gives 15.6 and is raised to 50.
    const SizeCase cases[] = {
        {"standard", AdSize::Banner(), 320, 50},
        {"large", AdSize::LargeBanner(), 320, 100},
        {"medium rectangle", AdSize::MediumRectangle(), 300, 250},
        {"leaderboard", AdSize::Leaderboard(), 728, 90},
        {"smart", AdSize::Smart(), 400, 50},
        {"adaptive 320", AdSize::AnchoredAdaptive(320), 320, 50},
        {"adaptive 500", AdSize::AnchoredAdaptive(500), 500, 78},
        {"adaptive capped", AdSize::AnchoredAdaptive(1000), 1000, 90},
        {"adaptive floor", AdSize::AnchoredAdaptive(100), 100, 50},
        {"adaptive full width", AdSize::AnchoredAdaptive(AdSize::FullWidth), 400, 63},
        {"custom", AdSize(250, 40), 250, 40},
    };
    Network network;
    network.settings().screenWidth = 400;
    for (const auto& c : cases) {
        auto view = network.CreateBanner("b", c.size, AdPosition::Top);
        EXPECT_EQ(view->size().width(), c.width) << c.name;
        EXPECT_EQ(view->size().height(), c.height) << c.name;
        // Resolving fills in the numbers but keeps the kind, so a view still knows what sort of
        // size it was given.
        EXPECT_EQ(view->size().kind(), c.size.kind()) << c.name;
    }
    // A size not yet given to a view keeps the FullWidth marker as its width; only the view's own
    // size holds the resolved number.
    EXPECT_EQ(AdSize::AnchoredAdaptive(AdSize::FullWidth).width(), AdSize::FullWidth);
    EXPECT_TRUE(AdSize::Smart().IsFullWidth());
}

}  // namespace
}  // namespace engine::ads
