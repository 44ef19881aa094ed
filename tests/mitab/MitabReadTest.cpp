#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MitabTestTables.h"
#include "TestEnvironment.h"
#include "mitab/mitab_c.h"

namespace {

struct Extent {
    double minX = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double minY = std::numeric_limits<double>::max();
    double maxY = std::numeric_limits<double>::lowest();
};

Extent ExtentOf(const ReadTable& table) {
    Extent e;
    for (const ReadFeature& f : table.features)
        for (const auto& part : f.parts)
            for (const ReadVertex& v : part) {
                e.minX = std::min(e.minX, v.x);
                e.maxX = std::max(e.maxX, v.x);
                e.minY = std::min(e.minY, v.y);
                e.maxY = std::max(e.maxY, v.y);
            }
    return e;
}

std::vector<int> TypesOf(const ReadTable& table) {
    std::vector<int> types;
    for (const ReadFeature& f : table.features)
        types.push_back(f.type);
    return types;
}

bool IsClosedPart(const std::vector<ReadVertex>& part) {
    return part.size() > 1 && part.front().x == part.back().x && part.front().y == part.back().y;
}

TEST(MitabReadRealData, SmallMifRegionsFieldsAndQuotedValues) {
    const ReadTable t = ReadWholeTable(RealDataPath("mitab/small.mif"));
    ASSERT_TRUE(t.opened);
    EXPECT_EQ(t.coordSys, "CoordSys NonEarth Units \"m\"");
    ASSERT_EQ(t.fields.size(), 7u);
    EXPECT_EQ(t.fields[0].name, "NAME");
    EXPECT_EQ(t.fields[0].type, kMitabChar);
    EXPECT_EQ(t.fields[0].width, 50);
    EXPECT_EQ(t.fields[1].type, kMitabInteger);
    EXPECT_EQ(t.fields[3].name, "APPRAISED_VALUE");
    EXPECT_EQ(t.fields[3].type, kMitabFloat);
    EXPECT_EQ(t.fields[6].name, "NUM");

    ASSERT_EQ(t.features.size(), 2u);
    for (const ReadFeature& f : t.features) {
        EXPECT_EQ(f.type, kMitabRegion);
        ASSERT_EQ(f.parts.size(), 1u);
        EXPECT_EQ(f.parts[0].size(), 6u);
        // Pen (1, 2, 0) and Brush (1, 0, 16777215).
        EXPECT_EQ(f.penColor, 0);
        EXPECT_EQ(f.penWidth, 1);
        EXPECT_EQ(f.brushBackground, 0xFFFFFF);
    }
    EXPECT_EQ(t.features[0].id, 1);
    EXPECT_EQ(t.features[1].id, 2);
    EXPECT_EQ(t.features[0].values[0], " S. 11th St.");  // the leading blank is data
    EXPECT_EQ(t.features[1].values[2], "Guarino \"Chucky\" Sandra");
    EXPECT_EQ(t.features[0].values[3], "56115.58");
    EXPECT_EQ(t.features[1].values[6], "232");

    const Extent e = ExtentOf(t);
    EXPECT_DOUBLE_EQ(e.minX, 407128.974);
    EXPECT_DOUBLE_EQ(e.maxX, 407142.741);
    EXPECT_DOUBLE_EQ(e.minY, 155312.559);
    EXPECT_DOUBLE_EQ(e.maxY, 155329.616);
}

TEST(MitabReadRealData, BinaryTabWithLatin1NamesReadsAsUtf8) {
    const ReadTable t = ReadWholeTable(RealDataPath("mitab/polygon_without_index.tab"));
    ASSERT_TRUE(t.opened);
    // Lambert-93 on RGF93.
    EXPECT_EQ(t.coordSys.rfind("CoordSys Earth Projection 3, 33, \"m\", 3, 46.5, 44, 49", 0), 0u)
        << t.coordSys;
    ASSERT_EQ(t.fields.size(), 16u);
    EXPECT_EQ(t.fields[2].name, "INSEE_R\xC3\xA9gion");  // "WindowsLatin1" recoded to UTF-8
    EXPECT_EQ(t.fields[13].name, "Population");
    EXPECT_EQ(t.fields[13].type, kMitabInteger);
    EXPECT_EQ(t.fields[15].type, kMitabDate);

    ASSERT_EQ(t.features.size(), 4u);
    const std::size_t vertices[] = {278, 94, 132, 190};
    const char* names[] = {"CHALONS-EN-CHAMPAGNE", "COMPERTRIX", "SAINT-MARTIN-SUR-LE-PRE",
                           "L'EPINE"};
    const char* population[] = {"45800", "1100", "800", "600"};
    for (std::size_t i = 0; i < 4; ++i) {
        const ReadFeature& f = t.features[i];
        EXPECT_EQ(f.type, kMitabRegion);
        ASSERT_EQ(f.parts.size(), 1u);
        EXPECT_EQ(f.parts[0].size(), vertices[i]);
        EXPECT_EQ(f.values[0], names[i]);
        EXPECT_EQ(f.values[13], population[i]);
        EXPECT_EQ(f.values[15], "2011/02/25");
    }
    EXPECT_EQ(t.features[0].values[9],
              "Pr\xC3\xA9"
              "fecture de r\xC3\xA9gion");

    const Extent e = ExtentOf(t);
    EXPECT_NEAR(e.minX, 793947.008, 1e-3);
    EXPECT_NEAR(e.maxX, 809447.983, 1e-3);
    EXPECT_NEAR(e.minY, 6868378.954, 1e-3);
    EXPECT_NEAR(e.maxY, 6882013.945, 1e-3);
}

TEST(MitabReadRealData, Utf8MifStylesAndCyrillicTexts) {
    const ReadTable t = ReadWholeTable(RealDataPath("mitab/utf8.mif"));
    ASSERT_TRUE(t.opened);
    EXPECT_EQ(t.coordSys.rfind("CoordSys Earth Projection 8, 1001, \"m\", 39, 0, 1, 7500000, 0", 0),
              0u)
        << t.coordSys;
    ASSERT_EQ(t.fields.size(), 5u);
    EXPECT_EQ(t.fields[0].name, "\xD0\x9F\xD0\xBE\xD0\xBB\xD0\xB5_\xD0\x90");  // Поле_А
    ASSERT_EQ(t.features.size(), 3u);
    EXPECT_EQ(TypesOf(t), (std::vector<int>{kMitabPoint, kMitabPolyline, kMitabRegion}));
    EXPECT_EQ(t.features[0].symbolColor, 0xFF0000);  // Symbol (35,16711680,12)
    EXPECT_EQ(t.features[1].penColor, 0x00FF00);     // Pen (2,2,65280)
    EXPECT_EQ(t.features[1].penWidth, 2);
    EXPECT_EQ(t.features[1].parts[0].size(), 4u);
    EXPECT_EQ(t.features[2].parts[0].size(), 6u);
    EXPECT_EQ(t.features[2].values[4], "\xD0\xAA\xD0\xAB\xD0\x81\xD0\xA9");  // ЪЫЁЩ
}

TEST(MitabReadRealData, EveryMifObjectKindGetsItsType) {
    const ReadTable t = ReadWholeTable(RealDataPath("mitab/all_geoms.mif"));
    ASSERT_TRUE(t.opened);
    // No CoordSys line: MIF's longitude/latitude.
    EXPECT_EQ(t.coordSys, "CoordSys Earth Projection 1, 104");
    EXPECT_TRUE(t.fields.empty());
    // Point, custom-symbol point, font point, Line, Pline, Pline 2, Pline Multiple, Rect,
    // RoundRect, Ellipse, two Arcs, Text, MultiPoint, Region, Collection.
    EXPECT_EQ(TypesOf(t),
              (std::vector<int>{kMitabPoint, kMitabCustomPoint, kMitabFontPoint, kMitabPolyline,
                                kMitabPolyline, kMitabPolyline, kMitabPolyline, kMitabRegion,
                                kMitabRegion, kMitabRegion, kMitabPolyline, kMitabPolyline,
                                kMitabText, kMitabMultiPoint, kMitabRegion, kMitabCollection}));
    EXPECT_EQ(t.features[6].parts.size(), 2u);  // two sections
    EXPECT_EQ(t.features[6].penColor, 3);       // Pen(1,2,3)
    EXPECT_EQ(t.features[7].brushBackground, 3);
    EXPECT_EQ(t.features[8].parts[0].size(), 185u);
    EXPECT_EQ(t.features[9].parts[0].size(), 182u);
    EXPECT_EQ(t.features[10].parts[0].size(), 182u);
    // Each point of a multipoint is a part of its own, so it draws as dots.
    ASSERT_EQ(t.features[13].parts.size(), 2u);
    EXPECT_EQ(t.features[13].parts[1].size(), 1u);
    EXPECT_EQ(t.features[15].parts.size(), 4u);
    for (const ReadFeature& f : t.features) {
        if (f.type != kMitabRegion)
            continue;
        for (const auto& part : f.parts)
            EXPECT_TRUE(IsClosedPart(part)) << "feature " << f.id;
    }
}

TEST(MitabRead, RegionsWithHolesAndSeveralPartsComeBackAsClosedRings) {
    // Rings A and B, then a hole of A, and one region with an unclosed ring.
    const std::string path =
        WriteMif("rings",
                 "Version 300\nCharset \"Neutral\"\nDelimiter \",\"\n"
                 "CoordSys NonEarth Units \"m\" Bounds (-100, -100) (100, 100)\n"
                 "Columns 1\n  Name Char(10)\nData\n\n"
                 "Region 3\n  5\n0 0\n10 0\n10 10\n0 10\n0 0\n"
                 "  5\n20 0\n30 0\n30 10\n20 10\n20 0\n"
                 "  5\n2 2\n4 2\n4 4\n2 4\n2 2\n"
                 "Region 1\n  4\n0 0\n1 0\n1 1\n0 1\n",
                 "\"three\"\n\"open\"\n");
    const ReadTable t = ReadWholeTable(path);
    ASSERT_TRUE(t.opened);
    ASSERT_EQ(t.features.size(), 2u);
    const ReadFeature& three = t.features[0];
    EXPECT_EQ(three.type, kMitabRegion);
    ASSERT_EQ(three.parts.size(), 3u);  // the driver may reorder them: count, not order
    int holeCorners = 0;
    for (const auto& part : three.parts) {
        EXPECT_EQ(part.size(), 5u);
        EXPECT_TRUE(IsClosedPart(part));
        if (part[0].x >= 2 && part[0].x <= 4)
            ++holeCorners;
    }
    EXPECT_EQ(holeCorners, 1);
    const ReadFeature& open = t.features[1];
    ASSERT_EQ(open.parts.size(), 1u);
    EXPECT_EQ(open.parts[0].size(), 5u);  // closed on reading
    EXPECT_TRUE(IsClosedPart(open.parts[0]));
    EXPECT_EQ(open.values[0], "open");
}

TEST(MitabRead, PenWidthsInPointsBecomeScreenPixels) {
    // MapInfo pen widths: 1..7 are pixels, 11 and up are 10 + 10 x points.
    struct Case {
        int mapInfoWidth;
        int pixels;
    };
    const Case cases[] = {{1, 1},   {2, 2}, {7, 7}, {20, 1},  // 1 pt = 1.33 px
                          {30, 3},                            // 2 pt = 2.67 px
                          {40, 4},                            // 3 pt
                          {110, 13}};                         // 10 pt = 13.3 px
    std::string mif =
        "Version 300\nCharset \"Neutral\"\nDelimiter \",\"\n"
        "CoordSys NonEarth Units \"m\" Bounds (-100, -100) (100, 100)\n"
        "Columns 0\nData\n";
    for (const Case& c : cases)
        mif += "Line 0 0 1 1\n  Pen (" + std::to_string(c.mapInfoWidth) + ",2,255)\n";
    const ReadTable t = ReadWholeTable(WriteMif("pens", mif));
    ASSERT_EQ(t.features.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(t.features[i].penWidth, cases[i].pixels)
            << "MapInfo width " << cases[i].mapInfoWidth;
        EXPECT_EQ(t.features[i].penColor, 0x0000FF);
    }
}

TEST(MitabRead, StylesAndTheirDefaults) {
    const std::string path =
        WriteMif("styles",
                 "Version 300\nCharset \"Neutral\"\nDelimiter \",\"\n"
                 "CoordSys NonEarth Units \"m\" Bounds (-100, -100) (100, 100)\n"
                 "Columns 0\nData\n"
                 "Region 1\n  4\n0 0\n1 0\n1 1\n0 0\n"
                 "  Pen (3,2,16711680)\n  Brush (2,255,65280)\n"
                 "Point 5 5\n  Symbol (35,65280,12,\"Map Symbols\",0,0)\n"
                 "Point 6 6\n  Symbol (34,255,12)\n"
                 "Line 0 0 5 5\n");
    const ReadTable t = ReadWholeTable(path);
    ASSERT_EQ(t.features.size(), 4u);
    EXPECT_EQ(t.features[0].penColor, 0xFF0000);
    EXPECT_EQ(t.features[0].penWidth, 3);
    EXPECT_EQ(t.features[0].brushBackground, 0x00FF00);
    EXPECT_EQ(t.features[1].type, kMitabFontPoint);
    EXPECT_EQ(t.features[1].symbolColor, 0x00FF00);
    EXPECT_EQ(t.features[2].type, kMitabPoint);
    EXPECT_EQ(t.features[2].symbolColor, 0x0000FF);
    // A line with no pen clause gets MapInfo's default pen; no brush means white.
    EXPECT_EQ(t.features[3].brushBackground, 0xFFFFFF);
    EXPECT_GE(t.features[3].penWidth, 1);
}

TEST(MitabRead, FeatureWalkRestartsAndFollowsJumps) {
    MitabTable* table = mitab_c_open(RealDataPath("mitab/polygon_without_index.tab").c_str());
    ASSERT_NE(table, nullptr);
    std::vector<int> ids;
    for (int id = mitab_c_next_feature_id(table, -1); id != -1;
         id = mitab_c_next_feature_id(table, id))
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(mitab_c_next_feature_id(table, 4), -1);
    EXPECT_EQ(mitab_c_next_feature_id(table, -1), 1);  // a second walk
    EXPECT_EQ(mitab_c_next_feature_id(table, 2), 3);   // stepping from elsewhere
    EXPECT_EQ(mitab_c_next_feature_id(table, 3), 4);

    // Random access, and the same feature read twice gives two independent handles.
    MitabFeature* third = mitab_c_read_feature(table, 3);
    MitabFeature* again = mitab_c_read_feature(table, 3);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(mitab_c_get_field_as_string(third, 0), "SAINT-MARTIN-SUR-LE-PRE");
    mitab_c_destroy_feature(third);
    EXPECT_EQ(mitab_c_get_vertex_count(again, 0), 132);
    EXPECT_EQ(mitab_c_read_feature(table, 99), nullptr);

    // A random read in the middle of a walk does not move the walk.
    EXPECT_EQ(mitab_c_next_feature_id(table, -1), 1);
    EXPECT_EQ(mitab_c_next_feature_id(table, 1), 2);
    MitabFeature* fourth = mitab_c_read_feature(table, 4);
    EXPECT_STREQ(mitab_c_get_field_as_string(fourth, 0), "L'EPINE");
    EXPECT_EQ(mitab_c_next_feature_id(table, 2), 3);
    EXPECT_STREQ(mitab_c_get_field_as_string(mitab_c_read_feature(table, 3), 0),
                 "SAINT-MARTIN-SUR-LE-PRE");
    // `again` is left to the table: closing frees it.
    mitab_c_close(table);
}

TEST(MitabRead, NumberTextsStayValidWhileTheFeatureLives) {
    MitabTable* table = mitab_c_open(RealDataPath("mitab/polygon_without_index.tab").c_str());
    ASSERT_NE(table, nullptr);
    MitabFeature* feature = mitab_c_read_feature(table, mitab_c_next_feature_id(table, -1));
    const char* population = mitab_c_get_field_as_string(feature, 13);
    const char* superficie = mitab_c_get_field_as_string(feature, 12);
    EXPECT_STREQ(population, "45800");
    EXPECT_STREQ(superficie, "2605");
    EXPECT_STREQ(mitab_c_get_field_as_string(feature, 99), "");
    EXPECT_EQ(mitab_c_get_vertex_x(feature, 5, 0), 0.0);
    EXPECT_EQ(mitab_c_get_vertex_count(feature, -1), 0);
    EXPECT_STREQ(mitab_c_get_field_name(table, 16), "");
    mitab_c_close(table);
}

TEST(MitabRead, WhatIsNotAVectorTableGivesNoHandle) {
    // A raster registration table as image exports write it.
    const std::string raster = WriteTestFile(
        "picture.tab",
        "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n \r\nDefinition Table\r\n"
        "  File \"picture.bmp\"\r\n  Type \"RASTER\"\r\n"
        "  (500000,7000000) (0,0) Label \"Pt 1\",\r\n"
        "  (501000,7000000) (100,0) Label \"Pt 2\",\r\n"
        "  (500000,6999000) (0,100) Label \"Pt 3\"\r\n"
        "  CoordSys Earth Projection 8, 33, \"m\", 135, 0, 0.9996, 500000, 10000000\r\n"
        "  Units \"m\"\r\n  RasterStyle 4 1\r\n  RasterStyle 7 16777215\r\n");
    const std::string csv = WriteTestFile("points.csv", "x,y\n1,2\n");
    const std::string paths[] = {raster, csv, TestFolder() + "missing.tab", TestFolder(),
                                 RealDataPath("mitab")};
    for (const std::string& path : paths) {
        EXPECT_EQ(mitab_c_open(path.c_str()), nullptr) << path;
        EXPECT_STRNE(mitab_c_getlasterrormsg(), "") << path;
    }
    EXPECT_EQ(mitab_c_open(nullptr), nullptr);
}

// A driver held in open() by a pipe would hang the suite: past this the test fails instead.
constexpr auto kOpenDeadline = std::chrono::seconds(10);
// How long and how often the pipes are opened for writing to let a held driver go.
constexpr auto kReleasePause = std::chrono::milliseconds(100);
constexpr int kReleaseRounds = 100;

struct OpenResult {
    bool opened = false;
    std::string message;
    bool inTime = false;
};

// Opens and closes the table at `path` on a thread of its own, within kOpenDeadline. A
// driver still in open() then is let go by opening each of `pipes` for writing, so that the
// test fails rather than hangs.
OpenResult OpenWithin(const std::string& path, const std::vector<std::string>& pipes) {
    auto promise = std::make_shared<std::promise<OpenResult>>();
    std::future<OpenResult> result = promise->get_future();
    std::thread([path, promise] {
        MitabTable* table = mitab_c_open(path.c_str());
        OpenResult answer{table != nullptr, mitab_c_getlasterrormsg(), true};
        mitab_c_close(table);
        promise->set_value(answer);
    }).detach();
    if (result.wait_for(kOpenDeadline) == std::future_status::ready)
        return result.get();
    for (int round = 0;
         round < kReleaseRounds && result.wait_for(kReleasePause) != std::future_status::ready;
         ++round) {
        for (const std::string& pipe : pipes) {
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    OpenResult late;
    if (result.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        late = result.get();
    late.inTime = false;
    return late;
}

void ExpectRefusedNaming(const std::string& table, const std::string& odd) {
    const OpenResult result = OpenWithin(table, {odd});
    EXPECT_TRUE(result.inTime) << "still opening after the deadline";
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(result.message, "Cannot read \"" + odd + "\": it is not a regular file");
}

// Copies the real native table under another name into `folder` of the test folder.
void CopyNativeTable(const std::string& folder, const std::string& name) {
    for (const char* extension : {".tab", ".map", ".dat", ".id"})
        WriteTestFile(
            folder + name + extension,
            ReadTestFile(RealDataPath(std::string("mitab/polygon_without_index") + extension)));
}

// The driver opens a table's other files itself, and a pipe among them would hold it in
// open() for good. Which it opens depends on header spellings, so anything named as the
// table plus an extension (any case) that is a pipe or device refuses the table at once,
// named in the message; a folder does where the driver reads a file.
TEST(MitabRead, ATableWithAPipeFolderOrDeviceAmongItsFilesIsRefusedNamingIt) {
    enum Odd { Pipe, Folder, Device };
    struct Case {
        const char* name;
        const char* table;  // the real table copied, then opened
        const char* odd;    // the entry put in the place of (or beside) its files
        Odd kind;
        bool refused;
    };
    const Case cases[] = {
        {"pipe at the .map", "polygon_without_index.tab", "polygon_without_index.map", Pipe, true},
        {"pipe at the .dat in upper case", "polygon_without_index.tab", "polygon_without_index.DAT",
         Pipe, true},
        {"pipe at the .id", "polygon_without_index.tab", "polygon_without_index.id", Pipe, true},
        {"pipe at an index the table has none of", "polygon_without_index.tab",
         "polygon_without_index.ind", Pipe, true},
        {"pipe at the .tab itself", "polygon_without_index.tab", "polygon_without_index.tab", Pipe,
         true},
        {"folder at the .id", "polygon_without_index.tab", "polygon_without_index.id", Folder,
         true},
        {"device at the .dat", "polygon_without_index.tab", "polygon_without_index.dat", Device,
         true},
        {"pipe at the .mid of a .mif", "small.mif", "small.mid", Pipe, true},
        {"pipe at a .dbf beside a native table", "polygon_without_index.tab",
         "polygon_without_index.dbf", Pipe, true},
        {"pipe at a .mid beside a .tab", "polygon_without_index.tab", "polygon_without_index.mid",
         Pipe, true},
        {"pipe at a .dat beside a .mif", "small.mif", "small.DAT", Pipe, true},
        {"device under an extension no table has", "polygon_without_index.tab",
         "polygon_without_index.Xyz", Device, true},
        {"folder under an extension no table has", "polygon_without_index.tab",
         "polygon_without_index.old", Folder, false},
        {"pipe of a longer name", "polygon_without_index.tab", "polygon_without_index_2.dat", Pipe,
         false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = "set" + std::to_string(++number) + "/";
        const std::string base = std::string(c.table).substr(0, std::string(c.table).find('.'));
        for (const char* extension : {".tab", ".map", ".dat", ".id", ".mif", ".mid"}) {
            const std::string real = std::string("mitab/") + base + extension;
            if (RealFileExists(real))
                WriteTestFile(folder + base + extension, ReadTestFile(RealDataPath(real)));
        }
        const std::string odd = TestFolder() + folder + c.odd;
        std::remove(odd.c_str());
        switch (c.kind) {
            case Pipe:
                ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0);
                break;
            case Folder:
                ASSERT_EQ(::mkdir(odd.c_str(), 0700), 0);
                break;
            case Device:
                ASSERT_EQ(::symlink("/dev/null", odd.c_str()), 0);
                break;
        }
        const std::string path = TestFolder() + folder + c.table;
        if (c.refused) {
            ExpectRefusedNaming(path, odd);
        } else {
            const OpenResult result = OpenWithin(path, {odd});
            EXPECT_TRUE(result.inTime);
            EXPECT_TRUE(result.opened) << result.message;
        }
    }
}

// The driver reads a table's type only inside "Definition Table", on words split at blanks,
// tabs and "(),;", quotes dropped, on lines ended by LF, CR LF or CR. Each of these headers
// makes it open <name>.dbf, and a pipe there held the viewer in open() with no window.
TEST(MitabRead, ATableThatTheDriverReadsAsDbfWithAPipeAtItsDbfIsRefused) {
    const std::string head = "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n\r\n";
    const std::string definition = "Definition Table\r\n";
    const std::string rest = " Charset \"WindowsLatin1\"\r\n  Fields 1\r\n    Name Char (10) ;\r\n";
    auto crOnly = [](std::string text) {
        std::erase(text, '\n');
        return text;
    };
    struct Case {
        const char* name;
        std::string tab;
        const char* pipe;
    };
    const Case cases[] = {
        {"type and DBF apart", head + definition + "  Type DBF" + rest, "survey.dbf"},
        {"pipe at the .DBF", head + definition + "  Type DBF" + rest, "survey.DBF"},
        {"a comma between", head + definition + "  Type,DBF" + rest, "survey.dbf"},
        {"DBF in brackets", head + definition + "  Type(DBF)" + rest, "survey.dbf"},
        {"a semicolon between", head + definition + "  Type;DBF" + rest, "survey.dbf"},
        {"DBF in quotes", head + definition + "  Type \"DBF\"" + rest, "survey.dbf"},
        {"lines ended by CR alone", crOnly(head + definition + "  Type DBF" + rest), "survey.dbf"},
        {"another type above the definition",
         head + "Type NATIVE\r\n" + definition + "  Type DBF" + rest, "survey.dbf"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = "dbf" + std::to_string(++number) + "/";
        WriteTestFile(folder + "survey.tab", c.tab);
        const std::string pipe = TestFolder() + folder + c.pipe;
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        ExpectRefusedNaming(TestFolder() + folder + "survey.tab", pipe);
    }
}

// A view opens the tables its header names, each beside the view (or below it, any case),
// and their files as its own: a pipe at the .dat of a viewed table held the viewer as well.
TEST(MitabRead, AViewWithAPipeAmongTheFilesOfATableItViewsIsRefused) {
    const auto view = [](const std::string& first, const std::string& second) {
        return "!table\r\n!version 100\r\n!charset WindowsLatin1\r\n\r\nOpen Table \"" + first +
               "\" Hide\r\nOpen Table \"" + second +
               "\" Hide\r\n\r\nCreate View v As\r\nSelect ID\r\nFrom b, a\r\nWhere b.ID = a.ID\r\n";
    };
    struct Case {
        const char* name;
        std::string tab;
        const char* first;  // where the viewed tables lie, below the case's folder
        const char* second;
        const char* pipe;
    };
    const Case cases[] = {
        {"beside the view", view("a", "b"), "a", "b", "b.dat"},
        {"named with its extension", view("a.TAB", "b.tab"), "a", "b", "a.map"},
        {"in a folder spelt in another case", view("a", "Data/B.tab"), "a", "data/b", "data/b.dat"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = "view" + std::to_string(++number) + "/";
        std::filesystem::create_directories(TestFolder() + folder + "data");
        CopyNativeTable(folder, c.first);
        CopyNativeTable(folder, c.second);
        WriteTestFile(folder + "v.tab", c.tab);
        const std::string pipe = TestFolder() + folder + c.pipe;
        std::remove(pipe.c_str());
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        ExpectRefusedNaming(TestFolder() + folder + "v.tab", pipe);
    }
}

// A table of tables lists its parts in its records, and the driver opens the first part
// with the table: a pipe at that part's .dat held the viewer as well. A part named with
// '\' as the folder separator is found as the driver finds it.
TEST(MitabRead, ATableOfTablesWithAPipeAmongTheFilesOfAPartIsRefused) {
    constexpr const char* kCoordSys = "CoordSys Earth Projection 1, 104";
    struct Case {
        const char* name;
        const char* part;  // as the index lists it
        const char* pipe;
        bool dbfIndex = false;  // the index's records in a .dbf, its header of "Type DBF"
    };
    const Case cases[] = {
        {"part beside the index", "west.tab", "west.dat"},
        {"part below it, named with a backslash", "parts\\West.TAB", "parts/west.dat"},
        {"index of type DBF", "west.tab", "west.dat", true},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = "seamless" + std::to_string(++number) + "/";
        std::filesystem::create_directories(TestFolder() + folder + "parts");
        const std::string partFolder = std::string(c.pipe).starts_with("parts/") ? "parts/" : "";
        CopyNativeTable(folder + partFolder, "west");
        const std::string index = TestFolder() + folder + "index.tab";
        MitabTable* created = mitab_c_create(index.c_str(), "tab", kCoordSys, 10, -10, 10, -10);
        ASSERT_NE(created, nullptr) << mitab_c_getlasterrormsg();
        ASSERT_EQ(mitab_c_add_field(created, "Table", kMitabChar, 40, 0, 0, 0), 0);
        MitabFeature* region = mitab_c_create_feature(created, kMitabRegion);
        const double x[] = {0, 0, 5, 5, 0};
        const double y[] = {0, 5, 5, 0, 0};
        mitab_c_set_points(region, 0, 5, x, y);
        mitab_c_set_field(region, 0, c.part);
        ASSERT_TRUE(mitab_c_write_feature(created, region));
        mitab_c_destroy_feature(region);
        ASSERT_EQ(mitab_c_commit(created), 1) << mitab_c_getlasterrormsg();
        WriteTestFile(folder + "index.tab", ReadTestFile(index) +
                                                "begin_metadata\r\n\"\\IsSeamless\" = \"TRUE\"\r\n"
                                                "end_metadata\r\n");
        if (c.dbfIndex) {
            std::string header = ReadTestFile(index);
            const std::size_t type = header.find("Type NATIVE");
            ASSERT_NE(type, std::string::npos);
            header.replace(type, 11, "Type DBF");
            WriteTestFile(folder + "index.tab", header);
            std::filesystem::rename(TestFolder() + folder + "index.dat",
                                    TestFolder() + folder + "index.dbf");
        }
        const std::string pipe = TestFolder() + folder + c.pipe;
        std::remove(pipe.c_str());
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        ExpectRefusedNaming(index, pipe);
    }
}

TEST(MitabRead, NullHandlesAnswerEmpty) {
    EXPECT_EQ(mitab_c_get_field_count(nullptr), 0);
    EXPECT_STREQ(mitab_c_get_field_name(nullptr, 0), "");
    EXPECT_EQ(mitab_c_next_feature_id(nullptr, -1), -1);
    EXPECT_EQ(mitab_c_read_feature(nullptr, 1), nullptr);
    EXPECT_EQ(mitab_c_get_type(nullptr), kMitabNone);
    EXPECT_EQ(mitab_c_get_parts(nullptr), 0);
    EXPECT_STREQ(mitab_c_get_field_as_string(nullptr, 0), "");
    EXPECT_STREQ(mitab_c_get_extended_mif_coordsys(nullptr), "");
    mitab_c_close(nullptr);
    mitab_c_destroy_feature(nullptr);
}

}  // namespace
