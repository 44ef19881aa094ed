/*
 * Turns UTF-8 into UTF-16 units, writing a code point above U+FFFF as a surrogate pair, then
 * outputs the byte-order mark and each unit in the chosen order, low byte first when `little`.
 */
#pragma once

#include <string>
#include <string_view>

// UTF-8 text as UTF-16 with its byte-order mark, in either byte order, as spreadsheets and
// some logging programs write it.
inline std::string Utf16WithMark(std::string_view utf8, bool little) {
    std::u16string units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // The lead byte keeps 0x3F >> extra bits. For example, C3 A9 gives extra 1 and 0xC3 & 0x1F
        // = 3, then (3 << 6) | 0x29 = U+00E9.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<std::size_t>(extra) + 1;
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t u : units) {
        const char low = static_cast<char>(u & 0xFF);
        const char high = static_cast<char>(u >> 8);
        out += little ? low : high;
        out += little ? high : low;
    }
    return out;
}
