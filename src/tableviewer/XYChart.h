#pragma once

#include <memory>

#include "tableviewer/tools/PlotColours.h"

class TChartSeries;
class TChartView;

// The marker of the clicked location is drawn this much larger than the data points, so that
// it shows round the point it marks.
inline constexpr int kMarkerExtraSize = 2;

// One chart of the Multi XY page: the chart of one column, its marker series (the clicked
// location), its data series (the points coloured by the column) and its colour table.
struct XYChart {
    // The view is a component of the form, which deletes it; the series belong to its chart.
    TChartView* Chart = nullptr;
    TChartSeries* MarkerSeries = nullptr;
    TChartSeries* DataSeries = nullptr;
    std::unique_ptr<PlotColours> Colours;
    // Set at the chart's first plot and kept: the chart then follows every later plot.
    bool Plotted = false;
};
