#pragma once

#include <string>

#include "platform/core/Status.h"
#include "platform/graphics/TStringGrid.h"

// More classes than this are refused: each class is a row of bounds the values are
// searched in, and a range of millions of classes is a typing slip rather than a request.
inline constexpr double kMaxRangeClasses = 1000000.0;

struct RangeClassOptions {
    bool hasTable = false;
    int tableColumns = 0;
    int column = -1;
    std::string minText;
    std::string maxText;
    std::string incText;
    int firstRow = 1;  // the first data row of the table
};

// `result` (another grid than `grid`) := a copy of `grid` with the columns "Row", "ValStr", "Val", "Min", "Max" and
// "RangeIDX" appended: ValStr is the chosen column, and each row from `firstRow` whose value
// lies in a class gets its row index, value, whole-number class bounds and class centre.
// Classes start at trunc(min) and step by the increment up to max + increment; a value on
// the bound of two classes goes to the lower one. The checks fail with the viewer's texts:
// "Error!", "Field choice Error!", "Min Error!", "Max Error!", "Inc Error!" (also for an
// increment below 1 or too many classes) and "Min > Max Error!".
Status MakeRangeClasses(const TStringGrid& grid, const RangeClassOptions& options,
                        TStringGrid& result);
