#include "platform/graphics/TCanvasClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Truncation.h"
#include "platform/graphics/TCanvas.h"

namespace {

// Room beyond the pen's width for its round caps and joins and for a point mark, so that
// nothing cut away at the drawable box could have reached the surface.
constexpr double kClipSlack = 16.0;

// Cohen and Sutherland's region codes.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kTop = 4;
constexpr int kBottom = 8;
// Each end moves onto at most two edges; rounding near a corner can ask for a few more.
constexpr int kMaxClipSteps = 8;

bool Finite(const PixelPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

int RegionCode(const PixelPoint& p, const PixelBox& box) {
    int code = 0;
    if (p.x < box.Left)
        code |= kLeft;
    else if (p.x > box.Right)
        code |= kRight;
    if (p.y < box.Top)
        code |= kTop;
    else if (p.y > box.Bottom)
        code |= kBottom;
    return code;
}

// Where the line through `base` and `other` crosses x = edge, measured from `base`: from
// the end near the box the crossing keeps its precision, measured from an end a billion
// pixels away it would not.
PixelPoint CrossingX(const PixelPoint& base, const PixelPoint& other, double edge) {
    const double slope = (other.y - base.y) / (other.x - base.x);
    return PixelPoint{edge, base.y + (edge - base.x) * slope};
}

PixelPoint CrossingY(const PixelPoint& base, const PixelPoint& other, double edge) {
    const double slope = (other.x - base.x) / (other.y - base.y);
    return PixelPoint{base.x + (edge - base.y) * slope, edge};
}

PixelBox Scaled(const PixelBox& box, double factor) {
    return PixelBox{box.Left * factor, box.Top * factor, box.Right * factor, box.Bottom * factor};
}

PixelPoint Scaled(const PixelPoint& p, double factor) {
    return PixelPoint{p.x * factor, p.y * factor};
}

bool ClipScaled(PixelPoint& a, PixelPoint& b, const PixelBox& box) {
    int codeA = RegionCode(a, box);
    int codeB = RegionCode(b, box);
    for (int step = 0; step < kMaxClipSteps; ++step) {
        if ((codeA | codeB) == 0)
            return true;
        if ((codeA & codeB) != 0)
            return false;
        // Move an end that is outside onto the edge it lies beyond, measured from the other
        // end; after the first move that end is on the box, so the next move is exact too.
        const bool moveA = codeA != 0;
        PixelPoint& p = moveA ? a : b;
        const PixelPoint& q = moveA ? b : a;
        int& code = moveA ? codeA : codeB;
        if (code & kLeft)
            p = CrossingX(q, p, box.Left);
        else if (code & kRight)
            p = CrossingX(q, p, box.Right);
        else if (code & kTop)
            p = CrossingY(q, p, box.Top);
        else
            p = CrossingY(q, p, box.Bottom);
        if (!Finite(p))
            return false;
        code = RegionCode(p, box);
    }
    // Rounding kept an end a hair outside near a corner of the box, far from the surface.
    for (PixelPoint* p : {&a, &b}) {
        p->x = std::clamp(p->x, box.Left, box.Right);
        p->y = std::clamp(p->y, box.Top, box.Bottom);
    }
    return true;
}

// One edge of the box as a half-plane: which side is kept and where a crossing lies.
struct BoxEdge {
    bool vertical;  // the edge is a line x = value
    double value;
    bool keepAbove;  // keep coordinates >= value (else <= value)

    bool Inside(const PixelPoint& p) const {
        const double c = vertical ? p.x : p.y;
        return keepAbove ? c >= value : c <= value;
    }
    PixelPoint Crossing(const PixelPoint& inside, const PixelPoint& outside) const {
        return vertical ? CrossingX(inside, outside, value) : CrossingY(inside, outside, value);
    }
};

std::vector<PixelPoint> ClipToEdge(const std::vector<PixelPoint>& outline, const BoxEdge& edge) {
    std::vector<PixelPoint> kept;
    if (outline.empty())
        return kept;
    kept.reserve(outline.size() + 2);
    PixelPoint previous = outline.back();
    bool previousInside = edge.Inside(previous);
    for (const PixelPoint& current : outline) {
        const bool currentInside = edge.Inside(current);
        if (currentInside != previousInside)
            kept.push_back(currentInside ? edge.Crossing(current, previous)
                                         : edge.Crossing(previous, current));
        if (currentInside)
            kept.push_back(current);
        previous = current;
        previousInside = currentInside;
    }
    return kept;
}

}  // namespace

bool FitsInt(long long value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

PixelBox DrawableBox(const TRect& surface, int penWidth) {
    const double margin = std::max(penWidth, 1) + kClipSlack;
    return PixelBox{surface.Left - margin, surface.Top - margin, surface.Right + margin,
                    surface.Bottom + margin};
}

bool ClipSegment(PixelPoint& from, PixelPoint& to, const PixelBox& box) {
    if (!Finite(from) || !Finite(to))
        return false;
    // Ends near opposite ends of double's range have a difference beyond it; halving every
    // coordinate is exact and keeps the differences finite.
    const bool halve = !std::isfinite(to.x - from.x) || !std::isfinite(to.y - from.y);
    const double factor = halve ? 0.5 : 1.0;
    PixelPoint a = Scaled(from, factor);
    PixelPoint b = Scaled(to, factor);
    if (!ClipScaled(a, b, Scaled(box, factor)))
        return false;
    from = Scaled(a, 1.0 / factor);
    to = Scaled(b, 1.0 / factor);
    return true;
}

std::vector<PixelPoint> ClipOutline(const std::vector<PixelPoint>& outline, const PixelBox& box) {
    std::vector<PixelPoint> clipped;
    clipped.reserve(outline.size());
    std::copy_if(outline.begin(), outline.end(), std::back_inserter(clipped), Finite);
    const BoxEdge edges[] = {{true, box.Left, true},
                             {true, box.Right, false},
                             {false, box.Top, true},
                             {false, box.Bottom, false}};
    for (const BoxEdge& edge : edges)
        clipped = ClipToEdge(clipped, edge);
    // A crossing computed from an extreme neighbour can be no number; such a vertex was
    // never on the surface.
    std::erase_if(clipped, [](const PixelPoint& p) { return !Finite(p); });
    return clipped;
}

CanvasLine::CanvasLine(TCanvas& canvas) : m_canvas(canvas) {}

void CanvasLine::MoveTo(double x, double y) {
    m_at = PixelPoint{x, y};
    m_atValid = Finite(m_at);
    m_penThere = false;
}

void CanvasLine::LineTo(double x, double y) {
    const PixelPoint from = m_at;
    const bool fromValid = m_atValid;
    const bool penWasThere = m_penThere;
    MoveTo(x, y);
    if (!fromValid || !m_atValid)
        return;
    const PixelBox box = DrawableBox(m_canvas.ClipRect(), m_canvas.Pen.Width);
    PixelPoint a = from;
    PixelPoint b = m_at;
    if (!box.Contains(a.x, a.y) || !box.Contains(b.x, b.y))
        if (!ClipSegment(a, b, box))
            return;
    const bool startCut = a.x != from.x || a.y != from.y;
    if (startCut || !penWasThere)
        m_canvas.MoveTo(TruncateToInt(a.x), TruncateToInt(a.y));
    m_canvas.LineTo(TruncateToInt(b.x), TruncateToInt(b.y));
    m_penThere = b.x == m_at.x && b.y == m_at.y;
}

void DrawPointMark(TCanvas& canvas, double x, double y, int radius) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    PixelBox box = DrawableBox(canvas.ClipRect(), canvas.Pen.Width);
    const double reach = std::abs(static_cast<double>(radius));
    box = PixelBox{box.Left - reach, box.Top - reach, box.Right + reach, box.Bottom + reach};
    if (!box.Contains(x, y))
        return;
    const long long cx = TruncateToInt(x);
    const long long cy = TruncateToInt(y);
    const long long left = cx - radius;
    const long long top = cy - radius;
    const long long right = cx + radius;
    const long long bottom = cy + radius;
    if (!FitsInt(left) || !FitsInt(top) || !FitsInt(right) || !FitsInt(bottom))
        return;
    canvas.Ellipse(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                   static_cast<int>(bottom));
}
