/*
 * Checks that text turned into a QString and back keeps its exact bytes, with input that is not
 * valid UTF-8 read as Windows-1252, and that the UTF-8 check refuses malformed sequences.
 */
#include <gtest/gtest.h>

#include "platform/core/QtText.h"

TEST(QtText, Utf8AndWindows1252RoundTripByteExact) {
    const std::string utf8 = "R\xC2\xB2 = 0.5";     // R squared in UTF-8
    const std::string cp1252 = "R\xB2 = 0.5 \x80";  // the same in Windows-1252, and a euro
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_FALSE(IsValidUtf8(cp1252));
    EXPECT_EQ(ToQString(utf8), QString::fromUtf8("R\xC2\xB2 = 0.5"));
    EXPECT_EQ(ToQString(cp1252), QString::fromUtf8("R\xC2\xB2 = 0.5 \xE2\x82\xAC"));
    EXPECT_EQ(FromQString(ToQString(utf8)), utf8);
    // The second argument asks for Windows-1252 output when the input was not UTF-8, and only then
    // do the original bytes come back.
    EXPECT_EQ(FromQString(ToQString(cp1252), !IsValidUtf8(cp1252)), cp1252);
}

TEST(QtText, RejectsMalformedUtf8) {
    for (const char* bad : {"\xC0\x80", "\xE2\x82", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80"}) {
        // Each byte sequence must be refused on its own.
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    }
}
