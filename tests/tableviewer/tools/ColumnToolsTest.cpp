// Column tools: pivot, record index, path listing, grid sampling, last non-empty cell and the
// rounding they share.

#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>

#include "GridFixture.h"
#include "TestEnvironment.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "grid/GridDataDB.h"
#include "tableviewer/tools/ColumnTools.h"

namespace {

// Resolves a path against the source tree root given by TARVEX_SOURCE_DIR, so the bundled sample
// grid is found from any working folder.
std::string RepositoryPath(const std::string& relative) {
    return (std::filesystem::path(TARVEX_SOURCE_DIR) / relative).string();
}

}  // namespace

// Cell takes the column first, so after pivoting Cell(1, 4) is the second original row's fifth
// value, "5".
TEST(ColumnTools, PivotExchangesRowsAndColumns) {
    TStringGrid grid;
    FillGrid(grid,
             {{"a", "b", "c", "d", "e"}, {"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}});
    PivotGrid(grid);
    ASSERT_EQ(grid.ColCount(), 3);
    ASSERT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(ColumnText(grid, 0), "a|b|c|d|e");
    EXPECT_EQ(ColumnText(grid, 2), "6|7|8|9|10");
    EXPECT_EQ(grid.Cell(1, 4), "5");
}

// The index column is appended after the existing ones. The first row gets "RowNo" and every row
// below counts from 1, including the "x" row.
TEST(ColumnTools, RecordIndexNumbersEveryRowBelowTheFirst) {
    TStringGrid grid;
    FillGrid(grid, {{"comment"}, {"x"}, {"1"}, {"2"}});
    AddRecordIndexColumn(grid);
    EXPECT_EQ(ColumnText(grid, 1), "RowNo|1|2|3");
}

// Paths are trimmed, so the padded file path comes out bare. The header is followed by one line
// for the file and one for the folder. The file line starts with the path and an empty Drive field
// and ends with its size of 5 bytes.
TEST(ColumnTools, PathListingHasAHeaderAndOneLinePerPath) {
    const std::string file = WriteTestFile("a.txt", "12345");
    const std::string text = PathListingText({"  " + file + " ", TestFolder()});
    // Splits on CR LF and drops anything after the last one, which is why the text's final CR LF
    // is checked separately.
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;
             start = end + 2)
            out.push_back(text.substr(start, end - start));
        return out;
    }();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(lines[0], "Link,Drive,Path,File,FileNoExt,Ext,Date,Size");
    EXPECT_EQ(lines[1].rfind(file + ",,", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(",a.txt,a,.txt,"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[1].substr(lines[1].size() - 2), ",5");
}

TEST(ColumnTools, GridSamplingOfTheBundledGrid) {
    GridDataDB source(RepositoryPath("samples/Magnetics_TMI.grd"), true);
    ASSERT_TRUE(source.CellsLoaded);
    // A point well inside the grid, and one far outside it.
    const double x = source.Header.XOrigin + 50.0 * source.Header.xCellSize;
    const double y = source.Header.YOrigin + 50.0 * source.Header.yCellSize;
    const std::string inside = FloatToTextFmt(source.ValueAt(x, y), 0, 0);
    TStringGrid grid;
    FillGrid(grid, {{"id", "x", "y"},
                    {"p", GeneralFloatText(x, 15), GeneralFloatText(y, 15)},
                    {"far", "0", "0"},
                    {"bad", "east", ""}});
    GridSampleOptions options;
    options.xColumn = 1;
    options.yColumn = 2;
    options.decimals = 0;
    options.name = "Magnetics_TMI";
    // The sampled column is appended after the three existing ones and headed by options.name. A
    // row whose coordinates don't parse also gets the null -99999.
    SampleGridColumn(grid, source, options);
    // Outside the grid the table's null, which readers take for no value; before, the grid's
    // -1e32 came out as "-100000003318135351409612647563264" and read as a number.
    EXPECT_EQ(ColumnText(grid, 3), "Magnetics_TMI|" + inside + "|-99999|-99999");
    EXPECT_EQ(inside.find('.'), std::string::npos);
    // Sampling again appends a further column (4) rather than replacing column 3. With two
    // decimals, nulls read "-99999.00".
    options.decimals = 2;
    SampleGridColumn(grid, source, options);
    EXPECT_EQ(grid.Cell(4, 1), FloatToTextFmt(source.ValueAt(x, y), 0, 2));
    EXPECT_EQ(grid.Cell(4, 2), "-99999.00");

    // Over a cell holding the grid's own null, the same.
    constexpr float kGridNull = 1234.5f;
    source.NullVal = kGridNull;
    source.Fill(kGridNull);
    ASSERT_FALSE(source.IsValidCell(source.ValueAt(x, y)));
    // This pass writes column 5.
    SampleGridColumn(grid, source, options);
    EXPECT_EQ(grid.Cell(5, 1), "-99999.00");
}

// Each line is copied and followed by a comma and its last non-empty cell in quotes. Trailing
// empty cells are passed over, so "1,...,7,,," gives "7".
TEST(ColumnTools, LastNonEmptyCellIsQuotedAfterTheLine) {
    const std::string path = WriteTestFile("t.csv",
                                           "a,b,c,d,e,f,g,h\r\n1,2,3,4,5,6\r\n1,2,3,4,5,6,7,,,"
                                           "\r\n1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17\r\n");
    FileGrid table(path);
    EXPECT_EQ(LastNonEmptyCellText(table),
              "a,b,c,d,e,f,g,h,\"h\"\r\n"
              "1,2,3,4,5,6\r\n"
              "1,2,3,4,5,6,7,,,,\"7\"\r\n"
              "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,\"16\"\r\n");
}

// Exact halves round toward positive infinity: 2.5 gives 3, -2.5 gives -2 and -0.5 gives 0. Other
// values go to the nearest whole number, and ±DBL_MAX comes back unchanged.
TEST(Conversions, RoundHalfUp) {
    const struct {
        double in;
        double out;
    } cases[] = {{2.5, 3.0}, {-2.5, -2.0},  {-2.6, -3.0}, {2.4999, 2.0},      {-0.5, 0.0},
                 {0.5, 1.0}, {-0.51, -1.0}, {7.0, 7.0},   {DBL_MAX, DBL_MAX}, {-DBL_MAX, -DBL_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfUp(c.in), c.out) << c.in;
}
