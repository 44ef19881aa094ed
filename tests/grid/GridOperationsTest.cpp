#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "GridTestFiles.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/Shell.h"
#include "grid/GridDataDB.h"
#include "platform/core/FileSystem.h"

namespace {

constexpr float kNull = GridDataDB::NoCellValue;

// 10 x 10 cells of 10 m, centres from (1000, 2000), first stored row southern; cell (c, r)
// holds c + 100 r + 1, so no cell is 0.
GrdFixture TenByTen() {
    GrdFixture g;
    g.cellsPerLine = 10;
    g.NoLines = 10;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            g.cells.push_back(static_cast<float>(c + 100 * r + 1));
    return g;
}

// The grid in its own folder, so that outputs can be told from files in the current one.
std::unique_ptr<GridDataDB> LoadGrid(const GrdFixture& g, const std::string& name = "mag.grd") {
    std::filesystem::create_directories(TestFolder() + "data");
    auto grid = std::make_unique<GridDataDB>(WriteGrd("data/" + name, g), true);
    EXPECT_TRUE(grid->CellsLoaded);
    return grid;
}

std::string Square(double west, double south, double east, double north) {
    char text[200];
    std::snprintf(text, sizeof text, "Region 1\n  5\n%g %g\n%g %g\n%g %g\n%g %g\n%g %g\n", west,
                  south, east, south, east, north, west, north, west, south);
    return text;
}

// A MapInfo table of the given features with one text field per feature.
std::string WriteTable(const std::string& name, const std::string& features,
                       const std::string& values) {
    WriteTestFile(name + ".mid", values);
    return WriteTestFile(name + ".mif",
                         "Version 300\nCharset \"Neutral\"\nDelimiter \",\"\n"
                         "CoordSys NonEarth Units \"m\" Bounds (0, 0) (10000, 10000)\n"
                         "Columns 1\n  Name Char(20)\nData\n" +
                             features);
}

// Squares around cells: A covers columns 0-3 and rows 0-3, B columns 6-9 and rows 6-9.
const std::string kSquareA = Square(995, 1995, 1035, 2035);
const std::string kSquareB = Square(1055, 2055, 1095, 2095);

bool InA(int c, int r) {
    return c <= 3 && r <= 3;
}
bool InB(int c, int r) {
    return c >= 6 && r >= 6;
}

float Original(int c, int r) {
    return static_cast<float>(c + 100 * r + 1);
}

// A table of two disjoint squares, a point inside neither and an open line across both.
std::string TwoSquaresAndOthers() {
    return WriteTable("areas", kSquareA + kSquareB + "Point 1045 2045\nLine 990 1990 1100 2100\n",
                      "\"5\"\n\"x\"\n\"p\"\n\"l\"\n");
}

std::vector<std::string> LogLines(const std::string& path) {
    std::vector<std::string> lines;
    const std::string text = ReadTestFile(path);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

}  // namespace

TEST(GridOperations, ClipKeepsCellsInsideAnyRegionOrRemovesThem) {
    const std::string table = TwoSquaresAndOthers();
    for (bool keepInside : {true, false}) {
        SCOPED_TRACE(keepInside);
        auto grid = LoadGrid(TenByTen());
        ASSERT_TRUE(grid->ClipWithOverlay(table, keepInside));
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c) {
                const bool inside = InA(c, r) || InB(c, r);
                EXPECT_EQ(grid->Value(c, r), inside == keepInside ? Original(c, r) : kNull)
                    << c << "," << r;
            }
    }
}

TEST(GridOperations, ClipHonoursHoles) {
    const std::string table =
        WriteTable("holed",
                   "Region 2\n  5\n995 1995\n1095 1995\n1095 2095\n995 2095\n995 1995\n"
                   "  5\n1035 2035\n1065 2035\n1065 2065\n1035 2065\n1035 2035\n",
                   "\"lake\"\n");
    auto grid = LoadGrid(TenByTen());
    ASSERT_TRUE(grid->ClipWithOverlay(table, true));
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            const bool hole = c >= 4 && c <= 6 && r >= 4 && r <= 6;
            EXPECT_EQ(grid->Value(c, r), hole ? kNull : Original(c, r)) << c << "," << r;
        }
    // The scanned range follows the clip.
    EXPECT_EQ(grid->CalcMinVal, 1);
    EXPECT_EQ(grid->CalcMaxVal, 910);
}

TEST(GridOperations, ClipLogsFourLinesAndLeavesGridsWithoutRegionsAlone) {
    const std::string points = WriteTable("points", "Point 1045 2045\n", "\"p\"\n");
    const std::string plain = WriteTestFile("plain.csv", "a,b\n1,2\n");
    const std::string log = TestFolder() + "data/GridOpperation.log";
    auto grid = LoadGrid(TenByTen());
    const std::string file = grid->FileName;
    EXPECT_FALSE(grid->ClipWithOverlay(TestFolder() + "missing.tab", true));
    EXPECT_FALSE(FileExists(log));

    for (const std::string& table : {points, plain}) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(grid->ClipWithOverlay(table, true));
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                ASSERT_EQ(grid->Value(c, r), Original(c, r));
    }
    const std::vector<std::string> lines = LogLines(log);
    ASSERT_EQ(lines.size(), 8u);
    const std::string stamp = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,   )";
    const std::string expected[4] = {"\"---- Grid Opperation LOG Opened ----\"",
                                     GetVersionText("v", 4), "\"Grid File:\"," + file,
                                     "\"Cliped with overlay:\"," + plain};
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(
            std::regex_match(lines[static_cast<std::size_t>(4 + k)], std::regex(stamp + ".*")))
            << lines[static_cast<std::size_t>(4 + k)];
        EXPECT_EQ(lines[static_cast<std::size_t>(4 + k)].substr(23), expected[k]);
    }
    EXPECT_EQ(lines[3].substr(23), "\"Cliped with overlay:\"," + points);
}

// Each cell counts once, a null one as a null: count and nulls add up to the cells of the
// area, as a clipped grid's report must show the nulls the clip made.
TEST(GridOperations, PolygonStatisticsCountEachCellOnce) {
    // A third square overlapping A must not count A's cells twice.
    const std::string table = WriteTable(
        "stats", kSquareA + kSquareB + Square(995, 1995, 1015, 2015) + "Point 1045 2045\n",
        "\"a\"\n\"b\"\n\"c\"\n\"p\"\n");
    GrdFixture g = TenByTen();
    g.cells[0] = -1e32f;  // inside A
    g.cells[5] = 99999;   // outside: the grid's own null below
    auto grid = LoadGrid(g);
    grid->NullVal = 99999;

    auto inside = grid->PolygonStatistics(table, true);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->GetCount(), 31);
    EXPECT_EQ(inside->GetNulls(), 1);
    double sum = 0;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            if ((InA(c, r) || InB(c, r)) && !(c == 0 && r == 0))
                sum += Original(c, r);
    EXPECT_FLOAT_EQ(inside->GetSum(), static_cast<float>(sum));

    auto outside = grid->PolygonStatistics(table, false);
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->GetCount(), 100 - 32 - 1);
    EXPECT_EQ(outside->GetNulls(), 1);
    EXPECT_FLOAT_EQ(outside->GetMin(), 5);

    EXPECT_FALSE(grid->PolygonStatistics(WriteTestFile("plain.csv", "a\n1\n"), true));
    EXPECT_FALSE(grid->PolygonStatistics(TestFolder() + "missing.tab", true));
}

TEST(GridOperations, GridFromAttributeWritesNumbersInsideRegions) {
    const std::string table = TwoSquaresAndOthers();
    auto grid = LoadGrid(TenByTen());
    const std::string out = TestFolder() + "data/attr.grd";
    ASSERT_TRUE(grid->GridFromPolygonAttribute(table, 0, out));
    GridDataDB result(out, true);
    ASSERT_TRUE(result.CellsLoaded);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            // A's "5"; B's "x" is no number and reads null like the cells outside.
            EXPECT_EQ(result.Value(c, r), InA(c, r) ? 5 : kNull) << c << "," << r;

    // An index beyond the fields gives no number, also where a feature holds its field
    // texts once per vertex and index 1 would read the next vertex's copy of field 0.
    for (int index : {1, 7}) {
        ASSERT_TRUE(grid->GridFromPolygonAttribute(table, index, out));
        GridDataDB beyond(out, true);
        EXPECT_EQ(beyond.Value(0, 0), kNull) << index;
    }

    EXPECT_FALSE(grid->GridFromPolygonAttribute(WriteTestFile("plain.csv", "a\n1\n"), 0, out));
    TestUi().Expect(UiKind::Message, "Can't overwrite original grid file!");
    EXPECT_FALSE(grid->GridFromPolygonAttribute(table, 0, grid->FileName));
}

TEST(GridOperations, SplitWritesOneSafelyNamedGridPerAttributeBesideTheGrid) {
    const std::string table = WriteTable(
        "zones", kSquareA + kSquareB + Square(995, 2055, 1015, 2075) + "Point 1045 2045\n",
        "\"Zone A/1\"\n\"..\\up\"\n\"Zone A/1\"\n\"p\"\n");
    GrdFixture g = TenByTen();
    g.cells[11] = -1e32f;  // (1, 1), inside A
    auto grid = LoadGrid(g);
    ASSERT_TRUE(grid->SplitByPolygonAttribute(table, 0));

    const std::string zone = TestFolder() + "data/mag_Zone A_1.grd";
    const std::string up = TestFolder() + "data/mag____up.grd";
    ASSERT_TRUE(FileExists(zone));
    ASSERT_TRUE(FileExists(up));
    EXPECT_FALSE(FileExists(TestFolder() + "mag_Zone A_1.grd"));
    GridDataDB a(zone, true);
    GridDataDB b(up, true);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            const bool third = c <= 1 && r >= 6 && r <= 7;
            const bool inA = (InA(c, r) && !(c == 1 && r == 1)) || third;
            EXPECT_EQ(a.Value(c, r), inA ? Original(c, r) : kNull) << c << "," << r;
            EXPECT_EQ(b.Value(c, r), InB(c, r) ? Original(c, r) : kNull) << c << "," << r;
        }
    // Nothing but the grid, the two outputs and no stray file.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TestFolder() + "data"))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 3);
    EXPECT_FALSE(grid->SplitByPolygonAttribute(TestFolder() + "missing.tab", 0));
}

TEST(GridOperations, SeparateWritesOneGridPerClassBesideTheGrid) {
    GrdFixture classes = TenByTen();
    for (int i = 0; i < 100; ++i)
        classes.cells[static_cast<std::size_t>(i)] = i < 30 ? 3.7f : i < 60 ? -2.5f : 0.2f;
    classes.cells[90] = -1e32f;  // null class: left out
    classes.cells[91] = 1e20f;   // beyond int: left out
    LoadGrid(classes, "classes.grd");
    GrdFixture g = TenByTen();
    g.cells[5] = 99999;  // the grid's own null below, in class 3
    auto grid = LoadGrid(g);
    grid->NullVal = 99999;
    ASSERT_TRUE(grid->SeparateByGridValues(TestFolder() + "data/classes.grd"));

    const float expectedClass[3] = {3, -2, 0};
    const char* names[3] = {"mag_00003.grd", "mag_-0002.grd", "mag_00000.grd"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k]);
        GridDataDB part(TestFolder() + "data/" + names[k], true);
        ASSERT_TRUE(part.CellsLoaded);
        for (int i = 0; i < 100; ++i) {
            const float cls = i < 30 ? 3 : i < 60 ? -2 : (i == 90 || i == 91) ? 99 : 0;
            // A null of the source stays null in its output, not the value 99999.
            const bool data = cls == expectedClass[k] && i != 5;
            EXPECT_EQ(part.Value(i % 10, i / 10), data ? Original(i % 10, i / 10) : kNull) << i;
        }
    }
    EXPECT_TRUE(grid->SeparateByGridValues(TestFolder() + "missing.grd"));
}

TEST(GridOperations, SeparateRefusesClassGridsOfAnotherShapeOrNoGrid) {
    GrdFixture other = TenByTen();
    other.NoLines = 9;
    other.cells.resize(90);
    LoadGrid(other, "short.grd");
    auto grid = LoadGrid(TenByTen());
    TestUi().Expect(UiKind::Message, "Grids are NOT equal dimension!");
    EXPECT_FALSE(grid->SeparateByGridValues(TestFolder() + "data/short.grd"));
    TestUi().Expect(UiKind::MessageBox, "Cannot read the class grid");
    EXPECT_FALSE(grid->SeparateByGridValues(WriteTestFile("classes.txt", "1\n")));
}

TEST(GridOperations, SubtractNullsWhereEitherCellIsNullByItsOwnRule) {
    GrdFixture first = TenByTen();
    first.cells[0] = -1e32f;
    GrdFixture second = TenByTen();
    for (float& v : second.cells)
        v = 1;
    second.cells[1] = 99999;
    second.cells[2] = -1e32f;
    second.XOrigin = 5000;  // origins do not take part in the shape test
    auto a = LoadGrid(first);
    auto b = LoadGrid(second, "other.grd");
    b->NullVal = 99999;
    ASSERT_TRUE(a->Subtract(*b));
    EXPECT_EQ(a->Value(0, 0), kNull);
    EXPECT_EQ(a->Value(1, 0), kNull);
    EXPECT_EQ(a->Value(2, 0), kNull);
    EXPECT_EQ(a->Value(3, 0), Original(3, 0) - 1);
    EXPECT_EQ(a->CalcMinVal, 3);
    EXPECT_EQ(a->Header.ReadMaxVal, 909);

    GrdFixture other = TenByTen();
    other.cellsPerLine = 5;
    other.cells.resize(50);
    auto c = LoadGrid(other, "narrow.grd");
    TestUi().Expect(UiKind::Message, "Grids are NOT equal dimension!");
    EXPECT_FALSE(a->Subtract(*c));
}

// An .ers grid and its own .grd save once differed in shape (their storage fields), so the
// difference of a grid and its copy was refused.
TEST(GridOperations, DifferenceOfAnErsGridAndItsOwnGrdSaveIsZeroWhereBothHaveValues) {
    for (const char* name : {"ers/ers_dem.ers", "ers/srtm.ers", "ers/MagneticSmall.ers"}) {
        SCOPED_TRACE(name);
        GridDataDB ers(RealDataPath(name), true);
        ASSERT_TRUE(ers.CellsLoaded);
        const std::string copyPath = TestFolder() + "copy.grd";
        ASSERT_TRUE(ers.SaveGrid(copyPath, false, true));
        GridDataDB copy(copyPath, true);
        ASSERT_TRUE(copy.CellsLoaded);
        std::vector<bool> valid;
        for (int r = 0; r < ers.Header.NoLines; ++r)
            for (int c = 0; c < ers.Header.cellsPerLine; ++c)
                valid.push_back(ers.IsValidCell(ers.Value(c, r)));
        ASSERT_TRUE(ers.Subtract(copy));
        std::size_t i = 0;
        for (int r = 0; r < ers.Header.NoLines; ++r)
            for (int c = 0; c < ers.Header.cellsPerLine; ++c, ++i) {
                const float v = ers.Value(c, r);
                if (valid[i])
                    ASSERT_EQ(v, 0.0f) << c << ", " << r;
                else
                    ASSERT_FALSE(ers.IsValidCell(v)) << c << ", " << r;
            }
    }
}
