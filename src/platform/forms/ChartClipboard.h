#pragma once

#include <string>

class TChart;

// A chart as the clipboard takes a picture: PNG pixels for programs that paste bitmaps and
// an SVG drawing for those that paste vector pictures, both at the chart's size and both
// with the chart's after-draw marks.
struct ChartPicture {
    std::string Png;
    std::string Svg;
};

ChartPicture EncodeChartPicture(const TChart& chart);

// The chart's picture onto the clipboard (Ui().SetClipboardPicture).
void CopyChartToClipboard(const TChart& chart);
