#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TStringList.h"

// Text, number and date conversions. Numbers never depend on the process locale.
//
// The number grammar: optional blanks, an optional sign, digits with at most one "." (at
// least one digit), an optional exponent "E" or "e" with an optional sign and digits,
// optional blanks. Blanks are spaces. Hexadecimal forms, "inf" and "nan" are no numbers.
// A float that does not fit a 32-bit float is no number; one too small to hold becomes 0.

// True when the text reads completely as a 32-bit signed integer (blanks, sign, digits,
// blanks) other than -99999, which marks a missing number.
bool IsIntegerText(std::string_view text);
// True when TextToFloatDef(text, NullValue) differs from NullValue, so "-99999" is none.
bool IsFloatText(std::string_view text);
// The number as float, 0 when the text is no number.
float TextToFloat(std::string_view text);
// The number in double precision; `defaultValue` when the text is no number.
double TextToDouble(std::string_view text, double defaultValue);
// NaN, the default that tells a text that is no number from every number: the grammar
// reads no text as NaN.
inline constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
// A number text in plain fixed point ("-12.50", "7", ".5", "3."), read in one scan with the
// counts of its digits, for a caller that reads millions of cells.
struct PlainDecimal {
    double value = 0;  // exactly what TextToDouble gives
    bool negative = false;
    bool point = false;
    int fractionDigits = 0;   // after the point
    int whole = 0;            // integer digits from the first non-zero one
    int zerosAfterPoint = 0;  // between the point and the first non-zero digit
    int significant = 0;      // digits from the first non-zero one
};
// False for any other text (blanks, a '+', an exponent, anything not a digit), and for
// one of more digits than a double converts exactly in one step: TextToDouble reads those.
bool ReadPlainDecimal(std::string_view text, PlainDecimal& number);
// The number as float; `defaultValue` (usually NullValue) when the text is no number.
float TextToFloatDef(std::string_view text, float defaultValue);
// True when a table cell's text marks a missing value: a number equal, as a float, to the
// table's null (`tableNull`, as IsFloatNull compares) or to the missing-number marker
// NullValue, written in any form ("-99999", "-99999.0", "-999.2500" in a table of -999.25),
// or a not-a-number text. An empty text or any other text is no null marker.
bool IsTableNullText(std::string_view text, float tableNull);
// True when the text is a number equal to `declared`, the null a column's definition declares
// (a GDF field's NULL=), compared as the number it is rather than as a float.
bool IsDeclaredNullText(std::string_view text, const std::optional<double>& declared);
// The same against the declared null of column `column` of `declaredNulls` (one per column); a
// column outside the list declares none.
bool IsDeclaredNullText(std::string_view text, std::span<const std::optional<double>> declaredNulls,
                        int column);
// True when the text, blanks aside, is "nan" in any letter case, signed or not: the missing
// value numpy, pandas and many loggers write. It is no number (see the grammar above) but a null.
bool IsNotANumberText(std::string_view text);
// The number as float; for a text that is no number, `defaultValue` when `hash` is false,
// else the sum of the last TextHashLength bytes as signed 8-bit values (bytes above 127
// count negative); an empty text hashes to 0.
float TextToFloatOrHash(std::string_view text, float defaultValue, bool hash);
// The hash of TextToFloatOrHash, of any text, a number's too: by it a column of codes ranges
// and colours every cell as text.
float TextCodeSum(std::string_view text);
// The text as a 32-bit integer (the integer grammar of IsIntegerText, -99999 included);
// `defaultValue` when it is none.
int TextToIntDef(std::string_view text, int defaultValue);

// `text` without the characters of codes 0..32 at either end (blanks, tabs, line breaks,
// other control codes and NUL), the trimming rule of header and definition texts.
std::string_view Trim(std::string_view text);

// "%<width>.<decimals>f" of the value widened to double, or "%.<decimals>f" when width is 0.
// A negative width pads on the right, as printf does.
std::string FloatToTextFmt(float value, int width, int decimals);
// The same text of a double appended to `out`, for listings of millions of numbers.
void AppendFixedText(std::string& out, double value, int width, int decimals);
// The general float text with `precision` significant digits, trailing zeros dropped: fixed
// notation for magnitudes from 0.0001 up to 10^precision, else "d.dddE[-]x" ("1E20",
// "1.5E-7").
std::string GeneralFloatText(double value, int precision);
// The text reduced to a number:
//  - a number: the text itself when it is written plainly ("-12.50", "9794297.70"), else
//    the shortest text that reads back as the same double ("1e3" gives "1000", "007"
//    gives "7");
//  - otherwise digits and "." are kept and every other character becomes a blank (dropped
//    and the result trimmed when `trim`), so without `trim` the length is kept; a trailing
//    "." is removed.
// The null marker is a number like any other: "-99999" stays as it is.
std::string CleanNumberText(std::string_view text, bool trim);
// CleanNumberText for readings with units ("-12.5 mV", "-1.2e-5 S/m"): besides digits and
// ".", a "-" or "+" directly before the first digit or point, where no letter or digit stands
// right before it ("x=-5" keeps its sign, "BH-07" has none), and an exponent that completes
// the digits before it ("e-5", "E+3") are kept, so a reading keeps its sign and magnitude.
// Without `trim` the length is kept as well.
std::string StripToNumericText(std::string_view text, bool trim);

// True when a zero stands before another digit at the start of the text, after an optional
// minus ("007", "00.5", "-01"): an identifier that a number would not give back as written.
// "0" and "0.5" are numbers like any other.
bool HasLeadingZero(std::string_view text);

// The pieces between separators; the remainder after the last separator is always added,
// even when empty, so "a:b:" gives three pieces and "" gives one.
TStringList SplitText(std::string_view text, char separator);
// The pieces of the text between runs of blanks and tabs, none empty.
std::vector<std::string> SplitAtBlanks(std::string_view text);
// The size of the file in bytes; 0 when it cannot be examined (missing, a folder).
std::int64_t GetFileSize64(const std::string& path);
// The size as "%.2f bytes", "%.2f KB" ... "%.2f EB", dividing by 1024 while at least 1024.
std::string FormatFileSize(const std::string& path);
// The text as wide characters, read as the program reads every 8-bit text (UTF-8 when
// valid, else Windows-1252).
QString NewWideText(const std::string& text);
// The text's own zero-terminated characters, valid while the text lives unchanged.
inline const char* TextToChars(const std::string& text) {
    return text.c_str();
}

// The nearest whole number, halves away from below: 2.5 gives 3, -2.5 gives -2, -2.6 gives
// -3. The largest doubles (and beyond) come back as they are.
double RoundHalfUp(double value);

// Julian day numbers. Only the date's year, month and day count; an invalid date counts as
// 1 January 1900. Dates up to 14 October 1582 use the Julian-calendar formula, later ones
// the Gregorian, so 15 October 1582 is 2299161 and 14 October 1582 is 2299170.
int DateToJulianDay(const QDate& date);
// Day within the year, 1 for 1 January.
int DateDayOfYear(const QDate& date);
// The date of a Julian day number, the inverse of DateToJulianDay: Julian-calendar fields up
// to day 2299160 (4 October 1582), Gregorian from 2299161; an invalid QDate when the result
// is no date of the years 1 to 9999 (or one QDate cannot hold, a Julian-only 29 February).
QDate JulianDayToDate(int julianDay);
