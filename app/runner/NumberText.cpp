/*
 * Writes floating-point numbers as the shortest text that reads back equal, and reads a string
 * only if all of it is a number. The public functions use std::to_chars and from_chars, or the C
 * library versions where the macro below is set. In the C versions Shortest finds the digits,
 * Fixed and Scientific lay them out, and Checked filters the input before strtod or strtof sees
 * it.
 */
#include "app/runner/NumberText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

// libc++ before 17 has no floating-point to_chars/from_chars.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#define PAW_NO_FLOAT_CHARCONV 1
#endif

namespace pet::runner {

namespace {

// Stands for d.ddd times ten to the power `exponent`: 0.025 is "25" with exponent -2.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros, except "0" itself
    int exponent = 0;    // of the first digit
};

// The fewest significant digits that read back to v.
Decimal Shortest(double v) {
    char buf[64];
    // A precision of p prints p + 1 digits, and 17 are enough for any finite double, so the last
    // pass needs no check after the loop. 0.1 already stops at "1e-01".
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    Decimal d;
    const char* p = buf;
    if (*p == '-') d.negative = true, ++p;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string Fixed(const Decimal& d, double v) {
    std::string out = d.negative ? "-" : "";
    int n = static_cast<int>(d.digits.size());
    if (d.exponent >= n - 1) {
        // A whole number is written with all its digits, as to_chars does: 123456789012345683968,
        // not the shortest digits padded with zeros.
        char buf[400];
        // Returned without `out`, because "%.0f" writes the minus sign itself. The largest double
        // has 309 digits, which fits.
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    // 12.5 has digits "125" and exponent 1, so two digits go before the point.
    if (d.exponent >= 0) return out + d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    // 0.025 has exponent -2 and gets 2 - 1 = 1 zero between the point and "25".
    return out + "0." + std::string(-d.exponent - 1, '0') + d.digits;
}

std::string Scientific(const Decimal& d) {
    std::string out = d.negative ? "-" : "";
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', d.exponent < 0 ? -d.exponent : d.exponent);
    return out + exp;
}

// What from_chars would accept, as a C string for strtod.
std::optional<std::string> Checked(std::string_view s, bool fixedOnly) {
    // strtod alone would take more than from_chars does, such as leading spaces and hex, so the
    // text is matched by hand first.
    size_t i = 0, digits = 0;
    if (i < s.size() && s[i] == '-') ++i;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++digits;
    // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    if (digits == 0) return std::nullopt;
    if (!fixedOnly && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1, expDigits = 0;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) ++expDigits;
        // An 'e' without digits after it is not consumed, so "1e" is refused by the length check
        // below.
        if (expDigits) i = j;
    }
    if (i != s.size()) return std::nullopt;
    return std::string(s);
}

}  // namespace

namespace detail {

std::string CShortestText(double v) {
    Decimal d = Shortest(v);
    std::string fixed = Fixed(d, v), scientific = Scientific(d);
    // 100000 comes out as "1e+05", five characters against six.
    return scientific.size() < fixed.size() ? scientific : fixed;
}

std::string CShortestFixedText(double v) { return Fixed(Shortest(v), v); }

std::optional<double> CReadDouble(std::string_view s, bool fixedOnly) {
    auto text = Checked(s, fixedOnly);
    if (!text) return std::nullopt;
    return std::strtod(text->c_str(), nullptr);
}

std::optional<float> CReadFloat(std::string_view s) {
    auto text = Checked(s, false);
    if (!text) return std::nullopt;
    // Converted straight to float; going through double could round twice.
    return std::strtof(text->c_str(), nullptr);
}

}  // namespace detail

std::string ShortestText(double v) {
#ifdef PAW_NO_FLOAT_CHARCONV
    return detail::CShortestText(v);
#else
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
#endif
}

std::string ShortestFixedText(double v) {
#ifdef PAW_NO_FLOAT_CHARCONV
    return detail::CShortestFixedText(v);
#else
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::string();
#endif
}

std::optional<double> ReadDouble(std::string_view s, bool fixedOnly) {
#ifdef PAW_NO_FLOAT_CHARCONV
    return detail::CReadDouble(s, fixedOnly);
#else
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v,
                                   fixedOnly ? std::chars_format::fixed : std::chars_format::general);
    // Stopping short of the end is a failure too, so "12px" is refused rather than read as 12.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
#endif
}

std::optional<float> ReadFloat(std::string_view s) {
#ifdef PAW_NO_FLOAT_CHARCONV
    return detail::CReadFloat(s);
#else
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
#endif
}

}  // namespace pet::runner
