/*
 * Tests how MITAB turns a loaded mesh file into MapInfo polygons. MakeMeshBounds gives a Total
 * rectangle and a Core rectangle, and the three MakeMeshCells methods give one rectangle per plan,
 * XZ or YZ cell, labelled with its 1-based indices. A mesh file holds the cell counts, the origin,
 * then the widths along X, Y and Z, where n*w repeats a width n times. The tests check vertex
 * order, positions, the world extents each call leaves and refusal of a mesh that doesn't load.
 * They finish by reading the written .tab files back through GDAL's MapInfo driver.
 */
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>

#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "mapinfo/MITAB.h"

namespace {

// In a section, bottom holds the first Z edge and top the last, so bottom can lie above top.
struct Box {
    float left, bottom, right, top;
};

// The rectangle's vertices must run around it and close on the first.
void ExpectRectangle(const POLYGON& feature, const Box& box, bool cellOrder) {
    std::vector<std::pair<float, float>> expected;
    // Cells go along the bottom edge first, bounds up the left edge first; both end on the first
    // vertex again, five points in all.
    if (cellOrder)
        expected = {{box.left, box.bottom},
                    {box.right, box.bottom},
                    {box.right, box.top},
                    {box.left, box.top},
                    {box.left, box.bottom}};
    else
        expected = {{box.left, box.bottom},
                    {box.left, box.top},
                    {box.right, box.top},
                    {box.right, box.bottom},
                    {box.left, box.bottom}};
    // Asserted first so the loop never indexes past a shorter list.
    ASSERT_EQ(feature.Points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(feature.Points[i].x, expected[i].first) << "vertex " << i;
        EXPECT_EQ(feature.Points[i].y, expected[i].second) << "vertex " << i;
    }
}

// Each call rewrites mesh.txt in the test folder, so a case never reads an earlier case's mesh.
void LoadMeshFile(MITAB& writer, const std::string& text) {
    writer.Load(WriteTestFile("mesh.txt", text), true);
}

TEST(MITABMesh, BoundsAreTheWholeMeshAndItsFirstRunOfEqualCells) {
    struct Case {
        const char* name;
        const char* file;
        Box total;
        Box core;
        const char* label;
    };
    // In "a run inside" the X widths 50, 25, 25, 25, 50 sum to 175 and the first run of equal
    // widths, the three 25s, spans 50 to 125. In "only the first run" the core takes 5, 5 (0 to
    // 10), not the later 3, 3. Y's lone width has no run, so the core collapses to the origin with
    // 0.00.
    const Case cases[] = {
        {"all cells equal",
         "3,2,1\r\n0,0,100\r\n3*10,2*20,1*5\r\n",
         {0, 0, 30, 40},
         {0, 0, 30, 40},
         "Core 10.00 X, 20.00 Y"},
        {"a run inside",
         "5,2,0\r\n0,0,0\r\n50,25,25,25,50,10,10\r\n",
         {0, 0, 175, 20},
         {50, 0, 125, 20},
         "Core 25.00 X, 10.00 Y"},
        {"a run to the last cell",
         "4,2,0\r\n0,0,0\r\n50,25,25,25,10,10\r\n",
         {0, 0, 125, 20},
         {50, 0, 125, 20},
         "Core 25.00 X, 10.00 Y"},
        {"only the first run",
         "5,1,0\r\n0,0,0\r\n5,5,7,3,3,1\r\n",
         {0, 0, 23, 1},
         {0, 0, 10, 0},
         "Core 5.00 X, 0.00 Y"},
        {"all different collapse to the origin",
         "3,2,0\r\n100,200,0\r\n1,2,3,4,5\r\n",
         {100, 200, 106, 209},
         {100, 200, 100, 200},
         "Core 0.00 X, 0.00 Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MITAB writer;
        LoadMeshFile(writer, c.file);
        // A value put in the world range first shows whether MakeMeshBounds touches it; its Count
        // must still be 1 afterwards.
        writer.world[TabGrid::WorldX].Add(-5.0f);
        ASSERT_TRUE(writer.MakeMeshBounds());
        ASSERT_EQ(writer.features.size(), 2u);
        ExpectRectangle(*writer.features[0], c.total, false);
        EXPECT_EQ(writer.features[0]->Values[0], "Total");
        ExpectRectangle(*writer.features[1], c.core, false);
        EXPECT_EQ(writer.features[1]->Values[0], c.label);
        EXPECT_EQ(writer.world[TabGrid::WorldX].Count, 1);  // the world is left alone
    }
}

TEST(MITABMesh, CellsOfThePlanAndBothSections) {
    // X widths 1, 2; Y widths 3, 4, 5; Z widths 6, 7 from (10, 20, 100).
    const char* const file = "2,3,2\r\n10,20,100\r\n1,2\r\n3,4,5\r\n6,7\r\n";
    struct Case {
        const char* name;
        bool (MITAB::*make)();
        std::size_t cells;
        Box world;
        std::size_t probe;  // a cell to check, in the order made
        Box probeBox;
        const char* first;
        const char* second;
    };
    // Cells are made with the first axis outer: XY probe 5 is X cell 2, Y cell 3, at X 11 to 13
    // and Y 20 + 3 + 4 = 27 to 32. Z runs down from the origin, 100 − 6 = 94 and 94 − 7 = 87. So
    // XZ probe 3 spans Z 94 to 87, and YZ probe 4 is Y cell 3 over Z 100 to 94.
    const Case cases[] = {
        {"XY", &MITAB::MakeMeshCellsXY, 6, {10, 20, 13, 32}, 5, {11, 27, 13, 32}, "2", "3"},
        {"XZ", &MITAB::MakeMeshCellsXZ, 4, {10, 87, 13, 100}, 3, {11, 94, 13, 87}, "2", "2"},
        {"YZ", &MITAB::MakeMeshCellsYZ, 6, {20, 87, 32, 100}, 4, {27, 100, 32, 94}, "3", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MITAB writer;
        LoadMeshFile(writer, file);
        ASSERT_TRUE((writer.*c.make)());
        ASSERT_EQ(writer.features.size(), c.cells);
        // Each Make call leaves the world range at the extent of the cells it made.
        EXPECT_EQ(writer.world[TabGrid::WorldX].Min, c.world.left);
        EXPECT_EQ(writer.world[TabGrid::WorldX].Max, c.world.right);
        EXPECT_EQ(writer.world[TabGrid::WorldY].Min, c.world.bottom);
        EXPECT_EQ(writer.world[TabGrid::WorldY].Max, c.world.top);
        const POLYGON& cell = *writer.features[c.probe];
        ExpectRectangle(cell, c.probeBox, true);
        EXPECT_EQ(cell.Values[0], c.first);
        EXPECT_EQ(cell.Values[1], c.second);
    }
}

// The cells of a mesh at an MGA origin lie where the mesh file puts them, to the centimetre,
// as the mesh's 3-D lines do: a float origin put them half a metre off and the running sums
// a metre.
TEST(MITABMesh, CellsAtAnMgaOriginKeepTheirCentimetres) {
    MITAB writer;
    // Edges are the origin plus k widths, as xs and ys list them; for example 512345.67 + 3 ×
    // 25.01 = 512420.70 and 7123456.78 + 4 × 12.34 = 7123506.14.
    LoadMeshFile(writer, "3,4,1\r\n512345.67,7123456.78,250.5\r\n3*25.01\r\n4*12.34\r\n10\r\n");
    ASSERT_TRUE(writer.MakeMeshCellsXY());
    ASSERT_EQ(writer.features.size(), 12u);
    const double xs[] = {512345.67, 512370.68, 512395.69, 512420.70};
    const double ys[] = {7123456.78, 7123469.12, 7123481.46, 7123493.80, 7123506.14};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            SCOPED_TRACE(testing::Message() << "cell " << i << "," << j);
            // With four Y cells per X column, cell (i, j) is feature i × 4 + j.
            const POLYGON& cell = *writer.features[static_cast<std::size_t>(i * 4 + j)];
            ASSERT_EQ(cell.Points.size(), 5u);
            EXPECT_NEAR(cell.Points[0].x, xs[i], 1e-6);
            EXPECT_NEAR(cell.Points[0].y, ys[j], 1e-6);
            EXPECT_NEAR(cell.Points[2].x, xs[i + 1], 1e-6);
            EXPECT_NEAR(cell.Points[2].y, ys[j + 1], 1e-6);
        }
    }
    // A fresh writer for the bounds. In the bounds' vertex order Points[2] is the upper-right
    // corner, here xs[3], ys[4].
    MITAB bounds;
    LoadMeshFile(bounds, "3,4,1\r\n512345.67,7123456.78,250.5\r\n3*25.01\r\n4*12.34\r\n10\r\n");
    ASSERT_TRUE(bounds.MakeMeshBounds());
    const POLYGON& total = *bounds.features[0];
    EXPECT_NEAR(total.Points[0].x, xs[0], 1e-6);
    EXPECT_NEAR(total.Points[0].y, ys[0], 1e-6);
    EXPECT_NEAR(total.Points[2].x, xs[3], 1e-6);
    EXPECT_NEAR(total.Points[2].y, ys[4], 1e-6);
}

TEST(MITABMesh, AMeshThatDoesNotLoadLeavesTheFeatures) {
    for (bool (MITAB::*make)() : {&MITAB::MakeMeshBounds, &MITAB::MakeMeshCellsXY,
                                  &MITAB::MakeMeshCellsXZ, &MITAB::MakeMeshCellsYZ}) {
        MITAB writer;
        // Three widths where the counts 2, 2, 2 need six, so the load fails. Each Make must return
        // false and keep the feature and world value set beforehand.
        LoadMeshFile(writer, "2,2,2\r\n0,0,0\r\n1,2,3\r\n");
        writer.features.push_back(std::make_unique<POLYGON>());
        writer.world[TabGrid::WorldX].Add(-5.0f);
        EXPECT_FALSE((writer.*make)());
        EXPECT_EQ(writer.features.size(), 1u);
        EXPECT_EQ(writer.world[TabGrid::WorldX].Min, -5.0f);
    }
}

TEST(MITABMesh, AMeshWithoutPlanCellsMakesNoCells) {
    MITAB writer;
    // No X cells leaves the plan with nothing to make, while YZ still has 2 × 1 cells.
    LoadMeshFile(writer, "0,2,1\r\n0,0,0\r\n1,1,1\r\n");
    EXPECT_FALSE(writer.MakeMeshCellsXY());
    EXPECT_TRUE(writer.features.empty());
    EXPECT_TRUE(writer.MakeMeshCellsYZ());
}

// What a mapping program finds in the written tables, read without our interface.
TEST(MITABMesh, WrittenCellAndBoundsTablesReadBackThroughOgr) {
    MITAB cells;
    LoadMeshFile(cells, "2,3,1\r\n500000,7000000,300\r\n2*100,3*50,20\r\n");
    cells.CoordSys = "CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000";
    FieldType x;
    x.name = "X";
    x.type = 1;
    x.width = 35;
    FieldType y = x;
    y.name = "Y";
    cells.Fields = {x, y};
    ASSERT_TRUE(cells.MakeMeshCellsXY());
    const std::string path = TestFolder() + "cells.tab";
    ASSERT_TRUE(cells.WriteTab(path));

    MITAB bounds;
    LoadMeshFile(bounds, "2,3,1\r\n500000,7000000,300\r\n2*100,3*50,20\r\n");
    bounds.CoordSys = cells.CoordSys;
    FieldType region = x;
    region.name = "Region";
    bounds.Fields = {region};
    ASSERT_TRUE(bounds.MakeMeshBounds());
    const std::string boundsPath = TestFolder() + "bounds.tab";
    ASSERT_TRUE(bounds.WriteTab(boundsPath));

    // GDALOpenEx finds no driver until the drivers are registered.
    GDALAllRegister();
    // Only the MapInfo driver may open the tables, so the read goes through that format alone.
    const char* const drivers[] = {"MapInfo File", nullptr};
    struct Read {
        std::vector<std::vector<std::string>> values;
        std::vector<OGREnvelope> envelopes;
        std::vector<OGRwkbGeometryType> kinds;
    };
    auto read = [&](const std::string& table) {
        Read result;
        GDALDatasetH dataset = GDALOpenEx(table.c_str(), GDAL_OF_VECTOR, drivers, nullptr, nullptr);
        EXPECT_NE(dataset, nullptr);
        if (!dataset)
            return result;
        OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
        OGR_L_ResetReading(layer);
        // The caller owns each feature OGR_L_GetNextFeature returns, hence OGR_F_Destroy at the
        // end of the body; a null return ends the loop.
        while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
            std::vector<std::string> row;
            for (int i = 0; i < OGR_F_GetFieldCount(feature); ++i)
                row.push_back(OGR_F_GetFieldAsString(feature, i));
            result.values.push_back(row);
            OGREnvelope envelope;
            OGR_G_GetEnvelope(OGR_F_GetGeometryRef(feature), &envelope);
            result.envelopes.push_back(envelope);
            // wkbFlatten drops any 2.5D flag, so a polygon with or without Z compares equal to
            // wkbPolygon.
            result.kinds.push_back(
                wkbFlatten(OGR_G_GetGeometryType(OGR_F_GetGeometryRef(feature))));
            OGR_F_Destroy(feature);
        }
        GDALClose(dataset);
        return result;
    };

    const Read cellTable = read(path);
    ASSERT_EQ(cellTable.values.size(), 6u);
    // The last cell, X 2 and Y 3, covers X 500000 + 100 to + 200 and Y 7000000 + 2 × 50 to + 150.
    EXPECT_EQ(cellTable.values[0], (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(cellTable.values[5], (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(cellTable.kinds[5], wkbPolygon);
    EXPECT_NEAR(cellTable.envelopes[5].MinX, 500100, 1e-3);
    EXPECT_NEAR(cellTable.envelopes[5].MaxX, 500200, 1e-3);
    EXPECT_NEAR(cellTable.envelopes[5].MinY, 7000100, 1e-3);
    EXPECT_NEAR(cellTable.envelopes[5].MaxY, 7000150, 1e-3);

    const Read boundsTable = read(boundsPath);
    ASSERT_EQ(boundsTable.values.size(), 2u);
    EXPECT_EQ(boundsTable.values[0][0], "Total");
    // 2*100 and 3*50 are each one run, so the core is the whole plan and the label reads 100.00 X,
    // 50.00 Y.
    EXPECT_EQ(boundsTable.values[1][0], "Core 100.00 X, 50.00 Y");
    EXPECT_EQ(boundsTable.kinds[0], wkbPolygon);
    EXPECT_NEAR(boundsTable.envelopes[0].MaxX, 500200, 1e-3);
    EXPECT_NEAR(boundsTable.envelopes[0].MaxY, 7000150, 1e-3);
}

}  // namespace
