/*
 * Checks ToNeutralText, which converts UTF-8 text to single Windows-1252 bytes only when every
 * character in it has such a byte, and otherwise returns the input bytes unchanged.
 */
#include <gtest/gtest.h>

#include "mitab/MitabText.h"

namespace {

TEST(MitabText, Utf8BecomesWindows1252OnlyWhenEveryCharacterHasAByte) {
    struct Case {
        const char* name;
        std::string text;
        std::string stored;
    };
    // In the expected bytes, the euro sign and the curly quotes map to their Windows-1252 bytes
    // 0x80, 0x93 and 0x94. The mixed case keeps é as two bytes because Ж in the same string has no
    // byte, so conversion is all or nothing. Text that is not valid UTF-8 (a lone 0xE9, an
    // overlong form, a cut sequence, a surrogate) is kept as given, and so is U+0081, which has no
    // Windows-1252 byte.
    const Case cases[] = {
        {"ascii", "Line 7, km", "Line 7, km"},
        {"latin letters", "R\xC3\xA9gion \xC3\x9F", "R\xE9gion \xDF"},
        {"euro and quotes", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D", "\x80 \x93x\x94"},
        {"already Windows-1252", "caf\xE9", "caf\xE9"},
        {"cyrillic kept", "\xD0\x96", "\xD0\x96"},
        {"mixed kept whole", "\xC3\xA9\xD0\x96", "\xC3\xA9\xD0\x96"},
        {"C1 control kept", "\xC2\x81", "\xC2\x81"},
        {"overlong kept", "\xC0\xAF", "\xC0\xAF"},
        {"cut sequence kept", "ab\xC3", "ab\xC3"},
        {"surrogate kept", "\xED\xA0\x80", "\xED\xA0\x80"},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToNeutralText(c.text), c.stored) << c.name;
}

}  // namespace
