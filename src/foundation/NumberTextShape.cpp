#include "foundation/NumberTextShape.h"

#include <algorithm>

namespace {

// Exponents from this magnitude on take three digits in printf's exponent form.
constexpr int kWideExponent = 100;
// Beyond this many significant digits a decimal text need not survive a double unchanged:
// printed again in fixed point it may round up to one more integer digit (9.99...9 to 10).
constexpr int kExactDigits = 15;
// Exponent digits read from a text; more cannot change the outcome.
constexpr int kExponentCap = 100000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void NumberTextShape::Take(std::string_view t) {
    std::size_t i = 0;
    const bool minus = !t.empty() && t[0] == '-';
    if (!t.empty() && (t[0] == '-' || t[0] == '+'))
        ++i;
    int whole = 0;            // integer digits from the first non-zero one
    int zerosAfterPoint = 0;  // zeros between the point and the first non-zero digit
    int digits = 0;           // significant digits so far
    bool fraction = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '.') {
            fraction = true;
        } else if (IsDigit(c)) {
            if (digits > 0 || c != '0')
                ++digits;
            if (!fraction && digits > 0)
                ++whole;
            else if (fraction && digits == 0)
                ++zerosAfterPoint;
        } else {
            break;  // the exponent
        }
    }
    if (i == t.size()) {
        TakeFixed(minus, whole, zerosAfterPoint, digits);
        return;
    }
    // The exponent.
    ++i;
    const bool negativeExponent = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    int exponent = 0;
    for (; i < t.size() && IsDigit(t[i]); ++i)
        exponent = std::min(exponent * 10 + (t[i] - '0'), kExponentCap);
    ++exponents;
    TakeDigits(minus, whole, zerosAfterPoint, digits, negativeExponent ? -exponent : exponent);
}

void NumberTextShape::TakeFixed(bool minus, int whole, int zerosAfterPoint, int digits) {
    int width = (minus ? 1 : 0) + std::max(whole, 1);
    if (digits > kExactDigits)
        ++width;
    wholeWidth = std::max(wholeWidth, width);
    TakeDigits(minus, whole, zerosAfterPoint, digits, 0);
}

void NumberTextShape::TakeDigits(bool minus, int whole, int zerosAfterPoint, int digits,
                                 int exponent) {
    significant = std::max(significant, digits);
    negative = negative || minus;
    if (digits > 0) {
        // The exponent of the first significant digit, as printf's exponent form shows it.
        const int lead = whole > 0 ? whole - 1 : -(zerosAfterPoint + 1);
        const int shown = exponent + lead;
        wideExponent = wideExponent || shown >= kWideExponent || shown <= -kWideExponent;
    }
}

void NumberTextShape::Merge(const NumberTextShape& other) {
    significant = std::max(significant, other.significant);
    wholeWidth = std::max(wholeWidth, other.wholeWidth);
    exponents += other.exponents;
    negative = negative || other.negative;
    wideExponent = wideExponent || other.wideExponent;
}
