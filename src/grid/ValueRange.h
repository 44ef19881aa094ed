#pragma once

#include <cmath>

// A value range read from a file (a grid header's or a histogram file's) is used only
// when it is a real range: both ends finite and the bottom below the top. Anything else
// says nothing about the cells, and a NaN or reversed range would colour every cell alike.
inline bool IsUsableRange(float bottom, float top) {
    return std::isfinite(bottom) && std::isfinite(top) && bottom < top;
}
