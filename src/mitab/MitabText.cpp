/*
 * Recodes text for the Neutral tables made here. ToNeutralText decodes the input as UTF-8 and maps
 * each code point to its Windows-1252 byte through Windows1252Byte. When the text is not valid
 * UTF-8, or any one character has no byte, it returns the input unchanged, so a text is never left
 * partly recoded.
 */
#include "mitab/MitabText.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Utf8.h"

namespace {

// Windows-1252 bytes 0x80..0x9F and the characters they stand for (the code page's
// published table; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned).
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::optional<unsigned char> Windows1252Byte(char32_t c) {
    constexpr char32_t kFirstHigh = 0x80;
    constexpr char32_t kLatin1Start = 0xA0;
    constexpr char32_t kLatin1End = 0xFF;
    // Below 0x80 and from 0xA0 to 0xFF a code point is its own Windows-1252 byte; only other code
    // points are looked up.
    if (c < kFirstHigh || (c >= kLatin1Start && c <= kLatin1End))
        return static_cast<unsigned char>(c);
    // Only code points of 0x80 and above reach this search, so the zero entries for unassigned
    // bytes can never match.
    for (unsigned i = 0; i < 32; ++i)
        if (kWindows1252High[i] == c)
            return static_cast<unsigned char>(kFirstHigh + i);
    return std::nullopt;
}

// The code points of a valid UTF-8 text, or nothing.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Decoded decoded = DecodeUtf8Character(text.substr(i));
        // Any result that is not a whole character rejects the entire text.
        if (decoded.start != Utf8Start::Character)
            return std::nullopt;
        points.push_back(decoded.code);
        i += decoded.length;
    }
    return points;
}

}  // namespace

std::string ToNeutralText(std::string_view text) {
    const std::optional<std::vector<char32_t>> points = DecodeUtf8(text);
    if (!points)
        return std::string(text);
    std::string converted;
    converted.reserve(points->size());
    for (char32_t c : *points) {
        const std::optional<unsigned char> byte = Windows1252Byte(c);
        // Example: "é" (bytes C3 A9) becomes the single byte E9, but one character the code page
        // lacks returns the whole input unchanged.
        if (!byte)
            return std::string(text);
        converted.push_back(static_cast<char>(*byte));
    }
    return converted;
}
