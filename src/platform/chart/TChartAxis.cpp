/*
 * Works out an axis's value range and maps values to pixels for it. CalcMinMaxFromSeries scans the
 * chart's active series that are attached to this axis. EffectiveRange combines that scan with the
 * stored manual bounds, end by end. Minimum and Maximum recompute that range on every call, so
 * they follow series changes without a repaint. Setters that turn automatic scaling off first
 * store the range then in effect, and every setter invalidates the chart.
 */
#include "platform/chart/TChartAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/chart/TChart.h"

namespace {

// Logarithmic automatic ranges over series without a positive value span one decade.
constexpr double kDecade = 10.0;

// Starts inverted (minimum +inf, maximum -inf), so the first Add sets both ends and Empty holds
// until then.
struct Extent {
    double minimum = std::numeric_limits<double>::infinity();
    double maximum = -std::numeric_limits<double>::infinity();
    void Add(double value) {
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
    }
    bool Empty() const { return minimum > maximum; }
};

// The smallest and largest positive finite value.
Extent PositiveExtent(const std::vector<double>& values) {
    Extent extent;
    for (double v : values)
        if (v > 0.0 && std::isfinite(v))
            extent.Add(v);
    return extent;
}

}  // namespace

TChartAxis::TChartAxis(TChart* chart, TAxisPosition position)
    : m_chart(chart), m_position(position) {}

bool TChartAxis::CalcMinMaxFromSeries(double& minimum, double& maximum) const {
    Extent extent;
    // The top axis never collects series, so its automatic range is empty: 0..0 widened to -1..1,
    // or 1..10 when logarithmic.
    if (m_position != TAxisPosition::Top) {
        for (int s = 0; s < m_chart->SeriesCount(); ++s) {
            const TChartSeries& series = *m_chart->Series(s);
            if (!series.Active || series.Count() == 0)
                continue;
            // The bottom axis takes every active series with points; only the vertical axes filter
            // by attachment.
            if (m_position == TAxisPosition::Left && !series.UsesLeftAxis())
                continue;
            if (m_position == TAxisPosition::Right && !series.UsesRightAxis())
                continue;
            const bool horizontal = Horizontal();
            Extent own;
            // Only positive finite values count here, so a series whose values are all 0 or below
            // adds nothing.
            if (Logarithmic) {
                own = PositiveExtent(horizontal ? series.XValues() : series.YValues());
            } else {
                own.minimum = horizontal ? series.MinXValue() : series.MinYValue();
                own.maximum = horizontal ? series.MaxXValue() : series.MaxYValue();
                if (!std::isfinite(own.minimum) || !std::isfinite(own.maximum))
                    continue;
                // Bars rise from 0 along their value axis and take half a bar's room
                // beyond the first and last positions along the other.
                const bool valueAxis = (series.Kind() == TSeriesKind::Bar && !horizontal) ||
                                       (series.Kind() == TSeriesKind::HorizBar && horizontal);
                const bool positionAxis = series.IsBar() && !valueAxis;
                if (valueAxis)
                    own.Add(0.0);
                // Example: bar positions 1..5 with Count 5 give half = 4 / 4 / 2 = 0.5, so the
                // range becomes 0.5..5.5. The Count check keeps a lone bar from dividing by zero.
                if (positionAxis && series.Count() > 1) {
                    const double half = (own.maximum - own.minimum) / (series.Count() - 1) / 2;
                    own.minimum -= half;
                    own.maximum += half;
                }
            }
            if (!own.Empty()) {
                extent.Add(own.minimum);
                extent.Add(own.maximum);
            }
        }
    }
    if (extent.Empty()) {
        minimum = maximum = 0.0;
        return false;
    }
    minimum = extent.minimum;
    maximum = extent.maximum;
    return true;
}

void TChartAxis::EffectiveRange(double& minimum, double& maximum) const {
    double autoMinimum = 0.0;
    double autoMaximum = 0.0;
    // The series are scanned only when some end is automatic; a fully manual axis never touches
    // them.
    if (m_automaticMinimum || m_automaticMaximum) {
        const bool found = CalcMinMaxFromSeries(autoMinimum, autoMaximum);
        if (Logarithmic && !found) {
            autoMinimum = 1.0;
            autoMaximum = kDecade;
        }
    }
    // Each end is chosen on its own, so a manual minimum can pair with an automatic maximum.
    minimum = m_automaticMinimum ? autoMinimum : m_minimum;
    maximum = m_automaticMaximum ? autoMaximum : m_maximum;
    // Only a fully automatic range is widened. Values all equal to 3 give 2..4, or 0.3..30 on a
    // log axis.
    if (Automatic() && minimum == maximum) {
        if (Logarithmic) {
            minimum /= kDecade;
            maximum *= kDecade;
        } else {
            minimum -= 1.0;
            maximum += 1.0;
        }
    }
}

double TChartAxis::Minimum() const {
    double minimum = 0.0;
    double maximum = 0.0;
    EffectiveRange(minimum, maximum);
    return minimum;
}

double TChartAxis::Maximum() const {
    double minimum = 0.0;
    double maximum = 0.0;
    EffectiveRange(minimum, maximum);
    return maximum;
}

void TChartAxis::SetAutomatic(bool automatic) {
    if (!automatic) {
        // Must run before the flags change, because EffectiveRange reads them to decide which ends
        // come from the series.
        EffectiveRange(m_minimum, m_maximum);
    }
    m_automaticMinimum = automatic;
    m_automaticMaximum = automatic;
    m_chart->Invalidate();
}

void TChartAxis::SetAutomaticMinimum(bool automatic) {
    // A minimum that was already manual keeps its stored value; only an automatic one is frozen at
    // its current value.
    if (!automatic && m_automaticMinimum)
        m_minimum = Minimum();
    m_automaticMinimum = automatic;
    m_chart->Invalidate();
}

void TChartAxis::SetAutomaticMaximum(bool automatic) {
    if (!automatic && m_automaticMaximum)
        m_maximum = Maximum();
    m_automaticMaximum = automatic;
    m_chart->Invalidate();
}

void TChartAxis::SetMinMax(double minimum, double maximum) {
    if (minimum > maximum)
        std::swap(minimum, maximum);
    m_minimum = minimum;
    m_maximum = maximum;
    m_automaticMinimum = false;
    m_automaticMaximum = false;
    m_chart->Invalidate();
}

double TChartAxis::ValueToPixel(double value) const {
    // Builds a whole layout at the chart's current Width and Height on each call, labels included.
    return m_chart->Layout().Scale(m_position).ValueToPixel(value);
}

double TChartAxis::PixelToValue(double pixel) const {
    return m_chart->Layout().Scale(m_position).PixelToValue(pixel);
}

int TChartAxis::CalcPosValue(double value) const {
    const TAxisScale scale = m_chart->Layout().Scale(m_position);
    // StartPixel is where the scale's minimum maps, even on an inverted axis, since the scale
    // swaps its pixel ends instead.
    return PixelToInt(scale.Plottable(value) ? scale.ValueToPixel(value) : scale.StartPixel);
}

void TChartAxis::Assign(const TChartAxis& other) {
    if (this == &other)
        return;
    Inverted = other.Inverted;
    Logarithmic = other.Logarithmic;
    Increment = other.Increment;
    Visible = other.Visible;
    Title = other.Title;
    TitleFont = other.TitleFont;
    LabelsFont = other.LabelsFont;
    LabelsVisible = other.LabelsVisible;
    ReservedLabelRows = other.ReservedLabelRows;
    Grid = other.Grid;
    AxisPen = other.AxisPen;
    MinimumOffset = other.MinimumOffset;
    MaximumOffset = other.MaximumOffset;
    UseCustomLabels = other.UseCustomLabels;
    CustomLabels = other.CustomLabels;
    // The automatic flags and stored bounds are copied too, but not the owning chart or the
    // position: the axis keeps its place.
    m_automaticMinimum = other.m_automaticMinimum;
    m_automaticMaximum = other.m_automaticMaximum;
    m_minimum = other.m_minimum;
    m_maximum = other.m_maximum;
    m_chart->Invalidate();
}
