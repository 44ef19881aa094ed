// The chart's fast drawing paths give the same pixels as the plain ones, and bars can start
// at their value.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>

#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"

namespace {

// The chart drawn on a picture of another format, where no fast path applies.
QImage PlainRender(const TChart& chart) {
    QImage image(chart.Width, chart.Height, QImage::Format_ARGB32);
    QPainter painter(&image);
    chart.Draw(painter, chart.Width, chart.Height);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(TChartFastPath, SquaresStampedAsTheyWouldBePainted) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(0.0, 100.0);
    std::uniform_int_distribution<int> colour(0, 0xFFFFFF);
    for (int size : {0, 1, 4, 9}) {
        TChart chart;
        chart.Width = 300;
        chart.Height = 220;
        TPointSeries* series = chart.AddNewSeries<TPointSeries>();
        series->Pointer.Pen.Visible = false;
        series->Pointer.HorizSize = size;
        series->Pointer.VertSize = size + 1;
        for (int i = 0; i < 400; ++i)
            series->AddXY(value(random), value(random), "", static_cast<TColor>(colour(random)));
        // Points outside the axes are clipped at the plot's edge.
        chart.BottomAxis.SetMinMax(10, 90);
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
    bars->BarAlignment = baStart;
    for (int i = 0; i < 10; ++i)
        bars->AddXY(10.0 * i, 5.0, "", clRed);
    chart.BottomAxis.SetMinMax(0, 100);
    const QImage image = chart.RenderImage();
    const int y = static_cast<int>(chart.LeftAxis.ValueToPixel(2.5));
    const int left = static_cast<int>(chart.BottomAxis.ValueToPixel(0.0));
    const int right = static_cast<int>(chart.BottomAxis.ValueToPixel(100.0));
    EXPECT_EQ(image.pixel(left + 2, y), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(right - 2, y), qRgb(255, 0, 0)) << "the last bin reaches the maximum";
    EXPECT_EQ(bars->Clicked(right - 2, y), 9);
    EXPECT_EQ(bars->Clicked(left + 2, y), 0);
}
