/*
 * Implements a chart control that owns its series, keeps four axes, and handles clicks, zooming,
 * panning, print placement and rendering to images. Series are held as unique_ptr in m_series, and
 * each keeps a back-pointer m_chart that is set on adding and cleared on removal or chart
 * destruction. Zoom and scroll read one layout, compute every new axis range from it, and only
 * then apply them. Every change goes through Invalidate, which raises OnInvalidate once while the
 * chart is already marked dirty.
 */
#include "platform/chart/TChart.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

// Colours given to series added without one, by their place in the chart.
constexpr TColor kPalette[] = {clRed,    clGreen, clBlue,   clFuchsia, clTeal, clNavy,
                               clMaroon, clOlive, clPurple, clGray,    clLime, clAqua};

// Print margins are percentages of the page.
constexpr int kPercent = 100;

// The axes series are drawn against, which zooms and scrolls move. The top axis carries no
// series: it shows only once given a range of its own, so a zoom that set it would grow an
// axis over the plot and shorten the plot area, and charts side by side would no longer
// share their pixel rows.
constexpr TAxisPosition kDataAxes[] = {TAxisPosition::Left, TAxisPosition::Right,
                                       TAxisPosition::Bottom};

// A new range for an axis. Zooming and scrolling work out every new range from one layout
// before applying any: a new range can move the plot edges the others are measured on.
struct AxisRange {
    TChartAxis* axis;
    double a;
    double b;
};

// Ranges are applied in the order computed, only after all of them were derived from the same
// layout.
void ApplyRanges(const std::vector<AxisRange>& ranges) {
    for (const AxisRange& range : ranges)
        range.axis->SetMinMax(range.a, range.b);
}

}  // namespace

// Each axis is given this chart and its position.
TChart::TChart()
    : LeftAxis(this, TAxisPosition::Left),
      RightAxis(this, TAxisPosition::Right),
      TopAxis(this, TAxisPosition::Top),
      BottomAxis(this, TAxisPosition::Bottom) {}

// The series are destroyed with m_series after this body. Clearing their back-pointers first
// leaves none pointing at a chart being torn down.
TChart::~TChart() {
    for (auto& series : m_series)
        series->m_chart = nullptr;
}

// Bottom breaks out to the final return, which also answers any value outside the four positions.
TChartAxis& TChart::Axis(TAxisPosition position) {
    switch (position) {
        case TAxisPosition::Left:
            return LeftAxis;
        case TAxisPosition::Right:
            return RightAxis;
        case TAxisPosition::Top:
            return TopAxis;
        case TAxisPosition::Bottom:
            break;
    }
    return BottomAxis;
}

const TChartAxis& TChart::Axis(TAxisPosition position) const {
    return const_cast<TChart*>(this)->Axis(position);
}

int TChart::SeriesIndex(const TChartSeries* series) const {
    for (std::size_t i = 0; i < m_series.size(); ++i)
        if (m_series[i].get() == series)
            return static_cast<int>(i);
    return -1;
}

// This is called before the series is pushed, so the palette index is the count of series already
// present. For example, a third series (size 2) gets clBlue, and a thirteenth wraps back to clRed.
void TChart::AssignDefaultColour(TChartSeries& series) const {
    if (series.SeriesColor == clTeeColor)
        series.SeriesColor = kPalette[m_series.size() % std::size(kPalette)];
}

TChartSeries* TChart::AddSeries(std::unique_ptr<TChartSeries> series) {
    if (!series)
        return nullptr;
    // The other chart hands back its owning pointer, which is released rather than destroyed,
    // because `series` already owns the same object.
    if (series->m_chart && series->m_chart != this)
        series->m_chart->RemoveSeries(series.get()).release();
    AssignDefaultColour(*series);
    series->m_chart = this;
    m_series.push_back(std::move(series));
    Invalidate();
    return m_series.back().get();
}

std::unique_ptr<TChartSeries> TChart::RemoveSeries(TChartSeries* series) {
    const int index = SeriesIndex(series);
    if (index < 0)
        return nullptr;
    // The pointer is moved out before the erase, otherwise erasing would destroy the series.
    std::unique_ptr<TChartSeries> owned = std::move(m_series[static_cast<std::size_t>(index)]);
    m_series.erase(m_series.begin() + index);
    owned->m_chart = nullptr;
    Invalidate();
    return owned;
}

void TChart::DeleteSeries(TChartSeries* series) {
    // The returned owner is dropped at once, so the series is destroyed and the caller's pointer
    // must not be used afterwards.
    RemoveSeries(series);
}

void TChart::RemoveAllSeries() {
    for (auto& series : m_series)
        series->m_chart = nullptr;
    m_series.clear();
    Invalidate();
}

// Copies appearance and interaction settings only. Series, event handlers, Width, Height and
// PrintMargins stay as they were.
void TChart::Assign(const TChart& other) {
    if (this == &other)
        return;
    Title = other.Title;
    Foot = other.Foot;
    Legend = other.Legend;
    LeftAxis.Assign(other.LeftAxis);
    RightAxis.Assign(other.RightAxis);
    TopAxis.Assign(other.TopAxis);
    BottomAxis.Assign(other.BottomAxis);
    Color = other.Color;
    View3D = other.View3D;
    FrameVisible = other.FrameVisible;
    WallsVisible = other.WallsVisible;
    AxisVisible = other.AxisVisible;
    BorderWidth = other.BorderWidth;
    AllowZoom = other.AllowZoom;
    AllowPanning = other.AllowPanning;
    Invalidate();
}

void TChart::Invalidate() {
    if (m_dirty)
        return;
    m_dirty = true;
    if (OnInvalidate)
        OnInvalidate();
}

QImage TChart::RenderImage(int width, int height) const {
    // Sizes below 1 become 1 pixel. The painter is ended before the image is returned, so all
    // drawing has finished.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    QPainter painter(&image);
    Draw(painter, image.width(), image.height());
    painter.end();
    return image;
}

Status TChart::SaveToBitmapFile(const std::string& path, const TRect& rect) const {
    TBitmap bitmap;
    // Only the rectangle's size is used, not its position.
    bitmap.SetImage(RenderImage(rect.Width(), rect.Height()));
    return bitmap.SaveToFile(path);
}

Status TChart::SaveToImageFile(const std::string& path, NameOrigin origin) const {
    TBitmap bitmap;
    bitmap.SetImage(RenderImage(Width, Height));
    return bitmap.SaveToFile(path, TImageFileFormat::ByExtension, origin);
}

bool TChart::TitleAt(int x, int y) const {
    return Layout().TitleRect.Contains(x, y);
}

TChartAxis* TChart::AxisAt(int x, int y) {
    const TChartLayout layout = Layout();
    // The first shown axis whose area holds the point wins, tried in the order left, right, top,
    // bottom.
    for (TAxisPosition position :
         {TAxisPosition::Left, TAxisPosition::Right, TAxisPosition::Top, TAxisPosition::Bottom}) {
        const TAxisLayout& axis = layout.Axis(position);
        if (axis.Shown && axis.Area.Contains(x, y))
            return &Axis(position);
    }
    return nullptr;
}

int TChart::LegendCheckBoxAt(int x, int y) const {
    if (!Legend.CheckBoxes)
        return -1;
    for (const TLegendEntry& entry : Layout().LegendEntries)
        if (entry.CheckBox.Contains(x, y))
            return entry.SeriesIndex;
    return -1;
}

void TChart::Click(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        const int index = LegendCheckBoxAt(x, y);
        // A checkbox click only toggles the series and returns, so no series, title, axis or
        // OnClick handler sees it.
        if (index >= 0) {
            TChartSeries* series = Series(index);
            series->Active = !series->Active;
            Invalidate();
            return;
        }
    }
    // The last series is drawn on top, so it is asked first.
    for (int i = SeriesCount() - 1; i >= 0; --i) {
        TChartSeries* series = Series(i);
        const int index = series->Clicked(x, y);
        if (index < 0)
            continue;
        if (series->OnClick)
            series->OnClick(series, index, button, shift, x, y);
        if (OnClickSeries)
            OnClickSeries(this, series, index, button, shift, x, y);
        break;
    }
    // Title and axis handlers run whether or not a series was hit. OnClick always runs last.
    if (TitleAt(x, y)) {
        if (OnClickTitle)
            OnClickTitle(this, button, shift, x, y);
    } else if (TChartAxis* axis = AxisAt(x, y)) {
        if (OnClickAxis)
            OnClickAxis(this, axis, button, shift, x, y);
    }
    if (OnClick)
        OnClick(this);
}

// For a 1000×800 page with 10% margins and a 400×300 chart, the room is 100..900 by 80..720. The
// scale is min(800/400, 640/300) = 2, giving 800×600 centred at {100,100,900,700}. The products
// are taken in long long so that page size times percent cannot overflow int.
TRect TChart::PrintRect(int pageWidth, int pageHeight) const {
    // Margins outside 0..100 percent, or opposite margins that meet, leave no room.
    auto share = [](int percent) { return std::clamp(percent, 0, kPercent); };
    const long long left = static_cast<long long>(pageWidth) * share(PrintMargins.Left) / kPercent;
    const long long right =
        pageWidth - static_cast<long long>(pageWidth) * share(PrintMargins.Right) / kPercent;
    const long long top = static_cast<long long>(pageHeight) * share(PrintMargins.Top) / kPercent;
    const long long bottom =
        pageHeight - static_cast<long long>(pageHeight) * share(PrintMargins.Bottom) / kPercent;
    if (right <= left || bottom <= top || Width <= 0 || Height <= 0)
        return TRect{};
    const double scale = std::min(static_cast<double>(right - left) / Width,
                                  static_cast<double>(bottom - top) / Height);
    const int w = static_cast<int>(Width * scale);
    const int h = static_cast<int>(Height * scale);
    const int x = static_cast<int>(left + (right - left - w) / 2);
    const int y = static_cast<int>(top + (bottom - top - h) / 2);
    return TRect{x, y, x + w, y + h};
}

void TChart::ZoomRect(const TRect& rect) {
    // The rectangle is in pixels. One with no width or height leaves the axes as they are.
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const TChartLayout layout = Layout();
    std::vector<AxisRange> ranges;
    for (TAxisPosition position : kDataAxes) {
        const TAxisScale& scale = layout.Scale(position);
        const bool horizontal = Axis(position).Horizontal();
        // On vertical axes `a` comes from the bottom pixel and `b` from the top, since pixel rows
        // grow downwards.
        const double a = scale.PixelToValue(horizontal ? rect.Left : rect.Bottom);
        const double b = scale.PixelToValue(horizontal ? rect.Right : rect.Top);
        ranges.push_back(AxisRange{&Axis(position), a, b});
    }
    ApplyRanges(ranges);
    if (OnZoom)
        OnZoom(this);
}

void TChart::UndoZoom() {
    // Only the data axes are made automatic again. The top axis keeps whatever range it has.
    for (TAxisPosition position : kDataAxes)
        Axis(position).SetAutomatic(true);
    if (OnUndoZoom)
        OnUndoZoom(this);
}

void TChart::Scroll(int dx, int dy) {
    const TChartLayout layout = Layout();
    const bool horizontal = AllowPanning == pmHorizontal || AllowPanning == pmBoth;
    const bool vertical = AllowPanning == pmVertical || AllowPanning == pmBoth;
    if (!horizontal && !vertical)
        return;
    std::vector<AxisRange> ranges;
    for (TAxisPosition position : kDataAxes) {
        TChartAxis& axis = Axis(position);
        if (axis.Horizontal() ? !horizontal : !vertical)
            continue;
        const int shift = axis.Horizontal() ? dx : dy;
        const TAxisScale& scale = layout.Scale(position);
        // Each axis's pixel span is shifted by minus the drag distance and converted back to
        // values. With values growing rightwards, dx = 10 shows values lower by 10 pixels' worth,
        // so the data moves with the mouse.
        ranges.push_back(AxisRange{&axis, scale.PixelToValue(scale.StartPixel - shift),
                                   scale.PixelToValue(scale.EndPixel - shift)});
    }
    ApplyRanges(ranges);
    if (OnScroll)
        OnScroll(this);
}
