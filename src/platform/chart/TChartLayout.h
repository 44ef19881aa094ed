#pragma once

#include <string>
#include <vector>

#include "platform/chart/TChartAxis.h"
#include "platform/core/TRect.h"

class TChart;

// Spacing of chart parts in pixels, shared by the layout and the drawing.
constexpr int kChartGap = 3;
constexpr int kChartTickLength = 4;
constexpr int kChartLegendSwatch = 12;
constexpr int kChartLegendCheckBox = 10;

// The mapping of one axis at one chart size. StartPixel is where the minimum lies and
// EndPixel where the maximum lies (swapped when inverted).
struct TAxisScale {
    double Minimum = 0.0;
    double Maximum = 1.0;
    double StartPixel = 0.0;
    double EndPixel = 1.0;
    bool Logarithmic = false;

    double ValueToPixel(double value) const;
    double PixelToValue(double pixel) const;
    // Whether the value has a place on the axis (finite; above 0 on a log axis).
    bool Plottable(double value) const;
};

struct TAxisLayout {
    bool Shown = false;
    TAxisScale Scale;
    std::vector<TAxisLabel> Labels;  // ticks with their texts, inside the range
    TRect Area;                      // where the axis draws its labels and title
};

// One line of the legend. The check box is empty unless the legend shows check boxes.
struct TLegendEntry {
    int SeriesIndex = -1;
    TRect CheckBox;
    TRect Swatch;
    TRect Text;
};

// Where everything of a chart goes at one size, computed without painting. The plot
// rectangle's edges are the pixels of the axis ends: the bottom axis' minimum lies at
// PlotRect.Left and its maximum at PlotRect.Right.
struct TChartLayout {
    int Width = 0;
    int Height = 0;
    TRect PlotRect;
    TRect TitleRect;
    TRect FootRect;
    TRect LegendRect;
    std::vector<TLegendEntry> LegendEntries;
    TAxisLayout Axes[4];  // indexed by TAxisPosition

    const TAxisLayout& Axis(TAxisPosition position) const {
        return Axes[static_cast<int>(position)];
    }
    const TAxisScale& Scale(TAxisPosition position) const { return Axis(position).Scale; }
};

// A bar's extent across its position axis: pixels First..Last, at least one.
struct TBarBand {
    int First = 0;
    int Last = 0;
};
// Pixels [centre - thickness / 2, centre + thickness / 2): bands of equal spacing and
// thickness tile the axis without gaps or overlaps.
TBarBand BarBand(double centrePixel, double thickness);
// The axis length shared out over the most points of any active series of the same kind,
// at least one pixel; a lone bar gets at least a few pixels so that a marker shows.
double BarThickness(const TChart& chart, const TChartSeries& series,
                    const TAxisScale& positionScale);
// The centre pixel of the bar of a point at `at`: the value's pixel for centred bars; for
// bars that start at their value, half a thickness further towards the axis's maximum.
double BarCentrePixel(const TChartSeries& series, const TAxisScale& positionScale, double at,
                      double thickness);
// Where bars start: 0, or the axis minimum when 0 has no place on the axis.
double BarBaseValue(const TAxisScale& valueScale);
// Pixel positions are kept within this many pixels of the chart, so that a far-away value
// never overflows an integer.
constexpr double kPixelLimit = 1.0e6;
int PixelToInt(double pixel);

// Label texts of the automatic ticks.
std::string FormatAxisValue(double value, double step);
std::string FormatAxisDate(double days, bool withTime);
