#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridTestFiles.h"
#include "OgrTable.h"
#include "TestEnvironment.h"
#include "platform/core/FileSystem.h"
#include "tableviewer/tools/MeshExports.h"
#include "tableviewer/tools/ObliqueView.h"

namespace {

std::string Repeat(const std::string& pattern, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += pattern;
    return text;
}

BoundsOptions Defaults(const std::string& mesh) {
    BoundsOptions options;
    options.meshFile = mesh;
    options.topText = "top";
    options.bottomText = "bottom";
    return options;
}

TEST(MeshExports, BoundsFromDefaultsAndGrids) {
    // 50 m layers under a surface at 200 with the separator at 120: tops at 200 and 150 are
    // above it, 100 and deeper below.
    const std::string column = "top\r\ntop\r\nbottom\r\nbottom\r\nbottom\r\n";
    const std::string big = WriteTestFile("big.msh", "10,20,5\r\n0,0,0\r\n10*10,20*10,5*50\r\n");
    const std::string out = TestFolder() + "big.bnd";
    ASSERT_TRUE(SaveBoundsFile(Defaults(big), out).ok());
    EXPECT_EQ(ReadTestFile(out), Repeat(column, 200));

    // A separator text that is no number stands at -80: every layer down to 0 is above it.
    BoundsOptions low = Defaults(big);
    low.defaultLevel = -80.0f;
    ASSERT_TRUE(SaveBoundsFile(low, out).ok());
    EXPECT_EQ(ReadTestFile(out).substr(0, 25), "top\r\ntop\r\ntop\r\ntop\r\ntop\r\n");

    // Three columns over a grid of two cells, the second one null, the third column past
    // the grid's edge: the grid where it holds a value, the default elsewhere.
    const std::string mesh = WriteTestFile("small.msh", "3,1,3\r\n0,0,0\r\n3*10,1*10,3*50\r\n");
    GrdFixture grid;
    grid.cellsPerLine = 2;
    grid.NoLines = 1;
    grid.XOrigin = 0;
    grid.YOrigin = 0;
    grid.cells = {260.0f, -1e32f};
    grid.ReadMinVal = 260;
    grid.ReadMaxVal = 260;
    BoundsOptions options = Defaults(mesh);
    options.topographyGrid = WriteGrd("topo.grd", grid);
    ASSERT_TRUE(SaveBoundsFile(options, out).ok());
    EXPECT_EQ(ReadTestFile(out),
              "top\r\ntop\r\ntop\r\n"
              "top\r\ntop\r\nbottom\r\n"
              "top\r\ntop\r\nbottom\r\n");

    // An empty layer text writes a file of no lines.
    options.bottomText = "";
    ASSERT_TRUE(SaveBoundsFile(options, out).ok());
    EXPECT_EQ(ReadTestFile(out), "");
}

TEST(MeshExports, AMeshThatDoesNotLoadWritesNothing) {
    const std::string bad = WriteTestFile("bad.msh", "3,1,3\r\n0,0,0\r\n2*10,1*10\r\n");
    const std::string out = TestFolder() + "out";
    EXPECT_EQ(SaveBoundsFile(Defaults(bad), out + ".bnd").message(), "Mesh to 3D Lines - ERROR!!");
    EXPECT_EQ(SaveMeshLinesFile(bad, out + ".csv").message(), "Mesh to 3D Lines - ERROR!!");
    EXPECT_EQ(
        SaveMeshTable(bad, MeshTable::Bounds, "CoordSys Earth Projection 1, 104", out + ".tab")
            .message(),
        "Unable to read input file!");
    EXPECT_TRUE(ListFolder(TestFolder(), "out*").empty());
}

TEST(MeshExports, OutlineCellsAndLines) {
    const std::string mesh = WriteTestFile("m.msh", "3,2,1\r\n0,0,100\r\n3*10,2*20,1*5\r\n");
    const std::string outline = TestFolder() + "outline.tab";
    const std::string cells = TestFolder() + "cells.tab";
    ASSERT_TRUE(
        SaveMeshTable(mesh, MeshTable::Bounds, "CoordSys Earth Projection 1, 104", outline).ok());
    ASSERT_TRUE(
        SaveMeshTable(mesh, MeshTable::CellsXY, "CoordSys Earth Projection 1, 104", cells).ok());
    const OgrTable bounds = ReadWithOgr(outline);
    ASSERT_TRUE(bounds.opened);
    EXPECT_EQ(bounds.names, std::vector<std::string>{"Region"});
    EXPECT_EQ(bounds.widths[0], 35);
    ASSERT_EQ(bounds.values.size(), 2u);
    EXPECT_EQ(bounds.values[0][0], "Total");
    EXPECT_EQ(bounds.values[1][0], "Core 10.00 X, 20.00 Y");
    const OgrTable plan = ReadWithOgr(cells);
    ASSERT_TRUE(plan.opened);
    EXPECT_EQ(plan.names, (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(plan.values.size(), 6u);
    EXPECT_EQ(plan.geometries[0], wkbPolygon);

    const std::string lines = TestFolder() + "lines.csv";
    ASSERT_TRUE(SaveMeshLinesFile(mesh, lines).ok());
    const std::string text = ReadTestFile(lines);
    EXPECT_EQ(text.rfind("X,Y,Z,Line,Plane", 0), 0u);
    // (nx + 1) + (ny + 1) + (nz + 1) planes of five vertices, after the header.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 5 * (4 + 3 + 2));
}

TEST(MeshExports, FloorModel) {
    const std::string input =
        WriteTestFile("model.den", "header line\r\n0.5\r\n0.1\r\n0\r\n0.6\r\n1.5 2\r\n");
    struct Case {
        std::string floorText;
        std::string name;
    };
    const Case cases[] = {
        {"0.5", "model_0.5.den"},
        {"a/b", "model_a_b.den"},
        {"../0.5", "model____0.5.den"},
        {"a\\b\nc", "model_a_b_c.den"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloorModelPath(input, c.floorText), TestFolder() + c.name) << c.floorText;
    const std::string out = FloorModelPath(input, "0.5");
    ASSERT_TRUE(SaveFloorModel(input, 0.5f, "-1", out).ok());
    EXPECT_EQ(ReadTestFile(out), "-1\r\n-1\r\n-1\r\n-1\r\n0.6\r\n1.5 2\r\n");
    EXPECT_EQ(
        SaveFloorModel(TestFolder() + "gone.den", 0.5f, "-1", TestFolder() + "x.den").message(),
        "Unable to read input file!");
    EXPECT_FALSE(PathExists(TestFolder() + "x.den"));
}

TEST(ObliqueView, CentresFitThePictureKeepingTheAspect) {
    // A 100 x 50 plan at depth 0 in a 220 x 220 picture: scaled by 2, centred vertically,
    // north up.
    const std::vector<TPoint> flat =
        ObliqueCentres({{0, 0, 0}, {100, 50, 0}, {0, 50, 0}}, 220, 220);
    ASSERT_EQ(flat.size(), 3u);
    EXPECT_EQ(flat[0], (TPoint{10, 160}));
    EXPECT_EQ(flat[1], (TPoint{210, 60}));
    EXPECT_EQ(flat[2], (TPoint{10, 60}));
    // Depth moves a point up and right along the diagonal by half its size.
    const std::vector<TPoint> deep = ObliqueCentres({{0, 0, 0}, {0, 0, 200}}, 120, 120);
    EXPECT_EQ(deep[0], (TPoint{10, 110}));
    EXPECT_EQ(deep[1], (TPoint{110, 10}));
    EXPECT_TRUE(ObliqueCentres({}, 100, 100).empty());
    // One point: the middle of the picture.
    EXPECT_EQ(ObliqueCentres({{5, 5, 5}}, 120, 80)[0], (TPoint{60, 40}));
}

}  // namespace
