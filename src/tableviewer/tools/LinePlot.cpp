/*
 * Fills a chart with line series of a grid's columns, plotted against an X column or against the
 * row number. PlotLines clears the chart, works out the rows to read and how many series to make,
 * and has MakeSeries create them: Y items go on the left axis and second items on the right. One
 * of four fillers then adds the points: by date, as sum and difference, column by column, or group
 * by group. They share a Filler, which reads cells as doubles and decides which values are
 * missing; a missing X or Y breaks the line instead of joining across the gap.
 */
#include "tableviewer/tools/LinePlot.h"

#include <vector>

#include "foundation/ChartHelpers.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/DateCells.h"
#include "grid/COLOURS.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/tools/BrokenLine.h"

namespace {

constexpr TColor kDifferenceColour = 0x00FF00;  // green

// Ties a created series to the grid column it plots; in individual mode it also points into the
// caller's options' groups, so it is only valid while those options live.
struct Made {
    TChartSeries* series;
    int column;
    const LinePlotGroup* group;  // Individual mode only
};

// Tag records the source column on the series; dateX makes the series read its X values as
// date-times.
TChartSeries* NewSeries(TChart& chart, const std::string& title, TColor colour, TVertAxis axis,
                        int column, bool dateX) {
    auto* series = chart.AddNewSeries<TLineSeries>();
    series->Title = title;
    series->SeriesColor = colour;
    series->LinePen.Width = kLinePlotPenWidth;
    series->VertAxis = axis;
    series->Tag = column;
    series->XValuesDateTime = dateX;
    return series;
}

// Holds references to the options and the grid, so it must not outlive either; PlotLines builds it
// on a local copy whose xColumn is -1 when there is no usable X column.
class Filler {
  public:
    Filler(const LinePlotOptions& o, const TStringGrid& grid, float tableNull)
        : m_o(o), m_grid(grid), m_null(tableNull) {}

    // What the statistics leave out (IsLeftOutValue), and a cell that is no number.
    bool Missing(double v, int column) const {
        // A cell that is not a number reads as NoDataValue through Cell, so it is caught here
        // before the null checks.
        if (IsFloatNull(v, NoDataValue))
            return true;
        const auto& declared = m_o.declaredNulls;
        // Only a column inside the declared-null list uses its own declared null; the row-number X
        // (column -1) uses none and is tested against the table null alone.
        const bool declares = column >= 0 && static_cast<std::size_t>(column) < declared.size();
        return IsLeftOutValue(v, m_null,
                              declares ? declared[static_cast<std::size_t>(column)] : std::nullopt);
    }
    // In double: map coordinates keep their decimals.
    double Cell(int column, int row) const {
        return TextToDouble(m_grid.CellView(column, row), NoDataValue);
    }
    // X of a row: the row number without an X column.
    double X(int row) const { return m_o.xColumn < 0 ? row : Cell(m_o.xColumn, row); }
    // end is exclusive; a missing X or Y at a row adds no point and breaks the line there.
    void Rows(int first, int end, TChartSeries& series, int column) const {
        BrokenLine line(series);
        for (int r = first; r < end; ++r) {
            const double x = X(r);
            const double y = Cell(column, r);
            if (!Missing(x, m_o.xColumn) && !Missing(y, column))
                line.Add(x, y);
            else
                line.Skip();
        }
    }

  private:
    const LinePlotOptions& m_o;
    const TStringGrid& m_grid;
    float m_null;
};

// The rows a plot reads: from the first data row, or the filter group's rows alone.
struct RowSpan {
    int first;
    int end;
};

// A negative first data row is read from row 0. In filter mode only the first group's rows are
// read, and its lastRow is inclusive: rows 10..14 give end 15.
RowSpan PlottedRows(const LinePlotOptions& o, const TStringGrid& grid) {
    RowSpan rows{o.firstDataRow < 0 ? 0 : o.firstDataRow, grid.RowCount()};
    if (o.grouping == lgFilter && !o.groups.empty()) {
        rows.first = o.groups.front().firstRow;
        rows.end = o.groups.front().lastRow + 1;
    }
    return rows;
}

// The series made for a plot: one per column (per group in individual mode), and the sum and
// difference of two columns in sum mode.
struct Lines {
    std::vector<Made> made;
    TChartSeries* sum = nullptr;
    TChartSeries* difference = nullptr;
    int count = 0;
};

Lines MakeSeries(const LinePlotOptions& o, TChart& chart, const COLOURS& colours, int perColumn,
                 bool sumMode) {
    const bool individual = o.grouping == lgIndividual;
    Lines lines;
    auto makeColumn = [&](const LinePlotItem& item, TVertAxis axis, bool dashed) {
        for (int g = 0; g < perColumn; ++g) {
            // The count is raised before the lookup, so series take colours 1..count, matching
            // SetRange in PlotLines. With two Y items, one second item and three groups there are
            // 9 series, numbered in item order with each item's groups together.
            ++lines.count;
            TChartSeries* series = NewSeries(chart, item.name, colours.Lookup(lines.count, false),
                                             axis, item.column, o.dateX);
            if (dashed)
                series->LinePen.Style = psDash;
            lines.made.push_back(
                Made{series, item.column,
                     individual ? &o.groups[static_cast<std::size_t>(g)] : nullptr});
        }
    };
    for (const LinePlotItem& item : o.yItems) {
        makeColumn(item, aLeftAxis, false);
        // Each item overwrites the axis title, so the left axis ends up named for the last Y item
        // (and likewise the right axis below).
        chart.LeftAxis.Title = item.name;
    }
    // The sum and difference series are not counted in lines.count, and their fixed black and
    // green stay outside the palette.
    if (sumMode) {
        lines.sum =
            NewSeries(chart, o.yItems[0].name, clBlack, aLeftAxis, o.yItems[0].column, o.dateX);
    }
    for (const LinePlotItem& item : o.secondItems) {
        makeColumn(item, aRightAxis, o.dashSecondary);
        chart.RightAxis.Title = item.name;
    }
    if (sumMode) {
        lines.difference = NewSeries(chart, o.secondItems[0].name, kDifferenceColour, aRightAxis,
                                     o.secondItems[0].column, o.dateX);
        chart.RightAxis.Title = o.secondItems[0].name;
    }
    return lines;
}

// Dates on X: a row whose X cell is no date is left out, and breaks the lines as a missing
// reading does.
void FillByDate(const LinePlotOptions& o, const TStringGrid& grid, const Filler& fill,
                const Lines& lines, RowSpan rows) {
    std::vector<BrokenLine> series;
    for (const Made& m : lines.made)
        series.emplace_back(*m.series);
    for (int r = rows.first; r < rows.end; ++r) {
        double x = 0.0;
        // A row whose X cell is no date breaks every series at once.
        const bool dated = CellToDateTime(grid.CellView(o.xColumn, r), x);
        for (std::size_t k = 0; k < lines.made.size(); ++k) {
            const Made& m = lines.made[k];
            const double y = dated ? fill.Cell(m.column, r) : NoDataValue;
            if (dated && !fill.Missing(y, m.column))
                series[k].Add(x, y);
            else
                series[k].Skip();
        }
    }
}

// The sum and difference of the two columns, with the columns themselves when asked for; the
// axes carry the sum's and difference's names, or none when all four share them.
void FillSumAndDifference(const LinePlotOptions& o, TChart& chart, const Filler& fill,
                          const Lines& lines, RowSpan rows) {
    // Sum mode reaches here only when perColumn is 1, so made holds exactly the Y series and then
    // the second series.
    const Made& first = lines.made[0];
    const Made& second = lines.made[1];
    const std::string& yName = o.yItems[0].name;
    const std::string& y2Name = o.secondItems[0].name;
    lines.sum->Title = yName + " + " + y2Name;
    lines.difference->Title = yName + " - " + y2Name;
    const bool originals = o.sums == lsAddSubWithOriginals;
    // Without originals, the two column series get no points and are hidden from the legend, so
    // only the sum and difference show.
    if (!originals) {
        chart.LeftAxis.Title = lines.sum->Title;
        chart.RightAxis.Title = lines.difference->Title;
    } else {
        for (TChartSeries* s : {first.series, second.series, lines.sum, lines.difference})
            s->VertAxis = aBothVertAxis;
        chart.LeftAxis.Title.clear();
        chart.RightAxis.Title.clear();
    }
    first.series->ShowInLegend = originals;
    second.series->ShowInLegend = originals;
    BrokenLine sum(*lines.sum);
    BrokenLine difference(*lines.difference);
    BrokenLine firstLine(*first.series);
    BrokenLine secondLine(*second.series);
    // A row missing any of X, Y or Y2 breaks all four lines together, so the sum and difference
    // never join across a gap that either column has. Y 5 and Y2 3 give sum 8 and difference 2.
    for (int r = rows.first; r < rows.end; ++r) {
        const double x = fill.X(r);
        const double y = fill.Cell(first.column, r);
        const double y2 = fill.Cell(second.column, r);
        if (fill.Missing(x, o.xColumn) || fill.Missing(y, first.column) ||
            fill.Missing(y2, second.column)) {
            for (BrokenLine* line : {&sum, &difference, &firstLine, &secondLine})
                line->Skip();
            continue;
        }
        sum.Add(x, y + y2);
        difference.Add(x, y - y2);
        if (originals) {
            firstLine.Add(x, y);
            secondLine.Add(x, y2);
        }
    }
}

// Every column over the same rows: X read once for all the columns.
void FillColumns(const LinePlotOptions& o, const Filler& fill, const Lines& lines, RowSpan rows) {
    std::vector<double> xs;
    // The guard keeps an empty or inverted span from turning into a huge unsigned reserve.
    xs.reserve(rows.end > rows.first ? static_cast<std::size_t>(rows.end - rows.first) : 0);
    for (int r = rows.first; r < rows.end; ++r)
        xs.push_back(fill.X(r));
    for (const Made& m : lines.made) {
        m.series->Reserve(static_cast<int>(xs.size()));
        BrokenLine line(*m.series);
        for (int r = rows.first; r < rows.end; ++r) {
            const double x = xs[static_cast<std::size_t>(r - rows.first)];
            const double y = fill.Cell(m.column, r);
            if (!fill.Missing(x, o.xColumn) && !fill.Missing(y, m.column))
                line.Add(x, y);
            else
                line.Skip();
        }
    }
}

// Individual mode: each series over its own group's rows, named for the group.
void FillGroups(const Filler& fill, const Lines& lines) {
    for (const Made& m : lines.made) {
        // A series titled "Temp" for group "A" becomes "Temp (A)", and it reads only that group's
        // inclusive row range.
        m.series->Title = m.series->Title + " (" + m.group->text + ")";
        fill.Rows(m.group->firstRow, m.group->lastRow + 1, *m.series, m.column);
    }
}

}  // namespace

int PlotLines(const LinePlotOptions& o, const TStringGrid& grid, float tableNull, TChart& chart) {
    RemoveTrendLine(&chart);
    chart.BottomAxis.Title = "Sample";
    // An X column outside the grid is treated as none: the copy gets xColumn -1, so X becomes the
    // row number.
    const bool hasX = o.xColumn >= 0 && o.xColumn < grid.ColCount();
    LinePlotOptions options = o;
    if (!hasX)
        options.xColumn = -1;
    ClearChart(&chart);
    const RowSpan rows = PlottedRows(o, grid);
    const bool individual = o.grouping == lgIndividual;
    const LinePlotGroup* group = o.groups.empty() ? nullptr : &o.groups.front();
    const int columns = static_cast<int>(o.yItems.size() + o.secondItems.size());
    const int perColumn = individual ? static_cast<int>(o.groups.size()) : 1;
    // Each column gets one series per group in individual mode, otherwise one. The palette is
    // ranged before the zero-count return, so it is ready even when nothing is plotted.
    const int count = columns * perColumn;
    COLOURS colours(o.rainbow ? luRainbow : luPseudo, false);
    colours.SetRange(1.0f, static_cast<float>(count));
    if (count == 0)
        return 0;
    // Sum mode needs exactly one Y item and one second item; with more of either, sums is ignored.
    const bool sumMode = o.yItems.size() == 1 && o.secondItems.size() == 1 && o.sums != lsNone;
    chart.Title.Caption = o.fileName;
    chart.HelpKeyword.clear();
    if (o.grouping == lgFilter && !o.groupColumnName.empty() && group)
        chart.Title.Caption += "  (Filter on " + o.groupColumnName + " = " + group->text + ")";

    const Lines lines = MakeSeries(o, chart, colours, perColumn, sumMode);
    chart.BottomAxis.Title = hasX ? o.xName : "Series";

    const Filler fill(options, grid, tableNull);
    // Dates on X without a usable X column leave the series made but empty.
    if (o.dateX) {
        if (hasX)
            FillByDate(o, grid, fill, lines, rows);
    } else if (sumMode && lines.made.size() == 2) {
        FillSumAndDifference(o, chart, fill, lines, rows);
    } else if (!individual) {
        FillColumns(o, fill, lines, rows);
    } else {
        FillGroups(fill, lines);
    }
    // The result counts the column series only, not the sum and difference.
    return lines.count;
}
