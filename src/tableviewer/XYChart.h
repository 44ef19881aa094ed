#pragma once

#include <memory>

#include "grid/COLOURS.h"

class TChartSeries;
class TChartView;

// One chart of the Multi XY page: the chart of one column, its marker series (the clicked
// location), its data series (the points coloured by the column) and its colour table.
struct XYChart {
    // The view is a component of the form, which deletes it; the series belong to its chart.
    TChartView* Chart = nullptr;
    TChartSeries* MarkerSeries = nullptr;
    TChartSeries* DataSeries = nullptr;
    std::unique_ptr<COLOURS> Colours;
    // Set at the chart's first plot and kept: the chart then follows every later plot.
    bool Plotted = false;
};
