// The grid's row storage: rows shared with a source, packed own rows, the column map.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/graphics/TStringGrid.h"

namespace {

using Table = std::vector<std::vector<std::string>>;

// Rows held as plain strings; counts its reads so a test can see a grid reading through.
class ListSource : public GridRowSource {
  public:
    // Records the longest row so ColumnCount reports the widest row, while each row keeps its own
    // length: Survey's rows of 3, 2, 3 and 4 cells give 4.
    explicit ListSource(Table rows) : m_rows(std::move(rows)) {
        for (const auto& row : m_rows)
            m_widest = std::max(m_widest, static_cast<int>(row.size()));
    }
    int RowCount() const override { return static_cast<int>(m_rows.size()); }
    int ColumnCount() const override { return m_widest; }
    // Any row or column outside a row's stored cells reads as an empty view, so the short row
    // {"20", "6712399.001"} reads "" at column 2. Views point into m_rows and stay valid as long
    // as the source does.
    std::string_view Cell(int row, int column) const override {
        if (row < 0 || row >= RowCount() || column < 0 ||
            column >= static_cast<int>(m_rows[row].size()))
            return {};
        return m_rows[row][column];
    }
    // Reports how many cells one row really holds, which can be below ColumnCount. The row is used
    // directly as an index.
    int CellCount(int row) const override { return static_cast<int>(m_rows[row].size()); }

  private:
    Table m_rows;
    int m_widest = 0;
};

// Reads every cell through CellView into a table indexed [row][column], the layout
// ShareCase::shows uses. The views are copied into strings so the table outlives later edits of
// the grid.
Table Cells(const TStringGrid& grid) {
    Table cells(static_cast<std::size_t>(grid.RowCount()));
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            cells[r].emplace_back(grid.CellView(c, r));
    return cells;
}

// Iota(4) gives {0, 1, 2, 3}, used here as an identity row list or an unchanged order.
std::vector<int> Iota(int n, int first = 0) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), first);
    return v;
}

// A header row and three data rows. Row 2 lacks a Y cell. Row 3 has a fourth cell, "extra", that
// the column map {0, 1, 2} hides.
std::shared_ptr<ListSource> Survey() {
    return std::make_shared<ListSource>(Table{{"Line", "X", "Y"},
                                              {"10", "6712345.678", "401.5"},
                                              {"20", "6712399.001"},
                                              {"30", "6712001.250", "399.0", "extra"}});
}

// Each case starts from a grid sharing Survey() rows with column map {0, 1, 2}, does one
// thing and says what the grid then shows and which rows are still shared.
struct ShareCase {
    const char* what;
    void (*act)(TStringGrid& grid);
    Table shows;
    // The expected SourceRow for each grid row after the action, with -1 for a row the grid holds
    // itself.
    std::vector<int> sourceRows;
};

// Row 3's write makes that row the grid's own. The widened fourth column must still read "" rather
// than the source's hidden "extra".
const ShareCase kShareCases[] = {
    {"shared as given",
     [](TStringGrid&) {},
     {{"Line", "X", "Y"},
      {"10", "6712345.678", "401.5"},
      {"20", "6712399.001", ""},
      {"30", "6712001.250", "399.0"}},
     {0, 1, 2, 3}},
    {"writing a cell copies only that row",
     [](TStringGrid& g) { g.SetCell(2, 2, "400.2"); },
     {{"Line", "X", "Y"},
      {"10", "6712345.678", "401.5"},
      {"20", "6712399.001", "400.2"},
      {"30", "6712001.250", "399.0"}},
     {0, 1, -1, 3}},
    {"writing what the cell holds keeps the row shared",
     [](TStringGrid& g) { g.SetCell(1, 1, "6712345.678"); },
     {{"Line", "X", "Y"},
      {"10", "6712345.678", "401.5"},
      {"20", "6712399.001", ""},
      {"30", "6712001.250", "399.0"}},
     {0, 1, 2, 3}},
    {"an edited row keeps the source's hidden cells for a wider grid",
     [](TStringGrid& g) {
         // The write at column 0, row 3 is what takes row 3 out of sharing before the column count
         // grows.
         g.SetCell(0, 3, "31");
         g.SetColCount(4);
     },
     {{"Line", "X", "Y", ""},
      {"10", "6712345.678", "401.5", ""},
      {"20", "6712399.001", "", ""},
      {"31", "6712001.250", "399.0", ""}},
     {0, 1, 2, -1}},
    {"sorting moves references",
     [](TStringGrid& g) {
         // Rows from index 1 on are replaced by old rows 3, 1, 2, so SourceRow becomes {0, 3, 1,
         // 2} with the header untouched and no row copied.
         g.ReorderRows(1, {3, 1, 2});
     },
     {{"Line", "X", "Y"},
      {"30", "6712001.250", "399.0"},
      {"10", "6712345.678", "401.5"},
      {"20", "6712399.001", ""}},
     {0, 3, 1, 2}},
    {"a moved column reads its source column",
     [](TStringGrid& g) { g.MoveColumn(2, 0); },
     {{"Y", "Line", "X"},
      {"401.5", "10", "6712345.678"},
      {"", "20", "6712399.001"},
      {"399.0", "30", "6712001.250"}},
     {0, 1, 2, 3}},
    {"a write after a column move lands in the moved column",
     [](TStringGrid& g) {
         // Y is moved to the front and written at visual column 0 of row 2, then moved back, so
         // the value must follow Y to column 2.
         g.MoveColumn(2, 0);
         g.SetCell(0, 2, "398");
         g.MoveColumn(0, 2);
     },
     {{"Line", "X", "Y"},
      {"10", "6712345.678", "401.5"},
      {"20", "6712399.001", "398"},
      {"30", "6712001.250", "399.0"}},
     {0, 1, -1, 3}},
    {"deleting rows and a column drops entries only",
     [](TStringGrid& g) {
         // Row "10" is moved to the end and cut by SetRowCount(3), then Line is deleted. The
         // remaining rows still point at source rows 0, 2 and 3.
         g.MoveRow(1, 3);
         g.SetRowCount(3);
         g.DeleteColumn(0);
     },
     {{"X", "Y"}, {"6712399.001", ""}, {"6712001.250", "399.0"}},
     {0, 2, 3}},
    {"a column shrunk away and grown again is empty, also after a write",
     [](TStringGrid& g) {
         // Shrinking to 2 columns drops Y from the column map. The regrown column must read empty,
         // not the source's Y, and the write copies row 1 alone.
         g.SetColCount(2);
         g.SetColCount(3);
         g.SetCell(2, 1, "new");
     },
     {{"Line", "X", ""},
      {"10", "6712345.678", "new"},
      {"20", "6712399.001", ""},
      {"30", "6712001.250", ""}},
     {0, -1, 2, 3}},
    {"whole-row assignment makes the row own",
     [](TStringGrid& g) { g.Rows[1].SetCommaText("11,1,2"); },
     {{"Line", "X", "Y"},
      {"11", "1", "2"},
      {"20", "6712399.001", ""},
      {"30", "6712001.250", "399.0"}},
     {0, -1, 2, 3}},
    {"clearing drops the source",
     [](TStringGrid& g) { g.ClearCells(); },
     {{"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}},
     {-1, -1, -1, -1}},
};

// Each case twice: the rows listed one by one and the rows shared in order.
TEST(StringGridRows, SharedRowsCopyOnWrite) {
    // Every case is built and checked twice, once for each way of sharing, and both must give the
    // same cells and source rows.
    for (const ShareCase& test : kShareCases) {
        for (const bool inOrder : {false, true}) {
            SCOPED_TRACE(test.what);
            SCOPED_TRACE(inOrder ? "in order" : "listed");
            auto source = Survey();
            TStringGrid grid;
            if (inOrder)
                grid.ShareRowsInOrder(source, 4, {0, 1, 2});
            else
                grid.ShareRows(source, Iota(4), {0, 1, 2});
            test.act(grid);
            EXPECT_EQ(Cells(grid), test.shows);
            std::vector<int> sourceRows;
            for (int r = 0; r < grid.RowCount(); ++r)
                sourceRows.push_back(grid.SourceRow(r));
            EXPECT_EQ(sourceRows, test.sourceRows);
            // The source never changes.
            EXPECT_EQ(source->Cell(2, 2), "");
            EXPECT_EQ(source->Cell(3, 0), "30");
        }
    }
}

TEST(StringGridRows, RowsSharedInOrderPastTheSourceAreEmpty) {
    TStringGrid grid;
    grid.SetFixedRows(1);
    // Six rows are shared from a four-row source, so rows 4 and 5 map to -1 and read empty. The
    // column map {0, 2} skips X.
    grid.ShareRowsInOrder(Survey(), 6, {0, 2});
    EXPECT_EQ(
        Cells(grid),
        (Table{{"Line", "Y"}, {"10", "401.5"}, {"20", ""}, {"30", "399.0"}, {"", ""}, {"", ""}}));
    EXPECT_EQ(grid.SourceRow(3), 3);
    EXPECT_EQ(grid.SourceRow(4), -1);
    // Sharing leaves the fixed row count as it was set before.
    EXPECT_EQ(grid.FixedRows(), 1);
    // A shared row cut away and grown back comes back as an empty row of the grid's own.
    grid.SetRowCount(2);
    grid.SetRowCount(4);
    EXPECT_EQ(Cells(grid), (Table{{"Line", "Y"}, {"10", "401.5"}, {"", ""}, {"", ""}}));
    // Fewer rows than the source has.
    grid.ShareRowsInOrder(Survey(), 2, {1});
    EXPECT_EQ(Cells(grid), (Table{{"X"}, {"6712345.678"}}));
    // A column listed twice in the map, or a null source, is refused. The check below shows the
    // grid is left as it was.
    EXPECT_THROW(grid.ShareRowsInOrder(Survey(), 2, {0, 0}), std::invalid_argument);
    EXPECT_THROW(grid.ShareRowsInOrder(nullptr, 2, {0}), std::invalid_argument);
    EXPECT_EQ(Cells(grid), (Table{{"X"}, {"6712345.678"}}));
}

TEST(StringGridRows, ShareRowsTakesARowListAndAColumnMap) {
    TStringGrid grid;
    grid.SetFixedRows(2);
    grid.SetColWidth(0, 90);
    // Grid row 0 is source row 3 read through columns 3, none and 0, giving "extra", "" and "30".
    // Grid row 1 (-1) is an empty row of the grid's own.
    grid.ShareRows(Survey(), {3, -1, 0}, {3, -1, 0});
    EXPECT_EQ(Cells(grid), (Table{{"extra", "", "30"}, {"", "", ""}, {"", "", "Line"}}));
    EXPECT_EQ(grid.SourceRow(1), -1);
    // A row index past the grid's three rows also reports -1.
    EXPECT_EQ(grid.SourceRow(5), -1);
    EXPECT_EQ(grid.FixedRows(), 2);  // counts change as SetRowCount changes them
    EXPECT_EQ(grid.ColWidths(0), 90);
    // The empty column gets a place of its own, past every source column.
    grid.SetCell(1, 0, "mine");
    EXPECT_EQ(grid.Rows[0].CommaText(), "extra,mine,30");

    // Source row 4 does not exist in the four-row source, so the share is refused.
    EXPECT_THROW(grid.ShareRows(Survey(), {4}, {0}), std::invalid_argument);
    EXPECT_THROW(grid.ShareRows(Survey(), {0}, {1, 1}), std::invalid_argument);
    EXPECT_THROW(grid.ShareRows(nullptr, {0}, {0}), std::invalid_argument);
    EXPECT_EQ(grid.Rows[0].CommaText(), "extra,mine,30");  // a refused share changes nothing
}

TEST(StringGridRows, CopiesShareReferencesAndCopyOwnRows) {
    TStringGrid grid;
    grid.ShareRows(Survey(), Iota(4), {0, 1, 2});
    // Row 1 becomes the grid's own while rows 0, 2 and 3 stay shared. The copy must keep the
    // shared reference (SourceRow(2) == 2) and take its own copy of row 1, so later writes to the
    // original don't reach it.
    grid.SetCell(0, 1, "own");
    TStringGrid copy;
    copy.CopyCells(grid);
    EXPECT_EQ(Cells(copy), Cells(grid));
    EXPECT_EQ(copy.SourceRow(2), 2);
    grid.SetCell(0, 1, "changed");
    grid.SetCell(0, 2, "changed");
    EXPECT_EQ(copy.Cell(0, 1), "own");
    EXPECT_EQ(copy.Cell(0, 2), "20");
    // Copying a grid into itself must leave its cells as they are.
    copy.CopyCells(copy);
    EXPECT_EQ(copy.Cell(0, 1), "own");
}

TEST(StringGridRows, APieceOfTheRowWrittenIntoItself) {
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(2);
    grid.Rows[1].SetCommaText("abc,de,f");
    // The view points into row 1's storage, which the write then changes. SetCell must take the
    // text before overwriting or moving the row: "abc" lands in column 2, then "de" in column 0.
    grid.SetCell(2, 1, grid.CellView(0, 1));
    grid.SetCell(0, 1, grid.CellView(1, 1));
    EXPECT_EQ(grid.Rows[1].CommaText(), "de,de,abc");
}

// Random edits on a packed grid, checked cell by cell against plain strings after every
// step: row growth in place, rows moving to the end of the blocks, reclaimed space, the
// column map and shared rows all have to give the same cells.
TEST(StringGridRows, RandomEditsMatchPlainStrings) {
    // A fixed seed makes a failing step repeat on every run.
    std::mt19937 random(2024);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto text = [&](bool large) {
        // Small texts are empty about one time in four, otherwise 0 to 11 letters. Large ones are
        // 2000 to 4999 letters.
        const int length = large ? 2000 + pick(3000) : pick(4) == 0 ? 0 : pick(12);
        std::string t(static_cast<std::size_t>(length), 'a');
        for (char& ch : t)
            ch = static_cast<char>('a' + pick(26));
        return t;
    };
    // Thirty source rows of 0 to 6 cells each, so column maps often reach past a row's end.
    Table sourceRows(30);
    for (auto& row : sourceRows) {
        row.resize(static_cast<std::size_t>(pick(7)));
        for (auto& cell : row)
            cell = text(false);
    }
    auto source = std::make_shared<ListSource>(sourceRows);

    TStringGrid grid;
    // The model starts at 5 x 5 empty cells, and the first comparison requires a fresh grid to
    // match it.
    Table plain(5, std::vector<std::string>(5));
    for (int step = 0; step < 40000; ++step) {
        const int rows = static_cast<int>(plain.size());
        const int cols = static_cast<int>(plain[0].size());
        const int op = pick(100);
        if (op < 55 || step > 30000) {
            // Step 30000 on: large texts in a few rows, so rows keep moving to the end and
            // the space they leave is reclaimed.
            const bool large = step > 30000;
            // Small writes pick a column up to cols and a row up to rows, one past the grid. Large
            // writes pick a column from -1. Out-of-range writes must leave the grid unchanged, so
            // only in-range writes reach the model.
            const int c = pick(cols + 1) - (large ? 1 : 0);
            // Large writes go only to the first three rows, so those rows keep outgrowing their
            // place.
            const int r = large ? pick(std::min(rows, 3)) : pick(rows + 1);
            const std::string t = text(large);
            grid.SetCell(c, r, t);
            if (c >= 0 && c < cols && r < rows)
                plain[r][c] = t;
        } else if (op < 62) {
            const int r = pick(rows);
            std::vector<std::string> cells(static_cast<std::size_t>(pick(cols + 2)));
            for (auto& cell : cells)
                cell = text(false);
            // The list holds 0 to cols + 1 texts. Extras must be dropped and missing cells
            // emptied, which the model's resize to cols mirrors.
            grid.SetRowCells(r, cells);
            cells.resize(static_cast<std::size_t>(cols));
            plain[r] = cells;
        } else if (op < 67) {
            const int n = 1 + pick(8);
            grid.SetColCount(n);
            for (auto& row : plain)
                row.resize(static_cast<std::size_t>(n));
        } else if (op < 72) {
            const int n = 1 + pick(12);
            grid.SetRowCount(n);
            // Rows added by growing are empty in both the grid and the model.
            plain.resize(static_cast<std::size_t>(n), std::vector<std::string>(cols));
        } else if (op < 78) {
            const int from = pick(cols);
            const int to = pick(cols);
            grid.MoveColumn(from, to);
            for (auto& row : plain) {
                const std::string moved = row[from];
                row.erase(row.begin() + from);
                row.insert(row.begin() + to, moved);
            }
        } else if (op < 83) {
            // A full shuffle of every row from row 0, applied to the model by the same order.
            std::vector<int> order = Iota(rows);
            std::shuffle(order.begin(), order.end(), random);
            grid.ReorderRows(0, order);
            Table moved;
            for (int k : order)
                moved.push_back(plain[k]);
            plain = moved;
        } else if (op < 86 && cols > 1) {
            const int c = pick(cols);
            grid.DeleteColumn(c);
            for (auto& row : plain)
                row.erase(row.begin() + c);
        } else if (op < 89) {
            // Row entries run from -1 to 29, where -1 stands for an empty row of the grid's own.
            std::vector<int> rowList(static_cast<std::size_t>(1 + pick(10)));
            for (int& r : rowList)
                r = pick(source->RowCount() + 1) - 1;
            std::vector<int> columns = Iota(7);
            std::shuffle(columns.begin(), columns.end(), random);
            columns.resize(static_cast<std::size_t>(1 + pick(6)));
            // The map takes 1 to 6 distinct source columns out of 0 to 6, and one entry is forced
            // to -1 so there is always an empty column.
            columns[pick(static_cast<int>(columns.size()))] = -1;
            if (pick(2) == 0) {
                // In order, sometimes past the source's last row.
                rowList = Iota(1 + pick(source->RowCount() + 10));
                for (int& r : rowList)
                    r = r < source->RowCount() ? r : -1;
                grid.ShareRowsInOrder(source, static_cast<int>(rowList.size()), columns);
            } else {
                grid.ShareRows(source, rowList, columns);
            }
            plain.clear();
            for (int r : rowList) {
                std::vector<std::string> row;
                for (int c : columns)
                    row.emplace_back(r < 0 || c < 0 ? std::string_view() : source->Cell(r, c));
                plain.push_back(row);
            }
        } else if (op < 90) {
            TStringGrid copy;
            copy.CopyCells(grid);
            ASSERT_EQ(Cells(copy), plain) << "copy at step " << step;
        } else if (op == 90) {
            grid.ClearCells();
            for (auto& row : plain)
                std::fill(row.begin(), row.end(), std::string());
        }
        ASSERT_EQ(Cells(grid), plain) << "step " << step << " op " << op;
        // A row read at once, shared or own, through any column map.
        const int row = pick(grid.RowCount());
        const int first = pick(grid.ColCount());
        // One view for each column from first to the last.
        std::vector<std::string_view> views(static_cast<std::size_t>(grid.ColCount() - first));
        // RowCellViews fills the whole span in one call and must agree with CellView cell by cell.
        grid.RowCellViews(row, first, views);
        for (std::size_t k = 0; k < views.size(); ++k)
            ASSERT_EQ(views[k], grid.CellView(first + static_cast<int>(k), row))
                << "step " << step << " row " << row << " column " << first + k;
    }
}

}  // namespace

// Readers of a grid's cells (a table taken from it) compare the count they took them at:
// every change of a cell, a row or a column moves it, in view or not; what only changes
// how the grid is seen leaves it.
TEST(StringGridRows, EveryChangeOfTheCellsRaisesTheEditCount) {
    const struct {
        const char* what;
        std::function<void(TStringGrid&)> change;
        bool raises;
    } cases[] = {
        {"a cell in view", [](TStringGrid& g) { g.SetCell(1, 1, "x"); }, true},
        {"a cell out of view", [](TStringGrid& g) { g.SetCell(1, 90, "x"); }, true},
        {"a cell typed out of view", [](TStringGrid& g) { g.SetEditText(1, 90, "x"); }, true},
        {"a row's cells out of view",
         [](TStringGrid& g) {
             g.SetRowCells(80, std::vector<std::string>{"a", "b"});
         },
         true},
        {"a row moved", [](TStringGrid& g) { g.MoveRow(80, 90); }, true},
        {"rows reordered",
         [](TStringGrid& g) {
             g.ReorderRows(98, {99, 98});
         },
         true},
        {"a row dropped", [](TStringGrid& g) { g.SetRowCount(99); }, true},
        {"a column moved", [](TStringGrid& g) { g.MoveColumn(0, 2); }, true},
        {"a column deleted", [](TStringGrid& g) { g.DeleteColumn(1); }, true},
        {"a column added", [](TStringGrid& g) { g.SetColCount(4); }, true},
        {"cells cleared", [](TStringGrid& g) { g.ClearCells(); }, true},
        {"a cell given its own text", [](TStringGrid& g) { g.SetCell(1, 90, "1,90"); }, false},
        {"a column widened", [](TStringGrid& g) { g.SetColWidth(1, 200); }, false},
        {"scrolled", [](TStringGrid& g) { g.SetTopRow(50); }, false},
        {"selected",
         [](TStringGrid& g) {
             g.SetSelection({0, 3, 2, 5});
         },
         false},
        {"repainted", [](TStringGrid& g) { g.Invalidate(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TStringGrid grid;
        grid.SetColCount(3);
        grid.SetRowCount(100);
        // Column 1 of each row is set to "1,r", so the case that writes "1,90" to cell (1, 90)
        // writes what is already there and must not raise the count.
        for (int r = 0; r < grid.RowCount(); ++r)
            grid.SetCell(1, r, std::to_string(1) + "," + std::to_string(r));
        // A view is watching, as in the windows: its repaint notices skip cells out of view.
        grid.AddChangeHook([](TStringGrid&, unsigned) {});
        grid.SetOptions(grid.Options() | goEditing);
        // Each case makes one change on a fresh grid and compares the count before and after.
        const std::uint64_t before = grid.EditCount();
        c.change(grid);
        EXPECT_EQ(grid.EditCount() != before, c.raises);
    }
}
