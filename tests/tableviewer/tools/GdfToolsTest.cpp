// GDF definition tools: field lists, name files, a definition applied to plain text and the
// import archive of a definition.

#include <gtest/gtest.h>

#include <filesystem>

#include "GridFixture.h"
#include "TestEnvironment.h"
#include "foundation/FileGrid.h"
#include "tableviewer/tools/GdfTools.h"

namespace {

const std::string kSpringfield = RealDataPath("gdf/Example_Gravity_Springfield_1989.dat");

std::string RowOf(const TStringGrid& grid, int row) {
    std::string text;
    for (int c = 0; c < grid.ColCount(); ++c)
        text += (c ? "|" : "") + grid.Cell(c, row);
    return text;
}

}  // namespace

TEST(GdfTools, FieldListRunsEachFieldOnFromTheLast) {
    const std::string dfn = WriteTestFile("w.dfn",
                                          "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\r\n"
                                          "DEFN 1 ST=RECD,RT=;A:F10.3:NAME=a\r\n"
                                          "DEFN 2 ST=RECD,RT=;B:I8:NAME=b\r\n"
                                          "DEFN 3 ST=RECD,RT=;C:A12:NAME=c\r\n"
                                          "DEFN 4 ST=RECD,RT=;END DEFN\r\n");
    WriteTestFile("w.dat", "1 2 3\r\n");
    FileGrid table(TestFolder() + "w.dat");
    ASSERT_TRUE(table.hasDefinition) << dfn;
    TStringGrid grid;
    DfnFieldListToGrid(table, grid);
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(RowOf(grid, 0), "No|Field|Format|Width|Prec|Start|End|Range");
    EXPECT_EQ(RowOf(grid, 1), "1|A|F10.3|10|3|1|10|1-10");
    EXPECT_EQ(RowOf(grid, 2), "2|B|I8|8|0|11|18|11-18");
    EXPECT_EQ(RowOf(grid, 3), "3|C|A12|12|0|19|30|19-30");
    EXPECT_EQ(NamFileText(table), "A\r\nB\r\nC\r\n");
}

// Published definitions end many fields at the format ("GRAV_AAGD07:F10.2"): the width still
// comes from it, and a field without any format takes no characters, so the fields run on.
TEST(GdfTools, FieldListOfDefinitionsEndingAtTheFormat) {
    FileGrid springfield(RealDataPath("gdf/Example_Gravity_Springfield_1989.dfn"));
    TStringGrid grid;
    DfnFieldListToGrid(springfield, grid);
    ASSERT_EQ(grid.RowCount(), 14);
    EXPECT_EQ(RowOf(grid, 3), "3|LONG_GDA94|F10.6|10|6|21|30|21-30");
    EXPECT_EQ(RowOf(grid, 4), "4|GRAV_AAGD07|F10.2|10|2|31|40|31-40");
    EXPECT_EQ(RowOf(grid, 5), "5|Normal_Grav|F16.8|16|8|41|56|41-56");
    EXPECT_EQ(RowOf(grid, 13), "13|Den|F5.2|5|2|142|146|142-146");

    FileGrid noFormat(WriteTestFile("q.dfn",
                                    "DEFN 1 ST=RECD,RT=;P:\r\nDEFN 2 ST=RECD,RT=;Q:I4\r\n"
                                    "DEFN 3 ST=RECD,RT=;END DEFN\r\n"));
    DfnFieldListToGrid(noFormat, grid);
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(RowOf(grid, 1), "1|P|||0|1||");
    EXPECT_EQ(RowOf(grid, 2), "2|Q|I4|4|0|1|4|1-4");
}

TEST(GdfTools, DefinitionAppliedToATextCopyOfTheData) {
    ASSERT_TRUE(std::filesystem::exists(kSpringfield)) << kSpringfield;
    std::filesystem::copy_file(kSpringfield, TestFolder() + "springfield.txt");
    std::filesystem::copy_file(RealDataPath("gdf/Example_Gravity_Springfield_1989.dfn"),
                               TestFolder() + "springfield.dfn");
    FileGrid table(TestFolder() + "springfield.txt");
    EXPECT_FALSE(table.hasDefinition);
    const int rows = table.rowCount;
    FileGrid definition(TestFolder() + "springfield.dfn");
    ASSERT_TRUE(ApplyDefinition(table, definition));
    EXPECT_EQ(table.rowCount, rows + 1);
    EXPECT_EQ(table.columnCount, 13);
    EXPECT_EQ(table.GetCell(0, 0), "STATION");
    EXPECT_EQ(table.GetCell(12, 0), "Den");
    EXPECT_EQ(table.GetCell(0, 1), "140316");
    EXPECT_EQ(table.columnFormats->Count(), 13);
    ASSERT_TRUE(table.SaveTabDefinition());
    const std::string tab = ReadTestFile(TestFolder() + "springfield.txt_.tab");
    EXPECT_EQ(tab.rfind("!table\r\n!version 300\r\n!charset WindowsLatin1\r\n \r\n", 0), 0u) << tab;
    EXPECT_NE(tab.find("  File \"springfield.dat\"\r\n"), std::string::npos) << tab;
    EXPECT_NE(tab.find("  Fields 13\r\n"), std::string::npos) << tab;

    // A definition without names changes nothing.
    FileGrid empty;
    EXPECT_FALSE(ApplyDefinition(table, empty));
    EXPECT_EQ(table.rowCount, rows + 1);
}

TEST(GdfTools, ImportArchiveBytes) {
    const std::vector<std::string> lines = {
        "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76",
        "DEFN 1 ST=RECD,RT=;LINE:I6:NULL=-99999:NAME=Line number",
        "DEFN 2 ST=RECD,RT=;EAST:F10.3:NAME=Easting",
        "short line",
        "DEFN 4 ST=RECD,RT=;TEXT:A12:UNITS=none",
        "DEFN 5 ST=RECD,RT=;GRAV:f9:x:UNITS=mGal:NAME=Gravity",
    };
    EXPECT_EQ(I3FileText(lines),
              "[IMPORT ARCHIVE]\r\n"
              "FILEHEADER\t1\r\n"
              "RECORDFORM\tDELIM,\"\t\",\"\",\"\",\"\\\"\"\"\r\n"
              "SKIPSTRING \"/\"\"\r\n"
              "DATA\t0,6,NORMAL,,,-99999,\n"
              "CHAN\tLINE,LONG,NORMAL,6,0,LABEL=\"Line number\"\r\n"
              "DATA\t1,10,NORMAL,,,,,\n"
              "CHAN\tEAST,DOUBLE,NORMAL,10,0,LABEL=\"EAST\"\r\n"
              "DATA\t3,,NORMAL,,,,,\n"
              "CHAN\tTEXT,LONG,NORMAL,,0,LABEL=\"TEXT\"\r\n"
              "DATA\t4,,NORMAL,,,,,\n"
              "CHAN\tGRAV,DOUBLE,NORMAL,,0,LABEL=\"Gravity\"\r\n");
}
