/*
 * Writes MapInfo TAB tables through the mitab C interface and checks what comes back, mostly
 * through ReadWholeTable and once through GDAL's MapInfo driver. Small helpers create a table with
 * a fixed coordinate system and bounds, then fill a feature from a point list and field strings
 * and write it. Fields must be added before any feature is created, and each table ends with
 * close, commit or discard. Beyond round trips of field types, styles and text, the tests check
 * that a new table replaces an existing file set only once it is complete: links, file modes and
 * pipes are respected, and refused requests leave no files.
 */
#include <gtest/gtest.h>

#include <gdal.h>
#include <ogr_api.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include "FileSizeLimit.h"
#include "MitabTestTables.h"
#include "TestEnvironment.h"
#include "mitab/mitab_c.h"

namespace fs = std::filesystem;

namespace {

// Also the exact text ReadWholeTable is expected to report back for tables made with the default
// clause, so changing its spacing changes what several tests expect.
constexpr const char* kMga53 =
    "CoordSys Earth Projection 8, 33, \"m\", 135, 0, 0.9996, 500000, 10000000";

using Points = std::vector<std::pair<double, double>>;

// mitab_c_create takes bounds as north, south, east, west, as the cases in
// CreateRefusesBadRequests show. This gives a 200-unit box around 500000, 7000000 that holds
// kLine, kSquare and the single test points.
MitabTable* CreateTable(const std::string& path, const char* coordSys = kMga53) {
    return mitab_c_create(path.c_str(), "tab", coordSys, 7000100, 6999900, 500100, 499900);
}

// All points go into part 0. The count passed is the vector size, so an empty list passes 0 with
// empty arrays.
void SetPoints(MitabFeature* feature, const Points& points) {
    std::vector<double> x, y;
    for (const auto& [px, py] : points) {
        x.push_back(px);
        y.push_back(py);
    }
    mitab_c_set_points(feature, 0, static_cast<int>(points.size()), x.data(), y.data());
}

// Value i goes to field i. Fields beyond the end of values are left unset, which is how the region
// in the first test gets its empty and zero readings.
void SetValues(MitabFeature* feature, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        mitab_c_set_field(feature, static_cast<int>(i), values[i].c_str());
}

// A polyline or region with a solid pen, as the table writers make them.
bool WriteOutline(MitabTable* table, int type, const Points& points, int penWidth, int color,
                  const std::vector<std::string>& values = {}) {
    // Returns false without writing when the feature type cannot be created. The feature is
    // destroyed whether or not the write succeeded.
    MitabFeature* feature = mitab_c_create_feature(table, type);
    if (!feature)
        return false;
    mitab_c_set_pen(feature, penWidth, kMitabPenSolid, color);
    SetValues(feature, values);
    SetPoints(feature, points);
    const bool written = mitab_c_write_feature(table, feature);
    mitab_c_destroy_feature(feature);
    return written;
}

const Points kLine = {{500000, 7000000}, {500010, 7000005}, {500020, 7000000}};
// Five vertices with the last equal to the first, so the region is already closed and should read
// back with the same five vertices.
const Points kSquare = {
    {500000, 7000000}, {500010, 7000000}, {500010, 7000010}, {500000, 7000010}, {500000, 7000000}};

// The ASSERT on size returns only from this helper, not from the calling test, so the calling test
// continues after a size mismatch and records the failure.
void ExpectPoints(const std::vector<ReadVertex>& part, const Points& points) {
    ASSERT_EQ(part.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(part[i].x, points[i].first, 1e-3) << "vertex " << i;
        EXPECT_NEAR(part[i].y, points[i].second, 1e-3) << "vertex " << i;
    }
}

TEST(MitabWrite, EveryFieldTypeAndFeatureKindReadsBack) {
    const std::string path = TestFolder() + "all.tab";
    MitabTable* table = CreateTable(path);
    ASSERT_NE(table, nullptr) << mitab_c_getlasterrormsg();
    struct FieldCase {
        const char* name;
        int type, width, precision;
    };
    const FieldCase fields[] = {
        {"Name", kMitabChar, 20, 0},     {"Count", kMitabInteger, 0, 0},
        {"Small", kMitabSmallint, 0, 0}, {"Amount", kMitabDecimal, 12, 3},
        {"Ratio", kMitabFloat, 0, 0},    {"Day", kMitabDate, 0, 0},
        {"Flag", kMitabLogical, 0, 0},   {"Clock", kMitabTime, 0, 0},
        {"Stamp", kMitabDateTime, 0, 0},
    };
    for (int i = 0; i < static_cast<int>(std::size(fields)); ++i) {
        const FieldCase& f = fields[i];
        // mitab_c_add_field returns the new field's zero-based index, so the fields must come back
        // as 0 to 8 in the order added. Width and precision 0 are passed for types whose size is
        // fixed.
        EXPECT_EQ(mitab_c_add_field(table, f.name, f.type, f.width, f.precision, 0, 0), i);
    }
    // The Decimal field has precision 3, so "12.3456" is expected back rounded to "12.346".
    ASSERT_TRUE(WriteOutline(table, kMitabPolyline, kLine, 3, 0xFF0000,
                             {"Line 1", "42", "7", "12.3456", "0.5", "2020/01/31", "T", "12:34:56",
                              "2020/01/31 12:34:56"}));
    // Only the first two of the nine fields are given values here.
    ASSERT_TRUE(WriteOutline(table, kMitabRegion, kSquare, 1, 0x00FF00, {"Square", "-3"}));
    MitabFeature* dot = mitab_c_create_feature(table, kMitabFontPoint);
    ASSERT_NE(dot, nullptr);
    mitab_c_set_font(dot, "Map Symbols");
    mitab_c_set_symbol(dot, 35, 6, 0x0000FF);
    mitab_c_set_field(dot, 0, "Dot");
    // Index 9 is one past the last field (0 to 8). The write below must still succeed, so setting
    // a field that does not exist is expected to be ignored rather than fail the feature.
    mitab_c_set_field(dot, 9, "past the last field");
    SetPoints(dot, {{500050, 7000050}});
    ASSERT_TRUE(mitab_c_write_feature(table, dot));
    mitab_c_destroy_feature(dot);
    mitab_c_close(table);

    // Closing a new native table is expected to leave .tab, .map, .dat and .id files under the
    // table's base name.
    for (const char* extension : {".tab", ".map", ".dat", ".id"})
        EXPECT_TRUE(fs::exists(TestFolder() + "all" + extension)) << extension;

    const ReadTable t = ReadWholeTable(path);
    ASSERT_TRUE(t.opened);
    EXPECT_EQ(t.coordSys, kMga53);
    ASSERT_EQ(t.fields.size(), std::size(fields));
    // Smallint and Logical are stored as the driver writes them: Integer and Char (1).
    const int storedTypes[] = {kMitabChar, kMitabInteger, kMitabInteger, kMitabDecimal, kMitabFloat,
                               kMitabDate, kMitabChar,    kMitabTime,    kMitabDateTime};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        EXPECT_EQ(t.fields[i].name, fields[i].name);
        EXPECT_EQ(t.fields[i].type, storedTypes[i]) << fields[i].name;
    }
    EXPECT_EQ(t.fields[0].width, 20);
    EXPECT_EQ(t.fields[3].width, 12);
    EXPECT_EQ(t.fields[3].precision, 3);
    // The Logical field comes back as Char with width 1.
    EXPECT_EQ(t.fields[6].width, 1);

    // Features are read back in the order they were written: line, square, point.
    ASSERT_EQ(t.features.size(), 3u);
    const ReadFeature& line = t.features[0];
    EXPECT_EQ(line.type, kMitabPolyline);
    ASSERT_EQ(line.parts.size(), 1u);
    ExpectPoints(line.parts[0], kLine);
    EXPECT_EQ(line.penColor, 0xFF0000);
    EXPECT_EQ(line.penWidth, 3);
    EXPECT_EQ(line.values,
              (std::vector<std::string>{"Line 1", "42", "7", "12.346", "0.5", "2020/01/31", "T",
                                        "12:34:56", "2020/01/31 12:34:56"}));

    const ReadFeature& square = t.features[1];
    EXPECT_EQ(square.type, kMitabRegion);
    ASSERT_EQ(square.parts.size(), 1u);
    ExpectPoints(square.parts[0], kSquare);
    EXPECT_EQ(square.penColor, 0x00FF00);
    // Fields not set stay empty; empty numbers read 0.
    EXPECT_EQ(square.values[0], "Square");
    EXPECT_EQ(square.values[1], "-3");
    // values[2] is the Smallint field stored as Integer, and values[5] is the Date field.
    EXPECT_EQ(square.values[2], "0");
    EXPECT_EQ(square.values[5], "");

    const ReadFeature& point = t.features[2];
    EXPECT_EQ(point.type, kMitabFontPoint);
    EXPECT_EQ(point.symbolColor, 0x0000FF);
    ExpectPoints(point.parts[0], {{500050, 7000050}});
    EXPECT_EQ(point.values[0], "Dot");
}

// The table is read here with GDAL's own MapInfo driver rather than the mitab interface. This
// shows that symbol 35, the font name, colour 0x123456 and size 12 reach the style string other
// readers see. The arguments of mitab_c_set_symbol are therefore symbol number, size and colour.
TEST(MitabWrite, FontPointKeepsItsFontAndSymbolForOtherReaders) {
    const std::string path = TestFolder() + "dots.tab";
    MitabTable* table = CreateTable(path);
    ASSERT_NE(table, nullptr);
    MitabFeature* dot = mitab_c_create_feature(table, kMitabFontPoint);
    mitab_c_set_font(dot, "Map Symbols");
    mitab_c_set_symbol(dot, 35, 12, 0x123456);
    SetPoints(dot, {{500000, 7000000}});
    ASSERT_TRUE(mitab_c_write_feature(table, dot));
    mitab_c_close(table);

    // A null-terminated driver list that restricts GDALOpenEx to the MapInfo driver.
    static const char* const kDrivers[] = {"MapInfo File", nullptr};
    GDALDatasetH dataset = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, kDrivers, nullptr, nullptr);
    ASSERT_NE(dataset, nullptr);
    OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
    OGRFeatureH feature = OGR_L_GetNextFeature(layer);
    ASSERT_NE(feature, nullptr);
    const std::string style = OGR_F_GetStyleString(feature);
    EXPECT_NE(style.find("font-sym-35"), std::string::npos) << style;
    EXPECT_NE(style.find("f:\"Map Symbols\""), std::string::npos) << style;
    EXPECT_NE(style.find("c:#123456"), std::string::npos) << style;
    EXPECT_NE(style.find("s:12pt"), std::string::npos) << style;
    OGR_F_Destroy(feature);
    GDALClose(dataset);
}

TEST(MitabWrite, TextsAreStoredInWindows1252WhereTheyCanBe) {
    const std::string path = TestFolder() + "text.tab";
    MitabTable* table = CreateTable(path);
    ASSERT_NE(table, nullptr);
    // The field name is given in UTF-8 and is expected back as the Windows-1252 "R\xE9gion" at the
    // field-name check below.
    ASSERT_EQ(mitab_c_add_field(table, "R\xC3\xA9gion", kMitabChar, 6, 0, 0, 0), 0);
    struct Case {
        std::string written;
        std::string read;
    };
    const Case cases[] = {
        {"caf\xE9", "caf\xE9"},                                // already Windows-1252
        {"caf\xC3\xA9", "caf\xE9"},                            // UTF-8: stored as one byte a letter
        {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "\xE9t\xE9 \x80"},  // six letters in Char (6)
        {"\xD0\x96", "\xD0\x96"},  // Cyrillic has no Windows-1252 form: as given
        {"q\" ,;", "q\" ,;"},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(WriteOutline(table, kMitabPolyline, kLine, 1, 0, {c.written}));
    mitab_c_close(table);
    // Checked on the raw .tab text, because ReadTable has no charset member.
    EXPECT_NE(ReadTestFile(path).find("Neutral"), std::string::npos);

    const ReadTable t = ReadWholeTable(path);
    ASSERT_EQ(t.fields.size(), 1u);
    EXPECT_EQ(t.fields[0].name, "R\xE9gion");
    ASSERT_EQ(t.features.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(t.features[i].values[0], cases[i].read) << "case " << i;
}

TEST(MitabWrite, PenWidthsAreClampedToPixelWidths) {
    const std::string path = TestFolder() + "pens.tab";
    MitabTable* table = CreateTable(path);
    ASSERT_NE(table, nullptr);
    // Wider pixel pens would be stored as points: 20 px would come back as 20 pt.
    const std::pair<int, int> widths[] = {{-3, 1}, {0, 1}, {1, 1}, {4, 4}, {7, 7}, {20, 7}};
    for (const auto& [width, stored] : widths)
        ASSERT_TRUE(WriteOutline(table, kMitabPolyline, kLine, width, 0x010203));
    mitab_c_close(table);
    const ReadTable t = ReadWholeTable(path);
    ASSERT_EQ(t.features.size(), std::size(widths));
    for (std::size_t i = 0; i < std::size(widths); ++i) {
        EXPECT_EQ(t.features[i].penWidth, widths[i].second) << "width " << widths[i].first;
        EXPECT_EQ(t.features[i].penColor, 0x010203);
    }
}

TEST(MitabWrite, CreateOverAnExistingTableReplacesTheWholeFileSet) {
    const std::string path = TestFolder() + "over.tab";
    MitabTable* first = CreateTable(path);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(mitab_c_add_field(first, "Old", kMitabChar, 10, 0, 0, 0), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(WriteOutline(first, kMitabPolyline, kLine, 1, 0, {"old"}));
    mitab_c_close(first);
    // The stale .ind has the table's own base name and must be gone after re-creating the table.
    // over2.dat has a different base name and must survive, so only the table's own file set is
    // replaced.
    const std::string staleIndex = WriteTestFile("over.ind", "stale index");
    const std::string neighbour = WriteTestFile("over2.dat", "another table's data");

    MitabTable* second = CreateTable(path);
    ASSERT_NE(second, nullptr) << mitab_c_getlasterrormsg();
    // The second table's schema differs completely, so reading back one field named New shows
    // nothing of the old .dat remained.
    ASSERT_EQ(mitab_c_add_field(second, "New", kMitabInteger, 0, 0, 0, 0), 0);
    ASSERT_TRUE(WriteOutline(second, kMitabRegion, kSquare, 2, 0xABCDEF, {"5"}));
    mitab_c_close(second);

    EXPECT_FALSE(fs::exists(staleIndex));
    EXPECT_TRUE(fs::exists(neighbour));
    const ReadTable t = ReadWholeTable(path);
    ASSERT_TRUE(t.opened);
    ASSERT_EQ(t.fields.size(), 1u);
    EXPECT_EQ(t.fields[0].name, "New");
    ASSERT_EQ(t.features.size(), 1u);
    EXPECT_EQ(t.features[0].values[0], "5");
    EXPECT_EQ(t.features[0].penColor, 0xABCDEF);
}

// Guards against a new table replacing the old one before it is whole: an abandoned table,
// and one whose files are cut short as on a full disk, leave every byte of the old table and
// no other file behind.
TEST(MitabWrite, AnUnfinishedTableLeavesTheOldOneAsItWas) {
    const std::string path = TestFolder() + "survey.tab";
    MitabTable* old = CreateTable(path);
    ASSERT_EQ(mitab_c_add_field(old, "Line", kMitabChar, 10, 0, 0, 0), 0);
    ASSERT_TRUE(WriteOutline(old, kMitabPolyline, kLine, 1, 0, {"old"}));
    // mitab_c_commit returns 1 when the table was written. A value other than 1 stops the test,
    // since the snapshot below would be meaningless.
    ASSERT_EQ(mitab_c_commit(old), 1) << mitab_c_getlasterrormsg();
    WriteTestFile("survey.ind", "the old table's index");
    // Snapshot of the folder, taken after the old table and its .ind exist. Every case must leave
    // the folder equal to it.
    const std::map<std::string, std::string> before = FolderBytes(TestFolder());

    // Many long lines: far more than the files may hold under the limit.
    Points longLine;
    // 400 vertices, with y cycling through seven values so the line is not straight.
    for (int i = 0; i < 400; ++i)
        longLine.emplace_back(500000 + i, 7000000 + (i % 7));
    struct Case {
        const char* name;
        std::function<void(MitabTable*)> end;
        int fileSizeLimit;  // 0: none
    };
    // Three ways a replacement can end unfinished: discarded outright, committed while the size
    // limit cuts the files short (commit returns 0 and sets an error message), and closed under
    // the same limit.
    const Case cases[] = {
        {"discarded", [](MitabTable* t) { mitab_c_discard(t); }, 0},
        {"files cut short",
         [](MitabTable* t) {
             EXPECT_EQ(mitab_c_commit(t), 0);
             EXPECT_NE(std::string(mitab_c_getlasterrormsg()), "");
         },
         4096},
        {"cut short, then closed", [](MitabTable* t) { mitab_c_close(t); }, 4096},
    };
    for (const Case& c : cases) {
        MitabTable* table = CreateTable(path);
        ASSERT_NE(table, nullptr) << c.name;
        ASSERT_EQ(mitab_c_add_field(table, "Line", kMitabChar, 10, 0, 0, 0), 0);
        {
            // The limit lives only inside this block, so it is gone before the folder is compared.
            std::unique_ptr<FileSizeLimit> limit;
            if (c.fileSizeLimit > 0)
                limit = std::make_unique<FileSizeLimit>(c.fileSizeLimit);
            // Write results are ignored here: once the size limit applies, writes may fail, and
            // only the folder's state afterwards is checked.
            for (int i = 0; i < 200; ++i)
                WriteOutline(table, kMitabPolyline, longLine, 1, 0, {"new"});
            c.end(table);
        }
        EXPECT_EQ(FolderBytes(TestFolder()), before) << c.name;
        // Besides equal bytes, no temporary file from the abandoned save may remain.
        EXPECT_TRUE(TemporaryFilesIn(TestFolder()).empty()) << c.name;
    }
}

// A save renamed the table's files aside and into place on its own: links at the table's
// names became plain files (the files they named unchanged), a 0600 table came out 0644, and
// a pipe at the .map was replaced. A table is saved by the rules of every other save.
TEST(MitabWrite, ASavedTableWritesThroughLinksKeepsModesAndRefusesPipes) {
    // Commits instead of closing and returns an empty string on success, or the last error message
    // when commit does not return 1.
    const auto save = [](const std::string& path, const char* value) {
        MitabTable* table = CreateTable(path);
        EXPECT_NE(table, nullptr);
        EXPECT_EQ(mitab_c_add_field(table, "Line", kMitabChar, 10, 0, 0, 0), 0);
        EXPECT_TRUE(WriteOutline(table, kMitabPolyline, kLine, 1, 0, {value}));
        const int committed = mitab_c_commit(table);
        return committed == 1 ? std::string() : std::string(mitab_c_getlasterrormsg());
    };
    const char* const kinds[] = {".tab", ".dat", ".map", ".id"};
    fs::create_directories(TestFolder() + "real");
    ASSERT_EQ(save(TestFolder() + "real/survey.tab", "old"), "");
    for (const char* kind : kinds) {
        const std::string real = TestFolder() + "real/survey" + kind;
        // Each real file is given mode 0600 before the links are made, so a save that recreated
        // them with default permissions would be detected.
        fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
        // The link target is relative ("real/survey.x"), so it resolves from the folder holding
        // the link.
        fs::create_symlink("real/survey" + std::string(kind), TestFolder() + "linked" + kind);
    }
    // Saving through linked.tab must write into the real files: the links stay links, the real
    // files keep 0600, and real/survey.tab reads back "new".
    ASSERT_EQ(save(TestFolder() + "linked.tab", "new"), "");
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(fs::is_symlink(TestFolder() + "linked" + kind));
        EXPECT_EQ(fs::status(TestFolder() + "real/survey" + kind).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    const ReadTable t = ReadWholeTable(TestFolder() + "real/survey.tab");
    ASSERT_EQ(t.features.size(), 1u);
    EXPECT_EQ(t.features[0].values[0], "new");

    const std::string piped = TestFolder() + "piped.tab";
    ASSERT_EQ(save(piped, "old"), "");
    // The real .map is removed first so that mkfifo can put a pipe at that exact name.
    fs::remove(TestFolder() + "piped.map");
    ASSERT_EQ(::mkfifo((TestFolder() + "piped.map").c_str(), 0600), 0);
    const std::map<std::string, std::string> before = FolderBytes(TestFolder());
    // The save must be refused with a message naming piped.map. The pipe, every other file's bytes
    // and the absence of temporary files are all checked after it.
    const std::string refusal = save(piped, "new");
    EXPECT_NE(refusal.find("piped.map"), std::string::npos) << refusal;
    EXPECT_EQ(fs::status(TestFolder() + "piped.map").type(), fs::file_type::fifo);
    EXPECT_EQ(FolderBytes(TestFolder()), before);
    EXPECT_TRUE(TemporaryFilesIn(TestFolder()).empty());
}

TEST(MitabWrite, RefusedCoordSysCreatesNothingAndKeepsTheOldTable) {
    const std::string path = TestFolder() + "kept.tab";
    MitabTable* table = CreateTable(path);
    ASSERT_NE(table, nullptr);
    // An existing table with one feature and no fields, which every refused create below must
    // leave readable.
    ASSERT_TRUE(WriteOutline(table, kMitabPolyline, kLine, 1, 0));
    mitab_c_close(table);

    const char* refused[] = {
        "  CoordSys Earth Projection ",  // a projection lookup that found nothing
        "\"MGA Zone 53 (GDA 94)\\p28353\", 8, 33, \"m\", 135, 0, 0.9996, 500000, 10000000",
        "CoordSys Mars Projection 8",
        "",
    };
    for (const char* clause : refused) {
        // Each refused clause returns null, and the error message must mention CoordSys so the
        // caller can tell what was wrong.
        EXPECT_EQ(CreateTable(path, clause), nullptr) << clause;
        EXPECT_NE(std::string(mitab_c_getlasterrormsg()).find("CoordSys"), std::string::npos);
    }
    const ReadTable t = ReadWholeTable(path);
    ASSERT_TRUE(t.opened);
    EXPECT_EQ(t.features.size(), 1u);
}

TEST(MitabWrite, AcceptedCoordSysSpellingsReadBackAsClauses) {
    struct Case {
        const char* clause;
        const char* readBack;
    };
    // Accepted spellings are normalised: leading spaces are dropped, commas get single spaces, a
    // missing "CoordSys" prefix is added and Bounds are left out of the clause read back. The
    // NonEarth case keeps its Units and loses only its Bounds.
    const Case cases[] = {
        {"  CoordSys Earth Projection 8,33,\"m\",135,0,0.9996,500000,10000000", kMga53},
        {"Earth Projection 8, 33, \"m\", 135, 0, 0.9996, 500000, 10000000", kMga53},
        {"CoordSys Earth Projection 8, 33, \"m\", 135, 0, 0.9996, 500000, 10000000 "
         "Bounds (-7745844.29605, -9997964.94315) (8745844.29605, 9997964.94315)",
         kMga53},
        {"CoordSys Earth Projection 1, 104", "CoordSys Earth Projection 1, 104"},
        {"CoordSys NonEarth Units \"m\" Bounds (0, 0) (10, 10)", "CoordSys NonEarth Units \"m\""},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = TestFolder() + "cs" + std::to_string(++n) + ".tab";
        // Bounds that suit every case: a degree box is a valid metre box too.
        MitabTable* table = mitab_c_create(path.c_str(), "tab", c.clause, 1, -1, 1, -1);
        ASSERT_NE(table, nullptr) << c.clause << ": " << mitab_c_getlasterrormsg();
        // The driver cannot reopen a table with neither fields nor features.
        MitabFeature* point = mitab_c_create_feature(table, kMitabPoint);
        SetPoints(point, {{0, 0}});
        ASSERT_TRUE(mitab_c_write_feature(table, point));
        mitab_c_close(table);
        EXPECT_EQ(ReadWholeTable(path).coordSys, c.readBack) << c.clause;
    }
}

TEST(MitabWrite, CreateRefusesBadRequests) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        const char* type;
        double north, south, east, west;
    };
    // Each bad request is refused before anything is written: north equal to south, north below
    // south, east equal to west, a NaN or infinite bound, a type other than "tab", and a path not
    // ending in .tab. A null path and a path into a folder that does not exist are refused too.
    const Case cases[] = {
        {"flat.tab", "tab", 10, 10, 10, 0},     // one point's exact extent
        {"inverted.tab", "tab", 0, 10, 10, 0},  // an empty feature list's reset range
        {"narrow.tab", "tab", 10, 0, 0, 0},
        {"nan.tab", "tab", nan, 0, 10, 0},
        {"inf.tab", "tab", 10, 0, inf, 0},
        {"table.mif", "mif", 10, 0, 10, 0},  // only native tables are written
        {"table.dat", "tab", 10, 0, 10, 0},
    };
    for (const Case& c : cases) {
        const std::string path = TestFolder() + c.name;
        EXPECT_EQ(mitab_c_create(path.c_str(), c.type, kMga53, c.north, c.south, c.east, c.west),
                  nullptr)
            << c.name;
        // Refusal must also create no file at the requested path.
        EXPECT_FALSE(fs::exists(path)) << c.name;
    }
    EXPECT_EQ(mitab_c_create(nullptr, "tab", kMga53, 1, 0, 1, 0), nullptr);
    EXPECT_EQ(
        mitab_c_create((TestFolder() + "missing/folder/t.tab").c_str(), "tab", kMga53, 1, 0, 1, 0),
        nullptr);
}

TEST(MitabWrite, FieldSizesAreBroughtIntoMapInfoRanges) {
    const std::string path = TestFolder() + "sizes.tab";
    MitabTable* table = CreateTable(path);
    ASSERT_NE(table, nullptr);
    struct Case {
        int type, width, precision;
        int storedWidth, storedPrecision;
    };
    // Each case is type, requested width and precision, then the expected stored width and
    // precision. Char width 0 or 300 becomes 254, while width 1 stays. Decimal width is raised to
    // at least 2 and capped at 20, a negative precision becomes 0, and precision 5 in width 5 is
    // lowered to 3.
    const Case cases[] = {
        {kMitabChar, 0, 0, 254, 0},  {kMitabChar, 300, 0, 254, 0},
        {kMitabChar, 1, 0, 1, 0},    {kMitabDecimal, 0, 3, 2, 0},
        {kMitabDecimal, 1, 0, 2, 0}, {kMitabDecimal, 30, 10, 20, 10},
        {kMitabDecimal, 5, 5, 5, 3}, {kMitabDecimal, 12, -1, 12, 0},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string name = "f" + std::to_string(i);
        ASSERT_EQ(mitab_c_add_field(table, name.c_str(), c.type, c.width, c.precision, 0, 0), i);
        ++i;
    }
    // Field types outside the known set are refused with -1 and add no field, so only the eight
    // cases are read back.
    EXPECT_EQ(mitab_c_add_field(table, "dummy", 0, 10, 0, 0, 0), -1);
    EXPECT_EQ(mitab_c_add_field(table, "unknown", 10, 10, 0, 0, 0), -1);
    ASSERT_TRUE(WriteOutline(table, kMitabPolyline, kLine, 1, 0, {"x"}));
    mitab_c_close(table);

    const ReadTable t = ReadWholeTable(path);
    ASSERT_EQ(t.fields.size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(t.fields[k].type, cases[k].type) << "field " << k;
        EXPECT_EQ(t.fields[k].width, cases[k].storedWidth) << "field " << k;
        EXPECT_EQ(t.fields[k].precision, cases[k].storedPrecision) << "field " << k;
    }
}

TEST(MitabWrite, FieldNamesAreTheStoredNamesFromTheStart) {
    const std::string path = TestFolder() + "names.tab";
    MitabTable* table = CreateTable(path);
    ASSERT_NE(table, nullptr);
    struct Case {
        const char* given;
        const char* stored;
    };
    // A leading digit becomes '_', spaces and dots become '_', and a name equal to an earlier one
    // apart from case gets "_1". UTF-8 becomes Windows-1252, and names are cut to 31 characters.
    // The last case is cut to "a234567890123456789012345678901", which equals the name before it,
    // so its last two characters are replaced to give "..._1".
    const Case cases[] = {
        {"Line", "Line"},
        {"2abc", "_abc"},
        {"Length km.1", "Length_km_1"},
        {"dup", "dup"},
        {"DUP", "DUP_1"},  // MapInfo names ignore case
        {"R\xC3\xA9gion", "R\xE9gion"},
        {"a23456789012345678901234567890123456", "a234567890123456789012345678901"},
        {"a2345678901234567890123456789012", "a2345678901234567890123456789_1"},
    };
    int i = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(mitab_c_add_field(table, c.given, kMitabChar, 5, 0, 0, 0), i) << c.given;
        // mitab_c_get_field_name returns the adjusted name right after adding, before anything is
        // written.
        EXPECT_STREQ(mitab_c_get_field_name(table, i), c.stored);
        ++i;
    }
    ASSERT_TRUE(WriteOutline(table, kMitabPolyline, kLine, 1, 0));
    mitab_c_close(table);
    const ReadTable t = ReadWholeTable(path);
    ASSERT_EQ(t.fields.size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(t.fields[k].name, cases[k].stored);
}

TEST(MitabWrite, FieldsComeBeforeFeatures) {
    MitabTable* table = CreateTable(TestFolder() + "order.tab");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(mitab_c_add_field(table, "A", kMitabChar, 5, 0, 0, 0), 0);
    MitabFeature* feature = mitab_c_create_feature(table, kMitabPolyline);
    mitab_c_set_field(feature, 0, "a");
    // A field added after a feature exists is refused with -1 and a non-empty error message.
    EXPECT_EQ(mitab_c_add_field(table, "B", kMitabChar, 5, 0, 0, 0), -1);
    EXPECT_STRNE(mitab_c_getlasterrormsg(), "");
    mitab_c_close(table);  // frees the feature nobody destroyed
}

TEST(MitabWrite, FeaturesWithTooFewVerticesAreNotWritten) {
    const std::string path = TestFolder() + "few.tab";
    MitabTable* table = CreateTable(path);
    ASSERT_NE(table, nullptr);
    // The minimum vertex counts are three for a region, two for a polyline and one for a point.
    // Anything fewer makes mitab_c_write_feature return false.
    EXPECT_FALSE(WriteOutline(table, kMitabRegion, {{500000, 7000000}, {500001, 7000001}}, 1, 0));
    EXPECT_FALSE(WriteOutline(table, kMitabPolyline, {{500000, 7000000}}, 1, 0));
    EXPECT_FALSE(WriteOutline(table, kMitabFontPoint, {}, 1, 0));
    // An outline not closed by the caller is closed as a region.
    EXPECT_TRUE(WriteOutline(table, kMitabRegion,
                             {{500000, 7000000}, {500010, 7000000}, {500010, 7000010}}, 1, 0));
    // Text, None and Collection features cannot be created for writing, so create returns null.
    EXPECT_EQ(mitab_c_create_feature(table, kMitabText), nullptr);
    EXPECT_EQ(mitab_c_create_feature(table, kMitabNone), nullptr);
    EXPECT_EQ(mitab_c_create_feature(table, kMitabCollection), nullptr);
    mitab_c_close(table);

    const ReadTable t = ReadWholeTable(path);
    ASSERT_EQ(t.features.size(), 1u);
    ASSERT_EQ(t.features[0].parts.size(), 1u);
    // The open three-vertex region is the only feature written and reads back with four vertices,
    // its first point repeated at the end.
    EXPECT_EQ(t.features[0].parts[0].size(), 4u);
}

TEST(MitabWrite, ReadTablesTakeNoWrites) {
    // A table opened for reading refuses every write: add_field returns -1, create_feature returns
    // null and write_feature returns false.
    MitabTable* source = mitab_c_open(RealDataPath("mitab/small.mif").c_str());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(mitab_c_add_field(source, "X", kMitabChar, 5, 0, 0, 0), -1);
    EXPECT_EQ(mitab_c_create_feature(source, kMitabPolyline), nullptr);
    MitabFeature* feature = mitab_c_read_feature(source, mitab_c_next_feature_id(source, -1));
    EXPECT_FALSE(mitab_c_write_feature(source, feature));
    mitab_c_close(source);
}

TEST(MitabWrite, FeaturesOfAnotherTableCopyWithFieldsAndStyles) {
    // A "WindowsLatin1" table: GDAL reads it as UTF-8, the copy stores Windows-1252 again.
    const std::string sourcePath = RealDataPath("mitab/polygon_without_index.tab");
    MitabTable* source = mitab_c_open(sourcePath.c_str());
    ASSERT_NE(source, nullptr);
    const std::string path = TestFolder() + "copy.tab";
    // The data extent with a margin, so that no vertex is clamped.
    MitabTable* copy =
        mitab_c_create(path.c_str(), "tab", mitab_c_get_extended_mif_coordsys(source), 6883000,
                       6868000, 810000, 793000);
    ASSERT_NE(copy, nullptr) << mitab_c_getlasterrormsg();
    // Fields are copied by index with the source's type, width and precision, so each add must
    // return the same index.
    for (int i = 0; i < mitab_c_get_field_count(source); ++i)
        ASSERT_EQ(
            mitab_c_add_field(copy, mitab_c_get_field_name(source, i),
                              mitab_c_get_field_type(source, i), mitab_c_get_field_width(source, i),
                              mitab_c_get_field_precision(source, i), 0, 0),
            i);
    for (int id = mitab_c_next_feature_id(source, -1); id != -1;
         id = mitab_c_next_feature_id(source, id)) {
        MitabFeature* feature = mitab_c_read_feature(source, id);
        EXPECT_TRUE(mitab_c_write_feature(copy, feature)) << mitab_c_getlasterrormsg();
        mitab_c_destroy_feature(feature);
    }
    mitab_c_close(source);
    mitab_c_close(copy);

    const ReadTable original = ReadWholeTable(sourcePath);
    const ReadTable copied = ReadWholeTable(path);
    ASSERT_EQ(copied.features.size(), original.features.size());
    EXPECT_EQ(copied.coordSys, original.coordSys);
    ASSERT_EQ(copied.fields.size(), original.fields.size());
    // The UTF-8 name the source reports is stored back as the Windows-1252 "INSEE_R\xE9gion".
    EXPECT_EQ(copied.fields[2].name, "INSEE_R\xE9gion");
    for (std::size_t i = 0; i < original.fields.size(); ++i) {
        EXPECT_EQ(copied.fields[i].type, original.fields[i].type);
        EXPECT_EQ(copied.fields[i].width, original.fields[i].width);
    }
    // The literal is split after \xE9 because a hex escape would otherwise take in the following
    // 'f' as another hex digit.
    EXPECT_EQ(copied.features[0].values[9],
              "Pr\xE9"
              "fecture de r\xE9gion");
    for (std::size_t i = 0; i < original.features.size(); ++i) {
        const ReadFeature& a = original.features[i];
        const ReadFeature& b = copied.features[i];
        EXPECT_EQ(b.type, a.type);
        EXPECT_EQ(b.values[0], a.values[0]);
        EXPECT_EQ(b.values[13], a.values[13]);
        EXPECT_EQ(b.values[15], a.values[15]);
        EXPECT_EQ(b.penColor, a.penColor);
        EXPECT_EQ(b.penWidth, a.penWidth);
        EXPECT_EQ(b.brushBackground, a.brushBackground);
        ASSERT_EQ(b.parts.size(), a.parts.size());
        for (std::size_t p = 0; p < a.parts.size(); ++p) {
            ASSERT_EQ(b.parts[p].size(), a.parts[p].size());
            for (std::size_t v = 0; v < a.parts[p].size(); ++v) {
                EXPECT_NEAR(b.parts[p][v].x, a.parts[p][v].x, 1e-3);
                EXPECT_NEAR(b.parts[p][v].y, a.parts[p][v].y, 1e-3);
            }
        }
    }
}

TEST(MitabWrite, CopiedValuesFollowRenamedFieldsByPlace) {
    // Cyrillic names have no Windows-1252 form, so the copy stores them mangled; with the
    // same field list the values still reach their fields.
    MitabTable* source = mitab_c_open(RealDataPath("mitab/utf8.mif").c_str());
    ASSERT_NE(source, nullptr);
    const std::string path = TestFolder() + "cyrillic.tab";
    MitabTable* copy =
        mitab_c_create(path.c_str(), "tab", mitab_c_get_extended_mif_coordsys(source), 6144600,
                       6144400, 7404700, 7404600);
    ASSERT_NE(copy, nullptr) << mitab_c_getlasterrormsg();
    // Every copied field is made Char 40, whatever the source type, and values are compared as the
    // strings ReadWholeTable gives.
    for (int i = 0; i < mitab_c_get_field_count(source); ++i) {
        // UTF-8 takes two bytes a letter here: room for them.
        ASSERT_EQ(
            mitab_c_add_field(copy, mitab_c_get_field_name(source, i), kMitabChar, 40, 0, 0, 0), i);
        // The copy's stored name must differ from the source's, yet values still match below, so
        // values are matched to fields by index and not by name.
        EXPECT_STRNE(mitab_c_get_field_name(copy, i), mitab_c_get_field_name(source, i));
    }
    for (int id = mitab_c_next_feature_id(source, -1); id != -1;
         id = mitab_c_next_feature_id(source, id))
        EXPECT_TRUE(mitab_c_write_feature(copy, mitab_c_read_feature(source, id)));
    mitab_c_close(source);
    mitab_c_close(copy);

    const ReadTable original = ReadWholeTable(RealDataPath("mitab/utf8.mif"));
    const ReadTable copied = ReadWholeTable(path);
    ASSERT_EQ(copied.features.size(), original.features.size());
    for (std::size_t i = 0; i < original.features.size(); ++i) {
        EXPECT_EQ(copied.features[i].type, original.features[i].type);
        EXPECT_EQ(copied.features[i].values, original.features[i].values);
        EXPECT_EQ(copied.features[i].symbolColor, original.features[i].symbolColor);
        EXPECT_EQ(copied.features[i].penColor, original.features[i].penColor);
    }
}

}  // namespace
