/*
 * Checks TabGrid::SaveCopy, which writes a .tab copy of a vector table. ReadCopy reopens the
 * written file through the mitab C API. It gathers the coordinate system and field names and
 * types, plus each feature's type, parts, vertices, pen and symbol colours and field values, and
 * the tests compare these with the source. The cases are a hand-written MIF, a real sample with
 * quoted texts, a single point and precise map coordinates. The tests also check refusals: copying
 * onto the table's own file and copying a non-vector text file. Tables without columns are checked
 * too.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestEnvironment.h"
#include "mapinfo/TabGrid.h"
#include "mitab/mitab_c.h"
#include "platform/core/FileSystem.h"

namespace {

struct CopiedFeature {
    int type = 0;
    int parts = 0;
    // Part boundaries are lost in this list; parts keeps only their number.
    std::vector<std::pair<double, double>> vertices;  // of every part in turn
    int penColour = 0;
    int symbolColour = 0;
    std::vector<std::string> values;
    double x0 = 0.0;
    // x0 and y0 hold the first vertex of part 0.
    double y0 = 0.0;
};

struct CopiedTable {
    bool opened = false;
    std::string coordSys;
    std::vector<std::string> names;
    std::vector<int> types;
    std::vector<CopiedFeature> features;
};

// If the file does not open, the result has opened false and no contents.
CopiedTable ReadCopy(const std::string& path) {
    CopiedTable result;
    MitabTable* table = mitab_c_open(path.c_str());
    if (!table)
        return result;
    result.opened = true;
    result.coordSys = mitab_c_get_extended_mif_coordsys(table);
    const int fields = mitab_c_get_field_count(table);
    for (int i = 0; i < fields; ++i) {
        result.names.emplace_back(mitab_c_get_field_name(table, i));
        result.types.push_back(mitab_c_get_field_type(table, i));
    }
    // Iteration starts with −1 and stops when the next id is −1.
    for (int id = mitab_c_next_feature_id(table, -1); id != -1;
         id = mitab_c_next_feature_id(table, id)) {
        MitabFeature* feature = mitab_c_read_feature(table, id);
        CopiedFeature copied;
        copied.type = mitab_c_get_type(feature);
        copied.parts = mitab_c_get_parts(feature);
        for (int part = 0; part < copied.parts; ++part)
            for (int v = 0; v < mitab_c_get_vertex_count(feature, part); ++v)
                copied.vertices.emplace_back(mitab_c_get_vertex_x(feature, part, v),
                                             mitab_c_get_vertex_y(feature, part, v));
        copied.penColour = mitab_c_get_pen_color(feature);
        copied.symbolColour = mitab_c_get_symbol_color(feature);
        // Values are read as strings, so number formatting is compared too.
        for (int i = 0; i < fields; ++i)
            copied.values.emplace_back(mitab_c_get_field_as_string(feature, i));
        // The first vertex of part 0 is read separately, for the position checks.
        copied.x0 = mitab_c_get_vertex_x(feature, 0, 0);
        copied.y0 = mitab_c_get_vertex_y(feature, 0, 0);
        result.features.push_back(copied);
    }
    mitab_c_close(table);
    return result;
}

TEST(TabGridCopy, CopiesFieldsValuesGeometryStylesAndProjection) {
    // The .mid rows give the field values of the three .mif features, in order.
    WriteTestFile("source.mid", "\"road\",7,1.25\n\"well\",8,-2.5\n\"lake\",9,0\n");
    const std::string source = WriteTestFile(
        "source.mif",
        "Version 300\nCharset \"Neutral\"\nDelimiter \",\"\n"
        "CoordSys Earth Projection 8, 33, \"m\", 135, 0, 0.9996, 500000, 10000000\n"
        "Columns 3\n  Name Char(10)\n  Id Integer\n  Depth Decimal(8,2)\nData\n"
        "Pline Multiple 2\n  2\n500000 7000000\n500100 7000100\n  2\n500200 7000000\n"
        "500300 7000050\n  Pen (2,2,255)\n"
        "Point 500050 7000020\n  Symbol (35,16711680,12,\"Map Symbols\",0,0)\n"
        "Region 1\n  4\n500000 7000000\n500010 7000000\n500010 7000010\n500000 7000000\n");
    TabGrid table(source, false, false, false, false, false, false);
    ASSERT_TRUE(table.isVector);
    const std::string destination = TestFolder() + "source_Copy.tab";
    // The copy is written beside the source under a new name.
    ASSERT_TRUE(table.SaveCopy(destination));

    const CopiedTable copy = ReadCopy(destination);
    ASSERT_TRUE(copy.opened);
    // The coordinate system comes back exactly as the source spelt it.
    EXPECT_EQ(copy.coordSys,
              "CoordSys Earth Projection 8, 33, \"m\", 135, 0, 0.9996, 500000, 10000000");
    EXPECT_EQ(copy.names, (std::vector<std::string>{"Name", "Id", "Depth"}));
    EXPECT_EQ(copy.types, (std::vector<int>{kMitabChar, kMitabInteger, kMitabDecimal}));
    ASSERT_EQ(copy.features.size(), 3u);
    EXPECT_EQ(copy.features[0].values, (std::vector<std::string>{"road", "7", "1.25"}));
    // Decimal(8,2) writes two decimals, so the source's −2.5 reads back as "-2.50".
    EXPECT_EQ(copy.features[1].values, (std::vector<std::string>{"well", "8", "-2.50"}));
    EXPECT_EQ(copy.features[0].type, kMitabPolyline);
    EXPECT_EQ(copy.features[0].parts, 2);
    // Pen (2,2,255) gives the colour 255, which is 0x0000FF. The symbol's 16711680 is 0xFF0000.
    EXPECT_EQ(copy.features[0].penColour, 0x0000FF);
    EXPECT_EQ(copy.features[1].type, kMitabFontPoint);
    EXPECT_EQ(copy.features[1].symbolColour, 0xFF0000);
    EXPECT_EQ(copy.features[2].type, kMitabRegion);
    // Extreme vertices keep their places: the bounds leave room around the data.
    EXPECT_NEAR(copy.features[0].x0, 500000, 1e-3);
    EXPECT_NEAR(copy.features[0].y0, 7000000, 1e-3);
}

TEST(TabGridCopy, RealTableCopiesItsQuotedTexts) {
    // The real sample holds texts with a leading blank and doubled quotes.
    const std::string source = TestFolder() + "small.mif";
    // The sample's .mif and .mid are copied into the test folder, where the copy is also written.
    for (const char* extension : {".mif", ".mid"})
        WriteTestFile(std::string("small") + extension,
                      ReadTestFile(RealDataPath(std::string("mitab/small") + extension)));
    TabGrid table(source, false, false, false, false, false, false);
    ASSERT_EQ(table.features.size(), 2u);
    ASSERT_TRUE(table.SaveCopy(TestFolder() + "small_Copy.tab"));
    const CopiedTable copy = ReadCopy(TestFolder() + "small_Copy.tab");
    ASSERT_EQ(copy.features.size(), 2u);
    ASSERT_EQ(copy.names.size(), 7u);
    // The leading blank survives, and the doubled quotes of the source come back as single quotes.
    EXPECT_EQ(copy.features[0].values[0], " S. 11th St.");
    EXPECT_EQ(copy.features[1].values[2], "Guarino \"Chucky\" Sandra");
    EXPECT_EQ(copy.features[1].values[6], "232");
    EXPECT_NEAR(copy.features[1].x0, 407128.974, 1e-3);
}

TEST(TabGridCopy, SinglePointSurvivesAndBadRequestsAreRefused) {
    WriteTestFile("one.mid", "\"here\"\n");
    const std::string source = WriteTestFile(
        "one.mif",
        "Version 300\nCharset \"Neutral\"\nDelimiter \",\"\n"
        "CoordSys Earth Projection 1, 104\nColumns 1\n  Name Char(10)\nData\nPoint 151 -31\n");
    TabGrid table(source, false, false, false, false, false, false);
    // This single point in a longitude/latitude system (Projection 1) must keep its exact place.
    ASSERT_TRUE(table.SaveCopy(TestFolder() + "one_Copy.tab"));
    const CopiedTable copy = ReadCopy(TestFolder() + "one_Copy.tab");
    ASSERT_EQ(copy.features.size(), 1u);
    EXPECT_NEAR(copy.features[0].x0, 151, 1e-6);
    EXPECT_NEAR(copy.features[0].y0, -31, 1e-6);

    // In map coordinates the copy keeps the source's own double coordinates: bounds made
    // from single-precision extents would not hold them and MapInfo would move the point
    // onto its bounds.
    WriteTestFile("mga.mid", "\"there\"\n");
    const std::string mga =
        WriteTestFile("mga.mif",
                      "Version 300\nCharset \"Neutral\"\nDelimiter \",\"\n"
                      "CoordSys Earth Projection 8, 33, \"m\", 135, 0, 0.9996, 500000, 10000000\n"
                      "Columns 1\n  Name Char(10)\nData\nPoint 500000.123 7000000.456\n");
    TabGrid mgaTable(mga, false, false, false, false, false, false);
    ASSERT_TRUE(mgaTable.SaveCopy(TestFolder() + "mga_Copy.tab"));
    const CopiedTable mgaCopy = ReadCopy(TestFolder() + "mga_Copy.tab");
    ASSERT_EQ(mgaCopy.features.size(), 1u);
    EXPECT_NEAR(mgaCopy.features[0].x0, 500000.123, 1e-6);
    EXPECT_NEAR(mgaCopy.features[0].y0, 7000000.456, 1e-6);

    // Onto its own source: creating would delete what is being copied.
    ASSERT_TRUE(table.SaveCopy(TestFolder() + "one.tab"));
    TabGrid tab(TestFolder() + "one.tab", false, false, false, false, false, false);
    // Status converts to false when the copy is refused.
    const Status self = tab.SaveCopy(TestFolder() + "one.tab");
    EXPECT_FALSE(self);
    EXPECT_EQ(ReadCopy(TestFolder() + "one.tab").features.size(), 1u);

    // A plain CSV is not a vector table. The copy is refused and no file is created.
    TabGrid text(WriteTestFile("plain.csv", "a,b\n"), false, false, false, false, false, false);
    EXPECT_FALSE(text.SaveCopy(TestFolder() + "plain_Copy.tab"));
    EXPECT_FALSE(FileExists(TestFolder() + "plain_Copy.tab"));
}

// All vertices of all features, in feature order and then part order.
std::vector<std::pair<double, double>> AllVertices(const CopiedTable& table) {
    std::vector<std::pair<double, double>> all;
    for (const CopiedFeature& feature : table.features)
        all.insert(all.end(), feature.vertices.begin(), feature.vertices.end());
    return all;
}

// A table without columns once lost every geometry in its copy while success was reported.
TEST(TabGridCopy, TableWithoutColumnsKeepsGeometryAndStyle) {
    struct Case {
        const char* name;
        std::string path;
        // Features that map one to one: the writer stores a multipoint and the members of
        // a collection as features of their own, so those come after.
        std::size_t oneToOne;
    } cases[] = {{"points", FixturePath("fuzz/copy_no_columns.mif"), 2},
                 {"all_geoms", RealDataPath("mitab/all_geoms.mif"), 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TabGrid table(c.path, false, false, false, false, false, false);
        ASSERT_TRUE(table.isVector);
        // The source is read through mitab as well, so both sides are gathered the same way.
        const CopiedTable source = ReadCopy(c.path);
        ASSERT_GE(source.features.size(), c.oneToOne);
        const std::string destination = TestFolder() + c.name + "_Copy.tab";
        const Status saved = table.SaveCopy(destination);
        ASSERT_TRUE(saved) << saved.message();
        const CopiedTable copy = ReadCopy(destination);
        // The copy may hold more features than the source, because multipoints and collections
        // split into several.
        ASSERT_GE(copy.features.size(), source.features.size());
        // The copy keeps every vertex in order, to the precision of its integer grid.
        const auto copied = AllVertices(copy);
        const auto original = AllVertices(source);
        // Even when the features split, the total vertex count and order must match.
        ASSERT_EQ(copied.size(), original.size());
        for (std::size_t i = 0; i < copied.size(); ++i) {
            EXPECT_NEAR(copied[i].first, original[i].first, 1e-6) << i;
            EXPECT_NEAR(copied[i].second, original[i].second, 1e-6) << i;
        }
        // No feature in the copy may be left without vertices.
        for (const CopiedFeature& feature : copy.features)
            EXPECT_FALSE(feature.vertices.empty());
        // Only the features that map one to one are compared field by field.
        for (std::size_t i = 0; i < c.oneToOne; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(copy.features[i].type, source.features[i].type);
            EXPECT_EQ(copy.features[i].parts, source.features[i].parts);
            EXPECT_EQ(copy.features[i].penColour, source.features[i].penColour);
            EXPECT_EQ(copy.features[i].symbolColour, source.features[i].symbolColour);
        }
    }
}

}  // namespace
