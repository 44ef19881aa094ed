#include "foundation/Conversions.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "foundation/CommonDefs.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NumberText.h"
#include "platform/core/QtText.h"
#include "platform/core/TextCase.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The integer -99999 that marks a missing number in the integer tests.
constexpr int NullInteger = -99999;

// Where a number stands inside a text once the grammar accepted it.
struct NumberSpan {
    const char* first;  // after the blanks and a '+' (from_chars takes no '+')
    const char* last;   // before the trailing blanks
    // Rough decimal magnitude: > 0 when the value is at least 1, <= 0 when below it. Only
    // used to tell an overflow from an underflow, which happen far from 1.
    long magnitude;
    // The value as mantissa * 10^power10 when the digits fit 19 decimal digits
    // (`exactDigits`), for the fast path of ParseReal.
    std::uint64_t mantissa;
    long power10;
    bool exactDigits;
    bool negative;
};

constexpr long ExponentClamp = 100000;  // far beyond any float or double exponent

// Checks the number grammar; false when the text is no number.
bool ScanNumber(std::string_view text, bool allowFraction, NumberSpan& span) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && *p == ' ')
        ++p;
    span.negative = false;
    if (p < end && *p == '+') {
        ++p;
        span.first = p;
    } else {
        span.first = p;
        if (p < end && *p == '-') {
            span.negative = true;
            ++p;
        }
    }
    int digits = 0;
    long leadingIntegerDigits = 0;  // integer digits from the first non-zero one
    long zerosAfterPoint = 0;       // zeros after the point before the first non-zero digit
    bool seenNonZero = false;
    constexpr int MaxExactDigits = 19;  // any 19-digit decimal fits 64 bits
    int significant = 0;
    span.mantissa = 0;
    span.power10 = 0;
    span.exactDigits = true;
    auto takeDigit = [&](char c) {
        if (seenNonZero && ++significant > MaxExactDigits)
            span.exactDigits = false;
        else
            span.mantissa = span.mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    };
    while (p < end && IsDigit(*p)) {
        if (*p != '0')
            seenNonZero = true;
        if (seenNonZero)
            ++leadingIntegerDigits;
        takeDigit(*p);
        ++digits;
        ++p;
    }
    if (allowFraction && p < end && *p == '.') {
        ++p;
        while (p < end && IsDigit(*p)) {
            if (*p != '0')
                seenNonZero = true;
            else if (!seenNonZero)
                ++zerosAfterPoint;
            takeDigit(*p);
            --span.power10;
            ++digits;
            ++p;
        }
    }
    if (digits == 0)
        return false;
    long exponent = 0;
    if (allowFraction && p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p < end && (*p == '+' || *p == '-')) {
            negative = *p == '-';
            ++p;
        }
        if (p == end || !IsDigit(*p))
            return false;
        while (p < end && IsDigit(*p)) {
            if (exponent < ExponentClamp)
                exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (negative)
            exponent = -exponent;
    }
    span.last = p;
    while (p < end && *p == ' ')
        ++p;
    if (p != end)
        return false;
    span.magnitude =
        (leadingIntegerDigits > 0 ? leadingIntegerDigits : -zerosAfterPoint) + exponent;
    span.power10 += exponent;
    return true;
}

// Clinger's fast path: a mantissa below 2^53 and a power of ten up to 22 are both exact
// doubles, so one multiplication or division gives the correctly rounded double.
constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t MaxExactMantissa = std::uint64_t{1} << 53;
constexpr long MaxExactPower = 22;

bool FastDouble(const NumberSpan& span, double& value) {
    if (!span.exactDigits || span.mantissa > MaxExactMantissa || span.power10 > MaxExactPower ||
        span.power10 < -MaxExactPower)
        return false;
    double d = static_cast<double>(span.mantissa);
    if (span.power10 >= 0)
        d *= Powers[span.power10];
    else
        d /= Powers[-span.power10];
    value = span.negative ? -d : d;
    return true;
}

bool FastReal(const NumberSpan& span, double& value) {
    return FastDouble(span, value);
}

// A float through the correctly rounded double: rounding that double to float gives the
// correctly rounded float unless the double lies exactly halfway between two floats.
bool FastReal(const NumberSpan& span, float& value) {
    double d = 0.0;
    if (!FastDouble(span, d))
        return false;
    const float f = static_cast<float>(d);
    if (!std::isfinite(f))
        return false;
    if (static_cast<double>(f) != d) {
        const float other =
            std::nextafter(f, d > static_cast<double>(f) ? std::numeric_limits<float>::infinity()
                                                         : -std::numeric_limits<float>::infinity());
        if ((static_cast<double>(f) + static_cast<double>(other)) * 0.5 == d)
            return false;
    }
    value = f;
    return true;
}

// Reads a number of type T (float or double) by the grammar; false when the text is none or
// the value does not fit T.
template <typename T>
bool ParseReal(std::string_view text, T& value) {
    NumberSpan span{};
    if (!ScanNumber(text, true, span))
        return false;
    if (FastReal(span, value))
        return true;
    T parsed{};
    const auto result = std::from_chars(span.first, span.last, parsed, std::chars_format::general);
    if (result.ptr != span.last)
        return false;
    if (result.ec == std::errc::result_out_of_range) {
        if (span.magnitude > 0)
            return false;  // too large for T
        parsed = *span.first == '-' ? -T(0) : T(0);
    } else if (result.ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool ParseInteger(std::string_view text, int& value) {
    NumberSpan span{};
    if (!ScanNumber(text, false, span))
        return false;
    int parsed = 0;
    const auto result = std::from_chars(span.first, span.last, parsed, 10);
    if (result.ec != std::errc() || result.ptr != span.last)
        return false;
    value = parsed;
    return true;
}

std::string TrimBlanks(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    return std::string(text.substr(first, last - first));
}

// Civil date to Julian day number with truncating integer division; `gregorian` chooses
// the calendar.
long long JulianDayNumber(long long year, long long month, long long day, bool gregorian) {
    const long long a = (14 - month) / 12;
    const long long y = year + 4800 - a;
    const long long m = month + 12 * a - 3;
    if (gregorian)
        return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
}

// Julian-calendar dates run up to 14 October 1582; the Gregorian calendar starts the next
// day.
bool IsGregorian(int year, int month, int day) {
    constexpr int ReformYear = 1582;
    constexpr int ReformMonth = 10;
    constexpr int LastJulianDay = 14;
    if (year != ReformYear)
        return year > ReformYear;
    if (month != ReformMonth)
        return month > ReformMonth;
    return day > LastJulianDay;
}

// Year, month and day of a date; an invalid date reads as 1 January 1900.
void DateParts(const QDate& date, int& year, int& month, int& day) {
    constexpr int UnreadableYear = 1900;
    if (date.isValid()) {
        year = date.year();
        month = date.month();
        day = date.day();
    } else {
        year = UnreadableYear;
        month = 1;
        day = 1;
    }
}

}  // namespace

bool IsIntegerText(std::string_view text) {
    int value = 0;
    return ParseInteger(text, value) && value != NullInteger;
}

bool IsFloatText(std::string_view text) {
    return TextToFloatDef(text, NullValue) != NullValue;
}

float TextToFloat(std::string_view text) {
    return TextToFloatDef(text, 0.0f);
}

bool ReadPlainDecimal(std::string_view text, PlainDecimal& number) {
    // Any 19-digit decimal fits 64 bits, as in ScanNumber; the mantissa is built the same
    // way, so that the value is FastDouble's to the bit.
    constexpr int kMaxDigits = 19;
    const char* p = text.data();
    const char* const end = p + text.size();
    number = PlainDecimal{};
    if (p < end && *p == '-') {
        number.negative = true;
        ++p;
    }
    std::uint64_t mantissa = 0;
    int digits = 0;
    for (; p < end && IsDigit(*p); ++p, ++digits) {
        number.significant += number.significant > 0 || *p != '0' ? 1 : 0;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    number.whole = number.significant;
    if (p < end && *p == '.') {
        number.point = true;
        for (++p; p < end && IsDigit(*p); ++p, ++digits, ++number.fractionDigits) {
            if (number.significant > 0 || *p != '0')
                ++number.significant;
            else
                ++number.zerosAfterPoint;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    if (p != end || digits == 0 || number.significant > kMaxDigits || mantissa > MaxExactMantissa ||
        number.fractionDigits > MaxExactPower)
        return false;
    double d = static_cast<double>(mantissa);
    if (number.fractionDigits > 0)
        d /= Powers[number.fractionDigits];
    number.value = number.negative ? -d : d;
    return true;
}

double TextToDouble(std::string_view text, double defaultValue) {
    double value = 0.0;
    return ParseReal(text, value) ? value : defaultValue;
}

bool IsTableNullText(std::string_view text, float tableNull) {
    double value = 0.0;
    if (!ParseReal(text, value))
        return IsNotANumberText(text);
    return IsFloatNull(value, tableNull) || IsFloatNull(value, NullValue);
}

bool IsDeclaredNullText(std::string_view text, const std::optional<double>& declared) {
    double value = 0.0;
    return declared && ParseReal(text, value) && value == *declared;
}

bool IsDeclaredNullText(std::string_view text, std::span<const std::optional<double>> declaredNulls,
                        int column) {
    const auto k = static_cast<std::size_t>(column);
    return column >= 0 && k < declaredNulls.size() && IsDeclaredNullText(text, declaredNulls[k]);
}

bool IsNotANumberText(std::string_view text) {
    constexpr std::string_view kNotANumber = "nan";
    std::string_view t = Trim(text);
    // C's printf writes "-nan" for a negative one.
    if (!t.empty() && (t.front() == '-' || t.front() == '+'))
        t.remove_prefix(1);
    return SameText(t, kNotANumber);
}

float TextToFloatDef(std::string_view text, float defaultValue) {
    float value = 0.0f;
    return ParseReal(text, value) ? value : defaultValue;
}

float TextToFloatOrHash(std::string_view text, float defaultValue, bool hash) {
    float value = 0.0f;
    if (ParseReal(text, value))
        return value;
    return hash ? TextCodeSum(text) : defaultValue;
}

float TextCodeSum(std::string_view text) {
    const std::size_t count =
        TextHashLength > 0 ? std::min(text.size(), static_cast<std::size_t>(TextHashLength)) : 0;
    int sum = 0;
    for (std::size_t i = text.size() - count; i < text.size(); ++i)
        sum += static_cast<signed char>(text[i]);
    return static_cast<float>(sum);
}

int TextToIntDef(std::string_view text, int defaultValue) {
    int value = 0;
    return ParseInteger(text, value) ? value : defaultValue;
}

namespace {

// The most decimals the exact integer path below takes: 10^19 still fits 64 bits.
constexpr int kMaxExactDecimals = 19;

// IEEE 754 double: 52 stored fraction bits, exponent bias 1023.
constexpr int kFractionBits = 52;
constexpr int kExponentBias = 1023;
constexpr std::uint64_t kExponentMask = 0x7FF;
// The product below needs 117 bits; g++ and clang give a 128-bit integer as an extension.
__extension__ using Uint128 = unsigned __int128;

// |value| x 10^decimals rounded half to even, as printf rounds, worked out exactly in
// integers: a finite double is m x 2^e, so the scaled value is m x 10^d x 2^e. False when
// the rounded result does not fit 64 bits (the caller then takes the general path).
bool ScaledMagnitude(double value, int decimals, std::uint64_t& scaled) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> kFractionBits) & kExponentMask);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << kFractionBits) - 1);
    int exponent = 1 - kExponentBias - kFractionBits;  // of a subnormal
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << kFractionBits;
        exponent = biased - kExponentBias - kFractionBits;
    }
    std::uint64_t power = 1;
    for (int i = 0; i < decimals; ++i)
        power *= 10;
    // Below 2^53 x 2^64.
    const Uint128 product = static_cast<Uint128>(mantissa) * power;
    Uint128 q = 0;
    if (exponent >= 0) {
        if (exponent >= 64 || (product >> (64 - exponent)) != 0)
            return false;
        q = product << exponent;
    } else if (const int shift = -exponent; shift < 128) {
        q = product >> shift;
        const Uint128 rest = product - (q << shift);
        const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0))
            ++q;
    }  // else the product is less than half a unit: it rounds to 0
    if ((q >> 64) != 0)
        return false;
    scaled = static_cast<std::uint64_t>(q);
    return true;
}

// The printf text of a finite value with up to kMaxExactDecimals decimals, or 0 when the
// value is too large for the integer path. `buffer` holds at least 48 characters.
std::size_t ExactFixedText(char* buffer, double value, int decimals) {
    std::uint64_t scaled = 0;
    if (decimals > kMaxExactDecimals || !std::isfinite(value) ||
        !ScaledMagnitude(value, decimals, scaled))
        return 0;
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, scaled).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    const auto places = static_cast<std::size_t>(decimals);
    std::size_t n = 0;
    if (std::signbit(value))
        buffer[n++] = '-';
    if (count <= places) {
        // "0." and the zeros before the first digit.
        buffer[n++] = '0';
        if (places > 0)
            buffer[n++] = '.';
        for (std::size_t i = count; i < places; ++i)
            buffer[n++] = '0';
        std::copy(digits, digits + count, buffer + n);
        return n + count;
    }
    const std::size_t whole = count - places;
    std::copy(digits, digits + whole, buffer + n);
    n += whole;
    if (places > 0) {
        buffer[n++] = '.';
        std::copy(digits + whole, digits + count, buffer + n);
        n += places;
    }
    return n;
}

}  // namespace

void AppendFixedText(std::string& out, double value, int width, int decimals) {
    char buffer[400];  // a double in fixed notation has at most 309 integer digits
    decimals = std::clamp(decimals, 0, 60);
    // Listings print millions of values: most take the exact integer path, which is several
    // times faster than the general conversion and gives the same text.
    std::size_t length = ExactFixedText(buffer, value, decimals);
    if (length == 0) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                          std::chars_format::fixed, decimals);
        if (result.ec != std::errc())
            return;
        length = static_cast<std::size_t>(result.ptr - buffer);
    }
    const std::size_t pad = static_cast<std::size_t>(std::abs(width));
    if (width > 0 && length < pad)
        out.append(pad - length, ' ');
    out.append(buffer, length);
    if (width < 0 && length < pad)
        out.append(pad - length, ' ');
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string FloatToTextFmt(float value, int width, int decimals) {
    std::string text;
    AppendFixedText(text, static_cast<double>(value), width, decimals);
    return text;
}

std::string GeneralFloatText(double value, int precision) {
    if (!std::isfinite(value))
        return value != value ? "NAN" : (value < 0 ? "-INF" : "INF");
    if (value == 0.0)
        return "0";
    if (precision < 1)
        precision = 1;
    // Scientific form first: its digits are rounded to `precision` and its exponent is the
    // one of the rounded value.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, precision - 1);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t ePos = sci.find('e');
    const bool negative = sci[0] == '-';
    std::string mantissaDigits;
    for (char c : sci.substr(0, ePos))
        if (IsDigit(c))
            mantissaDigits.push_back(c);
    while (mantissaDigits.size() > 1 && mantissaDigits.back() == '0')
        mantissaDigits.pop_back();
    int exponent = 0;
    const std::string_view expText = sci.substr(ePos + 1);
    std::from_chars(expText.data() + (expText[0] == '+' ? 1 : 0), expText.data() + expText.size(),
                    exponent);

    std::string out;
    if (negative)
        out.push_back('-');
    constexpr int SmallestFixedExponent = -4;  // 0.0001 is still written in full
    if (exponent >= precision || exponent < SmallestFixedExponent) {
        out.push_back(mantissaDigits[0]);
        if (mantissaDigits.size() > 1) {
            out.push_back('.');
            out.append(mantissaDigits, 1);
        }
        out.push_back('E');
        out.append(std::to_string(exponent));
        return out;
    }
    const int digitCount = static_cast<int>(mantissaDigits.size());
    if (exponent < 0) {
        out.append("0.");
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(mantissaDigits);
    } else if (digitCount <= exponent + 1) {
        out.append(mantissaDigits);
        out.append(static_cast<std::size_t>(exponent + 1 - digitCount), '0');
    } else {
        out.append(mantissaDigits, 0, static_cast<std::size_t>(exponent + 1));
        out.push_back('.');
        out.append(mantissaDigits, static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

namespace {

// A number written plainly: an optional minus, whole digits without a leading zero (a lone
// zero excepted) and, after a point, at least one digit. Such a text already reads as its
// value at a glance; its trailing zeros tell the precision it was measured to.
bool IsPlainDecimal(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t whole = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    if (i == whole || (text[whole] == '0' && i - whole > 1))
        return false;
    if (i == text.size())
        return true;
    if (text[i] != '.')
        return false;
    const std::size_t fraction = ++i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i == text.size() && i > fraction;
}

bool IsAsciiAlphanumeric(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Where the number of a reading starts: a digit, or a point before a digit.
bool StartsNumber(std::string_view text, std::size_t at) {
    if (at >= text.size())
        return false;
    return IsDigit(text[at]) || (text[at] == '.' && at + 1 < text.size() && IsDigit(text[at + 1]));
}

// The length of the exponent ("e-5", "E+3") at `at` when it completes the digits before it
// to a number: a digit (or a point after one) just before the letter, an optional sign and
// digits after it, and nothing after those that would go on the number ("30E15.6" is a
// count and a format, no number); 0 otherwise.
std::size_t ExponentLength(std::string_view text, std::size_t at) {
    if (at == 0 || (text[at] != 'e' && text[at] != 'E'))
        return 0;
    const char before = text[at - 1];
    if (!IsDigit(before) && !(before == '.' && at >= 2 && IsDigit(text[at - 2])))
        return 0;
    std::size_t i = at + 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    const std::size_t digits = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    if (i == digits)
        return 0;
    if (i < text.size() && (text[i] == '.' || text[i] == 'e' || text[i] == 'E'))
        return 0;
    return i - at;
}

// CleanNumberText, and with `keepSignAndExponent` the reading's own sign and exponent
// besides its digits and points.
std::string ReduceToNumberText(std::string_view text, bool trim, bool keepSignAndExponent) {
    // Read in double, so that a clean number never passes through a float: "9794297.70"
    // stays as it is, and "10.4" is not turned into 10.3999996185303. The null marker is a
    // number here too: reduced to its digits, "-99999" became the reading 99999.
    double value = 0.0;
    if (ParseReal(text, value))
        return IsPlainDecimal(text) ? std::string(text) : ShortestNumberText(value);
    std::string out;
    out.reserve(text.size());
    bool numberSeen = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c) || c == '.') {
            out.push_back(c);
            numberSeen = true;
            continue;
        }
        if (keepSignAndExponent) {
            // A hyphen inside an identifier ("BH-07", "L-100") is no sign.
            const bool joined = i > 0 && IsAsciiAlphanumeric(text[i - 1]);
            if ((c == '-' || c == '+') && !numberSeen && !joined && StartsNumber(text, i + 1)) {
                out.push_back(c);
                continue;
            }
            if (const std::size_t length = ExponentLength(text, i); length > 0) {
                out.append(text.substr(i, length));
                i += length - 1;
                continue;
            }
        }
        if (!trim)
            out.push_back(' ');
    }
    if (trim)
        out = TrimBlanks(out);
    if (!out.empty() && out.back() == '.') {
        out.pop_back();
        if (trim)
            out = TrimBlanks(out);
    }
    return out;
}

}  // namespace

bool HasLeadingZero(std::string_view text) {
    const std::string_view digits = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    return digits.size() > 1 && digits[0] == '0' && IsDigit(digits[1]);
}

std::string CleanNumberText(std::string_view text, bool trim) {
    return ReduceToNumberText(text, trim, false);
}

std::string StripToNumericText(std::string_view text, bool trim) {
    return ReduceToNumberText(text, trim, true);
}

TStringList SplitText(std::string_view text, char separator) {
    TStringList pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        pieces.Add(std::string(text.substr(start, at - start)));
        start = at + 1;
    }
    pieces.Add(std::string(text.substr(start)));
    return pieces;
}

std::int64_t GetFileSize64(const std::string& path) {
    const std::int64_t size = FileSize64(path);
    return size < 0 ? 0 : size;
}

std::string FormatFileSize(const std::string& path) {
    static constexpr const char* Units[] = {" bytes", " KB", " MB", " GB", " TB", " PB", " EB"};
    constexpr int LastUnit = 6;
    constexpr double Step = 1024.0;
    double size = static_cast<double>(GetFileSize64(path));
    int unit = 0;
    while (unit < LastUnit && size >= Step) {
        size /= Step;
        ++unit;
    }
    std::string out;
    AppendFixedText(out, size, 0, 2);
    out.append(Units[unit]);
    return out;
}

QString NewWideText(const std::string& text) {
    return ToQString(text);
}

int DateToJulianDay(const QDate& date) {
    int year = 0;
    int month = 0;
    int day = 0;
    DateParts(date, year, month, day);
    return static_cast<int>(JulianDayNumber(year, month, day, IsGregorian(year, month, day)));
}

int DateDayOfYear(const QDate& date) {
    int year = 0;
    int month = 0;
    int day = 0;
    DateParts(date, year, month, day);
    const int first = static_cast<int>(JulianDayNumber(year, 1, 1, IsGregorian(year, 1, 1)));
    return DateToJulianDay(date) - first + 1;
}

QDate JulianDayToDate(int julianDay) {
    // Days up to 4 October 1582 are Julian-calendar dates, as DateToJulianDay counts them;
    // the Gregorian inverse would move them by ten days or more. 64 bits: no input overflows.
    constexpr long long kLastJulianCalendarDay = 2299160;
    long long day = 0;
    long long month = 0;
    long long year = 0;
    if (julianDay <= kLastJulianCalendarDay) {
        const long long c = static_cast<long long>(julianDay) + 32082;
        const long long d = (4 * c + 3) / 1461;
        const long long e = c - 1461 * d / 4;
        const long long m = (5 * e + 2) / 153;
        day = e - (153 * m + 2) / 5 + 1;
        month = m + 3 - 12 * (m / 10);
        year = d - 4800 + m / 10;
    } else {
        long long l = static_cast<long long>(julianDay) + 68569;
        const long long k = 4 * l / 146097;
        l = l - (146097 * k + 3) / 4;
        const long long i = 4000 * (l + 1) / 1461001;
        l = l - 1461 * i / 4 + 31;
        const long long j = 80 * l / 2447;
        day = l - 2447 * j / 80;
        l = j / 11;
        month = j + 2 - 12 * l;
        year = 100 * (k - 49) + i + l;
    }
    constexpr long long FirstYear = 1;
    constexpr long long LastYear = 9999;
    if (year < FirstYear || year > LastYear || month < 1 || month > 12 || day < 1 || day > 31)
        return QDate();
    // QDate itself is invalid for an impossible day of the month.
    return QDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

double RoundHalfUp(double value) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    if (value >= kLargest)
        return kLargest;
    if (value <= -kLargest)
        return -kLargest;
    const double whole = std::trunc(value);
    const double fraction = value - whole;
    if (fraction >= 0.5)
        return whole + 1.0;
    if (fraction < -0.5)
        return whole - 1.0;
    return whole;
}

std::vector<std::string> SplitAtBlanks(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start)
            fields.emplace_back(text.substr(start, i - start));
    }
    return fields;
}
