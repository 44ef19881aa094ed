/*
 * Tests the MITAB writer by building POLYGON features in memory, writing them with WriteTab or
 * WritePointTab, and reading the result back two ways: through OGR with ReadWithOgr and through
 * the mitab_c interface. Field and AddFeature build the schema and the features. Each test writes
 * into TestFolder() and checks some of the following: header bytes, field names and types, values,
 * geometry kinds, styles and vertex coordinates. The failure tests expect a false Status with a
 * message, and they expect any earlier table at the same path to keep every byte, even when a
 * FileSizeLimit is in force during the write.
 */
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "OgrTable.h"
#include "TestEnvironment.h"
#include "mapinfo/MITAB.h"
#include "mapinfo/TabGrid.h"
#include "mitab/mitab_c.h"
#include "platform/core/FileSystem.h"

namespace {

// Builds a FieldType by value. Width and precision default to 0; the header test shows a zero
// width turning into Char (254) for type 1 and into Decimal (2, 0) for type 4.
FieldType Field(const std::string& name, int type, int width = 0, int precision = 0) {
    FieldType field;
    field.name = name;
    field.type = type;
    field.width = width;
    field.precision = precision;
    return field;
}

// Appends a new POLYGON to writer.features and returns a reference that stays valid only while the
// vector keeps that unique_ptr. The first test reads a closed four-vertex outline back as a
// region, two open vertices as a polyline and one vertex as a font point. Values go in field
// order, one string per field.
POLYGON& AddFeature(MITAB& writer, std::vector<std::pair<double, double>> vertices,
                    std::vector<std::string> values, TColor colour = 0, int penWidth = 1) {
    auto polygon = std::make_unique<POLYGON>();
    for (const auto& [x, y] : vertices)
        polygon->AddPoint(x, y);
    for (const std::string& value : values)
        polygon->Values.Add(value);
    polygon->Colour = colour;
    polygon->PenWidth = penWidth;
    writer.features.push_back(std::move(polygon));
    return *writer.features.back();
}

// The expected header shows the name Length km.1 made legal as Length_km_1. Type codes 1, 5, 4 and
// 2 come out as Char, Float, Decimal and Integer, and the version written here is 300.
TEST(MITAB, WriteTabRoundTripsFieldsValuesGeometryAndProjection) {
    MITAB writer;
    EXPECT_FALSE(writer.rowPerVertex);
    EXPECT_FALSE(writer.showCoordSys);
    EXPECT_FALSE(writer.clearBackground);
    writer.CoordSys = "CoordSys Earth Projection 8, 33, \"m\", 135, 0, 0.9996, 500000, 10000000";
    writer.Fields = {Field("Line", 1, 20), Field("Length km.1", 5), Field("Value", 4, 12, 3),
                     Field("Count", 2)};
    AddFeature(writer, {{500000, 7000000}, {500100, 7000000}, {500100, 7000100}, {500000, 7000000}},
               {"L1", "0.3", "3.14159", "4"}, 0x0000FF, 3);
    AddFeature(writer, {{500000, 7000000}, {500200, 7000050}}, {"L2", "0.2", "-2.5", "5"});
    AddFeature(writer, {{500300, 7000200}}, {"P1", "0", "1", "6"}, 0x00FF00, 4);

    const std::string path = TestFolder() + "out.tab";
    ASSERT_TRUE(writer.WriteTab(path));

    // The header text the writer leaves, byte for byte.
    EXPECT_EQ(ReadTestFile(path),
              "!table\r\n!version 300\r\n!charset Neutral\r\n\r\nDefinition Table\r\n"
              "  Type NATIVE Charset \"Neutral\"\r\n  Fields 4\r\n"
              "    Line Char (20) ;\r\n    Length_km_1 Float ;\r\n"
              "    Value Decimal (12, 3) ;\r\n    Count Integer ;\r\n");

    const OgrTable ogr = ReadWithOgr(path);
    ASSERT_TRUE(ogr.opened);
    EXPECT_EQ(ogr.names, (std::vector<std::string>{"Line", "Length_km_1", "Value", "Count"}));
    EXPECT_EQ(ogr.types, (std::vector<OGRFieldType>{OFTString, OFTReal, OFTReal, OFTInteger}));
    EXPECT_EQ(ogr.widths[0], 20);
    EXPECT_EQ(ogr.widths[2], 12);
    ASSERT_EQ(ogr.values.size(), 3u);
    // 3.14159 in a Decimal (12, 3) field reads back rounded to three places, 3.142.
    EXPECT_EQ(ogr.values[0], (std::vector<std::string>{"L1", "0.3", "3.142", "4"}));
    EXPECT_EQ(ogr.values[2][0], "P1");
    EXPECT_EQ(ogr.geometries,
              (std::vector<OGRwkbGeometryType>{wkbPolygon, wkbLineString, wkbPoint}));
    EXPECT_NE(ogr.styles[2].find("font-sym-35"), std::string::npos);
    EXPECT_NE(ogr.styles[2].find("Map Symbols"), std::string::npos);

    // Through the interface: types, projection, and the colour as stored (red in the low
    // byte goes out unswapped).
    MitabTable* table = mitab_c_open(path.c_str());
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(mitab_c_get_extended_mif_coordsys(table),
                 "CoordSys Earth Projection 8, 33, \"m\", 135, 0, 0.9996, 500000, 10000000");
    // Ids are walked by passing -1 for the first feature and then chaining each returned id, so
    // the third feature takes two chained calls.
    const int first = mitab_c_next_feature_id(table, -1);
    MitabFeature* region = mitab_c_read_feature(table, first);
    EXPECT_EQ(mitab_c_get_type(region), kMitabRegion);
    EXPECT_EQ(mitab_c_get_pen_color(region), 0x0000FF);
    EXPECT_EQ(mitab_c_get_pen_width(region), 3);
    // Vertex 1 of part 0 is the second outline point, (500100, 7000000).
    EXPECT_DOUBLE_EQ(mitab_c_get_vertex_x(region, 0, 1), 500100);
    MitabFeature* line = mitab_c_read_feature(table, mitab_c_next_feature_id(table, first));
    EXPECT_EQ(mitab_c_get_type(line), kMitabPolyline);
    const int last = mitab_c_next_feature_id(table, mitab_c_next_feature_id(table, first));
    MitabFeature* point = mitab_c_read_feature(table, last);
    EXPECT_EQ(mitab_c_get_type(point), kMitabFontPoint);
    EXPECT_EQ(mitab_c_get_symbol_color(point), 0x00FF00);
    mitab_c_close(table);
}

// Type codes 3, 7 and 9 come out as Integer, Char (1) and DateTime, and the version becomes 900. A
// repeated name gets the suffix _1. The leading digit of 2abc is replaced, giving _abc.
TEST(MITAB, HeaderDescribesTheFieldsTheTableReallyHolds) {
    MITAB writer;
    writer.CoordSys = "CoordSys NonEarth Units \"m\"";
    writer.Fields = {Field("Small", 3),     Field("Flag", 7), Field("Text", 1, 0),
                     Field("Dec", 4, 0, 3), Field("dup", 2),  Field("dup", 2),
                     Field("2abc", 1, 5),   Field("When", 9)};
    AddFeature(writer, {{1, 1}, {2, 2}},
               {"7", "T", "x", "1.5", "1", "2", "abc", "2020/01/31 10:20:30"});
    const std::string path = TestFolder() + "kinds.tab";
    ASSERT_TRUE(writer.WriteTab(path));
    EXPECT_EQ(ReadTestFile(path),
              "!table\r\n!version 900\r\n!charset Neutral\r\n\r\nDefinition Table\r\n"
              "  Type NATIVE Charset \"Neutral\"\r\n  Fields 8\r\n"
              "    Small Integer ;\r\n    Flag Char (1) ;\r\n    Text Char (254) ;\r\n"
              "    Dec Decimal (2, 0) ;\r\n    dup Integer ;\r\n    dup_1 Integer ;\r\n"
              "    _abc Char (5) ;\r\n    When DateTime ;\r\n");
    const OgrTable ogr = ReadWithOgr(path);
    ASSERT_TRUE(ogr.opened);
    EXPECT_EQ(ogr.names, (std::vector<std::string>{"Small", "Flag", "Text", "Dec", "dup", "dup_1",
                                                   "_abc", "When"}));
    ASSERT_EQ(ogr.values.size(), 1u);
    EXPECT_EQ(ogr.values[0][0], "7");
    EXPECT_EQ(ogr.values[0][1], "T");
    EXPECT_EQ(ogr.values[0][6], "abc");
}

// Every failing writer below targets keep.tab, which must stay byte-equal to the header captured
// right after the first successful write.
TEST(MITAB, FailuresAreReportedAndLeaveTheOldTable) {
    const std::string path = TestFolder() + "keep.tab";
    MITAB first;
    first.Fields = {Field("Name", 1, 10)};
    AddFeature(first, {{0, 0}, {1, 1}}, {"first"});
    ASSERT_TRUE(first.WriteTab(path));
    const std::string header = ReadTestFile(path);

    // A clause the projection library refuses: nothing is created, no header written.
    MITAB badClause;
    // A clause with no projection parameters. The message must name CoordSys, and WritePointTab
    // must refuse the same clause.
    badClause.CoordSys = "  CoordSys Earth Projection ";
    AddFeature(badClause, {{0, 0}}, {});
    const Status refused = badClause.WriteTab(path);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.message().find("CoordSys"), std::string::npos);
    EXPECT_FALSE(badClause.WritePointTab(path));
    EXPECT_EQ(ReadTestFile(path), header);
    // No file may remain at the table path with _alt.tab appended to it.
    EXPECT_FALSE(FileExists(path + "_alt.tab"));

    // A field without a type is refused before anything is touched.
    MITAB untyped;
    // Type 0 is refused, and the earlier table must still open through OGR afterwards.
    untyped.Fields = {Field("dummy", 0)};
    EXPECT_FALSE(untyped.WriteTab(path));
    EXPECT_TRUE(ReadWithOgr(path).opened);

    // A feature the table cannot hold (a region of one repeated vertex) is reported; the
    // others are written.
    MITAB degenerate;
    AddFeature(degenerate, {{1, 1}, {1, 1}}, {});
    AddFeature(degenerate, {{1, 1}, {2, 2}}, {});
    const Status partial = degenerate.WriteTab(TestFolder() + "partial.tab");
    EXPECT_FALSE(partial);
    // The message counts the rejected features, here one, and names the target path; OGR still
    // finds the one feature that was written.
    EXPECT_EQ(partial.message(),
              "1 features could not be written to " + TestFolder() + "partial.tab");
    EXPECT_EQ(ReadWithOgr(TestFolder() + "partial.tab").geometries.size(), 1u);

    // A path where no table can be made.
    MITAB nowhere;
    // The folder does not exist, so the table cannot be created there.
    EXPECT_FALSE(nowhere.WriteTab(TestFolder() + "no/such/folder/x.tab"));
}

// The first pass writes two rows and the second pass writes one. A reader that met leftovers of
// the old table would see more than one row or the value old.
TEST(MITAB, OverwritingATableLeavesOneThatOpens) {
    const std::string path = TestFolder() + "twice.tab";
    for (const char* name : {"old", "new"}) {
        MITAB writer;
        writer.Fields = {Field("Name", 1, 10)};
        AddFeature(writer, {{0, 0}, {1, 1}}, {name});
        if (std::strcmp(name, "old") == 0)
            AddFeature(writer, {{2, 2}, {3, 3}}, {"extra"});
        ASSERT_TRUE(writer.WriteTab(path));
    }
    const OgrTable ogr = ReadWithOgr(path);
    ASSERT_TRUE(ogr.opened);
    ASSERT_EQ(ogr.values.size(), 1u);
    EXPECT_EQ(ogr.values[0][0], "new");
}

TEST(MITAB, SinglePointsAndEmptyListsGetUsableBounds) {
    MITAB point;
    // 151.25 and -31.5 are exact in float, so the 1e-6 tolerance checks that the stored bounds did
    // not move the point.
    AddFeature(point, {{151.25f, -31.5f}}, {});
    const std::string path = TestFolder() + "point.tab";
    ASSERT_TRUE(point.WriteTab(path));
    MitabTable* table = mitab_c_open(path.c_str());
    ASSERT_NE(table, nullptr);
    MitabFeature* feature = mitab_c_read_feature(table, mitab_c_next_feature_id(table, -1));
    // Not pulled onto the bounds: they hold the point with room to spare.
    EXPECT_NEAR(mitab_c_get_vertex_x(feature, 0, 0), 151.25, 1e-6);
    EXPECT_NEAR(mitab_c_get_vertex_y(feature, 0, 0), -31.5, 1e-6);
    mitab_c_close(table);

    // A table without fields gets one from the library; the header must list it.
    EXPECT_NE(ReadTestFile(path).find("  Fields 1\r\n    FID Integer ;\r\n"), std::string::npos);

    // The same in map coordinates, where a float has no room for the 0.0001 of a single
    // value: the bounds must still hold the point (a single point, or a north-south line).
    MITAB mapPoint;
    // 500000.25 and 7000000.5 are also exact in float, so any error seen on reading comes from the
    // table's bounds and not from the input.
    AddFeature(mapPoint, {{500000.25f, 7000000.5f}}, {});
    // Both vertices share one x, so this line has a zero-width x extent, the same as the single
    // point.
    AddFeature(mapPoint, {{500000.25f, 7000000.5f}, {500000.25f, 7000100.5f}}, {});
    const std::string mapPath = TestFolder() + "mappoint.tab";
    ASSERT_TRUE(mapPoint.WriteTab(mapPath));
    table = mitab_c_open(mapPath.c_str());
    ASSERT_NE(table, nullptr);
    feature = mitab_c_read_feature(table, mitab_c_next_feature_id(table, -1));
    EXPECT_NEAR(mitab_c_get_vertex_x(feature, 0, 0), 500000.25, 1e-6);
    EXPECT_NEAR(mitab_c_get_vertex_y(feature, 0, 0), 7000000.5, 1e-6);
    mitab_c_close(table);

    // A table with fields but no features must still be written and must open.
    MITAB empty;
    empty.Fields = {Field("Name", 1, 10)};
    ASSERT_TRUE(empty.WriteTab(TestFolder() + "empty.tab"));
    EXPECT_TRUE(ReadWithOgr(TestFolder() + "empty.tab").opened);
}

// The test expects WritePointTab to keep only the first vertex of each feature, so (10, 20) stands
// for the two-vertex feature and (30, 40) is dropped.
TEST(MITAB, PointTablesWriteEachFirstVertexAsALargerSymbol) {
    MITAB writer;
    writer.Fields = {Field("Id", 2), Field("Value", 4, 12, 3)};
    AddFeature(writer, {{10, 20}, {30, 40}}, {"1", "2.5"}, 0x0000FF, 1);
    AddFeature(writer, {{50, 60}}, {"2", "7.25"});
    const std::string path = TestFolder() + "points.tab";
    ASSERT_TRUE(writer.WritePointTab(path));
    const OgrTable ogr = ReadWithOgr(path);
    ASSERT_TRUE(ogr.opened);
    EXPECT_EQ(ogr.geometries, (std::vector<OGRwkbGeometryType>{wkbPoint, wkbPoint}));
    // 7.25 in a Decimal (12, 3) field reads back padded to 7.250.
    EXPECT_EQ(ogr.values[1], (std::vector<std::string>{"2", "7.250"}));
    // The first symbol's OGR style must carry a size of 6 pt; the style is printed if it does not.
    EXPECT_NE(ogr.styles[0].find("s:6pt"), std::string::npos) << ogr.styles[0];
    MitabTable* table = mitab_c_open(path.c_str());
    MitabFeature* first = mitab_c_read_feature(table, mitab_c_next_feature_id(table, -1));
    EXPECT_DOUBLE_EQ(mitab_c_get_vertex_x(first, 0, 0), 10);
    EXPECT_DOUBLE_EQ(mitab_c_get_vertex_y(first, 0, 0), 20);
    mitab_c_close(table);
    EXPECT_FALSE(FileExists(path + "_alt.tab"));
}

// Northings past 8,400,000 m: a float keeps only half metres there, a double keeps far
// below the millimetre that must survive.
using Vertices = std::vector<std::pair<double, double>>;
// Three vertices whose millimetres are checked within 1e-3 after each kind of write.
const Vertices kNorthernOutline = {
    {512345.678, 8412345.261}, {512401.003, 8412399.987}, {512455.555, 8412344.444}};

// Stops the case when the vertex count differs. Otherwise it compares each x and y within a
// millimetre and tags any failure with the case name and the vertex index.
void ExpectVertices(const std::vector<std::pair<double, double>>& read, const Vertices& expected,
                    const std::string& name) {
    ASSERT_EQ(read.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(read[i].first, expected[i].first, 1e-3) << name << " vertex " << i;
        EXPECT_NEAR(read[i].second, expected[i].second, 1e-3) << name << " vertex " << i;
    }
}

// Each case writes the outline through one writer and reads the vertices back with OGR. The copy
// case reopens the table that the line case wrote, so the line case must come first; the array
// order ensures this.
TEST(MITAB, VerticesKeepTheirMillimetresThroughEveryWriter) {
    Vertices closed = kNorthernOutline;
    // Repeating the first vertex closes the outline, and the region case writes this closed list.
    closed.push_back(closed.front());
    const std::string line = TestFolder() + "line.tab";
    struct Case {
        const char* name;
        std::function<Status(const std::string&)> write;
        std::vector<Vertices> features;  // as OGR reads them back
    };
    const Case cases[] = {
        {"line",
         [](const std::string& path) {
             MITAB writer;
             AddFeature(writer, kNorthernOutline, {});
             return writer.WriteTab(path);
         },
         {kNorthernOutline}},
        {"region",
         [&](const std::string& path) {
             MITAB writer;
             AddFeature(writer, closed, {});
             return writer.WriteTab(path);
         },
         {closed}},
        {"points",
         [](const std::string& path) {
             MITAB writer;
             for (const auto& vertex : kNorthernOutline)
                 AddFeature(writer, {vertex}, {});
             return writer.WritePointTab(path);
         },
         {{kNorthernOutline[0]}, {kNorthernOutline[1]}, {kNorthernOutline[2]}}},
        {"copy",
         [&](const std::string& path) {
             // Opens the line case's table through TabGrid, with the six flags passed as they
             // stand, and saves a copy to the case's own path.
             TabGrid table(line, true, false, false, false, false, false);
             return table.SaveCopy(path);
         },
         {kNorthernOutline}},
    };
    for (const Case& c : cases) {
        // Only the line case writes to the shared path that the copy case later reads.
        const std::string path =
            c.name == std::string("line") ? line : TestFolder() + c.name + ".tab";
        ASSERT_TRUE(c.write(path)) << c.name;
        const OgrTable read = ReadWithOgr(path);
        ASSERT_EQ(read.vertices.size(), c.features.size()) << c.name;
        for (std::size_t f = 0; f < c.features.size(); ++f)
            ExpectVertices(read.vertices[f], c.features[f], c.name);
    }
}

// Guards against an export that deleted the old table before writing the new one: on a full
// disk both were lost. The old table's files keep every byte, and nothing else is left.
TEST(MITAB, AnExportThatCannotBeWrittenLeavesTheOldTable) {
    // FolderBytes of the whole test folder is taken once the old table exists. Each failed export
    // must leave it equal, so no new or temporary file may remain.
    const std::string path = TestFolder() + "survey.tab";
    MITAB old;
    old.Fields = {Field("Name", 1, 10)};
    AddFeature(old, kNorthernOutline, {"old"});
    ASSERT_TRUE(old.WriteTab(path));
    const auto before = FolderBytes(TestFolder());

    MITAB big;
    big.Fields = {Field("Name", 1, 10)};
    // Lines and points both far past what the files may hold under the limit.
    for (int f = 0; f < 2000; ++f) {
        Vertices vertices;
        for (int i = 0; i < 40; ++i)
            vertices.emplace_back(512000.0 + i, 8412000.0 + f * 0.1 + (i % 3));
        AddFeature(big, vertices, {"new"});
    }
    for (bool points : {false, true}) {
        const Status written = [&] {
            // The limit lives only inside the lambda. It covers the write and is gone before
            // FolderBytes is read again.
            const FileSizeLimit limit(8192);
            return points ? big.WritePointTab(path) : big.WriteTab(path);
        }();
        EXPECT_FALSE(written) << points;
        // rfind at position 0 checks that the message starts with this prefix.
        EXPECT_EQ(written.message().rfind("The MapInfo table " + path + " could not be written", 0),
                  0u)
            << written.message();
        EXPECT_EQ(FolderBytes(TestFolder()), before) << points;
    }
}

}  // namespace
