/*
 * Finds the point of a profile chart under a mouse column without asking every series at every
 * pixel. The constructor records the chart's size, plot rectangle, axis scales and per-series
 * keys. For each non-bar series it buckets the points' pixel positions by pixel column with a
 * counting sort. Matches compares those keys with the live chart, so callers rebuild the index
 * when it fails. HitUnder then walks the columns and series in the scan's order, and SeriesHit
 * works out the scan's answer from the few bucketed points near the column.
 */
#include "tableviewer/tools/ProfileHitIndex.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/chart/TChart.h"
#include "platform/chart/TChartLayout.h"
#include "platform/chart/TChartSeries.h"

namespace {

// Each series is placed against the vertical axis it uses, left or right.
const TAxisScale& VerticalScale(const TChartLayout& layout, const TChartSeries& series) {
    return layout.Scale(series.UsesLeftAxis() ? TAxisPosition::Left : TAxisPosition::Right);
}

// The pixel column of a pixel position, or false when it lies outside first .. first +
// count - 1 (checked before any conversion, so far-away pixels never overflow).
bool ColumnOf(double pixel, int first, int count, int& column) {
    // NaN and far-off pixels both fail the range test before the cast.
    const double c = std::floor(pixel) - first;
    if (!(c >= 0.0 && c < count))
        return false;
    column = static_cast<int>(c);
    return true;
}

}  // namespace

// Matches relies on the chart's size, plot rectangle, all four axis scales and the series keys
// recorded here.
ProfileHitIndex::ProfileHitIndex(const TChart& chart) {
    const TChartLayout layout = chart.Layout();
    m_width = chart.Width;
    m_height = chart.Height;
    m_plot = layout.PlotRect;
    for (int a = 0; a < 4; ++a) {
        const TAxisScale& s = layout.Axes[a].Scale;
        m_scales[a] = ScaleKey{s.Minimum, s.Maximum, s.StartPixel, s.EndPixel, s.Logarithmic};
    }
    // The widest horizontal reach of any series sets how far past the plot points are kept.
    int reach = 0;
    for (int i = 0; i < chart.SeriesCount(); ++i)
        reach = std::max(reach, chart.Series(i)->HitReachX());
    // Every column a point can be found from: the plot's, the searched ones past its right
    // edge, and the reach on both sides.
    m_firstColumn = m_plot.Left - reach - 1;
    // Example: plot Left 40, Right 400, reach 3 gives first column 36 and count 373. That covers
    // 36..408, which is exactly what SeriesHit reads for mouse columns 40..404.
    m_columnCount = std::max(m_plot.Right + kColumns + reach + 1 - m_firstColumn, 0);

    const TAxisScale& horizontal = layout.Scale(TAxisPosition::Bottom);
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        const TChartSeries& series = *chart.Series(i);
        SeriesPoints points{&series,
                            series.Count(),
                            series.Active,
                            series.IsBar(),
                            series.HitReachX(),
                            series.HitReachY(),
                            series.MinXValue(),
                            series.MaxXValue(),
                            series.MinYValue(),
                            series.MaxYValue(),
                            {},
                            {}};
        // Bar series keep empty starts and entries, because SeriesHit asks them directly.
        if (!points.bar)
            Index(points, series, horizontal, VerticalScale(layout, series));
        m_series.push_back(std::move(points));
    }
}

void ProfileHitIndex::Index(SeriesPoints& points, const TChartSeries& series,
                            const TAxisScale& horizontal, const TAxisScale& vertical) const {
    // A counting sort by pixel column keeps each column's points in index order.
    std::vector<Entry> found;
    std::vector<int> columns;
    found.reserve(static_cast<std::size_t>(series.Count()));
    columns.reserve(static_cast<std::size_t>(series.Count()));
    // Counts go one slot ahead of their column, so the running sum below leaves starts[c] at
    // column c's first entry.
    points.starts.assign(static_cast<std::size_t>(m_columnCount) + 1, 0);
    for (int i = 0; i < series.Count(); ++i) {
        // Points that are not plottable on either axis are never indexed.
        if (!horizontal.Plottable(series.XValue(i)) || !vertical.Plottable(series.YValue(i)))
            continue;
        const double px = horizontal.ValueToPixel(series.XValue(i));
        int column = 0;
        if (!ColumnOf(px, m_firstColumn, m_columnCount, column))
            continue;
        found.push_back(Entry{px, vertical.ValueToPixel(series.YValue(i)), i});
        columns.push_back(column);
        ++points.starts[static_cast<std::size_t>(column) + 1];
    }
    // Example: counts 2, 0, 1 for columns 0..2 turn starts [0,2,0,1] into [0,2,2,3].
    for (int c = 0; c < m_columnCount; ++c)
        points.starts[static_cast<std::size_t>(c) + 1] +=
            points.starts[static_cast<std::size_t>(c)];
    points.entries.resize(found.size());
    // These are write cursors, one per column, starting at each column's first slot.
    std::vector<int> next(points.starts.begin(), points.starts.end() - 1);
    // Points are placed in found order, which is index order, so each column stays sorted by
    // index.
    for (std::size_t k = 0; k < found.size(); ++k)
        points.entries[static_cast<std::size_t>(next[static_cast<std::size_t>(columns[k])]++)] =
            found[k];
}

// The series is compared by address as well as by its count, activity, kind, reaches and value
// ranges.
bool ProfileHitIndex::Matches(const TChart& chart) const {
    if (chart.Width != m_width || chart.Height != m_height ||
        chart.SeriesCount() != static_cast<int>(m_series.size()))
        return false;
    const TChartLayout layout = chart.Layout();
    if (!(layout.PlotRect == m_plot))
        return false;
    for (int a = 0; a < 4; ++a) {
        const TAxisScale& s = layout.Axes[a].Scale;
        if (!(ScaleKey{s.Minimum, s.Maximum, s.StartPixel, s.EndPixel, s.Logarithmic} ==
              m_scales[a]))
            return false;
    }
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        const TChartSeries& series = *chart.Series(i);
        const SeriesPoints& p = m_series[static_cast<std::size_t>(i)];
        if (p.series != &series || p.count != series.Count() || p.active != series.Active ||
            p.bar != series.IsBar() || p.reachX != series.HitReachX() ||
            p.reachY != series.HitReachY() || p.minX != series.MinXValue() ||
            p.maxX != series.MaxXValue() || p.minY != series.MinYValue() ||
            p.maxY != series.MaxYValue())
            return false;
    }
    return true;
}

// Inactive series never answer.
int ProfileHitIndex::SeriesHit(const SeriesPoints& points, int px) const {
    if (!points.active)
        return -1;
    // Rows run from the plot's bottom up to one row below its top, as in the scan.
    const int top = m_plot.Top + 1;
    const int bottom = m_plot.Bottom;
    if (points.bar) {
        for (int py = bottom; py >= top; --py) {
            const int hit = points.series->Clicked(px, py);
            if (hit >= 0)
                return hit;
        }
        return -1;
    }
    // Pixels are stored fractional and bucketed by floor, so one extra column on each side catches
    // every point within reachX.
    const int firstColumn = std::max(px - points.reachX - 1 - m_firstColumn, 0);
    const int lastColumn = std::min(px + points.reachX + 1 - m_firstColumn, m_columnCount - 1);
    if (firstColumn > lastColumn)
        return -1;
    const Entry* begin =
        points.entries.data() + points.starts[static_cast<std::size_t>(firstColumn)];
    const Entry* end =
        points.entries.data() + points.starts[static_cast<std::size_t>(lastColumn) + 1];
    auto near = [&](const Entry& e, int py) { return std::abs(e.py - py) <= points.reachY; };
    // The scan meets rows from the bottom up: the first row any point answers is the
    // highest row number within some point's reach.
    int row = INT_MIN;
    // For each point within reach horizontally, this finds the lowest on-screen row it answers,
    // which is the highest row number in reach and no lower than bottom.
    for (const Entry* e = begin; e != end; ++e) {
        if (!(std::abs(e->px - px) <= points.reachX))
            continue;
        const double upper = std::min(e->py + points.reachY, static_cast<double>(bottom));
        // A point whose reach ends above the top row answers no scanned row.
        if (!(upper >= top - 1.0))
            continue;
        const int guess = static_cast<int>(std::floor(upper));
        // Rounding of the sum may put the highest row one off either way.
        for (int candidate : {guess + 1, guess, guess - 1}) {
            if (candidate <= bottom && candidate >= top && near(*e, candidate)) {
                row = std::max(row, candidate);
                break;
            }
        }
    }
    if (row == INT_MIN)
        return -1;
    // There the series answers with the last of its points within reach.
    int hit = -1;
    // Among the points answering at that row, the highest index wins.
    for (const Entry* e = begin; e != end; ++e) {
        if (std::abs(e->px - px) <= points.reachX && near(*e, row))
            hit = std::max(hit, e->index);
    }
    return hit;
}

// Columns outside the plot are not searched at all.
ProfileHit ProfileHitIndex::HitUnder(int x) const {
    if (x < m_plot.Left || x > m_plot.Right)
        return {};
    // The first column that gives a hit decides. Within a column, later series are asked before
    // earlier ones.
    for (int px = x; px < x + kColumns; ++px) {
        for (int s = static_cast<int>(m_series.size()) - 1; s >= 0; --s) {
            const int hit = SeriesHit(m_series[static_cast<std::size_t>(s)], px);
            if (hit >= 0)
                return {s, hit};
        }
    }
    return {};
}
