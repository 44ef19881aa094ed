#pragma once

// The boxes an axis's label texts take as the renderer draws them, measured with the font
// metrics it draws with: centred on the label's pixel, as wide as the text along a
// horizontal axis and one line high along a vertical one, on the label's line.

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/chart/TChart.h"
#include "platform/chart/TChartLayout.h"
#include "platform/graphics/TFont.h"

struct LabelBox {
    std::string text;
    int row = 0;
    int from = 0;  // first pixel along the axis
    int to = 0;    // one past the last
};

inline std::vector<LabelBox> LabelBoxes(const TChart& chart, const TChartLayout& layout,
                                        TAxisPosition position) {
    const TChartAxis& axis = chart.Axis(position);
    const TAxisLayout& out = layout.Axis(position);
    const QFontMetrics metrics(ToQFont(axis.LabelsFont));
    std::vector<LabelBox> boxes;
    for (const TAxisLabel& label : out.Labels) {
        const int pixel = static_cast<int>(std::lround(out.Scale.ValueToPixel(label.Value)));
        const int size = axis.Horizontal()
                             ? metrics.horizontalAdvance(QString::fromStdString(label.Text))
                             : metrics.height();
        boxes.push_back(LabelBox{label.Text, label.Row, pixel - size / 2, pixel - size / 2 + size});
    }
    return boxes;
}

// The texts of two boxes on one line that touch or overlap, as "a|b"; empty when none do.
inline std::string OverlappingLabels(std::vector<LabelBox> boxes) {
    std::sort(boxes.begin(), boxes.end(), [](const LabelBox& a, const LabelBox& b) {
        return a.row != b.row ? a.row < b.row : a.from < b.from;
    });
    for (std::size_t i = 1; i < boxes.size(); ++i)
        if (boxes[i].row == boxes[i - 1].row && boxes[i].from <= boxes[i - 1].to)
            return boxes[i - 1].text + "|" + boxes[i].text;
    return {};
}
