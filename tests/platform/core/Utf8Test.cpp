/*
 * Checks the UTF-8 helpers against tables of byte strings. The front decoder must tell a whole
 * character from an invalid or truncated start, and the whole-text validator must agree with it.
 * The cut and prefix helpers must move by characters. Bytes written by the appender must decode
 * back to the same code point.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/Utf8.h"

namespace {

// One row for the front decoder: the input bytes and the start kind, code point and byte length it
// must report.
struct StartCase {
    const char* name;
    std::string bytes;
    Utf8Start start;
    // Compared only for rows whose start is Character; other rows give 0.
    char32_t code;
    // Bytes the decoder reports. It is 1 for every Invalid row, and for Truncated rows it is every
    // byte present, e.g. 2 for "truncated three bytes".
    std::size_t length;
};

}  // namespace

TEST(Utf8, DecodesTheCharacterAtTheFront) {
    const StartCase cases[] = {
        {"ascii", "A", Utf8Start::Character, U'A', 1},
        {"two bytes", "\xC2\xB2", Utf8Start::Character, U'\u00B2', 2},
        {"three bytes", "\xE2\x82\xAC", Utf8Start::Character, U'\u20AC', 3},
        {"four bytes", "\xF0\x9F\x98\x80", Utf8Start::Character, U'\U0001F600', 4},
        {"last code point", "\xF4\x8F\xBF\xBF", Utf8Start::Character, U'\U0010FFFF', 4},
        {"overlong two bytes", "\xC0\x80", Utf8Start::Invalid, 0, 1},
        {"overlong C1", "\xC1\xBF", Utf8Start::Invalid, 0, 1},
        {"overlong three bytes", "\xE0\x80\xAF", Utf8Start::Invalid, 0, 1},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", Utf8Start::Invalid, 0, 1},
        {"surrogate", "\xED\xA0\x80", Utf8Start::Invalid, 0, 1},
        {"past U+10FFFF", "\xF4\x90\x80\x80", Utf8Start::Invalid, 0, 1},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", Utf8Start::Invalid, 0, 1},
        {"lone continuation", "\x80", Utf8Start::Invalid, 0, 1},
        {"Latin-1 e acute before ASCII", "\xE9t\xE9", Utf8Start::Invalid, 0, 1},
        {"Latin-1 degree sign",
         "\xB0"
         "C",
         Utf8Start::Invalid, 0, 1},
        {"truncated three bytes", "\xE2\x82", Utf8Start::Truncated, 0, 2},
        {"truncated four bytes", "\xF0\x9F\x98", Utf8Start::Truncated, 0, 3},
        {"truncated lead alone", "\xC3", Utf8Start::Truncated, 0, 1},
        {"truncated surrogate is no start", "\xED\xA0", Utf8Start::Invalid, 0, 1},
    };
    // The last row shows a lead and second byte that cannot begin any valid sequence report
    // Invalid with length 1, not Truncated.
    for (const StartCase& c : cases) {
        const Utf8Decoded decoded = DecodeUtf8Character(c.bytes);
        EXPECT_EQ(decoded.start, c.start) << c.name;
        EXPECT_EQ(decoded.length, c.length) << c.name;
        if (c.start == Utf8Start::Character) {
            EXPECT_EQ(decoded.code, c.code) << c.name;
        }
        // The validator must pass exactly the rows whose front is a whole character that also
        // spans the whole input, so a valid start followed by more bytes would not count.
        EXPECT_EQ(IsValidUtf8(c.bytes),
                  c.start == Utf8Start::Character && c.bytes.size() == c.length)
            << c.name;
    }
}

TEST(Utf8, ValidatesWholeTexts) {
    // An empty text has no bad byte and passes.
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("Tr\xC3\xB8ndelag \xE2\x82\xAC 5 \xF0\x9F\x98\x80"));
    // A valid start does not make a valid text: the bad byte may come last.
    EXPECT_FALSE(IsValidUtf8("Tr\xC3\xB8ndelag \xE2\x82"));
    // One stray byte inside otherwise plain ASCII fails the whole text.
    EXPECT_FALSE(IsValidUtf8("R\xB2 = 0.5"));
}

// The cut the shown part of a cell and a head read up to a limit make.
TEST(Utf8, CutsBeforeASplitCharacterOnly) {
    const struct {
        const char* name;
        std::string text;
        // Byte offset to cut at; it may fall inside a character.
        std::size_t at;
        // Offset the helper must return: moved back to the start of a character split at `at`,
        // otherwise unchanged.
        std::size_t cut;
    } cases[] = {
        {"between ASCII", "abcd", 2, 2},
        {"at the start", "\xE2\x82\xAC", 0, 0},
        {"inside two bytes", "a\xC3\xA9z", 2, 1},
        {"after two bytes", "a\xC3\xA9z", 3, 3},
        {"inside three bytes, one in", "a\xE2\x82\xAC", 2, 1},
        {"inside three bytes, two in", "a\xE2\x82\xAC", 3, 1},
        {"inside four bytes", "a\xF0\x9F\x98\x80z", 4, 1},
        {"after four bytes", "a\xF0\x9F\x98\x80z", 5, 5},
        {"end cuts a character", "ab\xE2\x82", 4, 2},
        {"end cuts a lead alone", "ab\xC3", 3, 2},
        {"Latin-1 letters are whole", "r\xE9sum\xE9 ", 2, 2},
        {"Latin-1 signs are whole", "12\xB0\xB1\xB2", 4, 4},
        {"overlong is no character", "a\xC0\x80", 2, 2},
    };
    // For example "inside three bytes, two in": at 3 lands inside the three-byte character that
    // starts at 1, so the cut is 1. Latin-1 bytes and the overlong pair are not characters, so
    // nothing is moved back over them.
    for (const auto& c : cases)
        EXPECT_EQ(Utf8CutBefore(c.text, c.at), c.cut) << c.name;
}

TEST(Utf8, CountsCharactersNotBytes) {
    const std::string text = "\xC3\xA5r \xE2\x82\xAC\xF0\x9F\x98\x80";
    // A prefix of zero characters is zero bytes.
    EXPECT_EQ(Utf8PrefixBytes(text, 0), 0u);
    EXPECT_EQ(Utf8PrefixBytes(text, 1), 2u);
    EXPECT_EQ(Utf8PrefixBytes(text, 4), 7u);
    EXPECT_EQ(Utf8PrefixBytes(text, 5), text.size());
    // Asking for more characters than the text has gives its full size, with no overrun.
    EXPECT_EQ(Utf8PrefixBytes(text, 99), text.size());
}

// Each length's first and last code point, written and read back by the rules above.
TEST(Utf8, AppendWritesWhatTheDecoderReadsBack) {
    const struct {
        char32_t code;
        std::size_t length;
    } cases[] = {{0x0, 1},   {0x7F, 1},   {0x80, 2},    {0x7FF, 2},
                 {0x800, 3}, {0xFFFF, 3}, {0x10000, 4}, {0x10FFFF, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.code));
        // The leading "x" shows the appender adds after what is there instead of overwriting it.
        std::string bytes = "x";
        AppendUtf8(bytes, c.code);
        // ASSERT stops the row here so a wrong size is never decoded below.
        ASSERT_EQ(bytes.size(), 1 + c.length);
        // Skips the "x" so only the appended bytes are decoded.
        const Utf8Decoded decoded = DecodeUtf8Character(std::string_view(bytes).substr(1));
        EXPECT_EQ(decoded.start, Utf8Start::Character);
        EXPECT_EQ(decoded.code, c.code);
        EXPECT_EQ(decoded.length, c.length);
    }
}
