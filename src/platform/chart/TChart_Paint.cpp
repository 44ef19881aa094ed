// Drawing a chart on any painter, from its layout at the painter's size.

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "platform/chart/TChart.h"
#include "platform/core/QtText.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/QtPen.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TColor.h"

namespace {

// Transparency is a percentage, so the alpha is scaled by this.
constexpr int kPercent = 100;

// A chart pen; clTeeColor takes `pointColour`. Width 1 is the cosmetic one-pixel pen.
QPen ToQPen(const TChartPen& pen, TColor pointColour) {
    // A hidden or psClear pen becomes Qt::NoPen, which DrawPointer tests for. Flat caps keep a
    // thick segment from reaching past its end points.
    if (!pen.Visible || pen.Style == psClear)
        return QPen(Qt::NoPen);
    const TColor colour = pen.Color == clTeeColor ? pointColour : pen.Color;
    QPen result = ToQtPen(colour, pen.Width, pen.Style);
    result.setCapStyle(Qt::FlatCap);
    return result;
}

// The font's colour is set as the pen, replacing whatever pen the caller had set.
void DrawText(QPainter& painter, const TFont& font, const QRect& rect, int flags,
              const std::string& text) {
    painter.setFont(ToQFont(font));
    painter.setPen(ToQColor(font.Color));
    painter.drawText(rect, flags, ToQString(text));
}

// Negative sizes are clamped to 0. Alpha scales kOpaque by the opaque share: Transparency 40 gives
// kOpaque * 60 / 100, and values outside 0..100 are clamped first, so 150 gives alpha 0.
void DrawPointer(QPainter& painter, const TSeriesPointer& pointer, int cx, int cy, TColor colour) {
    const int h = std::max(pointer.HorizSize, 0);
    const int v = std::max(pointer.VertSize, 0);
    QColor fill = ToQColor(colour);
    fill.setAlpha(kOpaque * (kPercent - std::clamp(pointer.Transparency, 0, kPercent)) / kPercent);
    QPen outline = ToQPen(pointer.Pen, colour);
    // Without an outline the shape is edged in its own colour, so it keeps its size.
    if (outline.style() == Qt::NoPen)
        outline = QPen(fill, 0);
    painter.setBrush(fill);
    painter.setPen(outline);
    switch (pointer.Style) {
        case psRectangle:
            // A width of 2h plus the one-pixel outline on the right and bottom edges covers cx - h
            // .. cx + h, the span that StampSquares reproduces.
            painter.drawRect(QRect(cx - h, cy - v, 2 * h, 2 * v));
            break;
        case psCircle:
            painter.drawEllipse(QRect(cx - h, cy - v, 2 * h, 2 * v));
            break;
        case psTriangle:
            painter.drawPolygon(
                QPolygon({QPoint(cx, cy - v), QPoint(cx + h, cy + v), QPoint(cx - h, cy + v)}));
            break;
        case psDownTriangle:
            painter.drawPolygon(
                QPolygon({QPoint(cx, cy + v), QPoint(cx + h, cy - v), QPoint(cx - h, cy - v)}));
            break;
        case psLeftTriangle:
            painter.drawPolygon(
                QPolygon({QPoint(cx - h, cy), QPoint(cx + h, cy - v), QPoint(cx + h, cy + v)}));
            break;
        case psRightTriangle:
            painter.drawPolygon(
                QPolygon({QPoint(cx + h, cy), QPoint(cx - h, cy - v), QPoint(cx - h, cy + v)}));
            break;
        case psDiamond:
            painter.drawPolygon(QPolygon(
                {QPoint(cx, cy - v), QPoint(cx + h, cy), QPoint(cx, cy + v), QPoint(cx - h, cy)}));
            break;
        case psHexagon:
            // Integer halves of h place the corners of the slanted edges: with h = 4 they sit 2
            // pixels either side of cx.
            painter.drawPolygon(QPolygon({QPoint(cx - h, cy), QPoint(cx - h / 2, cy - v),
                                          QPoint(cx + h / 2, cy - v), QPoint(cx + h, cy),
                                          QPoint(cx + h / 2, cy + v), QPoint(cx - h / 2, cy + v)}));
            break;
        case psCross:
        case psDiagCross:
        case psStar:
            // Crosses are strokes only, so they use a one-pixel pen in the fill colour and ignore
            // the pointer's pen. psStar draws both the upright pair and the diagonal pair.
            painter.setPen(QPen(fill, 0));
            if (pointer.Style != psDiagCross) {
                painter.drawLine(cx - h, cy, cx + h, cy);
                painter.drawLine(cx, cy - v, cx, cy + v);
            }
            if (pointer.Style != psCross) {
                painter.drawLine(cx - h, cy - v, cx + h, cy + v);
                painter.drawLine(cx - h, cy + v, cx + h, cy - v);
            }
            break;
        case psSmallDot:
            // A single pixel, whatever the sizes.
            painter.setPen(QPen(fill, 0));
            painter.drawPoint(cx, cy);
            break;
        case psNothing:
            break;
    }
}

// Consecutive points that fall in one pixel column (one pixel row for a line that runs
// down its vertical axis, as a log against depth does), reduced to the first, the lowest,
// the highest and the last of them (in their order): a line through these covers the same
// pixels as a line through all, so a series of far more points than columns draws the same
// picture in a fraction of the time.
class ColumnReducer {
  public:
    ColumnReducer(QPolygon& out, bool byRow) : m_out(out), m_byRow(byRow) {}
    void Add(const QPoint& point, int index) {
        // A point in a new column closes the current group first, so a group never spans two
        // columns.
        if (m_count > 0 && Along(point) != Along(m_first.point))
            Flush();
        const Entry entry{point, index};
        if (m_count == 0) {
            m_first = m_low = m_high = entry;
        } else {
            // Strict comparisons keep the earliest of tied extremes.
            if (Across(point) < Across(m_low.point))
                m_low = entry;
            if (Across(point) > Across(m_high.point))
                m_high = entry;
        }
        m_last = entry;
        ++m_count;
    }
    // Example: a group of indices 5..9 where 5 is the highest and 7 the lowest emits 5, 7 and 9,
    // because the high entry is skipped as being the first. A group of one point emits that point
    // once.
    void Flush() {
        if (m_count == 0)
            return;
        m_out << m_first.point;
        // The extremes go out in index order, so the polyline still follows the order of the data.
        const Entry& early = m_low.index <= m_high.index ? m_low : m_high;
        const Entry& late = m_low.index <= m_high.index ? m_high : m_low;
        for (const Entry* e : {&early, &late, static_cast<const Entry*>(&m_last)}) {
            // Entries equal to the first are skipped, and low or high entries equal to the last
            // wait for the last's own turn, so no point is emitted twice.
            if (e->index != m_first.index && (e == &m_last || e->index != m_last.index))
                m_out << e->point;
        }
        // Only the count is reset; the next Add overwrites the entries.
        m_count = 0;
    }

  private:
    struct Entry {
        QPoint point;
        int index = 0;
    };
    int Along(const QPoint& p) const { return m_byRow ? p.y() : p.x(); }
    int Across(const QPoint& p) const { return m_byRow ? p.x() : p.y(); }
    QPolygon& m_out;
    bool m_byRow;
    Entry m_first, m_low, m_high, m_last;
    int m_count = 0;
};

// Below this many points per pixel column of the plot a line is drawn through every point.
constexpr int kReduceAbovePointsPerColumn = 2;

// A point that cannot be plotted splits the line and leaves a gap. Example: with StartPixel 50 and
// EndPixel 450 there are 401 columns, so reduction starts above 802 points.
void DrawLines(QPainter& painter, const TChartSeries& series, const TAxisScale& horizontal,
               const TAxisScale& vertical) {
    if (!series.LinePen.Visible || series.LinePen.Style == psClear)
        return;
    painter.setBrush(Qt::NoBrush);
    const bool byRow = series.Kind() == TSeriesKind::HorizLine;
    const TAxisScale& along = byRow ? vertical : horizontal;
    const double columns = std::abs(along.EndPixel - along.StartPixel) + 1.0;
    const bool reduce = series.Count() > kReduceAbovePointsPerColumn * columns;
    // Each segment takes the colour of the point it ends at; runs of one colour go out as
    // one polyline.
    QPolygon run;
    ColumnReducer reducer(run, byRow);
    TColor runColour = clNone;
    auto flush = [&]() {
        reducer.Flush();
        // A run needs two points to draw anything. A lone point is left to the pointer pass.
        if (run.size() >= 2) {
            painter.setPen(ToQPen(series.LinePen, runColour));
            painter.drawPolyline(run);
        }
        run.clear();
    };
    for (int i = 0; i < series.Count(); ++i) {
        const double x = series.XValue(i);
        const double y = series.YValue(i);
        if (!horizontal.Plottable(x) || !vertical.Plottable(y)) {
            flush();
            continue;
        }
        const QPoint point(PixelToInt(horizontal.ValueToPixel(x)),
                           PixelToInt(vertical.ValueToPixel(y)));
        const TColor colour = series.ValueColor(i);
        // On a colour change, the reducer is emptied into the run and the run is drawn in its
        // colour. The new run starts from the old run's last point so the line stays joined, and
        // the next segment takes the new colour. When reducing, the reducer can hold points while
        // the run is still empty, hence the second condition.
        if (colour != runColour && (!run.isEmpty() || reduce)) {
            reducer.Flush();
            if (!run.isEmpty()) {
                const QPoint last = run.last();
                flush();
                run << last;
            }
        }
        runColour = colour;
        if (reduce)
            reducer.Add(point, i);
        else
            run << point;
    }
    // Draws whatever is left after the last point.
    flush();
}

// Bars are filled in index order, so later bars cover earlier ones; the reverse search in Clicked
// relies on this order.
void DrawBars(QPainter& painter, const TChart& chart, const TChartSeries& series,
              const TAxisScale& horizontal, const TAxisScale& vertical) {
    const bool upright = series.Kind() == TSeriesKind::Bar;
    const TAxisScale& position = upright ? horizontal : vertical;
    const TAxisScale& value = upright ? vertical : horizontal;
    const double thickness = BarThickness(chart, series, position);
    // Every bar reaches from this base pixel to the pixel of its value.
    const int base = PixelToInt(value.ValueToPixel(BarBaseValue(value)));
    for (int i = 0; i < series.Count(); ++i) {
        const double at = upright ? series.XValue(i) : series.YValue(i);
        const double to = upright ? series.YValue(i) : series.XValue(i);
        if (!position.Plottable(at) || !value.Plottable(to))
            continue;
        const TBarBand band = BarBand(BarCentrePixel(series, position, at, thickness), thickness);
        const int end = PixelToInt(value.ValueToPixel(to));
        const int from = std::min(base, end);
        // The +1 makes both ends inclusive, so a bar at its base value is still one pixel long.
        const int length = std::abs(end - base) + 1;
        const int across = band.Last - band.First + 1;
        const QRect rect = upright ? QRect(band.First, from, across, length)
                                   : QRect(from, band.First, length, across);
        const TColor colour = series.ValueColor(i);
        painter.fillRect(rect, ToQColor(colour));
        if (series.BarPen.Visible) {
            painter.setPen(ToQPen(series.BarPen, colour));
            painter.setBrush(Qt::NoBrush);
            // The rectangle is shrunk by one pixel on the right and bottom so the outline falls on
            // the filled pixels rather than beyond them.
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
    }
}

void DrawMarks(QPainter& painter, const TChartSeries& series, const TAxisScale& horizontal,
               const TAxisScale& vertical) {
    const TFont font;
    const QFontMetrics metrics(ToQFont(font));
    for (int i = 0; i < series.Count(); ++i) {
        const double x = series.XValue(i);
        const double y = series.YValue(i);
        if (!horizontal.Plottable(x) || !vertical.Plottable(y))
            continue;
        // A point with no label shows its y value, with |y| as the second argument, or 1.0 when y
        // is 0.
        const std::string text = series.Label(i).empty()
                                     ? FormatAxisValue(y, std::abs(y) > 0 ? y : 1.0)
                                     : series.Label(i);
        const int px = PixelToInt(horizontal.ValueToPixel(x));
        // The text's bottom edge sits kChartGap above the pointer's top edge, centred on the
        // point's column.
        const int py = PixelToInt(vertical.ValueToPixel(y)) - series.Pointer.VertSize - kChartGap;
        const int w = metrics.horizontalAdvance(ToQString(text));
        DrawText(painter, font, QRect(px - w / 2, py - metrics.height(), w + 1, metrics.height()),
                 Qt::AlignCenter, text);
    }
}

// Plain squares (no outline pen, no transparency) on a 32-bit picture drawn without
// scaling: stamped straight into its scanlines, the same pixels DrawPointer paints (a square
// of half-extents h, v covers columns cx - h .. cx + h and rows cy - v .. cy + v). False
// when the series or the painter does not allow it.
bool StampSquares(QPainter& painter, const TChartSeries& series, const TAxisScale& horizontal,
                  const TAxisScale& vertical) {
    const TSeriesPointer& pointer = series.Pointer;
    // An outline or any transparency changes pixels that a plain fill cannot match, so those cases
    // fall back to DrawPointer.
    if (pointer.Style != psRectangle || pointer.Transparency != 0 ||
        (pointer.Pen.Visible && pointer.Pen.Style != psClear))
        return false;
    // Only a QImage in one of these two 32-bit formats holds one QRgb word per pixel that can be
    // written directly.
    auto* image = dynamic_cast<QImage*>(painter.device());
    if (!image || (image->format() != QImage::Format_RGB32 &&
                   image->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    // Scaling or rotation, such as Print applies, or a fractional offset would move pixels off the
    // grid. Only a whole-pixel translation is accepted, and its offsets map chart pixels to image
    // pixels.
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::trunc(transform.dx()) ||
        transform.dy() != std::trunc(transform.dy()))
        return false;
    const int dx = static_cast<int>(transform.dx());
    const int dy = static_cast<int>(transform.dy());
    QRect clip = image->rect();
    // The painter's clip is in logical coordinates, so it is shifted into image space. When called
    // from Draw, the clip is the plot rectangle.
    if (painter.hasClipping())
        clip &= painter.clipBoundingRect().toAlignedRect().translated(dx, dy);
    // Nothing is visible to draw. Returning true keeps the caller from painting the pointers
    // itself.
    if (clip.isEmpty())
        return true;
    const int h = std::max(pointer.HorizSize, 0);
    const int v = std::max(pointer.VertSize, 0);
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    const int count = series.Count();
    const std::vector<double>& xs = series.XValues();
    const std::vector<double>& ys = series.YValues();
    for (int i = 0; i < count; ++i) {
        const double x = xs[static_cast<std::size_t>(i)];
        const double y = ys[static_cast<std::size_t>(i)];
        if (!horizontal.Plottable(x) || !vertical.Plottable(y))
            continue;
        const int cx = PixelToInt(horizontal.ValueToPixel(x)) + dx;
        const int cy = PixelToInt(vertical.ValueToPixel(y)) + dy;
        // Each square is cut to the clip, so writes stay inside both the image and the plot.
        const int left = std::max(cx - h, clip.left());
        const int right = std::min(cx + h, clip.right());
        const int top = std::max(cy - v, clip.top());
        const int bottom = std::min(cy + v, clip.bottom());
        if (left > right || top > bottom)
            continue;
        // QColor::rgb() is always fully opaque, so the same word is valid in both formats.
        const QRgb rgb = ToQColor(series.ValueColor(i)).rgb();
        for (int row = top; row <= bottom; ++row) {
            auto* line = reinterpret_cast<QRgb*>(bits + stride * row);
            std::fill(line + left, line + right + 1, rgb);
        }
    }
    return true;
}

// Layers go bars, lines, pointers, then marks, so markers sit on their lines and marks on top of
// everything. A series on both vertical axes is drawn against the left one.
void DrawSeries(QPainter& painter, const TChart& chart, const TChartLayout& layout,
                const TChartSeries& series) {
    const TAxisScale& horizontal = layout.Scale(TAxisPosition::Bottom);
    const TAxisScale& vertical =
        layout.Scale(series.UsesLeftAxis() ? TAxisPosition::Left : TAxisPosition::Right);
    if (series.IsBar())
        DrawBars(painter, chart, series, horizontal, vertical);
    if (series.IsLine())
        DrawLines(painter, series, horizontal, vertical);
    // Bars never get pointers. StampSquares is tried first, and pointers are painted one by one
    // only when it declines.
    if (series.Pointer.Visible && !series.IsBar() &&
        !StampSquares(painter, series, horizontal, vertical)) {
        for (int i = 0; i < series.Count(); ++i) {
            const double x = series.XValue(i);
            const double y = series.YValue(i);
            if (horizontal.Plottable(x) && vertical.Plottable(y))
                DrawPointer(painter, series.Pointer, PixelToInt(horizontal.ValueToPixel(x)),
                            PixelToInt(vertical.ValueToPixel(y)), series.ValueColor(i));
        }
    }
    if (series.MarksVisible)
        DrawMarks(painter, series, horizontal, vertical);
}

// Draws one line across the whole plot at each label's value, so an axis without labels draws no
// grid lines.
void DrawGrid(QPainter& painter, const TChartAxis& axis, const TAxisLayout& out,
              const TRect& plot) {
    if (!out.Shown || !axis.Grid.Visible)
        return;
    painter.setPen(ToQPen(axis.Grid, axis.Grid.Color));
    for (const TAxisLabel& label : out.Labels) {
        const int p = PixelToInt(out.Scale.ValueToPixel(label.Value));
        if (axis.Horizontal())
            painter.drawLine(p, plot.Top, p, plot.Bottom);
        else
            painter.drawLine(plot.Left, p, plot.Right, p);
    }
}

void DrawAxis(QPainter& painter, const TChartAxis& axis, const TAxisLayout& out,
              const TRect& plot) {
    if (!out.Shown)
        return;
    // The axis line lies on the plot edge. Ticks point outward from it, and labels sit beyond the
    // ticks at offset.
    const TAxisPosition position = axis.Position();
    const QPen pen = ToQPen(axis.AxisPen, axis.AxisPen.Color);
    painter.setPen(pen);
    switch (position) {
        case TAxisPosition::Left:
            painter.drawLine(plot.Left, plot.Top, plot.Left, plot.Bottom);
            break;
        case TAxisPosition::Right:
            painter.drawLine(plot.Right, plot.Top, plot.Right, plot.Bottom);
            break;
        case TAxisPosition::Top:
            painter.drawLine(plot.Left, plot.Top, plot.Right, plot.Top);
            break;
        case TAxisPosition::Bottom:
            painter.drawLine(plot.Left, plot.Bottom, plot.Right, plot.Bottom);
            break;
    }
    const QFontMetrics metrics(ToQFont(axis.LabelsFont));
    const int lineHeight = metrics.height();
    const int offset = kChartTickLength + kChartGap;
    int widest = 0;
    // Lines of labels below (or above) a horizontal axis beyond the first.
    int extraRows = 0;
    // widest and extraRows are gathered here so the title can be placed clear of every label.
    for (const TAxisLabel& label : out.Labels) {
        const int p = PixelToInt(out.Scale.ValueToPixel(label.Value));
        const int w = metrics.horizontalAdvance(ToQString(label.Text));
        const int row = std::max(label.Row, 0);
        extraRows = std::max(extraRows, row);
        widest = std::max(widest, w);
        painter.setPen(pen);
        QRect textRect;
        switch (position) {
            case TAxisPosition::Left:
                painter.drawLine(plot.Left - kChartTickLength, p, plot.Left - 1, p);
                textRect = QRect(plot.Left - offset - w, p - lineHeight / 2, w, lineHeight);
                break;
            case TAxisPosition::Right:
                painter.drawLine(plot.Right + 1, p, plot.Right + kChartTickLength, p);
                textRect = QRect(plot.Right + offset, p - lineHeight / 2, w, lineHeight);
                break;
            case TAxisPosition::Top:
                painter.drawLine(p, plot.Top - kChartTickLength, p, plot.Top - 1);
                textRect =
                    QRect(p - w / 2, plot.Top - offset - (row + 1) * lineHeight, w, lineHeight);
                break;
            case TAxisPosition::Bottom:
                painter.drawLine(p, plot.Bottom + 1, p, plot.Bottom + kChartTickLength);
                // Bottom labels stack downward by row and top labels upward, so row 1 is the
                // second line out from the axis.
                textRect = QRect(p - w / 2, plot.Bottom + offset + row * lineHeight, w, lineHeight);
                break;
        }
        // Hidden labels still get ticks and still count in widest and extraRows, so the title
        // keeps its place.
        if (axis.LabelsVisible)
            DrawText(painter, axis.LabelsFont, textRect.adjusted(0, 0, 1, 0), Qt::AlignCenter,
                     label.Text);
    }
    if (axis.Title.empty())
        return;
    const QFontMetrics titleMetrics(ToQFont(axis.TitleFont));
    const int titleHeight = titleMetrics.height();
    const int titleWidth = titleMetrics.horizontalAdvance(ToQString(axis.Title)) + 1;
    painter.save();
    switch (position) {
        case TAxisPosition::Left:
            // Rotated by -90 the text reads upward, so the origin is the bottom of the centred
            // title. With plot top 20, bottom 220 and title width 60, the origin is at y 150 and
            // the text runs up to 90. The text box extends to the right and ends just short of the
            // labels.
            painter.translate(plot.Left - offset - widest - kChartGap - titleHeight,
                              (plot.Top + plot.Bottom + titleWidth) / 2);
            painter.rotate(-90);
            break;
        case TAxisPosition::Right:
            // Rotated by 90 the text reads downward from the origin, at y 90 in the same example.
            // The text box extends to the left of the origin, which is why titleHeight is added
            // here.
            painter.translate(plot.Right + offset + widest + kChartGap + titleHeight,
                              (plot.Top + plot.Bottom - titleWidth) / 2);
            painter.rotate(90);
            break;
        case TAxisPosition::Top:
            painter.translate(
                (plot.Left + plot.Right - titleWidth) / 2,
                plot.Top - offset - (extraRows + 1) * lineHeight - kChartGap - titleHeight);
            break;
        case TAxisPosition::Bottom:
            painter.translate((plot.Left + plot.Right - titleWidth) / 2,
                              plot.Bottom + offset + (extraRows + 1) * lineHeight + kChartGap);
            break;
    }
    DrawText(painter, axis.TitleFont, QRect(0, 0, titleWidth, titleHeight), Qt::AlignCenter,
             axis.Title);
    painter.restore();
}

// A white box with a black edge, ticked when checked.
void DrawCheckBox(QPainter& painter, const TRect& rect, bool checked) {
    // The box is one pixel smaller so its outline stays inside rect. Example: a 12-pixel rect
    // gives an 11-pixel box, and the tick passes through x offsets 2, 4 and 8.
    const QRect box(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1);
    painter.save();
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(box);
    if (checked) {
        const int w = box.width();
        const int h = box.height();
        painter.drawPolyline(QPolygon({QPoint(box.left() + w / 5, box.top() + h / 2),
                                       QPoint(box.left() + w * 2 / 5, box.top() + h * 4 / 5),
                                       QPoint(box.left() + w * 4 / 5, box.top() + h / 5)}));
    }
    painter.restore();
}

void DrawTitle(QPainter& painter, const TChartTitle& title, const TRect& rect) {
    // An empty rectangle means the layout gave this title no room.
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    DrawText(painter, title.Font, QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
             Qt::AlignHCenter | Qt::AlignTop, title.Caption);
}

}  // namespace

// Everything is laid out for the given size rather than the widget's, which lets Print reuse it at
// the chart's own size. Antialiasing is off so one-pixel lines and bar edges fall on whole pixels.
void TChart::Draw(QPainter& painter, int width, int height) const {
    const TChartLayout layout = Layout(width, height);
    const TRect& plot = layout.PlotRect;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(0, 0, width, height), ToQColor(Color));

    const TChartAxis* axes[4] = {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis};
    for (int side = 0; side < 4; ++side)
        DrawGrid(painter, *axes[side], layout.Axes[side], plot);

    painter.save();
    // The clip is one pixel wider and taller than the plot, so points on its right and bottom
    // edges are kept.
    painter.setClipRect(QRect(plot.Left, plot.Top, plot.Width() + 1, plot.Height() + 1));
    for (const auto& series : m_series)
        if (series->Active)
            DrawSeries(painter, *this, layout, *series);
    painter.restore();

    // Drawn after the series, so the frame stays on top of anything reaching the plot edge.
    if (FrameVisible && WallsVisible) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(plot.Left, plot.Top, plot.Width(), plot.Height()));
    }
    for (int side = 0; side < 4; ++side)
        DrawAxis(painter, *axes[side], layout.Axes[side], plot);
    DrawTitle(painter, Title, layout.TitleRect);
    DrawTitle(painter, Foot, layout.FootRect);

    if (layout.LegendRect.Width() > 0) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        const TRect& box = layout.LegendRect;
        painter.drawRect(QRect(box.Left, box.Top, box.Width() - 1, box.Height() - 1));
        // Each entry reaches its series through SeriesIndex. The check box is drawn only when the
        // layout gave it width.
        for (const TLegendEntry& entry : layout.LegendEntries) {
            const TChartSeries& series = *m_series[static_cast<std::size_t>(entry.SeriesIndex)];
            if (entry.CheckBox.Width() > 0)
                DrawCheckBox(painter, entry.CheckBox, series.Active);
            const TRect& swatch = entry.Swatch;
            painter.fillRect(QRect(swatch.Left, swatch.Top, swatch.Width(), swatch.Height()),
                             ToQColor(series.SeriesColor));
            const TRect& text = entry.Text;
            DrawText(painter, Legend.Font, QRect(text.Left, text.Top, text.Width(), text.Height()),
                     Qt::AlignLeft | Qt::AlignVCenter, series.Title);
        }
    }
    // This restore returns the painter to the caller's state before OnAfterDraw runs, so the
    // handler's drawing starts from that state.
    painter.restore();

    if (OnAfterDraw) {
        TCanvas canvas(&painter, TRect{0, 0, width, height});
        // The handler takes a non-const chart, hence the cast.
        OnAfterDraw(const_cast<TChart*>(this), canvas);
    }
}

// The chart is laid out at its own Width and Height and then scaled onto the page rectangle, so
// the printout is the screen layout magnified. Nothing is drawn for an empty target or a chart of
// zero size.
void TChart::Print(QPainter& painter, int pageWidth, int pageHeight) const {
    const TRect target = PrintRect(pageWidth, pageHeight);
    if (target.Width() <= 0 || target.Height() <= 0 || Width <= 0 || Height <= 0)
        return;
    painter.save();
    painter.translate(target.Left, target.Top);
    painter.scale(static_cast<double>(target.Width()) / Width,
                  static_cast<double>(target.Height()) / Height);
    painter.setClipRect(QRect(0, 0, Width, Height));
    Draw(painter, Width, Height);
    painter.restore();
}
