/*
 * Exercises the station-file planner and the window command that writes its output. Pure tests
 * give PlanStationFiles a grid range, rectangular overlay regions, the overlay's east and north
 * maxima, the line parameters and a value lookup. They then compare each planned file's name and
 * CRLF text in order. Fixture tests script the prompts in the order the command asks them
 * (direction, line spacing, station spacing, start line) and check which files land in the data
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "CommandsFixture.h"
#include "TestEnvironment.h"
#include "mainwindow/StationFiles.h"
#include "platform/core/FileSystem.h"

namespace {

// Builds an axis-aligned rectangle as a closed ring of five points, the last repeating the first,
// and narrows each corner to float for AddPoint.
std::unique_ptr<POLYGON> Box(double west, double south, double east, double north) {
    auto box = std::make_unique<POLYGON>();
    for (auto [x, y] :
         {std::pair{west, south}, {east, south}, {east, north}, {west, north}, {west, south}})
        box->AddPoint(static_cast<float>(x), static_cast<float>(y));
    return box;
}

TEST(StationFiles, ParametersAreCheckedAsTyped) {
    bool northSouth = false;
    EXPECT_TRUE(ParseLineDirection("ns", northSouth));
    EXPECT_TRUE(northSouth);
    EXPECT_TRUE(ParseLineDirection("ew", northSouth));
    EXPECT_FALSE(northSouth);
    // Lower case is accepted, as "ns" and "ew" show, but separators, leading blanks, extra letters
    // and an empty text are all refused.
    for (const char* refused : {"N-S", "", "NSEW", " NS"})
        EXPECT_FALSE(ParseLineDirection(refused, northSouth)) << refused;
    int value = 7;
    EXPECT_TRUE(ParsePositiveInt("200", value));
    EXPECT_EQ(value, 200);
    // Zero does not count as positive, and signs, decimals or trailing letters make the whole text
    // invalid.
    for (const char* refused : {"0", "abc", "-5", "1.5", "", "12x"})
        EXPECT_FALSE(ParsePositiveInt(refused, value)) << refused;
    // A refused text leaves the output untouched, so value still holds the 200 parsed before the
    // refusals.
    EXPECT_EQ(value, 200);
}

TEST(StationFiles, AStationOverNoValidCellReadsNullInTheValueColumn) {
    POLYGONS regions;
    regions.push_back(Box(528990, 6120040, 529010, 6120110));
    // The station at 6120100 lies over a cell that holds no measurement.
    const auto value = [](double, double north) -> std::optional<float> {
        // Stations 50 apart from 6120050 put only the one at 6120100 north of 6120075, so that
        // station alone has no value.
        if (north > 6120075)
            return std::nullopt;
        return -1.5f;
    };
    // The overlay maxima 529010 east and 6120110 north come from the single box, so the next line,
    // 529200, lies beyond them and gets no file.
    const std::vector<StationFile> files = PlanStationFiles(
        {528950, 529450, 6120030, 6120120}, regions, 529010, 6120110, StationParameters{}, value);
    ASSERT_EQ(files.size(), 1u);
    // A missing value is printed as NULL, right-aligned in the same width as a number.
    EXPECT_EQ(files[0].text,
              "  6120050 529000.0 6120050.0    -1.5000\r\n"
              "  6120100 529000.0 6120100.0       NULL\r\n");
}

TEST(StationFiles, PlanFollowsLinesStationsAndRegions) {
    const auto value = [](double, double) { return 12.3456f; };
    struct Case {
        const char* what;
        GridRanges grid;
        std::vector<std::array<double, 4>> boxes;  // west, south, east, north
        StationParameters p;
        std::vector<StationFile> expected;
    };
    const StationParameters ns;  // NS, 200, 50, 529000
    StationParameters ew;
    ew.northSouth = false;
    ew.startLine = 6120000;
    // Degrees, lines and stations one degree apart over cells of 0.00826 degrees.
    StationParameters degrees;
    degrees.lineSpacing = 1;
    degrees.stationSpacing = 1;
    // Start 143 and spacing 1 put lines at 143 and 144, but the box's east edge 143.1 keeps only
    // 143, and -30 is the only whole-degree station inside -30.1 to -29.9.
    degrees.startLine = 143;
    degrees.eastCellSize = 0.00826;
    degrees.northCellSize = -0.00826;
    const Case cases[] = {
        {"the documented line",
         {528950, 529450, 6120030, 6120120},
         {{528990, 6120040, 529010, 6120060}},
         ns,
         {{"529000E.stn", "  6120050 529000.0 6120050.0    12.3456\r\n"}}},
        {"stations from the minimum rounded down, none at the maximum line",
         {528950, 529200, 6120030, 6120120},
         {{528990, 6119990, 529300, 6120200}},
         ns,
         {{"529000E.stn",
           "  6120000 529000.0 6120000.0    12.3456\r\n"
           "  6120050 529000.0 6120050.0    12.3456\r\n"
           "  6120100 529000.0 6120100.0    12.3456\r\n"}}},
        {"a point in two regions twice, a line without stations empty",
         {528950, 529450, 6120030, 6120060},
         {{528990, 6120040, 529010, 6120060},
          {528980, 6120030, 529020, 6120070},
          {529100, 0, 529500, 1}},
         ns,
         {{"529000E.stn",
           "  6120050 529000.0 6120050.0    12.3456\r\n"
           "  6120050 529000.0 6120050.0    12.3456\r\n"},
          {"529200E.stn", ""},
          {"529400E.stn", ""}}},
        {"east-west lines exchange the axes",
         {528960, 529060, 6119950, 6120100},
         {{528990, 6119990, 529010, 6120010}},
         ew,
         {{"6120000N.stn", "   529000 529000.0 6120000.0    12.3456\r\n"}}},
        {"a geographic grid's coordinates with the decimals its cells need",
         {142.5, 144.2, -30.5, -29.2},
         {{142.9, -30.1, 143.1, -29.9}},
         degrees,
         {{"143E.stn", "      -30  143.000   -30.000    12.3456\r\n"}}},
        {"a start above the grid gives nothing", {0, 100, 0, 100}, {{0, 0, 100, 100}}, ns, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        POLYGONS regions;
        for (const auto& b : c.boxes)
            regions.push_back(Box(b[0], b[1], b[2], b[3]));
        // The maxima start at -1e30 so that any box coordinate replaces them; they stand for the
        // overlay's extent handed to the planner.
        double maxEast = -1e30, maxNorth = -1e30;
        for (const auto& b : c.boxes) {
            maxEast = std::max(maxEast, b[2]);
            maxNorth = std::max(maxNorth, b[3]);
        }
        const std::vector<StationFile> files =
            PlanStationFiles(c.grid, regions, maxEast, maxNorth, c.p, value);
        // Files must come in planned order, because each one is compared by index, not looked up
        // by name.
        ASSERT_EQ(files.size(), c.expected.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(files[i].name, c.expected[i].name);
            EXPECT_EQ(files[i].text, c.expected[i].text);
        }
    }
}

// Scripts the window command's prompts; each Expect has to match the next prompt the command
// raises, in order.
class StationsWindowTest : public CommandsTest {
  protected:
    // Direction cancelled (NS), line spacing 20, station spacing 10, start line 1000.
    void AnswerParameters() {
        // Refusing the direction prompt keeps the NS default, so the files are named after east
        // lines.
        TestUi().Expect(UiKind::InputQuery, "Direction (NS or EW)?", UiAnswer::Refuse());
        TestUi().Expect(UiKind::InputQuery, "Line Spacing?", UiAnswer::Text("20"));
        TestUi().Expect(UiKind::InputQuery, "Stn Spacing?", UiAnswer::Text("10"));
        TestUi().Expect(UiKind::InputQuery, "Start Line?", UiAnswer::Text("1000"));
    }
};

TEST_F(StationsWindowTest, ChecksAndRefusals) {
    ShowGrids({"a.grd"});
    // With no overlay table chosen, the command stops at this message before asking anything.
    TestUi().Expect(UiKind::Message, "Select a MapInfo TAB file first! ERR 02");
    form->MakeStationFiles1Click(nullptr);
    form->OverlayFileName = WriteSquaresTable(TestFolder() + "o.tab", {{996, 1996, 28, "N", 1}});
    // Each invalid answer ends the command at once, so the prompts after it are never scripted.
    TestUi().Expect(UiKind::InputQuery, "Direction (NS or EW)?", UiAnswer::Text("N-S"));
    TestUi().Expect(UiKind::Message, "Incorrect line direction - must be NS or EW!");
    form->MakeStationFiles1Click(nullptr);
    TestUi().Expect(UiKind::InputQuery, "Direction (NS or EW)?", UiAnswer::Text("ew"));
    TestUi().Expect(UiKind::InputQuery, "Line Spacing?", UiAnswer::Text("0"));
    TestUi().Expect(UiKind::Message, "Incorrect line spacing - must be positive integer");
    form->MakeStationFiles1Click(nullptr);
    // All cancelled: the defaults, whose start line lies far east of the grid.
    for (const char* prompt : {"Direction", "Line Spacing?", "Stn Spacing?", "Start Line?"})
        TestUi().Expect(UiKind::InputQuery, prompt, UiAnswer::Refuse());
    form->MakeStationFiles1Click(nullptr);
    // None of the refused or cancelled runs may leave a .stn file behind.
    EXPECT_TRUE(ListFolder(Data(), "*.stn", ListKinds::Files).empty());
}

TEST_F(StationsWindowTest, OneGridKeepsTheNamesSeveralArePrefixedFailuresAreListed) {
    ShowGrids({"a.grd"});
    form->OverlayFileName = WriteSquaresTable(TestFolder() + "o.tab", {{996, 1996, 28, "N", 1}});
    AnswerParameters();
    form->MakeStationFiles1Click(nullptr);
    const std::string text = ReadTestFile(Data() + "1000E.stn");
    EXPECT_EQ(text.substr(0, 40), "     2000   1000.0    2000.0     0.0000\r");
    EXPECT_TRUE(FileExists(Data() + "1020E.stn"));
    EXPECT_FALSE(FileExists(Data() + "1040E.stn"));  // beyond the overlay

    // With two grids, each file name gains the grid's stem and an underscore.
    ShowGrids({"a.grd", "b.grd"});
    // A folder in place of b_1020E.stn makes only that write fail. The failure is listed in one
    // message box, the other files are still written, and a's first file matches the single-grid
    // output.
    std::filesystem::create_directories(Data() + "b_1020E.stn/keep");
    AnswerParameters();
    TestUi().Expect(UiKind::MessageBox, "Cannot write:\n" + Data() + "b_1020E.stn");
    form->MakeStationFiles1Click(nullptr);
    EXPECT_EQ(ReadTestFile(Data() + "a_1000E.stn"), text);
    EXPECT_TRUE(FileExists(Data() + "b_1000E.stn"));
}

}  // namespace
