/*
 * Checks how a TabGrid loads a table the moment it is constructed. It covers MapInfo .mif and .tab
 * files read through the mitab library, raster .tab files that name a picture (including the
 * repair of a missing picture reference), binary .con contour files, .ipd point files and plain
 * text. Each test writes its files into the test folder, builds the grid, then reads back the load
 * flags, the text rows (row 0 is the header line), the features with their points and values, and
 * the world extents. Messages shown during a load go through TestUi: Expect comes before the
 * constructor and VerifyAndReset after it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ConBytes.h"
#include "OgrTable.h"
#include "RasterTabText.h"
#include "RealTables.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "mapinfo/MitabTablePtr.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/FileSystem.h"
#include "platform/graphics/TBitmap.h"

namespace {

// Header shared by every .mif written here: a NonEarth system in metres bounded at plus or minus
// 1000, so the test bodies give plain coordinates, and a comma delimiter to match the .mid texts.
const char* const kMifHead =
    "Version 300\nCharset \"Neutral\"\nDelimiter \",\"\n"
    "CoordSys NonEarth Units \"m\" Bounds (-1000, -1000) (1000, 1000)\n";

// Writes the .mid beside the .mif under the same base name and returns the .mif path, which is the
// file handed to TabGrid; the body is appended after kMifHead, so it starts at the Columns clause.
std::string WriteMif(const std::string& name, const std::string& body, const std::string& mid) {
    WriteTestFile(name + ".mid", mid);
    return WriteTestFile(name + ".mif", kMifHead + body);
}

// Reads a stored row directly from rows rather than through GetLine, so the test sees exactly what
// the grid holds.
std::string RowText(const TabGrid& table, int row) {
    return table.rows[row].CommaText();
}

// Two parts of 3 and 2 vertices: with the second flag false each part gives one row (1 header + 2
// = 3 rows), with it true each vertex does (1 + 3 + 2 = 6 rows).
TEST(TabGridLoad, PolylineOfTwoPartsGivesRowsPerPartOrPerVertex) {
    const std::string path = WriteMif("lines",
                                      "Columns 2\n  NAME Char(10)\n  ID Integer\nData\n"
                                      "Pline Multiple 2\n  3\n0 0\n10 0\n10 5\n  2\n20 20\n30 25\n",
                                      "\"North road\",7\n");
    TabGrid perPart(path, false, false, false, false, false, false);
    EXPECT_TRUE(perPart.loaded);
    EXPECT_TRUE(perPart.isVector);
    EXPECT_FALSE(perPart.featuresInList);
    // The 7 columns are the 2 fields followed by MI_ID, MI_X, MI_Y, MI_part and MI_vert, which
    // puts MI_X at 2 + 1 = 3 and MI_Y at 4.
    EXPECT_EQ(perPart.xColumn, 3);
    EXPECT_EQ(perPart.yColumn, 4);
    EXPECT_EQ(perPart.GetLine(0), "NAME,ID,MI_ID,MI_X,MI_Y,MI_part,MI_vert");
    ASSERT_EQ(perPart.rowCount, 3);
    EXPECT_EQ(perPart.columnCount, 7);
    // Field texts, id, coordinates in the general format, part and vertex.
    EXPECT_EQ(perPart.GetLine(1), "\"North road\",7,1,0,0,0,0");
    EXPECT_EQ(perPart.GetCell(0, 1), "North road");
    // Row 2 is part 1 and carries that part's first vertex, (20, 20), with vertex index 0.
    EXPECT_EQ(RowText(perPart, 2), "\"North road\",7,1,20,20,1,0");
    // Both parts still make a single feature, holding all 3 + 2 = 5 vertices.
    ASSERT_EQ(perPart.features.size(), 1u);
    const POLYGON& line = *perPart.features[0];
    EXPECT_EQ(line.Points.size(), 5u);
    EXPECT_EQ(line.Values.Count(), 10);
    EXPECT_EQ(line.Values[2], "North road");
    // The extents take in every vertex; (30, 25) is the last vertex of the second part.
    EXPECT_FLOAT_EQ(perPart.world[TabGrid::WorldX].Max, 30);
    EXPECT_FLOAT_EQ(perPart.world[TabGrid::WorldY].Max, 25);
    // The label menu: each field, field 0 ticked, then the feature id.
    ASSERT_TRUE(perPart.labelMenu);
    ASSERT_EQ(perPart.labelMenu->Items.size(), 3u);
    EXPECT_TRUE(perPart.labelMenu->Items[0].Checked);
    EXPECT_EQ(perPart.labelMenu->Items[2].Caption, "MI_ItemIndex");
    EXPECT_EQ(perPart.labelMenu->Items[2].Tag, 2);
    EXPECT_FALSE(perPart.labelMenu->Items[2].Checked);

    TabGrid perVertex(path, true, false, false, false, false, false);
    ASSERT_EQ(perVertex.rowCount, 6);
    // Per vertex, row 3 is part 0's third vertex (10, 5) and row 5 is part 1's second vertex (30,
    // 25).
    EXPECT_EQ(perVertex.GetLine(3), "\"North road\",7,1,10,5,0,2");
    EXPECT_EQ(perVertex.GetLine(5), "\"North road\",7,1,30,25,1,1");
}

// The region has an outer square 0..10, a second square 20..30 written open with 4 points, and a
// square 4..6 inside the first that acts as a hole; a point and a two-point line follow as their
// own records.
TEST(TabGridLoad, RegionsWithHolesAndPartsAreTestedRingByRing) {
    const std::string path = WriteMif("regions",
                                      "Columns 1\n  Name Char(10)\nData\n"
                                      "Region 3\n  5\n0 0\n10 0\n10 10\n0 10\n0 0\n"
                                      "  4\n20 0\n30 0\n30 10\n20 10\n"  // left open in the file
                                      "  5\n4 4\n6 4\n6 6\n4 6\n4 4\n"
                                      "Point 50 50\n"
                                      "Line 0 0 5 5\n",
                                      "\"lake\"\n\"well\"\n\"road\"\n");
    TabGrid table(path, true, false, false, false, false, false);
    ASSERT_TRUE(table.loaded);
    ASSERT_EQ(table.features.size(), 3u);
    const POLYGON& region = *table.features[0];
    EXPECT_TRUE(region.IsClosed());
    // (2, 2) lies in the first square, (5, 5) in the hole, (25, 5) in the second square and (15,
    // 5) between the squares, outside every ring.
    EXPECT_TRUE(region.Contains(2, 2));
    EXPECT_FALSE(region.Contains(5, 5));  // the hole
    EXPECT_TRUE(region.Contains(25, 5));
    EXPECT_FALSE(region.Contains(15, 5));
    // The point and the line are separate features, each carrying its own .mid record.
    EXPECT_EQ(table.features[1]->Points.size(), 1u);
    EXPECT_EQ(table.features[1]->Values[0], "well");
    EXPECT_EQ(table.features[2]->Points.size(), 2u);
    EXPECT_FALSE(table.features[2]->IsClosed());
    // Every ring of the region comes back closed (the reader closes the open one), so
    // each gives a row per vertex: 3 rings of 5, a point and a line of 2.
    EXPECT_EQ(table.rowCount, 1 + 15 + 1 + 2);
}

// A real binary .tab of four polygons; its 21 columns are 16 fields plus the 5 MI_ columns, which
// puts MI_ID at 16 and MI_X at 17.
TEST(TabGridLoad, RealBinaryTableReadsFieldsAndVertices) {
    TabGrid table(RealDataPath("mitab/polygon_without_index.tab"), false, false, false, false,
                  false, false);
    ASSERT_TRUE(table.loaded);
    ASSERT_TRUE(table.isVector);
    ASSERT_EQ(table.features.size(), 4u);
    EXPECT_EQ(table.xColumn, 17);
    std::string found;
    int column = -1;
    int row = -1;
    // FindColumn locates the field by its header name and returns the index through column; the
    // lookups that follow use that index rather than a fixed number.
    ASSERT_TRUE(table.FindColumn("Nom_Commune", column, 0, false));
    EXPECT_EQ(table.GetCell(column, 1), "CHALONS-EN-CHAMPAGNE");
    EXPECT_TRUE(table.FindCell("L'EPINE", found, column, row, true, -1, -1, -1, 0, 0, false));
    // Expected vertex counts of the four polygons in feature order; each polygon also ends on its
    // first vertex.
    const std::size_t vertices[] = {278, 94, 132, 190};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(table.features[i]->Points.size(), vertices[i]) << i;
        EXPECT_TRUE(table.features[i]->IsClosed());
    }
    // Extents are compared with a tolerance because they are large projected coordinates.
    EXPECT_NEAR(table.world[TabGrid::WorldX].Min, 793947.008, 0.1);
    EXPECT_NEAR(table.world[TabGrid::WorldY].Max, 6882013.945, 0.5);
}

TEST(TabGridLoad, MissingTableIsNotLoadedAndPlainLoadsReadText) {
    // A missing file is not loaded and leaves columnCount at -1 with no rows, unlike a file the
    // library refuses, which ends with 0 columns.
    TabGrid missing(TestFolder() + "nothing.tab", false, false, false, false, false, false);
    EXPECT_FALSE(missing.loaded);
    EXPECT_FALSE(missing.isVector);
    EXPECT_EQ(missing.columnCount, -1);
    EXPECT_EQ(missing.rowCount, 0);

    const std::string path = WriteMif("plain", "Columns 1\n  A Integer\nData\nPoint 1 2\n", "5\n");
    // With the fifth flag set the .mif is read as plain text: no coordinate columns, and cell (0,
    // 0) holds the first word of the file.
    TabGrid plain(path, false, false, false, true, false, false);
    EXPECT_FALSE(plain.isVector);
    EXPECT_EQ(plain.xColumn, -1);
    EXPECT_EQ(plain.GetCell(0, 0), "Version");
}

// Writes a blank picture of the given size into the test folder; a failed ASSERT here ends only
// this helper, so the calling test carries on.
void WritePicture(const std::string& name, int width, int height) {
    TBitmap picture(width, height);
    ASSERT_TRUE(picture.SaveToFile(TestFolder() + name));
}

// The kind of picture decides the outcome: a .png loads as an image, a .grd loads with imageIsGrid
// set, and a .txt named as the picture leaves the table unloaded. The picture path is taken
// relative to the table's folder.
TEST(TabGridLoad, RasterTableWithItsPictureStaysLoaded) {
    WritePicture("map.png", 20, 10);
    const std::string path = WriteTestFile("map.tab", RasterTab("map.png"));
    TabGrid table(path, false, false, false, false, false, false);
    EXPECT_TRUE(table.loaded);
    EXPECT_FALSE(table.isVector);
    EXPECT_FALSE(table.imageIsGrid);
    EXPECT_EQ(table.image.Path, TestFolder() + "map.png");

    WriteTestFile("cells.grd", "grid");
    TabGrid grid(WriteTestFile("cells.tab", RasterTab("cells.grd")), false, false, false, false,
                 false, false);
    EXPECT_TRUE(grid.loaded);
    EXPECT_TRUE(grid.imageIsGrid);

    WriteTestFile("notes.txt", "text");
    TabGrid other(WriteTestFile("notes.tab", RasterTab("notes.txt")), false, false, false, false,
                  false, false);
    EXPECT_FALSE(other.loaded);
}

// The reference names a path that does not exist, and survey.png shares the table's base name, so
// the loader offers it as the replacement.
TEST(TabGridLoad, MissingPictureIsRepairedFromASiblingWhenItsCallerAgrees) {
    WritePicture("survey.png", 20, 10);
    const std::string original = RasterTab("C:\\maps\\old.jpg");
    const std::string path = WriteTestFile("survey.tab", original);
    std::vector<std::string> asked;
    // The seventh flag allows asking, but the callback is set only after the constructor's own
    // load, so the test loads again; the one recorded question comes from that explicit Load.
    TabGrid table(path, false, false, false, false, false, true);
    table.ConfirmImageUpdate = [&asked](const std::string& question) {
        asked.push_back(question);
        return true;
    };
    table.Load(path, false);
    EXPECT_EQ(asked,
              std::vector<std::string>{
                  "Image reference in .TAB file is: C:\\maps\\old.jpg\n DOES NOT EXIST!\n and "
                  "may differ to the .TAB name: survey.tab\n\n Do you want to update the tab "
                  "file to use: survey.png?"});
    EXPECT_TRUE(table.loaded);
    EXPECT_EQ(table.image.Path, TestFolder() + "survey.png");
    // Once the user agrees, the old .tab text is kept in a copy with _bak appended to its name,
    // and the .tab is rewritten to name the sibling picture.
    EXPECT_EQ(ReadTestFile(TestFolder() + "survey.tab_bak"), original);
    EXPECT_NE(ReadTestFile(path).find("File \"survey.png\""), std::string::npos);
}

// A table whose .map is a pipe (or a .mif whose .mid is) would hold the window in the
// driver's open(): it is refused at once, the message naming the pipe.
TEST(TabGridLoad, APipeAmongTheTablesFilesIsRefusedNamingIt) {
    // Each case names the table to open, the real files copied beside it, and the companion file
    // that is made a named pipe instead of being copied.
    const struct {
        const char* table;
        const char* copied;
        const char* pipe;
    } cases[] = {
        {"polygon_without_index.tab", "polygon_without_index.tab polygon_without_index.dat",
         "polygon_without_index.map"},
        {"small.mif", "small.mif", "small.mid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        std::istringstream copied(c.copied);
        // Splits the list on blanks and copies each named real file into piped/.
        for (std::string name; copied >> name;)
            WriteTestFile("piped/" + name, ReadTestFile(RealDataPath("mitab/" + name)));
        const std::string pipe = TestFolder() + "piped/" + c.pipe;
        // The pipe must exist before the table is opened; mode 0600 gives the owner read and
        // write.
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        const std::string path = TestFolder() + "piped/" + c.table;
        // The message is registered before the constructor because it is shown during the load; it
        // names both the table and the pipe.
        TestUi().Expect(UiKind::Message, "The MapInfo table \"" + path +
                                             "\" cannot be read: Cannot read \"" + pipe +
                                             "\": it is not a regular file.");
        TabGrid table(path, false, false, false, false, false, false);
        TestUi().VerifyAndReset();
        EXPECT_FALSE(table.loaded);
    }
}

TEST(TabGridLoad, RepairWithoutAskingOrRefused) {
    WritePicture("auto.jpg", 4, 4);
    const std::string fixed = WriteTestFile("auto.tab", RasterTab("renamed.jpg"));
    // With the sixth flag a table whose picture is missing is repointed at its sibling auto.jpg
    // without a question, and then loads.
    TabGrid automatic(fixed, false, false, false, false, true, false);
    EXPECT_TRUE(automatic.loaded);
    EXPECT_NE(ReadTestFile(fixed).find("File \"auto.jpg\""), std::string::npos);

    WritePicture("refused.png", 4, 4);
    const std::string text = RasterTab("gone.png");
    const std::string refused = WriteTestFile("refused.tab", text);
    TabGrid table(refused, false, false, false, false, false, true);
    // A callback that refuses leaves the table unloaded.
    table.ConfirmImageUpdate = [](const std::string&) { return false; };
    table.Load(refused, false);
    EXPECT_FALSE(table.loaded);
    // Without anyone to ask, the table is left as it is.
    TabGrid unasked(refused, false, false, false, false, false, false);
    EXPECT_FALSE(unasked.loaded);
    // Neither the refused nor the unasked load touches the .tab text or makes a _bak copy.
    EXPECT_EQ(ReadTestFile(refused), text);
    EXPECT_FALSE(FileExists(TestFolder() + "refused.tab_bak"));

    // No sibling picture at all: nothing to ask.
    TabGrid lonely(WriteTestFile("lonely.tab", RasterTab("gone.png")), false, false, false, false,
                   false, false);
    EXPECT_FALSE(lonely.loaded);

    // A table the library refuses that names no picture at all is no raster table: a
    // picture beside it is not offered and no backup is made.
    WritePicture("vector.png", 4, 4);
    // Only a fragment naming the table is given, since the reason after the colon comes from the
    // library.
    TestUi().Expect(UiKind::Message, "vector.tab\" cannot be read: ");
    TabGrid vector(WriteTestFile("vector.tab",
                                 "!table\r\n!version 300\r\n\r\nDefinition Table\r\n"
                                 "  Type NATIVE Charset \"Neutral\"\r\n"),
                   false, false, false, false, false, false);
    TestUi().VerifyAndReset();
    EXPECT_FALSE(vector.loaded);
    EXPECT_EQ(vector.rowCount, 0);
    EXPECT_FALSE(FileExists(TestFolder() + "vector.tab_bak"));
}

// A repaired reference that still names no file on reading again (here a picture name
// whose second character is ':', read as a drive path) must not start the repair anew
// without end.
TEST(TabGridLoad, RepairThatDoesNotResolveEndsAfterOneTry) {
    const std::string path = WriteTestFile("drives/d:map.tab", RasterTab("old.png"));
    WritePicture("drives/d:map.png", 4, 4);
    // Automatic repair rewrites the reference once and makes the backup, yet the table stays
    // unloaded because the new name still resolves to no file.
    TabGrid table(path, false, false, false, false, true, false);
    EXPECT_FALSE(table.loaded);
    EXPECT_NE(ReadTestFile(path).find("File \"d:map.png\""), std::string::npos);
    EXPECT_TRUE(FileExists(TestFolder() + "drives/d:map.tab_bak"));
}

}  // namespace

namespace {

// ConBytes builds the file: a header with extents 0..1000 by 0..500, then records of points given
// as three numbers. The final record is the end record and yields no feature, as the one-record
// file below also shows.
TEST(TabGridLoad, ContourFileGivesNumberedPolylinesAndItsExtents) {
    const std::string path =
        WriteTestFile("levels.con", ConBytes(0, 1000, 0, 500)
                                        .Record({{0, 0, 10}, {1000, 500, 10}})
                                        .Record({{10, 10, 20}, {20, 20, 20}, {30, 10, 20}})
                                        .RecordWithCount(0, {})
                                        .bytes());
    TabGrid table(path, true, false, false, false, false, false);
    EXPECT_TRUE(table.loaded);
    EXPECT_TRUE(table.isVector);
    EXPECT_TRUE(table.featuresInList);
    ASSERT_EQ(table.features.size(), 2u);
    // Features are numbered from 1 in their first value, in file order.
    EXPECT_EQ(table.features[0]->Values[0], "1");
    EXPECT_EQ(table.features[1]->Values[0], "2");
    EXPECT_EQ(table.features[1]->Points.size(), 3u);
    // These extents match both the header and the farthest point (1000, 500); the one-record file
    // below shows that they come from the header.
    EXPECT_FLOAT_EQ(table.world[TabGrid::WorldX].Max, 1000);
    EXPECT_FLOAT_EQ(table.world[TabGrid::WorldY].Max, 500);

    // Only the end record: no features, still loaded with the header's extents.
    TabGrid empty(WriteTestFile("one.con", ConBytes(0, 5, 0, 5).Record({{1, 1, 1}}).bytes()), true,
                  false, false, false, false, false);
    EXPECT_TRUE(empty.loaded);
    EXPECT_TRUE(empty.features.empty());
    EXPECT_FLOAT_EQ(empty.world[TabGrid::WorldX].Max, 5);
}

// A .con not in the contour layout falls back to a comma text grid: unloaded and without features,
// yet its cells are readable, cell (1, 1) being the 2 of the second line.
TEST(TabGridLoad, ForeignContourFileIsReadAsTextAndNotLoaded) {
    TabGrid table(WriteTestFile("notes.con", "a,b\n1,2\n"), true, false, false, false, false,
                  false);
    EXPECT_FALSE(table.loaded);
    EXPECT_TRUE(table.features.empty());
    EXPECT_EQ(table.GetCell(1, 1), "2");
}

// The first four lines are the header; each later line gives one point feature from its first two
// values.
TEST(TabGridLoad, PointFileRowsFromTheFifthLineOn) {
    const std::string header = "IPD\nsurvey\nx y\nunits\n";
    TabGrid none(WriteTestFile("none.ipd", header), true, false, false, false, false, false);
    EXPECT_TRUE(none.loaded);
    EXPECT_TRUE(none.features.empty());

    TabGrid two(WriteTestFile("two.ipd", header + "100,200\nabc,7\n"), true, false, false, false,
                false, false);
    EXPECT_TRUE(two.featuresInList);
    ASSERT_EQ(two.features.size(), 2u);
    EXPECT_FLOAT_EQ(two.features[0]->Points[0].x, 100);
    EXPECT_FLOAT_EQ(two.features[0]->Points[0].y, 200);
    // A value that is not a number becomes the null value -99999 instead of failing the load.
    EXPECT_FLOAT_EQ(two.features[1]->Points[0].x, -99999);  // no number
    // All six lines remain rows, including the four header lines, and there are no coordinate
    // columns (xColumn is -1).
    EXPECT_EQ(two.rowCount, 6);
    EXPECT_EQ(two.xColumn, -1);
}

// Records without geometry were left out, so a non-spatial table showed its header only.
TEST(TabGridLoad, RecordsWithoutGeometryAreRowsWithoutCoordinates) {
    struct Case {
        const char* name;
        std::string path;
    };
    // An empty geometry list makes WriteWithOgr write a table with no spatial part.
    ASSERT_TRUE(WriteWithOgr(TestFolder() + "attributes.tab", {"ID", "NAME"},
                             {{"1", "a"}, {"2", "b"}, {"3", "c"}}, {}));
    const Case cases[] = {
        {"non-spatial .tab", TestFolder() + "attributes.tab"},
        {".mif of NONE records",
         WriteMif("attributes", "Columns 2\n  ID Char(5)\n  NAME Char(5)\nData\nNONE\nNONE\nNONE\n",
                  "\"1\",\"a\"\n\"2\",\"b\"\n\"3\",\"c\"\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TabGrid table(c.path, true, false, false, false, false, false);
        ASSERT_TRUE(table.loaded);
        EXPECT_EQ(table.features.size(), 3u);
        // Two fields make 7 columns (2 + the 5 MI_ columns); each record is both a feature and a
        // row, and its MI_X and MI_Y cells are empty.
        ASSERT_EQ(table.rowCount, 4);
        EXPECT_EQ(table.columnCount, 7);
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(table.GetCell(0, r), std::to_string(r));
            EXPECT_EQ(table.GetCell(table.xColumn, r), "");
            EXPECT_EQ(table.GetCell(table.yColumn, r), "");
        }
        EXPECT_EQ(table.GetCell(1, 2), "b");
        // The CSV keeps the empty coordinate cells, hence the comma after 3,c.
        ASSERT_TRUE(table.SaveAsCsv(TestFolder() + "attributes.csv", "", false));
        EXPECT_NE(ReadTestFile(TestFolder() + "attributes.csv").find("3,c,"), std::string::npos);
    }

    // Among features with geometry, the record without keeps its place.
    TabGrid mixed(WriteMif("mixed", "Columns 1\n  NAME Char(5)\nData\nPoint 1 2\nNONE\nPoint 3 4\n",
                           "\"a\"\n\"b\"\n\"c\"\n"),
                  false, false, false, false, false, false);
    ASSERT_EQ(mixed.rowCount, 4);
    // The NONE record keeps row 2 between the points: its name, its id 2, then four empty MI_
    // cells. The extents count only the two points, so the maximum X is 3.
    EXPECT_EQ(mixed.GetLine(2), "b,2,,,,");
    EXPECT_EQ(mixed.GetCell(mixed.xColumn, 3), "3");
    EXPECT_FLOAT_EQ(mixed.world[TabGrid::WorldX].Max, 3);
}

// A table of tables: its records come from the tables it lists. The walk once stopped at
// the first record, whose id lies past 32 bits.
TEST(TabGridLoad, SeamlessTableReadsThroughItsParts) {
    // Two point tables, west holding a and b and east holding c, and a third whose two records
    // name them; the metadata appended to it marks it seamless.
    const std::string folder = TestFolder();
    ASSERT_TRUE(WriteWithOgr(folder + "west.tab", {"NAME"}, {{"a"}, {"b"}},
                             {"POINT (1 1)", "POINT (2 2)"}));
    ASSERT_TRUE(WriteWithOgr(folder + "east.tab", {"NAME"}, {{"c"}}, {"POINT (11 1)"}));
    ASSERT_TRUE(
        WriteWithOgr(folder + "seamless.tab", {"Table", "Description"},
                     {{"west.tab", "west"}, {"east.tab", "east"}},
                     {"POLYGON ((0 0,0 5,5 5,5 0,0 0))", "POLYGON ((10 0,10 5,15 5,15 0,10 0))"}));
    WriteTestFile("seamless.tab",
                  ReadTestFile(folder + "seamless.tab") +
                      "begin_metadata\n\"\\IsSeamless\" = \"TRUE\"\nend_metadata\n");
    TabGrid table(folder + "seamless.tab", false, false, false, false, false, false);
    ASSERT_TRUE(table.isVector);
    // 4 rows: the header and the 3 records of both parts together, under the parts' NAME field
    // with no Table or Description column.
    ASSERT_EQ(table.rowCount, 4);
    EXPECT_EQ(table.GetLine(0), "NAME,MI_ID,MI_X,MI_Y,MI_part,MI_vert");
    // Names and ids in reading order; the coordinates as the parts' bounds store them.
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(table.GetCell(0, r), std::string(1, static_cast<char>('a' + r - 1)));
        EXPECT_EQ(table.GetCell(1, r), std::to_string(r));
    }
    ASSERT_EQ(table.features.size(), 3u);
    // The maximum X of about 11 is the point in east.tab.
    EXPECT_NEAR(table.world[TabGrid::WorldX].Max, 11, 0.05);
    {
        // An id read before any walk has reached it, and a walk after that.
        MitabTablePtr handle(mitab_c_open((folder + "seamless.tab").c_str()));
        ASSERT_TRUE(handle);
        // Reading id 3 before any walk must reach the record held in east.tab, and id 4, past the
        // last record, gives null.
        MitabFeature* third = mitab_c_read_feature(handle.get(), 3);
        ASSERT_NE(third, nullptr);
        EXPECT_STREQ(mitab_c_get_field_as_string(third, 0), "c");
        EXPECT_EQ(mitab_c_read_feature(handle.get(), 4), nullptr);
        std::vector<int> ids;
        // next_feature_id starts from -1 and returns -1 after the last id.
        for (int id = mitab_c_next_feature_id(handle.get(), -1); id != -1;
             id = mitab_c_next_feature_id(handle.get(), id))
            ids.push_back(id);
        EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    }

    // A listed table that is gone ends the reading there, and the user is told.
    for (const char* ext : {".tab", ".dat", ".map", ".id"})
        ASSERT_TRUE(std::filesystem::remove(folder + "east" + ext));
    // With every file of east.tab removed, only west's 2 records are read, giving 3 rows and one
    // message that names the missing table.
    TestUi().Expect(UiKind::Message, "was read only in part (2 records)");
    TabGrid part(folder + "seamless.tab", false, false, false, false, false, false);
    EXPECT_EQ(part.rowCount, 3);
    ASSERT_EQ(TestUi().Texts(UiKind::Message).size(), 1u);
    EXPECT_NE(TestUi().Texts(UiKind::Message)[0].find("east.tab"), std::string::npos);
    TestUi().VerifyAndReset();
}

// A MapInfo table the library refuses once showed as lines of its own text, without a word.
TEST(TabGridLoad, UnreadableMapInfoTableSaysWhyAndLoadsNothing) {
    ASSERT_TRUE(WriteWithOgr(TestFolder() + "counts.tab", {"NAME", "COUNT"}, {{"a", "1"}},
                             {"POINT (1 1)"}));
    // OGR wrote COUNT as Char (40); the 15 characters of that clause are replaced with a LargeInt
    // field, which the library refuses.
    std::string tab = ReadTestFile(TestFolder() + "counts.tab");
    const std::size_t field = tab.find("COUNT Char (40)");
    ASSERT_NE(field, std::string::npos);
    tab.replace(field, 15, "COUNT LargeInt");
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {".tab with a LargeInt field", WriteTestFile("counts.tab", tab)},
        {".mif with a LargeInt field",
         WriteMif("counts", "Columns 1\n  COUNT LargeInt\nData\nPoint 1 2\n", "12345678901\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestUi().Expect(UiKind::Message, "\" cannot be read: ");
        TabGrid table(c.path, false, false, false, false, false, false);
        // A refused table is not loaded and has 0 rows and 0 columns, unlike the -1 columns of a
        // missing file.
        EXPECT_FALSE(table.loaded);
        EXPECT_FALSE(table.isVector);
        EXPECT_EQ(table.rowCount, 0);
        EXPECT_EQ(table.columnCount, 0);
        ASSERT_EQ(TestUi().Texts(UiKind::Message).size(), 1u);
        // The library's own reason.
        EXPECT_NE(TestUi().Texts(UiKind::Message)[0].find("field definition"), std::string::npos)
            << TestUi().Texts(UiKind::Message)[0];
        TestUi().VerifyAndReset();
    }

    // Tab-delimited text named .tab is a text table, as it always was.
    TabGrid text(WriteTestFile("list.tab", "a\tb\n1\t2\n"), false, false, true, false, false,
                 false);
    EXPECT_FALSE(text.isVector);
    EXPECT_EQ(text.rowCount, 2);
    EXPECT_EQ(text.GetCell(1, 1), "2");
}

// Every cell of a table, each cell and each row closed by a mark of its own (FNV-1a, 64 bits).
std::uint64_t CellsDigest(const TabGrid& table) {
    // The FNV-1a 64-bit offset basis and prime.
    constexpr std::uint64_t kOffset = 14695981039346656037ull;
    constexpr std::uint64_t kPrime = 1099511628211ull;
    constexpr unsigned char kCellEnd = 0xFF;
    std::uint64_t digest = kOffset;
    const auto add = [&digest](std::string_view text) {
        for (const char c : text)
            digest = (digest ^ static_cast<unsigned char>(c)) * kPrime;
        digest = (digest ^ kCellEnd) * kPrime;
    };
    for (int r = 0; r < table.rowCount; ++r) {
        for (int c = 0; c < table.rows[r].Count(); ++c)
            add(table.rows[r][c]);
        add("\n");
    }
    return digest;
}

// The real tables read as they did before a comma file could be read by the comma alone,
// cell for cell: the rule leaves blank-separated files, lists of other widths and files with
// comment lines alone. The one change is a comma file whose names hold blanks, and it is the
// mend: its seven names now stand over its seven columns (they were twelve cells).
TEST(TabGridLoad, RealTablesReadCellForCellAsBefore) {
    struct Case {
        const char* file;
        int columns;
        int rows;
        std::uint64_t digest;
    };
    // Each case gives the file under the real data folder, its expected column and row counts, and
    // the digest of its cells.
    const Case cases[] = {
        {"csv/sample_point_gravity.csv", 12, 53, 0x21baf66fc02de10c},
        {"csv/grid.csv", 3, 400, 0x0efae2c0cad2e4e7},
        {"csv/header_with_line_break.csv", 7, 4, 0x69abca5139dd6801},
        {"csv/csv_with_utf8_bom.csv", 7, 3, 0xc80d5523ed099c97},
        {"csv/MET_TEM_coordinates.txt", 7, 26, 0x9c905dbbbfd8c97e},
        {"las/sample_2.0.las", 8, 5, 0x8ed51f9bb0dafc9e},
        {"las/sample_2.0_wrapped.las", 36, 4, 0x0dc928627aab1341},
        {"las/sample_2.0_minimal.las", 8, 4, 0x611605f08826e732},
        {"las/6038187_v1.2_short.las", 9, 123, 0x06dc5150d4d55ba6},
        {"las/skip_data_section_comments.las", 6, 6, 0x9a9c7939b731228e},
        {"las/1001178549.las", 27, 7, 0x8f1873c336ff9cef},
        {"gdf/Example_Gravity_Springfield_1989.dat", 13, 57, 0x4e97c70d9e080b93},
        {"gdf/Example_Mag_Gondwana_200Ma.dat", 18, 255, 0x6e43322961670934},
        {"gdf/Example_GroundMag_Bedrock_6000BC.dat", 10, 304, 0x846c1f049acf4b06},
        {"gdf/AusAEM_02_NT&WA_AEM_Tranche1_GA_vsum_inversion.dat", 188, 101, 0x37ddf387fcee8814},
        {"tem/met1_txt.tem", 12, 40, 0x2ff127a2277092a3},
        {"mitab/small.mif", 12, 3, 0x7960d45b345cd6b0},
        {"mitab/utf8.mif", 10, 4, 0x06d046b4e05d3d9f},
        {"mitab/all_geoms.mif", 5, 22, 0xaca2d68b61a99c42},
        {"mitab/polygon_without_index.tab", 21, 5, 0xc86c3a06de924b39},
    };
    // The cases must match RealTableFiles in number, so a real table added without a case fails
    // here.
    ASSERT_EQ(std::size(cases), RealTableFiles().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::unique_ptr<TabGrid> table = LoadRealTable(c.file);
        EXPECT_EQ(table->columnCount, c.columns);
        EXPECT_EQ(table->rowCount, c.rows);
        EXPECT_EQ(CellsDigest(*table), c.digest);
    }
}

}  // namespace
