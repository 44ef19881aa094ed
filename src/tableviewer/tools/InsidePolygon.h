#pragma once

#include <string>
#include <vector>

#include "foundation/MyFile.h"
#include "mapinfo/PolygonIndex.h"
#include "platform/core/Status.h"

class FileGrid;

// Records whose (x, y) lies inside the regions of a MapInfo table, written to a text file
// in the input's own format. Points and open lines of the table take no part.

// The regions of the table at `tabPath`, indexed, in feature order; fails when the file
// does not open as a MapInfo vector table.
Status LoadPolygonRegions(const std::string& tabPath, std::vector<PolygonIndex>& regions);

struct InsidePolygonOptions {
    int xColumn = -1;
    int yColumn = -1;
    // Lines above this one (0-based) are header lines.
    int firstDataLine = 1;
};

// Streams `input` line by line, split by `rule`: the header lines as they are, then each
// line whose x and y are numbers inside any region, once. Written through a temporary file
// beside `output`, renamed when complete; on failure nothing is left.
Status SaveInsidePolygonFromFile(const std::string& input, SplitRule rule,
                                 const std::vector<PolygonIndex>& regions,
                                 const InsidePolygonOptions& options, const std::string& output);

// The loaded table: unless its names came from a definition file, its raw lines above the
// first data line (a LAS table's header lines through "~A" in their place), then for each
// data row r whose own cells hold x and y, its raw line r once per region holding the point
// (then a LAS table's sections after its data). A table read with a definition file gets the
// definition's companions (".dfn", then ".des" and ".ddf") copied beside the output, and is
// refused when a record cannot hold a value in its fixed-width field. All or nothing.
Status SaveInsidePolygonFromTable(const FileGrid& table, const std::vector<PolygonIndex>& regions,
                                  const InsidePolygonOptions& options, const std::string& output);
