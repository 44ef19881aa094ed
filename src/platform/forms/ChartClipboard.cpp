/*
 * Turns a chart into two clipboard forms, PNG pixels from RenderImage and an SVG drawing made by
 * Draw through a QSvgGenerator. Both are written into in-memory buffers and then copied into byte
 * strings, and CopyChartToClipboard hands the pair to the UI services.
 */
#include "platform/forms/ChartClipboard.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>

#include "platform/chart/TChart.h"
#include "platform/core/UiServices.h"

namespace {

constexpr int kCssPixelsPerInch = 96;

std::string Bytes(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

ChartPicture EncodeChartPicture(const TChart& chart) {
    // A chart of zero or negative size still gives a 1 by 1 picture rather than an empty image.
    const int width = std::max(chart.Width, 1);
    const int height = std::max(chart.Height, 1);
    ChartPicture picture;

    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        chart.RenderImage(width, height).save(&buffer, "PNG");
    }
    // The buffer's scope has closed here, so every PNG byte is in `png`.
    picture.Png = Bytes(png);

    QByteArray svg;
    {
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        // SVG readers count 96 pixels to the inch (the CSS pixel), so the picture pastes at
        // the chart's size.
        generator.setResolution(kCssPixelsPerInch);
        generator.setSize(QSize(width, height));
        generator.setViewBox(QRect(0, 0, width, height));
        // The painter ends at the closing brace, and that finishes the SVG document, so `svg` is
        // read only after it.
        QPainter painter(&generator);
        chart.Draw(painter, width, height);
    }
    picture.Svg = Bytes(svg);
    return picture;
}

void CopyChartToClipboard(const TChart& chart) {
    const ChartPicture picture = EncodeChartPicture(chart);
    Ui().SetClipboardPicture(picture.Png, picture.Svg);
}
