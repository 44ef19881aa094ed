#pragma once

#include <vector>

#include "platform/core/TRect.h"

class TChart;
class TChartSeries;
struct TAxisScale;

// A point of a profile chart: its series' index in the chart and its index in that series;
// -1 for none.
struct ProfileHit {
    int series = -1;
    int point = -1;
};

// The point of a profile chart under a mouse column, found the way a scan asking every
// series at every pixel finds it (columns x .. x + kColumns - 1; in each the series from the
// last to the first; in each series the rows from the plot's bottom up to one below its top;
// the first point a series reports there), but from the points' pixels sorted into pixel
// columns once, so that a mouse move looks at the few points near it. Built for the chart's
// size, ranges and series as they are; Matches tells whether that still holds.
class ProfileHitIndex {
  public:
    // Pixel columns searched from the mouse's column on.
    static constexpr int kColumns = 5;

    explicit ProfileHitIndex(const TChart& chart);

    // The chart still has the size, axis ranges and series the index was built from.
    bool Matches(const TChart& chart) const;
    // The point the scan finds for mouse column `x`, or none; also none for a column left
    // of the plot's left edge or right of its right edge, where nothing is searched.
    ProfileHit HitUnder(int x) const;
    // HitUnder's point index alone.
    int PointUnder(int x) const { return HitUnder(x).point; }
    const TRect& PlotRect() const { return m_plot; }

  private:
    struct Entry {
        double px;
        double py;
        int index;
    };
    struct SeriesPoints {
        const TChartSeries* series;
        int count;
        bool active;
        bool bar;  // bars are asked directly, as the scan asks them
        int reachX;
        int reachY;
        double minX, maxX, minY, maxY;
        // Entries of pixel column c (from m_firstColumn) are entries[starts[c] .. starts[c+1]),
        // in index order.
        std::vector<int> starts;
        std::vector<Entry> entries;
    };
    struct ScaleKey {
        double minimum, maximum, start, end;
        bool logarithmic;
        bool operator==(const ScaleKey&) const = default;
    };

    void Index(SeriesPoints& points, const TChartSeries& series, const TAxisScale& horizontal,
               const TAxisScale& vertical) const;
    // The scan's answer for one series at one pixel column, or -1.
    int SeriesHit(const SeriesPoints& points, int px) const;

    int m_width;
    int m_height;
    TRect m_plot;
    ScaleKey m_scales[4];
    int m_firstColumn;
    int m_columnCount;
    std::vector<SeriesPoints> m_series;
};
