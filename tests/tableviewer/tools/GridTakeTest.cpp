// The table's take of the grid that shows it, after the edits that move rows: rows move
// whole, with their lines, and what every writer then writes is what the take of each cell
// in place writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "TestEnvironment.h"
#include "foundation/FileGrid.h"
#include "foundation/StringGridHelpers.h"
#include "tableviewer/tools/GdfTools.h"
#include "tableviewer/tools/GridTake.h"
#include "tableviewer/tools/LasWriter.h"
#include "tableviewer/tools/ShownLines.h"

namespace {

struct Format {
    const char* name;
    std::string file;  // the table's, in the test folder
    std::vector<std::pair<std::string, std::string>> files;
};

const char* const kDfn =
    "DEFN 1 ST=RECD,RT=;ID:I4\r\nDEFN 2 ST=RECD,RT=;X:F6.1\r\nDEFN 3 ST=RECD,RT=;Name:A6\r\n"
    "DEFN 4 ST=RECD,RT=;END DEFN\r\n";

const Format kFormats[] = {
    {"CSV", "t.csv", {{"t.csv", "ID,X,Name\r\n3,30.5,c\r\n1,10.5,\"a b\"\r\n2,20.5,b\r\n"}}},
    {"GDF",
     "t.dat",
     {{"t.dat", "   3  30.5 c    \r\n   1  10.5 a b  \r\n   2  20.5 b    \r\n"}, {"t.dfn", kDfn}}},
    {"LAS",
     "t.las",
     {{"t.las",
       "~V\r\nVERS. 2.0 :\r\nWRAP. NO :\r\n~C\r\nID.M :\r\nX.M :\r\nN.M :\r\n~A\r\n"
       "3 30.5 7\r\n1 10.5 5\r\n2 20.5 6\r\n"}}},
};

struct Edit {
    const char* what;
    std::function<void(FileGrid&, TStringGrid&)> apply;
};

const Edit kEditList[] = {
    {"sort",
     [](FileGrid& t, TStringGrid& g) {
         SortGrid(&g, 0, false, true, std::max<int>(t.firstDataRow, 1));
     }},
    {"deleted row", [](FileGrid& t, TStringGrid& g) { DeleteGridRow(&g, t.firstDataRow); }},
    {"typed, then sort",
     [](FileGrid& t, TStringGrid& g) {
         g.SetCell(1, t.firstDataRow + 1, "99.5");
         SortGrid(&g, 1, true, true, std::max<int>(t.firstDataRow, 1));
     }},
};

// Everything a writer of the table writes, one text.
std::string EveryWriter(FileGrid& table, const std::string& folder) {
    std::string out;
    table.SaveAsCsv(folder + "saved.csv", "", false);
    out += ReadTestFile(folder + "saved.csv");
    if (table.isLas) {
        out += LasText(table);
    } else {
        std::vector<std::string> definition;
        EXPECT_TRUE(SaveGdf(table, folder + "saved.dat", {}, definition).ok());
        out += ReadTestFile(folder + "saved.dat") + ReadTestFile(folder + "saved.dfn");
    }
    return out;
}

// The cells of every row, one text.
std::string Cells(const FileGrid& table) {
    std::string text;
    for (int r = 0; r < table.rowCount; ++r) {
        for (int c = 0; c < table.columnCount; ++c)
            text += table.GetCell(c, r) + "|";
        text += "\n";
    }
    return text;
}

}  // namespace

// Before, a sort left a GDF table's lines where they were and a deleted row cut the last line:
// the lines read back as other records than the rows.
TEST(GridTake, MovedRowsTakeTheirLinesAndWriteAsACellByCellTake) {
    for (const Format& format : kFormats) {
        for (const Edit& edit : kEditList) {
            SCOPED_TRACE(std::string(format.name) + ", " + edit.what);
            std::filesystem::remove_all(TestFolder() + "a");
            std::filesystem::remove_all(TestFolder() + "b");
            for (const char* side : {"a/", "b/"}) {
                std::filesystem::create_directory(TestFolder() + side);
                for (const auto& [name, text] : format.files)
                    WriteTestFile(side + name, text);
            }
            FileGrid fast(TestFolder() + "a/" + format.file);
            FileGrid cellByCell(TestFolder() + "b/" + format.file);
            TStringGrid fastGrid, cellGrid;
            fast.ToStringGrid(fastGrid);
            cellByCell.ToStringGrid(cellGrid);
            edit.apply(fast, fastGrid);
            edit.apply(cellByCell, cellGrid);
            // Without the row objects, rows are taken where they stand, cell by cell.
            for (int r = 0; r < cellGrid.RowCount(); ++r)
                cellGrid.SetRowObject(r, 0);
            ASSERT_TRUE(TakeGridCells(fast, fastGrid).ok());
            ASSERT_TRUE(TakeGridCells(cellByCell, cellGrid).ok());
            EXPECT_EQ(Cells(fast), Cells(cellByCell));
            EXPECT_EQ(EveryWriter(fast, TestFolder() + "a/"),
                      EveryWriter(cellByCell, TestFolder() + "b/"));

            // The lines read back as the rows they now stand for.
            std::string lines;
            ASSERT_TRUE(ShownLinesText(fast, "\r\n", lines).ok());
            WriteTestFile("a/" + format.file, lines);
            FileGrid again(TestFolder() + "a/" + format.file);
            EXPECT_EQ(Cells(again), Cells(fast));
            // A second edit after the take moves the rows from where they now stand.
            SortGrid(&fastGrid, 0, true, true, std::max<int>(fast.firstDataRow, 1));
            ASSERT_TRUE(TakeGridCells(fast, fastGrid).ok());
            for (int r = 0; r < fastGrid.RowCount(); ++r)
                for (int c = 0; c < fastGrid.ColCount(); ++c)
                    EXPECT_EQ(fast.GetCell(c, r), fastGrid.Cell(c, r)) << r << " " << c;
        }
    }
}

// An edited record is written again by the rule its file was read with, and reads back as
// the row. Before, a line of blank-separated values came back parted by commas (a header
// parser that reads words then read the edited line as one), a comma typed into such a line
// split its cell, and a line break typed under the tab rule ended the record.
TEST(GridTake, AnEditedLineKeepsItsSeparatorAndReadsBackAsTheRow) {
    struct Case {
        const char* name;
        const char* text;
        bool tabs;          // read by the tab rule
        const char* typed;  // into the cell of row 1, column 1
        const char* line;   // row 1's line then
    };
    const Case cases[] = {
        {"blanks", "ID X Name\r\n1 10.5 a\r\n2 20.5 b\r\n", false, "99.5", "1 99.5 a"},
        {"blanks, a comma typed", "ID X Name\r\n1 10.5 a\r\n2 20.5 b\r\n", false, "p,q",
         "1 \"p,q\" a"},
        {"blanks, a cell typed empty", "ID X Name\r\n1 10.5 a\r\n2 20.5 b\r\n", false, "",
         "1 \"\" a"},
        {"tabs in the loose rule", "ID\tX\tName\r\n1\t10.5\ta\r\n", false, "99.5", "1\t99.5\ta"},
        {"commas", "ID,X,Name\r\n1,10.5,a\r\n2,20.5,b\r\n", false, "99.5", "1,99.5,a"},
        {"a comma file's line of one cell", "ID,X,Name\r\n1\r\n2,20.5,b\r\n", false, "99.5",
         "1,99.5"},
        {"the tab rule, a line break typed", "ID\tX\tName\r\n1\t10.5\ta\r\n", true, "p\nq",
         "1\t\"p\nq\"\ta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTestFile("edited.txt", c.text);
        FileGrid table;
        table.tabDelimited = c.tabs;
        table.LoadFile(path);
        ASSERT_EQ(table.GetCell(0, 1), "1");
        TStringGrid grid;
        table.ToStringGrid(grid);
        grid.SetCell(1, 1, c.typed);
        ASSERT_TRUE(TakeGridCells(table, grid).ok());
        EXPECT_EQ(table.GetLine(1), c.line);
        std::string lines;
        ASSERT_TRUE(ShownLinesText(table, "\r\n", lines).ok());
        WriteTestFile("again.txt", lines);
        FileGrid again;
        again.tabDelimited = c.tabs;
        again.LoadFile(TestFolder() + "again.txt");
        EXPECT_EQ(Cells(again), Cells(table));
    }
}

// A value that fills its whole fixed-width field, as a file may hold it, is read by the
// widths and written again so; the tools refused such a file, edited or not, as too wide.
TEST(GridTake, AValueThatFillsItsFieldKeepsItsRecord) {
    WriteTestFile("full.dfn", kDfn);
    const std::string path = WriteTestFile("full.dat",
                                           "1234  30.5 c\r\n"
                                           "   1-300.5abcdef\r\n"
                                           "   2  20.5 b    \r\n");
    FileGrid table(path);
    ASSERT_TRUE(table.hasDefinition);
    ASSERT_EQ(table.GetCell(0, 1), "1234");
    ASSERT_EQ(table.GetCell(2, 2), "abcdef");
    EXPECT_TRUE(table.LinesFitFieldWidths().ok()) << table.LinesFitFieldWidths().message();
    TStringGrid grid;
    table.ToStringGrid(grid);
    grid.SetCell(2, 2, "uvwxyz");
    ASSERT_TRUE(TakeGridCells(table, grid).ok());
    EXPECT_EQ(table.GetLine(2), "   1-300.5uvwxyz");
    std::string lines;
    const Status shown = ShownLinesText(table, "\r\n", lines);
    ASSERT_TRUE(shown.ok()) << shown.message();
    WriteTestFile("full.dat", lines);
    FileGrid again(path);
    EXPECT_EQ(Cells(again), Cells(table));
}
