/*
 * Encodes a chart with an after-draw handler into PNG and SVG and checks both. Each must decode at
 * the chart's size and show the handler's fill.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/chart/TChart.h"
#include "platform/forms/ChartClipboard.h"
#include "platform/graphics/QtColor.h"

namespace {

// Passes the size explicitly so NUL bytes inside the PNG data stay in the array.
QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Both pictures carry the chart at its size with the after-draw marks.
TEST(ChartClipboard, PngAndSvgShowTheChartWithItsMarks) {
    TChart chart;
    chart.Width = 300;
    chart.Height = 200;
    chart.AddNewSeries<TLineSeries>()->AddXY(0, 0);
    chart.OnAfterDraw = [](TChart*, TCanvas& canvas) {
        canvas.Brush.Color = clFuchsia;
        canvas.FillRect(TRect{10, 10, 40, 30});
    };
    const ChartPicture picture = EncodeChartPicture(chart);

    QImage png;
    ASSERT_TRUE(png.loadFromData(Bytes(picture.Png), "PNG"));
    EXPECT_EQ(png.size(), QSize(300, 200));
    EXPECT_EQ(FromQRgb(png.pixel(25, 20)), clFuchsia);

    // rfind at position 0 only tests whether the SVG text starts with the XML declaration.
    ASSERT_EQ(picture.Svg.rfind("<?xml", 0), 0u);
    QSvgRenderer svg(Bytes(picture.Svg));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 300, 200));
    // Filled black first, so a pixel the SVG leaves unpainted reads black. White at (5,5)
    // therefore shows the SVG paints the chart's own background.
    QImage drawn(300, 200, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    EXPECT_EQ(FromQRgb(drawn.pixel(25, 20)), clFuchsia);
    EXPECT_EQ(FromQRgb(drawn.pixel(5, 5)), clWhite);
}
