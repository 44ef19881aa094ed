/*
 * Conditionally updates one field column of a grid row by row. ApplyConditionalUpdate first checks
 * the operators, the columns and the update value against both the table's and the grid's column
 * counts, returning -1 before any write. The update value and the condition values are read as
 * numbers once. Each row from firstRow on is then tested by Meets against one or two conditions,
 * joined by AND or OR. A matching row's field is set to the value or has it added or multiplied
 * in. Changed rows are written whole, between BeginUpdate and EndUpdate.
 */
#include "tableviewer/tools/ConditionalUpdate.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/TextCase.h"
#include "tableviewer/tools/CellNumbers.h"

namespace {

// A condition counts only when its column lies within the table and its value is not empty, so an
// empty second condition is simply off.
bool IsActive(const UpdateCondition& condition, int tableColumns) {
    return condition.column >= 0 && condition.column < tableColumns && !condition.value.empty();
}

// The operator arrives as an int and is checked here before any cast to UpdateOperator.
bool KnownOperator(int op) {
    return op >= 0 && op < kUpdateOperatorCount;
}

// `number` is the condition's value read as a number, once for all rows.
bool Meets(std::string_view cell, const UpdateCondition& condition,
           const std::optional<double>& number) {
    // Equality operators compare text ignoring case, before any number reading, so "ABC" = "abc"
    // holds.
    const auto op = static_cast<UpdateOperator>(condition.op);
    if (op == UpdateOperator::Equal)
        return SameText(cell, condition.value);
    if (op == UpdateOperator::NotEqual)
        return !SameText(cell, condition.value);
    // A cell that holds no number, or one that reads as -99999, fails every numeric comparison:
    // "-99999" > 5 and "abc" <= 3 are both false.
    const std::optional<double> a = CellNumber(cell);
    const std::optional<double>& b = number;
    if (!a || !b)
        return false;
    switch (op) {
        case UpdateOperator::Greater:
            return *a > *b;
        case UpdateOperator::GreaterOrEqual:
            return *a >= *b;
        case UpdateOperator::Less:
            return *a < *b;
        // The default case is LessOrEqual, the only operator left once KnownOperator has passed.
        default:
            return *a <= *b;
    }
}

}  // namespace

int ApplyConditionalUpdate(TStringGrid& grid, const ConditionalUpdateOptions& options) {
    const int columns = options.tableColumns;
    const bool secondActive = IsActive(options.second, columns);
    // All the -1 returns come before BeginUpdate, so BeginUpdate and EndUpdate always run as a
    // pair.
    if (!KnownOperator(options.first.op) || (secondActive && !KnownOperator(options.second.op)))
        return -1;
    if (options.fieldColumn < 0 || options.fieldColumn >= columns ||
        !IsActive(options.first, columns) || options.value.empty())
        return -1;
    // tableColumns may differ from the grid's own column count, so both limits are checked.
    if (options.fieldColumn >= grid.ColCount() || options.first.column >= grid.ColCount() ||
        (secondActive && options.second.column >= grid.ColCount()))
        return -1;
    const std::optional<double> operand = CellNumber(options.value);
    const std::optional<double> firstNumber = CellNumber(options.first.value);
    const std::optional<double> secondNumber = CellNumber(options.second.value);
    const int field = options.fieldColumn;
    // A changed row is written once, whole, at its own size: a single cell written into a
    // row the grid shares with its table would copy the row with room to grow.
    std::vector<std::string_view> cells(static_cast<std::size_t>(grid.ColCount()));
    auto write = [&](int r, std::string_view text) {
        // An unchanged text skips the write, but the row was already counted.
        if (grid.CellView(field, r) == text)
            return;
        for (int k = 0; k < grid.ColCount(); ++k)
            cells[static_cast<std::size_t>(k)] = k == field ? text : grid.CellView(k, r);
        grid.SetRowCells(r, cells);
    };
    int changed = 0;
    grid.BeginUpdate();
    // A negative firstRow starts at row 0.
    for (int r = std::max(options.firstRow, 0); r < grid.RowCount(); ++r) {
        const bool first =
            Meets(grid.CellView(options.first.column, r), options.first, firstNumber);
        bool match = first;
        if (secondActive) {
            const bool second =
                Meets(grid.CellView(options.second.column, r), options.second, secondNumber);
            // With the second condition off, the first condition alone decides.
            match = options.useOr ? (first || second) : (first && second);
        }
        if (!match)
            continue;
        // The counter counts matches, not writes, so rows that are skipped below still count.
        ++changed;
        if (options.operation == UpdateOperation::Set) {
            write(r, options.value);
            continue;
        }
        const std::optional<double> cell = CellNumber(grid.CellView(field, r));
        if (!cell || !operand)
            continue;
        // Cell "6700000.1" with Add "0.2" writes "6700000.3", printed with up to 15 significant
        // digits.
        const double result =
            options.operation == UpdateOperation::Add ? *cell + *operand : *cell * *operand;
        write(r, NumberText(result));
    }
    grid.EndUpdate();
    return changed;
}
