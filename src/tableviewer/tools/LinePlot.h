#pragma once

#include <optional>
#include <string>
#include <vector>

class TChart;
class TStringGrid;

// A chosen column of the line plot: its index in the table and its name.
struct LinePlotItem {
    int column = -1;
    std::string name;
};

// A group of rows: one value of the group column and the rows from its first to its last
// occurrence (every row between belongs to it).
struct LinePlotGroup {
    std::string text;
    int firstRow = 0;
    int lastRow = -1;
};

enum LinePlotGrouping { lgNone, lgFilter, lgIndividual };
enum LinePlotSums { lsNone, lsAddSub, lsAddSubWithOriginals };

// Everything the line plot page reads from its controls.
struct LinePlotOptions {
    int xColumn = -1;  // -1: against the row number
    std::string xName;
    std::vector<LinePlotItem> yItems;       // left axis
    std::vector<LinePlotItem> secondItems;  // right axis
    LinePlotGrouping grouping = lgNone;
    std::string groupColumnName;        // empty: no group column chosen
    std::vector<LinePlotGroup> groups;  // the selected groups, in list order
    LinePlotSums sums = lsNone;
    bool dateX = false;
    bool rainbow = false;
    bool dashSecondary = true;
    int firstDataRow = 1;
    // The loaded file's name with its extension.
    std::string fileName;
    // Per column, the null its definition declares (a GDF table's); a column past the end
    // declares none.
    std::vector<std::optional<double>> declaredNulls;
};

// Every series a line plot makes carries this pen width.
inline constexpr int kLinePlotPenWidth = 3;

// The line plot of `options` from the cells of `grid` on `chart`: every series of the chart
// freed, then one line series per chosen column (and group), with the sum and difference
// series in sum mode. Values equal to -1e32, `tableNull` or their column's declared null are
// missing. Returns the number
// of column series made (0: the chart stays empty).
int PlotLines(const LinePlotOptions& options, const TStringGrid& grid, float tableNull,
              TChart& chart);
