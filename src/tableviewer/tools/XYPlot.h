#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CommonDefs.h"
#include "platform/graphics/TColor.h"
#include "tableviewer/tools/PlotColours.h"

class FileGrid;
class TChart;
class TChartSeries;
class TStringGrid;
class TStringList;

// Everything the XY scatter plot reads from its page, as plain values.
struct XYPlotOptions {
    int xColumn = -1;
    int yColumn = -1;
    int lineColumn = -1;    // labels and filter column; -1 none
    int colourColumn = -1;  // -1: the plain plot
    std::string xName;
    std::string yName;
    std::string colourName;
    int firstDataRow = 1;
    int step = 1;
    // X cells are dates and the bottom axis labels them as such.
    bool dateX = false;
    // The filter: "Filter", "Un Sorted", "Highlight" and the value chosen in the filter list
    // (with the first and last row where it occurs). `filterText` is the list's current text,
    // empty when nothing is chosen.
    bool filter = false;
    bool unsorted = false;
    bool highlight = false;
    bool filterChosen = false;
    int filterFirstRow = 0;
    int filterLastRow = -1;
    std::string filterText;
    // Colouring.
    bool rainbow = false;
    bool invertColours = false;
    bool distinct = false;
    // Range mode: 0 automatic (the column's minimum and maximum), 2 the user's texts.
    int rangeMode = 0;
    std::string minText;
    std::string maxText;
    // The look of the points.
    int pointerStyle = 0;
    bool showLabels = false;
    int symbolWidth = 4;
    int symbolHeight = 4;
};

// The distinct colour values of one column, kept between plots by the caller. Rebuilt when
// absent or for another column.
struct DistinctCache {
    std::unique_ptr<TStringList>& values;
    int& column;
};

// What the plot made beside the points.
struct XYPlotResult {
    // False when X or Y is not a column of the grid: nothing was plotted.
    bool plotted = false;
    bool coloured = false;
    std::vector<int> plottedRows;
    // Colour text and colour of every added point, in byte order of the text.
    std::vector<std::pair<std::string, TColor>> legend;
    // With range mode 0: the column's minimum and maximum in its own format.
    std::string minText;
    std::string maxText;
    // The longest text the column's format gives, which the range edits must show whole.
    std::string widestText;
    // The colour table of a coloured plot, its range set and its name the column's.
    std::unique_ptr<PlotColours> colours;
};

// Marks of a missing colour value besides the no-value and the table null.
inline constexpr float kXYNoValue = NoDataValue;
inline constexpr float kXYMissingColourValue = -99999.9f;

// The scatter plot of `options` from the cells of `grid` into `series` of `chart`: trend
// line removed, titles, pointer, points with their colours and labels. `table` (may be
// null) gives the colour column's statistics and its null value.
XYPlotResult PlotXY(const XYPlotOptions& options, const TStringGrid& grid, FileGrid* table,
                    TChart& chart, TChartSeries& series, DistinctCache distinct);

// The legend grid's cells: header "Value,Colour", one row per legend entry (text, colour
// number), then (0,0) "Values: (n)" and (1,0) "Colour".
void FillXYLegendGrid(const XYPlotResult& result, TStringGrid& legendGrid);
