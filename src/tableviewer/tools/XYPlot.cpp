/*
 * Draws a scatter plot of two grid columns into a chart series. PlotXY checks the X and Y columns,
 * sets titles and pointer looks, and works out the rows to visit from the filter options (SpanOf)
 * and the null values from the loaded table. It then hands the work to one of three plotters:
 * dates on X, plain red/black points, or points coloured from a third column through PlotColours.
 * Every plotter records the rows it drew; the coloured one also fills the legend, range texts and
 * colour table in the result, which FillXYLegendGrid later writes into a two-column grid. The
 * distinct-value list is kept in the caller's DistinctCache, so it survives between plots of the
 * same colour column.
 */
#include "tableviewer/tools/XYPlot.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>

#include "foundation/ChartHelpers.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/DateCells.h"
#include "foundation/FileGrid.h"
#include "foundation/StatsCalculator.h"
#include "foundation/StatsFieldText.h"
#include "grid/COLOURS.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/TextCase.h"
#include "platform/graphics/TStringGrid.h"

namespace {

// Points of the plain plot: the chosen rows and, with Highlight, the others.
constexpr TColor kMatchColour = 0x0000FF;  // red
constexpr TColor kOtherColour = 0;         // black
// The outlier factor of the statistics made from the grid when no table is loaded.
constexpr float kGridStatsOutlierFactor = 3.0f;

// Marked transparent so that, together with std::equal_to<>, the legend map can be searched with a
// string_view and no temporary string; string and view keys hash through the same
// std::hash<string_view>, so both kinds of lookup agree.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};

// The rows to visit and which of them count as chosen.
struct RowSpan {
    // Rows first up to but not including end.
    int first = 0;
    int end = 0;
    // When set, a row counts as chosen only if its label equals matchText ignoring case.
    bool match = false;
    std::string matchText;
};

// Later rules override earlier ones. Example: filter with a value chosen on rows 10..20 gives
// first 10, end 21. "Un Sorted" (which needs a label column) and "Highlight" instead visit the
// whole grid and choose by label. With Highlight and no value chosen, matchText is "", so only
// rows with an empty label count.
RowSpan SpanOf(const XYPlotOptions& o, const TStringGrid& grid) {
    RowSpan span{o.firstDataRow, grid.RowCount(), false, {}};
    if (o.filter && o.filterChosen) {
        span.first = o.filterFirstRow;
        span.end = o.filterLastRow + 1;
    }
    if (o.filter && o.unsorted && o.filterChosen && o.lineColumn >= 0) {
        span = RowSpan{o.firstDataRow, grid.RowCount(), true, o.filterText};
    }
    if (o.highlight && o.filter) {
        span = RowSpan{o.firstDataRow, grid.RowCount(), true, o.filterChosen ? o.filterText : ""};
    }
    return span;
}

// What the X and Y columns hold in place of a value: the table's null, and the null each
// column's definition declares (a GDF table's), if any.
struct XYNulls {
    float table = NullValue;
    std::optional<double> x;
    std::optional<double> y;
};

// What the statistics leave out (IsLeftOutValue), and a cell that is no number.
bool Missing(double value, float tableNull, const std::optional<double>& declared) {
    // kXYNoValue is what TextToDouble returns for a cell that is not a number, so such cells count
    // as missing along with nulls.
    return IsFloatNull(value, kXYNoValue) || IsLeftOutValue(value, tableNull, declared);
}

// The row's X and Y, in double: a northing keeps its decimals. False when either is missing.
bool ReadXY(const XYPlotOptions& o, const TStringGrid& grid, int row, const XYNulls& nulls,
            double& x, double& y) {
    x = TextToDouble(grid.CellView(o.xColumn, row), kXYNoValue);
    y = TextToDouble(grid.CellView(o.yColumn, row), kXYNoValue);
    return !Missing(x, nulls.table, nulls.x) && !Missing(y, nulls.table, nulls.y);
}

// Empty when there is no label column or it is outside the grid; with `match` set, an empty label
// then matches only an empty matchText.
std::string_view LabelOf(const XYPlotOptions& o, const TStringGrid& grid, int row) {
    return o.lineColumn >= 0 && o.lineColumn < grid.ColCount() ? grid.CellView(o.lineColumn, row)
                                                               : std::string_view();
}

// Only span.first is used: the rows run to the grid's end, and the filter's end row and label
// match are ignored. Rows whose X cell does not parse as a date are skipped, and every point is
// drawn in the match colour.
void PlotDates(const XYPlotOptions& o, const TStringGrid& grid, const XYNulls& nulls, int first,
               TChartSeries& series, XYPlotResult& result) {
    for (int r = first; r < grid.RowCount(); r += o.step) {
        double x = 0.0;
        if (!CellToDateTime(grid.CellView(o.xColumn, r), x))
            continue;
        const double y = TextToDouble(grid.CellView(o.yColumn, r), kXYNoValue);
        if (Missing(y, nulls.table, nulls.y))
            continue;
        series.AddXY(x, y, std::string(LabelOf(o, grid, r)), kMatchColour);
        result.plottedRows.push_back(r);
    }
}

// Example: Highlight with "A" chosen draws label "A" red and "B" black; without Highlight the "B"
// rows are skipped.
void PlotPlain(const XYPlotOptions& o, const TStringGrid& grid, const XYNulls& nulls,
               const RowSpan& span, TChartSeries& series, XYPlotResult& result) {
    for (int r = span.first; r < span.end; r += o.step) {
        double x = 0.0;
        double y = 0.0;
        if (!ReadXY(o, grid, r, nulls, x, y))
            continue;
        const std::string_view label = LabelOf(o, grid, r);
        TColor colour = kMatchColour;
        if (span.match && !SameText(label, span.matchText)) {
            if (!o.highlight)
                continue;
            colour = kOtherColour;
        }
        series.AddXY(x, y, std::string(label), colour);
        result.plottedRows.push_back(r);
    }
}

// The distinct texts of a grid column from `firstRow`, non-empty, in byte order.
std::unique_ptr<TStringList> GridDistinct(const TStringGrid& grid, int column, int firstRow) {
    // The map sorts the texts bytewise and collapses duplicates.
    std::map<std::string, int> texts;
    for (int r = firstRow; r < grid.RowCount(); ++r) {
        const std::string_view cell = grid.CellView(column, r);
        if (!cell.empty())
            texts.emplace(std::string(cell), r);
    }
    auto list = std::make_unique<TStringList>();
    for (const auto& entry : texts)
        list->Add(entry.first);
    return list;
}

void PlotColoured(const XYPlotOptions& o, const TStringGrid& grid, FileGrid* table,
                  const XYNulls& nulls, const RowSpan& span, TChartSeries& series,
                  DistinctCache distinct, XYPlotResult& result) {
    const int column = o.colourColumn;
    std::unique_ptr<StatsCalculator> own;
    // The table's own statistics are used when present; otherwise a calculator is built from the
    // grid cells of the visited rows only.
    StatsCalculator* stats = table ? table->ColumnStats(column) : nullptr;
    if (!stats) {
        own = std::make_unique<StatsCalculator>(kGridStatsOutlierFactor);
        own->LoadColumn(grid.Cols[column].ToList(), span.first, span.end);
        stats = own.get();
    }
    const double statMin = stats->GetMin();
    const double statMax = stats->GetMax();
    result.colours =
        std::make_unique<PlotColours>(o.rainbow ? luRainbow : luPseudo, o.invertColours);
    PlotColours& colours = *result.colours;
    // The range may be set up to three times, and the last call wins: the statistics' min/max,
    // then 0..count for distinct values, then the user's texts in mode 2 (a text that does not
    // parse falls back to the statistic).
    colours.SetPlotRange(statMin, statMax);

    std::unordered_map<std::string, int> positions;
    if (o.distinct) {
        // DistinctCache holds references, so this rebuild lands in the caller's storage even
        // though the cache was passed by value.
        if (!distinct.values || distinct.column != column) {
            distinct.values = table ? table->UniqueValues(column, o.firstDataRow)
                                    : GridDistinct(grid, column, o.firstDataRow);
            distinct.column = column;
        }
        for (int i = 0; i < distinct.values->Count(); ++i)
            positions.emplace((*distinct.values)[i], i);
        // Each distinct text maps to its list index, so colours spread evenly over the values; a
        // text not in the list is looked up as -1.
        colours.SetPlotRange(0.0, distinct.values->Count());
    }
    result.widestText = WidestValueText(*stats);
    if (o.rangeMode == 0) {
        result.minText = stats->StatText(StatsCalculator::StatMin);
        result.maxText = stats->StatText(StatsCalculator::StatMax);
    } else if (o.rangeMode == 2) {
        colours.SetPlotRange(TextToDouble(o.minText, statMin), TextToDouble(o.maxText, statMax));
    }

    // Looked up once per point: hashed here, put in text order at the end.
    std::unordered_map<std::string, TColor, TextHash, std::equal_to<>> legend;
    // Enough capacity for every visited row: rows 1..100 with step 10 reserve 100/10+1 = 11 slots
    // for 10 rows.
    series.Reserve(span.end > span.first ? (span.end - span.first) / o.step + 1 : 0);
    for (int r = span.first; r < span.end; r += o.step) {
        double x = 0.0;
        double y = 0.0;
        if (!ReadXY(o, grid, r, nulls, x, y))
            continue;
        const std::string_view label = LabelOf(o, grid, r);
        // Unlike the plain plot, rows that are not chosen are skipped even with Highlight.
        if (span.match && !SameText(label, span.matchText))
            continue;
        const std::string_view text = grid.CellView(column, r);
        TColor colour = 0;
        if (o.distinct) {
            const auto found = positions.find(std::string(text));
            colour = colours.PlotLookup(found == positions.end() ? -1.0 : found->second);
        } else {
            // An empty cell, and a text in a column of numbers, have no colour value: black.
            const double value = stats->RangeValue(text, kXYNoValue);
            // These values get colour 0 instead of a lookup.
            if (!IsFloatNull(value, kXYNoValue) && !IsFloatNull(value, kXYMissingColourValue) &&
                !IsLeftOutValue(value, nulls.table))
                colour = colours.PlotLookup(value);
        }
        series.AddXY(x, y, std::string(label), colour);
        result.plottedRows.push_back(r);
        // Keyed by the colour cell's text; a text that repeats keeps the colour of its last point.
        const auto entry = legend.find(text);
        if (entry == legend.end())
            legend.emplace(std::string(text), colour);
        else
            entry->second = colour;
    }
    result.legend.assign(legend.begin(), legend.end());
    // The hash order is replaced by byte order of the text.
    std::sort(result.legend.begin(), result.legend.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    colours.Name = o.colourName;
}

}  // namespace

// When X or Y is outside the grid, it returns with plotted false and leaves the chart and series
// untouched.
XYPlotResult PlotXY(const XYPlotOptions& o, const TStringGrid& grid, FileGrid* table, TChart& chart,
                    TChartSeries& series, DistinctCache distinct) {
    XYPlotResult result;
    if (o.xColumn < 0 || o.xColumn >= grid.ColCount() || o.yColumn < 0 ||
        o.yColumn >= grid.ColCount())
        return result;
    result.plotted = true;
    chart.Title.Caption = o.xName + " . " + o.yName;
    // The trend line's fit keeps the plain title aside; a new plot brings a new one.
    chart.HelpKeyword.clear();
    series.Clear();
    series.Pointer.Style = static_cast<TSeriesPointerStyle>(o.pointerStyle);
    chart.BottomAxis.Title = o.xName;
    chart.LeftAxis.Title = o.yName;
    const RowSpan span = SpanOf(o, grid);
    XYNulls nulls;
    if (table) {
        nulls.table = table->cellNull;
        nulls.x = table->DeclaredNull(o.xColumn);
        nulls.y = table->DeclaredNull(o.yColumn);
    }
    series.XValuesDateTime = o.dateX;
    series.MarksVisible = o.showLabels;
    series.Pointer.HorizSize = o.symbolWidth;
    series.Pointer.VertSize = o.symbolHeight;
    KeepSymbolsOffFrame(chart, series);
    // A step below 1 becomes 1 and is passed to the plotters in a copy of the options, so their `r
    // += o.step` loops always advance.
    const int step = o.step < 1 ? 1 : o.step;
    XYPlotOptions stepped = o;
    stepped.step = step;
    if (o.dateX) {
        PlotDates(stepped, grid, nulls, span.first, series, result);
    } else if (o.colourColumn < 0 || o.colourColumn >= grid.ColCount()) {
        PlotPlain(stepped, grid, nulls, span, series, result);
    } else {
        result.coloured = true;
        PlotColoured(stepped, grid, table, nulls, span, series, distinct, result);
    }
    return result;
}

void FillXYLegendGrid(const XYPlotResult& result, TStringGrid& legendGrid) {
    // At least two rows, a header and one data row: with no entries, row 1 is blanked below; with
    // one entry, the loop fills it.
    const int rows = result.legend.size() > 1 ? static_cast<int>(result.legend.size()) + 1 : 2;
    legendGrid.SetColCount(2);
    legendGrid.SetRowCount(rows);
    legendGrid.SetFixedRows(1);
    legendGrid.SetCell(1, 1, "");
    legendGrid.SetCell(0, 1, "");
    for (std::size_t i = 0; i < result.legend.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        legendGrid.SetCell(0, row, result.legend[i].first);
        // The colour is written as its integer value in decimal.
        legendGrid.SetCell(1, row, std::to_string(static_cast<int>(result.legend[i].second)));
    }
    legendGrid.SetCell(0, 0, "Values: (" + std::to_string(result.legend.size()) + ")");
    legendGrid.SetCell(1, 0, "Colour");
}
