#include <gtest/gtest.h>

#include <QImage>

#include "platform/chart/TChart.h"
#include "platform/graphics/QtColor.h"

namespace {

// Three series; the first is kept out of the legend, so legend entries and series indices
// differ by one.
struct LegendChart {
    TChart chart;
    TChartSeries* unlisted;
    TChartSeries* first;
    TChartSeries* second;
    int clicks = 0;
    LegendChart() {
        unlisted = chart.AddNewSeries<TPointSeries>();
        unlisted->ShowInLegend = false;
        unlisted->AddXY(0, 0);
        first = chart.AddNewSeries<TLineSeries>();
        first->Title = "First";
        first->AddXY(0, 1);
        second = chart.AddNewSeries<TLineSeries>();
        second->Title = "Second";
        second->AddXY(1, 2);
        chart.Legend.CheckBoxes = true;
        chart.OnClick = [this](TObject*) { ++clicks; };
    }
    TPoint BoxCentre(int entry) const {
        const TRect box = chart.Layout().LegendEntries.at(static_cast<std::size_t>(entry)).CheckBox;
        return TPoint{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
    }
};

}  // namespace

TEST(TChartLegend, CheckBoxClickSwitchesItsOwnSeries) {
    LegendChart c;
    const auto entries = c.chart.Layout().LegendEntries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].SeriesIndex, 1);
    EXPECT_EQ(entries[1].SeriesIndex, 2);

    const TPoint box = c.BoxCentre(1);
    EXPECT_EQ(c.chart.LegendCheckBoxAt(box.x, box.y), 2);
    c.chart.Click(mbLeft, 0, box.x, box.y);
    EXPECT_TRUE(c.first->Active);
    EXPECT_FALSE(c.second->Active);
    EXPECT_TRUE(c.unlisted->Active);
    EXPECT_EQ(c.clicks, 0) << "the box uses the click up";

    // A right click on the box is an ordinary chart click.
    c.chart.Click(mbRight, 0, box.x, box.y);
    EXPECT_FALSE(c.second->Active);
    EXPECT_EQ(c.clicks, 1);

    // The box stays where it was while its series is off, so a second click brings it back.
    EXPECT_EQ(c.BoxCentre(1).x, box.x);
    c.chart.Click(mbLeft, 0, box.x, box.y);
    EXPECT_TRUE(c.second->Active);

    // The entry's text is no box.
    const TRect text = c.chart.Layout().LegendEntries[1].Text;
    EXPECT_EQ(c.chart.LegendCheckBoxAt(text.Left + 1, text.Top + 1), -1);
}

TEST(TChartLegend, WithoutCheckBoxesTheLegendIsPlainText) {
    LegendChart c;
    const TPoint box = c.BoxCentre(0);
    c.chart.Legend.CheckBoxes = false;
    EXPECT_TRUE(c.chart.Layout().LegendEntries[0].CheckBox.Width() == 0);
    EXPECT_EQ(c.chart.LegendCheckBoxAt(box.x, box.y), -1);
    c.chart.Click(mbLeft, 0, box.x, box.y);
    EXPECT_TRUE(c.first->Active);
    EXPECT_EQ(c.clicks, 1);
}

TEST(TChartLegend, CheckBoxesAreDrawnTickedWhileActive) {
    for (TLegendAlignment alignment : {laRight, laLeft, laTop, laBottom}) {
        LegendChart c;
        c.chart.Legend.Alignment = alignment;
        c.second->Active = false;
        const auto entries = c.chart.Layout().LegendEntries;
        const QImage image = c.chart.RenderImage();
        for (const TLegendEntry& entry : entries) {
            const TRect& box = entry.CheckBox;
            ASSERT_GT(box.Width(), 4);
            EXPECT_TRUE(c.chart.Layout().LegendRect.Contains(box.Left, box.Top)) << alignment;
            EXPECT_EQ(FromQRgb(image.pixel(box.Left, box.Top)), clBlack) << alignment;
            EXPECT_EQ(FromQRgb(image.pixel(box.Left + 1, box.Top + 1)), clWhite) << alignment;
            // The tick runs through the box's middle column somewhere.
            bool ticked = false;
            const int mid = (box.Left + box.Right - 1) / 2;
            for (int y = box.Top + 1; y < box.Bottom - 2; ++y)
                ticked |= FromQRgb(image.pixel(mid, y)) == clBlack;
            EXPECT_EQ(ticked, entry.SeriesIndex == 1) << alignment;
            // The swatch follows the box, in the series' colour.
            const TChartSeries& series = *c.chart.Series(entry.SeriesIndex);
            EXPECT_GE(entry.Swatch.Left, box.Right);
            EXPECT_EQ(FromQRgb(image.pixel(entry.Swatch.Left + 1, entry.Swatch.Top + 1)),
                      series.SeriesColor);
        }
    }
}
