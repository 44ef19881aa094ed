#include "platform/graphics/TCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <cstdlib>

#include "platform/core/QtText.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/QtPen.h"
#include "platform/graphics/TBitmap.h"

namespace {

// Angles are kept in tenths of a degree, as the old font records held them.
constexpr double kTenthsPerDegree = 10.0;

QPolygon ToQPolygon(const std::vector<TPoint>& points) {
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const TPoint& p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}

QRect ToQRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

}  // namespace

TCanvas::TCanvas(QImage* image)
    : m_image(image), m_clipRect{0, 0, image->width(), image->height()} {}

TCanvas::TCanvas(QPainter* painter, TRect clipRect) : m_painter(painter), m_clipRect(clipRect) {}

TCanvas::~TCanvas() {
    Flush();
}

QPainter* TCanvas::Painter() {
    if (m_painter)
        return m_painter;
    m_clipRect = TRect{0, 0, m_image->width(), m_image->height()};
    m_ownPainter = std::make_unique<QPainter>(m_image);
    m_ownPainter->setRenderHint(QPainter::Antialiasing, false);
    m_painter = m_ownPainter.get();
    return m_painter;
}

void TCanvas::Flush() {
    if (m_ownPainter) {
        m_ownPainter->end();
        m_ownPainter.reset();
        m_painter = nullptr;
    }
}

void TCanvas::UsePen(QPainter& painter) const {
    if (Pen.Style == psClear || Pen.Color == clNone) {
        painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen = ToQtPen(Pen.Color, Pen.Width, Pen.Style);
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
    PenPos = TPoint{x, y};
    if (Pen.Style == psClear || (from.x == x && from.y == y))
        return;
    QPainter& painter = *Painter();
    UsePen(painter);
    if (Pen.Width > 1) {
        painter.drawLine(from.x, from.y, x, y);
        return;
    }
    // The end pixel stays unpainted: stop one step short along the major axis.
    const int dx = x - from.x;
    const int dy = y - from.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const int k = steps - 1;
    const int endX = from.x + static_cast<int>(std::lround(static_cast<double>(dx) * k / steps));
    const int endY = from.y + static_cast<int>(std::lround(static_cast<double>(dy) * k / steps));
    if (k == 0)
        painter.drawPoint(from.x, from.y);
    else
        painter.drawLine(from.x, from.y, endX, endY);
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    if (points.size() < 2 || Pen.Style == psClear)
        return;
    QPainter& painter = *Painter();
    UsePen(painter);
    painter.drawPolyline(ToQPolygon(points));
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    if (points.size() < 2)
        return;
    QPainter& painter = *Painter();
    UsePen(painter);
    UseBrush(painter);
    painter.drawPolygon(ToQPolygon(points));
}

void TCanvas::FillRect(const TRect& rect) {
    if (Brush.Style == bsClear || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    Painter()->fillRect(ToQRect(rect), ToQColor(Brush.Color));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    FillRect(TRect{x1, y1, x2, y2});
    if (Pen.Style == psClear)
        return;
    QPainter& painter = *Painter();
    UsePen(painter);
    painter.setBrush(Qt::NoBrush);
    // An outlined Qt rectangle covers one pixel more than its size on each axis.
    painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    QPainter& painter = *Painter();
    // Qt's plain ellipse fill samples pixel centres unevenly; filling with an outline of
    // the brush colour over the same box as the pen keeps the fill inside that box.
    const QRect box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    if (Brush.Style != bsClear && Brush.Color != clNone) {
        painter.setPen(QPen(ToQColor(Brush.Color), 0));
        UseBrush(painter);
        painter.drawEllipse(box);
    }
    if (Pen.Style != psClear) {
        UsePen(painter);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
    }
}

TColor TCanvas::Pixel(int x, int y) {
    if (!m_image || !m_clipRect.Contains(x, y))
        return clBlack;
    Flush();
    return FromQRgb(m_image->pixel(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor colour) {
    if (!m_clipRect.Contains(x, y))
        return;
    if (m_image) {
        Flush();
        m_image->setPixel(x, y, ToQRgb(colour));
        return;
    }
    m_painter->setPen(QPen(ToQColor(colour), 0));
    m_painter->drawPoint(x, y);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    QPainter& painter = *Painter();
    const QFont font = ToQFont(Font);
    const QFontMetrics metrics(font);
    const QString qtext = ToQString(text);
    painter.save();
    painter.translate(x, y);
    if (Font.Orientation != 0)
        painter.rotate(-Font.Orientation / kTenthsPerDegree);
    if (Brush.Style == bsSolid)
        painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(qtext), metrics.height()),
                         ToQColor(Brush.Color));
    painter.setFont(font);
    painter.setPen(ToQColor(Font.Color));
    painter.drawText(0, metrics.ascent(), qtext);
    painter.restore();
    PenPos = TPoint{x + metrics.horizontalAdvance(qtext), y};
}

int TCanvas::TextWidth(const std::string& text) const {
    return QFontMetrics(ToQFont(Font)).horizontalAdvance(ToQString(text));
}

int TCanvas::TextHeight(const std::string& text) const {
    return QFontMetrics(ToQFont(Font)).height();
}

void TCanvas::Draw(int x, int y, const TBitmap& graphic) {
    if (graphic.Empty())
        return;
    Painter()->drawImage(QPoint(x, y), graphic.Image());
}

void TCanvas::StretchDraw(const TRect& rect, const TBitmap& graphic) {
    if (graphic.Empty())
        return;
    Painter()->drawImage(ToQRect(rect), graphic.Image());
}

QImage TCanvas::Snapshot(const TRect& rect) {
    if (!m_image)
        return QImage();
    Flush();
    return m_image->copy(ToQRect(rect));
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
    const QImage pixels = source.Snapshot(sourceRect);
    if (pixels.isNull())
        return;
    Painter()->drawImage(ToQRect(dest), pixels);
}
