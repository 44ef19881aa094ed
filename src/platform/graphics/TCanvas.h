#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/TRect.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"

class QPainter;
class QPoint;
class TBitmap;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;  // 0 draws as 1: the thinnest visible line
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Drawing with the conventions the program's drawing code was written for:
// - LineTo does not paint its end pixel, so joined segments never paint a corner twice;
// - Rectangle, FillRect and Ellipse boxes exclude their right and bottom edges;
// - TextOut anchors the text cell's top-left corner at (x, y), also when the font is
//   turned, and fills the cell with the brush colour when the brush is solid;
// - no antialiasing of shapes;
// - positions anywhere in int's range are drawn as far as they show: what lies beyond the
//   surface is cut off before any pixel arithmetic.
// A canvas draws either on an image, opening its painter when needed (Flush closes it
// so the pixels can be read), or through a painter someone else holds.
class TCanvas {
  public:
    explicit TCanvas(QImage* image);
    TCanvas(QPainter* painter, TRect clipRect);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPoint PenPos;

    // The whole drawing surface.
    TRect ClipRect() const { return m_clipRect; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polygon(const std::vector<TPoint>& points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    void FillRect(const TRect& rect);
    void Ellipse(int x1, int y1, int x2, int y2);

    // Pixels outside the surface read as black and ignore writes.
    TColor Pixel(int x, int y);
    void SetPixel(int x, int y, TColor colour);

    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

    void Draw(int x, int y, const TBitmap& graphic);

    // --- Cell drawing (grids) ---
    // The text with its top-left corner at (x, y), cut at `rect`; the rectangle is first
    // filled with the brush colour when the brush is solid.
    void TextRect(const TRect& rect, int x, int y, const std::string& text);
    // A dotted outline just inside `rect` that inverts what lies under it, so drawing it a
    // second time takes it away again.
    void DrawFocusRect(const TRect& rect);

    // Ends drawing on an image so that its pixels can be read, copied or resized; the next
    // drawing call starts again.
    void Flush();

  private:
    // `Font` as Qt sees it, made again only when a part of it other than its colour has
    // changed: a grid draws every cell in the same font.
    const QFont& QtFont() const;
    const QFontMetrics& QtMetrics() const;

    QPainter* Painter();
    void UsePen(QPainter& painter) const;
    void UseBrush(QPainter& painter) const;
    // A line from one position near the surface to another, its end pixel unpainted.
    void DrawSegment(QPainter& painter, QPoint from, QPoint to) const;

    QImage* m_image = nullptr;
    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr;
    TRect m_clipRect;
    mutable std::optional<TFont> m_fontMadeFrom;
    mutable QFont m_qtFont;
    mutable std::optional<QFontMetrics> m_qtMetrics;
};
