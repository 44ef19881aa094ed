#pragma once

#include <string>
#include <vector>

class FileGrid;
class PlotColours;
class TChartSeries;

// The colour choices of the Multi XY page.
struct MultiXYColourOptions {
    bool rainbow = false;
    bool absolute = true;
    // "Default IP Data Ranges": fixed ranges for percent differences and Z scores, reversed
    // colours for resistivity.
    bool defaultRanges = true;
};

// `colours` rebuilt for the column `column` of `table` named `name`: its kind from the
// options, its range by the name rules (names matched with letter case as written), its
// name the column's.
void SetMultiXYColours(PlotColours& colours, const std::string& name,
                       const MultiXYColourOptions& options, FileGrid& table, int column);

// One chart's data series, the table column that colours it and its colour table.
struct MultiXYTarget {
    TChartSeries* data = nullptr;
    int column = -1;
    const PlotColours* colours = nullptr;
};

// A number of column `column` as the record grid and the point labels show it: in the
// column's own number format where its definition file gives one (F, E or I), else as the
// shortest text that reads back as the value, so that 4.9e-9 never shows as "0.00".
std::string MultiXYValueText(const FileGrid& table, int column, double value);

// One point per table row from `first` to `end` - 1 in every target, so that point n is row
// first + n: a row without X or Y adds a point that is neither drawn nor hit. Each point's
// label is its colour value (MultiXYValueText); a null colour value leaves the point white, as
// does an empty cell or a text in a column of numbers (labelled with its text). The columns'
// statistics are made where they are not yet.
void FillMultiXYSeries(FileGrid& table, int xColumn, int yColumn, int first, int end, bool absolute,
                       const std::vector<MultiXYTarget>& targets);

// Whether a Multi XY item is selected by the auto-select text: its name holds the text in
// any letter case.
bool MultiXYItemMatches(const std::string& item, const std::string& text);

// The margin the floating XY window leaves around an axis whose source range is `range`:
// 20 data units, or 5 % of the range when that is smaller, so that a survey in degrees of
// longitude and latitude is not shrunk to a dot; a zero range keeps 20.
double FloatingWindowMargin(double range);
