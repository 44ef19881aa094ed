#include "tableviewer/tools/LinePlot.h"

#include "foundation/ChartHelpers.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/DateCells.h"
#include "grid/COLOURS.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/graphics/TStringGrid.h"

namespace {

constexpr TColor kDifferenceColour = 0x00FF00;  // green

struct Made {
    TChartSeries* series;
    int column;
    const LinePlotGroup* group;  // Individual mode only
};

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

class Filler {
  public:
    Filler(const LinePlotOptions& o, const TStringGrid& grid, float tableNull)
        : m_o(o), m_grid(grid), m_null(tableNull) {}

    // The markers are floats, compared as such (see IsFloatNull); a column's declared null
    // as the number it is.
    bool Missing(double v, int column) const {
        if (IsFloatNull(v, NoDataValue) || IsFloatNull(v, m_null))
            return true;
        const auto& declared = m_o.declaredNulls;
        return column >= 0 && static_cast<std::size_t>(column) < declared.size() &&
               declared[static_cast<std::size_t>(column)] &&
               v == *declared[static_cast<std::size_t>(column)];
    }
    // In double: map coordinates keep their decimals.
    double Cell(int column, int row) const {
        return TextToDouble(m_grid.CellView(column, row), NoDataValue);
    }
    // X of a row: the row number without an X column.
    double X(int row) const { return m_o.xColumn < 0 ? row : Cell(m_o.xColumn, row); }
    void Rows(int first, int end, TChartSeries& series, int column) const {
        for (int r = first; r < end; ++r) {
            const double x = X(r);
            const double y = Cell(column, r);
            if (!Missing(x, m_o.xColumn) && !Missing(y, column))
                series.AddXY(x, y);
        }
    }

  private:
    const LinePlotOptions& m_o;
    const TStringGrid& m_grid;
    float m_null;
};

}  // namespace

int PlotLines(const LinePlotOptions& o, const TStringGrid& grid, float tableNull, TChart& chart) {
    RemoveTrendLine(&chart);
    chart.BottomAxis.Title = "Sample";
    const bool hasX = o.xColumn >= 0 && o.xColumn < grid.ColCount();
    LinePlotOptions options = o;
    if (!hasX)
        options.xColumn = -1;
    ClearChart(&chart);
    int first = o.firstDataRow < 0 ? 0 : o.firstDataRow;
    int end = grid.RowCount();
    const bool individual = o.grouping == lgIndividual;
    const LinePlotGroup* group = o.groups.empty() ? nullptr : &o.groups.front();
    if (o.grouping == lgFilter && group) {
        first = group->firstRow;
        end = group->lastRow + 1;
    }
    const int columns = static_cast<int>(o.yItems.size() + o.secondItems.size());
    const int perColumn = individual ? static_cast<int>(o.groups.size()) : 1;
    const int count = columns * perColumn;
    COLOURS colours(o.rainbow ? luRainbow : luPseudo, false);
    colours.SetRange(1.0f, static_cast<float>(count));
    if (count == 0)
        return 0;
    const bool sumMode = o.yItems.size() == 1 && o.secondItems.size() == 1 && o.sums != lsNone;
    chart.Title.Caption = o.fileName;
    chart.HelpKeyword.clear();
    if (o.grouping == lgFilter && !o.groupColumnName.empty() && group)
        chart.Title.Caption += "  (Filter on " + o.groupColumnName + " = " + group->text + ")";

    std::vector<Made> made;
    int k = 0;
    TChartSeries* sum = nullptr;
    TChartSeries* difference = nullptr;
    auto makeColumn = [&](const LinePlotItem& item, TVertAxis axis, bool dashed) {
        for (int g = 0; g < perColumn; ++g) {
            ++k;
            TChartSeries* series =
                NewSeries(chart, item.name, colours.Lookup(k, false), axis, item.column, o.dateX);
            if (dashed)
                series->LinePen.Style = psDash;
            made.push_back(Made{series, item.column,
                                individual ? &o.groups[static_cast<std::size_t>(g)] : nullptr});
        }
    };
    for (const LinePlotItem& item : o.yItems) {
        makeColumn(item, aLeftAxis, false);
        chart.LeftAxis.Title = item.name;
    }
    if (sumMode)
        sum = NewSeries(chart, o.yItems[0].name, clBlack, aLeftAxis, o.yItems[0].column, o.dateX);
    for (const LinePlotItem& item : o.secondItems) {
        makeColumn(item, aRightAxis, o.dashSecondary);
        chart.RightAxis.Title = item.name;
    }
    if (sumMode) {
        difference = NewSeries(chart, o.secondItems[0].name, kDifferenceColour, aRightAxis,
                               o.secondItems[0].column, o.dateX);
        chart.RightAxis.Title = o.secondItems[0].name;
    }
    chart.BottomAxis.Title = hasX ? o.xName : "Series";

    const Filler fill(options, grid, tableNull);
    if (o.dateX) {
        if (!hasX)
            return k;
        for (int r = first; r < end; ++r) {
            double x = 0.0;
            if (!CellToDateTime(grid.CellView(o.xColumn, r), x))
                continue;
            for (const Made& m : made) {
                const double y = fill.Cell(m.column, r);
                if (!fill.Missing(y, m.column))
                    m.series->AddXY(x, y);
            }
        }
    } else if (sumMode && made.size() == 2) {
        const std::string& yName = o.yItems[0].name;
        const std::string& y2Name = o.secondItems[0].name;
        sum->Title = yName + " + " + y2Name;
        difference->Title = yName + " - " + y2Name;
        const bool originals = o.sums == lsAddSubWithOriginals;
        if (!originals) {
            chart.LeftAxis.Title = sum->Title;
            chart.RightAxis.Title = difference->Title;
        } else {
            for (TChartSeries* s : {made[0].series, made[1].series, sum, difference})
                s->VertAxis = aBothVertAxis;
            chart.LeftAxis.Title.clear();
            chart.RightAxis.Title.clear();
        }
        made[0].series->ShowInLegend = originals;
        made[1].series->ShowInLegend = originals;
        for (int r = first; r < end; ++r) {
            const double x = fill.X(r);
            const double y = fill.Cell(made[0].column, r);
            const double y2 = fill.Cell(made[1].column, r);
            if (fill.Missing(x, o.xColumn) || fill.Missing(y, made[0].column) ||
                fill.Missing(y2, made[1].column))
                continue;
            sum->AddXY(x, y + y2);
            difference->AddXY(x, y - y2);
            if (originals) {
                made[0].series->AddXY(x, y);
                made[1].series->AddXY(x, y2);
            }
        }
    } else if (!individual) {
        // X read once for all the columns.
        std::vector<double> xs;
        xs.reserve(end > first ? static_cast<std::size_t>(end - first) : 0);
        for (int r = first; r < end; ++r)
            xs.push_back(fill.X(r));
        for (const Made& m : made) {
            m.series->Reserve(static_cast<int>(xs.size()));
            for (int r = first; r < end; ++r) {
                const double x = xs[static_cast<std::size_t>(r - first)];
                const double y = fill.Cell(m.column, r);
                if (!fill.Missing(x, o.xColumn) && !fill.Missing(y, m.column))
                    m.series->AddXY(x, y);
            }
        }
    } else {
        for (const Made& m : made) {
            m.series->Title = m.series->Title + " (" + m.group->text + ")";
            fill.Rows(m.group->firstRow, m.group->lastRow + 1, *m.series, m.column);
        }
    }
    return k;
}
