#include "tableviewer/tools/ConditionalUpdate.h"

#include <algorithm>
#include <optional>

#include "platform/core/TextCase.h"
#include "tableviewer/tools/CellNumbers.h"

namespace {

bool IsActive(const UpdateCondition& condition, int tableColumns) {
    return condition.column >= 0 && condition.column < tableColumns && !condition.value.empty();
}

bool KnownOperator(int op) {
    return op >= 0 && op < kUpdateOperatorCount;
}

bool Meets(std::string_view cell, const UpdateCondition& condition) {
    const auto op = static_cast<UpdateOperator>(condition.op);
    if (op == UpdateOperator::Equal)
        return SameText(cell, condition.value);
    if (op == UpdateOperator::NotEqual)
        return !SameText(cell, condition.value);
    const std::optional<double> a = CellNumber(cell);
    const std::optional<double> b = CellNumber(condition.value);
    if (!a || !b)
        return false;
    switch (op) {
        case UpdateOperator::Greater:
            return *a > *b;
        case UpdateOperator::GreaterOrEqual:
            return *a >= *b;
        case UpdateOperator::Less:
            return *a < *b;
        default:
            return *a <= *b;
    }
}

}  // namespace

int ApplyConditionalUpdate(TStringGrid& grid, const ConditionalUpdateOptions& options) {
    const int columns = options.tableColumns;
    const bool secondActive = IsActive(options.second, columns);
    if (!KnownOperator(options.first.op) || (secondActive && !KnownOperator(options.second.op)))
        return -1;
    if (options.fieldColumn < 0 || options.fieldColumn >= columns ||
        !IsActive(options.first, columns) || options.value.empty())
        return -1;
    if (options.fieldColumn >= grid.ColCount() || options.first.column >= grid.ColCount() ||
        (secondActive && options.second.column >= grid.ColCount()))
        return -1;
    const std::optional<double> operand = CellNumber(options.value);
    int changed = 0;
    for (int r = std::max(options.firstRow, 0); r < grid.RowCount(); ++r) {
        const bool first = Meets(grid.CellView(options.first.column, r), options.first);
        bool match = first;
        if (secondActive) {
            const bool second = Meets(grid.CellView(options.second.column, r), options.second);
            match = options.useOr ? (first || second) : (first && second);
        }
        if (!match)
            continue;
        ++changed;
        if (options.operation == UpdateOperation::Set) {
            grid.SetCell(options.fieldColumn, r, options.value);
            continue;
        }
        const std::optional<double> cell = CellNumber(grid.CellView(options.fieldColumn, r));
        if (!cell || !operand)
            continue;
        const double result =
            options.operation == UpdateOperation::Add ? *cell + *operand : *cell * *operand;
        grid.SetCell(options.fieldColumn, r, NumberText(result));
    }
    return changed;
}
