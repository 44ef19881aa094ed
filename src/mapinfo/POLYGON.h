#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/MinMax.h"
#include "mapinfo/VEC.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/TColor.h"

class TCanvas;
class TImage;

// A vertex as every feature stores its coordinates: in double precision, so that a
// seven-digit northing keeps its centimetres.
struct FPoint {
    FPoint(double x, double y) : x(x), y(y) {}
    double x;
    double y;
};

// A feature's style record. Nothing stores other values than these defaults, so it never
// changes what is drawn or written; it is kept for the layout callers know.
struct ShapeStyle {
    int Type = 5;  // MapInfo object code: polyline
    int Width = 0;
    int Reserved1 = 0;
    int Height = 0;
    int Reserved2 = 1;
    int Reserved3 = 1;
    int Reserved4 = 0xFFFFFF;
    int PenColour = 0;
};

// The one vector feature type: a polyline, a polygon outline or a single point, with its
// extents, its attribute values and how to draw and write it. Whether it is a region
// depends only on how it is used.
class POLYGON {
  public:
    // Keys of Extents.
    static constexpr int ExtentX = 0;
    static constexpr int ExtentY = 1;
    static constexpr int ExtentSegment = 6;  // lengths of the segments between vertices

    DoubleMinMaxMap Extents;
    std::vector<FPoint> Points;
    // The feature's attribute texts. Overlay tables append all field values once per vertex,
    // so readers take the first field-count entries.
    TStringList Values;
    ShapeStyle Style;
    bool ShowVertices = false;
    int PenWidth = 1;   // pen width when written to a table
    TColor Colour = 0;  // drawing and writing colour

    // Appends a vertex and keeps Extents covering it; a repeated vertex adds a segment of
    // VEC's point length, not 0.
    void AddPoint(double x, double y);
    // Crossing parity over the outline taken as closed, tested in double. Points on the
    // left and top edges are outside, on the right and bottom edges inside; the stored
    // Extents are tested first, also when a caller has replaced them.
    bool Contains(double x, double y) const;
    // Vertex i to vertex i + 1; a default (not valid) VEC past the last segment.
    VEC Segment(unsigned int i) const;
    // The first `count` coordinates (all for a negative count).
    std::unique_ptr<double[]> GetXArray(int count) const;
    std::unique_ptr<double[]> GetYArray(int count) const;
    // First and last vertex equal; a single vertex counts as closed, no vertex as open.
    bool IsClosed() const;
    // Appends the first vertex to an open outline of more than one vertex.
    void Close();
    // Along the vertices, without the closing segment of an open outline.
    double Length() const;
    // Bearing in degrees from the first to the last vertex.
    double Direction() const;
    double MinSegmentLength() const;
    double MaxSegmentLength() const;
    // The outline fitted to the whole image by its own extents; open outlines are closed
    // on the picture.
    void Draw(TImage* image) const;
    // The same on any canvas, fitted to its clip rectangle.
    void Draw(TCanvas& canvas) const;
};

// Features in order; the list owns them.
using POLYGONS = std::vector<std::unique_ptr<POLYGON>>;
