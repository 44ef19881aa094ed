#pragma once

#include <string>
#include <vector>

#include "foundation/FieldType.h"
#include "platform/core/Status.h"

class TStringGrid;

// A MapInfo table of vectors, one per grid row from (x1, y1) to (x2, y2) (a point where the
// two are equal), with its length in metres and, when `fields` are given, every cell of the
// row. Rows where a coordinate is no number are skipped.
struct VectorOptions {
    int x1Column = -1;
    int y1Column = -1;
    int x2Column = -1;
    int y2Column = -1;
    int firstDataRow = 1;
    std::string coordSys;
};
Status SaveVectorTable(const TStringGrid& grid, const std::vector<FieldType>& fields,
                       const VectorOptions& options, const std::string& output);
