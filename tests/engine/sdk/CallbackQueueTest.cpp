/*
 * Checks the queue that holds callbacks until a pump reaches their due time. A delay counts from
 * the time of the latest pump, and callbacks run only inside Pump, by due time and then in the
 * order posted. The tests also cover the awkward cases: posting or pumping from inside a callback,
 * and a clock that is set back.
 */
#include "engine/sdk/CallbackQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine::sdk {
namespace {

TEST(CallbackQueue, RunsByDueTimeThenPostingOrderOnlyInsidePump) {
    CallbackQueue queue;
    std::vector<std::string> ran;
    queue.Post(2.0, [&] { ran.push_back("late"); });
    queue.Post(1.0, [&] { ran.push_back("first"); });
    queue.Post(1.0, [&] { ran.push_back("second"); });
    queue.Post(0.0, [&] { ran.push_back("now"); });
    EXPECT_TRUE(ran.empty());

    // Stops just short of 1.0, so only the callback without a delay is due.
    queue.Pump(0.999);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    queue.Pump(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "first", "second"}));
    queue.Pump(5.0);
    EXPECT_EQ(ran.back(), "late");
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(CallbackQueue, CallbackPostedWhilePumpingWaitsForTheNextPump) {
    CallbackQueue queue;
    std::vector<std::string> ran;
    queue.Post(1.0, [&] {
        ran.push_back("outer");
        queue.Post(0.0, [&] { ran.push_back("inner"); });
    });
    queue.Post(1.5, [&] { ran.push_back("older"); });

    queue.Pump(3.0);
    // The inner one is due at 3.0 but was posted during this pump; the older one still runs.
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "older"}));
    queue.Pump(3.0);
    EXPECT_EQ(ran.back(), "inner");
}

TEST(CallbackQueue, DelaysCountFromTheLatestPumpAndTheClockNeverGoesBack) {
    LogCapture log;
    CallbackQueue queue;
    queue.Pump(10.0);
    bool ran = false;
    queue.Post(1.0, [&] { ran = true; });

    queue.Pump(4.0);
    EXPECT_DOUBLE_EQ(queue.now(), 10.0);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    // The delay started at 10.0, so the callback is due at 11.0; the refused step back to 4.0 has
    // not moved that.
    queue.Pump(10.5);
    EXPECT_FALSE(ran);
    queue.Pump(11.0);
    EXPECT_TRUE(ran);
}

TEST(CallbackQueue, PumpFromACallbackIsRefused) {
    LogCapture log;
    CallbackQueue queue;
    int later = 0;
    queue.Post(0.0, [&] { queue.Pump(100.0); });
    // Would run if the nested pump to 100.0 were accepted, so a count of zero shows that it did
    // nothing.
    queue.Post(50.0, [&] { ++later; });
    queue.Pump(0.0);
    EXPECT_EQ(later, 0);
    EXPECT_DOUBLE_EQ(queue.now(), 0.0);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
}

}  // namespace
}  // namespace engine::sdk
