// The statistics of a column as texts: its number format, null text and field definition,
// and each statistic printed in that format.
#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/CommonDefs.h"
#include "foundation/PrintfC.h"
#include "foundation/StatsCalculator.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextCase.h"

namespace {

constexpr int kShortReportCount = StatsCalculator::StatNulls + 1;  // "sum" .. "nulls"
// Characters a definition name may not hold; blanks stay.
constexpr std::string_view kDfnBadNameChars = "//:*?<>|.!@#$%^&*()-+";

// A whole-number statistic printed with an integer format such as "%6d": the value truncated
// toward zero, at 64 bits, so large sums keep their digits; values no integer can hold are
// printed without decimals in the same width.
std::string IntegerStat(double value, const std::string& format) {
    constexpr double kInt64Limit = 9.2e18;
    const double v = std::trunc(value);
    if (std::isfinite(v) && std::fabs(v) < kInt64Limit) {
        std::string wide = format;
        wide.insert(wide.size() - 1, "ll");
        return PrintfC(wide.c_str(), static_cast<long long>(v));
    }
    std::string asFloat = format;
    asFloat.replace(asFloat.size() - 1, 1, ".0f");
    return PrintfC(asFloat.c_str(), v);
}

}  // namespace

// Digits after the point of the exponent form: one less than the most significant digits
// of any text, since the form keeps one digit before the point; 17 significant digits give
// back every double.
int StatsCalculator::ExponentDecimals() const {
    constexpr int kMaxDecimals = 16;
    return std::clamp(shape.significant - 1, 1, kMaxDecimals);
}

int StatsCalculator::ValueWidth() const {
    // "d." then the decimals, then "E+dd" or "E+ddd".
    constexpr int kExponentFormExtra = 6;
    if (ExponentFormat()) {
        return (shape.negative ? 1 : 0) + ExponentDecimals() + kExponentFormExtra +
               (shape.wideExponent ? 1 : 0);
    }
    // The text width stands in where no number text was taken (values given as numbers).
    const int whole = shape.wholeWidth > 0 ? shape.wholeWidth : width;
    if (floats > 0)
        return whole + 1 + decimals;
    return whole;
}

int StatsCalculator::NullWidth() const {
    // "-9.<d nines>E+99" in exponent form. A fixed-point or integer null has one digit more
    // than the longest value, so that it never equals a value of the column.
    constexpr int kExponentNullExtra = 7;
    if (ExponentFormat())
        return ExponentDecimals() + kExponentNullExtra;
    return ValueWidth() + 1;
}

int StatsCalculator::FieldWidth() const {
    if (TextColumn())
        return width + 2;
    return std::max(ValueWidth(), NullWidth()) + 1;
}

std::string StatsCalculator::FormatCode() {
    if (TextColumn()) {
        kind = 2;
        return PrintfC("A%d", width + 2);
    }
    if (floats > 0) {
        kind = 1;
        if (ExponentFormat())
            return PrintfC("E%d.%d", FieldWidth(), ExponentDecimals());
        return PrintfC("F%d.%d", FieldWidth(), decimals);
    }
    if (ints > 0) {
        kind = 0;
        return PrintfC("I%d", FieldWidth());
    }
    return "";
}

std::string StatsCalculator::PrintfFormat() {
    FormatCode();
    switch (kind) {
        case 0:
            return PrintfC("%s%d%s", "%", FieldWidth(), "d");
        case 1:
            if (ExponentFormat())
                return PrintfC("%s%d.%dE", "%", FieldWidth(), ExponentDecimals());
            return PrintfC("%s%d.%df", "%", FieldWidth(), decimals);
        default:
            return PrintfC(" %s%d%s", "%-", width + 1, "s");
    }
}

std::string StatsCalculator::NullText() {
    if (TextColumn()) {
        kind = 2;
        return "";
    }
    if (floats > 0) {
        kind = 1;
        if (ExponentFormat())
            return "-9." + std::string(static_cast<std::size_t>(ExponentDecimals()), '9') + "E+99";
        const int whole = std::max(NullWidth() - decimals - 2, 1);
        return "-" + std::string(static_cast<std::size_t>(whole), '9') + "." +
               std::string(static_cast<std::size_t>(std::max(decimals, 0)), '9');
    }
    if (ints > 0) {
        kind = 0;
        return "-" + std::string(static_cast<std::size_t>(NullWidth() - 1), '9');
    }
    return "";
}

std::string StatsCalculator::StatText(int number) {
    const std::string format = PrintfFormat();
    // A calculator given numbers rather than texts (a grid's, a polygon's cells) has no
    // width or decimals to print with: its own format would round 0.43 to "0". Its numbers
    // print with every digit they hold; a figure taken from float cells as that float.
    const bool numbersOnly = kind == 1 && width == 0;
    auto numberText = [&](double v, bool fromCells) {
        if (fromCells && m_floatCells)
            return ShortestNumberText(static_cast<float>(v));
        return ShortestNumberText(v);
    };
    // "sum", "median", "min", "max" and "range" print in the column's own format.
    auto ownFormat = [&](double v, bool fromCells) {
        if (numbersOnly)
            return numberText(v, fromCells);
        if (kind == 1)
            return PrintfC(format.c_str(), v);
        if (kind == 2)
            return PrintfC("%.3f", v);
        return IntegerStat(v, format);
    };
    // "sd", "cv" and "mean" print in the column's format only for floats.
    auto spreadFormat = [&](double v) {
        if (numbersOnly)
            return numberText(v, false);
        if (kind == 1)
            return PrintfC(format.c_str(), v);
        return PrintfC("%.3f", v);
    };
    switch (number) {
        case 0:
            return ownFormat(GetSum(), false);
        case 1:
            return spreadFormat(GetSD());
        case 2:
            return spreadFormat(GetCV());
        case 3:
            return spreadFormat(GetMean());
        case 4: {
            // The middle of an even count of integers may fall between two of them: it
            // keeps its half, in the column's float form.
            const double middle = GetMedian();
            if (kind == 0 && std::isfinite(middle) && middle != std::trunc(middle))
                return PrintfC(PrintfC("%%%d.%df", FieldWidth(), std::max(decimals, 1)).c_str(),
                               middle);
            return ownFormat(middle, true);
        }
        case 5:
            return GetCount() == 0 ? std::string() : ownFormat(GetMin(), true);
        case 6:
            return GetCount() == 0 ? std::string() : ownFormat(GetMax(), true);
        case 7:
            return GetCount() == 0 ? std::string() : ownFormat(Range(), true);
        case 8:
            return PrintfC("%d", GetOutliers());
        case 9:
            return PrintfC("%d", GetCount());
        case 10:
            return PrintfC("%d", GetNulls());
        case 11:
            return PrintfC("%d", added);
        case 12:
            return PrintfC("%d", width);
        case 13:
            return PrintfC("%d", decimals);
        case 14:
            return PrintfC("%d", floats);
        case 15:
            return PrintfC("%d", ints);
        case 16:
            return PrintfC("%d", strings);
        case 17:
            return UpperCase(TypeNames[kind]);
        default:
            return "unknown!";
    }
}

std::unique_ptr<TStringList> StatsCalculator::Report(bool all) {
    auto report = std::make_unique<TStringList>();
    const int count = all ? StatNumbers : kShortReportCount;
    for (int i = 0; i < count; ++i) {
        const std::string text = StatText(i);
        report->Add(PrintfC("%-9s: %12s", StatsKeywords[i], text.c_str()));
    }
    return report;
}

std::string StatsCalculator::DfnDefinition(int number, const std::string& fieldName,
                                           const std::string& extra) {
    std::string clean = fieldName;
    for (char& c : clean) {
        // A control character, above all a line break from a quoted header cell, would end
        // the definition line inside the name and shift every field after it.
        if (kDfnBadNameChars.find(c) != std::string_view::npos ||
            static_cast<unsigned char>(c) < ' ')
            c = '_';
    }
    std::string line = PrintfC("DEFN %d ST=RECD,RT=;", number) + clean + ":" + FormatCode();
    const std::string nullText = NullText();
    // Declared as a keyword: GDF readers take a bare third part for a reading, not a null.
    if (!nullText.empty())
        line += ":NULL=" + nullText;
    if (!extra.empty())
        line += "," + extra;
    line += ",NAME=" + clean;
    return line;
}

FieldType StatsCalculator::GetFieldType() {
    constexpr int kChar = 1;
    constexpr int kInteger = 2;
    constexpr int kDecimal = 4;
    constexpr int kFloat = 5;
    FieldType field;
    if (TextColumn()) {
        field.type = kChar;
    } else if (ExponentFormat()) {
        // A decimal field of the column's text width would round 2.1e-05 to 0.0.
        field.type = kFloat;
    } else if (floats > 0) {
        field.type = kDecimal;
    } else if (ints > 0) {
        field.type = kInteger;
    } else {
        // Nothing was counted: a one-character text field holds whatever comes later.
        field.type = kChar;
    }
    field.SetName(name);
    field.width = field.type == kChar ? std::max(width, 1) : width;
    // Written with the column's decimals, an integer text of a decimal column ("3000000000")
    // takes a point and decimals more than its text's width.
    if (field.type == kDecimal)
        field.width = std::max(width, ValueWidth());
    field.precision = decimals;
    return field;
}
