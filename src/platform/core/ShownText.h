#pragma once

#include <cstddef>
#include <string_view>

#include "platform/core/Utf8.h"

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
    return text.substr(0, Utf8CutBefore(text, kMaxShownTextBytes));
}
