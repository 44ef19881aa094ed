#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The one set of UTF-8 rules (RFC 3629): a lead byte announces two to four bytes, each byte
// after it is 10xxxxxx, and overlong forms, surrogates (U+D800..U+DFFF) and values past
// U+10FFFF are no UTF-8. Every question about UTF-8 text is answered here, so a text is
// never valid to one part of the program and Windows-1252 to another.

// What starts at the front of a text.
enum class Utf8Start {
    Character,  // a whole character
    Truncated,  // a character the end of the text cuts: every byte present fits it
    Invalid,    // no character: a byte no UTF-8 text holds there
};

struct Utf8Decoded {
    Utf8Start start = Utf8Start::Invalid;
    char32_t code = 0;       // the character, when whole
    std::size_t length = 1;  // its bytes; for Truncated the bytes present; 1 for Invalid
};

// The character at the front of `text` (not empty).
Utf8Decoded DecodeUtf8Character(std::string_view text);

bool IsValidUtf8(std::string_view text);

// Where to cut `text` at or before byte `at` without splitting a character: `at` itself,
// or the start of the character `at` falls inside (or that the end of `text` cuts).
std::size_t Utf8CutBefore(std::string_view text, std::size_t at);

// The bytes of the first `count` characters of `text` (a byte that is no UTF-8 counts as one).
std::size_t Utf8PrefixBytes(std::string_view text, std::size_t count);

// Appends the UTF-8 bytes of the character `c`.
void AppendUtf8(std::string& out, char32_t c);
