#include "app/runner/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The web build writes and reads the runner's numbers through the C library (its C++ library
// lacks floating-point to_chars and from_chars): the texts must be the native ones exactly.

namespace pet::runner {
namespace {

std::string ToChars(double v, bool fixed) {
    char buf[400];
    auto r = fixed ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed) : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::vector<double> Values() {
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.1, 0.25, 1.0 / 3, 2.0 / 3, 10.0, 100.0, 1e15, 1e16, 1e17,
                                  123456789012345680000.0, 1e21, 1e22, 1e-4, 1e-5, 1e-7, 0.000123, 5e-324, 1e300,
                                  std::numeric_limits<double>::max(), std::numeric_limits<double>::min(), 0.016666666666666666,
                                  13.0 / 60, 59.999999999999993};
    std::mt19937_64 rng(20270102);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) values.push_back(v);
        values.push_back(std::ldexp(static_cast<double>(rng() % 1000000) / 1000.0, static_cast<int>(rng() % 40) - 20));
    }
    return values;
}

TEST(NumberText, TheCLibraryWritesWhatToCharsWrites) {
    for (double v : Values()) {
        ASSERT_EQ(detail::CShortestText(v), ToChars(v, false)) << v;
        ASSERT_EQ(detail::CShortestFixedText(v), ToChars(v, true)) << v;
    }
}

TEST(NumberText, TheCLibraryReadsWhatFromCharsReads) {
    // What from_chars takes (a whole number text) and refuses, fixed-only or with an exponent.
    const std::vector<std::string> texts = {"0", "-0", "1", "1.5", "-2.25", ".5", "5.", "0.1", "1e3", "1E-3", "2.5e+2",
                                            "12345678901234567890", "0.30000000000000004", "", "-", ".", "+1", " 1",
                                            "1 ", "1e", "1e+", "0x10", "inf", "nan", "1.2.3", "--1", "1e3x", "e3"};
    for (const std::string& t : texts) {
        for (bool fixedOnly : {true, false}) {
            double v = 0;
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v,
                                           fixedOnly ? std::chars_format::fixed : std::chars_format::general);
            bool whole = ec == std::errc() && p == t.data() + t.size();
            std::optional<double> c = detail::CReadDouble(t, fixedOnly);
            // inf and nan: from_chars takes them, the C path does not; every caller refuses them.
            if (whole && !std::isfinite(v)) continue;
            ASSERT_EQ(c.has_value(), whole) << "'" << t << "' fixedOnly=" << fixedOnly;
            if (whole) {
                EXPECT_EQ(*c, v) << t;
            }
        }
        float f = 0;
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), f);
        bool whole = ec == std::errc() && p == t.data() + t.size();
        if (whole && !std::isfinite(f)) continue;
        std::optional<float> c = detail::CReadFloat(t);
        ASSERT_EQ(c.has_value(), whole) << "'" << t << "'";
        if (whole) {
            EXPECT_EQ(*c, f) << t;
        }
    }
    // Round trips of written texts read back bit for bit.
    for (double v : Values()) {
        std::optional<double> back = detail::CReadDouble(detail::CShortestText(v), false);
        ASSERT_TRUE(back.has_value()) << v;
        EXPECT_EQ(std::memcmp(&*back, &v, sizeof v), 0) << v;
    }
}

}  // namespace
}  // namespace pet::runner
