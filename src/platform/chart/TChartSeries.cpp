/*
 * Keeps a chart series' points as parallel x, y, colour and label vectors and answers queries
 * about them. AddXY widens cached x and y extents as points arrive. Delete, Clear and AssignValues
 * rebuild the extents through Recalculate, because removing points can shrink them. Each change
 * ends in Changed, which only invalidates the owning chart that TChart sets through friendship.
 * Clicked maps a pixel back to a point through the chart's layout: bars are tested by their band,
 * and other kinds by marker reach.
 */
#include "platform/chart/TChartSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/chart/TChart.h"

namespace {

// The least distance in pixels at which a click still hits a point.
constexpr int kMinHitPixels = 3;

// Label returns this by reference for points without a stored label. It has static storage, so the
// reference outlives every call.
const std::string kNoLabel;

}  // namespace

TChartSeries::TChartSeries(TSeriesKind kind) : m_kind(kind) {}

TChartSeries::~TChartSeries() = default;

void TChartSeries::Changed() {
    if (m_chart)
        m_chart->Invalidate();
}

// Example: after two unlabelled points, a point labelled "A" pads m_labels with two default
// strings and then appends, so labels stay aligned with indices. Every later point then appends a
// label too, even an empty one.
int TChartSeries::AddXY(double x, double y, const std::string& label, TColor colour) {
    const int index = Count();
    m_x.push_back(x);
    m_y.push_back(y);
    m_colour.push_back(colour);
    if (!label.empty() || !m_labels.empty()) {
        m_labels.resize(static_cast<std::size_t>(index));
        m_labels.push_back(label);
    }
    // Non-finite coordinates are stored and counted but left out of the extents, so a NaN never
    // reaches the min or max.
    if (std::isfinite(x)) {
        m_minX = std::min(m_minX, x);
        m_maxX = std::max(m_maxX, x);
    }
    if (std::isfinite(y)) {
        m_minY = std::min(m_minY, y);
        m_maxY = std::max(m_maxY, y);
    }
    Changed();
    return index;
}

int TChartSeries::Add(double y, const std::string& label, TColor colour) {
    return AddXY(Count(), y, label, colour);
}

void TChartSeries::Delete(int index) {
    if (index < 0 || index >= Count())
        return;
    const auto at = static_cast<std::ptrdiff_t>(index);
    m_x.erase(m_x.begin() + at);
    m_y.erase(m_y.begin() + at);
    m_colour.erase(m_colour.begin() + at);
    // m_labels can be shorter than the point list, or empty, so a point past its end has no label
    // to erase.
    if (static_cast<std::size_t>(index) < m_labels.size())
        m_labels.erase(m_labels.begin() + at);
    // Removing a point can shrink the extents, which the widening in AddXY cannot undo, so they
    // are rebuilt from all remaining points.
    Recalculate();
    Changed();
}

void TChartSeries::Clear() {
    m_x.clear();
    m_y.clear();
    m_colour.clear();
    m_labels.clear();
    Recalculate();
    Changed();
}

void TChartSeries::Reserve(int count) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    m_x.reserve(n);
    m_y.reserve(n);
    m_colour.reserve(n);
}

void TChartSeries::Recalculate() {
    m_minX = m_minY = std::numeric_limits<double>::infinity();
    m_maxX = m_maxY = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < m_x.size(); ++i) {
        if (std::isfinite(m_x[i])) {
            m_minX = std::min(m_minX, m_x[i]);
            m_maxX = std::max(m_maxX, m_x[i]);
        }
        if (std::isfinite(m_y[i])) {
            m_minY = std::min(m_minY, m_y[i]);
            m_maxY = std::max(m_maxY, m_y[i]);
        }
    }
}

// A negative index converts to a huge unsigned value and, like any index past the stored labels,
// yields kNoLabel.
const std::string& TChartSeries::Label(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return i < m_labels.size() ? m_labels[i] : kNoLabel;
}

// A point colour of clTeeColor defers to SeriesColor. While SeriesColor is also still clTeeColor,
// the point is drawn black.
TColor TChartSeries::ValueColor(int index) const {
    const TColor colour = m_colour[static_cast<std::size_t>(index)];
    return colour == clTeeColor ? (SeriesColor == clTeeColor ? clBlack : SeriesColor) : colour;
}

int TChartSeries::HitReachX() const {
    return std::max(Pointer.Visible ? Pointer.HorizSize : 0, kMinHitPixels);
}

int TChartSeries::HitReachY() const {
    return std::max(Pointer.Visible ? Pointer.VertSize : 0, kMinHitPixels);
}

// The layout is taken at the chart's current size. Points are searched from last to first because
// later points are drawn over earlier ones, so the one on top is found.
int TChartSeries::Clicked(int x, int y) const {
    if (!m_chart || !Active)
        return -1;
    const TChartLayout layout = m_chart->Layout();
    const TAxisScale& horizontal = layout.Scale(TAxisPosition::Bottom);
    const TAxisScale& vertical =
        layout.Scale(UsesLeftAxis() ? TAxisPosition::Left : TAxisPosition::Right);
    if (IsBar()) {
        // For vertical bars the band runs across x and the length along y; horizontal bars swap
        // the two axes.
        const bool upright = m_kind == TSeriesKind::Bar;
        const TAxisScale& position = upright ? horizontal : vertical;
        const TAxisScale& value = upright ? vertical : horizontal;
        const double thickness = BarThickness(*m_chart, *this, position);
        const double base = value.ValueToPixel(BarBaseValue(value));
        for (int i = Count() - 1; i >= 0; --i) {
            const double at = upright ? XValue(i) : YValue(i);
            const double to = upright ? YValue(i) : XValue(i);
            if (!position.Plottable(at) || !value.Plottable(to))
                continue;
            const TBarBand band =
                BarBand(BarCentrePixel(*this, position, at, thickness), thickness);
            const double end = value.ValueToPixel(to);
            const int across = upright ? x : y;
            const int along = upright ? y : x;
            // The value direction gets one pixel of slack at each end, so a bar whose value equals
            // the base is still hit.
            if (across >= band.First && across <= band.Last && along >= std::min(base, end) - 1 &&
                along <= std::max(base, end) + 1)
                return i;
        }
        return -1;
    }
    const int reachX = HitReachX();
    const int reachY = HitReachY();
    for (int i = Count() - 1; i >= 0; --i) {
        if (!horizontal.Plottable(XValue(i)) || !vertical.Plottable(YValue(i)))
            continue;
        const double px = horizontal.ValueToPixel(XValue(i));
        const double py = vertical.ValueToPixel(YValue(i));
        // The test is rectangular: with a visible pointer of size 4, a click within 4 pixels
        // across and 4 up or down hits the point.
        if (std::abs(px - x) <= reachX && std::abs(py - y) <= reachY)
            return i;
    }
    return -1;
}

void TChartSeries::AssignValues(const TChartSeries& other) {
    if (this == &other)
        return;
    m_x = other.m_x;
    m_y = other.m_y;
    m_colour = other.m_colour;
    m_labels = other.m_labels;
    // Extents are cached, so the copied points need them recomputed before the chart reads them.
    Recalculate();
    Changed();
}

// The owning chart, the kind and OnClick are not copied. The call to AssignValues at the end
// brings the single invalidation.
void TChartSeries::Assign(const TChartSeries& other) {
    if (this == &other)
        return;
    Title = other.Title;
    SeriesColor = other.SeriesColor;
    Active = other.Active;
    ShowInLegend = other.ShowInLegend;
    Tag = other.Tag;
    VertAxis = other.VertAxis;
    XValuesDateTime = other.XValuesDateTime;
    MarksVisible = other.MarksVisible;
    Pointer = other.Pointer;
    LinePen = other.LinePen;
    BarPen = other.BarPen;
    BarWidthPercent = other.BarWidthPercent;
    BarWidthValue = other.BarWidthValue;
    BarAlignment = other.BarAlignment;
    AssignValues(other);
}
