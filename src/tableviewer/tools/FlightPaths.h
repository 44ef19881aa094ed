#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/MyFile.h"
#include "platform/core/Status.h"

class TStringGrid;

// Flight paths as a MapInfo table: one polyline per run of consecutive records with the same
// line value (ignoring case), a point for a one-record run and a region for a run ending
// where it began. Fields "Line", "Link" (only with a link column), "Length_km",
// "Direction_deg", "MinSpacing" and "MaxSpacing", the numbers as "%.2f".
struct FlightPathOptions {
    int xColumn = -1;
    int yColumn = -1;
    int lineColumn = -1;
    int linkColumn = -1;
    int colourColumn = -1;
    // Records before this line (grid row) are skipped.
    int firstDataLine = 1;
    // The rainbow colour table instead of the pseudo-colour one, over the colour column's
    // range, inverted with `invertColour`: each path gets the colour the XY chart gives its
    // first record.
    bool rainbow = false;
    bool invertColour = false;
    float colourMin = 0.0f;
    float colourMax = 0.0f;
    std::string coordSys;
    // The null each column's definition declares (a GDF field's), by column: a record whose
    // x or y equals its column's is skipped, as one without a number is.
    std::vector<std::optional<double>> declaredNulls;
};

// Records read again from the loaded file, split by the table's rule. A record whose x or y
// is no number is skipped; an empty line value is a line value.
Status SaveFlightPathFromFile(const std::string& input, SplitRule rule,
                              const FlightPathOptions& options, const std::string& output);
// Records from the grid's rows; a row with an empty line cell is skipped as well.
Status SaveFlightPathFromGrid(const TStringGrid& grid, const FlightPathOptions& options,
                              const std::string& output);
