#include "tableviewer/tools/LasPlots.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "foundation/ChartHelpers.h"
#include "foundation/CommonDefs.h"
#include "foundation/FileGrid.h"
#include "foundation/MinMax.h"
#include "foundation/StringGridHelpers_Parallel.h"
#include "grid/COLOURS.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "tableviewer/tools/BrokenLine.h"

namespace {

constexpr int kLogPenWidth = 2;
// Values at least this large (the -1e32 marker of some loggers, say) are summed apart from
// the others: taking one out of a running total would otherwise wipe out every digit of
// the values beside it.
constexpr double kLargeValue = 1e15;
// Below this many rows a thread costs more than it saves.
constexpr std::size_t kRowsPerWorker = 16384;

// The running sum of a sliding window.
class WindowSum {
  public:
    void Add(float value) {
        if (std::fabs(value) >= kLargeValue) {
            m_large += value;
            ++m_largeCount;
        } else {
            m_normal += value;
        }
    }
    void Remove(float value) {
        if (std::fabs(value) >= kLargeValue) {
            m_large -= value;
            if (--m_largeCount == 0)
                m_large = 0;
        } else {
            m_normal -= value;
        }
    }
    double Sum() const { return m_largeCount > 0 ? m_large + m_normal : m_normal; }

  private:
    double m_normal = 0;
    double m_large = 0;
    int m_largeCount = 0;
};

// The numbers of several columns, read row by row (a row's cells lie together), the rows
// shared out over a few threads.
std::vector<std::vector<float>> ColumnValues(const FileGrid& table,
                                             const std::vector<int>& columns) {
    const auto rows = static_cast<std::size_t>(table.rowCount);
    std::vector<std::vector<float>> values(columns.size());
    // A column's declared null (a GDF field's, as a log saved as GDF reads back) is missing
    // as the table's null is.
    std::vector<std::optional<double>> declared;
    for (int column : columns)
        declared.push_back(table.DeclaredNull(column));
    for (std::vector<float>& column : values)
        column.resize(rows);
    grid_parallel::ForEachBlock(
        rows, grid_parallel::WorkerCount(rows, kRowsPerWorker),
        [&](std::size_t from, std::size_t to) {
            for (std::size_t r = from; r < to; ++r)
                for (std::size_t k = 0; k < columns.size(); ++k) {
                    const double v = table.CellAsFloat(columns[k], static_cast<int>(r));
                    values[k][r] =
                        declared[k] && v == *declared[k] ? NullValue : static_cast<float>(v);
                }
        });
    return values;
}

std::unique_ptr<TChart> NewLogChart(const LasPlotOptions& o, const std::string& title, int width) {
    auto chart = std::make_unique<TChart>();
    chart->Width = width;
    chart->Height = o.panelHeight;
    chart->Legend.Visible = o.oneChart;
    chart->LeftAxis.SetAutomatic(true);
    chart->LeftAxis.Inverted = true;
    chart->RightAxis.SetAutomatic(true);
    chart->View3D = false;
    chart->Title.Caption = title;
    chart->BottomAxis.Logarithmic = o.log10;
    chart->Color = clWhite;
    // A log at its minimum or maximum is not drawn along the frame.
    KeepDataOffFrame(*chart);
    // Every log keeps room for labels on two lines, which a narrow log's may take: the logs
    // stand side by side, and their depth axes must line up.
    chart->BottomAxis.ReservedLabelRows = 2;
    return chart;
}

// The points of one log: (value or window mean, depth) in row order, broken where rows
// give none.
void FillLog(const std::vector<float>& values, const std::vector<float>& depths, int first, int w,
             float tableNull, TColor colour, TChartSeries& series, MinMax& depthRange) {
    const int rows = static_cast<int>(values.size());
    auto missing = [tableNull](float v) { return IsLeftOutValue(v, tableNull); };
    auto at = [](const std::vector<float>& v, int r) { return v[static_cast<std::size_t>(r)]; };
    const int half = w / 2;
    if (first < 0)
        first = 0;
    series.Reserve(rows > first ? rows - first : 0);
    BrokenLine points(series, colour);
    if (w < 2) {
        for (int m = first; m < rows; ++m) {
            const float v = at(values, m);
            const float d = at(depths, m);
            if (missing(v) || missing(d)) {
                points.Skip();
                continue;
            }
            depthRange.Add(d);
            points.Add(v, d);
        }
        return;
    }
    // A row counts in a window when its value and its own depth are present. The mean is
    // over the rows counted: dividing by the full width drew a log of 2.3 ramping down to 0
    // at every run of nulls.
    auto counts = [&](int r) { return !missing(at(values, r)) && !missing(at(depths, r)); };
    WindowSum sum;
    int counted = 0;
    auto add = [&](int r) {
        if (counts(r)) {
            sum.Add(at(values, r));
            ++counted;
        }
    };
    auto remove = [&](int r) {
        if (counts(r)) {
            sum.Remove(at(values, r));
            // An empty window starts the next run of values from an exact 0.
            if (--counted == 0)
                sum = WindowSum();
        }
    };
    const int start = first + half;
    if (start >= rows - half)
        return;
    for (int r = first; r < first + w; ++r)
        add(r);
    for (int m = start; m < rows - half; ++m) {
        if (m > start) {
            remove(m - half - 1);
            add(m - half + w - 1);
        }
        const float d = at(depths, m);
        if (missing(d) || counted == 0) {
            points.Skip();
            continue;
        }
        depthRange.Add(d);
        points.Add(sum.Sum() / counted, d);
    }
}

}  // namespace

int LasChartWidth(const LasPlotOptions& options) {
    const int n = static_cast<int>(options.logs.size());
    if (options.oneChart || n == 0)
        return options.panelWidth;
    return std::max(options.panelWidth / n, kMinLogChartWidth);
}

std::vector<std::unique_ptr<TChart>> PlotLasLogs(const FileGrid& table,
                                                 const LasPlotOptions& options) {
    std::vector<std::unique_ptr<TChart>> charts;
    const int n = static_cast<int>(options.logs.size());
    if (n == 0)
        return charts;
    COLOURS colours(options.rainbow ? luRainbow : luPseudo, false);
    // One log has an empty range, which looks up black.
    colours.SetRange(1.0f, static_cast<float>(n));
    std::vector<int> columns{options.depthColumn};
    for (const LasLog& log : options.logs)
        columns.push_back(log.column);
    const std::vector<std::vector<float>> values = ColumnValues(table, columns);
    const std::vector<float>& depths = values[0];
    // The series are filled apart from their charts, one log per worker, then handed over.
    std::vector<std::unique_ptr<TChartSeries>> series(static_cast<std::size_t>(n));
    std::vector<MinMax> depthRanges(static_cast<std::size_t>(n));
    grid_parallel::ForEachBlock(
        series.size(), grid_parallel::WorkerCount(series.size(), 1),
        [&](std::size_t from, std::size_t to) {
            for (std::size_t k = from; k < to; ++k) {
                const TColor colour = colours.Lookup(static_cast<float>(k + 1), false);
                auto log = std::make_unique<THorizLineSeries>();
                log->SeriesColor = colour;
                log->LinePen.Width = kLogPenWidth;
                log->Title = options.logs[k].name;
                FillLog(values[k + 1], depths, table.firstDataRow, options.filterWidth,
                        table.cellNull, colour, *log, depthRanges[k]);
                series[k] = std::move(log);
            }
        });
    MinMax depthRange;
    const int width = LasChartWidth(options);
    for (std::size_t k = 0; k < series.size(); ++k) {
        if (charts.empty() || !options.oneChart)
            charts.push_back(NewLogChart(options, options.logs[k].name, width));
        charts.back()->AddSeries(std::move(series[k]));
        if (depthRanges[k].Count > 0) {
            depthRange.Add(depthRanges[k].Min);
            depthRange.Add(depthRanges[k].Max);
        }
    }
    if (depthRange.Count > 0) {
        for (auto& chart : charts)
            chart->LeftAxis.SetMinMax(depthRange.Min, depthRange.Max);
    }
    return charts;
}
