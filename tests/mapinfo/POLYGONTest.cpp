/*
 * Tests POLYGON's inside test, its extents and segment measures, closing, coordinate arrays and
 * drawing onto a TImage. Outline builds a POLYGON from float pairs through AddPoint, which also
 * fills the Extents that Contains and Draw read. The tests that overwrite Extents show that
 * Contains and Draw use the stored values rather than ones worked out again from the points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "mapinfo/POLYGON.h"
#include "platform/graphics/TImage.h"

namespace {

using Vertices = std::initializer_list<std::pair<float, float>>;

POLYGON Outline(Vertices vertices) {
    POLYGON polygon;
    for (const auto& [x, y] : vertices)
        polygon.AddPoint(x, y);
    return polygon;
}

// A point and the result Contains must give for it.
struct InsideCase {
    float x, y;
    bool inside;
};

// The unit square's edges and corners: left and top outside, right and bottom inside, and
// of the corners only (1, 0).
constexpr InsideCase kUnitSquareCases[] = {
    {0.5f, 0.5f, true},  {0.0f, 0.5f, false}, {1.0f, 0.5f, true},   {0.5f, 0.0f, true},
    {0.5f, 1.0f, false}, {0.0f, 0.0f, false}, {1.0f, 0.0f, true},   {1.0f, 1.0f, false},
    {0.0f, 1.0f, false}, {1.5f, 0.5f, false}, {0.5f, -0.1f, false},
};

// Orientation and a repeated closing vertex must not change any result in kUnitSquareCases.
TEST(POLYGON, UnitSquareEdgesAndCornersInEitherOrientationOpenOrClosed) {
    const std::pair<const char*, POLYGON> squares[] = {
        {"counter-clockwise", Outline({{0, 0}, {1, 0}, {1, 1}, {0, 1}})},
        {"clockwise", Outline({{0, 0}, {0, 1}, {1, 1}, {1, 0}})},
        {"closed", Outline({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}})},
        {"closed clockwise", Outline({{0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}})},
    };
    for (const auto& [name, square] : squares)
        for (const InsideCase& c : kUnitSquareCases)
            EXPECT_EQ(square.Contains(c.x, c.y), c.inside)
                << name << " (" << c.x << ", " << c.y << ")";
}

// Points on the two slanted edges are outside, and the midpoint of the base is inside.
TEST(POLYGON, TriangleSlantedEdgesAreOutsideAndItsBaseInside) {
    const POLYGON triangle = Outline({{0, 0}, {2, 0}, {1, 2}});
    const InsideCase cases[] = {
        {1.0f, 1.0f, true}, {0.5f, 1.0f, false}, {1.5f, 1.0f, false}, {1.0f, 0.0f, true}};
    for (const InsideCase& c : cases)
        EXPECT_EQ(triangle.Contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
}

TEST(POLYGON, InsideTestNeedsThreeVerticesAndRespectsTheStoredExtents) {
    // Two vertices and no vertices both give false.
    EXPECT_FALSE(Outline({{0, 0}, {1, 1}}).Contains(0.5f, 0.5f));
    EXPECT_FALSE(POLYGON().Contains(0, 0));

    POLYGON square = Outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_TRUE(square.Contains(8, 8));
    // A caller narrowing the extents (as the grid overlays do) cuts the inside test short.
    square.Extents[POLYGON::ExtentX].Max = 5;
    // (8, 8) now lies past the narrowed x maximum of 5, while (4, 4) is still inside it.
    EXPECT_FALSE(square.Contains(8, 8));
    EXPECT_TRUE(square.Contains(4, 4));
}

// Parity means a point inside both the outer ring and the hole counts as outside. The connecting
// segments through (0, 0) run along y = 0, so they do not change any tested point.
TEST(POLYGON, RingsChainedThroughACommonVertexAreTestedByParity) {
    // An outer square and a hole, strung together through (0, 0) as overlay tables string
    // the parts of a region, followed by a second, separate ring.
    const POLYGON region = Outline({{0, 0},
                                    {10, 0},
                                    {10, 10},
                                    {0, 10},
                                    {0, 0},
                                    {4, 4},
                                    {6, 4},
                                    {6, 6},
                                    {4, 6},
                                    {4, 4},
                                    {0, 0},
                                    {20, 0},
                                    {30, 0},
                                    {30, 10},
                                    {20, 10},
                                    {20, 0},
                                    {0, 0}});
    EXPECT_TRUE(region.Contains(2, 2));
    EXPECT_FALSE(region.Contains(5, 5));  // in the hole
    EXPECT_TRUE(region.Contains(25, 5));
    EXPECT_FALSE(region.Contains(15, 5));  // between the rings
}

TEST(POLYGON, ExtentsAndSegmentLengths) {
    // Segments (0,0)-(3,4) and (3,4)-(3,0) have lengths 5 and 4, so min 4, max 5, total 9. Three
    // vertices give three x entries and two segments.
    POLYGON polygon = Outline({{0, 0}, {3, 4}, {3, 0}});
    EXPECT_FLOAT_EQ(polygon.Extents[POLYGON::ExtentX].Max, 3);
    EXPECT_FLOAT_EQ(polygon.Extents[POLYGON::ExtentY].Max, 4);
    EXPECT_EQ(polygon.Extents[POLYGON::ExtentX].Count, 3);
    EXPECT_EQ(polygon.Extents[POLYGON::ExtentSegment].Count, 2);
    EXPECT_FLOAT_EQ(polygon.MinSegmentLength(), 4);
    EXPECT_FLOAT_EQ(polygon.MaxSegmentLength(), 5);
    EXPECT_DOUBLE_EQ(polygon.Length(), 9);
    EXPECT_NEAR(polygon.Direction(), 90, 1e-9);  // (0,0) to (3,0)

    // A repeated point is a segment of VEC's point length, not 0.
    const POLYGON twice = Outline({{2, 2}, {2, 2}});
    EXPECT_FLOAT_EQ(twice.MinSegmentLength(), 0.0001f);
}

TEST(POLYGON, SingleVertexIsClosedHasNoLengthAndPointsEast) {
    // A lone vertex counts as closed, so Close adds nothing. It has no length, faces 90 like an
    // eastward segment, and has no segment 0.
    POLYGON point = Outline({{5, 5}});
    EXPECT_TRUE(point.IsClosed());
    point.Close();
    EXPECT_EQ(point.Points.size(), 1u);
    EXPECT_DOUBLE_EQ(point.Length(), 0);
    EXPECT_NEAR(point.Direction(), 90, 1e-9);
    // An empty polygon is not closed.
    EXPECT_FALSE(POLYGON().IsClosed());
    EXPECT_FALSE(point.Segment(0).Valid);
}

TEST(POLYGON, CloseAppendsTheFirstVertexOnce) {
    // The second Close leaves four points and three segments, so the closing vertex is added only
    // once.
    POLYGON triangle = Outline({{0, 0}, {2, 0}, {1, 2}});
    EXPECT_FALSE(triangle.IsClosed());
    triangle.Close();
    ASSERT_EQ(triangle.Points.size(), 4u);
    EXPECT_TRUE(triangle.IsClosed());
    triangle.Close();
    EXPECT_EQ(triangle.Points.size(), 4u);
    EXPECT_EQ(triangle.Extents[POLYGON::ExtentSegment].Count, 3);
}

TEST(POLYGON, CoordinateArrays) {
    // GetXArray(-1) returns every x, and GetYArray(2) returns the first two y values.
    const POLYGON polygon = Outline({{1, 10}, {2, 20}, {3, 30}});
    const auto all = polygon.GetXArray(-1);
    EXPECT_DOUBLE_EQ(all[0], 1);
    EXPECT_DOUBLE_EQ(all[2], 3);
    const auto two = polygon.GetYArray(2);
    EXPECT_DOUBLE_EQ(two[0], 10);
    EXPECT_DOUBLE_EQ(two[1], 20);
    EXPECT_TRUE(polygon.Segment(1).Valid);
    // Segment 1 runs from (2, 20) to (3, 30), so its length is sqrt(1 + 100). Segment 2 would
    // start at the last vertex, so it is not valid.
    EXPECT_DOUBLE_EQ(polygon.Segment(1).Length, std::sqrt(101.0));
    EXPECT_FALSE(polygon.Segment(2).Valid);
}

// Counts the pixels of one colour over the canvas clip rectangle.
int CountPixels(TCanvas& canvas, TColor colour) {
    int count = 0;
    for (int y = 0; y < canvas.ClipRect().Height(); ++y)
        for (int x = 0; x < canvas.ClipRect().Width(); ++x)
            count += canvas.Pixel(x, y) == colour ? 1 : 0;
    return count;
}

// The outline fills the 100 by 100 picture with y upward. The edge from (0, 10) to (10, 0) crosses
// the centre, the closing edge from (0, 0) to (0, 10) runs down the left side, and the upper right
// stays white.
TEST(POLYGON, DrawFitsTheOutlineToTheImageAndClosesItOnThePicture) {
    for (bool showVertices : {false, true}) {
        TImage image;
        image.Width = 100;
        image.Height = 100;
        TCanvas* canvas = image.Canvas();
        canvas->Brush.Color = clWhite;
        canvas->FillRect(canvas->ClipRect());

        POLYGON open = Outline({{0, 10}, {10, 0}, {0, 0}});
        open.Colour = clRed;
        open.ShowVertices = showVertices;
        open.Draw(&image);
        EXPECT_EQ(canvas->Pixel(50, 50), clRed);  // the diagonal from the top-left corner
        EXPECT_EQ(canvas->Pixel(0, 50), clRed);   // the closing line down the left edge
        EXPECT_EQ(canvas->Pixel(80, 20), clWhite);
        // Vertex marks are filled black.
        EXPECT_EQ(CountPixels(*canvas, clBlack) > 0, showVertices);
        open.Draw(nullptr);  // nothing happens
    }
}

TEST(POLYGON, DrawShowsOnlyTheVisiblePartOfFarAwayVertices) {
    // Extents replaced by a picture's own, as an overlay over a grid does: the outline's
    // vertices lie ten billion units off, one is no number at all.
    struct Case {
        const char* name;
        Vertices vertices;
    } cases[] = {
        {"level line through the middle, closed far away", {{-1e10f, 0}, {1e10f, 0}, {4, 1e10f}}},
        {"a vertex that is no number", {{-1e10f, 0}, {1e10f, 0}, {NAN, 1}}},
        {"an infinite vertex", {{-1e10f, 0}, {1e10f, 0}, {INFINITY, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool showVertices : {false, true}) {
            TImage image;
            image.Width = 80;
            image.Height = 60;
            TCanvas* canvas = image.Canvas();
            canvas->Brush.Color = clWhite;
            canvas->FillRect(canvas->ClipRect());
            POLYGON polygon = Outline(c.vertices);
            // Extents are reset to x 0..8 and y -3..3. On the 80 by 60 picture that is 10 pixels
            // per unit, which puts y = 0 on row 30.
            polygon.Extents[POLYGON::ExtentX] = DoubleMinMax();
            polygon.Extents[POLYGON::ExtentX].Add(0);
            polygon.Extents[POLYGON::ExtentX].Add(8);
            polygon.Extents[POLYGON::ExtentY] = DoubleMinMax();
            polygon.Extents[POLYGON::ExtentY].Add(-3);
            polygon.Extents[POLYGON::ExtentY].Add(3);
            polygon.Colour = clRed;
            polygon.ShowVertices = showVertices;
            polygon.Draw(&image);
            // Row 30 holds y = 0, the whole width of it, and nothing else is drawn.
            for (int x = 0; x < 80; ++x)
                ASSERT_EQ(canvas->Pixel(x, 30), clRed) << x;
            // Exactly the 80 pixels of row 30 are red and every other pixel is white. So neither
            // the far-off closing edges, nor the NaN or infinite vertex, nor vertex marks add any
            // pixel.
            EXPECT_EQ(CountPixels(*canvas, clRed), 80);
            EXPECT_EQ(CountPixels(*canvas, clWhite), 80 * 60 - 80);
        }
    }
}

}  // namespace
