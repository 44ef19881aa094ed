/*
 * Composites a depth table into intervals. The rows from firstRow on are walked in order, and a
 * new interval starts whenever the value or hole cell differs from the interval's first row. Each
 * interval is a copy of that first row plus two appended cells: the depth of that row and the
 * depth of the interval's last row. The rows are gathered in a vector, and `result` is sized and
 * filled only once all are known.
 */
#include "tableviewer/tools/Compositing.h"

#include <string>
#include <vector>

#include "platform/core/TextCase.h"

namespace {

bool Same(std::string_view a, std::string_view b, bool caseSensitive) {
    return caseSensitive ? a == b : SameText(a, b);
}

}  // namespace

Status MakeCompositing(const TStringGrid& grid, const CompositingOptions& options,
                       TStringGrid& result) {
    const int columns = grid.ColCount();
    // Depth column 0 is refused along with out-of-range columns; the hole column may be out of
    // range, which just turns hole grouping off.
    if (options.depthColumn <= 0 || options.depthColumn >= columns || options.valueColumn < 0 ||
        options.valueColumn >= columns)
        return Status::Fail("Select appropriate fields!");
    const bool byHole = options.holeColumn >= 0 && options.holeColumn < columns;
    const int fixedRows = grid.FixedRows();
    const int from = columns;
    const int to = columns + 1;

    std::vector<std::vector<std::string>> rows;
    auto copyRow = [&](int r) {
        // Two extra cells are left empty for Depth_from and Depth_to, which the caller fills.
        std::vector<std::string> cells(static_cast<std::size_t>(columns + 2));
        for (int c = 0; c < columns; ++c)
            cells[static_cast<std::size_t>(c)] = grid.Cell(c, r);
        return cells;
    };
    for (int r = 0; r < fixedRows && r < grid.RowCount(); ++r) {
        rows.push_back(copyRow(r));
        rows.back()[from] = "Depth_from";
        rows.back()[to] = "Depth_to";
    }
    // A first row past the end leaves only the fixed rows in the result.
    const int first = std::max(options.firstRow, 0);
    if (first < grid.RowCount()) {
        // Without a hole column every row's hole is "", so only value changes split intervals.
        auto hole = [&](int r) { return byHole ? grid.CellView(options.holeColumn, r) : ""; };
        rows.push_back(copyRow(first));
        rows.back()[from] = grid.Cell(options.depthColumn, first);
        std::string value(grid.CellView(options.valueColumn, first));
        std::string holeId(hole(first));
        std::string lastDepth = grid.Cell(options.depthColumn, first);
        for (int r = first + 1; r < grid.RowCount(); ++r) {
            const std::string_view v = grid.CellView(options.valueColumn, r);
            const std::string_view h = hole(r);
            // Values A, A, B at depths 1, 2, 3 give the intervals (A, 1, 2) and (B, 3, 3).
            if (!Same(v, value, options.caseSensitive) || !Same(h, holeId, options.caseSensitive)) {
                rows.back()[to] = lastDepth;
                rows.push_back(copyRow(r));
                rows.back()[from] = grid.Cell(options.depthColumn, r);
                value = v;
                holeId = h;
            }
            // Updated after the check, so a closing interval takes the depth of the row before the
            // change.
            lastDepth = grid.Cell(options.depthColumn, r);
        }
        // Closes the last open interval with the depth of the final row.
        rows.back()[to] = lastDepth;
    }
    result.SetFixedRows(0);
    result.SetColCount(columns + 2);
    result.SetRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        result.SetRowCells(static_cast<int>(r), rows[r]);
    // Fixed rows are set back only after the rows are filled, and only when fewer than the
    // result's rows.
    if (fixedRows > 0 && fixedRows < result.RowCount())
        result.SetFixedRows(fixedRows);
    return Status::Ok();
}
