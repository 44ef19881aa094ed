#include "tableviewer/tools/MultiXY.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FieldType.h"
#include "foundation/FileGrid.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextCase.h"
#include "tableviewer/tools/PlotColours.h"

namespace {

// `value` through a printf format with one precision argument, however long the text.
std::string FormattedNumber(const char* format, int precision, double value) {
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, format, precision, value);
    return text;
}

constexpr float kMissingColourValue = -99999.9f;
// What a text that is no number reads as, so that no number is taken for it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr TColor kNullColour = 0xFFFFFF;  // white on the white chart
// Induced-polarisation ranges: percent differences and Z scores.
constexpr double kPercentDifferenceRange = 20.0;
constexpr double kZScoreRange = 4.0;
// The floating window's margin: at most this many data units, at most this part of the range.
constexpr double kWindowMarginUnits = 20.0;
constexpr double kWindowMarginShare = 0.05;

bool Has(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

}  // namespace

void SetMultiXYColours(PlotColours& colours, const std::string& name, const MultiXYColourOptions& o,
                       FileGrid& table, int column) {
    colours.Select(o.rainbow ? luRainbow : luPseudo, false);
    double range = 0.0;
    if (o.defaultRanges && (Has(name, "rho(%dif") || Has(name, "phz(%dif"))) {
        range = kPercentDifferenceRange;
    } else if (o.defaultRanges && (Has(name, "phz(Z") || Has(name, "rho(Z"))) {
        range = kZScoreRange;
    }
    if (range > 0.0) {
        colours.SetPlotRange(o.absolute ? 0.0 : -range, range);
    } else {
        if (o.defaultRanges && name.rfind("rho", 0) == 0)
            colours.BuildPseudoInv();
        double min = 0.0;
        double max = 0.0;
        table.CalculateStats(column);
        if (StatsCalculator* stats = table.ColumnStats(column)) {
            min = stats->GetMin();
            max = stats->GetMax();
        }
        if (o.absolute)
            colours.SetPlotRange(0.0, std::max(std::fabs(min), std::fabs(max)));
        else
            colours.SetPlotRange(min, max);
    }
    colours.Name = name;
}

std::string MultiXYValueText(const FileGrid& table, int column, double value) {
    // A definition column can stand for several table columns (an array field): formats are
    // taken only where they match the table's columns one to one.
    const TStringList* formats = table.columnFormats.get();
    if (formats && formats->Count() == table.columnCount && column >= 0 &&
        column < formats->Count()) {
        if (const auto* type = dynamic_cast<const FieldType*>(formats->Objects(column))) {
            const std::size_t start = type->format.find_first_not_of(' ');
            const char kind = start == std::string::npos
                                  ? '\0'
                                  : static_cast<char>(std::toupper(
                                        static_cast<unsigned char>(type->format[start])));
            const char* format = kind == 'F' ? "%.*f" : kind == 'E' ? "%.*E" : nullptr;
            if (kind == 'I')
                return FormattedNumber("%.*f", 0, value);
            if (format)
                return FormattedNumber(format, std::max(type->precision, 0), value);
        }
    }
    return ShortestNumberText(value);
}

void FillMultiXYSeries(FileGrid& table, int xColumn, int yColumn, int first, int end, bool absolute,
                       const std::vector<MultiXYTarget>& targets) {
    const float tableNull = table.cellNull;
    // What the statistics leave out (IsLeftOutValue), and a cell that is no number.
    auto missing = [tableNull](double v, const std::optional<double>& declared) {
        return IsFloatNull(v, NoDataValue) || IsLeftOutValue(v, tableNull, declared);
    };
    const std::optional<double> xNull = table.DeclaredNull(xColumn);
    const std::optional<double> yNull = table.DeclaredNull(yColumn);
    const double nan = kNaN;
    std::vector<const StatsCalculator*> stats;
    for (const MultiXYTarget& t : targets) {
        t.data->Reserve(end > first ? end - first : 0);
        stats.push_back(table.ColumnStats(t.column));
    }
    for (int r = first; r < end; ++r) {
        const double x = table.CellAsFloat(xColumn, r);
        const double y = table.CellAsFloat(yColumn, r);
        const bool placed = !missing(x, xNull) && !missing(y, yNull);
        for (std::size_t k = 0; k < targets.size(); ++k) {
            const MultiXYTarget& t = targets[k];
            const std::string text = table.GetCell(t.column, r);
            // An empty cell, and a text in a column of numbers, have no colour value: they
            // are drawn as the nulls are.
            double value = stats[k] ? stats[k]->RangeValue(text, NoDataValue) : NoDataValue;
            // The label reads back as the value that coloured the point (the colour bar
            // takes it from there), and small values stay readable. A point without a
            // colour value shows its text, which marks nothing on the bar.
            std::string label;
            if (IsFloatText(text))
                label = MultiXYValueText(table, t.column, TextToDouble(text, value));
            else if (value == NoDataValue && std::isnan(TextToDouble(text, kNaN)))
                label = text;
            else
                label = ShortestNumberText(value);
            TColor colour = kNullColour;
            if (!IsFloatNull(value, NoDataValue) && !IsFloatNull(value, kMissingColourValue) &&
                !IsLeftOutValue(value, tableNull)) {
                if (absolute)
                    value = std::fabs(value);
                colour = t.colours->PlotLookup(value);
            }
            t.data->AddXY(placed ? x : nan, placed ? y : nan, label, colour);
        }
    }
}

bool MultiXYItemMatches(const std::string& item, const std::string& text) {
    return LowerCase(item).find(LowerCase(text)) != std::string::npos;
}

double FloatingWindowMargin(double range) {
    const double share = std::fabs(range) * kWindowMarginShare;
    return share > 0.0 && share < kWindowMarginUnits ? share : kWindowMarginUnits;
}
