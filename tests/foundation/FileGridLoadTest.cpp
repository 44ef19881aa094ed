#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <cmath>

#include <filesystem>
#include <random>
#include <set>

#include "EightBitTables.h"
#include "NotAFile.h"
#include "ScopedTestHook.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "Utf16Text.h"
#include "foundation/FileGrid.h"
#include "platform/core/MemoryInfo.h"
#include "platform/core/QtText.h"
#include "platform/core/TextLines.h"

namespace {

std::vector<std::string> RowCells(const FileGrid& table, int row) {
    return table.rows[row].Cells();
}

// Each row's cells joined with '|'.
std::vector<std::string> JoinedRows(const FileGrid& table) {
    std::vector<std::string> rows;
    for (int r = 0; r < table.rowCount; ++r) {
        std::string joined;
        for (const std::string& cell : RowCells(table, r))
            joined += (joined.empty() ? "" : "|") + cell;
        rows.push_back(joined);
    }
    return rows;
}

TEST(FileGridLoad, DelimiterSettingsAndTheirPrecedence) {
    // The second line, wider at its commas, keeps the default rule from reading by the comma
    // alone.
    const std::string path = WriteTestFile("mixed.txt", "a\tb,c;d e\r\nf,g,h\r\n");
    struct Case {
        const char* name;
        bool tab, strict, custom;
        const char* delimiter;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"default comma text", false, false, false, "", {"a", "b", "c;d", "e"}},
        {"tab", true, false, false, "", {"a", "b,c;d e"}},
        {"strict comma", false, true, false, "", {"a\tb", "c;d e"}},
        {"custom", false, false, true, ";x", {"a\tb,c", "d e"}},
        {"custom without delimiter falls back", false, false, true, "", {"a", "b", "c;d", "e"}},
        {"tab beats strict comma", true, true, true, ";", {"a", "b,c;d e"}},
        {"strict comma beats custom", false, true, true, ";", {"a\tb", "c;d e"}},
    };
    for (const Case& c : cases) {
        FileGrid table;
        table.tabDelimited = c.tab;
        table.strictComma = c.strict;
        table.customDelimited = c.custom;
        table.customDelimiter = c.delimiter;
        table.LoadFile(path);
        ASSERT_EQ(table.rowCount, 2) << c.name;
        EXPECT_EQ(RowCells(table, 0), c.cells) << c.name;
        EXPECT_EQ(table.columnCount,
                  static_cast<int>(std::max(c.cells.size(), RowCells(table, 1).size())))
            << c.name;
    }
}

// Without a delimiter chosen, a file whose lines all make as many cells at commas alone reads
// so when blanks inside its cells would cut them into more: names with blanks ("x (utm)")
// once stood over their neighbours' data, and text cells ("NORDLAND GP") shifted the rest of
// their rows. A "# " before its names marks them and is no part of the first. Every other file
// reads as it did: blank-separated, "X, Y, Z", lines of other widths, and any chosen rule.
TEST(FileGridLoad, CommaFilesWhoseCellsHoldBlanksKeepTheirColumns) {
    struct Case {
        const char* name;
        const char* text;
        bool tab;
        bool strict;
        std::vector<std::string> names;
        int column;  // of the cell checked, in the last row
        const char* cell;
        bool splitsStrictly;  // the rule the lines split by, as readers of the file take it
    };
    const Case cases[] = {
        {"comma, blanks in names",
         "line,x (utm),y(utm),Resistivity,Z,Z1\n"
         "100,500000.5,7000000.5,12.5,1,2\n",
         false,
         false,
         {"line", "x (utm)", "y(utm)", "Resistivity", "Z", "Z1"},
         2,
         "7000000.5",
         true},
        {"comma, blanks in text cells",
         "id,unit,top\n79,NORDLAND GP,1350\n80,ROGALAND GP,1500\n",
         false,
         false,
         {"id", "unit", "top"},
         2,
         "1500",
         true},
        {"comma, quoted text holding commas",
         "id,note,ppm\n1,\"fine sand, brown\",5\n2,grey clay,6\n",
         false,
         false,
         {"id", "note", "ppm"},
         1,
         "grey clay",
         true},
        {"comma, \"# \" header",
         "# easting, northing, upward\n1,2,3\n4,5,6\n",
         false,
         false,
         {"easting", " northing", " upward"},
         1,
         "5",
         true},
        {"blank-separated", "x y z\n1 2 3\n", false, false, {"x", "y", "z"}, 2, "3", false},
        {"blank-separated, \"# \" header",
         "# x y z\n1 2 3\n",
         false,
         false,
         {"#", "x", "y", "z"},
         2,
         "3",
         false},
        {"X, Y, Z", "X, Y, Z\n1, 2, 3\n", false, false, {"X", "Y", "Z"}, 1, "2", false},
        {"comma, a line of another width",
         "a b,c\n1,2,3\n",
         false,
         false,
         {"a", "b", "c"},
         2,
         "3",
         false},
        {"comma, a title line",
         "Survey of 2019\na b,c\n1,2\n",
         false,
         false,
         {"Survey", "of", "2019"},
         1,
         "2",
         false},
        {"tab", "a b\tc d\n1\t2\n", true, false, {"a b", "c d"}, 1, "2", true},
        {"strict comma chosen", "# a b,c\n1,2\n", false, true, {"# a b", "c"}, 1, "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileGrid table;
        table.tabDelimited = c.tab;
        table.strictComma = c.strict;
        table.LoadFile(WriteTestFile("table.csv", c.text));
        EXPECT_EQ(table.columnCount, static_cast<int>(c.names.size()));
        EXPECT_EQ(RowCells(table, 0), c.names);
        EXPECT_EQ(table.GetCell(c.column, table.rowCount - 1), c.cell);
        EXPECT_EQ(table.DataSplitRule().strict, c.splitsStrictly);
        // Parsed again (as a change of delimiter or a replace does), it reads the same.
        table.Parse();
        EXPECT_EQ(RowCells(table, 0), c.names);
    }
}

// The comma rule reads every line from the names on, not the first hundred: a blank in a cell
// far down the file, a short record and title lines above a chosen label row once left the
// file to the default rule, which cut "grey clay" in two and shifted the rest of its row. A
// line wider at its commas than the names still leaves the default rule in place.
TEST(FileGridLoad, CommaRuleLooksAtEveryLineFromTheNames) {
    std::string late = "id,note,ppm\n";
    for (int i = 1; i <= 120; ++i)
        late += std::to_string(i) + ",sand," + std::to_string(i) + "\n";
    late += "121,grey clay,6\n";
    struct Case {
        const char* name;
        std::string text;
        int labelRow;
        int row;  // the row checked
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"a blank in a cell after line 100", late, 0, 121, {"121", "grey clay", "6"}},
        {"a short record",
         "id,note,ppm\n1,grey clay\n2,fine sand,6\n",
         0,
         2,
         {"2", "fine sand", "6"}},
        {"a title line above the label row",
         "Drill log of 2019\nid,note,ppm\n1,grey clay,6\n",
         1,
         2,
         {"1", "grey clay", "6"}},
        {"a wider comment line above the label row",
         "# a, b, c, d, e\nid,note,ppm\n1,grey clay,6\n",
         1,
         2,
         {"1", "grey clay", "6"}},
        {"a title line taken for the names",
         "Drill log of 2019\nid,note,ppm\n1,grey clay,6\n",
         0,
         2,
         {"1", "grey", "clay", "6"}},
        {"a line wider than the names",
         "id,note\n1,grey clay\n2,a,b\n",
         0,
         1,
         {"1", "grey", "clay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileGrid table;
        table.labelRow = c.labelRow;
        table.LoadFile(WriteTestFile("rule.csv", c.text));
        EXPECT_EQ(RowCells(table, c.row), c.cells);
    }
}

// A header whose quoted cells hold several line breaks is one record: the width of a record
// was read off a line inside a cell ("Severity"), so the header stayed five rows and its names
// were cut ("Departur").
TEST(FileGridLoad, AHeaderOfSeveralQuotedLineBreaksIsOneRecord) {
    std::string text =
        "MD,Inc,Azi,TVD,\"Vertical\r\nSection\",\"Departur\r\ne\",\"Dogleg\r\n"
        "Severity\r\n(deg/100ft)\",Northing\r\n";
    for (int i = 1; i <= 93; ++i)
        text += std::to_string(i * 30) + ",1.5,200,99.9,1.2,1.3,0.5,7000000\r\n";
    FileGrid table(WriteTestFile("survey.csv", text));
    ASSERT_EQ(table.rowCount, 94);
    EXPECT_EQ(
        RowCells(table, 0),
        (std::vector<std::string>{"MD", "Inc", "Azi", "TVD", "Vertical\r\nSection", "Departur\r\ne",
                                  "Dogleg\r\nSeverity\r\n(deg/100ft)", "Northing"}));
    EXPECT_EQ(table.GetCell(7, 93), "7000000");
}

// A separator typed as a character past ASCII is used whole, never its first byte: "¦" (C2 A6)
// shares its lead byte with "°" and its last byte with "æ" (C3 A6).
TEST(FileGridLoad, CustomDelimiterIsOneCharacter) {
    struct Case {
        const char* name;
        const char* delimiter;
        const char* text;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"two bytes",
         "\xC2\xA6x",
         "\xC2\xB0"
         "C\xC2\xA6\xC3\xA6\xC2\xA6\"q\xC2\xA6r\"\xC2\xA6\r\n",
         {"\xC2\xB0"
          "C",
          "\xC3\xA6", "q\xC2\xA6r", ""}},
        {"three bytes",
         "\xE2\x86\x92",
         "a b\xE2\x86\x92\xE2\x86\x92"
         "c\r\n",
         {"a b", "", "c"}},
        {"one byte", ";", "a; b;\xC2\xA6\r\n", {"a", " b", "\xC2\xA6"}},
        {"a Windows-1252 byte", "\xA6", "1\xA6\xE6\r\n", {"1", "\xE6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileGrid table;
        table.customDelimited = true;
        table.customDelimiter = c.delimiter;
        table.LoadFile(WriteTestFile("custom.txt", c.text));
        ASSERT_EQ(table.rowCount, 1);
        EXPECT_EQ(RowCells(table, 0), c.cells);
        EXPECT_EQ(table.columnCount, static_cast<int>(c.cells.size()));
        // A cell added goes into the line at the same separator and comes back whole.
        table.PutCell(static_cast<int>(c.cells.size()), 0, std::string("x") + c.delimiter);
        table.Parse();
        std::vector<std::string> widened = c.cells;
        widened.push_back(std::string("x") + c.delimiter);
        EXPECT_EQ(RowCells(table, 0), widened);
    }
}

TEST(FileGridLoad, LinesRowsAndLineEnds) {
    // CR LF, LF and CR ends; an empty middle line; an empty last line; a byte-order mark.
    FileGrid table(
        WriteTestFile("lines.csv", "\xEF\xBB\xBFh1,h2\r\n1,2\n\n3,\"x \"\"y\"\"\"\r\r\n"));
    ASSERT_EQ(table.rawLines->Count(), 5);
    EXPECT_EQ((*table.rawLines)[0], "h1,h2");
    EXPECT_EQ(table.rowCount, 4);  // the empty last line makes no row
    EXPECT_EQ(table.rows[2].Count(), 0);
    EXPECT_EQ(table.GetCell(1, 3), "x \"y\"");
    EXPECT_EQ(table.GetCell(5, 3), "");
    EXPECT_EQ(table.GetCell(0, 9), "");
    EXPECT_EQ(table.GetLine(9), "");
    EXPECT_EQ(table.fileName, "lines.csv");
    EXPECT_EQ(table.baseName, "lines");
    EXPECT_EQ(table.extension, ".csv");
    EXPECT_EQ(table.folder, TestFolder());
    EXPECT_EQ(table.headerRow, 0);
    EXPECT_EQ(table.firstDataRow, 1);
}

// A quoted cell may run over several lines of the file; the record stays one row, and the
// cell keeps the file's own line break (a CR LF was read, then saved, as LF). A quote
// that stays open for too long is a stray quote, and its lines stay rows of their own.
TEST(FileGridLoad, QuotedLineBreaksStayInTheirCell) {
    FileGrid header;
    header.strictComma = true;
    header.LoadFile(RealDataPath("csv/header_with_line_break.csv"));
    ASSERT_EQ(header.rowCount, 4);
    EXPECT_EQ(header.columnCount, 7);
    EXPECT_EQ(RowCells(header, 0),
              (std::vector<std::string>{"Column one", "Column two", "Column with a\nline break",
                                        "Column three", "Another\nline break", "Column four",
                                        "Column five"}));
    EXPECT_EQ(RowCells(header, 3),
              (std::vector<std::string>{"7", "8", "9", "10", "11", "12", "13"}));

    FileGrid tabbed;
    tabbed.tabDelimited = true;
    tabbed.LoadFile(
        WriteTestFile("notes.txt", "id\tnote\r\n1\t\"first\r\nsecond\"\r\n2\tplain\r\n"));
    ASSERT_EQ(tabbed.rowCount, 3);
    EXPECT_EQ(tabbed.GetCell(1, 1), "first\r\nsecond");
    EXPECT_EQ(tabbed.GetCell(1, 2), "plain");
    // Saved and read again, the cell comes back whole.
    ASSERT_TRUE(tabbed.SaveAsCsv(TestFolder() + "notes.csv", "", false));
    FileGrid back(TestFolder() + "notes.csv");
    ASSERT_EQ(back.rowCount, 3);
    EXPECT_EQ(back.GetCell(1, 1), "first\r\nsecond");

    std::string stray = "a,\"5 inch\r\n";
    for (int i = 0; i < 25; ++i)
        stray += "x,y\r\n";
    stray += "z,\"end\r\n";
    FileGrid strayQuote(WriteTestFile("stray.csv", stray));
    EXPECT_EQ(strayQuote.rowCount, 27);
    EXPECT_EQ(strayQuote.GetCell(1, 0), "5 inch");
    EXPECT_EQ(strayQuote.GetCell(1, 26), "end");
}

// Only a quote that leaves its record short of cells opens a cell over several lines; a
// ditto mark or a stray quote in a line that is a whole record leaves every line a row, so
// no record is swallowed by the quote above it.
TEST(FileGridLoad, LoneQuotesNeverSwallowRecords) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> rows;  // each row's cells joined with '|'
    };
    const Case cases[] = {
        {"ditto mark in one row",
         "ID,Lith,Depth\r\nH1,Sand,10\r\nH2,\",12\r\nH3,Clay,14\r\n",
         {"ID|Lith|Depth", "H1|Sand|10", "H2|,12", "H3|Clay|14"}},
        {"ditto marks in several rows",
         "ID,Lith,Depth\r\nH1,Sand,10\r\nH2,\",12\r\nH3,\",14\r\nH4,\",16\r\n",
         {"ID|Lith|Depth", "H1|Sand|10", "H2|,12", "H3|,14", "H4|,16"}},
        {"ditto marks in the last column",
         "ID,Depth,Lith\r\nH1,10,Sand\r\nH2,12,\"\r\nH3,14,\"\r\n",
         {"ID|Depth|Lith", "H1|10|Sand", "H2|12|", "H3|14|"}},
        {"stray quote in the last row",
         "ID,Lith,Depth\r\nH1,Sand,10\r\nH2,\"Clay,12\r\n",
         {"ID|Lith|Depth", "H1|Sand|10", "H2|Clay,12"}},
        {"stray quote above a record",
         "ID,Lith,Depth\r\nH1,\"Sand\r\nH2,\",12\r\nH3,Clay,14\r\n",
         {"ID|Lith|Depth", "H1|Sand", "H2|,12", "H3|Clay|14"}},
        {"quote inside a cell",
         "ID,Core,Depth\r\nH1,5\"core,10\r\nH2,6\"core,12\r\n",
         {"ID|Core|Depth", "H1|5\"core|10", "H2|6\"core|12"}},
        {"real quoted break",
         "ID,Lith,Depth\r\nH1,\"sandy\r\nclay\",10\r\nH2,Clay,12\r\n",
         {"ID|Lith|Depth", "H1|sandy\r\nclay|10", "H2|Clay|12"}},
        {"quoted break in the last column",
         "ID,Depth,Note\r\nH1,10,\"wet\r\nhole\"\r\nH2,12,dry\r\n",
         {"ID|Depth|Note", "H1|10|wet\r\nhole", "H2|12|dry"}},
        {"quoted break in the first column",
         "\"Hole\r\nID\",Lith,Depth\r\nH1,Sand,10\r\n",
         {"Hole\r\nID|Lith|Depth", "H1|Sand|10"}},
        {"every cell quoted",
         "\"ID\",\"Note\"\r\n\"H1\",\"wet\r\nhole\"\r\n\"H2\",\"dry\"\r\n",
         {"ID|Note", "H1|wet\r\nhole", "H2|dry"}},
        {"quoted break in the header",
         "ID,\"Lith\r\ncode\",Depth\r\nH1,Sand,10\r\n",
         {"ID|Lith\r\ncode|Depth", "H1|Sand|10"}},
        // A header cell with a blank is two cells of its row but one field of its record: the
        // width counted at blanks once let a ditto mark swallow the record below it.
        {"ditto marks under a header with blanks",
         "Hole,Lith,Depth (m),Comment\r\nH1,Sand,10,ok\r\nH2,\",12,ok\r\n"
         "H3,\",14,fine grained\r\nH4,Clay,16,ok\r\n",
         {"Hole|Lith|Depth (m)|Comment", "H1|Sand|10|ok", "H2|,12,ok", "H3|,14,fine grained",
          "H4|Clay|16|ok"}},
        {"ditto marks under a header without blanks",
         "Hole,Lith,Depth,Comment\r\nH1,Sand,10,ok\r\nH2,\",12,ok\r\n"
         "H3,\",14,fine grained\r\nH4,Clay,16,ok\r\n",
         {"Hole|Lith|Depth|Comment", "H1|Sand|10|ok", "H2|,12,ok", "H3|,14,fine grained",
          "H4|Clay|16|ok"}},
        {"quoted break in the last column under a header with blanks",
         "Hole,Depth (m),Note\r\nH1,10,\"wet\r\nhole\"\r\nH2,12,dry sand\r\n",
         {"Hole|Depth (m)|Note", "H1|10|wet\r\nhole", "H2|12|dry sand"}},
        {"quoted break in the middle under a header with blanks",
         "Hole,Lith (log),Depth\r\nH1,\"sandy\r\nclay\",10\r\nH2,Clay,12\r\n",
         {"Hole|Lith (log)|Depth", "H1|sandy\r\nclay|10", "H2|Clay|12"}},
    };
    for (const Case& c : cases) {
        FileGrid table(WriteTestFile("quotes.csv", c.text));
        EXPECT_EQ(JoinedRows(table), c.rows) << c.name;
    }
}

// A quoted cell runs over line breaks to its closing quote whatever delimiters it holds, as
// long as some line it takes in is no record by itself and a data record keeps the records'
// width; the names above the data may have any width. A comma in the first line of a
// description once made that line look like a whole record, cutting the record in two.
TEST(FileGridLoad, QuotedCellsRunOverLineBreaksWhateverTheyHold) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> rows;  // each row's cells joined with '|'
    };
    const Case cases[] = {
        {"a delimiter in the first line of the cell",
         "a,b,c\n1,\"x, y\nw\",3\n4,5,6\n",
         {"a|b|c", "1|x, y\nw|3", "4|5|6"}},
        {"a description whose lines look like records",
         "HoleID,From,To,Description\nB1,0,6,\"INDURATED, WHITE, YELLOW AND ORANGE,\n"
         "MOTTLED, FERRUGINOUS, HARD, DRY\nCLAY RICH\"\nB1,6,-999.0,\"SAND, FINE\"\n",
         {"HoleID|From|To|Description",
          "B1|0|6|INDURATED, WHITE, YELLOW AND ORANGE,\nMOTTLED, FERRUGINOUS, HARD, DRY\nCLAY RICH",
          "B1|6|-999.0|SAND, FINE"}},
        {"a last line as wide as a record",
         "a,b,c\n1,\"x\nw, v\",3\n4,5,6\n",
         {"a|b|c", "1|x\nw, v|3", "4|5|6"}},
        {"names wider than the records",
         "a,\"b\nc\",d,e\n1,2,3\n4,5,6\n",
         {"a|b\nc|d|e", "1|2|3", "4|5|6"}},
        {"names narrower than the records",
         "\"Hole\nID\",Depth\n1,2,3\n4,5,6\n",
         {"Hole\nID|Depth", "1|2|3", "4|5|6"}},
        // Closed by a ditto mark, each line taken in is a record of its own.
        {"a stray quote in the names",
         "ID,\"Lith,Depth\nH1,Sand,10\nH2,\",12\nH3,Clay,14\n",
         {"ID|Lith,Depth", "H1|Sand|10", "H2|,12", "H3|Clay|14"}},
        {"a data record that would come out wider",
         "a,b,c\n1,\"x, y\nw\",3,4\n5,6,7\n",
         {"a|b|c", "1|x, y", "w\"|3|4", "5|6|7"}},
    };
    for (const Case& c : cases) {
        FileGrid table(WriteTestFile("quotes.csv", c.text));
        EXPECT_EQ(JoinedRows(table), c.rows) << c.name;
    }
}

// A lithology log as drillers write them: descriptions over several lines, with commas on
// every line, some lines as wide as a record by their commas alone, and -999.0 for a depth not
// logged. Every record comes back whole, with its cells.
TEST(FileGridLoad, ALogOfDescriptionsOverSeveralLinesReadsRecordForRecord) {
    constexpr int kRecords = 3000;
    static constexpr const char* kWords[] = {"INDURATED", "WHITE",      "YELLOW AND ORANGE",
                                             "MOTTLED",   "CLAY",       "FINE TO COARSE SAND",
                                             "GRAVEL",    "FERRUGINOUS"};
    std::mt19937 random(68);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // A line of words parted by up to `commas` commas.
    const auto wordsLine = [&](int commas) {
        std::string line = kWords[pick(8)];
        for (int c = pick(commas + 1); c > 0; --c)
            (line += ", ") += kWords[pick(8)];
        return line;
    };
    std::string text = "HoleID,From,To,Description,Code\n";
    std::vector<std::vector<std::string>> records;
    for (int r = 0; r < kRecords; ++r) {
        std::string description = wordsLine(3);
        for (int more = pick(4); more > 0; --more)
            (description += "\n") += wordsLine(more == 1 ? 3 : 4);
        const std::string to = pick(50) == 0 ? "-999.0" : std::to_string(r + 1);
        records.push_back({"B" + std::to_string(r / 100), std::to_string(r), to, description,
                           std::to_string(pick(90))});
        const std::vector<std::string>& cells = records.back();
        text += cells[0] + "," + cells[1] + "," + cells[2] + ",\"" + description + "\"," +
                cells[4] + "\n";
    }
    FileGrid table(WriteTestFile("lithology.csv", text));
    ASSERT_EQ(table.rowCount, kRecords + 1);
    for (int r = 0; r < kRecords; ++r)
        ASSERT_EQ(RowCells(table, r + 1), records[static_cast<std::size_t>(r)]) << r;
}

// The table's own save of names that hold line breaks, over records of another width, reads
// back as the rows it wrote.
TEST(FileGridLoad, SavedNamesWithLineBreaksReadBackWhole) {
    std::string text = "n1";
    for (int c = 2; c <= 12; ++c)
        text += ",n" + std::to_string(c);
    text += "\n1,2,3,4,5,6,7\n8,9,10,11,12,13,14\n15,16,17,18,19,20,21\n";
    FileGrid table(WriteTestFile("names.csv", text));
    ASSERT_EQ(table.rowCount, 4);
    table.PutCell(3, 0, "Dogleg\nSeverity, deg");
    table.PutCell(8, 0, "Vertical\nSection");
    const std::vector<std::string> rows = JoinedRows(table);
    ASSERT_TRUE(table.SaveAsCsv(TestFolder() + "names_saved.csv", "", false));
    FileGrid back(TestFolder() + "names_saved.csv");
    EXPECT_EQ(JoinedRows(back), rows);
}

// A table large enough to be split on several threads: records with quoted cells over line
// breaks (CR LF inside and out) and doubled quotes fall on every kind of boundary, and each
// comes back as one row with its own cells; the medians found by selection are those of a
// sort.
TEST(FileGridLoad, LargeTableSplitOnThreadsKeepsEveryRecord) {
    constexpr int kRecords = 150000;
    constexpr int kMultiLineEvery = 997;
    constexpr int kDoubledEvery = 1009;
    std::string text = "id,note,value\r\n";
    for (int r = 0; r < kRecords; ++r) {
        text += std::to_string(r) + ",";
        if (r % kMultiLineEvery == 0)
            text += "\"line a\r\nline b\nline c\"";
        else if (r % kDoubledEvery == 0)
            text += "\"say \"\"" + std::to_string(r) + "\"\"\"";
        else
            text += "n" + std::to_string(r % 7);
        text += "," + std::to_string((r * 7919) % 100003 - 50000) + ".25\r\n";
    }
    const std::string path = WriteTestFile("large.csv", text);
    FileGrid table(path);
    ASSERT_EQ(table.rowCount, kRecords + 1);
    EXPECT_EQ(table.columnCount, 3);
    for (int r = 0; r < kRecords; ++r) {
        const std::vector<std::string> cells = RowCells(table, r + 1);
        ASSERT_EQ(cells.size(), 3u) << r;
        ASSERT_EQ(cells[0], std::to_string(r));
        if (r % kMultiLineEvery == 0)
            ASSERT_EQ(cells[1], "line a\r\nline b\nline c") << r;  // each break as the file has it
        else if (r % kDoubledEvery == 0)
            ASSERT_EQ(cells[1], "say \"" + std::to_string(r) + "\"") << r;
        else
            ASSERT_EQ(cells[1], "n" + std::to_string(r % 7)) << r;
    }

    FileGrid sorted(path);
    table.CalculateMedians(-1);
    sorted.CalculateStats(-1);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(table.stats[c]->GetMedian(), sorted.stats[c]->GetMedian()) << c;
        EXPECT_EQ(table.stats[c]->GetMean(), sorted.stats[c]->GetMean()) << c;
        EXPECT_EQ(table.stats[c]->GetCount(), sorted.stats[c]->GetCount()) << c;
    }
}

// Statistics of a table large enough for several threads, each taking a block of rows: every
// column's figures, counts, formats and median are those of one pass over its cells, to the
// last bit. Nulls, texts, outliers and the widest cell fall in different blocks.
TEST(FileGridLoad, StatisticsOnThreadsEqualOnePass) {
    constexpr int kRows = 200000;
    std::string text = "num,mixed,int,sparse\n";
    for (int r = 0; r < kRows; ++r) {
        const int spread = (r * 7919) % 10007;
        text += std::to_string(spread) + "." + std::to_string(r % 10) + ",";
        if (r % 5000 == 17)
            text += "abc";
        else if (r == kRows - 3)
            text += "12345.1234567";  // the widest, most decimals, in the last block
        else if (r % 3001 == 0)
            text += "1e9";  // outliers
        else
            text += std::to_string(spread % 97) + ".25";
        text += "," + std::to_string(r % 1000) + ",";
        text += r % 4 == 0 ? "-99999.99" : r % 4 == 1 ? "" : std::to_string(r);
        text += "\n";
    }
    FileGrid table(WriteTestFile("threaded.csv", text));
    ASSERT_EQ(table.rowCount, kRows + 1);
    ASSERT_TRUE(table.CalculateStats(-1));
    table.CalculateMedians(-1);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        StatsCalculator one(-1.0f);
        one.SetOwnNull(table.cellNull);
        for (int r = 1; r <= kRows; ++r)
            one.AddText(table.rows.Cell(r, c));
        one.Calculate();
        StatsCalculator& s = *table.stats[c];
        // The table keeps the figures, not the values.
        EXPECT_TRUE(s.GetValues().empty());
        EXPECT_EQ(table.stats[c]->GetCount(), one.GetCount());
        for (int (StatsCalculator::*count)() const :
             {&StatsCalculator::GetAdded, &StatsCalculator::GetNulls, &StatsCalculator::GetFloats,
              &StatsCalculator::GetInts, &StatsCalculator::GetStrings, &StatsCalculator::GetWidth,
              &StatsCalculator::GetDecimals})
            EXPECT_EQ((s.*count)(), (one.*count)());
        EXPECT_EQ(s.GetOutliers(), one.GetOutliers());
        for (double (StatsCalculator::*figure)() :
             {&StatsCalculator::GetMean, &StatsCalculator::GetSD, &StatsCalculator::GetMin,
              &StatsCalculator::GetMax})
            EXPECT_EQ((s.*figure)(), (one.*figure)());
        EXPECT_EQ(table.stats[c]->GetMedian(), one.GetMedian());
    }
    EXPECT_EQ(table.stats[1]->GetWidth(), 13);
    EXPECT_EQ(table.stats[1]->GetDecimals(), 7);
}

TEST(FileGridLoad, MissingFileGivesAnEmptyTableSilently) {
    FileGrid table("nowhere.csv");
    EXPECT_EQ(table.rowCount, 0);
    EXPECT_EQ(table.columnCount, 0);
    EXPECT_EQ(table.filePath, "nowhere.csv");
}

// A pipe is refused before it is opened (opening it would wait for a writer); a folder of a
// table's name used to load as an empty table without a word.
TEST(FileGridLoad, WhatIsNoRegularFileIsReportedOnce) {
    for (const char* name : {"pipe.csv", "pipe.las", "dir.csv", "dir.las", "dir.dat"}) {
        SCOPED_TRACE(name);
        const std::string path = MakeNotAFile(name);
        TestUi().Expect(UiKind::TimedMessage, path);
        FileGrid table(path);
        EXPECT_EQ(table.rowCount, 0);
        ASSERT_EQ(TestUi().Log().size(), 1u);
        EXPECT_EQ(TestUi().Log()[0].caption, "Problem Reading File");
        EXPECT_EQ(TestUi().Log()[0].text,
                  "Exception: Cannot read \"" + path + "\": it is not a regular file\r\n" + path);
        TestUi().VerifyAndReset();
    }
}

// UTF-32 text was refused as binary (its big-endian mark starts with two NUL bytes) and so
// sent the user looking for a UTF-16 file without its mark.
TEST(FileGridLoad, Utf32TextIsSaidToBeUtf32) {
    const auto utf32 = [](std::string_view text, bool little) {
        std::string bytes(little ? kUtf32LeBom : kUtf32BeBom);
        for (const char c : text) {
            const std::string unit = little ? std::string(1, c) + std::string(3, '\0')
                                            : std::string(3, '\0') + std::string(1, c);
            bytes += unit;
        }
        return bytes;
    };
    for (const bool little : {true, false}) {
        for (const char* name : {"t.csv", "t.las", "t.dat"}) {
            for (const bool headerOnly : {false, true}) {
                SCOPED_TRACE(std::string(name) + (little ? " LE" : " BE") +
                             (headerOnly ? " header look" : ""));
                const std::string path = WriteTestFile(name, utf32("a,b\r\n1,2\r\n", little));
                TestUi().Expect(UiKind::Message, "UTF-32");
                FileGrid table;
                table.headerOnly = headerOnly;
                table.LoadFile(path);
                EXPECT_EQ(table.rowCount, 0);
                ASSERT_EQ(TestUi().Log().size(), 1u);
                const bool las = !headerOnly && std::string_view(name).ends_with(".las");
                EXPECT_EQ(TestUi().Log()[0].text,
                          std::string(las ? "The LAS file \"" : "The file \"") + path +
                              "\" cannot be read: its text is UTF-32, "
                              "which is not read.");
                TestUi().VerifyAndReset();
            }
        }
    }
}

TEST(FileGridLoad, HeaderOnlyKeepsEachLinesOwnText) {
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "\"Sample ID\"\tline " + std::to_string(i) + "\r\n";
    const std::string path = WriteTestFile("log.las", text);
    FileGrid table;
    table.headerOnly = true;
    table.tabDelimited = true;
    table.LoadFile(path);
    EXPECT_FALSE(table.isLas);
    ASSERT_EQ(table.rawLines->Count(), 10);
    EXPECT_EQ((*table.rawLines)[9], "\"Sample ID\"\tline 9");
    EXPECT_EQ(RowCells(table, 0), (std::vector<std::string>{"Sample ID", "line 0"}));

    FileGrid empty;
    empty.headerOnly = true;
    empty.LoadFile(WriteTestFile("empty.txt", ""));
    EXPECT_EQ(empty.rawLines->Count(), 1);
    EXPECT_EQ(empty.rowCount, 0);
}

// "First 10 lines only" on a file of one line of a gigabyte read all of it. A header look
// reads the start of a line longer than it takes, and no more.
TEST(FileGridLoad, HeaderLookOfAnEndlessLineReadsItsStart) {
    constexpr std::size_t kMost = FileGrid::kMaxHeaderOnlyBytes;
    const std::string path =
        WriteTestFile("line.csv", "id\r\n" + std::string(kMost + 100000, '7') + "\r\nlast\r\n");
    FileGrid table;
    table.headerOnly = true;
    table.LoadFile(path);
    ASSERT_EQ(table.rowCount, 2);
    EXPECT_EQ(table.GetCell(0, 0), "id");
    EXPECT_EQ(table.GetCell(0, 1), std::string(kMost - 4, '7'));
}

// A header look that stops inside a long line sees only the start of it, so its refusal
// named the cells of that start as the line's (2097153 for a line of 26 million), and one cut
// after a delimiter counted an empty cell the line does not have. The figure said is true of
// the whole line.
TEST(FileGridLoad, AHeaderLookAtACutLineRefusesWithATrueFigure) {
    constexpr std::size_t kMost = FileGrid::kMaxHeaderOnlyBytes;
    constexpr std::string_view kCell = "1234567,";
    constexpr std::size_t kCellsInLook = kMost / kCell.size();
    struct Case {
        const char* name;
        std::size_t cells;  // whole cells before the end of the line
        const char* end;
        std::size_t columns;  // those of the whole line
    };
    const Case cases[] = {
        {"the line ends right after the look", kCellsInLook, "\r\n", kCellsInLook},
        {"the line goes on", kCellsInLook + 50000, "9\r\n", kCellsInLook + 50001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        text.reserve(c.cells * kCell.size() + 3);
        for (std::size_t i = 0; i < c.cells; ++i)
            text += kCell;
        text += c.end;
        const std::string path = WriteTestFile("long.csv", text);
        const std::string said = "is not loaded: it has more than ";
        TestUi().Expect(UiKind::Message, said);
        FileGrid head;
        head.headerOnly = true;
        head.LoadFile(path);
        const std::vector<std::string> messages = TestUi().Texts(UiKind::Message);
        TestUi().VerifyAndReset();
        EXPECT_EQ(head.rowCount, 0);
        ASSERT_FALSE(messages.empty());
        const std::size_t at = messages.back().find(said);
        ASSERT_NE(at, std::string::npos);
        const std::size_t figure = std::stoul(messages.back().substr(at + said.size()));
        EXPECT_LT(figure, c.columns);
        EXPECT_GT(figure, FileGrid::kMaxColumns);
    }
}

TEST(FileGridLoad, NullsAndNumbers) {
    FileGrid table(WriteTestFile("nulls.csv", "a,b,c\n-99999.99,,12.5\n"));
    EXPECT_TRUE(table.IsNull(0, 1));
    EXPECT_FALSE(table.IsNull(1, 1));  // an empty cell reads as -99999.0, not the null
    EXPECT_FLOAT_EQ(table.CellAsFloat(1, 1), -99999.0f);
    EXPECT_FLOAT_EQ(table.CellAsFloat(2, 1), 12.5f);
    EXPECT_FLOAT_EQ(table.CellAsFloat(0, 0), -99999.0f);
    EXPECT_TRUE(table.IsRow(1));
    EXPECT_FALSE(table.IsRow(2));
    EXPECT_TRUE(table.IsColumn(2));
    EXPECT_FALSE(table.IsColumn(3));
}

TEST(FileGridLoad, StatisticsOnDemandAndAfterReparse) {
    FileGrid table(WriteTestFile("s.txt", "x;y\n1;2.5\n3;-99999.99\n5;abc\n"));
    EXPECT_FALSE(table.HasStats(0));
    StatsCalculator* x = table.ColumnStats(0);
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(table.HasStats(0));
    EXPECT_EQ(x->GetName(), "x;y");
    EXPECT_EQ(x->GetStrings(), 3);  // "1;2.5" is no number under the comma rule

    table.customDelimited = true;
    table.customDelimiter = ";";
    table.Parse();
    EXPECT_FALSE(table.statsMade);
    EXPECT_EQ(table.columnCount, 2);
    ASSERT_TRUE(table.CalculateStats(-1));
    ASSERT_EQ(table.stats.size(), 2u);
    StatsCalculator* y = table.ColumnStats(1);
    EXPECT_EQ(y->GetName(), "y");
    EXPECT_EQ(y->GetCount(), 1);  // the table null is no value, nor "abc" among numbers
    EXPECT_EQ(y->GetStrings(), 1);
    EXPECT_EQ(y->GetNulls(), 2);
}

TEST(FileGridLoad, GridRoundTripKeepsCells) {
    TStringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(2);
    grid.Rows[0].SetCommaText("\"Sample ID\",\"a,b\",q\"");
    grid.Rows[1].SetCommaText("1,,3");
    FileGrid table;
    table.LoadFromGrid(grid);
    EXPECT_EQ(table.rowCount, 2);
    EXPECT_EQ(table.columnCount, 3);
    EXPECT_EQ((*table.rawLines)[0], "\"Sample ID\",\"a,b\",\"q\"\"\"");
    table.Parse();  // the raw lines give the same cells back
    EXPECT_EQ(RowCells(table, 0), (std::vector<std::string>{"Sample ID", "a,b", "q\""}));
    EXPECT_EQ(RowCells(table, 1), (std::vector<std::string>{"1", "", "3"}));

    TStringGrid copy;
    table.ToStringGrid(copy);
    EXPECT_EQ(copy.ColCount(), 3);
    EXPECT_EQ(copy.RowCount(), 2);
    EXPECT_EQ(copy.Cell(0, 0), "Sample ID");
    EXPECT_EQ(copy.Cell(2, 1), "3");
}

TEST(FileGridLoad, RealFiles) {
    FileGrid bom;
    bom.strictComma = true;
    bom.LoadFile(RealDataPath("csv/csv_with_utf8_bom.csv"));
    ASSERT_EQ(bom.rowCount, 3);
    EXPECT_EQ(bom.GetCell(0, 0), "id");
    EXPECT_EQ(bom.rows[1].Count(), 4);

    FileGrid gravity(RealDataPath("csv/sample_point_gravity.csv"));
    EXPECT_EQ(gravity.rowCount, 53);
    EXPECT_EQ(gravity.rows[3].Count(), 4);

    FileGrid stations;
    stations.tabDelimited = true;
    stations.LoadFile(RealDataPath("csv/MET_TEM_coordinates.txt"));
    EXPECT_EQ(stations.rowCount, 26);
    EXPECT_EQ(stations.columnCount, 6);             // the doubled tab of MET18
    EXPECT_EQ(stations.GetCell(1, 0).back(), ' ');  // strict keeps "Latitude "

    FileGrid lattice(RealDataPath("csv/grid.csv"));
    ASSERT_EQ(lattice.rowCount, 400);
    StatsCalculator* z = lattice.ColumnStats(2);
    EXPECT_FLOAT_EQ(z->GetMin(), 74);
    EXPECT_FLOAT_EQ(z->GetMax(), 255);
}

// Text saved as "Unicode Text" (UTF-16 with a byte-order mark) loaded as cells full of NUL
// bytes. Each real file and a spreadsheet's own export, written as UTF-16 in either byte
// order, reads as its UTF-8 twin under the same settings; a GDF pair has both halves so.
TEST(FileGridLoad, Utf16TextReadsAsItsUtf8Twin) {
    struct Case {
        const char* name;
        std::string text;
        bool tabs;
        const char* sibling;  // a file read beside it, written the same way
        std::string siblingText;
    };
    const auto real = [](const std::string& path) { return ReadTestFile(RealDataPath(path)); };
    const Case cases[] = {
        {"unicode.txt",
         "Station\tH\xC3\xB6he (m)\tNote\r\nS1\t12.5\tStra\xC3\x9F"
         "e \xE2\x82\xAC\r\nS2\t\t\xF0\x9F\x9B\xA2\r\n",
         true, nullptr, ""},
        {"gravity.csv", real("csv/sample_point_gravity.csv"), false, nullptr, ""},
        {"break.csv", real("csv/header_with_line_break.csv"), false, nullptr, ""},
        {"bom.csv", real("csv/csv_with_utf8_bom.csv"), false, nullptr, ""},
        {"stations.txt", real("csv/MET_TEM_coordinates.txt"), true, nullptr, ""},
        {"met1.tem", real("tem/met1_txt.tem"), false, nullptr, ""},
        {"springfield.dat", real("gdf/Example_Gravity_Springfield_1989.dat"), true,
         "springfield.dfn", real("gdf/Example_Gravity_Springfield_1989.dfn")},
    };
    for (const Case& c : cases) {
        const auto load = [&](const std::string& folder, bool utf16, bool little) {
            const auto bytes = [&](const std::string& text) {
                // A UTF-8 mark gives way to the UTF-16 one.
                const std::string_view body = std::string_view(text).starts_with("\xEF\xBB\xBF")
                                                  ? std::string_view(text).substr(3)
                                                  : std::string_view(text);
                return utf16 ? Utf16WithMark(body, little) : text;
            };
            if (c.sibling)
                WriteTestFile(folder + c.sibling, bytes(c.siblingText));
            auto table = std::make_unique<FileGrid>();
            table->tabDelimited = c.tabs;
            table->LoadFile(WriteTestFile(folder + c.name, bytes(c.text)));
            return table;
        };
        // The instrument's own layout is no TEM table of ours, and is said to be so.
        const bool tem = std::string_view(c.name).ends_with(".tem");
        const auto expectTemNote = [&] {
            if (tem)
                TestUi().Expect(UiKind::Message, "ERR# My Utils TC01");
        };
        std::filesystem::create_directories(TestFolder() + "plain");
        expectTemNote();
        const auto plain = load("plain/", false, true);
        ASSERT_GT(plain->rowCount, 1) << c.name;
        for (const bool little : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (little ? " LE" : " BE"));
            const std::string folder = little ? "le/" : "be/";
            std::filesystem::create_directories(TestFolder() + folder);
            expectTemNote();
            const auto table = load(folder, true, little);
            TestUi().VerifyAndReset();
            EXPECT_EQ(table->columnCount, plain->columnCount);
            EXPECT_EQ(table->isTem, plain->isTem);
            EXPECT_EQ(table->hasDefinition, plain->hasDefinition);
            ASSERT_EQ(table->rowCount, plain->rowCount);
            for (int r = 0; r < plain->rowCount; ++r)
                ASSERT_EQ(RowCells(*table, r), RowCells(*plain, r)) << "row " << r;
        }
    }
    // A header look decodes as much as it read: its pieces end inside characters written
    // as two units, which are left out rather than taken for broken text.
    std::string oilWells;
    for (char tag = 'a'; tag < 'o'; ++tag) {
        for (int k = 0; k < 20000; ++k)
            oilWells += "\xF0\x9F\x9B\xA2";
        oilWells += std::string("\t") + tag + "\r\n";
    }
    FileGrid head;
    head.headerOnly = true;
    head.tabDelimited = true;
    head.LoadFile(WriteTestFile("head.txt", Utf16WithMark(oilWells, true)));
    ASSERT_EQ(head.rawLines->Count(), FileGrid::kHeaderOnlyLines);
    EXPECT_EQ(head.GetCell(1, 9), "j");
    EXPECT_TRUE(head.GetCell(0, 0).starts_with("\xF0\x9F\x9B\xA2"));
}

// Raw cells or random bytes named as a table loaded as garbled characters that could be
// plotted. A NUL byte in the first 64 KB of the text refuses the file, naming it.
TEST(FileGridLoad, BinaryFilesAreRefusedWithAMessageNamingThem) {
    std::string floats;
    for (int i = 0; i < 1000; ++i) {
        const float value = static_cast<float>(i) * 0.25f;
        floats.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    std::mt19937 random(7);
    std::string noise(100000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random() % 255 + 1);  // no NUL of its own
    const auto nulAt = [&](std::size_t at) {
        std::string bytes = noise;
        bytes[at] = '\0';
        return bytes;
    };
    const auto textWithNulAt = [](std::size_t at) {
        std::string bytes;
        while (bytes.size() <= at)
            bytes += "12.5,north\r\n";
        bytes[at] = '\0';
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool refused;
    };
    const Case cases[] = {
        {"x.csv", floats, true},
        {"cells.dat", floats, true},
        {"defs.dfn", floats, true},
        {"survey.tem", floats, true},
        {"log.las", floats, true},
        {"noise.csv", nulAt(0), true},
        {"late.csv", nulAt(64 * 1024 - 1), true},
        // Past the first 64 KB a NUL is taken for a stray byte of a text file.
        {"later.csv", textWithNulAt(64 * 1024), false},
        {"utf16.csv", Utf16WithMark(std::string("a,b\r\n1,\0\r\n", 10), true), true},
        {"empty.csv", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTestFile(c.name, c.bytes);
        if (c.refused)
            TestUi().Expect(UiKind::Message, "\"" + path + "\" cannot be read: its text holds NUL");
        FileGrid table(path);
        TestUi().VerifyAndReset();
        if (c.refused) {
            EXPECT_EQ(table.rowCount, 0);
            EXPECT_EQ(table.columnCount, 0);
            EXPECT_EQ(table.rawLines->Count(), 0);
        } else {
            EXPECT_TRUE(TestUi().Log().empty());
        }
    }
    // A header look is refused the same way.
    TestUi().Expect(UiKind::Message, "its text holds NUL");
    FileGrid head;
    head.headerOnly = true;
    head.LoadFile(TestFolder() + "x.csv");
    EXPECT_EQ(head.rowCount, 0);
}

// Big-endian 16-bit cells hold no NUL byte and loaded as one row of control characters. A
// text whose first 64 KB hold many control characters is refused like one with a NUL; text
// in any encoding never is, accented Windows-1252 letters, UTF-8 of other scripts and the odd
// form feed or escape included. Bytes above 127 tell nothing (see EightBitTextIsText).
TEST(FileGridLoad, BinaryFilesWithoutNulAreRefused) {
    std::string bigEndianCells;
    for (int value = -4315; value < -3744; ++value) {
        if ((value & 0xFF) == 0)
            continue;
        bigEndianCells += static_cast<char>((value >> 8) & 0xFF);
        bigEndianCells += static_cast<char>(value & 0xFF);
    }
    ASSERT_EQ(bigEndianCells.find('\0'), std::string::npos);
    // Decimetre elevations: the high byte is printable, so only a third of the bytes make
    // no text, but the low byte is a control character one time in ten.
    std::string decimetres;
    for (int i = 0; i < 20000; ++i) {
        const int value = 20000 + static_cast<int>(8000 * std::sin(i / 90.0)) + i % 97;
        decimetres += static_cast<char>(value >> 8);
        decimetres += static_cast<char>(std::max(value & 0xFF, 1));
    }
    std::string cyrillic;
    for (int i = 0; i < 500; ++i)
        cyrillic += "\xD0\x93\xD0\xBB\xD1\x83\xD0\xB1\xD0\xB8\xD0\xBD\xD0\xB0,";
    std::string controls;
    for (int i = 0; i < 300; ++i)
        controls +=
            "\x01\x02\x1B\x7F"
            "1";
    struct Case {
        const char* name;
        std::string bytes;
        bool refused;
    };
    const Case cases[] = {
        {"16-bit cells", bigEndianCells, true},
        {"16-bit decimetre elevations", decimetres, true},
        {"vertical tabs in cells, escapes in a coloured log",
         [] {
             std::string log;
             for (int i = 0; i < 200; ++i)
                 log += "\x1B[32mINFO\x1B[0m,\"two\vlines\",12.5\r\n";
             return log;
         }(),
         false},
        {"control characters and digits", controls, true},
        {"Windows-1252 accents",
         "Lieu,Pr\xE9"
         "cision\r\nGen\xE8ve,\xB1 0.5\r\n",
         false},
        {"UTF-8 of another script", cyrillic, false},
        {"a form feed and an escape", "a,b\f\r\n1,2\x1B[0m\r\n3,4\r\n", false},
        {"one stray control byte", "a\x01,b\r\n", false},
        {"a short line mostly of accents", "\xC6r\xF8,\xC5lesund,\xC6\xD8\xC5\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTestFile("cells.csv", c.bytes);
        if (c.refused)
            TestUi().Expect(UiKind::Message, "\"" + path +
                                                 "\" cannot be read: its first bytes are mostly "
                                                 "control characters");
        FileGrid table(path);
        TestUi().VerifyAndReset();
        EXPECT_EQ(table.rowCount == 0, c.refused);
    }
}

// DEL counted as a control byte: a table whose cells hold it loaded, but the CSV saved from
// it (shorter, so DEL a larger share) was refused as binary. It is text both ways, and the
// save keeps it.
TEST(FileGridLoad, DeleteBytesAreText) {
    std::string text = "code,name\r\n";
    for (int i = 0; i < 50; ++i)
        text += std::to_string(i) + ",\"a\x7F\x7F, b\x7F\"\r\n";
    FileGrid table(WriteTestFile("del.csv", text));
    TestUi().VerifyAndReset();
    ASSERT_EQ(table.rowCount, 51);
    const std::string saved = TestFolder() + "del_saved.csv";
    ASSERT_TRUE(table.SaveAsCsv(saved, "", false));
    FileGrid back(saved);
    EXPECT_TRUE(TestUi().Log().empty());
    ASSERT_EQ(back.rowCount, 51);
    EXPECT_EQ(back.GetCell(1, 50), "a\x7F\x7F, b\x7F");
}

// A table in an 8-bit code page, most of its bytes above 127 and no UTF-8, was refused as a
// binary file. It loads as the text it is, its bytes as they stand.
TEST(FileGridLoad, EightBitTextIsText) {
    for (const EightBitTable& t : EightBitTables()) {
        SCOPED_TRACE(t.name);
        FileGrid table(WriteTestFile("rocks.csv", t.text));
        TestUi().VerifyAndReset();
        ASSERT_EQ(table.rowCount, kEightBitRecords + 1);
        EXPECT_EQ(table.columnCount, 3);
        EXPECT_EQ(table.GetCell(1, kEightBitRecords), t.rock);
        EXPECT_EQ(table.GetCell(2, kEightBitRecords), std::to_string(kEightBitRecords) + ".5");
    }
}

// Every real text file, as published and as UTF-16 (either order) and Windows-1252 twins, is
// a table; every raw grid or binary MapInfo file is refused, whatever it is named.
TEST(FileGridLoad, RealTextLoadsAndRealRawCellsAreRefused) {
    const std::set<std::string> raw = {
        "ers/MagneticSmall",
        "ers/ermapper32_test",
        "ers/ers_dem",
        "ers/srtm",
        "grd/gsg_binary.grd",
        "grd/om_compress.grd",
        "grd/om_double.grd",
        "grd/om_float.grd",
        "mitab/polygon_without_index.dat",
        "mitab/polygon_without_index.id",
        "mitab/polygon_without_index.map",
    };
    // UTF-8 of a text that may be Windows-1252 (read as Latin-1, enough for this).
    const auto utf8Of = [](const std::string& bytes) {
        if (IsValidUtf8(bytes))
            return bytes;
        std::string out;
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80) {
                out += c;
            } else {
                out += static_cast<char>(0xC0 | (b >> 6));
                out += static_cast<char>(0x80 | (b & 0x3F));
            }
        }
        return out;
    };
    // Windows-1252 of UTF-8 text, for the characters it has; others become '?'.
    const auto latin1 = [](const std::string& utf8) {
        std::string out;
        for (std::size_t i = 0; i < utf8.size();) {
            const auto lead = static_cast<unsigned char>(utf8[i]);
            const std::size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
            if (extra == 1 && lead <= 0xC3)
                out += static_cast<char>(((lead & 0x03) << 6) | (utf8[i + 1] & 0x3F));
            else
                out += extra == 0 ? static_cast<char>(lead) : '?';
            i += extra + 1;
        }
        return out;
    };
    const std::filesystem::path root = RealDataPath("csv/grid.csv");
    const std::filesystem::path folder = root.parent_path().parent_path();
    int texts = 0;
    int raws = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with("."))
            continue;
        const std::string relative = entry.path().lexically_relative(folder).generic_string();
        SCOPED_TRACE(relative);
        const std::string bytes = ReadTestFile(entry.path().string());
        if (raw.contains(relative)) {
            ++raws;
            const std::string path = WriteTestFile("cells.csv", bytes);
            TestUi().Expect(UiKind::Message, "\"" + path + "\" cannot be read: ");
            FileGrid table(path);
            TestUi().VerifyAndReset();
            EXPECT_EQ(table.rowCount, 0);
            continue;
        }
        ++texts;
        const std::pair<const char*, std::string> variants[] = {
            {"as published", bytes},
            {"UTF-16 LE", Utf16WithMark(utf8Of(bytes), true)},
            {"UTF-16 BE", Utf16WithMark(utf8Of(bytes), false)},
            {"Windows-1252", latin1(utf8Of(bytes))},
        };
        for (const auto& [variant, text] : variants) {
            SCOPED_TRACE(variant);
            FileGrid table(WriteTestFile("text.txt", text));
            EXPECT_TRUE(TestUi().Log().empty());
            TestUi().VerifyAndReset();
            EXPECT_GT(table.rowCount, 0);
        }
    }
    EXPECT_EQ(raws, static_cast<int>(raw.size()));
    EXPECT_GT(texts, 0);
}

// A LAS file of 20,000 curves kept the viewer busy for minutes. Its curve section decides
// its width, which is held to the limit of any table, with the same message.
TEST(FileGridLoad, LasFilesWiderThanTheLimitAreRefused) {
    const auto las = [](std::size_t curves) {
        std::string text = "~VERSION\r\nVERS. 2.0 :\r\nWRAP. NO :\r\n~CURVE\r\n";
        std::string data = "~A\r\n";
        for (std::size_t c = 0; c < curves; ++c) {
            text += "C" + std::to_string(c) + ".M : curve\r\n";
            data += c == 0 ? "1" : " 2";
        }
        return text + "# a comment is no curve\r\n" + data + "\r\n";
    };
    constexpr std::size_t kLimit = FileGrid::kMaxColumns;
    for (const std::size_t curves : {kLimit, kLimit + 1, std::size_t{20000}}) {
        SCOPED_TRACE(curves);
        const std::string path = WriteTestFile("wide.las", las(curves));
        const bool refused = curves > kLimit;
        if (refused)
            TestUi().Expect(UiKind::Message, "The file \"" + path + "\" is not loaded: it has " +
                                                 std::to_string(curves) +
                                                 " columns, more than the 16384 a table may have.");
        FileGrid table(path);
        TestUi().VerifyAndReset();
        EXPECT_EQ(table.rowCount, refused ? 0 : 3);
        EXPECT_EQ(table.columnCount, refused ? 0 : static_cast<int>(curves));
        EXPECT_EQ(table.stats.size(), refused ? 0u : curves);
        // A second parse of a refused file stays refused, saying nothing more.
        table.Parse();
        EXPECT_EQ(table.rowCount, refused ? 0 : 3);
    }
}

// A table that cannot fit in the memory left grew until the system ended the program. It is
// refused before its rows are made, naming the file, its rows and the memory they need.
TEST(FileGridLoad, TablesBeyondTheMemoryAvailableAreRefused) {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += std::to_string(i % 10) + "\n";
    const std::string path = WriteTestFile("values.csv", text);
    const std::uint64_t perRow =
        TableLines::kBytesPerLine + TableRows::LeastBytesPerRow() + sizeof(double);
    {
        ScopedTestHook scarce(SetAvailableMemoryForTests, perRow * 100000 - 1);
        TestUi().Expect(UiKind::Message,
                        "The file \"" + path + "\" is not loaded: its 100000 rows need at least ");
        FileGrid table(path);
        TestUi().VerifyAndReset();
        EXPECT_EQ(table.rowCount, 0);
        // A header look reads ten lines, whatever the memory.
        FileGrid head;
        head.headerOnly = true;
        head.LoadFile(path);
        EXPECT_EQ(head.rowCount, FileGrid::kHeaderOnlyLines);
    }
    {
        ScopedTestHook enough(SetAvailableMemoryForTests, perRow * 100000);
        FileGrid table(path);
        EXPECT_TRUE(TestUi().Log().empty());
        EXPECT_EQ(table.rowCount, 100000);
    }
}

// A line of millions of commas made the viewer grow past 13 GB. A table wider than a
// spreadsheet's 16,384 columns is refused by the rule its lines split by, before anything of
// its width is made.
TEST(FileGridLoad, TablesWiderThanTheLimitAreRefused) {
    const auto repeated = [](std::string_view cell, char delimiter, std::size_t cells) {
        std::string line(cell);
        for (std::size_t i = 1; i < cells; ++i)
            (line += delimiter) += cell;
        return line;
    };
    constexpr std::size_t kLimit = FileGrid::kMaxColumns;
    struct Case {
        const char* name;
        std::string text;
        bool tabs;
        std::size_t columns;  // those of the widest line; refused beyond the limit
    };
    const Case cases[] = {
        {"at the limit", "a,b\r\n" + repeated("x", ',', kLimit) + "\r\n", false, kLimit},
        {"one past the limit", "a,b\r\n" + repeated("x", ',', kLimit + 1), false, kLimit + 1},
        {"two million commas", repeated("x", ',', 2000001), false, 2000001},
        {"empty cells", std::string(kLimit, ','), false, kLimit + 1},
        {"blanks under the comma rule", repeated("7", ' ', kLimit + 5), false, kLimit + 5},
        {"blanks under the tab rule", repeated("7", ' ', kLimit + 5), true, 1},
        {"tabs under the tab rule", "h\r\n" + repeated("7", '\t', kLimit + 2), true, kLimit + 2},
        {"commas inside one quoted cell", "\"" + std::string(3 * kLimit, ',') + "\",1", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTestFile("wide.csv", c.text);
        const bool refused = c.columns > kLimit;
        if (refused)
            TestUi().Expect(UiKind::Message, "The file \"" + path + "\" is not loaded: it has " +
                                                 std::to_string(c.columns) +
                                                 " columns, more than the 16384 a table may have.");
        FileGrid table;
        table.tabDelimited = c.tabs;
        table.LoadFile(path);
        TestUi().VerifyAndReset();
        if (refused) {
            EXPECT_EQ(table.rowCount, 0);
            EXPECT_EQ(table.columnCount, 0);
        } else {
            EXPECT_EQ(table.columnCount, static_cast<int>(c.columns));
        }
    }
    // Names a definition gives count as well.
    WriteTestFile("defined.dfn", "DEFN   ST=RECD,RT=; V : " + std::to_string(kLimit + 1) +
                                     "F8.1\r\nDEFN 1 ST=RECD,RT=;END DEFN\r\n");
    const std::string data = WriteTestFile("defined.dat", std::string(kLimit + 1, '1') + "\r\n");
    TestUi().Expect(UiKind::Message, "it has " + std::to_string(kLimit + 1) + " columns");
    FileGrid defined(data);
    TestUi().VerifyAndReset();
    EXPECT_EQ(defined.rowCount, 0);
}

}  // namespace
