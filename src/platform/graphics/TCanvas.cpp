/*
 * Draws lines, shapes, text, single pixels and pictures through Qt. It paints either onto a QImage
 * with a QPainter of its own, made on first use and ended by Flush, or through a painter the
 * caller gives along with a clip rectangle. Shapes whose coordinates reach past the drawable box
 * are clipped or clamped before Qt sees them, so only positions near the surface become Qt ints.
 * Pen, brush and font are public state read at each call. The Qt font and its metrics are cached
 * and rebuilt only when the font changes apart from its colour.
 */
#include "platform/graphics/TCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/QtText.h"
#include "platform/core/ShownText.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/QtPen.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvasClip.h"

namespace {

QPolygon ToQPolygon(const std::vector<TPoint>& points) {
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const TPoint& p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}

PixelPoint ToPixelPoint(const TPoint& p) {
    return PixelPoint{static_cast<double>(p.x), static_cast<double>(p.y)};
}

// A position within the drawable box, which lies far inside int's range.
QPoint ToQPoint(const PixelPoint& p) {
    return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

// True when every vertex lies in the box, the case where the polygon needs no clipping.
bool AllInside(const std::vector<TPoint>& points, const PixelBox& box) {
    return std::all_of(points.begin(), points.end(),
                       [&](const TPoint& p) { return box.Contains(p.x, p.y); });
}

// Sides of a rectangle whose edges may lie anywhere in int's range: the difference of two
// ints needs 64 bits.
long long Span(int low, int high) {
    return static_cast<long long>(high) - low;
}

// Clamps in double because the box sides are doubles; the result lies inside the box and so fits
// an int.
int ClampToBox(int value, double low, double high) {
    return static_cast<int>(std::clamp(static_cast<double>(value), low, high));
}

}  // namespace

// Image mode: the clip rect is the whole image, and no painter exists until the first drawing
// call.
TCanvas::TCanvas(QImage* image)
    : m_image(image), m_clipRect{0, 0, image->width(), image->height()} {}

// Painter mode: the caller's painter is used as given, and Flush neither ends nor deletes it.
TCanvas::TCanvas(QPainter* painter, TRect clipRect) : m_painter(painter), m_clipRect(clipRect) {}

TCanvas::~TCanvas() {
    // Ends the canvas's own painter so the image holds everything drawn.
    Flush();
}

const QFont& TCanvas::QtFont() const {
    // The colour is no part of the Qt font: taken over, so that only the rest is compared.
    if (m_fontMadeFrom)
        m_fontMadeFrom->Color = Font.Color;
    // Any change of the font other than its colour rebuilds the Qt font and its metrics. A colour
    // change alone reuses them, since TextOut applies the colour through the pen.
    if (m_fontMadeFrom != Font) {
        m_qtFont = ToQFont(Font);
        m_qtMetrics.emplace(m_qtFont);
        m_fontMadeFrom = Font;
    }
    return m_qtFont;
}

const QFontMetrics& TCanvas::QtMetrics() const {
    // Called for its side effect: it brings the metrics up to date with Font.
    QtFont();
    return *m_qtMetrics;
}

QPainter* TCanvas::Painter() {
    if (m_painter)
        return m_painter;
    // The clip rect is taken from the image each time a painter is made, so it matches the image's
    // size at that moment.
    m_clipRect = TRect{0, 0, m_image->width(), m_image->height()};
    m_ownPainter = std::make_unique<QPainter>(m_image);
    m_ownPainter->setRenderHint(QPainter::Antialiasing, false);
    m_painter = m_ownPainter.get();
    return m_painter;
}

void TCanvas::Flush() {
    // Ending the painter lets the image be read or written pixel by pixel. The next drawing call
    // makes a fresh painter.
    if (m_ownPainter) {
        m_ownPainter->end();
        m_ownPainter.reset();
        m_painter = nullptr;
    }
}

void TCanvas::UsePen(QPainter& painter) const {
    // A clear style or the clNone marker draws no outline.
    if (Pen.Style == psClear || Pen.Color == clNone) {
        painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen = ToQtPen(Pen.Color, Pen.Width, Pen.Style);
    // Thick pens get round caps and joins; widths 0 and 1 stay the cosmetic pen that ToQtPen
    // gives.
    if (Pen.Width > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    painter.setPen(pen);
}

void TCanvas::UseBrush(QPainter& painter) const {
    if (Brush.Style == bsClear || Brush.Color == clNone)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(ToQColor(Brush.Color));
}

void TCanvas::MoveTo(int x, int y) {
    PenPos = TPoint{x, y};
}

void TCanvas::LineTo(int x, int y) {
    const TPoint from = PenPos;
    // PenPos moves to the target even when nothing is drawn, so the next LineTo starts here.
    PenPos = TPoint{x, y};
    if (Pen.Style == psClear || (from.x == x && from.y == y))
        return;
    QPainter& painter = *Painter();
    PixelPoint start = ToPixelPoint(from);
    PixelPoint end = ToPixelPoint(PenPos);
    const PixelBox box = DrawableBox(m_clipRect, Pen.Width);
    // Clipping runs only when an end lies outside the box, and a segment that misses the box draws
    // nothing. The ends are rounded to whole pixels after clipping.
    if (!box.Contains(start.x, start.y) || !box.Contains(end.x, end.y))
        if (!ClipSegment(start, end, box))
            return;
    UsePen(painter);
    DrawSegment(painter, ToQPoint(start), ToQPoint(end));
}

void TCanvas::DrawSegment(QPainter& painter, QPoint from, QPoint to) const {
    if (from == to)
        return;
    // Thick lines keep both of their ends.
    if (Pen.Width > 1) {
        painter.drawLine(from, to);
        return;
    }
    // The end pixel stays unpainted: stop one step short along the major axis.
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    // From differs from to, so steps is at least 1. Example: (0,0) to (10,4) gives steps 10, k 9
    // and end (9, round 3.6 = 4), drawn from (0,0) to (9,4). (0,0) to (1,1) gives k 0, so only the
    // start pixel is painted.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const int k = steps - 1;
    const int endX = from.x() + static_cast<int>(std::lround(static_cast<double>(dx) * k / steps));
    const int endY = from.y() + static_cast<int>(std::lround(static_cast<double>(dy) * k / steps));
    if (k == 0)
        painter.drawPoint(from);
    else
        painter.drawLine(from.x(), from.y(), endX, endY);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    // Fewer than two vertices draw nothing.
    if (points.size() < 2)
        return;
    QPainter& painter = *Painter();
    UsePen(painter);
    UseBrush(painter);
    const PixelBox box = DrawableBox(m_clipRect, Pen.Width);
    // Fast path: with every vertex inside, the points go to Qt unchanged.
    if (AllInside(points, box)) {
        painter.drawPolygon(ToQPolygon(points));
        return;
    }
    std::vector<PixelPoint> outline;
    outline.reserve(points.size());
    for (const TPoint& p : points)
        outline.push_back(ToPixelPoint(p));
    // ClipOutline gives the part of the outline inside the box; fewer than two points left means
    // nothing shows.
    const std::vector<PixelPoint> inside = ClipOutline(outline, box);
    if (inside.size() < 2)
        return;
    QPolygon polygon;
    polygon.reserve(static_cast<int>(inside.size()));
    for (const PixelPoint& p : inside)
        polygon << ToQPoint(p);
    painter.drawPolygon(polygon);
}

void TCanvas::FillRect(const TRect& rect) {
    if (Brush.Style == bsClear)
        return;
    QPainter& painter = *Painter();
    // Only the part on the surface is filled, so the sides always fit an int.
    const int left = std::max(rect.Left, m_clipRect.Left);
    const int top = std::max(rect.Top, m_clipRect.Top);
    const int right = std::min(rect.Right, m_clipRect.Right);
    const int bottom = std::min(rect.Bottom, m_clipRect.Bottom);
    if (right <= left || bottom <= top)
        return;
    // Right and Bottom are exclusive: {2,3,12,8} fills 10 by 5 pixels from (2,3).
    painter.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(Brush.Color));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    // Sides beyond the drawable box move onto it: what shows stays the same, and the
    // outline's size fits an int.
    const PixelBox box = DrawableBox(m_clipRect, Pen.Width);
    x1 = ClampToBox(x1, box.Left, box.Right);
    x2 = ClampToBox(x2, box.Left, box.Right);
    y1 = ClampToBox(y1, box.Top, box.Bottom);
    y2 = ClampToBox(y2, box.Top, box.Bottom);
    // Clamping flattens a rect lying wholly outside the box to zero size, which then draws
    // nothing.
    if (x2 <= x1 || y2 <= y1)
        return;
    // The fill goes through FillRect, so a clear brush skips it and the fill stays inside the clip
    // rect.
    FillRect(TRect{x1, y1, x2, y2});
    if (Pen.Style == psClear)
        return;
    QPainter& painter = *Painter();
    // Example: Rectangle(10,10,20,15) fills x 10..19 and y 10..14, and the outline
    // QRect(10,10,9,4) traces exactly the border of those pixels.
    UsePen(painter);
    painter.setBrush(Qt::NoBrush);
    // An outlined Qt rectangle covers one pixel more than its size on each axis.
    painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    QPainter& painter = *Painter();
    const PixelBox drawable = DrawableBox(m_clipRect, Pen.Width);
    // A box lying wholly outside the drawable box draws nothing.
    if (x2 < drawable.Left || x1 > drawable.Right || y2 < drawable.Top || y1 > drawable.Bottom)
        return;
    // A box whose sides do not fit an int goes to the painter in floating point, which cuts
    // it to the surface itself.
    const long long width = Span(x1, x2) - 1;
    // Width and height are one less than the spans, as for Rectangle: an ellipse in (0,0,10,6)
    // uses a 9 by 5 box.
    const long long height = Span(y1, y2) - 1;
    const bool small = FitsInt(width) && FitsInt(height);
    const QRect box(small ? QRect(x1, y1, static_cast<int>(width), static_cast<int>(height))
                          : QRect());
    const QRectF wideBox(x1, y1, static_cast<double>(width), static_cast<double>(height));
    auto drawEllipse = [&] {
        if (small)
            painter.drawEllipse(box);
        else
            painter.drawEllipse(wideBox);
    };
    // Qt's plain ellipse fill samples pixel centres unevenly; filling with an outline of
    // the brush colour over the same box as the pen keeps the fill inside that box.
    if (Brush.Style != bsClear && Brush.Color != clNone) {
        painter.setPen(QPen(ToQColor(Brush.Color), 0));
        UseBrush(painter);
        drawEllipse();
    }
    // The outline is drawn second, without a brush, over the fill.
    if (Pen.Style != psClear) {
        UsePen(painter);
        painter.setBrush(Qt::NoBrush);
        drawEllipse();
    }
}

TColor TCanvas::Pixel(int x, int y) {
    // A pixel is read only in image mode and inside the clip rect; anywhere else, painter mode
    // included, the answer is clBlack.
    if (!m_image || !m_clipRect.Contains(x, y))
        return clBlack;
    // Ends the canvas's own painter first so the read sees all the drawing done so far.
    Flush();
    return FromQRgb(m_image->pixel(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor colour) {
    // Points outside the clip rect are ignored in both modes.
    if (!m_clipRect.Contains(x, y))
        return;
    if (m_image) {
        Flush();
        m_image->setPixel(x, y, ToQRgb(colour));
        return;
    }
    // Painter mode draws a one-pixel cosmetic point in the given colour.
    m_painter->setPen(QPen(ToQColor(colour), 0));
    m_painter->drawPoint(x, y);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    QPainter& painter = *Painter();
    const QFont& font = QtFont();
    const QFontMetrics& metrics = QtMetrics();
    const QString qtext = ToQString(ShownPart(text));
    // Shaping a text is most of the cost of writing it: measured once.
    const int advance = metrics.horizontalAdvance(qtext);
    painter.save();
    painter.translate(x, y);
    // Qt's positive angles turn clockwise, so the negation makes a positive Orientation turn the
    // text counter-clockwise about (x, y).
    if (Font.Orientation != 0)
        painter.rotate(-Font.Orientation / static_cast<double>(TFont::TenthsPerDegree));
    // Only a solid brush paints the background box, which is one advance wide and one line high
    // and turns with the text.
    if (Brush.Style == bsSolid)
        painter.fillRect(QRect(0, 0, advance, metrics.height()), ToQColor(Brush.Color));
    painter.setFont(font);
    painter.setPen(ToQColor(Font.Color));
    // The baseline sits at the ascent, so (x, y) is the text's top-left corner.
    painter.drawText(0, metrics.ascent(), qtext);
    painter.restore();
    // PenPos moves to the end of the text along x whatever the orientation, capped at int's
    // maximum; y is kept.
    const long long after = static_cast<long long>(x) + advance;
    PenPos =
        TPoint{static_cast<int>(std::min<long long>(after, std::numeric_limits<int>::max())), y};
}

int TCanvas::TextWidth(const std::string& text) const {
    return QtMetrics().horizontalAdvance(ToQString(ShownPart(text)));
}

int TCanvas::TextHeight(const std::string& text) const {
    // One line's height in the current font; the text itself is not measured.
    return QtMetrics().height();
}

void TCanvas::Draw(int x, int y, const TBitmap& graphic) {
    if (graphic.Empty())
        return;
    // Image() finishes any drawing still open on the picture's own canvas before its pixels are
    // drawn here.
    Painter()->drawImage(QPoint(x, y), graphic.Image());
}
