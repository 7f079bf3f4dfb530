#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/runner/Shrink.h"

namespace pet::runner {
namespace {

// Units of one line each, "u0" ... "u<n-1>", each followed by its frames.
Units Numbered(int n) {
    Units units;
    for (int i = 0; i < n; ++i) units.push_back({"u" + std::to_string(i), "frames 1"});
    return units;
}

bool Holds(const Units& units, const std::string& first) {
    return std::any_of(units.begin(), units.end(), [&](const auto& u) { return u.front() == first; });
}

TEST(ShrinkFailure, KeepsExactlyTheUnitsTheFailureNeedsInTheirOrder) {
    // The failure needs two units far apart (a purchase late on after coins early on, say) and
    // is also met by a third alone only when the first is there.
    for (const int n : {2, 7, 40, 129}) {
        const std::string a = "u0", b = "u" + std::to_string(n - 1);
        int calls = 0;
        bool sawEmpty = false;
        auto fails = [&](const Units& c) {
            ++calls;
            sawEmpty = sawEmpty || c.empty();
            return Holds(c, a) && Holds(c, b);
        };
        Shrunk s = ShrinkFailure(Numbered(n), fails);
        std::vector<std::string> kept;
        for (const auto& u : s.units) kept.push_back(u.front());
        EXPECT_EQ(kept, (std::vector<std::string>{a, b})) << n;
        EXPECT_EQ(s.units.front().back(), "frames 1") << "a unit is kept whole";
        EXPECT_GE(s.tries, calls) << "every replay is counted";
        EXPECT_FALSE(sawEmpty) << "an empty list was replayed";
    }
}

TEST(ShrinkFailure, StopsAtItsLimitsWithAListThatStillFails) {
    // Only the first unit matters, but three tries cannot find that out.
    const Units units = Numbered(64);
    int calls = 0;
    auto fails = [&](const Units& c) {
        ++calls;
        return Holds(c, "u0");
    };
    Shrunk s = ShrinkFailure(units, fails, {.tries = 3});
    EXPECT_EQ(s.tries, 3);
    EXPECT_LE(calls, 3);
    EXPECT_TRUE(Holds(s.units, "u0"));
    EXPECT_GT(s.units.size(), 1u) << "stopped before the end";
    EXPECT_LT(s.units.size(), units.size()) << "the second half went in the second try";

    // Out of time before it starts: the list comes back as it was.
    Shrunk late = ShrinkFailure(units, fails, {.tries = 2000, .time = std::chrono::seconds(0)});
    EXPECT_EQ(late.units, units);
    EXPECT_EQ(late.tries, 0);
}

TEST(ShrinkFailure, ANeededSingleUnitStays) {
    int calls = 0;
    Shrunk s = ShrinkFailure(Numbered(1), [&](const Units& c) {
        ++calls;
        return !c.empty();
    });
    EXPECT_EQ(s.units, Numbered(1));
    EXPECT_EQ(calls, 0) << "the only candidate is empty, and that is never replayed";
}

}  // namespace
}  // namespace pet::runner
