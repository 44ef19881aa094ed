/*
 * Exercises the grid helpers through gtest: writing a grid to CSV, sorting the rows below the
 * header by one column, fitting column widths to cell text, setting row height, deleting a row or
 * column, chaining replacement pairs held in a grid, copying a grid and loading a file into one.
 * Fill and Column build and read grids from comma texts, so most cases give both input and
 * expected result as comma texts. Files are written under TestFolder() and read back with
 * ReadTestFile. Sort and width results are checked against plain reference computations (a stable
 * sort, PlainFit, a small grid) or against orders computed outside the code under test, not
 * against fixed pixel numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "RealData.h"
#include "TestEnvironment.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/StringGridHelpers.h"
#include "foundation/TableRows.h"
#include "platform/core/ShownText.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"

namespace {

// A grid of `rows` rows from comma texts, one fixed row.
void Fill(TStringGrid& grid, int columns, const std::vector<std::string>& rows) {
    // The column count is set before any row text is assigned, and the row count comes from the
    // vector, so an empty vector gives a grid with no rows and the loop does nothing.
    grid.SetColCount(columns);
    grid.SetRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < grid.RowCount(); ++r)
        grid.Rows[r].SetCommaText(rows[r]);
}

// Reads the whole column top to bottom with the header row included, so every expected vector
// built from it starts with the header cell.
std::vector<std::string> Column(TStringGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int r = 0; r < grid.RowCount(); ++r)
        cells.push_back(grid.Cell(col, r));
    return cells;
}

// The expected bytes show the quoting rule: a cell holding a comma, space, quote or tab is quoted
// and its inner quotes are doubled, while "plain-1.5" and empty cells stay bare, and every row
// ends in CRLF. The all-empty row becomes just two commas.
TEST(SaveGridCsv, QuotesOnlyWhatNeedsItAndDoublesQuotes) {
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.Rows[0].Assign(std::vector<std::string>{"a,b", "x y", "say \"hi\""});
    grid.Rows[1].Assign(std::vector<std::string>{"", "plain-1.5", "tab\there"});
    grid.Rows[2].Assign(std::vector<std::string>{"", "", ""});
    const std::string path = TestFolder() + "grid.csv";
    // ASSERT rather than EXPECT, so a failed write stops before the file is read back.
    ASSERT_TRUE(SaveGridCsv(&grid, path));
    EXPECT_EQ(ReadTestFile(path),
              "\"a,b\",\"x y\",\"say \"\"hi\"\"\"\r\n"
              ",plain-1.5,\"tab\there\"\r\n"
              ",,\r\n");
}

// Three failures are checked: a parent folder that doesn't exist, a path that is an existing
// directory, and a null grid.
TEST(SaveGridCsv, FailureIsReportedAndLeavesWhatWasThere) {
    TStringGrid grid;
    EXPECT_FALSE(SaveGridCsv(&grid, TestFolder() + "missing/grid.csv"));
    // A failed save must not create the missing parent folder.
    EXPECT_FALSE(std::filesystem::exists(TestFolder() + "missing"));
    std::filesystem::create_directory(TestFolder() + "taken");
    WriteTestFile("taken/inside.txt", "x");
    // The target names a directory holding a file. Saving must fail and leave that file's contents
    // as they were, which the next check reads back.
    EXPECT_FALSE(SaveGridCsv(&grid, TestFolder() + "taken"));
    EXPECT_EQ(ReadTestFile(TestFolder() + "taken/inside.txt"), "x");
    EXPECT_FALSE(SaveGridCsv(nullptr, TestFolder() + "none.csv"));
}

TEST(SortGrid, OrdersByKeyThenByTheWholeRow) {
    // Each case fills a two-column grid, sorts it and compares the rows as comma texts. Row 0 must
    // stay where it is as the header. Ties on the key go to the whole row ignoring case, then to
    // the whole row by bytes. For example, 2.50, 2.5 and 0.25E1 are all 2.5, so the row texts
    // decide: "0.25E1" < "2.5" < "2.50". B,1 and b,1 fold equal and go by bytes, 'B' before 'b'.
    // Ascending 5,a/1,b/5,B would give 1,b 5,a 5,B, and descending is exactly that reversed.
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // comma texts; row 0 is the header
        int column;
        bool descending;
        bool numeric;
        std::vector<std::string> expected;  // comma texts after sorting
    } cases[] = {
        {"numbers with a text counting as the null value",
         {"h", "10", "9", "-2", "abc"},
         0,
         false,
         true,
         {"h", "abc", "-2", "9", "10"}},
        {"descending text ignoring case",
         {"h", "b", "A", "c"},
         0,
         true,
         false,
         {"h", "c", "b", "A"}},
        {"only a header row", {"h"}, 0, false, true, {"h"}},
        // Rounded to six decimals these two tied and went by their text, "02..." first.
        {"values that agree to six decimals still go by value",
         {"h,x", "2.00000001,first by value", "02.0000004,second by value", "1.9999,least"},
         0,
         false,
         true,
         {"h,x", "1.9999,least", "2.00000001,first by value", "02.0000004,second by value"}},
        {"equal numbers written differently go by the row text",
         {"h,x", "2.50,b", "2.5,a", "0.25E1,c"},
         0,
         false,
         true,
         {"h,x", "0.25E1,c", "2.5,a", "2.50,b"}},
        {"rows equal under the case fold go by bytes",
         {"h,x", "b,1", "B,1", "a,3"},
         0,
         false,
         false,
         {"h,x", "a,3", "B,1", "b,1"}},
        {"keys holding the old separator",
         {"h,x", "a|b,1", "a|a,2", "a,3"},
         0,
         false,
         false,
         {"h,x", "a,3", "a|a,2", "a|b,1"}},
        {"ties by the later cells",
         {"h,x", "5,z", "5,Y", "5,y"},
         0,
         false,
         true,
         {"h,x", "5,Y", "5,y", "5,z"}},
        {"descending is the exact reverse",
         {"h,x", "5,a", "1,b", "5,B"},
         0,
         true,
         true,
         {"h,x", "5,B", "5,a", "1,b"}},
        {"a second column",
         {"h,k", "a,3", "b,1", "c,2"},
         1,
         false,
         true,
         {"h,k", "b,1", "c,2", "a,3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStringGrid grid;
        Fill(grid, 2, c.rows);
        // ASSERT so a rejected sort does not go on to compare unsorted rows.
        ASSERT_TRUE(SortGrid(&grid, c.column, c.descending, c.numeric));
        std::vector<std::string> rows;
        for (int r = 0; r < grid.RowCount(); ++r)
            rows.push_back(grid.Rows[r].CommaText());
        // Expected texts pass through Fill and back out, so both sides use the grid's own
        // comma-text form rather than the form written in the table.
        std::vector<std::string> expected;
        for (const std::string& row : c.expected) {
            TStringGrid one;
            Fill(one, 2, {row});
            expected.push_back(one.Rows[0].CommaText());
        }
        EXPECT_EQ(rows, expected);
    }
}

// Potentials near 1e-10 and AEM noise near 0.0022 agree to six decimals; keyed at six
// decimals they fell back to the station names and kept their file order. Latitudes to seven
// decimals and values near 1e8 with a half differ below float precision (a float keeps 24
// bits: about 4e-6 near 35, 8 near 1e8), so a key cut to float would tie them the same way.
// The expected orders are Python's sorted(values, key=float).
TEST(SortGrid, CloseValuesGoByValueNotByTheirNames) {
    const struct {
        const char* name;
        std::vector<std::string> values;
        std::vector<std::string> sorted;
    } cases[] = {
        {"potentials",
         {"7.374e-11", "1.451e-10", "1.771e-10", "2.655e-10", "1.439e-10", "2.534e-10",
          "-2.826e-10", "-2.063e-11"},
         {"-2.826e-10", "-2.063e-11", "7.374e-11", "1.439e-10", "1.451e-10", "1.771e-10",
          "2.534e-10", "2.655e-10"}},
        {"noise",
         {"0.00220035", "0.00220012", "0.00220032", "0.00219969", "0.00219998", "0.00219980",
          "0.00220004", "0.00220006"},
         {"0.00219969", "0.00219980", "0.00219998", "0.00220004", "0.00220006", "0.00220012",
          "0.00220032", "0.00220035"}},
        {"latitudes to seven decimals",
         {"-35.1234566", "-35.1234568", "-35.1234567", "-35.1234570"},
         {"-35.1234570", "-35.1234568", "-35.1234567", "-35.1234566"}},
        {"a half beside 1e8",
         {"100000000.5", "99999999.5", "100000000"},
         {"99999999.5", "100000000", "100000000.5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stations S1, S2 and so on follow file order, which differs from value order in every
        // case. A sort that tied the values and fell back to the names would keep file order and
        // fail.
        std::vector<std::string> rows = {"station,value"};
        for (std::size_t k = 0; k < c.values.size(); ++k)
            rows.push_back("S" + std::to_string(k + 1) + "," + c.values[k]);
        TStringGrid grid;
        Fill(grid, 2, rows);
        ASSERT_TRUE(SortGrid(&grid, 1, false, true));
        std::vector<std::string> expected = {"value"};
        expected.insert(expected.end(), c.sorted.begin(), c.sorted.end());
        // Column includes the header, which is why the expected vector starts with "value".
        EXPECT_EQ(Column(grid, 1), expected);
        // Sorting the already ascending grid descending must give the exact reverse. The values
        // are all distinct, so no tie-break can alter that order.
        ASSERT_TRUE(SortGrid(&grid, 1, true, true));
        // The reverse starts after the header entry, which stays first.
        std::reverse(expected.begin() + 1, expected.end());
        EXPECT_EQ(Column(grid, 1), expected);
    }
}

// The real gravity sample's potential column, 2.2e-10 to 8.5e-10: every value rounds to 0
// at six decimals. The expected order of its data rows (0 = the first) is Python's
// sorted(range(50), key=potential).
TEST(SortGrid, ARealPotentialColumnGoesByValue) {
    TStringGrid grid;
    std::vector<std::string> rows = {"easting,northing,upward,potential"};
    for (const std::string& line :
         SplitLines(ReadTestFile(RealDataPath("csv/sample_point_gravity.csv")))) {
        // Blank lines and lines starting with '#' are skipped as comments, so only the header and
        // data lines reach the grid.
        if (!line.empty() && line[0] != '#')
            rows.push_back(line);
    }
    // 50 data rows plus the header. The assertion also guards the indexing through order below.
    ASSERT_EQ(rows.size(), 51u);
    Fill(grid, 4, rows);
    ASSERT_TRUE(SortGrid(&grid, 3, false, true));
    const int order[] = {37, 27, 14, 12, 45, 19, 0,  48, 24, 42, 28, 22, 16, 46, 20, 15, 49,
                         11, 3,  9,  23, 30, 2,  21, 1,  29, 26, 10, 47, 13, 33, 17, 5,  38,
                         31, 34, 18, 7,  40, 6,  43, 4,  35, 32, 8,  36, 44, 39, 41, 25};
    std::vector<std::string> expected = {"easting,northing,upward,potential"};
    for (int k : order)
        expected.push_back(rows[static_cast<std::size_t>(k) + 1]);
    std::vector<std::string> got;
    for (int r = 0; r < grid.RowCount(); ++r)
        got.push_back(grid.Rows[r].CommaText());
    EXPECT_EQ(got, expected);
}

TEST(SortGrid, KeepsCellsWholeAndRowsWithTheirObjects) {
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    // Rows 1 and 3 are identical and hold a CRLF. Row 2 holds a pipe. Any splitting or joining of
    // cell text during the sort would change the column read back.
    grid.Rows[1].Assign(std::vector<std::string>{"b", "two\r\nlines"});
    grid.Rows[2].Assign(std::vector<std::string>{"a", "x|y"});
    grid.Rows[3].Assign(std::vector<std::string>{"b", "two\r\nlines"});
    for (int r = 1; r < 4; ++r)
        grid.SetRowObject(r, r);
    ASSERT_TRUE(SortGrid(&grid, 0, false, false));
    // The header's second cell was never assigned and reads as empty. The key "a" sorts before
    // "b", so the pipe row comes first, then the two identical rows in their original order,
    // objects 1 and 3.
    EXPECT_EQ(Column(grid, 1),
              (std::vector<std::string>{"", "x|y", "two\r\nlines", "two\r\nlines"}));
    // Identical rows keep their order.
    EXPECT_EQ(grid.RowObject(1), 2);
    EXPECT_EQ(grid.RowObject(2), 1);
    EXPECT_EQ(grid.RowObject(3), 3);
}

TEST(SortGrid, AColumnOutsideChangesNothing) {
    TStringGrid grid;
    Fill(grid, 2, {"h,x", "b,1", "a,2"});
    // Column 2 is one past the last of two columns and -1 is below the first. These and a null
    // grid are all rejected, and the cells stay in their original order.
    EXPECT_FALSE(SortGrid(&grid, 2, false, false));
    EXPECT_FALSE(SortGrid(&grid, -1, false, false));
    EXPECT_FALSE(SortGrid(nullptr, 0, false, false));
    EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"h", "b", "a"}));
}

// What FitGridColumn must give, measured the plain way: every cell in the grid's font.
int PlainFit(TStringGrid& grid, int col, int minimum, int maximum) {
    // The canvas font is set to the grid's font first, because TextWidth measures in the canvas's
    // current font.
    TCanvas& canvas = *grid.Canvas();
    canvas.Font = grid.Font();
    int width = 0;
    for (int r = 0; r < grid.RowCount(); ++r)
        width = std::max(width, canvas.TextWidth(grid.Cell(col, r)));
    // A zero or negative minimum or maximum means no bound. The clamp applies to the widest text
    // before padding is added.
    if (minimum > 0 && width < minimum)
        width = minimum;
    if (maximum > 0 && width > maximum)
        width = maximum;
    // Padding of one grid line plus the width of two spaces is added after clamping. With maximum
    // 40 and a 100-pixel cell, the result is 40 plus that padding.
    return width + grid.GridLineWidth() + canvas.TextWidth("  ");
}

TEST(FitGridColumns, GiveExactlyWhatMeasuringEveryCellGives) {
    struct FontCase {
        const char* name;
        int height;
        bool bold;
        bool italic;
    } fonts[] = {{"Tahoma", -11, false, false},
                 {"Courier New", -13, false, false},
                 {"Tahoma", -17, true, false},
                 {"Arial", -9, false, true},
                 {"Times New Roman", -23, false, false}};
    // Printable text with kerning pairs, numbers, and cells that leave the fast path:
    // UTF-8, Windows-1252 bytes and control characters.
    const std::string alphabet = "AVWToYLPT.,-+0123456789 abcdefghijklmnopqrstuvwxyz'\"fi|/";
    const std::vector<std::string> odd = {"caf\xC3\xA9",  "caf\xE9",  "tab\there", "\x7F",
                                          "AVAVAVAVAVAV", "To.To.To", "ffiffl"};
    // A fixed seed makes every trial's cells repeat from run to run, so a failing trial and column
    // can be reproduced.
    std::mt19937 random(20261210);
    for (const FontCase& f : fonts) {
        SCOPED_TRACE(f.name);
        for (int trial = 0; trial < 20; ++trial) {
            TStringGrid grid;
            TFont font;
            font.Name = f.name;
            font.Height = f.height;
            font.Bold = f.bold;
            font.Italic = f.italic;
            grid.SetFont(font);
            grid.SetColCount(4);
            // Between 1 and 60 rows, so even the smallest grid has one row to measure.
            grid.SetRowCount(1 + static_cast<int>(random() % 60));
            for (int r = 0; r < grid.RowCount(); ++r)
                for (int c = 0; c < grid.ColCount(); ++c) {
                    std::string cell;
                    // About one cell in ten comes from the odd list. The rest are 0 to 17
                    // characters of the alphabet, so empty cells occur too.
                    if (random() % 10 == 0) {
                        cell = odd[random() % odd.size()];
                    } else {
                        const int length = static_cast<int>(random() % 18);
                        for (int k = 0; k < length; ++k)
                            cell.push_back(alphabet[random() % alphabet.size()]);
                    }
                    grid.SetCell(c, r, cell);
                }
            // Trials cycle through no bounds, a minimum of 60 and a maximum of 40, so both clamps
            // are compared with PlainFit.
            const int minimum = trial % 3 == 1 ? 60 : 0;
            const int maximum = trial % 3 == 2 ? 40 : 0;
            FitGridColumns(&grid, minimum, maximum);
            for (int c = 0; c < grid.ColCount(); ++c)
                ASSERT_EQ(grid.ColWidths(c), PlainFit(grid, c, minimum, maximum))
                    << "trial " << trial << " column " << c;
            // Shrinking column 2 to one pixel before refitting it checks that FitGridColumn
            // measures the cells afresh rather than keeping the width it finds.
            grid.SetColWidth(2, 1);
            FitGridColumn(&grid, 2, 0, 0);
            ASSERT_EQ(grid.ColWidths(2), PlainFit(grid, 2, 0, 0));
        }
    }
}

TEST(FitGridColumns, NumbersOfATableAndColumnsOutside) {
    TStringGrid grid;
    TFont font;
    font.Name = "Courier New";
    font.Height = -13;
    grid.SetFont(font);
    grid.SetColCount(2);
    grid.SetRowCount(500);
    for (int r = 0; r < grid.RowCount(); ++r) {
        // 500 distinct numeric texts in a monospaced font, e.g. row 1 gives "6720264.1".
        grid.SetCell(0, r, std::to_string(6712345 + r * 7919) + "." + std::to_string(r % 1000));
        // std::to_string of a double always prints six decimals, e.g. row 3 gives "-0.750000".
        grid.SetCell(1, r, std::to_string(-r * 0.25));
    }
    FitGridColumns(&grid, 0, 0);
    EXPECT_EQ(grid.ColWidths(0), PlainFit(grid, 0, 0, 0));
    EXPECT_EQ(grid.ColWidths(1), PlainFit(grid, 1, 0, 0));
    const int before = grid.ColWidths(1);
    // Column 2 is outside the two columns, and like -1 and a null grid it must be ignored without
    // touching the widths fitted above.
    FitGridColumn(&grid, 2, 0, 0);
    FitGridColumn(&grid, -1, 0, 0);
    FitGridColumn(nullptr, 0, 0, 0);
    EXPECT_EQ(grid.ColWidths(1), before);
}

// A cell that is a whole file on one line took gigabytes to measure. A cell is measured as
// it is drawn, by its shown start; a cut never splits a UTF-8 character, so the start of a
// UTF-8 text stays UTF-8 and is measured as such.
TEST(FitGridColumns, EndlessCellsAreMeasuredByTheirShownStart) {
    // Exactly as many bytes as the limit, so it is shown whole and serves as the expected shown
    // start.
    const std::string longest(kMaxShownTextBytes, 'W');
    // Two-byte characters: the last one that fits whole ends one byte short of the limit.
    std::string accented;
    // At least three times the limit, so every accented case is cut.
    while (accented.size() < 3 * kMaxShownTextBytes)
        accented += "\xC3\xA9";
    const std::string shownAccents = accented.substr(0, kMaxShownTextBytes);
    ASSERT_EQ(ShownPart(accented), shownAccents);
    // The first check shows a character boundary falling exactly at the limit. A leading "x"
    // shifts every boundary by one byte, so the last character that fits whole ends one byte
    // short.
    ASSERT_EQ(ShownPart("x" + accented).size(), kMaxShownTextBytes - 1);
    struct Case {
        const char* name;
        std::string cell;
        std::string shown;
    };
    const Case cases[] = {
        {"forty megabytes of one letter", std::string(40u << 20, 'W'), longest},
        {"one byte past the limit", longest + "W", longest},
        {"UTF-8 cut between characters", accented, shownAccents},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStringGrid grid;
        grid.SetColCount(2);
        grid.SetRowCount(2);
        // The long cell sits in column 0 and its expected shown start in column 1, on different
        // rows. Equal widths mean the long cell was measured by its shown start alone.
        grid.SetCell(0, 0, c.cell);
        grid.SetCell(1, 1, c.shown);
        FitGridColumns(&grid, 0, 0);
        EXPECT_EQ(grid.ColWidths(0), grid.ColWidths(1));
        // PlainFit on column 1 measures only the short shown text and an empty cell, so it gives
        // the width that the whole long cell must not exceed.
        EXPECT_EQ(grid.ColWidths(0), PlainFit(grid, 1, 0, 0));
    }
}

// A row's cells joined by a separator no cell holds.
std::string RowText(const TStringGrid& grid, int row) {
    std::string text;
    for (int c = 0; c < grid.ColCount(); ++c) {
        text.append(grid.CellView(c, row));
        // A separator follows every cell, the last included, so cells "ab","" and "a","b" give
        // different texts.
        text.push_back('\x1F');
    }
    return text;
}

// Grids large enough to be shared out over threads, as own rows and as rows shared with a
// table: sorting gives the order of one plain sort, and fitting gives what the same texts
// give in a grid small enough for one thread, including texts first met late in the grid.
TEST(SortAndFit, LargeGridsGiveWhatOneThreadGives) {
    constexpr int kRows = 250000;
    constexpr int kColumns = 4;
    std::mt19937 random(77);
    // A few thousand texts per column: numbers that agree to six decimals, words in both
    // cases, and late ones the first rows never show.
    std::vector<std::vector<std::string>> pool(kColumns);
    // Numbers such as "-12.345", with every seventh one getting "0000001" appended (e.g.
    // "-12.3450000001"), so some keys agree to six decimals but still differ in value.
    for (int c = 0; c < kColumns; ++c) {
        for (int k = 0; k < 2000; ++k)
            pool[c].push_back(std::to_string(static_cast<int>(random() % 2000) - 1000) + "." +
                              std::to_string(random() % 1000) + (k % 7 == 0 ? "0000001" : ""));
        // "abc" and "ABC" fold equal, so text sorting has to reach the byte tie-break. "-99999" is
        // a numeric word far below the other numbers.
        for (const char* word : {"abc", "ABC", "Abd", "caf\xC3\xA9", "-99999"})
            pool[c].emplace_back(word);
    }
    // The last two rows, long after the rows the width model learns from.
    const std::vector<std::string> late = {"WWWWWWWWWWWWWWWWWWWWWW", "\xE2\x82\xAC\xE2\x82\xAC"};
    TStringGrid own;
    TFont font;
    font.Name = "Tahoma";
    font.Height = -13;
    own.SetFont(font);
    own.SetColCount(kColumns);
    own.SetRowCount(kRows);
    TableRows table;
    std::vector<std::string> cells(kColumns);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c)
            cells[c] = r >= kRows - 2 ? late[kRows - 1 - r] : pool[c][random() % pool[c].size()];
        own.SetRowCells(r, cells);
        // The same cells go into the grid's own rows and into the table, so both grids hold
        // identical data.
        table.AddCells(cells, false);
    }
    TStringGrid shared;
    shared.SetFont(font);
    std::vector<int> columns(kColumns);
    std::iota(columns.begin(), columns.end(), 0);
    std::vector<int> sourceRows(kRows);
    std::iota(sourceRows.begin(), sourceRows.end(), 0);
    // Identity maps for rows and columns, so the shared grid shows the table's rows in the same
    // positions as own.
    shared.ShareRows(table.Snapshot(), sourceRows, columns);

    // What one plain sort of the rows gives (stable, so equal rows keep their order).
    auto plainOrder = [&](int column, bool numeric) {
        // Row 0 is the header and stays out of the order, matching SortGrid leaving it in place.
        std::vector<int> order(kRows - 1);
        std::iota(order.begin(), order.end(), 1);
        std::vector<double> keys(kRows);
        // Non-numeric texts take NullValue as their key. The keys are compared as full doubles
        // with no rounding.
        for (int r = 1; r < kRows; ++r)
            keys[r] = TextToDouble(own.CellView(column, r), NullValue);
        auto key = [&](int r) { return keys[r]; };
        // Three levels mirror the rule under test: the key, then every cell ignoring case, then
        // every cell by bytes. Rows left equal are identical, so stable_sort's order among them
        // cannot change RowText.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (numeric) {
                if (key(a) != key(b))
                    return key(a) < key(b);
            } else if (int o = CompareTextIgnoreCase(own.CellView(column, a),
                                                     own.CellView(column, b))) {
                return o < 0;
            }
            for (int c = 0; c < kColumns; ++c)
                if (int o = CompareTextIgnoreCase(own.CellView(c, a), own.CellView(c, b)))
                    return o < 0;
            for (int c = 0; c < kColumns; ++c)
                if (int o = CompareBytes(own.CellView(c, a), own.CellView(c, b)))
                    return o < 0;
            return false;
        });
        std::vector<std::string> rows;
        for (int r : order)
            rows.push_back(RowText(own, r));
        return rows;
    };
    auto sortedRows = [](TStringGrid& grid) {
        std::vector<std::string> rows;
        for (int r = 1; r < grid.RowCount(); ++r)
            rows.push_back(RowText(grid, r));
        return rows;
    };
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(numeric ? "numeric" : "text");
        // The expected rows are read from own before it is sorted in this pass. In the text pass
        // own is already numerically sorted, but the complete tie-break makes the result the same
        // from any starting order.
        const std::vector<std::string> expected = plainOrder(1, numeric);
        ASSERT_TRUE(SortGrid(&shared, 1, false, numeric));
        EXPECT_EQ(sortedRows(shared), expected);
        ASSERT_TRUE(SortGrid(&own, 1, false, numeric));
        EXPECT_EQ(sortedRows(own), expected);
    }
    // Sampled on every 997th row. The shared grid's rows must still map to table rows after
    // sorting.
    for (int r = 0; r < kRows; r += 997)
        ASSERT_GE(shared.SourceRow(r), 0) << "sorting keeps rows shared";

    // The same texts in a grid of one thread's size.
    TStringGrid small;
    small.SetFont(font);
    small.SetColCount(kColumns);
    // 2005 pool texts plus the two late ones. Every column's pool has the same size, so one row
    // count serves all columns.
    small.SetRowCount(static_cast<int>(pool[0].size() + late.size()));
    for (int c = 0; c < kColumns; ++c) {
        for (std::size_t k = 0; k < pool[c].size(); ++k)
            small.SetCell(c, static_cast<int>(k), pool[c][k]);
        for (std::size_t k = 0; k < late.size(); ++k)
            small.SetCell(c, static_cast<int>(pool[c].size() + k), late[k]);
    }
    // The large grids are expected to match a grid holding each text once, which requires the late
    // texts, met only in their last rows, to be measured.
    FitGridColumns(&small, 0, 0);
    FitGridColumns(&own, 0, 0);
    FitGridColumns(&shared, 0, 0);
    for (int c = 0; c < kColumns; ++c) {
        EXPECT_EQ(own.ColWidths(c), small.ColWidths(c)) << "column " << c;
        EXPECT_EQ(shared.ColWidths(c), small.ColWidths(c)) << "column " << c;
    }
}

TEST(SetGridRowHeight, IsTheTextHeightPlusTwelve) {
    TStringGrid grid;
    TFont font;
    font.Name = "Courier New";
    font.Height = -13;
    grid.SetFont(font);
    SetGridRowHeight(&grid);
    // The canvas font is set to the grid's font so the expected text height is measured in the
    // same font.
    grid.Canvas()->Font = font;
    EXPECT_EQ(grid.DefaultRowHeight(), grid.Canvas()->TextHeight("X") + 12);
    // A null grid must be ignored.
    SetGridRowHeight(nullptr);
}

TEST(DeleteGrid, ShiftsLaterLinesInOneUpdateAndIgnoresIndicesOutside) {
    TStringGrid grid;
    Fill(grid, 3, {"a,b,c", "d,e,f", "g,h,i"});
    grid.SetColWidth(1, 80);
    for (int r = 0; r < 3; ++r)
        grid.SetRowObject(r, 100 + r);
    int notices = 0;
    // Counts change notifications, so each effective delete can be checked to raise exactly one.
    grid.AddChangeHook([&](TStringGrid&, unsigned) { ++notices; });
    // -1 and 3 lie just outside the 3 by 3 grid on either side.
    for (int outside : {-1, 3}) {
        DeleteGridColumn(&grid, outside);
        DeleteGridRow(&grid, outside);
    }
    DeleteGridColumn(nullptr, 0);
    DeleteGridRow(nullptr, 0);
    // Ignored calls, including those with a null grid, raise no notice and change no counts.
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.RowCount(), 3);

    // Removing column 0 leaves the rows "b,c", "e,f" and "h,i".
    DeleteGridColumn(&grid, 0);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(grid.Rows[1].CommaText(), "e,f");
    EXPECT_EQ(grid.ColWidths(1), 80);  // widths stay with their positions
    // Removing row 0 drops "b,c" and its object 100, so the old row 1 moves up carrying object
    // 101.
    DeleteGridRow(&grid, 0);
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"e", "h"}));
    EXPECT_EQ(grid.RowObject(0), 101);
    // With columns "e,f" and "h,i" left, removing column 1 leaves just "h" in row 1.
    DeleteGridColumn(&grid, 1);
    EXPECT_EQ(grid.Rows[1].CommaText(), "h");
}

TEST(ApplyReplacements, ChainsPairsInRowOrder) {
    TStringGrid pairs;
    // The last pair has an empty search text and is skipped. Row 0 is the header and is skipped
    // while it stays fixed.
    Fill(pairs, 2, {"From,To", "\\OLD\\,\\NEW\\", "new,x", ",ignored"});
    // The pairs chain and match regardless of case: "\old\" matches "\OLD\" and becomes "\NEW\",
    // then "new" matches "NEW" and becomes "x".
    EXPECT_EQ(ApplyReplacements("C:\\old\\a", &pairs), "C:\\x\\a");
    // The header row is no pair.
    EXPECT_EQ(ApplyReplacements("From here", &pairs), "From here");
    // With no fixed row, the header itself becomes the pair From to To.
    pairs.SetFixedRows(0);
    EXPECT_EQ(ApplyReplacements("From here", &pairs), "To here");
    TStringGrid three;
    Fill(three, 3, {"a,b,c", "a,b,c"});
    // A grid without exactly two columns yields an empty result rather than the input, as does a
    // null grid.
    EXPECT_EQ(ApplyReplacements("abc", &three), "");
    EXPECT_EQ(ApplyReplacements("abc", nullptr), "");
}

TEST(CopyAndLoad, TargetTakesSizesAndRows) {
    TStringGrid source;
    Fill(source, 3, {"a,b,c", "d,,f"});
    TStringGrid target;
    // The target starts with more rows and fewer columns than the source, so the copy has to
    // resize it both ways.
    Fill(target, 1, {"old", "old", "old", "old"});
    EXPECT_TRUE(CopyGrid(&source, &target));
    EXPECT_EQ(target.ColCount(), 3);
    EXPECT_EQ(target.RowCount(), 2);
    EXPECT_EQ(target.Rows[1].CommaText(), "d,,f");
    EXPECT_FALSE(CopyGrid(nullptr, &target));
    EXPECT_FALSE(CopyGrid(&source, nullptr));

    // A CRLF file of three lines. Loading keeps its first line as row 0, so the cell at column 1,
    // row 2 is "4".
    const std::string path = WriteTestFile("table.csv", "x,y\r\n1,2\r\n3,4\r\n");
    TStringGrid loaded;
    EXPECT_TRUE(LoadFileToGrid(&loaded, path));
    EXPECT_EQ(loaded.Cell(1, 2), "4");
    // A null grid is rejected even when the file exists.
    EXPECT_FALSE(LoadFileToGrid(nullptr, path));
}

}  // namespace
