#include <gtest/gtest.h>

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "platform/core/TextLines.h"

namespace {

const char* const kData =
    "Easting,East,Name\r\n"
    "1,2,\"a b\"\r\n"
    "-99999.99,4,\"x,y\"\r\n"
    "5,-99999.99,\"q\"\"z\"\r\n";

TEST(FileGridEdit, CellsRowsAndRawLines) {
    FileGrid table(WriteTestFile("e.csv", "a,b\r\nc,d\r\ng,h\r\n"));
    table.PutCell(2, 1, "e");
    EXPECT_EQ(table.rows[1].Cells(), (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_EQ((*table.rawLines)[1], "c,d,e");
    EXPECT_EQ(table.columnCount, 2);
    table.PutCell(4, 1, "f");  // two past the end: nothing
    EXPECT_EQ(table.rows[1].Count(), 3);
    table.SetCell(0, 1, "C");
    table.SetCell(5, 1, "ignored");
    table.SetCell(0, 7, "ignored");
    EXPECT_EQ(table.GetCell(0, 1), "C");
    EXPECT_EQ((*table.rawLines)[1], "c,d,e");
    table.DeleteRow(0);
    table.DeleteRow(9);
    EXPECT_EQ(table.rowCount, 2);
    EXPECT_EQ(table.rawLines->Count(), 2);
    EXPECT_EQ(table.GetCell(0, 1), "g");
}

// A cell added past a row's end must come back from the next parse as it went in, whatever
// rule splits the table: the column joins add cells this way and parse again right after.
TEST(FileGridEdit, AddedCellsSurviveTheNextParse) {
    struct Case {
        const char* name;
        const char* file;
        bool tab;
        bool strict;
        const char* custom;
        const char* rawAfter;  // raw line 1 after adding "Sample ID"
    };
    const Case cases[] = {
        {"comma text", "a,b\r\n1,2\r\n\r\nz\r\n", false, false, "", "1,2,\"Sample ID\""},
        {"strict comma", "a,b\r\n1,2\r\n\r\nz\r\n", false, true, "", "1,2,Sample ID"},
        {"tab", "a\tb\r\n1\t2\r\n\r\nz\r\n", true, false, "", "1\t2\tSample ID"},
        {"custom", "a;b\r\n1;2\r\n\r\nz\r\n", false, false, ";", "1;2;Sample ID"},
    };
    const std::string texts[] = {"Sample ID", "a,b", "say \"hi\"", "", " lead"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileGrid table;
        table.tabDelimited = c.tab;
        table.strictComma = c.strict;
        table.customDelimited = *c.custom != 0;
        table.customDelimiter = c.custom;
        table.LoadFile(WriteTestFile("joined.txt", c.file));
        ASSERT_EQ(table.rowCount, 4);
        table.PutCell(2, 1, texts[0]);
        EXPECT_EQ((*table.rawLines)[1], c.rawAfter);
        std::vector<std::string> added{"1", "2", texts[0]};
        for (std::size_t k = 1; k < std::size(texts); ++k) {
            table.PutCell(static_cast<int>(added.size()), 1, texts[k]);
            added.push_back(texts[k]);
        }
        table.PutCell(0, 2, "only");  // a row without cells
        table.PutCell(1, 3, "");
        const std::vector<std::string> before[] = {table.rows[1].Cells(), table.rows[2].Cells(),
                                                   table.rows[3].Cells()};
        EXPECT_EQ(before[0], added);
        table.Parse();
        EXPECT_EQ(table.rows[1].Cells(), before[0]);
        EXPECT_EQ(table.rows[2].Cells(), before[1]);
        EXPECT_EQ(table.rows[3].Cells(), before[2]);
        EXPECT_EQ(table.rows[2].Cells(), std::vector<std::string>{"only"});
        EXPECT_EQ(table.rows[3].Cells(), (std::vector<std::string>{"z", ""}));
    }
}

TEST(FileGridEdit, RemoveSequentialDuplicates) {
    FileGrid table(WriteTestFile("d.csv", "k,s\r\nA,1\r\na,1\r\nA,2\r\nA,1\r\nB,1\r\nB,1\r\n"));
    EXPECT_FALSE(table.RemoveSequentialDuplicates(0, 2));
    ASSERT_TRUE(table.RemoveSequentialDuplicates(0, 1));
    ASSERT_EQ(table.rowCount, 5);
    EXPECT_EQ(table.rawLines->Count(), 5);
    const char* const expected[] = {"k,s", "A,1", "A,2", "A,1", "B,1"};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(table.rows[r].CommaText(), expected[r]) << r;
        EXPECT_EQ((*table.rawLines)[r], expected[r]) << r;
    }
}

TEST(FileGridEdit, ReplaceTextReportsWhetherItReplaced) {
    FileGrid table(WriteTestFile("r.tab", "File \"ABC.bmp\"\r\nType raster\r\n"));
    EXPECT_TRUE(table.ReplaceText("abc", "new"));
    EXPECT_EQ((*table.rawLines)[0], "File \"new.bmp\"");
    EXPECT_EQ(table.GetCell(1, 0), "new.bmp");
    EXPECT_FALSE(table.ReplaceText("zzz", "y"));
    EXPECT_EQ(table.rawLines->Count(), 2);
}

TEST(FileGridEdit, SaveAsCsvWholeAndFiltered) {
    FileGrid table(WriteTestFile("data.txt", kData));
    ASSERT_TRUE(table.SaveAsCsv("", "", false));
    EXPECT_EQ(
        ReadTestFile(TestFolder() + "data.txt.csv"),
        "Easting,East,Name\r\n1,2,\"a b\"\r\n-99999.99,4,\"x,y\"\r\n5,-99999.99,\"q\"\"z\"\r\n");

    // A column is kept when its name occurs within the filter text, case-sensitive: "East"
    // does not hold "Easting", but "Easting" holds "East". The header row is always written.
    ASSERT_TRUE(table.SaveAsCsv("f.csv", "East,Name", true));
    EXPECT_EQ(ReadTestFile("f.csv"), "East,Name\r\n2,\"a b\"\r\n4,\"x,y\"\r\n");
    ASSERT_TRUE(table.SaveAsCsv("g.csv", "Easting name", false));
    EXPECT_EQ(ReadTestFile("g.csv"), "Easting,East\r\n1,2\r\n-99999.99,4\r\n5,-99999.99\r\n");
    FileGrid unnamed(WriteTestFile("unnamed.csv", "A,,B\r\n1,2,3\r\n"));
    ASSERT_TRUE(unnamed.SaveAsCsv("h.csv", "A,B", false));
    EXPECT_EQ(ReadTestFile("h.csv"), "A,B\r\n1,3\r\n");

    ASSERT_TRUE(table.SaveAsCsv("none.csv", "Nothing", false));
    EXPECT_EQ(ReadTestFile("none.csv"), "\r\n\r\n\r\n\r\n");

    FileGrid tabbed;
    tabbed.tabDelimited = true;
    tabbed.LoadFile(WriteTestFile("t.txt", "Sample ID\tValue\r\n"));
    ASSERT_TRUE(tabbed.SaveAsCsv("t.csv", "", false));
    EXPECT_EQ(ReadTestFile("t.csv"), "\"Sample ID\",Value\r\n");
}

TEST(FileGridEdit, FailedSavesAreReported) {
    FileGrid table(WriteTestFile("data.txt", kData));
    const std::string bad = TestFolder() + "missing/folder/out.txt";
    TestUi().Expect(UiKind::Message, "out.txt");
    EXPECT_FALSE(table.SaveLines(bad));
    TestUi().Expect(UiKind::Message, "out.txt");
    EXPECT_FALSE(table.SaveAsCsv(bad, "", false));
    TestUi().Expect(UiKind::Message, "out.txt");
    EXPECT_FALSE(table.SaveGdfData(bad));
    TestUi().VerifyAndReset();
    EXPECT_FALSE(table.SaveGdfData(""));

    ASSERT_TRUE(table.SaveLines("copy.txt"));
    EXPECT_EQ(ReadTestFile("copy.txt"), kData);
}

TEST(FileGridEdit, GdfRecordsAndDefinitions) {
    FileGrid table(WriteTestFile("g.csv", "ID,Val,Name\r\n1,2.5,ab\r\n22,-1.25,c\r\n"));
    ASSERT_TRUE(table.SaveGdfData("g.dat"));
    EXPECT_EQ(ReadTestFile("g.dat"), "   1   2.50 ab \r\n  22  -1.25 c  \r\n");
    EXPECT_EQ(table.GdfDefinitionLine(1), "DEFN 2 ST=RECD,RT=;Val:F7.2:NULL=-99.99,NAME=Val");
    EXPECT_EQ(table.GdfDefinitionLine(0), "DEFN 1 ST=RECD,RT=;ID:I4:NULL=-99,NAME=ID");
    EXPECT_EQ(table.GdfDefinitionLine(2), "DEFN 3 ST=RECD,RT=;Name:A4,NAME=Name");
    EXPECT_EQ(table.GetFormattedCell(0, 0), " -99");  // not an integer: the column's null
    FieldType field;
    table.GetFieldType(field, 1);
    EXPECT_EQ(field.type, 4);
    EXPECT_EQ(field.name, "Val");
    EXPECT_EQ(field.width, 5);
    EXPECT_EQ(field.precision, 2);

    // A LAS table's unit row is no record.
    FileGrid las(WriteTestFile(
        "w.las", "~CURVE\r\n DEPT.M :\r\n GR.GAPI :\r\n~A\r\n100.0 50.0\r\n100.5 60.25\r\n"));
    ASSERT_TRUE(las.SaveGdfData("w.dat"));
    EXPECT_EQ(ReadTestFile("w.dat"), "  100.0  50.00\r\n  100.5  60.25\r\n");
}

// "NaN" as pandas writes a missing value: a column of integers and NaN is a float column,
// declared so, and its records write the column's null where the file has NaN.
TEST(FileGridEdit, NotANumberCellsSaveAsTheColumnsNull) {
    FileGrid table(WriteTestFile("nan.csv", "ID,Dip\r\n1,45\r\n2,NaN\r\n3,7\r\n"));
    EXPECT_EQ(table.GdfDefinitionLine(1), "DEFN 2 ST=RECD,RT=;Dip:F6.1:NULL=-99.9,NAME=Dip");
    FieldType field;
    table.GetFieldType(field, 1);
    EXPECT_EQ(field.type, 4);  // Decimal
    ASSERT_TRUE(table.SaveGdfData("nan.dat"));
    EXPECT_EQ(ReadTestFile("nan.dat"), "  1  45.0\r\n  2 -99.9\r\n  3   7.0\r\n");
    EXPECT_EQ(table.stats[1]->GetNulls(), 1);
    EXPECT_EQ(table.stats[1]->GetStrings(), 0);
}

// Cells where a fixed-point writer can part from printf: negative zeros, doubles away from
// their decimal texts (2.675, 1.005) and text with blanks. Texts in exponent notation make
// their column an exponent one, written with every digit they hold.
TEST(FileGridEdit, GdfRecordsAsPrintfWritesThem) {
    FileGrid table(WriteTestFile("ties.csv",
                                 "I,Round,Dec,Name\r\n"
                                 "7,1.5,1.25,ab\r\n"
                                 "-12,0.25e0,0.125,\"a b\"\r\n"
                                 "0,-0.25e0,-0.0,\r\n"
                                 "123,0.75e0,2.675,x\r\n"
                                 "5,-0.0e0,1.005,yz\r\n"
                                 "8,16777217.0,0.375,q\r\n"));
    ASSERT_TRUE(table.SaveGdfData("ties.dat"));
    EXPECT_EQ(ReadTestFile("ties.dat"),
              "    7  1.50000000E+00   1.250 ab  \r\n"
              "  -12  2.50000000E-01   0.125 a b \r\n"
              "    0 -2.50000000E-01  -0.000     \r\n"
              "  123  7.50000000E-01   2.675 x   \r\n"
              "    5 -0.00000000E+00   1.005 yz  \r\n"
              "    8  1.67772170E+07   0.375 q   \r\n");
}

namespace {

// The format of each "DEFN" line: the text after the name up to the next ":" or ",".
std::vector<std::string> DefinitionFormats(const std::string& dfn) {
    std::vector<std::string> formats;
    for (const std::string& line : SplitLines(dfn)) {
        const std::size_t name = line.find(':');
        const std::size_t end = line.find_first_of(":,", name + 1);
        formats.push_back(line.substr(name + 1, end - name - 1));
    }
    return formats;
}

// A data line cut into fields by the widths of the formats, each field trimmed.
std::vector<std::string> CutByWidths(const std::string& line,
                                     const std::vector<std::string>& formats) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (const std::string& format : formats) {
        int width = 0;
        int decimals = 0;
        ParseWidthDecimals(format, width, decimals);
        fields.emplace_back(Trim(line.substr(start, static_cast<std::size_t>(width))));
        start += static_cast<std::size_t>(width);
    }
    EXPECT_EQ(start, line.size()) << line;
    return fields;
}

// The same value: equal numbers, or equal texts where either is no number.
bool SameValue(const std::string& written, const std::string& cell) {
    const double none = 0.5;  // no cell of the fixture holds it
    if (IsFloatText(cell) || IsIntegerText(cell))
        return TextToDouble(written, none) == TextToDouble(cell, none + 1);
    return written == cell;
}

}  // namespace

// Exponent, mixed-decimal, negative and large-integer columns: the saved records read back to
// the same values by the definition's widths, by blanks and through the loader. Before, the
// exponent column was written as 0.0 and "123.40000" filled its F8.5 field and fused with the
// depth before it (" 10123.40000 A").
TEST(FileGridEdit, GdfSaveKeepsEveryValue) {
    const std::vector<std::vector<std::string>> records = {
        {"10", "123.4", "A", "2.058674e-02", "-0.5", "2147483647", "12345678901"},
        {"7", "0.12345", "bc", "6.5E+12", "-1234.56", "-2147483647", "98765432109876"},
        {"1234", "-5", "d", "-1.25e-120", "-0.0", "0", "1"},
    };
    std::string csv = "Depth,Mixed,Elev,Cond,Neg,Big,Fid\r\n";
    for (const auto& record : records) {
        for (std::size_t c = 0; c < record.size(); ++c)
            csv += (c > 0 ? "," : "") + record[c];
        csv += "\r\n";
    }
    FileGrid table(WriteTestFile("keep.csv", csv));
    ASSERT_TRUE(table.SaveGdfData(TestFolder() + "keep.dat"));
    std::string dfn;
    for (int c = 0; c < table.columnCount; ++c)
        dfn += table.GdfDefinitionLine(c) + "\r\n";
    WriteTestFile("keep.dfn", dfn);
    // Fiducials beyond 32 bits are numbers, in a float field as wide as the longest with its
    // decimal.
    EXPECT_EQ(DefinitionFormats(dfn),
              (std::vector<std::string>{"I6", "F11.5", "A4", "E15.6", "F10.2", "I13", "F18.1"}));

    const std::vector<std::string> lines = SplitLines(ReadTestFile(TestFolder() + "keep.dat"));
    ASSERT_EQ(lines.size(), records.size());
    for (std::size_t r = 0; r < records.size(); ++r) {
        const std::vector<std::string> byWidth = CutByWidths(lines[r], DefinitionFormats(dfn));
        const std::vector<std::string> byBlanks = SplitAtBlanks(lines[r]);
        ASSERT_EQ(byWidth.size(), records[r].size()) << lines[r];
        ASSERT_EQ(byBlanks.size(), records[r].size()) << lines[r];
        for (std::size_t c = 0; c < records[r].size(); ++c) {
            EXPECT_TRUE(SameValue(byWidth[c], records[r][c])) << lines[r] << " column " << c;
            EXPECT_TRUE(SameValue(byBlanks[c], records[r][c])) << lines[r] << " column " << c;
        }
    }

    FileGrid reloaded(TestFolder() + "keep.dat");
    ASSERT_TRUE(reloaded.hasDefinition);
    ASSERT_EQ(reloaded.rowCount, 1 + static_cast<int>(records.size()));
    for (std::size_t r = 0; r < records.size(); ++r) {
        for (std::size_t c = 0; c < records[r].size(); ++c) {
            EXPECT_TRUE(SameValue(reloaded.GetCell(static_cast<int>(c), static_cast<int>(r) + 1),
                                  records[r][c]))
                << r << "," << c;
        }
    }
}

// A value its column's field cannot hold is never written: the save says which one. The
// formats come from the statistics, which a later edit of a cell does not renew.
TEST(FileGridEdit, GdfSaveRefusesALossyWrite) {
    const struct {
        const char* cell;
        const char* message;
    } cases[] = {
        {"123456.25", "Value 123456.25 of column X does not fit format F6.2: nothing was saved."},
        {"0.125", "Value 0.125 of column X does not fit format F6.2: nothing was saved."},
        {"abc", "Value abc of column X does not fit format F6.2: nothing was saved."},
        {"", ""},
        {"-99999", ""},
    };
    for (const auto& c : cases) {
        FileGrid table(WriteTestFile("lossy.csv", "X,Y\r\n1.5,2\r\n0.25,3\r\n"));
        ASSERT_TRUE(table.CalculateStats(-1));
        table.SetCell(0, 2, c.cell);
        std::string records;
        EXPECT_EQ(table.GdfData(records).message(), c.message) << c.cell;
    }
    FileGrid ints(WriteTestFile("ints.csv", "N\r\n1\r\n22\r\n"));
    ASSERT_TRUE(ints.CalculateStats(-1));
    ints.SetCell(0, 1, "1.5");
    const std::string path = TestFolder() + "ints.dat";
    WriteTestFile("ints.dat", "old");
    TestUi().Expect(UiKind::Message,
                    "Value 1.5 of column N does not fit format I4: nothing was saved.");
    EXPECT_FALSE(ints.SaveGdfData(path));
    TestUi().VerifyAndReset();
    EXPECT_EQ(ReadTestFile(path), "old");
}

// Coordinates of eight integer digits and values of six decimals are more than a 32-bit
// float holds (9794297.70 would come back 9794298.00): a save and a reload with its
// definition give every written digit back.
TEST(FileGridEdit, GdfSaveAndReloadKeepEveryDigit) {
    const std::vector<std::vector<std::string>> records = {
        {"9794297.70", "9795018.12633929", "-32.214795", "140316"},
        {"9794310.05", "9795020.50000001", "0.000001", "99999999"},
        {"-9794297.99", "-1.00000000", "-12345.678901", "-1"},
    };
    std::string csv = "East,North,Grav,Station\r\n";
    for (const auto& record : records)
        csv += record[0] + "," + record[1] + "," + record[2] + "," + record[3] + "\r\n";
    FileGrid table(WriteTestFile("digits.csv", csv));
    ASSERT_TRUE(table.SaveGdfData(TestFolder() + "digits.dat"));
    std::string dfn;
    for (int c = 0; c < table.columnCount; ++c)
        dfn += table.GdfDefinitionLine(c) + "\r\n";
    WriteTestFile("digits.dfn", dfn);

    FileGrid reloaded(TestFolder() + "digits.dat");
    ASSERT_TRUE(reloaded.hasDefinition);
    ASSERT_EQ(reloaded.rowCount, 1 + static_cast<int>(records.size()));
    EXPECT_EQ(reloaded.rows[0].Cells(),
              (std::vector<std::string>{"East", "North", "Grav", "Station"}));
    for (std::size_t r = 0; r < records.size(); ++r)
        EXPECT_EQ(reloaded.rows[static_cast<int>(r) + 1].Cells(), records[r]) << r;
}

// A definition of as many columns as a table may have beside one short record: the save
// works the column formats out once, and writes each cell as the cell-by-cell formatting
// does.
TEST(FileGridEdit, WideTableSavesAsGdf) {
    constexpr int kColumns = static_cast<int>(FileGrid::kMaxColumns);
    WriteTestFile("d.dfn", "DEFN 1 ST=RECD,RT=;c:" + std::to_string(kColumns) + "F1:\n");
    FileGrid table(WriteTestFile("d.dat", "1 2 3\n"));
    ASSERT_TRUE(table.hasDefinition);
    ASSERT_EQ(table.columnCount, kColumns);
    ASSERT_EQ(table.rowCount, 2);
    ASSERT_TRUE(table.SaveGdfData("wide.dat"));
    const std::string saved = ReadTestFile(TestFolder() + "wide.dat");
    ASSERT_GE(saved.size(), 2u);
    EXPECT_EQ(saved.find("\r\n"), saved.size() - 2);  // one record
    std::string start;
    for (int c = 0; c < 4; ++c)
        start += table.GetFormattedCell(c, 1);
    EXPECT_EQ(saved.substr(0, start.size()), start);
    const std::string last = table.GetFormattedCell(kColumns - 1, 1) + "\r\n";
    EXPECT_EQ(saved.substr(saved.size() - last.size()), last);
}

TEST(FileGridEdit, TabDefinitionOfADefinitionFile) {
    FileGrid definition(WriteTestFile("survey.dfn",
                                      "DEFN 1 ST=RECD,RT=;X:F8.1:\r\nDEFN 2 "
                                      "ST=RECD,RT=;NAME:A4:\r\nDEFN 3 ST=RECD,RT=;END DEFN\r\n"));
    ASSERT_TRUE(definition.SaveTabDefinition());
    EXPECT_EQ(ReadTestFile(TestFolder() + "survey.dfn_.tab"),
              "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n \r\nDefinition Table\r\n"
              "  File \"survey.dat\"\r\n  Type ASCII Delimiter 32 Charset \"WindowsLatin1\"\r\n"
              "  Fields 2\r\n    X      Decimal (8, 1);\r\n    NAME      String (4);\r\n");

    // The data file is named as it is spelled on disk.
    WriteTestFile("grav_out.DAT", " 1.25\r\n");
    FileGrid upper(WriteTestFile("grav_out.dfn",
                                 "DEFN 1 ST=RECD,RT=;G:F8.2\r\nDEFN 2 ST=RECD,RT=;END DEFN\r\n"));
    ASSERT_TRUE(upper.SaveTabDefinition());
    const std::string tab = ReadTestFile(TestFolder() + "grav_out.dfn_.tab");
    EXPECT_NE(tab.find("  File \"grav_out.DAT\"\r\n"), std::string::npos) << tab;

    FileGrid plain(WriteTestFile("plain.csv", "a,b\r\n"));
    EXPECT_FALSE(plain.SaveTabDefinition());
    EXPECT_EQ(ReadTestFile(TestFolder() + "plain.csv_.tab"), "");
}

TEST(FileGridEdit, GdfTypesAsMapInfoTypes) {
    const std::pair<const char*, const char*> cases[] = {
        {"F12.1", "    Decimal (12, 1)"},
        {"f10.3", "    Decimal (10, 3)"},
        {"F8", "    Decimal (10, 4)"},
        {"Fx.y", "    Decimal (10, 4)"},
        {"A4", "    String (4)"},
        {"A", "    String (20)"},
        {"I5", "    Integer"},
        {"E15.6", "    Float"},
        {"e12.4", "    Float"},
        {"D15.6", "D15.6"},
        {"", ""},
    };
    for (const auto& [format, type] : cases)
        EXPECT_EQ(GdfTypeToTabType(format), type) << format;
}

TEST(FileGridEdit, StatisticsGridsTakeNamesFromTheHeaderRow) {
    FileGrid table;
    table.tabDelimited = true;
    table.LoadFile(WriteTestFile("s.txt", "Sample ID\tValue\r\nA 1\t1.5\r\nB\t2.5\r\n"));
    TStringGrid grid;
    table.StatsToGrid(grid);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.RowCount(), 19);
    EXPECT_EQ(grid.Rows[0].CommaText(), "stats,\"Sample ID\",Value");
    EXPECT_EQ(grid.Cell(0, 1), "sum");
    EXPECT_EQ(grid.Cell(0, 18), "type");
    EXPECT_EQ(grid.Cell(2, 10), "2");
    EXPECT_EQ(grid.Cell(2, 18), "FLOAT");
    EXPECT_EQ(grid.Cell(1, 18), "STRING");

    TStringGrid one;
    table.ColumnStatsToGrid(one, 1);
    EXPECT_EQ(one.ColCount(), 2);
    EXPECT_EQ(one.RowCount(), 19);
    EXPECT_EQ(one.Cell(1, 0), "Value");
    EXPECT_EQ(one.Cell(1, 4), "  2.0");  // mean, with room for the null "-9.9"
}

// Columns without a name are stored in the grid after the named ones; each column's figures
// must still land under it.
TEST(FileGridEdit, StatisticsGridKeepsFiguresUnderColumnsWithoutNames) {
    FileGrid table(WriteTestFile("gaps.csv", "A,,C,\n1,10,100,1000\n3,30,300,3000\n"));
    TStringGrid grid;
    table.StatsToGrid(grid);
    ASSERT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.Rows[0].CommaText(), "stats,A,,C,");
    const char* sums[] = {"sum", "4", "40", "400", "4000"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(Trim(grid.Cell(c, 1)), sums[c]) << "column " << c;
}

}  // namespace

// Guards against a row of only blanks being saved as an empty line, which reads back as no
// row, so that the rows after it moved up one.
TEST(FileGridEdit, ARowWithoutTextKeepsItsPlaceThroughASave) {
    for (const char* text : {"A,B\r\n1,2\r\n   \r\n3,4\r\n", "A,B\r\n1,2\r\n   \r\n"}) {
        FileGrid table(WriteTestFile("blank.csv", text));
        const std::string saved = TestFolder() + "saved.csv";
        ASSERT_TRUE(table.SaveAsCsv(saved, "", false));
        FileGrid back(saved);
        ASSERT_EQ(back.rowCount, table.rowCount) << text;
        for (int r = 0; r < table.rowCount; ++r)
            EXPECT_EQ(back.GetCell(0, r), table.GetCell(0, r)) << text << " row " << r;
    }
}
