#pragma once

#include <string>
#include <vector>

#include "platform/chart/TChartSeries.h"
#include "platform/graphics/TFont.h"

class TChart;

enum class TAxisPosition { Left, Right, Top, Bottom };

struct TAxisLabel {
    double Value = 0.0;
    std::string Text;  // " " marks a tick without a number
    // The line of a horizontal axis's labels the text stands on, 0 next to the axis: two
    // labels too wide to stand side by side alternate between two lines.
    int Row = 0;
};

// One of the four axes of a chart. Its range is automatic (from the active series attached
// to it), manual, or automatic at one end only; Minimum and Maximum always answer the range
// in effect, before any painting too. Pixel positions follow the chart's current size.
class TChartAxis {
  public:
    TChartAxis(TChart* chart, TAxisPosition position);
    TChartAxis(const TChartAxis&) = delete;
    TChartAxis& operator=(const TChartAxis&) = delete;

    TAxisPosition Position() const { return m_position; }
    bool Horizontal() const {
        return m_position == TAxisPosition::Top || m_position == TAxisPosition::Bottom;
    }

    bool Inverted = false;
    // Values of 0 or below are left out of the range and the drawing.
    bool Logarithmic = false;
    // Wanted distance between labels; 0 chooses one. Labels that would overlap take a
    // multiple of it.
    double Increment = 0.0;
    bool Visible = true;
    std::string Title;
    TFont TitleFont;
    TFont LabelsFont;
    bool LabelsVisible = true;
    // Lines of labels a horizontal axis keeps room for even when its labels take fewer, so
    // that charts standing side by side keep their plots the same height.
    int ReservedLabelRows = 1;
    TChartPen Grid{true, clSilver, 1, psDot};
    TChartPen AxisPen{true, clBlack, 1, psSolid};
    // Pixels kept free inside the plot at the minimum and maximum ends.
    int MinimumOffset = 0;
    int MaximumOffset = 0;
    // Labels from the list below instead of the automatic ones.
    bool UseCustomLabels = false;
    std::vector<TAxisLabel> CustomLabels;

    void ClearCustomLabels() { CustomLabels.clear(); }
    void AddCustomLabel(double value, std::string text) {
        CustomLabels.push_back(TAxisLabel{value, std::move(text)});
    }

    bool Automatic() const { return m_automaticMinimum && m_automaticMaximum; }
    // Off keeps the range in effect as the manual range.
    void SetAutomatic(bool automatic);
    bool AutomaticMinimum() const { return m_automaticMinimum; }
    bool AutomaticMaximum() const { return m_automaticMaximum; }
    void SetAutomaticMinimum(bool automatic);
    void SetAutomaticMaximum(bool automatic);

    double Minimum() const;
    double Maximum() const;
    // Makes the axis manual; a minimum above the maximum is swapped.
    void SetMinMax(double minimum, double maximum);
    // The range automatic scaling would give, without applying it; false (and 0..0) when no
    // active series brings a value.
    bool CalcMinMaxFromSeries(double& minimum, double& maximum) const;

    // The pixel of a value and the value at a pixel, at the chart's current size.
    double ValueToPixel(double value) const;
    double PixelToValue(double pixel) const;
    // Rounded; a value without a pixel (not finite, or 0 or below on a log axis) gives
    // the pixel of the minimum.
    int CalcPosValue(double value) const;
    int CalcXPosValue(double value) const { return CalcPosValue(value); }
    int CalcYPosValue(double value) const { return CalcPosValue(value); }
    double CalcPosPoint(int pixel) const { return PixelToValue(pixel); }

    // Settings and manual range of another axis.
    void Assign(const TChartAxis& other);

  private:
    // The range in effect before it is made usable for drawing (zero width widened).
    void EffectiveRange(double& minimum, double& maximum) const;
    friend class TChart;

    TChart* m_chart;
    TAxisPosition m_position;
    bool m_automaticMinimum = true;
    bool m_automaticMaximum = true;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
};
