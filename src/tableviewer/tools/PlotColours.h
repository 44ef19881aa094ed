#pragma once

#include <optional>

#include "grid/COLOURS.h"

// A colour table for the table's plots, whose range is held in double as the table's values
// are: a float range cannot tell 1e12 from 1.00000003e12, nor print the colour bar's ends as
// the data hold them. The float range of COLOURS follows, for what reads it; grids keep
// COLOURS' own float look-up.
class PlotColours : public COLOURS {
  public:
    using COLOURS::COLOURS;

    // False when the range spans nothing (or no number): every look-up is then black.
    bool SetPlotRange(double min, double max);
    double PlotMin() const { return m_min; }
    double PlotMax() const { return m_max; }
    // The table's colour at `value`'s place in the range, clamped to its ends; black without
    // a valid range or for a value that has no place (NaN).
    TColor PlotLookup(double value) const;
    // The colour bar: the table as bars over the range, in double, a black marker bar at
    // `marker` when there is one.
    void DrawPlotColourBar(THorizBarSeries* series, std::optional<double> marker) const;

  private:
    double m_min = UnsetMin<double>;
    double m_max = UnsetMax<double>;
    double m_span = 0.0;
};
