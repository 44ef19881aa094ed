#include "foundation/StringGridHelpers.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/StringGridHelpers_Parallel.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"

namespace {

// The documented row height is the text height plus this margin.
constexpr int kRowHeightMargin = 12;

// Suspends views for the lifetime of the guard, also when an exception ends it early.
class GridUpdate {
  public:
    explicit GridUpdate(TStringGrid& grid) : m_grid(grid) { m_grid.BeginUpdate(); }
    ~GridUpdate() { m_grid.EndUpdate(); }
    GridUpdate(const GridUpdate&) = delete;
    GridUpdate& operator=(const GridUpdate&) = delete;

  private:
    TStringGrid& m_grid;
};

bool NeedsCsvQuotes(std::string_view cell) {
    for (const char ch : cell) {
        const auto code = static_cast<unsigned char>(ch);
        if (ch == ',' || ch == ' ' || ch == '"' || code < 32)
            return true;
    }
    return false;
}

void AppendCsvCell(std::string& out, std::string_view cell) {
    if (!NeedsCsvQuotes(cell)) {
        out.append(cell);
        return;
    }
    out.push_back('"');
    for (const char ch : cell) {
        if (ch == '"')
            out.push_back('"');
        out.push_back(ch);
    }
    out.push_back('"');
}

// The number itself, not a rounded key: potentials near 1e-10 or noise near 0.0022 differ
// only past the sixth decimal. A cell that is no number sorts as the null value.
double NumericSortKey(std::string_view cell) {
    return TextToDouble(cell, NullValue);
}

// Fewer rows than this per thread are sorted faster on one.
constexpr std::size_t kSortRowsPerWorker = 100000;

// Sorts `workers` blocks of the entries each on its own thread, then merges neighbouring
// blocks pairwise, the merges of one round side by side, until one block is left.
template <typename Entry, typename Less>
void SortInBlocks(std::vector<Entry>& entries, std::size_t workers, Less less) {
    const auto begin = entries.begin();
    std::vector<std::size_t> bounds(workers + 1);
    for (std::size_t w = 0; w <= workers; ++w)
        bounds[w] = entries.size() * w / workers;
    grid_parallel::ForEachBlock(workers, workers, [&](std::size_t from, std::size_t to) {
        for (std::size_t w = from; w < to; ++w)
            std::sort(begin + bounds[w], begin + bounds[w + 1], less);
    });
    for (std::size_t width = 1; width < workers; width *= 2) {
        const std::size_t merges = (workers + 2 * width - 1) / (2 * width);
        grid_parallel::ForEachBlock(merges, merges, [&](std::size_t from, std::size_t to) {
            for (std::size_t m = from; m < to; ++m) {
                const std::size_t left = m * 2 * width;
                const std::size_t middle = std::min(left + width, workers);
                const std::size_t right = std::min(left + 2 * width, workers);
                if (middle < right)
                    std::inplace_merge(begin + bounds[left], begin + bounds[middle],
                                       begin + bounds[right], less);
            }
        });
    }
}

}  // namespace

bool SaveGridCsv(TStringGrid* grid, const std::string& path, std::string* error, int firstRow,
                 NameOrigin origin) {
    if (!grid)
        return false;
    std::string text;
    for (int r = std::max(firstRow, 0); r < grid->RowCount(); ++r) {
        for (int c = 0; c < grid->ColCount(); ++c) {
            if (c > 0)
                text.push_back(',');
            AppendCsvCell(text, grid->CellView(c, r));
        }
        text.append("\r\n");
    }
    std::string reason;
    if (WriteWholeFileAtomic(path, text, reason, origin))
        return true;
    if (error)
        *error = reason;
    return false;
}

bool CopyGrid(TStringGrid* source, TStringGrid* target) {
    if (!source || !target)
        return false;
    target->CopyCells(*source);
    return true;
}

bool LoadFileToGrid(TStringGrid* grid, const std::string& path) {
    if (!grid)
        return false;
    FileGrid table(path);
    GridUpdate update(*grid);
    table.ToStringGrid(*grid);
    return true;
}

bool SortGrid(TStringGrid* grid, int column, bool descending, bool numeric, int firstRow) {
    if (!grid || column < 0 || column >= grid->ColCount())
        return false;
    const int first = std::max(firstRow, 0);
    const int count = grid->RowCount() - first;
    if (count < 2)
        return true;
    // Rows with equal keys compare cell by cell, first ignoring case, then by bytes; rows
    // equal in every byte keep their order.
    auto compareRows = [grid, first](int a, int b) {
        for (int c = 0; c < grid->ColCount(); ++c) {
            const int order =
                CompareTextIgnoreCase(grid->CellView(c, first + a), grid->CellView(c, first + b));
            if (order != 0)
                return order < 0;
        }
        for (int c = 0; c < grid->ColCount(); ++c) {
            const int order =
                CompareBytes(grid->CellView(c, first + a), grid->CellView(c, first + b));
            if (order != 0)
                return order < 0;
        }
        return a < b;
    };
    // Sorting (key, row) entries keeps every cell intact, whatever separators its text
    // holds, and keeps the keys together in memory. The order is total (the row index ends
    // every tie), so sorting the blocks on their own threads and merging them gives exactly
    // the order of one sort.
    const std::size_t workers =
        grid_parallel::WorkerCount(static_cast<std::size_t>(count), kSortRowsPerWorker);
    std::vector<int> order(static_cast<std::size_t>(count));
    if (numeric) {
        std::vector<std::pair<double, int>> entries(static_cast<std::size_t>(count));
        grid_parallel::ForEachBlock(entries.size(), workers, [&](std::size_t from, std::size_t to) {
            for (std::size_t k = from; k < to; ++k) {
                const int row = static_cast<int>(k);
                entries[k] = {NumericSortKey(grid->CellView(column, first + row)), row};
            }
        });
        SortInBlocks(entries, workers, [&](const auto& a, const auto& b) {
            if (a.first != b.first)
                return a.first < b.first;
            return compareRows(a.second, b.second);
        });
        for (int k = 0; k < count; ++k)
            order[k] = entries[k].second;
    } else {
        std::vector<std::pair<std::string_view, int>> entries(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k)
            entries[k] = {grid->CellView(column, first + k), k};
        SortInBlocks(entries, workers, [&](const auto& a, const auto& b) {
            const int byKey = CompareTextIgnoreCase(a.first, b.first);
            if (byKey != 0)
                return byKey < 0;
            return compareRows(a.second, b.second);
        });
        for (int k = 0; k < count; ++k)
            order[k] = entries[k].second;
    }
    if (descending)
        std::reverse(order.begin(), order.end());
    for (int& index : order)
        index += first;
    grid->ReorderRows(first, order);
    return true;
}

void SetGridRowHeight(TStringGrid* grid) {
    if (!grid)
        return;
    TCanvas& canvas = *grid->Canvas();
    canvas.Font = grid->Font();
    grid->SetDefaultRowHeight(canvas.TextHeight("X") + kRowHeightMargin);
}

void DeleteGridColumn(TStringGrid* grid, int column) {
    if (!grid || column < 0 || column >= grid->ColCount())
        return;
    GridUpdate update(*grid);
    grid->DeleteColumn(column);
}

void DeleteGridRow(TStringGrid* grid, int row) {
    if (!grid || row < 0 || row >= grid->RowCount())
        return;
    GridUpdate update(*grid);
    grid->MoveRow(row, grid->RowCount() - 1);
    grid->SetRowCount(grid->RowCount() - 1);
}

std::string ApplyReplacements(const std::string& text, TStringGrid* grid) {
    if (!grid || grid->ColCount() != 2)
        return "";
    std::string result = text;
    for (int r = grid->FixedRows(); r < grid->RowCount(); ++r)
        ReplaceAllIgnoreCase(result, grid->CellView(0, r), grid->CellView(1, r));
    return result;
}
