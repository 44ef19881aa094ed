#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>

namespace {

// Below this magnitude fixed notation starts with four or more zeros after the point.
constexpr double kSmallestFixed = 1e-4;
// At and above this magnitude fixed notation would spell out sixteen or more digits.
constexpr double kLargestFixed = 1e15;

// Room for the longest shortest form: 17 significant digits of a double written in fixed
// notation just above kSmallestFixed ("-0.000" + 17 digits), or any exponent form.
constexpr int kBufferSize = 64;

template <typename T>
std::string Shortest(T value) {
    if (value == 0)
        return "0";  // -0 too: a sign on zero only confuses a reader
    char buffer[kBufferSize];
    const double magnitude = std::fabs(static_cast<double>(value));
    const bool fixed =
        std::isfinite(magnitude) && magnitude >= kSmallestFixed && magnitude < kLargestFixed;
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value,
                      fixed ? std::chars_format::fixed : std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string ShortestNumberText(double value) {
    return Shortest(value);
}

std::string ShortestNumberText(float value) {
    return Shortest(value);
}
