#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace pet::runner {

// Numbers as the runner writes and reads them: the shortest text that reads back to the same
// value, as std::to_chars gives it. Where the C++ library lacks floating-point to_chars and
// from_chars (emscripten's libc++), the same texts are made through the C library.

// Fixed or scientific, whichever is shorter (fixed on a tie): "0.25", "1e+20".
std::string ShortestText(double v);
// Always fixed: "100000000000000000000", "0.0001".
std::string ShortestFixedText(double v);

// The whole of `s` as a number: an optional '-', digits with an optional '.' and, unless
// `fixedOnly`, an optional exponent; nothing else (no spaces, '+', hex, inf or nan).
std::optional<double> ReadDouble(std::string_view s, bool fixedOnly);
std::optional<float> ReadFloat(std::string_view s);

// The same through the C library, in every build: what the functions above are where the C++
// library lacks them, and what tests hold against std::to_chars and from_chars.
namespace detail {
std::string CShortestText(double v);
std::string CShortestFixedText(double v);
std::optional<double> CReadDouble(std::string_view s, bool fixedOnly);
std::optional<float> CReadFloat(std::string_view s);
}  // namespace detail

}  // namespace pet::runner
