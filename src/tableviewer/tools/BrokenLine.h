#pragma once

#include <limits>

#include "platform/chart/TChartSeries.h"

// The points of a line series in row order, broken where rows give no reading: a null point
// goes in before the next reading after a gap, so that the line breaks across it instead of
// joining the readings on either side as if values stood between them.
class BrokenLine {
  public:
    explicit BrokenLine(TChartSeries& series, TColor colour = clTeeColor)
        : m_series(series), m_colour(colour) {}
    void Add(double x, double y) {
        if (m_gap && m_series.Count() > 0) {
            constexpr double kNull = std::numeric_limits<double>::quiet_NaN();
            m_series.AddXY(kNull, kNull, "", m_colour);
        }
        m_gap = false;
        m_series.AddXY(x, y, "", m_colour);
    }
    // A row without a reading.
    void Skip() { m_gap = true; }

  private:
    TChartSeries& m_series;
    TColor m_colour;
    bool m_gap = false;
};
