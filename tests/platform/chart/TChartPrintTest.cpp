/*
 * Checks how the chart is placed on a printed page: PrintRect fits the chart, at its own aspect
 * ratio and centred, into the page less its margins, and gives an empty rectangle when no room is
 * left or the chart has no size. Print is then expected to paint the chart into exactly that
 * rectangle and to run the after-draw hook once.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/chart/TChart.h"
#include "platform/graphics/QtColor.h"

TEST(TChartPrint, PrintRectKeepsTheMarginsAndTheChartsProportions) {
    struct Case {
        const char* name;
        TRect margins;
        int chartWidth, chartHeight, pageWidth, pageHeight;
        TRect expected;
    };
    // Margins act as percentages of the page: 15 and 10 on 1000 give 150 and 100. In the wide case
    // 1.75 scales 400 x 200 to 700 x 350, and centring puts its top at 100 + (800 - 350) / 2 =
    // 325.
    const Case cases[] = {
        // Page less margins is 700 x 800 at (150, 100); the width limits the scale (1.75).
        {"wide chart", {15, 10, 15, 10}, 400, 200, 1000, 1000, {150, 325, 850, 675}},
        // 700 x 800 again; the height limits it (2.0), centred across.
        {"tall chart", {15, 10, 15, 10}, 100, 400, 1000, 1000, {400, 100, 600, 900}},
        {"no margins", {0, 0, 0, 0}, 400, 250, 800, 500, {0, 0, 800, 500}},
        {"negative margins count as none", {-5, -5, 0, 0}, 400, 250, 800, 500, {0, 0, 800, 500}},
        {"margins that meet leave no room", {50, 10, 50, 10}, 400, 250, 800, 500, {}},
        {"margins above the page leave no room", {0, 120, 0, 0}, 400, 250, 800, 500, {}},
        {"an empty chart prints nothing", {15, 10, 15, 10}, 0, 250, 800, 500, {}},
    };
    for (const Case& c : cases) {
        TChart chart;
        chart.PrintMargins = c.margins;
        chart.Width = c.chartWidth;
        chart.Height = c.chartHeight;
        EXPECT_EQ(chart.PrintRect(c.pageWidth, c.pageHeight), c.expected) << c.name;
    }
}

TEST(TChartPrint, PrintDrawsTheChartScaledIntoItsRectangle) {
    TChart chart;
    chart.Color = clRed;
    chart.Legend.Visible = false;
    chart.AxisVisible = false;
    chart.FrameVisible = false;
    int afterDraws = 0;
    chart.OnAfterDraw = [&](TChart*, TCanvas& canvas) {
        ++afterDraws;
        // The hook's canvas is clipped to the chart's own unscaled size, not to the page.
        EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, chart.Width, chart.Height}));
    };
    QImage page(1000, 1000, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    chart.Print(painter, page.width(), page.height());
    painter.end();
    EXPECT_EQ(afterDraws, 1);
    // The same page size recomputes where Print drew. Pixels just inside the rectangle are red and
    // those just outside it are white.
    const TRect target = chart.PrintRect(1000, 1000);
    EXPECT_EQ(FromQRgb(page.pixel(target.Left + 1, target.Top + 1)), clRed);
    EXPECT_EQ(FromQRgb(page.pixel(target.Right - 2, target.Bottom - 2)), clRed);
    EXPECT_EQ(FromQRgb(page.pixel(target.Left - 2, target.Top + 1)), clWhite);
    EXPECT_EQ(FromQRgb(page.pixel(target.Right + 1, target.Bottom - 2)), clWhite);
    EXPECT_EQ(FromQRgb(page.pixel(target.Left + 1, target.Bottom + 1)), clWhite);
}
