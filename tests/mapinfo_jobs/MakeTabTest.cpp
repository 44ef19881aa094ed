/*
 * Tests the MakeTab job, which reads a delimited text file and writes a MapInfo table: points when
 * no line column is set, or else flight paths built from runs of equal line values, each run
 * becoming a line, a point or a closed region. The fixture points the program folder at the
 * shipped projection list and XDG_DATA_HOME at the test folder, so the default projection name
 * resolves to the zone 53 clause without asking. Each test sets column indexes and options on a
 * job, calls Run, then compares the log and reads the table back through OGR or the mitab C calls.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "OgrTable.h"
#include "ScopedTestHook.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "mapinfo_jobs/MakeTab.h"
#include "mitab/mitab_c.h"
#include "platform/core/FileSystem.h"

namespace {

namespace fs = std::filesystem;

// GDA94 / MGA zone 53 as the shipped list gives it for the default name "MGA Zone 53".
const std::string kZone53 = "CoordSys Earth Projection 8,116, \"m\",135,0,0.9996,500000,10000000";

// Runs of line values: a and A together, B alone (a font point), A coming back (a path of
// its own), and C closing on its first vertex (a region) around two records without both
// coordinates.
const std::string kSurvey =
    "Line,East,North,Tag,Grade\n"
    "A,500000,7000000,t1,10\n"
    "a,500300,7000400,t2,90\n"
    "B,500000,7000000,t3,55\n"
    "A,510000,7000000,t4,100\n"
    "C,500000,7000000,t5,0\n"
    "C,,7000100,t6,1\n"
    "C,500100,x,t7,2\n"
    "C,500100,7000000,t8,3\n"
    "C,500100,7000100,t9,4\n"
    "C,500000,7000000,t10,5\n";

// The shipped list is the only list; nothing asks the user.
class MakeTabTest : public ::testing::Test {
  protected:
    // XDG_DATA_HOME is set for each test so that any user data the job reads falls in the test
    // folder; TearDown removes it again.
    void SetUp() override { ::setenv("XDG_DATA_HOME", (TestFolder() + "xdg-data").c_str(), 1); }
    void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

    // Copies the job's log into a vector so a whole log compares in one expectation.
    static std::vector<std::string> LogOf(const MakeTab& job) {
        std::vector<std::string> entries;
        for (int i = 0; i < job.Log->Count(); ++i)
            entries.push_back((*job.Log)[i]);
        return entries;
    }
    // The pen colour and width, or the symbol colour, of each feature, read through the
    // interface.
    struct Style {
        int colour, width;
        bool operator==(const Style&) const = default;
    };
    // Walks the feature ids from -1 until a value of 0 or less and reads the symbol colour for
    // point tables, or else the pen colour and width. Each feature is destroyed after use, and a
    // table that cannot be opened gives an empty list.
    static std::vector<Style> Styles(const std::string& path, bool points) {
        std::vector<Style> styles;
        MitabTable* table = mitab_c_open(path.c_str());
        if (!table)
            return styles;
        for (int id = mitab_c_next_feature_id(table, -1); id > 0;
             id = mitab_c_next_feature_id(table, id)) {
            MitabFeature* feature = mitab_c_read_feature(table, id);
            styles.push_back(
                points ? Style{mitab_c_get_symbol_color(feature), 0}
                       : Style{mitab_c_get_pen_color(feature), mitab_c_get_pen_width(feature)});
            mitab_c_destroy_feature(feature);
        }
        mitab_c_close(table);
        return styles;
    }

    // Sets the program files folder to the folder of the shipped projection list; two tests
    // override it with the test folder, which holds no list.
    ScopedTestHook<const std::string&> m_shippedList{
        SetProgramFilesFolderForTests, fs::path(TARVEX_SHIPPED_PROJECTIONS).parent_path().string()};
};

TEST_F(MakeTabTest, FlightPathsFollowRunsOfLineValues) {
    const std::string input = WriteTestFile("survey.csv", kSurvey);
    MakeTab job;
    job.InputFile = input;
    job.XColumn = 1;
    job.YColumn = 2;
    job.LineColumn = 0;
    job.LinkColumn = 3;
    job.HeaderRow = 0;
    job.ExtraColumns = {4, 7};  // named from the header; past its end "Field7"
    ASSERT_TRUE(job.Run()) << job.Log->Text();

    // With a line column and no output name, the output is the input path followed by
    // _FlightPath.tab.
    const std::string output = input + "_FlightPath.tab";
    EXPECT_EQ(job.OutputFile, output);
    EXPECT_EQ(LogOf(job),
              (std::vector<std::string>{"Input filename: " + input + "\nOutput filename: " + output,
                                        "Coordinate String: " + kZone53, "\nPath Completed OK"}));
    const OgrTable table = ReadWithOgr(output);
    ASSERT_TRUE(table.opened);
    // The fields are Line, the link column named Link, the extra columns, then Length_km as a real
    // number.
    EXPECT_EQ(table.names,
              (std::vector<std::string>{"Line", "Link", "Grade", "Field7", "Length_km"}));
    EXPECT_EQ(table.types,
              (std::vector<OGRFieldType>{OFTString, OFTString, OFTString, OFTString, OFTReal}));
    EXPECT_EQ(table.widths[0], MakeTab::kLineFieldWidth);
    EXPECT_EQ(table.widths[1], MakeTab::kTextFieldWidth);
    // Values come from each path's first record; 500 m and 341.42 m of path.
    EXPECT_EQ(table.values, (std::vector<std::vector<std::string>>{{"A", "t1", "10", "", "0.5"},
                                                                   {"B", "t3", "55", "", "0"},
                                                                   {"A", "t4", "100", "", "0"},
                                                                   {"C", "t5", "0", "", "0.34"}}));
    // Run A,a is a line of sqrt(300^2 + 400^2) = 500 m. B and the later A are single points. C
    // drops t6 and t7 for their missing coordinates and keeps t5, t8, t9 and t10, which closes on
    // t5 into a region of 100 + 100 + 141.42 m.
    EXPECT_EQ(table.geometries,
              (std::vector<OGRwkbGeometryType>{wkbLineString, wkbPoint, wkbPoint, wkbPolygon}));
}

TEST_F(MakeTabTest, ColourAndWidthComeFromEachPathsFirstRecord) {
    const std::string input = WriteTestFile("coloured.csv",
                                            "Line,E,N,Colour,Width\n"
                                            "L1,0,0,0,2\nL1,10,0,50,9\n"
                                            "L2,0,10,100,3.9\nL2,10,10,0,1\n"
                                            "L3,0,20,abc,\nL3,10,20,0,1\n");
    MakeTab job;
    job.InputFile = input;
    job.OutputFile = TestFolder() + "paths.tab";
    job.XColumn = 1;
    job.YColumn = 2;
    job.LineColumn = 0;
    // Colour and width come from columns 3 and 4 of each path's first record: L1 gives 0 and 2, L2
    // gives 100 and 3.9, and L3 gives the text abc and an empty width.
    job.ColourColumn = 3;
    job.WidthColumn = 4;
    job.WidthScale = 1.5f;
    job.InvertColours = true;
    ASSERT_TRUE(job.Run()) << job.Log->Text();

    // The statistics pass reads every record; the text among the numbers is no value of the
    // range, which is that of the numbers.
    const float hash = TextToFloatOrHash("abc", NullValue, true);
    EXPECT_EQ(LogOf(job)[1], "Calculating stats for colour lookup for Index: 3");
    EXPECT_EQ(hash, 294.0f);  // 'a' + 'b' + 'c'
    EXPECT_EQ(LogOf(job)[2], "\tStats: Min: 0.000\n\tStats: Max: 100.000");
    // The pseudo-colour table reversed over 0..100, as MapInfo's 0xRRGGBB: 0 is red, 100 blue,
    // and the text's hash beyond the range blue as well. Widths 1.5 x 2 = 3 and 1.5 x 3.9 = 5.85
    // truncated; an empty width cell reads as 1.
    EXPECT_EQ(Styles(job.OutputFile, false),
              (std::vector<Style>{{0xFF0000, 3}, {0x0004FF, 5}, {0x0004FF, 1}}));
    // SymbolWidth ends equal to WidthScale, 1.5.
    EXPECT_FLOAT_EQ(job.SymbolWidth, 1.5f);
}

TEST_F(MakeTabTest, PointsCarryColumnZeroAsLinkAndPreloadedStatsSkipThePass) {
    const std::string input = WriteTestFile("points.csv",
                                            "Id,E,N,V\nP1,0,0,0\nP2,5,5,200\n"
                                            "P3,-99999,5,1\nP4,9,9,100\n");
    MakeTab job;
    job.InputFile = input;
    job.XColumn = 1;
    job.YColumn = 2;
    job.ColourColumn = 3;
    job.SymbolWidth = 2.7f;
    // Preloading ColourStats with 0 and 200 fixes the colour range, so the log has no statistics
    // entries, only the three lines checked below.
    job.ColourStats.Add(0.0f, false);
    job.ColourStats.Add(200.0f, false);
    ASSERT_TRUE(job.Run()) << job.Log->Text();

    const std::string output = input + "_Points.tab";
    EXPECT_EQ(LogOf(job),
              (std::vector<std::string>{"Input filename: " + input + "\nOutput filename: " + output,
                                        "Coordinate String: " + kZone53, "\nPoints Completed OK"}));
    // Without a link column set, the job takes column 0 as the link, here the point ids.
    EXPECT_EQ(job.LinkColumn, 0);
    const OgrTable table = ReadWithOgr(output);
    EXPECT_EQ(table.names, (std::vector<std::string>{"Link"}));
    EXPECT_EQ(table.values,
              (std::vector<std::vector<std::string>>{{"P1"}, {"P2"}, {"P4"}}));  // P3: null X
    EXPECT_EQ(table.geometries, (std::vector<OGRwkbGeometryType>{wkbPoint, wkbPoint, wkbPoint}));
    // The pseudo-colour table over 0..200, as MapInfo's 0xRRGGBB: 0 is blue, 200 red, 100 green.
    // 100 takes entry 128 of the 256, the first of the upper half of the range.
    EXPECT_EQ(Styles(output, true),
              (std::vector<Style>{{0x0001FF, 0}, {0xFF0300, 0}, {0x7FFF81, 0}}));
    // Pen width 2.7 truncated, symbols 5 points larger.
    for (const std::string& style : table.styles)
        EXPECT_NE(style.find("s:7pt"), std::string::npos) << style;
}

// Northings past 8,400,000 m, where a float keeps only half metres: paths and points keep
// their vertices within a millimetre, and a 475 m line is as long as the flight path export
// says.
TEST_F(MakeTabTest, VerticesKeepTheirMillimetresAtLargeNorthings) {
    // Both modes, a path (line column 0) and points (line column -1), must keep each vertex within
    // 1 mm of the input.
    const std::string input = WriteTestFile("northern.csv",
                                            "Line,East,North\n"
                                            "L1,512000.004,8412000.261\n"
                                            "L1,512285.004,8412380.261\n");
    const std::vector<std::pair<double, double>> vertices = {{512000.004, 8412000.261},
                                                             {512285.004, 8412380.261}};
    for (bool points : {false, true}) {
        MakeTab job;
        job.InputFile = input;
        job.XColumn = 1;
        job.YColumn = 2;
        job.LineColumn = points ? -1 : 0;
        ASSERT_TRUE(job.Run()) << job.Log->Text();
        const OgrTable table = ReadWithOgr(job.OutputFile);
        std::vector<std::pair<double, double>> read;
        for (const auto& feature : table.vertices)
            read.insert(read.end(), feature.begin(), feature.end());
        ASSERT_EQ(read.size(), vertices.size()) << points;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            EXPECT_NEAR(read[i].first, vertices[i].first, 1e-3) << points;
            EXPECT_NEAR(read[i].second, vertices[i].second, 1e-3) << points;
        }
        if (!points) {
            // The path is sqrt(285^2 + 380^2) = 475 m, written as 0.48 km to two decimals.
            EXPECT_EQ(table.values[0].back(), "0.48");
        }
    }
}

TEST_F(MakeTabTest, AllColumnsTakeTheHeaderNames) {
    const std::string input =
        WriteTestFile("all.csv", "# survey\nId,E,N,\"Grade Value\"\nP1,1,2,x1\nP2,3,4,x2\n");
    struct Case {
        const char* name;
        int headerRow;
        std::vector<std::string> fields;
        std::vector<std::vector<std::string>> values;
    };
    const Case cases[] = {
        {"header",
         1,
         {"Link", "Id", "E", "N", "Grade_Value"},
         {{"P1", "P1", "1", "2", "x1"}, {"P2", "P2", "3", "4", "x2"}}},
        {"no header row", -1, {"Link"}, {{"P1"}, {"P2"}}},
        {"header row past the end", 40, {"Link"}, {{"P1"}, {"P2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTab job;
        job.InputFile = input;
        job.OutputFile = TestFolder() + "all.tab";
        job.XColumn = 1;
        job.YColumn = 2;
        job.FirstDataRow = 2;
        job.HeaderRow = c.headerRow;
        job.AllColumns = true;
        ASSERT_TRUE(job.Run()) << job.Log->Text();
        EXPECT_EQ(LogOf(job).back(), "\nPoints Completed - All Fields - OK : # Points : 2");
        const OgrTable table = ReadWithOgr(job.OutputFile);
        EXPECT_EQ(table.names, c.fields);
        EXPECT_EQ(table.values, c.values);
    }
}

TEST_F(MakeTabTest, TabDelimitedInputKeepsBlanksInsideFields) {
    const std::string input =
        WriteTestFile("survey.txt",
                      "Line\tEast\tNorth\tNote\r\n"
                      "Line 1\t0\t0\tfirst pass\r\nLine 1\t100\t0\tsecond pass\r\n");
    MakeTab job;
    job.InputFile = input;
    job.OutputFile = TestFolder() + "tabbed.tab";
    job.XColumn = 1;
    job.YColumn = 2;
    job.LineColumn = 0;
    job.LinkColumn = 3;
    // The rule of the table the caller shows, so that the columns it counted are the fields.
    FileGrid shown(input);
    shown.tabDelimited = true;
    shown.Parse();
    ASSERT_EQ(shown.GetCell(3, 1), "first pass");
    job.FieldSplit = shown.DataSplitRule();
    ASSERT_TRUE(job.Run()) << job.Log->Text();
    const OgrTable table = ReadWithOgr(job.OutputFile);
    EXPECT_EQ(table.values,
              (std::vector<std::vector<std::string>>{{"Line 1", "first pass", "0.1"}}));
}

TEST_F(MakeTabTest, CallersClauseIsKeptWithoutALookup) {
    // The test folder holds no projection list, so any lookup would need AskProjectionFile, which
    // fails the test here.
    ScopedTestHook noList(SetProgramFilesFolderForTests, TestFolder());  // a lookup would ask
    const std::string input = WriteTestFile("p.csv", "Id,E,N\nP1,500000,7000000\n");
    MakeTab job;
    job.InputFile = input;
    job.OutputFile = TestFolder() + "kept.tab";
    job.XColumn = 1;
    job.YColumn = 2;
    job.AskProjectionFile = [] {
        ADD_FAILURE() << "the projection list was looked up";
        return std::string();
    };
    job.ProjectionDefinition =
        "  CoordSys Earth Projection 8, 104, \"m\", 141, 0, 0.9996, 500000, 10000000";
    ASSERT_TRUE(job.Run()) << job.Log->Text();
    // The clause is logged without its leading blanks, and the written table's coordinate system
    // keeps the 141 of the clause.
    EXPECT_EQ(LogOf(job)[1],
              "Coordinate String: CoordSys Earth Projection 8, 104, \"m\", 141, "
              "0, 0.9996, 500000, 10000000");
    MitabTable* table = mitab_c_open(job.OutputFile.c_str());
    ASSERT_NE(table, nullptr);
    EXPECT_NE(std::string(mitab_c_get_extended_mif_coordsys(table)).find("141"), std::string::npos);
    mitab_c_close(table);
}

TEST_F(MakeTabTest, WithoutAListTheLookupTakesTheJobsQuestion) {
    ScopedTestHook noList(SetProgramFilesFolderForTests, TestFolder());
    // With no list and no callback, CheckProjection returns 1 and logs the failure. With a
    // callback naming the shipped list, the job asks once, returns 0, and stores the clause with
    // two leading blanks while logging it without them.
    MakeTab unasked;
    EXPECT_EQ(unasked.CheckProjection(), 1);
    EXPECT_EQ(LogOf(unasked).front(), "Invalid projection string:");

    int asked = 0;
    MakeTab job;
    job.AskProjectionFile = [&] {
        ++asked;
        return std::string(TARVEX_SHIPPED_PROJECTIONS);
    };
    EXPECT_EQ(job.CheckProjection(), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(job.ProjectionDefinition, "  " + kZone53);
    EXPECT_EQ(LogOf(job), (std::vector<std::string>{"Coordinate String: " + kZone53}));
}

TEST_F(MakeTabTest, FailuresReturnFalseWithTheirLogAndWriteNothing) {
    // Every case fails before anything is written: no output file appears and survey.dat keeps its
    // text. The errors are logged in order, and the coordinate string is still logged after an
    // input error.
    const std::string survey = WriteTestFile("survey.dat", "Id,E,N\nP1,1,2\n");
    const std::string lone = WriteTestFile("lone.dat", "not a table");
    struct Case {
        const char* name;
        std::string input, output;
        int x;
        std::string projectionName;
        std::vector<std::string> log;  // the entries that say why, in order
    };
    const std::string missing = TestFolder() + "missing.csv";
    // Each case gives the input, the output, the X column, the projection name and the log entries
    // expected.
    const Case cases[] = {
        {"empty input and no X",
         "",
         TestFolder() + "out.tab",
         -1,
         "MGA Zone 53",
         {"Invalid input filename: ", "Invalid X or Y field references",
          "Coordinate String: " + kZone53}},
        {"missing input",
         missing,
         TestFolder() + "out.tab",
         1,
         "MGA Zone 53",
         {"Invalid input filename - DOES NOT EXISTS: " + missing, "Coordinate String: " + kZone53}},
        {"lookup miss",
         survey,
         TestFolder() + "out.tab",
         1,
         "No Such Projection",
         {"Input filename: " + survey + "\nOutput filename: " + TestFolder() + "out.tab",
          "Invalid projection string:", "\tSearched for: No Such Projection\n\tFound: "}},
        {"output over the input's table set",
         survey,
         TestFolder() + "survey.TAB",
         1,
         "MGA Zone 53",
         {"Input filename: " + survey + "\nOutput filename: " + TestFolder() + "survey.TAB",
          "Invalid output filename - overwrites the input file: " + TestFolder() + "survey.TAB",
          "Coordinate String: " + kZone53}},
        {"the same set spelt relative to the working folder",
         survey,
         "sub/../survey.tab",
         1,
         "MGA Zone 53",
         {"Input filename: " + survey + "\nOutput filename: sub/../survey.tab",
          "Invalid output filename - overwrites the input file: sub/../survey.tab",
          "Coordinate String: " + kZone53}},
    };
    // Creates sub so that sub/../survey.tab is a path through an existing folder, reaching the
    // input's file set another way.
    fs::create_directories(TestFolder() + "sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTab job;
        job.InputFile = c.input;
        job.OutputFile = c.output;
        job.XColumn = c.x;
        job.YColumn = 2;
        job.ProjectionName = c.projectionName;
        EXPECT_FALSE(job.Run());
        EXPECT_EQ(LogOf(job), c.log);
        EXPECT_FALSE(FileExists(c.output));
    }
    EXPECT_EQ(ReadTestFile(survey), "Id,E,N\nP1,1,2\n");

    // Writer failures: a clause no writer reads, and a lone "lone.dat" that a "lone.tab"
    // would overwrite. The writer's message replaces the completion line.
    for (const auto& [output, clause] :
         {std::pair<std::string, std::string>{TestFolder() + "bad.tab", "CoordSys Nonsense"},
          {TestFolder() + "lone.tab", kZone53}}) {
        SCOPED_TRACE(output);
        MakeTab job;
        job.InputFile = survey;
        job.OutputFile = output;
        job.XColumn = 1;
        job.YColumn = 2;
        job.ProjectionDefinition = clause;
        // Both writer failures still return false, leave no .tab behind and end the log with the
        // writer's message naming the output.
        EXPECT_FALSE(job.Run());
        EXPECT_NE(LogOf(job).back().find("Cannot create the MapInfo table " + output),
                  std::string::npos)
            << LogOf(job).back();
        EXPECT_FALSE(FileExists(output));
    }
    EXPECT_EQ(ReadTestFile(lone), "not a table");
}

}  // namespace
