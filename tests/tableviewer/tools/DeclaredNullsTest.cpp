// The nulls a GDF definition declares, as every statistics page and plot takes them: on the
// real Gondwana magnetic survey as it is (it declares nulls and holds none) and on a copy
// that holds a few. The expected figures were worked out apart from the program, from the
// data file's numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RealData.h"
#include "TestEnvironment.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/StatsCalculator.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/tools/GridColumnStats.h"
#include "tableviewer/tools/LasPlots.h"
#include "tableviewer/tools/LasWriter.h"
#include "tableviewer/tools/LogFormulas.h"
#include "tableviewer/tools/MultiXY.h"
#include "tableviewer/tools/PlotColours.h"
#include "tableviewer/tools/SelectionStats.h"
#include "tableviewer/tools/XYPlot.h"

namespace {

constexpr const char* kSurvey = "gdf/Example_Mag_Gondwana_200Ma";
// The survey's columns, as its definition numbers its fields from 1.
constexpr int kRadalt = 5;     // F6.1, NULL=-99.9
constexpr int kCompMag = 6;    // F10.3, NULL=-99999.9
constexpr int kEasting = 12;   // F9.1, NULL=-99999.9
constexpr int kNorthing = 13;  // F10.1, "UNIT=metres:NULL=-99999.9"
constexpr int kSurveyRows = 254;

// Where the copy holds its nulls: records (from 0) of one field each, the null right-aligned
// in the field's width, as the survey writes its numbers.
struct Planted {
    int column;
    std::vector<int> records;
    const char* null;
};
const Planted kPlanted[] = {
    {kRadalt, {0, 1, 2}, "-99.9"},
    {kCompMag, {10, 11}, "-99999.9"},
    {kEasting, {20}, "-99999.9"},
    {kNorthing, {30}, "-99999.9"},
};

// The survey's pair as it is ("as is") or with the planted nulls ("with nulls"), in the test
// folder; the data file's path.
std::string SurveyCopy(bool withNulls) {
    const std::string name = withNulls ? "nulls" : "asis";
    WriteTestFile(name + ".dfn", ReadTestFile(RealDataPath(std::string(kSurvey) + ".dfn")));
    std::string data = ReadTestFile(RealDataPath(std::string(kSurvey) + ".dat"));
    if (withNulls) {
        // The definition's widths: I5 I4 I7 F8.1 F8.1 F6.1 F10.3 x4 F11.5 x2 F9.1 F10.1 F10.3 x3.
        const int widths[] = {5, 4, 7, 8, 8, 6, 10, 10, 10, 10, 11, 11, 9, 10, 10, 10, 10};
        std::vector<std::size_t> starts;
        for (std::size_t s = 0; s < data.size(); s = data.find('\n', s) + 1) {
            starts.push_back(s);
            if (data.find('\n', s) == std::string::npos)
                break;
        }
        for (const Planted& p : kPlanted) {
            std::size_t offset = 0;
            for (int c = 0; c < p.column; ++c)
                offset += static_cast<std::size_t>(widths[c]);
            const auto width = static_cast<std::size_t>(widths[p.column]);
            std::string field(p.null);
            field.insert(0, width - field.size(), ' ');
            for (int record : p.records)
                data.replace(starts[static_cast<std::size_t>(record)] + offset, width, field);
        }
    }
    return WriteTestFile(name + ".dat", data);
}

struct Figures {
    int count;
    int nulls;
    double min;
    double max;
    double mean;
};

void ExpectFigures(StatsCalculator& stats, const Figures& expected) {
    EXPECT_EQ(stats.GetCount(), expected.count);
    EXPECT_EQ(stats.GetNulls(), expected.nulls);
    EXPECT_DOUBLE_EQ(stats.GetMin(), expected.min);
    EXPECT_DOUBLE_EQ(stats.GetMax(), expected.max);
    EXPECT_NEAR(stats.GetMean(), expected.mean, 5e-7);
}

}  // namespace

// Each statistics page against the survey's numbers: the table's own statistics, the
// histogram page's (read from the grid) and the selection statistics of the whole column.
// Before, the histogram and the selection counted -99.9 as a reading: Radalt's minimum was
// -99.9 and its nulls 0.
TEST(DeclaredNulls, StatisticsOfEveryPageLeaveThemOut) {
    struct Case {
        const char* tool;
        bool withNulls;
        int column;
        Figures figures;
    };
    const Case cases[] = {
        {"table", false, kRadalt, {254, 0, 46.8, 62.3, 53.061811}},
        {"histogram", false, kRadalt, {254, 0, 46.8, 62.3, 53.061811}},
        {"selection", false, kRadalt, {254, 0, 46.8, 62.3, 53.061811}},
        {"table", true, kRadalt, {251, 3, 46.8, 59.9, 52.970120}},
        {"histogram", true, kRadalt, {251, 3, 46.8, 59.9, 52.970120}},
        {"selection", true, kRadalt, {251, 3, 46.8, 59.9, 52.970120}},
        {"table", false, kCompMag, {254, 0, 56477.155, 56951.479, 56916.002701}},
        {"histogram", true, kCompMag, {252, 2, 56477.155, 56951.479, 56915.880294}},
        {"selection", true, kCompMag, {252, 2, 56477.155, 56951.479, 56915.880294}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) +
                     (c.withNulls ? " with nulls, column " : " as is, column ") +
                     std::to_string(c.column));
        FileGrid table(SurveyCopy(c.withNulls));
        ASSERT_TRUE(table.hasDefinition);
        ASSERT_EQ(table.rowCount - table.firstDataRow, kSurveyRows);
        TStringGrid grid;
        table.ToStringGrid(grid);
        const std::string tool = c.tool;
        if (tool == "table") {
            StatsCalculator* stats = table.ColumnStats(c.column);
            ASSERT_NE(stats, nullptr);
            ExpectFigures(*stats, c.figures);
        } else if (tool == "histogram") {
            StatsCalculator stats = GridColumnStats(grid, c.column, table.firstDataRow, table);
            ExpectFigures(stats, c.figures);
        } else {
            const TGridRect column{c.column, table.firstDataRow, c.column, table.rowCount - 1};
            const std::vector<std::optional<double>> declared = table.DeclaredNulls();
            StatsCalculator stats = SelectionStats(grid, column, table.cellNull, declared);
            ExpectFigures(stats, c.figures);
        }
    }
}

// The plots: a record whose easting or northing is the declared null is no point, and a
// colour value equal to it has no colour. Before, the Multi-XY plot put a point at
// -99999.9 and both plots coloured Radalt's -99.9 as the lowest reading.
TEST(DeclaredNulls, PlotsLeaveThemOut) {
    FileGrid table(SurveyCopy(true));
    ASSERT_TRUE(table.hasDefinition);
    const int first = table.firstDataRow;

    PlotColours colours;
    colours.SetPlotRange(40, 70);
    TChart chart;
    TChartSeries* points = chart.AddNewSeries<TPointSeries>();
    FillMultiXYSeries(table, kEasting, kNorthing, first, table.rowCount, false,
                      {{points, kRadalt, &colours}});
    ASSERT_EQ(points->Count(), kSurveyRows);
    int placed = 0;
    for (int k = 0; k < points->Count(); ++k)
        placed += std::isnan(points->XValue(k)) ? 0 : 1;
    EXPECT_EQ(placed, kSurveyRows - 2);
    EXPECT_TRUE(std::isnan(points->XValue(20)));
    EXPECT_TRUE(std::isnan(points->XValue(30)));
    // Record 0's Radalt is the null: drawn as the table's nulls are (white), record 3 by value.
    EXPECT_EQ(points->RawColor(0), TColor(0xFFFFFF));
    EXPECT_EQ(points->RawColor(3),
              colours.Lookup(TextToFloatDef(table.GetCell(kRadalt, first + 3), 0), false));

    TStringGrid grid;
    table.ToStringGrid(grid);
    XYPlotOptions o;
    o.xColumn = kEasting;
    o.yColumn = kNorthing;
    o.colourColumn = kRadalt;
    o.firstDataRow = first;
    TChart xyChart;
    TChartSeries* xy = xyChart.AddNewSeries<TPointSeries>();
    std::unique_ptr<TStringList> distinct;
    int distinctColumn = -1;
    const XYPlotResult result =
        PlotXY(o, grid, &table, xyChart, *xy, DistinctCache{distinct, distinctColumn});
    ASSERT_EQ(result.plottedRows.size(), static_cast<std::size_t>(kSurveyRows - 2));
    EXPECT_EQ(result.plottedRows.front(), first);
    // The colour range is the readings' (46.8 to 59.9 in these records), and the null is black.
    EXPECT_EQ(Trim(result.minText), "46.8");
    EXPECT_EQ(Trim(result.maxText), "59.9");
    EXPECT_EQ(xy->RawColor(0), TColor(0));
    EXPECT_NE(xy->RawColor(3), TColor(0));
}

// A well log saved as GDF reads back with its nulls declared (our save writes them as the
// format's third part): the log plot draws no point at one and the velocity formula gives
// the table's null there. Before, -999.25 was drawn as a reading and made a velocity of
// -1000.75 m/s.
TEST(DeclaredNulls, LogPlotsAndFormulasLeaveThemOut) {
    WriteTestFile("log.dfn",
                  "DEFN 1 ST=RECD,RT=;DEPT:F8.2\r\n"
                  "DEFN 2 ST=RECD,RT=;DT:F10.2:-999.25,NAME=DT\r\n"
                  "DEFN 3 ST=RECD,RT=;GR:F8.2:NULL=-99.99\r\n");
    FileGrid table(WriteTestFile("log.dat",
                                 "  100.00    200.00   45.00\r\n"
                                 "  100.50   -999.25   46.00\r\n"
                                 "  101.00    400.00  -99.99\r\n"
                                 "  101.50    250.00   47.00\r\n"));
    ASSERT_TRUE(table.hasDefinition);
    ASSERT_EQ(table.firstDataRow, 1);
    LasPlotOptions o;
    o.logs = {{1, "DT"}, {2, "GR"}};
    o.panelWidth = 600;
    o.panelHeight = 400;
    const auto charts = PlotLasLogs(table, o);
    ASSERT_EQ(charts.size(), 2u);
    const struct {
        std::vector<double> depths;
    } logs[] = {{{100.0, 101.0, 101.5}}, {{100.0, 100.5, 101.5}}};
    for (std::size_t k = 0; k < 2; ++k) {
        const TChartSeries& series = *charts[k]->Series(0);
        std::vector<double> depths;
        int breaks = 0;
        for (int i = 0; i < series.Count(); ++i) {
            if (std::isnan(series.YValue(i)))
                ++breaks;
            else
                depths.push_back(series.YValue(i));
        }
        EXPECT_EQ(depths, logs[k].depths) << o.logs[k].name;
        EXPECT_EQ(breaks, 1) << o.logs[k].name << ": the line breaks at its null";
    }

    ASSERT_TRUE(AddVelocityColumn(table, 1, false));
    EXPECT_EQ(table.GetCell(3, 1), "5000.00");
    EXPECT_EQ(table.GetCell(3, 2), TableNullText(table));
}
