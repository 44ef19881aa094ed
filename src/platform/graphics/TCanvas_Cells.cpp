// Drawing for grid cells: clipped text over a filled cell and the focus outline.
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include "platform/core/QtText.h"
#include "platform/core/ShownText.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/TCanvas.h"

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
    // A cell with no width or height draws nothing.
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    QPainter& painter = *Painter();
    const QRect box(rect.Left, rect.Top, rect.Width(), rect.Height());
    painter.save();
    // Intersecting keeps a clip the painter already has, so the text stays within both.
    if (painter.hasClipping())
        painter.setClipRect(box, Qt::IntersectClip);
    else
        painter.setClipRect(box);
    if (Brush.Style == bsSolid && Brush.Color != clNone)
        painter.fillRect(box, ToQColor(Brush.Color));
    if (!text.empty()) {
        painter.setFont(QtFont());
        painter.setPen(ToQColor(Font.Color));
        // drawText takes the baseline, so adding the ascent puts the text's top at y.
        painter.drawText(x, y + QtMetrics().ascent(), ToQString(ShownPart(text)));
    }
    painter.restore();
}

void TCanvas::DrawFocusRect(const TRect& rect) {
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // Every other pixel of the outline, each visited once, so inverting twice restores.
    QPolygon dots;
    // Right and Bottom lie outside the rect: for 0,0,5,5 the dots land at x 0, 2, 4 on rows 0 and
    // 4, then at y 2 on columns 0 and 4.
    const int right = rect.Right - 1;
    const int bottom = rect.Bottom - 1;
    for (int x = rect.Left; x <= right; x += 2) {
        dots << QPoint(x, rect.Top);
        // A one-row rect would otherwise list each pixel twice, and two XORs cancel.
        if (bottom != rect.Top)
            dots << QPoint(x, bottom);
    }
    for (int y = rect.Top + 2; y < bottom; y += 2) {
        dots << QPoint(rect.Left, y);
        if (right != rect.Left)
            dots << QPoint(right, y);
    }
    QPainter& painter = *Painter();
    painter.save();
    // XOR with white flips every colour bit of each dot.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 0));
    painter.drawPoints(dots);
    painter.restore();
}
