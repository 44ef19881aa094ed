#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "GridTestFiles.h"
#include "TestEnvironment.h"
#include "foundation/CommonDefs.h"
#include "grid/COLOURS.h"
#include "platform/chart/TChart.h"
#include "platform/graphics/QtColor.h"

namespace {

TColor Rgb(int r, int g, int b) {
    return ColorFromRgb(r, g, b);
}

}  // namespace

TEST(COLOURS, BuiltInTableEntries) {
    struct Case {
        const char* name;
        int type;
        bool inverse;
        int index;
        TColor expected;
    } cases[] = {
        {"pseudo 85", 0, false, 85, Rgb(0, 255, 255)},
        {"pseudo 86", 0, false, 86, Rgb(3, 255, 253)},
        {"pseudo 170", 0, false, 170, Rgb(255, 255, 0)},
        {"pseudo 255", 0, false, 255, Rgb(255, 1, 0)},
        {"rainbow 0", 2, false, 0, Rgb(0, 0, 255)},
        {"rainbow 1", 2, false, 1, Rgb(0, 3, 255)},
        {"rainbow 63", 2, false, 63, Rgb(0, 251, 255)},
        {"rainbow 127", 2, false, 127, Rgb(0, 255, 0)},
        {"rainbow 159", 2, false, 159, Rgb(126, 255, 0)},
        {"rainbow 224", 2, false, 224, Rgb(255, 124, 0)},
        {"rainbow 255", 2, false, 255, Rgb(255, 0, 0)},
        {"rainbow inverse 0", 2, true, 0, Rgb(255, 0, 0)},
        {"type 3 is the inverse rainbow", 3, false, 0, Rgb(255, 0, 0)},
        {"type 1 is the inverse pseudo", 1, false, 0, Rgb(255, 1, 0)},
        {"type 1 ignores the flag", 1, true, 0, Rgb(255, 1, 0)},
        {"grey 254", 4, false, 254, Rgb(254, 254, 254)},
        {"grey tops below white", 4, false, 255, Rgb(255, 255, 254)},
        {"inverse grey 0", 4, true, 0, Rgb(255, 255, 254)},
        {"inverse grey 1", 4, true, 1, Rgb(254, 254, 254)},
        {"inverse grey 255", 4, true, 255, Rgb(0, 0, 0)},
        {"unknown type", 7, false, 0, Rgb(0, 0, 255)},
        {"negative type", -1, true, 0, Rgb(255, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const COLOURS colours(c.type, c.inverse);
        ASSERT_EQ(colours.Entries.size(), 256u);
        EXPECT_EQ(colours.Entry(c.index), c.expected);
        EXPECT_FALSE(colours.RangeValid);
        EXPECT_GT(colours.MinVal, colours.MaxVal);
    }
}

// The uneven rainbow steps are copied entry by entry; a missing entry would show as a
// break in the rise or fall.
TEST(COLOURS, RainbowRisesAndFallsStrictly) {
    const COLOURS rainbow(2, false);
    for (int i = 129; i <= 191; ++i)
        EXPECT_GT(GetRValue(rainbow.Entry(i)), GetRValue(rainbow.Entry(i - 1))) << i;
    for (int i = 193; i <= 255; ++i)
        EXPECT_LT(GetGValue(rainbow.Entry(i)), GetGValue(rainbow.Entry(i - 1))) << i;
    for (int type = 0; type <= 4; ++type)
        for (bool inverse : {false, true}) {
            const COLOURS colours(type, inverse);
            for (TColor c : colours.Entries)
                ASSERT_NE(c, clWhite) << type << inverse;  // white is for null cells
        }
}

TEST(COLOURS, LookupAtRangeEndsAndOutside) {
    COLOURS colours(2, false);
    ASSERT_TRUE(colours.SetRange(0, 100));
    struct Case {
        float value;
        bool reverse;
        int entry;
    } cases[] = {{0, false, 0},     {50, false, 128},  {99.5f, false, 254}, {99.7f, false, 255},
                 {100, false, 255}, {150, false, 255}, {-5, false, 0},      {0, true, 255},
                 {100, true, 1},    {-5, true, 255},   {1e30f, false, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << (c.reverse ? " reverse" : ""));
        EXPECT_EQ(colours.Lookup(c.value, c.reverse), colours.Entry(c.entry));
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(colours.Lookup(nan, false), colours.Entry(0));
    EXPECT_EQ(colours.Lookup(std::numeric_limits<float>::infinity(), false), colours.Entry(255));

    // A reversed range maps in reverse.
    ASSERT_TRUE(colours.SetRange(100, 0));
    EXPECT_EQ(colours.Lookup(100, false), colours.Entry(0));
    EXPECT_EQ(colours.Lookup(0, false), colours.Entry(255));
}

// Guards colour files of other lengths than 256 mapped as if they had 256 entries: a file
// of 64 painted every value from a quarter of the range up in its last colour, one of 1024
// never reached its top three quarters. Then guards short files that reached their last
// colour only at the very top: over a ramp, a 10-entry file gave its last colour one column
// in 200 and the colour bar showed nine bands.
TEST(COLOURS, ColourFilesOfAnyLengthSpreadOverTheRangeInEqualBands) {
    for (int entries : {2, 10, 64, 256, 1024}) {
        SCOPED_TRACE(entries);
        COLOURS colours;
        ASSERT_TRUE(colours.Load(WriteRampColourFile(entries), false));
        ASSERT_EQ(colours.Entries.size(), static_cast<std::size_t>(entries));
        ASSERT_TRUE(colours.SetRange(0, 100));
        const int top = entries - 1;
        EXPECT_EQ(colours.LastIndex(), top);
        EXPECT_EQ(colours.Lookup(0, false), colours.Entry(0));
        EXPECT_EQ(colours.Lookup(100, false), colours.Entry(top));
        EXPECT_EQ(colours.Lookup(150, false), colours.Entry(top));
        EXPECT_EQ(colours.Lookup(0, true), colours.Entry(top));
        EXPECT_EQ(colours.Lookup(100, true), colours.Entry(1));
        EXPECT_EQ(colours.ValueToIndex(100), top);
        EXPECT_EQ(colours.ValueToIndex(-100), -entries);
        // The middle of each entry's band looks that entry up.
        for (int k = 0; k < entries; ++k) {
            const float value = (k + 0.5f) * 100.0f / static_cast<float>(entries);
            ASSERT_EQ(colours.Lookup(value, false), colours.Entry(k)) << value;
            ASSERT_EQ(colours.ValueToIndex(value), k) << value;
        }
        // A ramp over 0..100, four columns an entry (200 at least), gives every entry the same
        // number of columns give or take one.
        const int columns = std::max(200, 4 * entries);
        std::vector<int> count(static_cast<std::size_t>(entries));
        for (int c = 0; c < columns; ++c) {
            const float value = c * 100.0f / static_cast<float>(columns - 1);
            const int index = colours.ValueToIndex(value);
            ASSERT_GE(index, 0) << value;
            ASSERT_LE(index, top) << value;
            ASSERT_EQ(colours.Lookup(value, false), colours.Entry(index)) << value;
            ++count[static_cast<std::size_t>(index)];
        }
        const double share = static_cast<double>(columns) / entries;
        for (int k = 0; k < entries; ++k)
            ASSERT_NEAR(count[static_cast<std::size_t>(k)], share, 1.0) << "entry " << k;
    }
    // The built-in tables take the same rule.
    COLOURS rainbow(luRainbow, false);
    rainbow.SetRange(0, 100);
    EXPECT_EQ(rainbow.LastIndex(), 255);
    EXPECT_EQ(rainbow.Lookup(50, false), rainbow.Entry(128));
}

// The top of a range whose difference rounds up in float still takes the last entry: the
// ternary picture masks the index to a byte, where one past 255 would paint the maximum as 0.
TEST(COLOURS, TheTopOfAnyRangeTakesTheLastEntry) {
    const float ranges[][2] = {
        {-2409.617f, 3607.6443f}, {0.1f, 0.3f}, {1e-7f, 3.3e7f}, {-1e30f, 1e30f}, {5.5f, -0.7f}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(testing::Message() << range[0] << ".." << range[1]);
        COLOURS colours;
        ASSERT_TRUE(colours.SetRange(range[0], range[1]));
        EXPECT_EQ(colours.ValueToIndex(range[1]), 255);
        EXPECT_EQ(colours.ValueToIndex(range[0]), 0);
        EXPECT_EQ(colours.Lookup(range[1], false), colours.Entry(255));
        // A value past the top is no longer the top.
        EXPECT_GT(colours.ValueToIndex(range[1] + (range[1] - range[0])), 255);
    }
}

TEST(COLOURS, InvalidRangeAnswersBlack) {
    COLOURS colours(4, false);
    EXPECT_FALSE(colours.SetRange(5, 5));
    EXPECT_EQ(colours.Lookup(5, false), 0u);
    EXPECT_EQ(colours.Lookup(500, true), 0u);
    EXPECT_EQ(colours.ValueToIndex(500), 0);
    COLOURS unset;
    EXPECT_EQ(unset.Lookup(1, false), 0u);
}

TEST(COLOURS, ValueToIndexIsUnclampedButNeverOverflows) {
    COLOURS colours;
    colours.SetRange(0, 100);
    EXPECT_EQ(colours.ValueToIndex(-20), -52);
    EXPECT_EQ(colours.ValueToIndex(150), 384);
    EXPECT_EQ(colours.ValueToIndex(50), 128);
    EXPECT_EQ(colours.ValueToIndex(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(colours.ValueToIndex(3e38f), 0);
    EXPECT_EQ(colours.ValueToIndex(-3e38f), 0);
    EXPECT_EQ(colours.ValueToIndex(std::numeric_limits<float>::infinity()), 0);
}

TEST(COLOURS, EntryOutsideTheTable) {
    COLOURS colours;
    EXPECT_EQ(colours.Entry(-1), 0u);
    EXPECT_EQ(colours.Entry(300), colours.Entry(255));
    colours.Entries.clear();
    EXPECT_EQ(colours.Entry(0), 0u);
    EXPECT_EQ(colours.Entry(5), 0u);
}

TEST(COLOURS, LoadSelectsBuiltInTablesByNameIgnoringCase) {
    COLOURS colours(0, false);
    colours.SetRange(0, 1);
    colours.Load("LUGREY", false);
    EXPECT_EQ(colours.Entry(255), Rgb(255, 255, 254));
    EXPECT_FALSE(colours.RangeValid);
    colours.Load("luRAINBOW_inv", false);
    EXPECT_EQ(colours.Entry(0), Rgb(255, 0, 0));
    colours.Load("no such table", true);
    EXPECT_EQ(colours.Entry(0), Rgb(255, 0, 0));
    colours.Load("", true);
    EXPECT_EQ(colours.Entry(0), Rgb(255, 0, 0));
    // A folder of that name is no colour file: the built-in table is still chosen.
    std::filesystem::create_directories(TestFolder() + "luGREY");
    colours.Load(TestFolder() + "luGREY", false);
    EXPECT_EQ(colours.Entries.size(), 256u);
    colours.Load("luGREY", false);
    EXPECT_EQ(colours.Entry(255), Rgb(255, 255, 254));
}

// Each built-in name, in whatever case a settings file holds it, selects the table of its
// number with the caller's inverse flag; a name that only starts like one selects nothing.
TEST(COLOURS, EveryBuiltInNameSelectsItsTable) {
    const struct {
        const char* name;
        int type;
        bool inverse;
    } cases[] = {
        {"lupseudo", 0, false},      {"LUPSEUDO_INV", 1, false}, {"LuRainbow", 2, false},
        {"lurainbow_INV", 3, false}, {"LUGREY", 4, false},       {"luRAINBOW", 2, true},
        {"luGREY", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        COLOURS colours(0, false);
        colours.Entries.clear();
        colours.Load(c.name, c.inverse);
        EXPECT_EQ(colours.Entries, COLOURS(c.type, c.inverse).Entries);
    }
    COLOURS colours(2, false);
    colours.Load("luGREYish", false);
    EXPECT_EQ(colours.Entries, COLOURS(2, false).Entries);
}

TEST(COLOURS, ColourFilesGiveOneEntryPerCountedRow) {
    const std::string path = WriteTestFile(
        "two.lut", "Index,Red,Green,Blue\r\n0,65535,0,0\r\nx,1,1,1\r\n1,0,0,65535\r\n");
    COLOURS colours(2, false);
    colours.SetRange(0, 10);
    colours.Load(path, false);
    ASSERT_EQ(colours.Entries.size(), 2u);
    EXPECT_EQ(colours.Entry(0), Rgb(255, 0, 0));
    EXPECT_EQ(colours.Entry(1), Rgb(0, 0, 255));
    // The range stays; a short table repeats its last entry upwards.
    EXPECT_TRUE(colours.RangeValid);
    EXPECT_EQ(colours.Lookup(10, false), Rgb(0, 0, 255));

    colours.Load(path, true);
    ASSERT_EQ(colours.Entries.size(), 2u);
    EXPECT_EQ(colours.Entry(0), Rgb(0, 0, 255));
    EXPECT_EQ(colours.Entry(1), Rgb(255, 0, 0));
}

TEST(COLOURS, ColourFileChannels) {
    // 16-bit channels: divided by 256 and kept to a byte; a missing one counts as -99999.
    const std::string path = WriteTestFile("odd.lut", "5,32768,511,256\n-99999,1,2,3\n7,65535\n");
    COLOURS colours;
    colours.Load(path, false);
    ASSERT_EQ(colours.Entries.size(), 2u);
    EXPECT_EQ(colours.Entry(0), Rgb(128, 1, 1));
    const int missing = (-99999 / 256) & 0xFF;
    EXPECT_EQ(colours.Entry(1), Rgb(255, missing, missing));

    // A file named like a built-in table is still a file.
    WriteTestFile("luGREY", "0,0,65535,0\n");
    colours.Load("luGREY", false);
    ASSERT_EQ(colours.Entries.size(), 1u);
    EXPECT_EQ(colours.Entry(0), Rgb(0, 255, 0));
}

// A colour file without counting rows used to empty the table, so that every value looked
// up black; the table there is stays, and the caller hears of it.
TEST(COLOURS, ColourFilesWithoutEntriesKeepTheTable) {
    const std::string headerOnly = WriteTestFile("header.lut", "Index,Red,Green,Blue\n");
    for (const std::string& path :
         {FixturePath("fuzz/lut/empty.lut"), FixturePath("fuzz/lut/semicolons.lut"), headerOnly}) {
        SCOPED_TRACE(path);
        COLOURS colours(2, false);
        colours.SetRange(0, 1);
        EXPECT_FALSE(colours.Load(path, false));
        EXPECT_EQ(colours.Entries, COLOURS(2, false).Entries);
        EXPECT_TRUE(colours.RangeValid);
        EXPECT_EQ(colours.Lookup(1, false), Rgb(255, 0, 0));
    }
    COLOURS colours;
    EXPECT_TRUE(colours.Load(WriteTestFile("one.lut", "0,0,65535,0\n"), false));
    EXPECT_TRUE(colours.Load("luGREY", false));
    EXPECT_TRUE(colours.Load("no such table", false));  // nothing asked of a file
}

TEST(COLOURS, ColourBarBarsAndMarker) {
    TChart chart;
    THorizBarSeries* bar = chart.AddNewSeries<THorizBarSeries>();
    bar->VertAxis = aRightAxis;
    COLOURS colours(2, false);
    colours.Name = "luRAINBOW";
    colours.SetRange(0, 4096);
    colours.DrawColourBar(bar, NullValue);
    ASSERT_EQ(bar->Count(), 4095);
    EXPECT_EQ(bar->YValue(0), 0);
    EXPECT_EQ(bar->YValue(1), 1);
    EXPECT_EQ(bar->YValue(4094), 4094);
    EXPECT_EQ(bar->XValue(17), 100);
    EXPECT_EQ(bar->ValueColor(2000), colours.Lookup(2000, false));
    EXPECT_EQ(chart.Title.Caption, "luRAINBOW");
    EXPECT_EQ(chart.SeriesCount(), 1);
    EXPECT_FALSE(chart.RightAxis.Automatic());
    EXPECT_EQ(chart.RightAxis.Minimum(), 0);
    EXPECT_EQ(chart.RightAxis.Maximum(), 4096);
    EXPECT_EQ(chart.BottomAxis.Minimum(), 0);
    EXPECT_EQ(chart.BottomAxis.Maximum(), 100);

    colours.DrawColourBar(bar, 1000);
    ASSERT_EQ(chart.SeriesCount(), 2);
    TChartSeries* marker = chart.Series(1);
    ASSERT_EQ(marker->Count(), 1);
    EXPECT_EQ(marker->YValue(0), 1000);
    EXPECT_EQ(marker->ValueColor(0), clBlack);
    colours.DrawColourBar(bar, 2000);
    ASSERT_EQ(chart.SeriesCount(), 2);
    ASSERT_EQ(marker->Count(), 1);
    EXPECT_EQ(marker->YValue(0), 2000);
    EXPECT_EQ(bar->Count(), 4095);
}

// The colour bar drawn: at the pixel of a value the colour is that value's look-up, and
// the 4095 bars leave no gap.
TEST(COLOURS, RenderedColourBarMatchesLookup) {
    TChart chart;
    chart.Legend.Visible = false;
    chart.Width = 160;
    chart.Height = 500;
    THorizBarSeries* bar = chart.AddNewSeries<THorizBarSeries>();
    bar->VertAxis = aRightAxis;
    COLOURS colours(0, false);
    colours.SetRange(-250, 750);
    colours.DrawColourBar(bar, NullValue);
    const QImage image = chart.RenderImage();
    const int x = chart.BottomAxis.CalcXPosValue(50);
    // Middles of table entries, away from the colour changes.
    for (int entry : {10, 64, 128, 200, 250}) {
        const float value = -250.0f + (entry + 0.5f) * 1000.0f / 256.0f;
        SCOPED_TRACE(value);
        const int y = chart.RightAxis.CalcYPosValue(value);
        EXPECT_EQ(FromQRgb(image.pixel(x, y)), colours.Lookup(value, false));
    }
    const int top = chart.RightAxis.CalcYPosValue(750);
    const int bottom = chart.RightAxis.CalcYPosValue(-250);
    for (int y = top + 1; y < bottom; ++y) {
        const TColor c = FromQRgb(image.pixel(x, y));
        ASSERT_NE(c, clWhite) << "gap at " << y;
    }
}
