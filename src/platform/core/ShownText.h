#pragma once

#include <cstddef>
#include <string_view>

// The most of one text that is ever measured or drawn. A cell shows at most a few hundred
// characters across the widest screen, while Qt converts and lays out every character it is
// given: a cell holding a whole file of millions of characters would take gigabytes and
// minutes at each paint. Measuring stops at the same place, so a column fitted to its text
// is as wide as the text drawn in it.
inline constexpr std::size_t kMaxShownTextBytes = 4096;

// The start of `text` that is shown, cut before a UTF-8 character that would not fit whole.
inline std::string_view ShownPart(std::string_view text) {
    if (text.size() <= kMaxShownTextBytes)
        return text;
    std::size_t end = kMaxShownTextBytes;
    // Continuation bytes (10xxxxxx) belong to the character that starts before them.
    constexpr unsigned char kContinuationMask = 0xC0;
    constexpr unsigned char kContinuation = 0x80;
    constexpr std::size_t kLongestCharacter = 4;
    for (std::size_t back = 0;
         back + 1 < kLongestCharacter && end > 0 &&
         (static_cast<unsigned char>(text[end]) & kContinuationMask) == kContinuation;
         ++back)
        --end;
    return text.substr(0, end);
}
