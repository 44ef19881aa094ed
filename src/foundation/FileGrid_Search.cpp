/*
 * Searches a grid's parsed rows for a matching cell and its raw lines for a matching line, and
 * groups equal cell texts with the places they occur. FindCell is the core search, and FindColumn
 * narrows it to one row. GetLineAfter builds on FindLine. Every search treats rowCount and
 * columnCount as the grid's extent but also clips to what rows and rawLines actually store, so a
 * count above the stored data is never used as an index. UniqueValues and UniqueGridValues both
 * skip empty texts and record each index at which every distinct text occurs.
 */
#include <map>

#include "foundation/FileGrid.h"
#include "foundation/RowRange.h"
#include "platform/core/TextCase.h"

bool FileGrid::FindCell(const std::string& text, std::string& found, int& column, int& row,
                        bool exact, int fixedColumn, int fixedRow, int returnColumn,
                        int startColumn, int startRow, bool startsWith) const {
    // The outputs are reset first, so a failed search leaves found empty and column and row at -1.
    found.clear();
    column = -1;
    row = -1;
    int firstColumn = startColumn;
    int lastColumn = columnCount - 1;
    int firstRow = startRow;
    int lastRow = rowCount - 1;
    // A fixed column or row of -1 means any; any other value collapses the range to that one
    // column or row and overrides startColumn or startRow.
    if (fixedColumn != -1)
        firstColumn = lastColumn = fixedColumn;
    if (fixedRow != -1)
        firstRow = lastRow = fixedRow;
    // Clamped to the stored rows as well as rowCount, so a fixedRow of 10 with only 5 stored rows
    // gives an empty range and false.
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, rows.Count() - 1);
    firstColumn = std::max(firstColumn, 0);
    for (int r = firstRow; r <= lastRow; ++r) {
        const TableRow cells = rows[r];
        // Rows may be ragged: a row of 3 cells in a 6-column grid is searched over columns 0 to 2
        // only.
        const int last = std::min(lastColumn, cells.Count() - 1);
        for (int c = firstColumn; c <= last; ++c) {
            const std::string_view cell = cells[c];
            bool match;
            // exact takes precedence over startsWith, and all three modes ignore case.
            if (exact) {
                match = SameText(cell, text);
            } else if (startsWith) {
                match = StartsWithIgnoreCase(cell, text);
            } else {
                match = FindIgnoreCase(cell, text) != std::string_view::npos;
            }
            if (!match)
                continue;
            // When returnColumn is a column, the text comes from that column of the matching row,
            // so a key can match in one column and the value be read from another; column and row
            // still name the matched cell.
            found = IsColumn(returnColumn) ? std::string(cells[returnColumn]) : std::string(cell);
            column = c;
            row = r;
            return true;
        }
    }
    return false;
}

bool FileGrid::FindColumn(const std::string& text, int& column, int row, bool startsWith) const {
    std::string found;
    int foundRow = -1;
    // The row goes in as fixedRow with any column, so only that row is searched, by substring or
    // prefix; a row of -1 searches every row. The matched text and row are discarded.
    return FindCell(text, found, column, foundRow, false, -1, row, -1, 0, 0, startsWith);
}

bool FileGrid::FindLine(const std::string& text, int& index, bool exact, bool caseSensitive) const {
    index = -1;
    // Lowered once before the loop, so the case-insensitive substring test only has to lower each
    // line.
    const std::string lowerText = LowerCase(text);
    // Bounded by the raw lines as well as the rows, so a table whose rows outnumber its
    // lines (rows added from a grid) never reads past them.
    const int last = std::min(rowCount, rawLines->Count());
    for (int i = 0; i < last; ++i) {
        const std::string_view line = (*rawLines)[i];
        bool match;
        if (exact) {
            // Exact compares whole lines; otherwise the text may occur anywhere in the line.
            match = caseSensitive ? line == text : SameText(line, text);
        } else {
            match = caseSensitive ? line.find(text) != std::string_view::npos
                                  : LowerCase(line).find(lowerText) != std::string::npos;
        }
        if (match) {
            index = i;
            return true;
        }
    }
    return false;
}

bool FileGrid::GetLineAfter(const std::string& text, int& index, std::string& line, int offset,
                            bool exact, bool caseSensitive) const {
    line.clear();
    // FindLine sets index, so on failure it is -1 and line stays empty; on success index is the
    // matched line, not the offset one.
    if (!FindLine(text, index, exact, caseSensitive))
        return false;
    // A line past the end reads as empty, not as whatever lies beyond the list.
    line = GetLine(index + offset);
    return true;
}

std::unique_ptr<TStringList> FileGrid::UniqueValues(int column, int startRow) const {
    // The map keeps the distinct texts sorted, and its transparent comparator lets the string_view
    // cell be looked up without building a string.
    std::map<std::string, std::unique_ptr<RowRange>, std::less<>> seen;
    const int last = std::min(rowCount, rows.Count());
    for (int r = std::max(startRow, 0); r < last; ++r) {
        const std::string_view cell = rows.Cell(r, column);
        if (cell.empty())
            continue;
        auto it = seen.find(cell);
        if (it == seen.end())
            it = seen.emplace(std::string(cell), std::make_unique<RowRange>()).first;
        // Each distinct text collects every row it appears on; values A, B, A in rows 1 to 3 give
        // A with rows 1 and 3 and B with row 2.
        it->second->Add(r);
    }
    // Each RowRange is moved into the list as its object, so after the loop the map holds only
    // empty pointers.
    auto list = std::make_unique<TStringList>(true);
    list->Reserve(static_cast<int>(seen.size()));
    for (auto& [text, range] : seen)
        list->AddObject(text, std::move(range));
    return list;
}

DistinctTexts UniqueGridValues(const TStringList& strings, int startIndex) {
    DistinctTexts distinct;
    // Unlike UniqueValues, texts keep the order of their first appearance. The map only gives each
    // text its slot, and distinct.texts and distinct.rows grow together so one index addresses
    // both.
    std::map<std::string, std::size_t, std::less<>> seen;
    for (int i = std::max(startIndex, 0); i < strings.Count(); ++i) {
        const std::string& text = strings[i];
        if (text.empty())
            continue;
        auto it = seen.find(text);
        if (it == seen.end()) {
            it = seen.emplace(text, distinct.texts.size()).first;
            distinct.texts.push_back(text);
            distinct.rows.emplace_back();
        }
        // Indices are positions in strings; x, empty, x from startIndex 0 give the one text x with
        // indices 0 and 2.
        distinct.rows[it->second].Add(i);
    }
    return distinct;
}
