/*
 * Tests TStringGrid's public behaviour: cells reached through Cells, Rows and Cols; the limits on
 * fixed counts; and pixel geometry under scrolling on a small fixture. Further tests cover
 * select-cell and click events, row and column moves that carry cells, widths and row objects,
 * change notices batched by BeginUpdate and EndUpdate, and an editor gated by goEditing. The
 * SmallGrid fixture fixes column widths, row heights and client size so every coordinate below can
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/graphics/TStringGrid.h"

namespace {

TEST(StringGrid, CellsReadAndWriteInAnyOrder) {
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(2);
    // Cells takes the column first, so [2][0] is the third cell of row 0. Writing "b" over "bb"
    // must shrink the cell.
    grid.Cells[2][0] = "c";
    grid.Cells[0][0] = "a";
    grid.Cells[1][0] = "bb";
    grid.Cells[1][0] = "b";
    EXPECT_EQ(grid.Rows[0].CommaText(), "a,b,c");
    EXPECT_EQ(grid.Cell(1, 1), "");
    // Outside the grid nothing is stored and reads are empty.
    grid.Cells[3][0] = "x";
    grid.Cells[0][2] = "x";
    EXPECT_EQ(grid.Cell(3, 0), "");
    EXPECT_EQ(grid.Cell(0, 2), "");
    // A row counts one entry per column (3) and a column one entry per row (2).
    EXPECT_EQ(grid.Rows[0].Count(), 3);
    EXPECT_EQ(grid.Cols[1].Count(), 2);
}

TEST(StringGrid, RowAssignIgnoresExtrasAndEmptiesTheRest) {
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(1);
    // The quoted field keeps its space. Of the five fields, only the first three fit the three
    // columns.
    grid.Rows[0].SetCommaText("stats,\"Sample ID\",b,c,d");
    EXPECT_EQ(grid.Cell(1, 0), "Sample ID");
    EXPECT_EQ(grid.Cell(2, 0), "b");
    grid.Rows[0].SetCommaText("x");
    // Text ends each of the three cells with CRLF, and the two cells "x" doesn't reach are
    // emptied.
    EXPECT_EQ(grid.Rows[0].Text(), "x\r\n\r\n\r\n");
}

TEST(StringGrid, ColumnsAsLists) {
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    // Lines split on CRLF or on a bare LF alike.
    grid.Cols[1].SetText("a\r\nb\nc");
    EXPECT_EQ(grid.Cell(1, 2), "c");
    EXPECT_EQ(grid.Cols[1].ToList().Count(), 3);
    // Three empty cells give two separating commas.
    EXPECT_EQ(grid.Cols[0].CommaText(), ",,");
}

TEST(StringGrid, ShrinkingDropsCells) {
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(1);
    grid.Rows[0].SetCommaText("a,b,c");
    // Shrinking to one column drops b and c for good, so growing back gives empty cells.
    grid.SetColCount(1);
    grid.SetColCount(3);
    EXPECT_EQ(grid.Rows[0].CommaText(), "a,,");
}

TEST(StringGrid, FixedCountsStayBelowTheCounts) {
    TStringGrid grid;
    grid.SetRowCount(3);
    // Two fixed rows of three are allowed, but three are refused with this exact message and the
    // count is kept.
    grid.SetFixedRows(2);
    try {
        grid.SetFixedRows(3);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Fixed row count must be less than row count");
    }
    EXPECT_EQ(grid.FixedRows(), 2);
    // Lowering the row count to the fixed count or below lowers the fixed count.
    grid.SetRowCount(2);
    // Cutting the rows to two lowers the fixed count to one below it. At zero rows it is 0 and
    // stays 0 when rows grow back.
    EXPECT_EQ(grid.FixedRows(), 1);
    grid.SetRowCount(0);
    EXPECT_EQ(grid.FixedRows(), 0);
    grid.SetRowCount(5);
    EXPECT_EQ(grid.FixedRows(), 0);
    grid.SetColCount(1);
    // A single column leaves no fixed column, and asking for one is refused.
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_THROW(grid.SetFixedCols(1), std::runtime_error);
}

// A grid whose pixels are easy to follow: columns 50 wide, rows 20 high, lines 1 wide,
// one fixed row and column, a client area of 160 x 100.
class SmallGrid : public ::testing::Test {
  protected:
    void SetUp() override {
        grid.SetColCount(4);
        grid.SetRowCount(10);
        grid.SetDefaultColWidth(50);
        grid.SetDefaultRowHeight(20);
        grid.SetClientSize(160, 100);
    }
    TStringGrid grid;
};

TEST_F(SmallGrid, GeometryFollowsTheScrollPosition) {
    struct Case {
        const char* name;
        int topRow;
        int x, y;
        int col, row;  // MouseToCell
    } cases[] = {
        {"fixed corner", 1, 0, 0, 0, 0},
        {"grid lines count with the cell before them", 1, 50, 20, 0, 0},
        {"first scrolling cell", 1, 51, 21, 1, 1},
        {"part-visible last cell", 1, 159, 99, 3, 4},
        {"right of the client", 1, 160, 0, -1, -1},
        {"left of the client", 1, -1, 5, -1, -1},
        {"scrolled cell", 5, 60, 30, 1, 5},
        {"fixed row kept when scrolled", 5, 60, 5, 1, 0},
    };
    // With 1-pixel lines, column 0 spans x 0 to 49, column 1 spans 51 to 100 and column 3 starts
    // at 153. Rows start at y 0, 21, 42, 63 and 84. That puts (159, 99) in column 3 and visible
    // row 4, and (60, 30) in column 1 and row TopRow.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetTopRow(c.topRow);
        // Starting from 7 shows that MouseToCell writes -1 itself rather than leaving the outputs
        // as they were.
        int col = 7, row = 7;
        grid.MouseToCell(c.x, c.y, col, row);
        EXPECT_EQ(col, c.col);
        EXPECT_EQ(row, c.row);
    }

    grid.SetTopRow(1);
    // Rectangles exclude their right and bottom edges: 51 + 50 = 101 and 21 + 20 = 41.
    EXPECT_EQ(grid.CellRect(1, 1), (TRect{51, 21, 101, 41}));
    EXPECT_EQ(grid.CellRect(3, 4), (TRect{153, 84, 160, 100}));  // cut at the client edges
    // Below the fixed row, 79 pixels hold three full 21-pixel rows, and 109 pixels right of the
    // fixed column hold two full 51-pixel columns. With ten rows and three visible, the last top
    // row is 7.
    EXPECT_EQ(grid.VisibleRowCount(), 3);
    EXPECT_EQ(grid.VisibleColCount(), 2);
    EXPECT_EQ(grid.MaxTopRow(), 7);

    grid.SetTopRow(5);
    // Row 1 is above TopRow 5 and not drawn. Row 5 takes its old place, and fixed row 0 keeps y 0
    // to 20.
    EXPECT_EQ(grid.CellRect(1, 1), TRect{});  // scrolled away
    EXPECT_EQ(grid.CellRect(1, 5), (TRect{51, 21, 101, 41}));
    EXPECT_EQ(grid.CellRect(1, 0), (TRect{51, 0, 101, 20}));
    // TopRow is clamped to MaxTopRow 7 above and to the first scrolling row, 1, below.
    grid.SetTopRow(100);
    EXPECT_EQ(grid.TopRow(), 7);
    EXPECT_EQ(grid.VisibleRowCount(), 3);
    grid.SetTopRow(0);
    EXPECT_EQ(grid.TopRow(), 1);

    // Beyond the last column nothing is hit; a taller client shows more rows.
    grid.SetColCount(3);
    int col = 0, row = 0;
    grid.MouseToCell(155, 10, col, row);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);
    grid.SetClientSize(160, 400);
    // 379 pixels would fit 18 rows, but only nine scrolling rows exist, so all show and the top
    // row can't move past 1.
    EXPECT_EQ(grid.VisibleRowCount(), 9);
    EXPECT_EQ(grid.MaxTopRow(), 1);
}

TEST_F(SmallGrid, SelectCellSeesTheOldCellAndMayRefuse) {
    std::vector<std::string> seen;
    bool allow = true;
    // Reading Col and Row inside the handler shows the cell before the move.
    grid.OnSelectCell = [&](TObject* sender, int col, int row, bool& canSelect) {
        EXPECT_EQ(sender, &grid);
        seen.push_back(std::to_string(grid.Col()) + "," + std::to_string(grid.Row()) + "->" +
                       std::to_string(col) + "," + std::to_string(row));
        canSelect = allow;
    };
    int clicks = 0;
    grid.OnClick = [&](TObject*) { ++clicks; };

    grid.SetRow(3);  // by code: no click
    EXPECT_EQ(grid.Row(), 3);
    grid.SetRow(3);  // no change, no event
    allow = false;
    // The refused move leaves Col at 1. The seen list records the refused events too.
    grid.SetCol(2);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_FALSE(grid.FocusCell(2, 2, true));
    allow = true;
    EXPECT_TRUE(grid.FocusCell(2, 2, true));
    EXPECT_EQ(seen, (std::vector<std::string>{"1,1->1,3", "1,3->2,3", "1,3->2,2", "1,3->2,2"}));
    // Only the accepted FocusCell call, whose third argument is true, raises OnClick. SetRow and
    // SetCol don't.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 2, 2}));
    // Row 10 is past rows 0 to 9 and row 0 is fixed, so both are refused.
    EXPECT_THROW(grid.SetRow(10), std::runtime_error);
    EXPECT_THROW(grid.SetRow(0), std::runtime_error);
}

TEST_F(SmallGrid, RangeSelectionStretchesFromTheAnchor) {
    // FocusCell sets the anchor at (2, 3). The move to (1, 6) stretches the selection to left 1,
    // top 3, right 2, bottom 6.
    grid.FocusCell(2, 3, true);
    grid.MoveCurrentCell(1, 6, false);
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 3, 2, 6}));
    EXPECT_EQ(grid.Row(), 6);
    // Moving the current cell out of sight scrolls it into view.
    EXPECT_GE(grid.TopRow(), 4);
    // Without range selection the selection is always the current cell.
    grid.SetOptions(grid.Options() & ~goRangeSelect);
    grid.MoveCurrentCell(3, 7, false);
    EXPECT_EQ(grid.Selection(), (TGridRect{3, 7, 3, 7}));
    // Set by code, the anchor takes the top-left corner and the current cell the other.
    grid.SetOptions(grid.Options() | goRangeSelect);
    grid.SetSelection(TGridRect{1, 2, 3, 4});
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 4);
}

TEST_F(SmallGrid, MovedColumnsTakeTheirCellsAndWidth) {
    // Rows of different lengths: the moved column must bring empty cells for short rows.
    grid.Rows[1].SetCommaText("a,b,c,d");
    grid.Rows[2].SetCommaText("e");  // a short row: the moved cells are empty
    grid.Rows[3].SetCommaText("f,g");
    grid.SetColWidth(1, 70);
    grid.SetCol(1);
    // Moving column 1 to 3 shifts columns 2 and 3 left, and its width of 70 goes with it.
    grid.MoveColumn(1, 3);
    EXPECT_EQ(grid.Rows[1].CommaText(), "a,c,d,b");
    EXPECT_EQ(grid.Rows[2].CommaText(), "e,,,");
    EXPECT_EQ(grid.Rows[3].CommaText(), "f,,,g");
    EXPECT_EQ(grid.ColWidths(3), 70);
    EXPECT_EQ(grid.ColWidths(1), 50);
    EXPECT_EQ(grid.Col(), 3);  // the current cell follows its column
    grid.MoveColumn(3, 0);
    EXPECT_EQ(grid.Rows[1].CommaText(), "b,a,c,d");
    EXPECT_EQ(grid.Rows[3].CommaText(), "g,f,,");
    EXPECT_EQ(grid.ColWidths(0), 70);
    grid.SetCell(2, 1, "cc");  // packed offsets stay right after the move
    EXPECT_EQ(grid.Rows[1].CommaText(), "b,a,cc,d");
}

TEST_F(SmallGrid, RowObjectsTravelWithTheirRows) {
    for (int r = 1; r < 4; ++r) {
        grid.Cells[0][r] = std::to_string(r);
        grid.SetRowObject(r, r * 10);
    }
    // Rows 2 and 3 shift up, and old row 1 lands at row 3 with its object 10.
    grid.MoveRow(1, 3);
    EXPECT_EQ(grid.Cell(0, 3), "1");
    EXPECT_EQ(grid.RowObject(3), 10);
    // Rows 1 to 3 now hold objects 20, 30 and 10. Putting old row 3 first and old row 1 last gives
    // "1" with 10 at row 1 and 20 at row 3.
    grid.ReorderRows(1, {3, 2, 1});
    EXPECT_EQ(grid.Cell(0, 1), "1");
    EXPECT_EQ(grid.RowObject(1), 10);
    EXPECT_EQ(grid.RowObject(3), 20);
    // An order that names a row twice is refused. A row past the end reads object 0.
    EXPECT_THROW(grid.ReorderRows(1, {1, 1}), std::invalid_argument);
    EXPECT_EQ(grid.RowObject(99), 0);
}

TEST_F(SmallGrid, ViewsHearOfChangesOnceAfterAnUpdateAndOfTheEnd) {
    auto owned = std::make_unique<TStringGrid>();
    std::vector<unsigned> heard;
    owned->AddChangeHook([&](TStringGrid&, unsigned changes) { heard.push_back(changes); });
    // Nested updates hold notices until the outer EndUpdate, which sends one notice with both
    // change flags ORed.
    owned->BeginUpdate();
    owned->BeginUpdate();
    owned->SetCell(1, 1, "x");
    owned->SetColWidth(1, 80);
    owned->EndUpdate();
    EXPECT_TRUE(heard.empty());
    owned->EndUpdate();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], gcCells | gcLayout);
    // The first hint changes it and notifies; the repeat changes nothing and sends no notice.
    owned->SetHint("same");
    owned->SetHint("same");
    EXPECT_EQ(heard.size(), 2u);
    // Cells out of sight need no repaint.
    owned->SetRowCount(1000);
    heard.clear();
    // Row 900 lies out of view, so its write sends no repaint notice.
    owned->SetCell(1, 900, "far");
    EXPECT_TRUE(heard.empty());
    // Destroying the grid sends gcDestroyed as its last notice.
    owned.reset();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], gcDestroyed);
}

TEST_F(SmallGrid, EditorNeedsEditingAndCommitsThroughTheEvent) {
    // Without goEditing the editor can't be turned on.
    grid.SetEditorMode(true);
    EXPECT_FALSE(grid.EditorMode());
    grid.SetOptions(grid.Options() | goEditing);
    grid.SetEditorMode(true);
    EXPECT_TRUE(grid.EditorMode());
    std::string committed;
    grid.OnSetEditText = [&](TObject*, int col, int row, const std::string& value) {
        // "new|new" shows the cell already holds the new text when OnSetEditText runs.
        committed = grid.Cell(col, row) + "|" + value;
    };
    grid.SetEditText(1, 1, "new");
    EXPECT_EQ(committed, "new|new");
    // Removing goEditing also turns an open editor off.
    grid.SetOptions(grid.Options() & ~goEditing);
    EXPECT_FALSE(grid.EditorMode());
}

}  // namespace
