#pragma once

#include <vector>

#include "platform/core/TRect.h"

class TCanvas;

// Cutting drawing down to what can show before it becomes pixel integers.
//
// Positions computed from world coordinates can lie anywhere (a table in metres drawn over
// a grid in degrees puts vertices billions of pixels away) or be no number at all. Truncated
// to int they pin at its limits, lose their direction, and overflow the moment anything is
// added to them. Everything here works in double and hands the canvas only positions near
// the surface.

// A rectangle in floating-point pixels; the right and bottom edges belong to it.
struct PixelBox {
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;

    bool Contains(double x, double y) const {
        return x >= Left && x <= Right && y >= Top && y <= Bottom;
    }
};

struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
};

// The surface grown on every side by more than any pen or mark reaches, so that what is cut
// away, caps and joins included, could never have shown. Parts outside it are cut; parts
// inside are drawn exactly as given.
PixelBox DrawableBox(const TRect& surface, int penWidth);

// Cuts the segment to the box (Liang and Barsky's parametric clipping). False, the ends
// untouched, when no part of it lies inside or an end is not finite.
bool ClipSegment(PixelPoint& from, PixelPoint& to, const PixelBox& box);

// The part of a closed outline inside the box (Sutherland and Hodgman's re-entrant
// clipping, one box edge at a time). Points inside the box keep their winding, so the fill
// within the box is the same under either fill rule; the edges it adds run along the box,
// out of sight. Empty when nothing is inside; non-finite vertices are dropped first.
std::vector<PixelPoint> ClipOutline(const std::vector<PixelPoint>& outline, const PixelBox& box);

// Draws a line given vertex by vertex in floating-point pixel positions, with the canvas's
// pen, as MoveTo and LineTo would draw their positions truncated toward zero: segments near
// the surface come out pixel for pixel the same, longer ones are first cut to the
// drawable box. A vertex that is not finite breaks the line: nothing joins it to its
// neighbours.
class CanvasLine {
  public:
    explicit CanvasLine(TCanvas& canvas);

    void MoveTo(double x, double y);
    void LineTo(double x, double y);

  private:
    TCanvas& m_canvas;
    PixelPoint m_at;
    bool m_atValid = false;
    // The canvas pen already stands at m_at, truncated.
    bool m_penThere = false;
};

// Whether a 64-bit sum or difference of pixel positions fits an int.
bool FitsInt(long long value);

// A point mark: the canvas's ellipse in the box from (x, y) - radius to (x, y) + radius,
// the centre truncated toward zero. Nothing for a centre that is not finite or so far off
// the surface that the mark cannot show.
void DrawPointMark(TCanvas& canvas, double x, double y, int radius);
