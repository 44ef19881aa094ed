/*
 * Checks that ShortestNumberText prints doubles and floats with the fewest digits that read back
 * as the same value. Moderate magnitudes print in fixed notation, and very small or large ones in
 * exponent notation.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

#include "platform/core/NumberText.h"

namespace {

struct DoubleCase {
    double value;
    const char* text;
};

TEST(NumberText, DoublesPrintTheirDigitsInTheReadableNotation) {
    // Notation switches between 1e-4 ("0.0001") and 4.9e-5 ("4.9e-05"), and between
    // 999999999999999.9 and 1e15 ("1e+15"). Exponents have at least two digits, and -0.0 loses its
    // sign.
    const DoubleCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {9794297.70, "9794297.7"},
        {9795018.12633929, "9795018.12633929"},
        {7012345.5, "7012345.5"},
        {-32.214795, "-32.214795"},
        {10.4, "10.4"},
        {1e-4, "0.0001"},
        {4.9e-5, "4.9e-05"},
        {4.9e-9, "4.9e-09"},
        {1e-20, "1e-20"},
        {999999999999999.9, "999999999999999.9"},
        {1e15, "1e+15"},
        {-99999995904.0, "-99999995904"},
        {16777217.0, "16777217"},
    };
    for (const DoubleCase& c : cases)
        EXPECT_EQ(ShortestNumberText(c.value), c.text) << c.value;
}

TEST(NumberText, FloatsPrintAsTheFloatTheyAre) {
    // 0.1f differs from the double 0.1, yet it prints with only the digits a float needs.
    EXPECT_EQ(ShortestNumberText(0.1f), "0.1");
    EXPECT_EQ(ShortestNumberText(146.1f), "146.1");
    EXPECT_EQ(ShortestNumberText(-99999.0f), "-99999");
    EXPECT_EQ(ShortestNumberText(1e-32f), "1e-32");
}

TEST(NumberText, EveryTextReadsBackAsItsValue) {
    // Values spread over every magnitude a survey table holds, and each side of both bounds.
    for (double exponent = -25; exponent <= 25; exponent += 0.37) {
        for (const double sign : {1.0, -1.0}) {
            const double value = sign * std::pow(10.0, exponent) * 1.2345678901234567;
            const std::string text = ShortestNumberText(value);
            double back = 0;
            // from_chars in its default general format reads both fixed and exponent texts.
            std::from_chars(text.data(), text.data() + text.size(), back);
            EXPECT_EQ(back, value) << text;
        }
    }
}

}  // namespace
