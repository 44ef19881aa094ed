/*
 * Draws a TEM profile. Each chosen channel column becomes one line series against the station
 * column, and its values go through the symmetric-log scale. Each row is plotted, optionally
 * filtered by component, or a sliding mean is plotted when smoothing applies. The table row of
 * each plotted point is recorded per series in TemPointRows. PlotTemDecay later uses those rows to
 * find a clicked point's record and collects, from every series that plotted that record, its
 * value placed at the gate time of the series' column. Reader holds the cell reads and
 * missing-value tests shared by both plotting paths.
 */
#include "tableviewer/tools/TemProfile.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <vector>

#include "foundation/ChartHelpers.h"
#include "foundation/CommonDefs.h"
#include "foundation/FileGrid.h"
#include "foundation/MinMax.h"
#include "foundation/PrintfC.h"
#include "foundation/StatsCalculator.h"
#include "grid/COLOURS.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/TextCase.h"
#include "tableviewer/tools/ProfileHitIndex.h"
#include "tableviewer/tools/TEM_PlotHelper.h"

namespace {

// Another missing-value marker of exported tables.
constexpr float kNoCell = NoDataValue;
// Values beyond the smoothing window's outlier factor times its deviation are left out.
constexpr float kWindowOutlierFactor = 3.0f;

// One series being filled. `rows` points into the caller's TemPointRows, which PlotTemProfile
// sizes before taking the addresses, so that vector must not be resized while Channels exist.
struct Channel {
    TChartSeries* series;
    int column;
    TColor colour;
    std::vector<int>* rows;  // the record of each point added
};

// Reads the table's null marker and declared column nulls once per plot, so each cell read only
// compares numbers.
class Reader {
  public:
    Reader(const FileGrid& table)
        : m_table(table), m_null(table.cellNull), m_declared(table.DeclaredNulls()) {}

    // In double: stations are often map coordinates, whose decimals a float loses. A column's
    // declared null (a GDF field's) reads as the missing-number marker.
    double Cell(int column, int row) const {
        // The declared null replaces only an exact match; a negative column, or one past the
        // declared list, returns the raw value.
        const double v = m_table.CellAsFloat(column, row);
        const auto k = static_cast<std::size_t>(column);
        return column >= 0 && k < m_declared.size() && m_declared[k] && v == *m_declared[k]
                   ? NullValue
                   : v;
    }
    // What the statistics leave out (IsLeftOutValue).
    bool MissingX(double x) const { return IsLeftOutValue(x, m_null); }
    // Adds the exported-table marker to the statistics' test; the smoothed path checks station and
    // mean with MissingX only.
    bool MissingPlain(double v) const { return MissingX(v) || IsFloatNull(v, kNoCell); }
    // No value for a smoothing window: a missing cell or one that no statistic takes.
    bool MissingInWindow(double v) const {
        // The negated comparison also counts NaN as missing, since every comparison with NaN is
        // false.
        return MissingPlain(v) || !(std::fabs(v) < StatsCalculator::kValueLimit);
    }

  private:
    const FileGrid& m_table;
    float m_null;
    std::vector<std::optional<double>> m_declared;
};

// The outlier-rejected mean of the window's values; false when it holds none.
bool WindowMean(const std::deque<double>& window, const Reader& read, StatsCalculator& stats,
                double& mean) {
    // One calculator serves every window of a channel, so it is emptied before each window.
    stats.Clear();
    for (double v : window) {
        if (!read.MissingInWindow(v))
            stats.Add(v, false);
    }
    if (stats.GetCount() == 0)
        return false;
    mean = stats.GetMean();
    return true;
}

// Sliding means over `w` rows, each point at the window's middle row. The window moves by
// dropping its oldest row and taking row m + w/2 for the point at row m, so even widths
// skip one row once, as they always have.
void PlotSmoothed(const TemProfileOptions& o, const Reader& read, const Channel& channel,
                  TEM_PlotHelper& scale, MinMax& range, int first, int rowCount) {
    // For w = 5 and first = 1 the window starts as rows 1..5 and gives the point at row 3; for m =
    // 4 it drops row 1 and takes row 6. For w = 4, half is 2: rows 1..4 give row 3, then m = 4
    // takes row 6, so row 5 is never read.
    const int w = o.filterWidth;
    const int half = w / 2;
    StatsCalculator stats(kWindowOutlierFactor);
    std::deque<double> window;
    for (int r = first; r < first + w; ++r)
        window.push_back(read.Cell(channel.column, r));
    const TColor colour = o.blackAndWhite ? clBlack : channel.colour;
    auto point = [&](int row) {
        const double x = read.Cell(o.xColumn, row);
        double mean = 0.0;
        // A window with no usable value, or a missing station at the centre row, gives no point;
        // the rows then skip that row, and the indexes of the series stay aligned with them.
        if (!WindowMean(window, read, stats, mean) || read.MissingX(x) || read.MissingX(mean))
            return;
        // The range takes the unscaled mean; SetAxis scales the range's ends itself.
        range.Add(mean);
        channel.series->AddXY(x, scale.Scale(mean), "", colour);
        channel.rows->push_back(row);
    };
    point(first + half);
    // The loop stops at rowCount - half, so the last row read (m + half) is the table's last row.
    for (int m = first + half + 1; m < rowCount - half; ++m) {
        window.pop_front();
        window.push_back(read.Cell(channel.column, m + half));
        point(m);
    }
}

// Rows are visited in ascending order, so each channel's row list stays sorted, as PlotTemDecay's
// binary search requires.
void PlotPlain(const TemProfileOptions& o, const FileGrid& table, const Reader& read,
               const std::vector<Channel>& channels, TEM_PlotHelper& scale, MinMax& range,
               int first, int rowCount) {
    // The component filter applies only when the header names a component column.
    const bool filter = o.componentsListed && o.componentColumn >= 0;
    for (int r = first; r < rowCount; ++r) {
        if (filter && !SameText(table.GetCell(o.componentColumn, r), o.component))
            continue;
        const double x = read.Cell(o.xColumn, r);
        if (read.MissingPlain(x))
            continue;
        for (const Channel& c : channels) {
            const double y = read.Cell(c.column, r);
            if (read.MissingPlain(y))
                continue;
            range.Add(y);
            c.series->AddXY(x, scale.Scale(y), "", o.blackAndWhite ? clBlack : c.colour);
            c.rows->push_back(r);
        }
    }
}

}  // namespace

int PlotTemProfile(const TemProfileOptions& o, const FileGrid& table, TEM_PlotHelper& scale,
                   MinMax& range, TChart& chart) {
    TemPointRows rows;
    return PlotTemProfile(o, table, scale, range, chart, rows);
}

int PlotTemProfile(const TemProfileOptions& o, const FileGrid& table, TEM_PlotHelper& scale,
                   MinMax& range, TChart& chart, TemPointRows& rows) {
    // The old series are freed and the rows cleared before anything returns, so an empty choice
    // leaves an empty chart with no rows.
    RemoveTrendLine(&chart);
    ClearChart(&chart);
    rows.clear();
    if (o.channels.empty())
        return 0;
    const int n = static_cast<int>(o.channels.size());
    // Sized before any address is taken at Channel creation; growing it later would leave those
    // pointers dangling.
    rows.resize(static_cast<std::size_t>(n));
    COLOURS colours(o.rainbow ? luRainbow : luPseudo, true);
    // Series k looks up colour k + 1, so with n = 3 the channels take 1, 2 and 3, the two ends and
    // the middle of the palette.
    colours.SetRange(1.0f, static_cast<float>(n));
    std::vector<Channel> channels;
    for (int k = 0; k < n; ++k) {
        const TemChannel& item = o.channels[static_cast<std::size_t>(k)];
        auto* series = chart.AddNewSeries<TLineSeries>();
        series->Tag = item.column;
        series->Title = item.name;
        series->LinePen.Width = o.blackAndWhite ? kTemBlackAndWhitePen : kTemColourPen;
        const TColor colour = colours.Lookup(k + 1.0f, false);
        // The legend shows the series' colour: the colour its line is drawn in, smoothed or
        // not, black and white or not.
        series->SeriesColor = o.blackAndWhite ? clBlack : colour;
        channels.push_back(
            Channel{series, item.column, colour, &rows[static_cast<std::size_t>(k)]});
    }
    chart.Title.Caption =
        o.componentsListed ? o.filePath + ";  Component: " + o.component : o.filePath;
    chart.HelpKeyword.clear();
    chart.BottomAxis.Title = "Station";
    // Scale reads Threshold and Offset, so the cutoff must be set before any value is plotted.
    scale.SetThreshold(o.linear, o.cutoff);

    const Reader read(table);
    const int first = table.firstDataRow;
    const int rowCount = table.rowCount;
    // Smoothing only with a single component: the sliding window reads consecutive rows and has no
    // component filter.
    if (o.filterWidth > 1 && o.componentCount == 1) {
        for (const Channel& c : channels)
            PlotSmoothed(o, read, c, scale, range, first, rowCount);
    } else {
        PlotPlain(o, table, read, channels, scale, range, first, rowCount);
    }
    // The range covers every plotted value of all series.
    scale.SetAxis(&chart.LeftAxis, o.autoRange, range.Min, range.Max);
    return n;
}

float TemGates::TimeOfColumn(int column) const {
    // Computed in long so that subtracting from an extreme column cannot overflow int; with first
    // channel column 5, column 7 is gate 2.
    const long gate = static_cast<long>(column) - firstChannelColumn;
    if (firstChannelColumn < 0 || gate < 0 || gate >= static_cast<long>(centres.size()))
        return 0.0f;
    return centres[static_cast<std::size_t>(gate)];
}

bool PlotTemDecay(const TChart& profile, const ProfileHit& hit, const TemPointRows& rows,
                  const TemGates& gates, TEM_PlotHelper& scale, bool autoRange, const MinMax& range,
                  TChart& decay) {
    const int n = profile.SeriesCount();
    // Any mismatch between the rows and the series' point counts means the profile changed since
    // the rows were taken, and the decay chart is not touched.
    if (static_cast<int>(rows.size()) != n || hit.series < 0 || hit.series >= n)
        return false;
    for (int q = 0; q < n; ++q)
        if (static_cast<int>(rows[static_cast<std::size_t>(q)].size()) !=
            profile.Series(q)->Count())
            return false;
    const std::vector<int>& hitRows = rows[static_cast<std::size_t>(hit.series)];
    if (hit.point < 0 || hit.point >= static_cast<int>(hitRows.size()))
        return false;
    const int row = hitRows[static_cast<std::size_t>(hit.point)];
    ClearChart(&decay);
    auto* curve = decay.AddNewSeries<TLineSeries>();
    curve->LinePen.Width = kTemDecayPen;
    curve->SeriesColor = kTemDecayColour;
    curve->LinePen.Color = kTemDecayColour;
    decay.Title.Caption = PrintfC("Station: %.2f", profile.Series(hit.series)->XValue(hit.point));
    // Each point of series q was recorded at the same index in rows[q], so the position found by
    // lower_bound is also the point's index in that series.
    for (int q = 0; q < n; ++q) {
        const std::vector<int>& points = rows[static_cast<std::size_t>(q)];
        const auto found = std::lower_bound(points.begin(), points.end(), row);
        if (found == points.end() || *found != row)
            continue;
        const TChartSeries& series = *profile.Series(q);
        // The y value is already scaled by the profile, so it is added without passing through
        // Scale again.
        curve->AddXY(gates.TimeOfColumn(series.Tag),
                     series.YValue(static_cast<int>(found - points.begin())));
    }
    // This sets the automatic flag and the mode, and the next line then takes over the profile's
    // range.
    scale.SetAxis(&decay.LeftAxis, autoRange, range.Min, range.Max);
    decay.LeftAxis.SetMinMax(profile.LeftAxis.Minimum(), profile.LeftAxis.Maximum());
    // The profile's range is wider than one station's curve.
    scale.SetLabels(&decay.LeftAxis);
    return true;
}
