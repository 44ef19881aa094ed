/*
 * Clamps first, because converting a double outside int's range to int is undefined behaviour.
 */
#include "platform/core/Truncation.h"

#include <cmath>
#include <limits>

int TruncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double kAboveMax = 2147483648.0;   // 2^31
    // For example, -2147483648.5 passes and truncates to INT_MIN.
    constexpr double kBelowMin = -2147483649.0;  // -2^31 - 1
    if (value >= kAboveMax)
        return std::numeric_limits<int>::max();
    if (value <= kBelowMin)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
