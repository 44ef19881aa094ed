#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <filesystem>

#include "GridTestFiles.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"
#include "grid/ImageSideFiles.h"
#include "mapinfo/POLYGON.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/TBitmap.h"

namespace {

// 4 x 10 cells of 25 m whose top-left cell centre is (100, 425), held in memory in either
// storage order and drawn at the given zoom.
void MakeGrid(GridDataDB& grid, int storageType, int zoom) {
    GridHeader& h = grid.Header;
    h.cellsPerLine = 4;
    h.NoLines = 10;
    h.StorageType = storageType;
    h.xCellSize = 25;
    h.yCellSize = storageType == 1 ? 25 : -25;
    h.XOrigin = 100;
    h.YOrigin = storageType == 1 ? 200 : 425;
    grid.Cells.reset(new float[40]);
    for (int i = 0; i < 40; ++i)
        grid.Cells[i] = static_cast<float>(i);
    grid.CellsLoaded = true;
    grid.Zoom = zoom;
    grid.CalcRanges();
    grid.CalcMinMax();
    grid.CoordSys = "CoordSys Earth Projection 8, 74, \"m\", 135, 0, 0.9996, 500000, 10000000";
    grid.DrawImage(false);
}

std::string Crlf(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}

std::string Head(const std::string& bytes, std::size_t n) {
    return bytes.substr(0, n);
}

}  // namespace

// The side files describe the picture as drawn: pixel size a cell over the zoom, the
// picture's pixel counts, control points on the outer cell edges; both storage orders of
// the same grid give the same files.
TEST(GridImage, SideFilesDescribeThePictureAsDrawn) {
    struct Case {
        int zoom;
        const char* world;
        const char* ulx;
        const char* uly;
        const char* dim;
        const char* columns;
        const char* rows;
    };
    const Case cases[] = {
        {1, " 25.000000\n0\n0\n-25.000000\n 100.000000\n 425.000000", "100", "425", "25", "4",
         "10"},
        {4, " 6.250000\n0\n0\n-6.250000\n 90.625000\n 434.375000", "90.625", "434.375", "6.25",
         "16", "40"},
    };
    for (int storageType : {1, -2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(storageType) + " zoom " + std::to_string(c.zoom));
            GridDataDB grid(nullptr);
            MakeGrid(grid, storageType, c.zoom);
            const std::string path = TestFolder() + "Mag_H.bmp";
            ASSERT_TRUE(grid.SaveImage(path));
            EXPECT_EQ(ReadTestFile(TestFolder() + "Mag_H.bmpw"), Crlf(std::string(c.world) + "\n"));
            EXPECT_EQ(WorldFileText(grid), c.world);

            const std::string cols = c.columns;
            const std::string rows = c.rows;
            const std::string hdr =
                "DELTA_X_ORIGIN    0.0 M\nDELTA_Y_ORIGIN    0.0 M\nMAPUNITS          METERS\n"
                "ULXMAP            " +
                std::string(c.ulx) +
                " M\n"
                "ULYMAP            " +
                c.uly +
                " M\n"
                "XDIM              " +
                c.dim +
                " M\n"
                "YDIM              " +
                c.dim +
                " M\n"
                "NCOLS             " +
                cols + "\nNROWS             " + rows +
                "\n"
                "NBANDS             3\n!\nNW_X_PIXEL        1\nNW_Y_PIXEL        1\n"
                "NE_X_PIXEL        " +
                cols +
                "\nNE_Y_PIXEL        1\nSW_X_PIXEL        1\n"
                "SW_Y_PIXEL        " +
                rows + "\nSE_X_PIXEL        " + cols +
                "\n"
                "SE_Y_PIXEL        " +
                rows +
                "\n!\nNBITS             8\n"
                "BYTEORDER         I\nSKIPBYTES         0\nRECORDSKIPBYTES   0\n"
                "BANDROWBYTES      " +
                cols + "\nTOTALROWBYTES     " + std::to_string(3 * std::stoi(cols)) +
                "\n"
                "LAYOUT            BIL\n!\nBAND_RGB          1 2 3\n!\n"
                "PRE_PROCESSING_LEVEL \"2A\"\n!\n";
            EXPECT_EQ(ReadTestFile(TestFolder() + "Mag_H.hdr"), Crlf(hdr));

            const std::string tab =
                "!table\n!version 300\n!charset WindowsLatin1\n \nDefinition Table\n"
                "  File \"Mag_H.bmp\"\n  Type \"RASTER\"\n"
                "  (87.500000,437.500000) (0,0) Label \"Pt 1\",\n"
                "  (187.500000,437.500000) (" +
                cols +
                ",0) Label \"Pt 2\",\n"
                "  (87.500000,187.500000) (0," +
                rows +
                ") Label \"Pt 3\"\n"
                "CoordSys Earth Projection 8, 74, \"m\", 135, 0, 0.9996, 500000, 10000000\n"
                "  Units \"m\"\n  RasterStyle 4 1\n  RasterStyle 7 16777215\n";
            EXPECT_EQ(ReadTestFile(TestFolder() + "Mag_H.tab"), Crlf(tab));
        }
    }
}

TEST(GridImage, PictureIsEncodedByItsExtension) {
    GridDataDB grid(nullptr);
    MakeGrid(grid, 1, 1);
    const QImage& drawn = grid.Image->Picture.Bitmap.Image();
    struct Case {
        const char* name;
        std::string magic;
        bool exact;
    };
    const Case cases[] = {{"a.bmp", "BM", true},
                          {"a.png", "\x89PNG", true},
                          {"a.jpg", "\xFF\xD8\xFF", false},
                          {"a.xyz", "BM", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TestFolder() + c.name;
        ASSERT_TRUE(grid.SaveImage(path));
        EXPECT_EQ(Head(ReadTestFile(path), c.magic.size()), c.magic);
        EXPECT_TRUE(std::filesystem::exists(TestFolder() + "a.tab"));
        TBitmap back;
        ASSERT_TRUE(back.LoadFromFile(path).ok());
        ASSERT_EQ(back.Width(), 4);
        ASSERT_EQ(back.Height(), 10);
        if (!c.exact)
            continue;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(back.Image().pixel(x, y) & 0xFFFFFF, drawn.pixel(x, y) & 0xFFFFFF);
    }
}

TEST(GridImage, FailuresAreReportedAndStopTheSaving) {
    GridDataDB grid(nullptr);
    MakeGrid(grid, 1, 1);
    // The message itself names the file and the reason: a caption shows only where a
    // window manager draws one.
    const std::string missing = TestFolder() + "missing/a.bmp";
    TestUi().Expect(UiKind::MessageBox, "Unable to save image!\nCannot save the picture " +
                                            missing + ": Cannot create file \"" + missing +
                                            "\": " + std::strerror(ENOENT));
    EXPECT_FALSE(grid.SaveImage(missing));
    EXPECT_EQ(TestUi().Log().back().caption, "File Error - Filename: " + missing);

    // A folder in the way of the raster header: the world file stays, the table never comes.
    std::filesystem::create_directories(TestFolder() + "b.hdr");
    TestUi().Expect(UiKind::MessageBox, "Unable to save image!\nCannot write \"" + TestFolder() +
                                            "b.hdr\": it is not a regular file");
    EXPECT_FALSE(grid.SaveImage(TestFolder() + "b.png"));
    EXPECT_EQ(TestUi().Log().back().caption, "File Error - Filename: " + TestFolder() + "b.hdr");
    EXPECT_TRUE(std::filesystem::exists(TestFolder() + "b.bmpw"));
    EXPECT_FALSE(std::filesystem::exists(TestFolder() + "b.tab"));
}

// A geographic grid: cells of a few thousandths of a degree keep their decimals in the
// raster header, and the picture's corners are the grid's outer cell edges.
TEST(GridImage, GeographicGridKeepsItsDecimals) {
    GridDataDB grid(nullptr);
    grid.SetFileName(RealDataPath("ers/ermapper32_test.ers"));
    ASSERT_TRUE(grid.LoadAndDraw());
    ASSERT_TRUE(grid.CellsLoaded);
    ASSERT_TRUE(grid.SaveImage(TestFolder() + "ers.png"));
    const std::string hdr = ReadTestFile(TestFolder() + "ers.hdr");
    for (const char* line :
         {"ULXMAP            150.954992280156 M\r\n", "ULYMAP            -33.1902189948012 M\r\n",
          "XDIM              0.00549688631292418 M\r\n",
          "YDIM              0.00441687760238835 M\r\n",
          "NCOLS             20\r\nNROWS             15\r\n"})
        EXPECT_NE(hdr.find(line), std::string::npos) << line;
    // The world file agrees with the header.
    EXPECT_EQ(ReadTestFile(TestFolder() + "ers.bmpw"),
              " 0.005496886313\r\n0\r\n0\r\n-0.004416877602\r\n 150.9549922802\r\n"
              " -33.1902189948\r\n");
    // The file's own registration corner (Eastings 150.952243837, Northings -33.188010556).
    const std::string tab = ReadTestFile(TestFolder() + "ers.tab");
    EXPECT_NE(tab.find("  (150.952244,-33.188011) (0,0) Label \"Pt 1\",\r\n"), std::string::npos);
    EXPECT_NE(tab.find("  (150.952244,-33.254264) (0,15) Label \"Pt 3\"\r\n"), std::string::npos);
}

// Cells of one arc-second drawn at zoom 4: a pixel of 0.0000694 degrees written with six
// decimals (0.000069) would put the picture's far edge five pixels off.
TEST(GridImage, WorldFileKeepsTheDecimalsOfSmallPixels) {
    GridDataDB grid(nullptr);
    MakeGrid(grid, -2, 4);
    grid.Header.xCellSize = 1.0 / 3600;
    grid.Header.yCellSize = -1.0 / 3600;
    grid.Header.XOrigin = 135;
    grid.Header.YOrigin = -20;
    EXPECT_EQ(WorldFileText(grid),
              " 0.000069444444\n0\n0\n-0.000069444444\n 134.9998958333\n -19.99989583333");
}

TEST(GridImage, PictureNamedLikeASideFileIsRefused) {
    GridDataDB grid(nullptr);
    MakeGrid(grid, 1, 1);
    TestUi().Expect(UiKind::MessageBox, "Unable to save image!");
    EXPECT_FALSE(grid.SaveImage(TestFolder() + "c.tab"));
    EXPECT_EQ(TestUi().Log().back().caption, "File Error - Filename: " + TestFolder() + "c.tab");
    EXPECT_FALSE(std::filesystem::exists(TestFolder() + "c.tab"));
}

// A picture or a side file saved under the grid's own name, or an .ers grid's data file,
// would destroy the grid: refused before anything is written.
TEST(GridImage, PictureNeverReplacesTheGridsOwnFiles) {
    GrdFixture g;
    g.cellsPerLine = 3;
    g.NoLines = 2;
    g.cells = {1, 2, 3, 4, 5, 6};
    const std::string grd = WriteGrd("own.grd", g);
    const std::string ers = TestFolder() + "small.ers";
    const std::string data = TestFolder() + "small";
    std::filesystem::copy_file(RealDataPath("ers/ermapper32_test.ers"), ers);
    std::filesystem::copy_file(RealDataPath("ers/ermapper32_test"), data);
    // A data file named by the header's DataFile key, here one a side file would take.
    const std::string named = TestFolder() + "named.ers";
    const std::string namedData = TestFolder() + "picture.hdr";
    WriteTestFile("named.ers", ReadTestFile(ers) + "DataFile = picture.hdr\n");
    std::filesystem::copy_file(data, namedData);
    for (const auto& [gridFile, target] :
         {std::pair{grd, grd}, std::pair{ers, ers}, std::pair{ers, data},
          std::pair{named, namedData}, std::pair{named, TestFolder() + "picture.png"}}) {
        SCOPED_TRACE(target);
        GridDataDB grid(nullptr);
        grid.SetFileName(gridFile);
        ASSERT_TRUE(grid.LoadAndDraw());
        // The picture itself may be new; the file refused is the grid's own.
        const bool newPicture = target.ends_with(".png");
        const std::string refused = newPicture ? namedData : target;
        const std::string before = ReadTestFile(refused);
        TestUi().Expect(UiKind::MessageBox, "Unable to save image!");
        EXPECT_FALSE(grid.SaveImage(target));
        EXPECT_EQ(TestUi().Log().back().caption, "File Error - Filename: " + refused);
        EXPECT_EQ(ReadTestFile(refused), before);
        EXPECT_FALSE(std::filesystem::exists(TestFolder() + "picture.png"));
        EXPECT_FALSE(std::filesystem::exists(TestFolder() + "own.tab"));
        EXPECT_FALSE(std::filesystem::exists(TestFolder() + "small.tab"));
    }
}

// Cells that are not square: each direction keeps its own pixel size.
TEST(GridImage, CellsThatAreNotSquareKeepTheirOwnPixelSizes) {
    GridDataDB grid(nullptr);
    MakeGrid(grid, 1, 1);
    grid.Header.yCellSize = 12.5;
    grid.CalcRanges();
    grid.DrawImage(false);
    EXPECT_EQ(WorldFileText(grid), " 25.000000\n0\n0\n-12.500000\n 100.000000\n 312.500000");
    const std::string hdr = BilHeaderText(grid);
    EXPECT_NE(hdr.find("XDIM              25 M\nYDIM              12.5 M\n"), std::string::npos);
    EXPECT_NE(RasterTabText(grid, "a.bmp")
                  .find("  (87.500000,318.750000) (0,0) Label \"Pt 1\",\n"
                        "  (187.500000,318.750000) (4,0) Label \"Pt 2\",\n"
                        "  (87.500000,193.750000) (0,10) Label \"Pt 3\""),
              std::string::npos);
}

// A bitmap is written a band of rows at a time from the cells, whatever size the grid is shown
// at: byte for byte what the full-size picture (with its overlay) gives, for widths whose rows
// are padded, both row orders and a picture of several bands, with a sloped outline across
// their edges and without.
TEST(GridImage, ABitmapSavedWhileShownSmallIsTheFullPicturesBytes) {
    const struct {
        const char* name;
        int columns;
        int rows;
        int storageType;
        bool overlay;
    } cases[] = {
        {"two pixels a cell, padded rows", 301, 217, -2, true},
        {"several bands", 2101, 1203, 1, false},
        {"several bands under an outline", 2101, 1203, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            WriteGrd("bands.grd", PatternGrid(c.columns, c.rows, c.storageType));
        const auto outline = [](const GridDataDB& grid) {
            const GridRanges& e = grid.ImageExtent;
            POLYGON polygon;
            polygon.Colour = 0xFF00FF;
            for (const auto& [x, y] : {std::pair{0.1, 0.1}, {0.9, 0.2}, {0.6, 0.9}, {0.2, 0.7}})
                polygon.AddPoint(e.MinEast + x * (e.MaxEast - e.MinEast),
                                 e.MinNorth + y * (e.MaxNorth - e.MinNorth));
            return polygon;
        };

        GridDataDB full(nullptr);
        full.SetFileName(path);
        full.Histogram.Equalise = true;
        ASSERT_TRUE(full.LoadAndDraw());
        POLYGON fullOutline = outline(full);
        if (c.overlay)
            full.DrawPolygon(&fullOutline);
        TBitmap expected;
        expected.SetImage(full.PictureWithOverlays());
        const std::string expectedPath = TestFolder() + "expected.bmp";
        ASSERT_TRUE(expected.SaveToFile(expectedPath, TImageFileFormat::Bmp));

        GridDataDB shown(nullptr);
        shown.SetFileName(path);
        shown.Histogram.Equalise = true;
        ASSERT_TRUE(shown.LoadAndDrawShown(250, 170));
        ASSERT_FALSE(shown.PictureIsFullSize());
        POLYGON shownOutline = outline(shown);
        if (c.overlay)
            shown.DrawPolygon(&shownOutline);
        const std::string savedPath = TestFolder() + "saved.bmp";
        ASSERT_TRUE(shown.SaveImage(savedPath));
        // Compared whole: a difference would print megabytes.
        const std::string saved = ReadTestFile(savedPath);
        const std::string expectedBytes = ReadTestFile(expectedPath);
        const std::size_t same = static_cast<std::size_t>(
            std::mismatch(saved.begin(), saved.end(), expectedBytes.begin(), expectedBytes.end())
                .first -
            saved.begin());
        EXPECT_TRUE(saved == expectedBytes)
            << "the first of " << saved.size() << " bytes that differs: " << same;
        EXPECT_FALSE(shown.PictureIsFullSize()) << "the picture shown stays as it was";
    }
}
