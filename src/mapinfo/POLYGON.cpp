/*
 * AddPoint is the only code here that updates Extents, so vertices appended straight to Points
 * leave Extents stale. Contains, the segment-length queries and Draw all read those Extents.
 * Contains rejects by the X and Y extents before it walks the edges. Draw maps the extents onto
 * the canvas clip rectangle through a MAPPLAN and draws the vertices in order with a CanvasLine.
 */
#include "mapinfo/POLYGON.h"

#include <algorithm>

#include "mapinfo/MAPPLAN.h"
#include "platform/graphics/TCanvasClip.h"
#include "platform/graphics/TImage.h"

namespace {

// Radius of the circle that marks a vertex, in pixels.
constexpr int kVertexMark = 2;

// At least three vertices enclose an area.
constexpr std::size_t kMinAreaVertices = 3;

}  // namespace

void POLYGON::AddPoint(double x, double y) {
    Points.emplace_back(x, y);
    Extents[ExtentX].Add(x);
    Extents[ExtentY].Add(y);
    if (Points.size() >= 2)
        Extents[ExtentSegment].Add(Segment(static_cast<unsigned int>(Points.size() - 2)).Length);
}

bool POLYGON::Contains(double x, double y) const {
    if (!RangeOf(Extents, ExtentX).Contains(x) || !RangeOf(Extents, ExtentY).Contains(y))
        return false;
    if (Points.size() < kMinAreaVertices)
        return false;
    bool inside = false;
    // Starting from the last vertex makes the first edge run from the last vertex to the first, so
    // every outline is tested as closed. An explicitly closed outline adds only a zero-width edge,
    // which never counts.
    double xOld = Points.back().x;
    double yOld = Points.back().y;
    for (const FPoint& vertex : Points) {
        const double xNew = vertex.x;
        const double yNew = vertex.y;
        double x1, y1, x2, y2;
        // Ordering the ends by x keeps x2 - x1 positive whenever the crossing test passes, so the
        // cross-multiplied comparison below keeps its direction and needs no division.
        if (xNew > xOld) {
            x1 = xOld;
            y1 = yOld;
            x2 = xNew;
            y2 = yNew;
        } else {
            x1 = xNew;
            y1 = yNew;
            x2 = xOld;
            y2 = yOld;
        }
        // The edge's x span is open at its smaller end and closed at its larger one, and it
        // must pass strictly above the point.
        const double edgeSide = (y2 - y1) * (x - x1);
        const double pointSide = (y - y1) * (x2 - x1);
        // For an edge with xNew == xOld the two tests are always opposite, so vertical edges never
        // toggle. Example: edge (0,0)-(4,4), point (2,1): edgeSide 4*2 = 8 > pointSide 1*4 = 4, so
        // the parity toggles, since the edge is at y 2 there.
        if ((xNew < x) == (x <= xOld) && edgeSide > pointSide)
            inside = !inside;
        xOld = xNew;
        yOld = yNew;
    }
    return inside;
}

VEC POLYGON::Segment(unsigned int i) const {
    // The sum is taken in size_t, so i at its largest value does not wrap to 0.
    if (static_cast<std::size_t>(i) + 1 >= Points.size())
        return VEC();
    const FPoint& a = Points[i];
    const FPoint& b = Points[i + 1];
    return VEC(a.x, a.y, b.x, b.y);
}

namespace {

// A negative count takes every point, and a larger one is clamped: count 10 on 4 points gives 4.
std::size_t TakenCount(int count, std::size_t size) {
    if (count < 0)
        return size;
    return std::min(static_cast<std::size_t>(count), size);
}

}  // namespace

std::unique_ptr<double[]> POLYGON::GetXArray(int count) const {
    const std::size_t n = TakenCount(count, Points.size());
    // With no points or a count of 0 this returns an empty array.
    auto values = std::make_unique<double[]>(n);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = Points[i].x;
    return values;
}

std::unique_ptr<double[]> POLYGON::GetYArray(int count) const {
    const std::size_t n = TakenCount(count, Points.size());
    auto values = std::make_unique<double[]>(n);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = Points[i].y;
    return values;
}

bool POLYGON::IsClosed() const {
    if (Points.empty())
        return false;
    return Points.front().x == Points.back().x && Points.front().y == Points.back().y;
}

void POLYGON::Close() {
    // Close goes through AddPoint so the extents and segment lengths also cover the closing
    // segment.
    if (Points.size() > 1 && !IsClosed()) {
        const FPoint first = Points.front();
        AddPoint(first.x, first.y);
    }
}

double POLYGON::Length() const {
    double length = 0.0;
    // The condition i + 1 < size avoids unsigned wrap on an empty outline.
    for (std::size_t i = 0; i + 1 < Points.size(); ++i)
        length += Segment(static_cast<unsigned int>(i)).Length;
    return length;
}

double POLYGON::Direction() const {
    // With one vertex the VEC runs from that point to itself.
    if (Points.empty())
        return VEC().Bearing;
    const FPoint& first = Points.front();
    const FPoint& last = Points.back();
    return VEC(first.x, first.y, last.x, last.y).Bearing;
}

double POLYGON::MinSegmentLength() const {
    return RangeOf(Extents, ExtentSegment).Min;
}

double POLYGON::MaxSegmentLength() const {
    return RangeOf(Extents, ExtentSegment).Max;
}

void POLYGON::Draw(TImage* image) const {
    if (image)
        Draw(*image->Canvas());
}

void POLYGON::Draw(TCanvas& target) const {
    TCanvas* canvas = &target;
    const TRect clip = canvas->ClipRect();
    MAPPLAN plan;
    // The pixel ranges span 0 to the clip width and height, and FitScales maps the world extents
    // onto them.
    plan.Pixel[MAPPLAN::PixelWidth].Add(0.0f);
    plan.Pixel[MAPPLAN::PixelWidth].Add(static_cast<float>(clip.Width()));
    plan.Pixel[MAPPLAN::PixelHeight].Add(0.0f);
    plan.Pixel[MAPPLAN::PixelHeight].Add(static_cast<float>(clip.Height()));
    // Only the bounds are copied: the plan's counts are not used. A float plan places
    // pixels well enough.
    plan.World[MAPPLAN::WorldX].Min = static_cast<float>(RangeOf(Extents, ExtentX).Min);
    plan.World[MAPPLAN::WorldX].Max = static_cast<float>(RangeOf(Extents, ExtentX).Max);
    plan.World[MAPPLAN::WorldY].Min = static_cast<float>(RangeOf(Extents, ExtentY).Min);
    plan.World[MAPPLAN::WorldY].Max = static_cast<float>(RangeOf(Extents, ExtentY).Max);
    plan.FitScales();

    canvas->Pen.Style = psSolid;
    canvas->Pen.Width = 1;
    canvas->Pen.Color = Colour;
    canvas->Brush.Style = bsSolid;
    canvas->Brush.Color = clBlack;
    CanvasLine line(*canvas);
    for (std::size_t i = 0; i < Points.size(); ++i) {
        const double px = plan.XToPixelPosition(Points[i].x);
        const double py = plan.YToPixelPosition(Points[i].y);
        // The first vertex starts the path and every later vertex extends it.
        if (i == 0)
            line.MoveTo(px, py);
        else
            line.LineTo(px, py);
        if (ShowVertices)
            DrawPointMark(*canvas, px, py, kVertexMark);
    }
    // A closed outline already ends on its first vertex, so only an open one gets the extra line
    // back.
    if (!Points.empty() && !IsClosed())
        line.LineTo(plan.XToPixelPosition(Points.front().x),
                    plan.YToPixelPosition(Points.front().y));
}
