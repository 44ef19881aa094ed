#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "TestEnvironment.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "tableviewer/tools/MultiXY.h"
#include "tableviewer/tools/PlotColours.h"

namespace {

// Columns: X, Y and four value columns named as IP surveys name them.
std::string IpTable() {
    return "X,Y,rho(%diff),phz(Z),rho,Phz(%diff)\r\n"
           "1,10,-30,1,100,5\r\n"
           ",20,5,2,200,6\r\n"
           "3,30,,-99999,300,7\r\n";
}

}  // namespace

TEST(MultiXY, ColourRangesFollowTheColumnNames) {
    FileGrid table(WriteTestFile("ip.csv", IpTable()));
    struct Case {
        const char* name;
        int column;
        bool absolute, defaults;
        float min, max;
    } cases[] = {
        {"percent difference", 2, false, true, -20, 20},
        {"percent difference, absolute", 2, true, true, 0, 20},
        {"Z score", 3, false, true, -4, 4},
        {"resistivity: its own range", 4, false, true, 100, 300},
        {"resistivity, absolute", 4, true, true, 0, 300},
        {"letter case as written", 5, false, true, 5, 7},
        {"defaults off: own range", 2, false, false, -30, 5},
    };
    for (const Case& c : cases) {
        PlotColours colours;
        MultiXYColourOptions options;
        options.absolute = c.absolute;
        options.defaultRanges = c.defaults;
        SetMultiXYColours(colours, table.GetCell(c.column, 0), options, table, c.column);
        EXPECT_FLOAT_EQ(colours.MinVal, c.min) << c.name;
        EXPECT_FLOAT_EQ(colours.MaxVal, c.max) << c.name;
    }
    // Resistivity takes the reversed pseudo-colour table.
    PlotColours rho;
    SetMultiXYColours(rho, "rho", MultiXYColourOptions{}, table, 4);
    COLOURS reversed;
    reversed.BuildPseudoInv();
    EXPECT_EQ(rho.Entries, reversed.Entries);
}

TEST(MultiXY, OnePointPerRowWithRowsWithoutPlaceLeftOut) {
    FileGrid table(WriteTestFile("ip.csv", IpTable()));
    PlotColours colours;
    colours.SetPlotRange(0, 10);
    TChart chart;
    chart.Width = 300;
    chart.Height = 200;
    TChartSeries* data = chart.AddNewSeries<TPointSeries>();
    FillMultiXYSeries(table, 0, 1, 1, table.rowCount, true, {{data, 3, &colours}});
    ASSERT_EQ(data->Count(), 3);
    EXPECT_TRUE(std::isnan(data->XValue(1))) << "no X: a point that is not drawn";
    EXPECT_EQ(data->Label(1), "2");
    EXPECT_EQ(data->RawColor(2), TColor(0xFFFFFF)) << "a null value is white";
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Minimum(), 10.0);
    EXPECT_DOUBLE_EQ(chart.LeftAxis.Maximum(), 30.0) << "the row without X does not stretch";
    // The values are coloured by their absolute value.
    FillMultiXYSeries(table, 0, 1, 1, 2, true, {{data, 2, &colours}});
    EXPECT_EQ(data->RawColor(3), colours.PlotLookup(30));
    // An empty cell is drawn as a null is, not as the value 0, and marks nothing on the bar.
    TChartSeries* percent = chart.AddNewSeries<TPointSeries>();
    FillMultiXYSeries(table, 0, 1, 1, table.rowCount, true, {{percent, 2, &colours}});
    ASSERT_EQ(percent->Count(), 3);
    EXPECT_EQ(percent->RawColor(2), TColor(0xFFFFFF)) << "an empty cell is white";
    EXPECT_EQ(TextToFloatDef(percent->Label(2), NullValue), NullValue);
}

// The grid null 1e30 is no value: a row with it in X or Y has no place, and as a colour value
// it is white, as the other nulls are. Drawn, it squashed every real value onto 0.
TEST(MultiXY, TheGridNullIsNoValue) {
    FileGrid table(WriteTestFile("zmap.csv", "X,Y,V\r\n1,1,5\r\n1.00E+30,2,6\r\n3,3,1.00E+30\r\n"));
    PlotColours colours;
    colours.SetPlotRange(0, 10);
    TChart chart;
    TChartSeries* data = chart.AddNewSeries<TPointSeries>();
    FillMultiXYSeries(table, 0, 1, 1, table.rowCount, false, {{data, 2, &colours}});
    ASSERT_EQ(data->Count(), 3);
    EXPECT_FALSE(std::isnan(data->XValue(0)));
    EXPECT_TRUE(std::isnan(data->XValue(1))) << "X is the grid null";
    EXPECT_EQ(data->RawColor(2), TColor(0xFFFFFF)) << "the grid null as a colour value";
}

// The read-out and the colour bar take a point's value from its label: small survey values
// once read "0.00" there.
TEST(MultiXY, LabelsReadBackAsTheValuesOfTheirPoints) {
    FileGrid table(WriteTestFile("small.csv",
                                 "X,Y,V\r\n1,1,4.9e-9\r\n2,2,1234567.25\r\n"
                                 "3,3,-0.000125\r\n4,4,abc\r\n"));
    PlotColours colours;
    colours.SetPlotRange(0, 10);
    TChart chart;
    TChartSeries* data = chart.AddNewSeries<TPointSeries>();
    FillMultiXYSeries(table, 0, 1, 1, table.rowCount, false, {{data, 2, &colours}});
    ASSERT_EQ(data->Count(), 4);
    EXPECT_EQ(data->Label(0), "4.9e-09");
    EXPECT_EQ(data->Label(1), "1234567.25");
    EXPECT_EQ(data->Label(2), "-0.000125");
    // A text among numbers has no colour value: white as a null, labelled with its text,
    // which marks nothing on the colour bar.
    EXPECT_EQ(data->Label(3), "abc");
    EXPECT_EQ(data->RawColor(3), TColor(0xFFFFFF));
    // In a column of texts alone, a text is coloured by its codes, which its label gives back.
    FileGrid names(WriteTestFile("names.csv", "X,Y,Rock\r\n1,1,abc\r\n2,2,base\r\n"));
    TChartSeries* rocks = chart.AddNewSeries<TPointSeries>();
    FillMultiXYSeries(names, 0, 1, 1, names.rowCount, false, {{rocks, 2, &colours}});
    ASSERT_EQ(rocks->Count(), 2);
    EXPECT_EQ(TextToFloatDef(rocks->Label(0), NullValue), TextToFloatOrHash("abc", 0, true));
    EXPECT_EQ(rocks->RawColor(1), colours.PlotLookup(TextToFloatOrHash("base", 0, true)));
}

// A column whose definition gives its format shows its values in that format, each channel
// of an array field too; the others show the shortest text that reads back.
TEST(MultiXY, ValuesShowInTheirColumnsOwnFormat) {
    WriteTestFile("formats.dfn",
                  "DEFN 1 ST=RECD,RT=;East:F10.2:NAME=East\r\n"
                  "DEFN 2 ST=RECD,RT=;Cond:E12.3:NAME=Cond\r\n"
                  "DEFN 3 ST=RECD,RT=;Fid:I8:NAME=Fid\r\n"
                  "DEFN 4 ST=RECD,RT=;Free:A8:NAME=Free\r\n");
    FileGrid gdf(WriteTestFile("formats.dat", "   712345.6   4.900E-09      12 0.000125\r\n"));
    ASSERT_EQ(gdf.columnCount, 4);
    const int row = gdf.firstDataRow;
    const std::pair<int, std::string> cases[] = {
        {0, "712345.60"}, {1, "4.900E-09"}, {2, "12"}, {3, "0.000125"}};
    for (const auto& [column, text] : cases)
        EXPECT_EQ(MultiXYValueText(gdf, column, gdf.CellAsFloat(column, row)), text) << column;

    FileGrid plain(WriteTestFile("plain.csv", "A,B\r\n4.9e-9,1234567.25\r\n"));
    EXPECT_EQ(MultiXYValueText(plain, 0, 4.9e-9), "4.9e-09");
    EXPECT_EQ(MultiXYValueText(plain, 1, 1234567.25), "1234567.25");

    WriteTestFile("array.dfn", "DEFN 1 ST=RECD,RT=;Ch:3F6.1:NAME=Ch\r\n");
    FileGrid array(WriteTestFile("array.dat", "   1.0   2.0   3.0\r\n"));
    ASSERT_EQ(array.columnCount, 3);
    EXPECT_EQ(MultiXYValueText(array, 1, 2.0), "2.0");
}

TEST(MultiXY, ItemsMatchTheirTextInAnyCase) {
    struct Case {
        const char* item;
        const char* text;
        bool match;
    } cases[] = {{"rho(%diff)", "RHO", true},
                 {"Apparent Rho", "rho", true},
                 {"phz(Z)", "(z)", true},
                 {"phz", "rho", false}};
    for (const Case& c : cases)
        EXPECT_EQ(MultiXYItemMatches(c.item, c.text), c.match) << c.item << " " << c.text;
}

TEST(MultiXY, FloatingWindowMarginKeepsASmallSurveyReadable) {
    struct Case {
        const char* name;
        double range, margin;
    } cases[] = {
        {"metres: 20 units", 5000.0, 20.0},   {"0..50: 5 %", 50.0, 2.5},
        {"a degree of longitude", 1.0, 0.05}, {"exactly 400: both rules agree", 400.0, 20.0},
        {"one point: 20 units", 0.0, 20.0},   {"no range at all", std::nan(""), 20.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FloatingWindowMargin(c.range), c.margin) << c.name;
}
