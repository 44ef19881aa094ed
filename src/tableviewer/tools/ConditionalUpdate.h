#pragma once

#include <string>

#include "platform/graphics/TStringGrid.h"

// The operators of a condition, in the order the viewer's operator boxes list them.
enum class UpdateOperator { Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual };
inline constexpr int kUpdateOperatorCount = 6;

enum class UpdateOperation { Set, Add, Multiply };

struct UpdateCondition {
    int column = -1;
    int op = 0;  // an UpdateOperator index
    std::string value;
};

struct ConditionalUpdateOptions {
    int fieldColumn = -1;
    UpdateCondition first;
    UpdateCondition second;
    bool useOr = false;  // both conditions active: OR instead of AND
    std::string value;
    UpdateOperation operation = UpdateOperation::Set;
    int firstRow = 0;      // the first grid row looked at
    int tableColumns = 0;  // columns of the loaded table; conditions outside them are off
};

// Writes the update into every grid row from `firstRow` on that meets the conditions. "="
// and "!=" compare texts ignoring case; the other operators compare numbers and are false
// when either side holds no value. "Add" and "Multiply" leave a cell that holds no number
// as it is but count it. Returns the number of matching rows; -1 when the options do not
// make an update (field or first condition missing, no update value, an operator unknown).
int ApplyConditionalUpdate(TStringGrid& grid, const ConditionalUpdateOptions& options);
