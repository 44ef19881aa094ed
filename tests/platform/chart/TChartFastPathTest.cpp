// The chart's fast drawing paths give the same pixels as the plain ones, and bars can start
// at their value.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <random>

#include "platform/chart/TChart.h"
#include "platform/chart/TChartLayout.h"
#include "platform/chart/TChartSeries.h"

namespace {

// The chart drawn on a picture of another format, where no fast path applies.
QImage PlainRender(const TChart& chart) {
    // The ARGB32 drawing is converted to RGB32 before it is compared, which drops the alpha
    // channel.
    QImage image(chart.Width, chart.Height, QImage::Format_ARGB32);
    QPainter painter(&image);
    chart.Draw(painter, chart.Width, chart.Height);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(TChartFastPath, SquaresStampedAsTheyWouldBePainted) {
    // A fixed seed gives the same 400 points and colours on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(0.0, 100.0);
    std::uniform_int_distribution<int> colour(0, 0xFFFFFF);
    // Half-extent 0 is included, and the vertical extent is always one more than the horizontal,
    // e.g. 4 across and 5 down.
    for (int size : {0, 1, 4, 9}) {
        TChart chart;
        chart.Width = 300;
        chart.Height = 220;
        TPointSeries* series = chart.AddNewSeries<TPointSeries>();
        // With the pen hidden, each point is only its filled square.
        series->Pointer.Pen.Visible = false;
        series->Pointer.HorizSize = size;
        series->Pointer.VertSize = size + 1;
        for (int i = 0; i < 400; ++i)
            series->AddXY(value(random), value(random), "", static_cast<TColor>(colour(random)));
        // Points outside the axes are clipped at the plot's edge.
        chart.BottomAxis.SetMinMax(10, 90);
        // The default render may take a fast path, and the test expects it to match the plain
        // render exactly.
        const QImage fast = chart.RenderImage();
        EXPECT_EQ(fast, PlainRender(chart)) << "half-extent " << size;
    }
}

TEST(TChartFastPath, BarsStartingAtTheirValueCoverTheirBin) {
    TChart chart;
    chart.Width = 300;
    chart.Height = 200;
    chart.Legend.Visible = false;
    TBarSeries* bars = chart.AddNewSeries<TBarSeries>();
    // With baStart each bar starts at its x value. The ten bars at 0, 10, …, 90 on a 0 to 100 axis
    // each fill a bin 10 wide, and the last one runs from 90 to 100.
    bars->BarAlignment = baStart;
    for (int i = 0; i < 10; ++i)
        bars->AddXY(10.0 * i, 5.0, "", clRed);
    chart.BottomAxis.SetMinMax(0, 100);
    const QImage image = chart.RenderImage();
    // Sampling at 2.5, halfway up bars of height 5, keeps the check away from the bar tops and the
    // axis.
    const int y = static_cast<int>(chart.LeftAxis.ValueToPixel(2.5));
    const int left = static_cast<int>(chart.BottomAxis.ValueToPixel(0.0));
    const int right = static_cast<int>(chart.BottomAxis.ValueToPixel(100.0));
    EXPECT_EQ(image.pixel(left + 2, y), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(right - 2, y), qRgb(255, 0, 0)) << "the last bin reaches the maximum";
    // Clicked gives the index of the bar under the pixel: two pixels inside the right edge is bar
    // 9, and two pixels inside the left edge is bar 0.
    EXPECT_EQ(bars->Clicked(right - 2, y), 9);
    EXPECT_EQ(bars->Clicked(left + 2, y), 0);
}

TEST(TChartFastPath, LinesOfFarMorePointsThanColumnsLookTheSame) {
    // A line along the bottom axis, and a log down the left axis (value across, depth down,
    // reduced per pixel row).
    for (bool down : {false, true}) {
        for (int width : {1, 3}) {
            TChart chart;
            chart.Width = down ? 200 : 400;
            chart.Height = down ? 500 : 250;
            chart.Legend.Visible = false;
            TChartSeries* line =
                down ? static_cast<TChartSeries*>(chart.AddNewSeries<THorizLineSeries>())
                     : chart.AddNewSeries<TLineSeries>();
            line->SeriesColor = clBlack;
            line->LinePen.Width = width;
            std::mt19937 random(3);
            std::normal_distribution<double> step(0.0, 1.0);
            double v = 0.0;
            double low = 0.0;
            double high = 0.0;
            // The random walk has 20000 points, far more than the 400 columns or 500 rows of the
            // plot.
            for (int i = 0; i < 20000; ++i) {
                v += step(random);
                if (down)
                    line->AddXY(v, i);
                else
                    line->AddXY(i, v);
                // low and high start at 0, so the value axis range always includes 0.
                low = std::min(low, v);
                high = std::max(high, v);
            }
            // Fixed axes, so that the chart drawn without the line has the same plot rectangle.
            TChartAxis& position = down ? chart.LeftAxis : chart.BottomAxis;
            TChartAxis& value = down ? chart.BottomAxis : chart.LeftAxis;
            // Inverting the left axis puts depth 0 at the top, with depth increasing downward.
            position.Inverted = down;
            position.SetAutomatic(false);
            position.SetMinMax(0, 19999);
            value.SetAutomatic(false);
            value.SetMinMax(low, high);
            const QImage reduced = chart.RenderImage();

            // The same line through every point, drawn by hand over the chart without it.
            const TChartLayout layout = chart.Layout();
            line->Active = false;
            QImage full = chart.RenderImage();
            {
                QPainter painter(&full);
                const TRect& plot = layout.PlotRect;
                // The one extra pixel in each direction keeps the plot's right and bottom edges
                // inside the clip.
                painter.setClipRect(
                    QRect(plot.Left, plot.Top, plot.Width() + 1, plot.Height() + 1));
                // In Qt, a pen width of 0 gives a one-pixel cosmetic pen. The flat cap stops wider
                // lines from reaching past their end points.
                QPen pen(Qt::black, width == 1 ? 0 : width);
                pen.setCapStyle(Qt::FlatCap);
                painter.setPen(pen);
                QPolygon points;
                for (int i = 0; i < line->Count(); ++i)
                    points << QPoint(
                        PixelToInt(
                            layout.Scale(TAxisPosition::Bottom).ValueToPixel(line->XValue(i))),
                        PixelToInt(
                            layout.Scale(TAxisPosition::Left).ValueToPixel(line->YValue(i))));
                painter.drawPolyline(points);
            }
            int differing = 0;
            for (int yy = 0; yy < full.height(); ++yy)
                for (int xx = 0; xx < full.width(); ++xx)
                    differing += reduced.pixel(xx, yy) != full.pixel(xx, yy) ? 1 : 0;
            // Fewer than 0.5% of pixels may differ. For the 400 × 250 chart that is fewer than 500
            // of its 100000 pixels.
            EXPECT_LT(differing, full.width() * full.height() / 200)
                << (down ? "down " : "across ") << "pen width " << width;
        }
    }
}
