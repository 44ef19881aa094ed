/*
 * Tests the chart export helpers: picture file names built from the plotted columns and filter,
 * the raster table text written beside a picture, how the chart's world corners pair with picture
 * pixels, and saving pictures as PNG, JPEG or BMP. ChartCornersOf feeds ChartRasterTabText,
 * WriteSideFileCrLf writes that text, and GDAL reads it back to confirm where the picture lands.
 * SaveChartPicture and WriteSideFileCrLf take the loaded table's path as their last argument and
 * refuse to write over it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <cpl_conv.h>
#include <gdal.h>

#include <QImage>
#include <string>

#include "TestEnvironment.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "tableviewer/tools/ChartExport.h"

// Y column names follow the X name with no separator, or follow "Series" when X is empty, and are
// joined by "_". Spaces, parentheses, dots, slashes, backslashes, tabs and newlines each become
// "_", so "..\\10\t2" gives "___10_2". A filter adds "_Filt_<column>_onVal_<value>". With no Y
// column the path is empty.
TEST(ChartExport, LineChartNames) {
    struct Case {
        const char* name;
        LineChartNameParts parts;
        std::string path;
    } cases[] = {
        {"X and two Y columns",
         {"/data/", "line1", "Easting", {"Mag", "Grav"}, "", "", cfPng},
         "/data/line1_CHART_EastingMag_Grav.png"},
        {"no X column, BMP",
         {"/data/", "line1", "", {"Mag"}, "", "", cfBmp},
         "/data/line1_CHART_SeriesMag.bmp"},
        {"bad name characters",
         {"/d/", "t", "E", {"Mag (nT)"}, "", "", cfJpg},
         "/d/t_CHART_EMag__nT_.jpg"},
        {"filtered",
         {"/d/", "t", "E", {"Mag"}, "Line", "10/2", cfPng},
         "/d/t_CHART_EMag_Filt_Line_onVal_10_2.png"},
        {"values that would break the name",
         {"/d/", "t", "E\\x", {"a\nb"}, "Line", "..\\10\t2", cfPng},
         "/d/t_CHART_E_xa_b_Filt_Line_onVal____10_2.png"},
        {"nothing plotted", {"/d/", "t", "E", {}, "", "", cfPng}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineChartPicturePath(c.parts), c.path) << c.name;
}

TEST(ChartExport, RasterTablesAreByteExact) {
    // The expected text shows world corner (500, 700) at pixel (40, 20) and (1500, 200) at (440,
    // 320), with the four points listed clockwise from the top left.
    ChartCorners corners{500, 1500, 200, 700, 40, 440, 320, 20};
    // World values print with six decimals and pixels as integers. Points 2 to 4 have two blanks
    // before Label and point 1 has one, so the comparison is byte for byte. The CoordSys line
    // passes through verbatim.
    EXPECT_EQ(ChartRasterTabText("plot.png", corners, "CoordSys Earth Projection 1, 104"),
              "!table\n!version 300\n!charset WindowsLatin1\n\nDefinition Table\n"
              "  File \"plot.png\"\n  Type \"RASTER\"\n"
              "  (500.000000,700.000000) (40,20) Label \"Pt 1\",\n"
              "  (1500.000000,700.000000) (440,20)  Label \"Pt 2\",\n"
              "  (1500.000000,200.000000) (440,320)  Label \"Pt 3\",\n"
              "  (500.000000,200.000000) (40,320)  Label \"Pt 4\"\n"
              "CoordSys Earth Projection 1, 104\n  Units \"m\"\n  RasterStyle 4 1\n"
              "  RasterStyle 7 16777215");
    const std::string path = TestFolder() + "bar.tab";
    // The colour bar's table puts three points on a unit square in a NonEarth system. Read back,
    // every line ends in CR LF, including the last.
    ASSERT_TRUE(WriteSideFileCrLf(path, ColourBarRasterTabText("bar.png"), ""));
    EXPECT_EQ(ReadTestFile(path),
              "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n\r\nDefinition Table\r\n"
              "  File \"bar.png\"\r\n  Type \"RASTER\"\r\n  (0,1) (0,0) Label \"Pt 1\",\r\n"
              "  (1,1) (1,0) Label \"Pt 2\",\r\n  (0,0) (0,1) Label \"Pt 3\"\r\n"
              "  CoordSys NonEarth Units \"m\"\r\n  Units \"m\"\r\n");
    EXPECT_FALSE(WriteSideFileCrLf(path, "x", path)) << "the loaded table is never overwritten";
}

// With plain axes, xmin lies left of xmax and ymax lies above ymin (a smaller row). Inverting both
// axes swaps the pixels so that each world corner keeps its own pixel. A logarithmic axis makes
// ChartCornersOf return false.
TEST(ChartExport, CornersPairEachWorldCornerWithItsOwnPixel) {
    TChart chart;
    chart.Width = 400;
    chart.Height = 300;
    chart.BottomAxis.SetMinMax(500, 1500);
    chart.LeftAxis.SetMinMax(200, 700);
    ChartCorners plain;
    ASSERT_TRUE(ChartCornersOf(chart, plain));
    EXPECT_LT(plain.columnOfXMin, plain.columnOfXMax);
    EXPECT_LT(plain.rowOfYMax, plain.rowOfYMin);

    chart.BottomAxis.Inverted = true;
    chart.LeftAxis.Inverted = true;
    ChartCorners inverted;
    ASSERT_TRUE(ChartCornersOf(chart, inverted));
    EXPECT_EQ(inverted.columnOfXMin, plain.columnOfXMax) << "xmin now at the right edge";
    EXPECT_EQ(inverted.rowOfYMax, plain.rowOfYMin) << "ymax now at the bottom";

    chart.LeftAxis.Logarithmic = true;
    EXPECT_FALSE(ChartCornersOf(chart, inverted));
}

// Guards the one-decimal control points, which put all four corners of a chart of a few
// tenths of a degree on one point: GDAL's own reader of the raster table must place the
// picture so that each axis end lands at its pixel.
TEST(ChartExport, ALatLongChartsRasterTableIsPlacedByGdalAtTheChartsExtent) {
    TChart chart;
    chart.Width = 640;
    chart.Height = 480;
    auto* points = chart.AddNewSeries<TPointSeries>();
    points->AddXY(146.12, -32.28);
    points->AddXY(146.31, -32.17);
    chart.BottomAxis.SetMinMax(146.1, 146.35);
    chart.LeftAxis.SetMinMax(-32.3, -32.15);
    ChartCorners c;
    ASSERT_TRUE(ChartCornersOf(chart, c));
    const std::string png = TestFolder() + "latlong.png";
    ASSERT_TRUE(SaveChartPicture(chart, png, ""));
    ASSERT_TRUE(WriteSideFileCrLf(
        TestFolder() + "latlong.tab",
        ChartRasterTabText("latlong.png", c, "CoordSys Earth Projection 1, 116"), ""));

    // gt is GDAL's geotransform: x = gt[0] + column*gt[1] + row*gt[2], and y = gt[3] +
    // column*gt[4] + row*gt[5].
    double gt[6] = {};
    char* wkt = nullptr;
    int gcpCount = 0;
    GDAL_GCP* gcps = nullptr;
    GDALAllRegister();
    // Control points that fit one affine transform come back as that transform alone.
    ASSERT_TRUE(GDALReadTabFile(png.c_str(), gt, &wkt, &gcpCount, &gcps));
    EXPECT_EQ(gcpCount, 0);
    // The WKT that GDAL builds from the table's CoordSys line must name GDA94.
    EXPECT_NE(std::string(wkt ? wkt : "").find("GDA94"), std::string::npos) << wkt;
    // GDAL allocated wkt and gcps. GDALDeinitGCPs frees each point's strings before CPLFree frees
    // the array.
    CPLFree(wkt);
    GDALDeinitGCPs(gcpCount, gcps);
    CPLFree(gcps);

    struct Corner {
        int column, row;
        double x, y;
    } corners[] = {{c.columnOfXMin, c.rowOfYMax, c.xMin, c.yMax},
                   {c.columnOfXMax, c.rowOfYMax, c.xMax, c.yMax},
                   {c.columnOfXMax, c.rowOfYMin, c.xMax, c.yMin},
                   {c.columnOfXMin, c.rowOfYMin, c.xMin, c.yMin}};
    // Each corner pixel, mapped through gt, must give its own world coordinate to within 1e-6
    // degrees.
    for (const Corner& k : corners) {
        EXPECT_NEAR(gt[0] + k.column * gt[1] + k.row * gt[2], k.x, 1e-6) << k.column;
        EXPECT_NEAR(gt[3] + k.column * gt[4] + k.row * gt[5], k.y, 1e-6) << k.row;
    }
    // The whole picture covers the chart's extent, north up, with no rotation.
    EXPECT_LT(gt[0], c.xMin);
    EXPECT_GT(gt[0] + chart.Width * gt[1], c.xMax);
    EXPECT_GT(gt[3], c.yMax);
    EXPECT_LT(gt[3] + chart.Height * gt[5], c.yMin);
    EXPECT_EQ(gt[2], 0.0);
    EXPECT_EQ(gt[4], 0.0);
}

// Each extension must produce a file that QImage loads at the chart's 320×200 size. A failure
// returns a status whose message is "Unable to save image!" followed by a line giving the reason.
TEST(ChartExport, PicturesAreWrittenInTheirFormatOrRefused) {
    TChart chart;
    chart.Width = 320;
    chart.Height = 200;
    chart.AddNewSeries<TPointSeries>()->AddXY(1, 1);
    for (const char* name : {"c.png", "c.jpg", "c.bmp"}) {
        const std::string path = TestFolder() + name;
        ASSERT_TRUE(SaveChartPicture(chart, path, "")) << name;
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(path))) << name;
        EXPECT_EQ(image.width(), 320);
        EXPECT_EQ(image.height(), 200);
    }
    const std::string table = TestFolder() + "t.csv";
    // Each failure names its file and the reason below the message.
    EXPECT_EQ(SaveChartPicture(chart, table, table).message(),
              "Unable to save image!\nCan't overwrite the loaded file: " + table);
    // A path in a folder that does not exist fails when the file is created, and the message
    // carries the system's ENOENT text.
    const std::string missing = TestFolder() + "missing/c.png";
    EXPECT_EQ(SaveChartPicture(chart, missing, "").message(),
              "Unable to save image!\nCannot save the picture " + missing +
                  ": Cannot create file \"" + missing + "\": " + std::strerror(ENOENT));
}
