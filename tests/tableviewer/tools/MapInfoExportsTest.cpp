/*
 * Checks that the MapInfo table exports (flight paths from a file or a grid, point tables,
 * hole-identifier tables and vector tables) write the expected fields, types, values, geometries
 * and styles, by reading each output back through OGR with ReadWithOgr. The shared pieces are the
 * kSurvey text, SurveyOptions and LoadGrid, and AllColumnsPoints, which pass one text through
 * FileGrid into a TStringGrid so that file commands and grid commands see the same input. Every
 * test writes into TestFolder() and reopens what it wrote. Failure cases check the message of the
 * returned Status and that no output file was created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OgrTable.h"
#include "TestEnvironment.h"
#include "foundation/FileGrid.h"
#include "foundation/MyFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/tools/FlightPaths.h"
#include "tableviewer/tools/MapInfoFields.h"
#include "tableviewer/tools/PointTables.h"
#include "tableviewer/tools/VectorTable.h"

namespace {

// The one coordinate-system clause handed to every export in this file; the tests never check it
// on read-back.
constexpr const char* kEarth = "CoordSys Earth Projection 1, 104";

// Runs of line values: L100 and l100 are one run (3-4-5 triangle's long side: 5 m), L200 a
// single record, L300 ends where it began, and a record with a blank line value.
const std::string kSurvey =
    "Line,X,Y,Link\n"
    "L100,0,0,first\n"
    "l100,3,4,second\n"
    "L200,10,10,alone\n"
    "L300,0,0,ring\n"
    "L300,10,0,ring\n"
    "L300,10,10,ring\n"
    "L300,0,0,ring\n"
    ",5,5,blank\n"
    "L400,x,1,no number\n";

// Line, X and Y sit in columns 0 to 2. A column of -1 means the role is unselected, which is what
// the missing-role test relies on; the link column is 3 only when asked for.
FlightPathOptions SurveyOptions(bool link) {
    FlightPathOptions options;
    options.lineColumn = 0;
    options.xColumn = 1;
    options.yColumn = 2;
    options.linkColumn = link ? 3 : -1;
    options.coordSys = kEarth;
    return options;
}

// Goes through FileGrid's own loading, so the grid commands get the same cells the file commands
// parse from the same text.
void LoadGrid(TStringGrid& grid, const std::string& text) {
    FileGrid table;
    table.LoadFile(WriteTestFile("grid.csv", text));
    table.ToStringGrid(grid);
}

// From kSurvey the file command gives four features: L100 and l100 merge into one run, the record
// with X "x" yields none, and the blank line value becomes a record of its own.
TEST(FlightPaths, RunsFromTheFileAndFromTheGrid) {
    const std::string input = WriteTestFile("survey.csv", kSurvey);
    const std::string fromFile = TestFolder() + "file.tab";
    ASSERT_TRUE(SaveFlightPathFromFile(input, SplitRule{}, SurveyOptions(true), fromFile).ok());
    const OgrTable file = ReadWithOgr(fromFile);
    ASSERT_TRUE(file.opened);
    EXPECT_EQ(file.names, (std::vector<std::string>{"Line", "Link", "Length_km", "Direction_deg",
                                                    "MinSpacing", "MaxSpacing"}));
    EXPECT_EQ(file.types, (std::vector<OGRFieldType>{OFTString, OFTString, OFTReal, OFTReal,
                                                     OFTReal, OFTReal}));
    // The Line field is 20 wide and the Link field 254 wide, regardless of how short the values
    // are.
    EXPECT_EQ(file.widths[0], 20);
    EXPECT_EQ(file.widths[1], 254);
    ASSERT_EQ(file.values.size(), 4u);
    EXPECT_EQ(file.values[0][0], "L100");
    EXPECT_EQ(file.values[0][1], "first");
    // L100 spans the 5 m long side of the 3-4-5 triangle: 5 / 1000 = 0.005 km, which shows as 0.01
    // at two decimals; its single 5 m spacing is both MinSpacing and MaxSpacing.
    EXPECT_EQ(file.values[0][2], "0.01");
    EXPECT_EQ(file.values[0][4], "5");
    EXPECT_EQ(file.values[1][0], "L200");
    EXPECT_EQ(file.values[1][2], "0");
    // L300 runs 10 + 10 + about 14.14 m back to its start, 34.14 m or 0.03 km.
    EXPECT_EQ(file.values[2][2], "0.03");
    // The blank line value is a line of its own for the file command.
    EXPECT_EQ(file.values[3][0], "");
    EXPECT_EQ(file.values[3][1], "blank");
    // Two or more vertices make a line, one vertex makes a point, and a run ending where it began
    // (L300) makes a polygon.
    EXPECT_EQ(file.geometries,
              (std::vector<OGRwkbGeometryType>{wkbLineString, wkbPoint, wkbPolygon, wkbPoint}));

    // The grid command skips the blank line cell; without a link there are five fields.
    TStringGrid grid;
    LoadGrid(grid, kSurvey);
    const std::string fromGrid = TestFolder() + "grid.tab";
    ASSERT_TRUE(SaveFlightPathFromGrid(grid, SurveyOptions(false), fromGrid).ok());
    const OgrTable rows = ReadWithOgr(fromGrid);
    ASSERT_TRUE(rows.opened);
    // Line plus the four measures; with linkColumn at -1 there is no Link field.
    EXPECT_EQ(rows.names.size(), 5u);
    // Only L100, L200 and L300 remain: the grid command drops the blank line cell, as well as the
    // unreadable L400 row.
    ASSERT_EQ(rows.values.size(), 3u);
    EXPECT_EQ(rows.values[0][0], "L100");
    EXPECT_EQ(rows.values[0][1], "0.01");
    EXPECT_EQ(rows.geometries,
              (std::vector<OGRwkbGeometryType>{wkbLineString, wkbPoint, wkbPolygon}));
}

TEST(FlightPaths, TabDelimitedFilesSplitByTheirRule) {
    const std::string input =
        WriteTestFile("tabs.txt", "Line\tX\tY\nline one\t0\t0\nline one\t0\t7\n");
    const std::string out = TestFolder() + "out.tab";
    // The second member of the rule is set here, and the line value "line one" comes back whole
    // despite its space; its two vertices 7 m apart give 0.007 km, shown as 0.01.
    ASSERT_TRUE(
        SaveFlightPathFromFile(input, SplitRule{'\t', true}, SurveyOptions(false), out).ok());
    const OgrTable table = ReadWithOgr(out);
    ASSERT_EQ(table.values.size(), 1u);
    EXPECT_EQ(table.values[0][0], "line one");
    EXPECT_EQ(table.values[0][1], "0.01");
}

TEST(FlightPaths, MissingRolesAndUnreadableInputWriteNothing) {
    const std::string input = WriteTestFile("survey.csv", kSurvey);
    const std::string out = TestFolder() + "out.tab";
    for (int missing = 0; missing < 3; ++missing) {
        FlightPathOptions options = SurveyOptions(false);
        (missing == 0 ? options.lineColumn : missing == 1 ? options.xColumn : options.yColumn) = -1;
        EXPECT_EQ(SaveFlightPathFromFile(input, SplitRule{}, options, out).message(),
                  "Error! make sure the Line, X and Y are selected correctly!");
        TStringGrid grid;
        // An empty grid with the same missing role must also fail.
        EXPECT_FALSE(SaveFlightPathFromGrid(grid, options, out).ok());
    }
    EXPECT_EQ(
        SaveFlightPathFromFile(TestFolder() + "gone.csv", SplitRule{}, SurveyOptions(false), out)
            .message(),
        "Unable to read input file!");
    // None of the failures above, missing roles or unreadable input, may leave the output file
    // behind.
    EXPECT_FALSE(PathExists(out));
    // A writer failure comes back as its own message.
    EXPECT_FALSE(SaveFlightPathFromFile(input, SplitRule{}, SurveyOptions(false),
                                        TestFolder() + "no/folder/out.tab")
                     .ok());
}

// Guards the colours written in the framework's blue-green-red order, which made low values
// red in MapInfo while the chart shows them blue.
TEST(FlightPaths, EachPathTakesTheColourTheChartShowsItsFirstRecord) {
    const std::string input =
        WriteTestFile("mag.csv", "Line,X,Y,Mag\nL1,0,0,0\nL1,5,0,0\nL2,0,5,100\nL2,5,5,100\n");
    // low and high are texts expected inside the style of the first feature (L1, Mag 0, at
    // colourMin) and of the second (L2, Mag 100, at colourMax). Inverting swaps them, and rainbow
    // expects a different colour at the top end.
    struct Case {
        const char* name;
        bool rainbow, invert;
        const char* low;
        const char* high;
    } cases[] = {
        {"pseudo-colour", false, false, "c:#0000ff", "c:#ff0100"},
        {"pseudo-colour inverted", false, true, "c:#ff0100", "c:#0000ff"},
        {"rainbow", true, false, "c:#0000ff", "c:#ff0000"},
    };
    for (const Case& c : cases) {
        FlightPathOptions options = SurveyOptions(false);
        options.colourColumn = 3;
        options.colourMin = 0;
        options.colourMax = 100;
        options.rainbow = c.rainbow;
        options.invertColour = c.invert;
        const std::string out = TestFolder() + "mag.tab";
        ASSERT_TRUE(SaveFlightPathFromFile(input, SplitRule{}, options, out).ok()) << c.name;
        const OgrTable table = ReadWithOgr(out);
        ASSERT_EQ(table.styles.size(), 2u) << c.name;
        // Lower-casing first means the hex digits match whatever case the writer uses.
        EXPECT_NE(LowerCase(table.styles[0]).find(c.low), std::string::npos)
            << c.name << ": " << table.styles[0];
        EXPECT_NE(LowerCase(table.styles[1]).find(c.high), std::string::npos)
            << c.name << ": " << table.styles[1];
    }
}

// The row with E "x" is dropped. "ABCDEFG" is exactly as wide as the 7-character link field, so it
// must come back uncut, and the coordinates come back as written.
TEST(PointTables, EastNorthAndLink) {
    TStringGrid input;
    LoadGrid(input, "Id,E,N\nDH1,500000.5,7000000.25\nDH22,x,1\nABCDEFG,1,2\n");
    PointTableOptions options;
    options.xColumn = 1;
    options.yColumn = 2;
    options.linkColumn = 0;
    options.linkField = MakeField("Id", kFieldChar, 7);
    options.coordSys = kEarth;
    const std::string out = TestFolder() + "points.tab";
    ASSERT_TRUE(SavePointTable(input, options, out).ok());
    const OgrTable table = ReadWithOgr(out);
    ASSERT_TRUE(table.opened);
    EXPECT_EQ(table.names, (std::vector<std::string>{"East", "North", "Id"}));
    EXPECT_EQ(table.widths[2], 7);
    ASSERT_EQ(table.values.size(), 2u);
    EXPECT_EQ(table.values[0], (std::vector<std::string>{"500000.5", "7000000.25", "DH1"}));
    EXPECT_EQ(table.values[1][2], "ABCDEFG");
    EXPECT_EQ(table.geometries, (std::vector<OGRwkbGeometryType>{wkbPoint, wkbPoint}));

    // Clearing X alone must refuse the export and write no file.
    options.xColumn = -1;
    EXPECT_EQ(SavePointTable(input, options, TestFolder() + "none.tab").message(),
              "Error! make sure the X and Y are selected correctly!");
    EXPECT_FALSE(PathExists(TestFolder() + "none.tab"));
}

// The all-columns point table of a comma-separated text with x and y in columns `x` and `y`,
// as OGR reads it back.
OgrTable AllColumnsPoints(const std::string& csv, int x, int y) {
    FileGrid table(WriteTestFile("points.csv", csv));
    TStringGrid input;
    table.ToStringGrid(input);
    // The field types for the all-columns writer come from the loaded table rather than from the
    // grid of texts.
    const std::vector<FieldType> fields = ColumnFields(table, 0);
    PointTableOptions options;
    options.xColumn = x;
    options.yColumn = y;
    options.coordSys = kEarth;
    const std::string out = TestFolder() + "all.tab";
    const Status written = SavePointTableAllColumns(input, fields, options, out);
    // This uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in
    // functions returning void; callers check opened on the returned table instead.
    EXPECT_TRUE(written.ok()) << written.message();
    return ReadWithOgr(out);
}

TEST(PointTables, AllColumnsTakeTheirTypesFromTheStatistics) {
    // East and North come first, then every column again, E and N included. Id holds text, so it
    // becomes a string field, and Count holds whole numbers, so it becomes an integer field.
    const OgrTable read = AllColumnsPoints("Id,E,N,Count\nDH1,1.5,2.25,3\nDH22,3,4,5\n", 1, 2);
    ASSERT_TRUE(read.opened);
    EXPECT_EQ(read.names, (std::vector<std::string>{"East", "North", "Id", "E", "N", "Count"}));
    EXPECT_EQ(read.types[2], OFTString);
    EXPECT_EQ(read.types[5], OFTInteger);
    ASSERT_EQ(read.values.size(), 2u);
    EXPECT_EQ(read.values[1][2], "DH22");
    EXPECT_EQ(read.values[1][5], "5");
}

// Columns of numbers with leading zeros (dates "01082007", codes "00", depths "00.5") became
// Integer and Decimal fields and lost the zeros. Both writers of all columns, the point table
// and the vector table, make them Char fields holding the texts; a plain number column keeps
// its number field.
TEST(PointTables, LeadingZerosKeepTheirColumnsAsText) {
    const std::string csv =
        "E,N,Date,Code,Depth,Count\n1.5,2.25,01082007,00,00.5,3\n3,4,15082007,01,1.5,5\n";
    const OgrTable points = AllColumnsPoints(csv, 0, 1);
    FileGrid table(WriteTestFile("vectors.csv", csv));
    TStringGrid grid;
    table.ToStringGrid(grid);
    const std::string vectorsPath = TestFolder() + "vectors.tab";
    // The start and end columns are the same pair (0, 1), so each row is a vector of zero length.
    ASSERT_TRUE(SaveVectorTable(grid, ColumnFields(table, 0), VectorOptions{0, 1, 0, 1, 1, kEarth},
                                vectorsPath)
                    .ok());
    const OgrTable vectors = ReadWithOgr(vectorsPath);
    struct Case {
        const char* writer;
        const OgrTable& read;
        std::size_t date;  // the index of the Date field
    };
    // The point table puts East, North, E and N before Date, so Date is field 4. The vector table
    // writes the given fields first and appends only Length_m, so Date stays at 2. The Case
    // structs hold references to points and vectors, which outlive the loop.
    for (const Case& c : {Case{"points", points, 4}, Case{"vectors", vectors, 2}}) {
        SCOPED_TRACE(c.writer);
        ASSERT_TRUE(c.read.opened);
        ASSERT_EQ(c.read.values.size(), 2u);
        // Date, Code and Depth must all be text; Count, just after them, stays an integer field.
        for (std::size_t f = c.date; f < c.date + 3; ++f)
            EXPECT_EQ(c.read.types[f], OFTString) << c.read.names[f];
        EXPECT_EQ(c.read.types[c.date + 3], OFTInteger);
        EXPECT_EQ(c.read.values[0][c.date], "01082007");
        EXPECT_EQ(c.read.values[0][c.date + 1], "00");
        EXPECT_EQ(c.read.values[1][c.date + 1], "01");
        EXPECT_EQ(c.read.values[0][c.date + 2], "00.5");
        EXPECT_EQ(c.read.values[1][c.date + 3], "5");
    }
}

// A column without a name, or with one an earlier column has, once refused the whole export
// ("No usable field name"); such columns are now named by their number.
TEST(PointTables, UnnamedAndRepeatedColumnsGetFieldsOfTheirOwn) {
    // Blank and repeated names are replaced using the zero-based column number: the blank third
    // column becomes Field2, and "e" counts as a repeat of "E" regardless of case, so it becomes
    // e_3.
    const OgrTable read = AllColumnsPoints("E,N,,e\n1.5,2.25,3,x\n", 0, 1);
    ASSERT_TRUE(read.opened);
    EXPECT_EQ(read.names, (std::vector<std::string>{"East", "North", "E", "N", "Field2", "e_3"}));
    ASSERT_EQ(read.values.size(), 1u);
    EXPECT_EQ(read.values[0][4], "3");
    EXPECT_EQ(read.values[0][5], "x");
}

// The file id is the file name cut at its first underscore or dot, and is empty when there is
// neither (NODOT). The folder id is the name of the directory just above the file, empty when
// there is none. Surrounding spaces and quotes are stripped, and both slash kinds separate.
TEST(HoleIds, PathsFileNamesAndFolders) {
    struct Case {
        std::string line;
        HoleId id;
    };
    const Case cases[] = {
        {"C:\\data\\DH123\\DH123_las_v2.las",
         {"C:\\data\\DH123\\DH123_las_v2.las", "DH123", "DH123"}},
        {"DH7.las", {"DH7.las", "DH7", ""}},
        {"/data/holes/NODOT", {"/data/holes/NODOT", "", "holes"}},
        {"  \"/my data/hole one/HOLE1.2.las\"  ",
         {"/my data/hole one/HOLE1.2.las", "HOLE1", "hole one"}},
        {"", {"", "", ""}},
    };
    for (const Case& c : cases) {
        const HoleId id = HoleIdOf(c.line);
        EXPECT_EQ(id.path, c.id.path) << c.line;
        EXPECT_EQ(id.file, c.id.file) << c.line;
        EXPECT_EQ(id.folder, c.id.folder) << c.line;
    }
}

// Identifiers longer than the usual twelve characters keep their whole names: the fields
// are as wide as the longest value.
TEST(HoleIds, OneRecordPerLineWithWholeNames) {
    // The empty line between the CRLF endings still gives a record of three empty values, so there
    // are four records.
    const std::string input = WriteTestFile(
        "holes.txt",
        "C:\\data\\DH123\\DH123_las_v2.las\r\n\r\n/a/VERYLONGFOLDERNAME/ABCDEFGHIJKLMNOP.las\r\n"
        "/b/Drillhole_Program_2014/RC0042_log.las\r\n");
    const std::string out = TestFolder() + "holes.tab";
    ASSERT_TRUE(SaveHoleIdTable(input, out).ok());
    const OgrTable table = ReadWithOgr(out);
    ASSERT_TRUE(table.opened);
    EXPECT_EQ(table.names, (std::vector<std::string>{"Path", "Hole_ID_file", "Hole_ID_dir"}));
    ASSERT_EQ(table.values.size(), 4u);
    EXPECT_EQ(table.values[0],
              (std::vector<std::string>{"C:\\data\\DH123\\DH123_las_v2.las", "DH123", "DH123"}));
    EXPECT_EQ(table.values[1], (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(table.values[2][1], "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(table.values[2][2], "VERYLONGFOLDERNAME");
    EXPECT_EQ(table.values[3][1], "RC0042");
    EXPECT_EQ(table.values[3][2], "Drillhole_Program_2014");
    EXPECT_EQ(SaveHoleIdTable(TestFolder() + "gone.txt", TestFolder() + "x.tab").message(),
              "Unable to read input file!");
    EXPECT_FALSE(PathExists(TestFolder() + "x.tab"));
}

// A value longer than a MapInfo field holds is refused, naming record and field, and nothing
// is written; before, it was cut at 254 characters and the export said "Completed OK".
TEST(HoleIds, ValuesLongerThanAFieldAreRefused) {
    // The second path is "/data/" (6) + 250 + "/DH2.las" (8) = 264 characters, and records are
    // counted from 1.
    const std::string input =
        WriteTestFile("long.txt", "/ok/DH1.las\r\n/data/" + std::string(250, 'p') + "/DH2.las\r\n");
    const std::string out = TestFolder() + "long.tab";
    EXPECT_EQ(SaveHoleIdTable(input, out).message(),
              "Record 2: its Path value is 264 characters long, more than the 254 a MapInfo "
              "field holds. Nothing was saved.");
    EXPECT_FALSE(PathExists(out));

    // 254 characters still fit, whole.
    const std::string path = "/" + std::string(247, 'f') + "/a.las";
    ASSERT_EQ(path.size(), 254u);
    EXPECT_TRUE(SaveHoleIdTable(WriteTestFile("fits.txt", path + "\r\n"), out).ok());
    const OgrTable table = ReadWithOgr(out);
    ASSERT_EQ(table.values.size(), 1u);
    EXPECT_EQ(table.values[0][0], path);
}

}  // namespace

namespace {

// Row "a" runs from (0,0) to (3,4), a 5 m line. Row "same" starts and ends at (5,5), giving a
// point of length 0. Row "text" has X1 "x" and is dropped, so two records remain.
TEST(VectorTable, VectorsPointsAndAllFields) {
    TStringGrid grid;
    grid.SetColCount(5);
    grid.SetRowCount(4);
    const char* rows[][5] = {{"Name", "X1", "Y1", "X2", "Y2"},
                             {"a", "0", "0", "3", "4"},
                             {"same", "5", "5", "5", "5"},
                             {"text", "x", "0", "1", "1"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            grid.SetCell(c, r, rows[r][c]);
    const VectorOptions options{1, 2, 3, 4, 1, kEarth};
    std::vector<FieldType> fields = {MakeField("Name", kFieldChar, 4),
                                     MakeField("X1", kFieldInteger), MakeField("Y1", kFieldInteger),
                                     MakeField("X2", kFieldInteger),
                                     MakeField("Y2", kFieldInteger)};
    const std::string all = TestFolder() + "all.tab";
    ASSERT_TRUE(SaveVectorTable(grid, fields, options, all).ok());
    const OgrTable table = ReadWithOgr(all);
    ASSERT_TRUE(table.opened);
    EXPECT_EQ(table.names, (std::vector<std::string>{"Name", "X1", "Y1", "X2", "Y2", "Length_m"}));
    ASSERT_EQ(table.values.size(), 2u);
    EXPECT_EQ(table.values[0], (std::vector<std::string>{"a", "0", "0", "3", "4", "5"}));
    EXPECT_EQ(table.values[1][5], "0");
    EXPECT_EQ(table.geometries, (std::vector<OGRwkbGeometryType>{wkbLineString, wkbPoint}));

    const std::string lengths = TestFolder() + "lengths.tab";
    // With no fields given, only the computed Length_m field is written.
    ASSERT_TRUE(SaveVectorTable(grid, {}, options, lengths).ok());
    EXPECT_EQ(ReadWithOgr(lengths).names, std::vector<std::string>{"Length_m"});

    VectorOptions missing = options;
    // Losing just one end coordinate is enough to refuse the whole export.
    missing.y2Column = -1;
    EXPECT_EQ(SaveVectorTable(grid, {}, missing, TestFolder() + "none.tab").message(),
              "Error! make sure the X and Y are selected correctly!");
    EXPECT_FALSE(PathExists(TestFolder() + "none.tab"));
}

// Northings past 8,400,000 m, where a float keeps only half metres: every export writes the
// vertices as read, within a millimetre. The line is 475 m long (285 m east, 380 m north).
TEST(MapInfoExports, VerticesKeepTheirMillimetresAtLargeNorthings) {
    const std::string survey =
        "Line,East,North\n"
        "L1,512000.004,8412000.261\n"
        "L1,512285.004,8412380.261\n";
    const std::vector<std::pair<double, double>> vertices = {{512000.004, 8412000.261},
                                                             {512285.004, 8412380.261}};
    const std::string input = WriteTestFile("northern.csv", survey);
    TStringGrid grid;
    LoadGrid(grid, survey);
    // Without a link column, values[0][1] is Length_km: the 475 m line must come back as 0.48 km.
    FlightPathOptions path = SurveyOptions(false);
    PointTableOptions points;
    points.xColumn = 1;
    points.yColumn = 2;
    points.coordSys = kEarth;
    struct Case {
        const char* name;
        Status written;
        std::vector<std::vector<std::pair<double, double>>> features;
    };
    const std::string folder = TestFolder();
    // Each Status is computed while the array is built, so all four exports run before any check
    // below.
    const Case cases[] = {
        {"flight path from file",
         SaveFlightPathFromFile(input, SplitRule{}, path, folder + "file.tab"),
         {vertices}},
        {"flight path from grid",
         SaveFlightPathFromGrid(grid, path, folder + "grid.tab"),
         {vertices}},
        {"points",
         SavePointTable(grid, points, folder + "points.tab"),
         {{vertices[0]}, {vertices[1]}}},
        {"vectors",
         SaveVectorTable(grid, {}, VectorOptions{1, 2, 1, 2, 1, kEarth}, folder + "vectors.tab"),
         {{vertices[0]}, {vertices[1]}}},
    };
    // Listed in the same order as cases, so index k pairs each export with its file.
    const char* files[] = {"file.tab", "grid.tab", "points.tab", "vectors.tab"};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        ASSERT_TRUE(c.written) << c.name << ": " << c.written.message();
        const OgrTable table = ReadWithOgr(folder + files[k]);
        // A flight path is one feature holding both vertices, while points and vectors give one
        // single-vertex feature per row.
        ASSERT_EQ(table.vertices.size(), c.features.size()) << c.name;
        for (std::size_t f = 0; f < c.features.size(); ++f) {
            ASSERT_EQ(table.vertices[f].size(), c.features[f].size()) << c.name;
            for (std::size_t i = 0; i < c.features[f].size(); ++i) {
                // A tolerance of 1e-3 in map units is the millimetre the test demands.
                EXPECT_NEAR(table.vertices[f][i].first, c.features[f][i].first, 1e-3) << c.name;
                EXPECT_NEAR(table.vertices[f][i].second, c.features[f][i].second, 1e-3) << c.name;
            }
        }
    }
    // The flight path's length is that of the line, as MakeTab gives it.
    EXPECT_EQ(ReadWithOgr(folder + "file.tab").values[0][1], "0.48");
}

}  // namespace
