/*
 * Checks how MapInfo style strings are parsed into tools, how their colour values are read and how
 * pen widths in any unit become whole pixels. Each test calls the parsing functions directly on
 * literal inputs and compares against fixed expected values.
 */
#include <gtest/gtest.h>

#include "mitab/MitabStyle.h"

namespace {

TEST(MitabStyle, QuotedValuesKeepTheirCommasAndSemicolons) {
    // The id and f values hold commas and semicolons inside double quotes, so the tool count of 2
    // only holds if quoted text is not split at those separators.
    const std::vector<StyleTool> tools = ParseStyleString(
        "PEN(w:2px,c:#FF0000,id:\"mapinfo-pen-2,ogr-pen-0\");"
        "SYMBOL(id:\"font-sym-35,ogr-sym-9\",c:#00ff00,s:12pt,f:\"Odd; Font, Name\")");
    ASSERT_EQ(tools.size(), 2u);
    // The lowercase "symbol" has to find the tool written as SYMBOL, and "PEN" finds PEN, so tool
    // lookup is expected to ignore case.
    const StyleTool* symbol = FindTool(tools, "symbol");
    ASSERT_NE(symbol, nullptr);
    ASSERT_NE(symbol->Find("f"), nullptr);
    EXPECT_EQ(*symbol->Find("f"), "Odd; Font, Name");
    EXPECT_EQ(*symbol->Find("id"), "font-sym-35,ogr-sym-9");
    EXPECT_EQ(ParseStyleColor(*FindTool(tools, "PEN")->Find("c")), 0xFF0000);
    // A tool that is not in the string yields nullptr rather than an empty tool.
    EXPECT_EQ(FindTool(tools, "BRUSH"), nullptr);
}

TEST(MitabStyle, ColoursIgnoreAlphaAndRefuseJunk) {
    EXPECT_EQ(ParseStyleColor("#12ab34"), 0x12AB34);
    // Eight hex digits carry a trailing alpha byte, which is dropped, so the result is the same
    // 0x12AB34.
    EXPECT_EQ(ParseStyleColor("#12AB34FF"), 0x12AB34);
    // Without the leading '#', or with fewer than six digits or non-hex characters, the result is
    // std::nullopt rather than a partial colour.
    EXPECT_EQ(ParseStyleColor("12ab34"), std::nullopt);
    EXPECT_EQ(ParseStyleColor("#12ab"), std::nullopt);
    EXPECT_EQ(ParseStyleColor("#12zz34"), std::nullopt);
}

TEST(MitabStyle, PenWidthsInEveryUnitBecomeWholePixels) {
    struct Case {
        const char* width;
        int pixels;
    };
    // The expected pixel counts agree with 96 pixels to the inch, rounded to the nearest pixel.
    // For example, 2pt is 2×96/72 ≈ 2.67 and expects 3, 0.5mm ≈ 1.89 expects 2, and 0.1in is 9.6
    // and expects 10. Zero, negative, empty or unreadable widths give 1, a huge width is capped at
    // 10000, and spaces around the number and unit are ignored.
    const Case cases[] = {
        {"3px", 3},   {"3", 3},           {"1pt", 1},    {"2pt", 3},  {"3pt", 4},
        {"0.5mm", 2}, {"0.1in", 10},      {"0px", 1},    {"-4px", 1}, {"", 1},
        {"wide", 1},  {"1e300pt", 10000}, {" 6 px ", 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PenWidthToPixels(c.width), c.pixels) << "\"" << c.width << "\"";
}

}  // namespace
