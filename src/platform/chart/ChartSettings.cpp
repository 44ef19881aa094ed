/*
 * Copies the chart editor's settings between a TChart and a plain ChartSettings record in both
 * directions. ReadChartSettings takes the chart's title, legend, axis and series state.
 * ApplyChartSettings writes that state back and asks the chart to redraw once.
 */
#include "platform/chart/ChartSettings.h"

#include <algorithm>

#include "platform/chart/TChart.h"

namespace {

// These are the four axes the record holds, in the order of ChartSettings::Axes, which is indexed
// by each position's integer value.
constexpr TAxisPosition kAxes[] = {TAxisPosition::Left, TAxisPosition::Right, TAxisPosition::Top,
                                   TAxisPosition::Bottom};

}  // namespace

ChartSettings ReadChartSettings(const TChart& chart) {
    ChartSettings settings;
    settings.Title = chart.Title.Caption;
    settings.TitleVisible = chart.Title.Visible;
    settings.LegendVisible = chart.Legend.Visible;
    for (TAxisPosition position : kAxes) {
        const TChartAxis& axis = chart.Axis(position);
        // This relies on each TAxisPosition cast to int falling within the four slots of Axes.
        ChartAxisSettings& out = settings.Axes[static_cast<int>(position)];
        out.Visible = axis.Visible;
        out.Title = axis.Title;
        // Minimum and Maximum are read even for an automatic axis, so switching it to manual in
        // the editor starts from the range the chart currently has.
        out.Automatic = axis.Automatic();
        out.Minimum = axis.Minimum();
        out.Maximum = axis.Maximum();
        out.Logarithmic = axis.Logarithmic;
        out.Inverted = axis.Inverted;
        out.Increment = axis.Increment;
    }
    // Series are appended in chart order, so entry i always describes Series(i).
    for (int i = 0; i < chart.SeriesCount(); ++i)
        settings.Series.push_back(
            ChartSeriesSettings{chart.Series(i)->Title, chart.Series(i)->Active});
    return settings;
}

void ApplyChartSettings(TChart& chart, const ChartSettings& settings) {
    chart.Title.Caption = settings.Title;
    chart.Title.Visible = settings.TitleVisible;
    chart.Legend.Visible = settings.LegendVisible;
    for (TAxisPosition position : kAxes) {
        TChartAxis& axis = chart.Axis(position);
        const ChartAxisSettings& in = settings.Axes[static_cast<int>(position)];
        axis.Visible = in.Visible;
        axis.Title = in.Title;
        axis.Logarithmic = in.Logarithmic;
        axis.Inverted = in.Inverted;
        axis.Increment = in.Increment;
        // The range is set last, after the other axis properties. A manual axis takes the stored
        // Minimum and Maximum.
        if (in.Automatic)
            axis.SetAutomatic(true);
        else
            axis.SetMinMax(in.Minimum, in.Maximum);
    }
    // Only as many series as both sides have are touched. Extra settings entries are ignored, and
    // chart series beyond the record keep their title and Active state.
    const int count = std::min(chart.SeriesCount(), static_cast<int>(settings.Series.size()));
    for (int i = 0; i < count; ++i) {
        chart.Series(i)->Title = settings.Series[static_cast<std::size_t>(i)].Title;
        chart.Series(i)->Active = settings.Series[static_cast<std::size_t>(i)].Active;
    }
    // A single Invalidate after every change.
    chart.Invalidate();
}
