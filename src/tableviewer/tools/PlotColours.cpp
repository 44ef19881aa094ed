/*
 * Keeps a colour table's range in double beside COLOURS' float range. Colours are looked up by the
 * value's share of that range, and the colour bar is built from those look-ups.
 */
#include "tableviewer/tools/PlotColours.h"

#include <cmath>

#include "platform/chart/TChartSeries.h"

// The float range and the double range are both stored even when invalid, so PlotMin and PlotMax
// report what was asked.
bool PlotColours::SetPlotRange(double min, double max) {
    SetRange(static_cast<float>(min), static_cast<float>(max));
    m_min = min;
    m_max = max;
    m_span = max - min;
    // A span that overflows, as from -1e308 to 1e308, is infinite and so invalid.
    return m_span != 0.0 && std::isfinite(m_span);
}

TColor PlotColours::PlotLookup(double value) const {
    if (m_span == 0.0 || !std::isfinite(m_span) || Entries.empty())
        return 0;
    // BandIndex takes the share, which falls outside 0..1 for values beyond the ends.
    const double share = (value - m_min) / m_span;
    if (std::isnan(share))
        return 0;
    return Entry(BandIndex(share, static_cast<int>(Entries.size())));
}

void PlotColours::DrawPlotColourBar(THorizBarSeries* series, std::optional<double> marker) const {
    if (!series)
        return;
    series->Clear();
    // Each bar sits at m_min plus its step, coloured by its own value's look-up.
    const double step = m_span / ColourBarSteps;
    series->Reserve(ColourBarBars);
    for (int i = 0; i < ColourBarBars; ++i) {
        const double y = m_min + i * step;
        series->AddXY(ColourBarLength, y, "", PlotLookup(y));
    }
    FinishColourBar(*series, m_min, m_max, Name, marker);
}
