#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "GridTestFiles.h"
#include "ScopedTestHook.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"
#include "platform/core/MemoryInfo.h"
#include "platform/graphics/QtColor.h"

namespace {

GrdFixture SmallGrid() {
    GrdFixture g;
    g.cellsPerLine = 3;
    g.NoLines = 2;
    g.cells = {1.5f, -1e32f, 3, 4, 5, 6.25f};
    return g;
}

std::unique_ptr<GridDataDB> Read(const std::string& path) {
    auto grid = std::make_unique<GridDataDB>(nullptr);
    grid->SetFileName(path);
    grid->ReadGrid(path);
    return grid;
}

}  // namespace

TEST(GridFiles, GrdRoundTrip) {
    GrdFixture g = SmallGrid();
    g.StorageType = -2;
    g.yCellSize = -10;
    const std::string in = WriteGrd("in.grd", g);
    auto grid = Read(in);
    ASSERT_TRUE(grid->CellsLoaded);
    EXPECT_EQ(grid->CalcMinVal, 1.5f);
    EXPECT_EQ(grid->CalcMaxVal, 6.25f);
    ASSERT_TRUE(grid->SaveGrid(TestFolder() + "out.grd", false, true));
    EXPECT_EQ(grid->Header.ReadMinVal, 1.5f);  // the writer stores the scanned range

    const std::string bytes = ReadTestFile(TestFolder() + "out.grd");
    ASSERT_EQ(bytes.size(), 512u + 6 * 4);
    EXPECT_EQ(bytes.substr(168, 512 - 168), std::string(344, '\0'));
    auto back = Read(TestFolder() + "out.grd");
    ASSERT_TRUE(back->CellsLoaded);
    EXPECT_EQ(back->Header.cellStorage, 4);
    EXPECT_EQ(back->Header.dataType, 2);
    EXPECT_EQ(back->Header.StorageType, -2);
    EXPECT_EQ(back->Header.yCellSize, -10);
    EXPECT_EQ(back->Header.XOrigin, 1000);
    EXPECT_EQ(back->Header.ReadMinVal, 1.5f);
    EXPECT_EQ(back->Header.ReadMaxVal, 6.25f);
    EXPECT_EQ(std::memcmp(back->Cells.get(), grid->Cells.get(), 6 * sizeof(float)), 0);
}

// A grid read again takes what its file holds now: cells changed in memory go, a file of
// another shape gives its shape, and a file that no longer reads leaves no cells behind.
TEST(GridFiles, ReadingAgainTakesTheFileAsItIsNow) {
    const std::string path = WriteGrd("again.grd", SmallGrid());
    auto grid = Read(path);
    ASSERT_TRUE(grid->CellsLoaded);
    grid->Cells[0] = 99;
    grid->CalcValid = false;
    grid->CalcMinMax();
    ASSERT_TRUE(grid->ReadGrid(path));
    EXPECT_EQ(grid->Value(0, 0), 1.5f);
    EXPECT_EQ(grid->CalcMaxVal, 6.25f);

    GrdFixture wide = SmallGrid();
    wide.cellsPerLine = 6;
    wide.NoLines = 1;
    WriteGrd("again.grd", wide);
    ASSERT_TRUE(grid->ReadGrid(path));
    EXPECT_EQ(grid->Header.cellsPerLine, 6);
    EXPECT_EQ(grid->Value(5, 0), 6.25f);

    // A few bytes that are no text, so the grid reader names the file as too short.
    WriteTestFile("again.grd", std::string("\x01\x00\x02", 3));
    TestUi().Expect(UiKind::MessageBox, "too short");
    EXPECT_FALSE(grid->ReadGrid(path));
    EXPECT_FALSE(grid->CellsLoaded);
    EXPECT_EQ(grid->Cells, nullptr);
}

TEST(GridFiles, HeaderRangeReplacesTheScannedRangeButNotTheDisplayRange) {
    GrdFixture g = SmallGrid();
    g.ReadMinVal = -100;
    g.ReadMaxVal = 100;
    auto grid = Read(WriteGrd("r.grd", g));
    EXPECT_EQ(grid->CalcMinVal, -100.0f);
    EXPECT_EQ(grid->CalcMaxVal, 100.0f);
    EXPECT_EQ(grid->DispMinVal, 1.5f);
    EXPECT_EQ(grid->DispMaxVal, 6.25f);
}

TEST(GridFiles, ZoomAndPictureSizeFromTheGridSize) {
    struct Case {
        int columns, rows, zoom;
    };
    for (const Case c : {Case{150, 900, 2}, Case{150, 150, 4}, Case{1000, 10, 1}}) {
        GrdFixture g;
        g.cellsPerLine = c.columns;
        g.NoLines = c.rows;
        g.cells.assign(static_cast<std::size_t>(c.columns * c.rows), 0.5f);
        auto grid = Read(WriteGrd("z.grd", g));
        ASSERT_TRUE(grid->CellsLoaded);
        EXPECT_EQ(grid->Zoom, c.zoom);
        EXPECT_EQ(grid->Image->Width, c.columns * c.zoom);
        EXPECT_EQ(grid->Image->Height, c.rows * c.zoom);
        EXPECT_EQ(grid->Image->Hint, grid->FileName);
    }
}

TEST(GridFiles, ReaderIsChosenByTheExtensionMember) {
    const std::string bytes = GrdBytes(SmallGrid());
    WriteTestFile("upper.GRD", bytes);
    EXPECT_TRUE(Read(TestFolder() + "upper.GRD")->CellsLoaded);
    WriteTestFile("grid.txt", bytes);
    EXPECT_FALSE(Read(TestFolder() + "grid.txt")->CellsLoaded);
    EXPECT_FALSE(Read(TestFolder() + "missing.grd")->CellsLoaded);  // silently
}

// Headers that must be refused before anything is allocated, each with its own message.
TEST(GridFiles, BadHeadersAreRefusedWithAMessage) {
    struct Case {
        const char* name;
        int cellStorage, dataType, columns, rows;
        int sizeChange;  // bytes added to (or cut from) the file
        const char* message;
    };
    const Case cases[] = {
        {"short by one byte", 4, 2, 3, 2, -1, "promises 536 bytes, the file holds 535"},
        {"no columns", 4, 2, 0, 2, 0, "0 cells per line"},
        {"negative lines", 4, 2, 3, -2, 0, "-2 lines"},
        {"product beyond 32 bits", 4, 2, 70000, 70000, 0, "promises 19600000512 bytes"},
        {"byte count beyond 63 bits", 4, 2, 2147483647, 2147483647, 0,
         "promises 18446744056529682948 bytes"},
        {"8-byte cells", 8, 2, 3, 2, 0, "8-byte values"},
        {"2-byte cells", 2, 0, 3, 2, 0, "2-byte values"},
        {"integer cells", 4, 0, 3, 2, 0, "4-byte integers"},
        {"unsigned integer cells", 4, 1, 3, 2, 0, "4-byte integers"},
        {"compressed", 1028, 2, 3, 2, 0, "compressed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrdFixture g = SmallGrid();
        g.cellStorage = c.cellStorage;
        g.dataType = c.dataType;
        g.cellsPerLine = c.columns;
        g.NoLines = c.rows;
        std::string bytes = GrdBytes(g);
        if (c.sizeChange < 0)
            bytes.resize(bytes.size() - 1);
        else
            bytes.append(static_cast<std::size_t>(c.sizeChange), '\0');
        const std::string path = WriteTestFile("bad.grd", bytes);
        TestUi().Expect(UiKind::MessageBox, c.message);
        auto grid = Read(path);
        EXPECT_FALSE(grid->CellsLoaded);
        EXPECT_EQ(grid->Cells, nullptr);
        ASSERT_FALSE(TestUi().Log().empty());
        EXPECT_EQ(TestUi().Log().back().caption, "File Error");
        TestUi().VerifyAndReset();
    }
}

// Real files may carry bytes after their last cell; every cell arrived, so they load, and
// the bytes after are never taken for cells.
TEST(GridFiles, BytesAfterTheLastCellAreIgnored) {
    for (const std::size_t extra : {std::size_t{1}, std::size_t{4}, std::size_t{4096}}) {
        SCOPED_TRACE(extra);
        const GrdFixture g = SmallGrid();
        auto exact = Read(WriteGrd("exact.grd", g));
        ASSERT_TRUE(exact->CellsLoaded);
        auto longer = Read(WriteTestFile("longer.grd", GrdBytes(g) + std::string(extra, '\x7f')));
        ASSERT_TRUE(longer->CellsLoaded);
        EXPECT_EQ(longer->CellCount(), exact->CellCount());
        for (int r = 0; r < g.NoLines; ++r)
            for (int c = 0; c < g.cellsPerLine; ++c)
                EXPECT_EQ(longer->Value(c, r), exact->Value(c, r));
        EXPECT_EQ(longer->CalcMaxVal, exact->CalcMaxVal);
    }
}

TEST(GridFiles, ElementSizeOneHoldsFloatCells) {
    GrdFixture g = SmallGrid();
    g.cellStorage = 1;
    g.dataType = 0;
    auto grid = Read(WriteGrd("legacy.grd", g));
    ASSERT_TRUE(grid->CellsLoaded);
    EXPECT_EQ(grid->Value(2, 1), 6.25f);

    // Written back, the file says what its cells are.
    ASSERT_TRUE(grid->SaveGrid(TestFolder() + "legacy-out.grd", false, true));
    auto back = Read(TestFolder() + "legacy-out.grd");
    ASSERT_TRUE(back->CellsLoaded);
    EXPECT_EQ(back->Header.cellStorage, 4);
    EXPECT_EQ(back->Header.dataType, 2);
}

TEST(GridFiles, RealFloatGridReadsRight) {
    auto grid = Read(RealDataPath("grd/om_float.grd"));
    ASSERT_TRUE(grid->CellsLoaded);
    EXPECT_EQ(grid->Header.cellsPerLine, 50);
    EXPECT_EQ(grid->Header.NoLines, 49);
    EXPECT_EQ(grid->Header.XOrigin, 1.0);
    EXPECT_EQ(grid->Header.YOrigin, -24.0);
    EXPECT_FALSE(grid->IsValidCell(grid->Value(0, 0)));
    int dummies = 0;
    double sum = 0;
    for (int r = 0; r < 49; ++r)
        for (int c = 0; c < 50; ++c) {
            const float v = grid->Value(c, r);
            if (grid->IsValidCell(v))
                sum += v;
            else
                ++dummies;
        }
    EXPECT_EQ(dummies, 655);
    EXPECT_NEAR(sum / 1795, 9.7829, 1e-4);
    EXPECT_FLOAT_EQ(grid->DispMinVal, -0.99286634f);
    EXPECT_FLOAT_EQ(grid->DispMaxVal, 45.259262f);
}

TEST(GridFiles, RealGridsOfOtherLayoutsAreRefused) {
    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case& c :
         {Case{"grd/om_compress.grd", "its cells are compressed (element size 1028)"},
          Case{"grd/om_double.grd", "its cells are 8-byte values"}}) {
        SCOPED_TRACE(c.name);
        TestUi().Expect(UiKind::MessageBox, std::string("Cannot read the grid ") +
                                                RealDataPath(c.name) + ": " + c.message);
        EXPECT_FALSE(Read(RealDataPath(c.name))->CellsLoaded);
        TestUi().VerifyAndReset();
    }
}

// Files of other formats are often named .grd. Read as this layout their first bytes give
// an element size above the compression mark, which used to be reported as compressed
// cells; each is now named for what it is, and still refused.
TEST(GridFiles, OtherFormatsNamedGrdAreToldApart) {
    const auto header = [](std::string magic, std::size_t size) {
        magic.resize(size, '\0');
        return magic;
    };
    GrdFixture oddSize = SmallGrid();
    oddSize.cellStorage = 3;
    GrdFixture oddCompressed = SmallGrid();
    oddCompressed.cellStorage = 1027;
    GrdFixture negativeSize = SmallGrid();
    negativeSize.cellStorage = -4;
    GrdFixture oddType = SmallGrid();
    oddType.dataType = 9;
    const std::vector<std::string> texts = ExpectRefused({
        {"real Surfer 6 binary grid", RealDataPath("grd/gsg_binary.grd"),
         "it is a Surfer binary grid, not a grid of the .grd layout"},
        {"netCDF classic", WriteTestFile("nc.grd", header(std::string("CDF\x01", 4), 1024)),
         "it is a netCDF file, not"},
        {"netCDF shorter than a grid header",
         WriteTestFile("small-nc.grd", header(std::string("CDF\x02", 4), 40)),
         "it is a netCDF file (64-bit offsets)"},
        {"netCDF-4", WriteTestFile("nc4.grd", header("\x89HDF\r\n\x1a\n", 2048)),
         "it is a netCDF-4 (HDF5) file"},
        {"Surfer 7", WriteTestFile("s7.grd", header("DSRB", 600)), "it is a Surfer 7 grid"},
        {"Surfer text", WriteTestFile("st.grd", "DSAA\r\n3 2\r\n0 20\r\n0 10\r\n1 6\r\n"),
         "it is a Surfer text grid"},
        {"element size 3", WriteGrd("es3.grd", oddSize),
         "its element size 3 is no valid value (1, 2, 4 or 8 bytes a cell)"},
        {"element size past the compression mark", WriteGrd("es1027.grd", oddCompressed),
         "its element size 1027 is no valid value"},
        {"negative element size", WriteGrd("es-4.grd", negativeSize),
         "its element size -4 is no valid value"},
        {"data type 9", WriteGrd("dt9.grd", oddType), "its data type 9 is no valid value"},
        // Text headers once had their first four characters quoted as an element size.
        {"ASCII grid", WriteTestFile("ascii.grd", "ncols 4\r\nnrows 3\r\nxllcorner 0\r\n"),
         "it is a text grid, not a grid of the .grd layout this program reads (its first line "
         "reads \"ncols 4\")."},
        {"raster header as text, shorter than a grid header",
         WriteTestFile("header.grd", "\tBANDS: 1\nROWS: 400\n"), "it is a text grid"},
    });
    for (const std::string& text : texts)
        EXPECT_EQ(text.find("compressed"), std::string::npos) << text;
}

// Cell sizes and origins that place the grid nowhere used to load with zero, NaN or
// infinite extents, and every coordinate, fit and overlay built on them went wrong.
TEST(GridFiles, GridsThatCannotBePlacedAreRefused) {
    GrdFixture far = SmallGrid();
    far.xCellSize = 1e308;  // three of them pass the largest double
    GrdFixture fine = SmallGrid();
    fine.xCellSize = 1e-300;  // no step at all at an origin of 1e10
    fine.XOrigin = 1e10;
    GrdFixture byColumns = SmallGrid();
    byColumns.StorageType = -1;
    GrdFixture unknownOrder = SmallGrid();
    unknownOrder.StorageType = 7;
    ExpectRefused({
        {"zero cell size", FixturePath("fuzz/grd/grd_zero_cell_size.grd"),
         "its cell size (0 east, 0 north) is not a finite, non-zero size."},
        {"NaN cell size", FixturePath("fuzz/grd/grd_nan_cell_size.grd"),
         "its cell size (nan east, 10 north) is not a finite, non-zero size."},
        {"infinite origin", FixturePath("fuzz/grd/grd_inf_origin.grd"),
         "its origin (inf east, 0 north) is not a finite coordinate."},
        {"cells beyond the largest coordinate", WriteGrd("far.grd", far),
         "its cells (3 x 2 of 1e+308 by 10 from 1000, 2000) give no usable extent."},
        {"cells too small for their origin", WriteGrd("fine.grd", fine),
         "its cells (3 x 2 of 1e-300 by 10 from 10000000000, 2000) give no usable extent."},
        {"stored column by column", WriteGrd("columns.grd", byColumns),
         "its cells are stored column by column (storage type -1)"},
        {"unknown row order", WriteGrd("order.grd", unknownOrder),
         "its storage type 7 gives no row order this program knows"},
    });
}

// A 30000 x 30000 grid (3.6 GB of cells) in 2 GB of memory was ended by the system without
// a word: new (std::nothrow) does not fail under overcommit. Cells beyond the memory
// available are refused before they are allocated, with the sizes; a grid that fits loads.
TEST(GridFiles, GridsBeyondTheMemoryAvailableAreRefusedWithTheirSizes) {
    constexpr std::uint64_t kTwoGigabytes = std::uint64_t{2} << 30;
    GrdFixture huge;
    huge.cellsPerLine = 30000;
    huge.NoLines = 30000;
    const std::string path = WriteGrd("huge.grd", huge);
    // Sparse: the file is as long as its header promises without taking the disk.
    std::filesystem::resize_file(path, 512 + std::uint64_t{4} * 30000 * 30000);
    ScopedTestHook scarce(SetAvailableMemoryForTests, kTwoGigabytes);
    TestUi().Expect(UiKind::Message, "Not enough memory to allocate buffer\n" + path +
                                         ": its cells (30000 x 30000 cells) need 3600000000 "
                                         "bytes, more than the 2147483648 bytes available.");
    const auto grid = Read(path);
    TestUi().VerifyAndReset();
    EXPECT_FALSE(grid->CellsLoaded);
    EXPECT_EQ(grid->Cells, nullptr);

    EXPECT_TRUE(Read(WriteGrd("small.grd", SmallGrid()))->CellsLoaded);
}

// A NaN or reversed header range used to replace the scanned range and become the display
// range, so that the whole picture came out in one colour.
TEST(GridFiles, AnUnusableHeaderRangeGivesWayToTheScan) {
    for (const char* name :
         {"fuzz/grd/grd_nan_header_range.grd", "fuzz/grd/grd_reversed_header_range.grd"}) {
        SCOPED_TRACE(name);
        GridDataDB grid(nullptr);
        grid.SetFileName(FixturePath(name));
        ASSERT_NE(grid.LoadAndDraw(), nullptr);
        ASSERT_TRUE(grid.CellsLoaded);
        EXPECT_EQ(grid.CalcMinVal, 1.0f);
        EXPECT_EQ(grid.CalcMaxVal, 4.0f);
        EXPECT_EQ(grid.DispMinVal, 1.0f);
        EXPECT_EQ(grid.DispMaxVal, 4.0f);
        // Cells 1 and 4 lie at the two ends of the colour table (zoom 4).
        const QImage& picture = grid.Image->Picture.Bitmap.Image();
        EXPECT_EQ(FromQRgb(picture.pixel(0, 4)), grid.Colours.Lookup(1, false));
        EXPECT_EQ(FromQRgb(picture.pixel(4, 0)), grid.Colours.Lookup(4, false));
        EXPECT_NE(picture.pixel(0, 4), picture.pixel(4, 0));
    }
}

// Grids written from .ers grids by earlier versions carry storage type 0: they keep
// loading, rows drawn first row on top, without a georeference (the ranges stay unset and
// no coordinate finds a cell).
TEST(GridFiles, StorageTypeZeroLoadsWithoutAGeoreference) {
    GridDataDB grid(nullptr);
    grid.SetFileName(FixturePath("fuzz/grd/grd_storage_type_0.grd"));
    ASSERT_NE(grid.LoadAndDraw(), nullptr);
    ASSERT_TRUE(grid.CellsLoaded);
    EXPECT_EQ(grid.ImageExtent.MinEast, 0.0);
    EXPECT_EQ(grid.ImageExtent.MaxNorth, 0.0);
    EXPECT_EQ(grid.EastColumn(0), -1);
    EXPECT_EQ(grid.NorthRow(0), -1);
    EXPECT_EQ(grid.ValueAt(0, 0), GridDataDB::NoCellValue);
    const QImage& picture = grid.Image->Picture.Bitmap.Image();
    EXPECT_EQ(FromQRgb(picture.pixel(0, 0)), grid.Colours.Lookup(1, false));  // stored row 0
    EXPECT_EQ(FromQRgb(picture.pixel(0, 7)), grid.Colours.Lookup(3, false));
}

TEST(GridFiles, SaveWithCheckAddsTheExtensionAndOverwritesOnlyWhenAllowed) {
    auto grid = Read(WriteGrd("own.grd", SmallGrid()));
    ASSERT_TRUE(grid->SaveGrid("out", true, false));
    EXPECT_EQ(ReadTestFile(TestFolder() + "out.grd").size(), 536u);

    TestUi().Expect(UiKind::Message, "Can't overwrite original grid file!");
    EXPECT_FALSE(grid->SaveGrid(grid->FileName, true, false));

    // An existing file is overwritten only when the caller's policy allows it, and the grid
    // asks nobody itself.
    std::vector<std::string> asked;
    const auto answer = [&asked](bool yes) {
        return [&asked, yes](const std::string& path) {
            asked.push_back(path);
            return yes;
        };
    };
    EXPECT_EQ(grid->SaveGrid("out.grd", true, false, answer(false)).outcome,
              GridDataDB::SaveResult::Declined);
    EXPECT_EQ(grid->SaveGrid("out.grd", true, false).outcome, GridDataDB::SaveResult::Declined);
    EXPECT_TRUE(grid->SaveGrid("out.grd", true, false, answer(true)));
    EXPECT_EQ(asked, (std::vector<std::string>{"out.grd", "out.grd"}));
    GridDataDB unloaded("", false);
    EXPECT_FALSE(unloaded.SaveGrid("never.grd", false, true));
    EXPECT_FALSE(grid->SaveGrid(TestFolder() + "no/such/folder/x.grd", false, true));
}

TEST(GridFiles, XyzListsValidCellsExactly) {
    GrdFixture g = SmallGrid();
    g.StorageType = -2;
    g.yCellSize = -10;
    auto grid = Read(WriteGrd("cells.grd", g));
    ASSERT_TRUE(grid->SaveXYZ(""));
    EXPECT_EQ(ReadTestFile(TestFolder() + "cells.grd.xyz"),
              "East,North,cells\r\n"
              "1000.0, 2000.0,1.500\r\n"
              "1020.0, 2000.0,3.000\r\n"
              "1000.0, 1990.0,4.000\r\n"
              "1010.0, 1990.0,5.000\r\n"
              "1020.0, 1990.0,6.250\r\n");
    ASSERT_TRUE(grid->SaveXYZ("listing.XYZ"));
    EXPECT_FALSE(ReadTestFile(TestFolder() + "listing.XYZ").empty());
}

TEST(GridFiles, XyzKeepsGeographicCoordinatesApart) {
    GrdFixture g;
    g.cellsPerLine = 2;
    g.NoLines = 1;
    g.xCellSize = g.yCellSize = 0.00025;
    g.XOrigin = 139.5;
    g.YOrigin = -20.0;
    g.cells = {1, 2};
    auto grid = Read(WriteGrd("geo.grd", g));
    ASSERT_TRUE(grid->SaveXYZ("geo.xyz"));
    EXPECT_EQ(ReadTestFile(TestFolder() + "geo.xyz"),
              "East,North,geo\r\n"
              "139.50000,-20.00000,1.000\r\n"
              "139.50025,-20.00000,2.000\r\n");
}

// A listing that could not be written whole is reported.
TEST(GridFiles, XyzWriteFaultsAreReported) {
    auto grid = Read(WriteGrd("whole.grd", SmallGrid()));
    ASSERT_TRUE(grid->CellsLoaded);
    const std::string full = TestFolder() + "full.xyz";
    ASSERT_EQ(::symlink("/dev/full", full.c_str()), 0);
    TestUi().Expect(UiKind::MessageBox, "Can't perform one of the following file operations");
    EXPECT_FALSE(grid->SaveXYZ(full));
    TestUi().VerifyAndReset();
}

// On a nearly full disk a text save fails with a message that names the file and the
// reason, and the file it would have replaced stays byte for byte.
TEST(GridFiles, TextSavesOnAFullDiskKeepTheOldFile) {
    auto grid = Read(WriteGrd("whole.grd", SmallGrid()));
    ASSERT_TRUE(grid->CellsLoaded);
    struct Case {
        const char* file;
        bool (GridDataDB::*save)(const std::string&);
    };
    const Case cases[] = {{"old.xyz", &GridDataDB::SaveXYZ},
                          {"old.txt", &GridDataDB::SaveHistogramText}};
    const std::string old = "East,North,whole\r\n1000.0,2000.0,1.500\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = WriteTestFile(c.file, old);
        TestUi().Expect(UiKind::MessageBox, std::string(GridDataDB::FileOperationMessage) +
                                                "\nCannot write file \"" + path +
                                                "\": " + std::strerror(EFBIG));
        {
            FileSizeLimit full(old.size() / 2);
            EXPECT_FALSE(((*grid).*c.save)(path));
        }
        TestUi().VerifyAndReset();
        EXPECT_EQ(ReadTestFile(path), old);
        EXPECT_EQ(grid->WriteError.find("Cannot write file"), 0u);
        // With room again the same save goes through.
        EXPECT_TRUE(((*grid).*c.save)(path));
        EXPECT_NE(ReadTestFile(path), old);
    }
    EXPECT_TRUE(TemporaryFilesIn(TestFolder()).empty());
}

// The grid's name is one cell of the listing's header, whatever it holds.
TEST(GridFiles, XyzHeaderQuotesTheGridName) {
    struct Case {
        const char* name;
        const char* header;
    };
    const Case cases[] = {
        {"plain.grd", "East,North,plain"},
        {"two words.grd", "East,North,\"two words\""},
        {"a,b.grd", "East,North,\"a,b\""},
        {"say \"hi\".grd", "East,North,\"say \"\"hi\"\"\""},
        {"line\nbreak.grd", "East,North,\"line\nbreak\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = Read(WriteGrd(c.name, SmallGrid()));
        ASSERT_TRUE(grid->CellsLoaded);
        ASSERT_TRUE(grid->SaveXYZ(TestFolder() + "listing.xyz"));
        const std::string text = ReadTestFile(TestFolder() + "listing.xyz");
        EXPECT_EQ(text.substr(0, text.find("\r\n")), c.header);
    }
}

// A pipe under a grid's name would block the read until some program writes to it, and a
// folder used to read as a missing file, without a word. Each is refused at once, in one
// message that names the file and says why; the draw the main window calls reads the same.
TEST(GridFiles, WhatIsNoRegularFileIsRefusedNamingItWithoutWaiting) {
    const std::string folder = TestFolder();
    const std::string ersHeader =
        "DatasetHeader Begin\n\tRasterInfo Begin\n\t\tNrOfLines = "
        "1\n\t\tNrOfCellsPerLine = 1\n\tRasterInfo End\n"
        "DatasetHeader End\n";
    const auto pipe = [](const std::string& path) {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    };
    const auto dir = [](const std::string& path) {
        EXPECT_EQ(::mkdir(path.c_str(), 0700), 0);
        return path;
    };
    struct Case {
        const char* what;
        std::string read;   // the grid's name
        std::string named;  // the file the message names
        const char* reason;
    };
    const Case cases[] = {
        {"pipe named .grd", pipe(folder + "a.grd"), folder + "a.grd",
         "not a regular file (a pipe)"},
        {"folder named .grd", dir(folder + "dir.grd"), folder + "dir.grd",
         "not a regular file (a folder)"},
        {"pipe named .ers", pipe(folder + "p.ers"), folder + "p.ers",
         "not a regular file (a pipe)"},
        {"folder named .ers", dir(folder + "dir.ers"), folder + "dir.ers",
         "not a regular file (a folder)"},
        {".ers whose data file is a pipe", WriteTestFile("d.ers", ersHeader), pipe(folder + "d"),
         "not a regular file (a pipe)"},
    };
    for (const bool draw : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (draw ? ", drawn" : ", read"));
            TestUi().Expect(UiKind::MessageBox, c.named);
            GridDataDB grid(nullptr);
            grid.SetFileName(c.read);
            if (draw)
                grid.LoadAndDraw();
            else
                EXPECT_FALSE(grid.ReadGrid(c.read));
            EXPECT_FALSE(grid.CellsLoaded);
            ASSERT_EQ(TestUi().Log().size(), 1u);
            EXPECT_EQ(TestUi().Log()[0].text, std::string(GridDataDB::FileOperationMessage) + "\n" +
                                                  c.named + ": " + c.reason);
            EXPECT_EQ(TestUi().Log()[0].caption, GridDataDB::FileErrorCaption);
            TestUi().VerifyAndReset();
        }
    }
}

// Every real grid that reads, saved as .grd and as XYZ and read back: the .grd gives each cell
// as the same float, each null as a null and the same placing; the XYZ listing gives each
// valid cell, in stored order, at its centre to the decimals written and as the same float.
TEST(GridFiles, RealGridsReadBackFromGrdAndXyz) {
    const char* const files[] = {"ers/MagneticSmall.ers", "ers/ermapper32_test.ers",
                                 "ers/ers_dem.ers", "ers/srtm.ers", "grd/om_float.grd"};
    int n = 0;
    for (const char* file : files) {
        SCOPED_TRACE(file);
        auto grid = Read(RealDataPath(file));
        ASSERT_TRUE(grid->CellsLoaded);
        const GridHeader& h = grid->Header;
        const std::string grd = TestFolder() + "saved" + std::to_string(++n) + ".grd";
        ASSERT_TRUE(grid->SaveGrid(grd, false, true));
        auto back = Read(grd);
        ASSERT_TRUE(back->CellsLoaded);
        const GridHeader& b = back->Header;
        ASSERT_EQ(b.cellsPerLine, h.cellsPerLine);
        ASSERT_EQ(b.NoLines, h.NoLines);
        EXPECT_EQ(b.xCellSize, h.xCellSize);
        EXPECT_EQ(b.yCellSize, h.yCellSize);
        EXPECT_EQ(b.XOrigin, h.XOrigin);
        EXPECT_EQ(b.YOrigin, h.YOrigin);
        EXPECT_EQ(b.StorageType, h.StorageType);
        int differing = 0;
        for (int r = 0; r < h.NoLines; ++r) {
            EXPECT_EQ(back->RowNorth(r), grid->RowNorth(r));
            for (int c = 0; c < h.cellsPerLine; ++c) {
                const float v = grid->Value(c, r);
                const float w = back->Value(c, r);
                const bool same =
                    grid->IsValidCell(v) ? back->IsValidCell(w) && w == v : !back->IsValidCell(w);
                if (!same && differing++ < 5)
                    ADD_FAILURE() << "cell " << c << "," << r << ": " << v << " read back as " << w;
            }
        }
        for (int c = 0; c < h.cellsPerLine; ++c)
            EXPECT_EQ(back->ColumnEast(c), grid->ColumnEast(c));

        const std::string xyz = TestFolder() + "saved" + std::to_string(n) + ".xyz";
        ASSERT_TRUE(grid->SaveXYZ(xyz));
        std::istringstream listing(ReadTestFile(xyz));
        std::string line;
        std::getline(listing, line);
        EXPECT_EQ(line, "East,North," + grid->FileRef.BaseName + "\r");
        for (int r = 0; r < h.NoLines; ++r) {
            for (int c = 0; c < h.cellsPerLine; ++c) {
                const float v = grid->Value(c, r);
                if (!grid->IsValidCell(v))
                    continue;
                ASSERT_TRUE(std::getline(listing, line)) << "cell " << c << "," << r;
                double east = 0;
                double north = 0;
                char value[64] = {};
                ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%63[^\r]", &east, &north, value), 3)
                    << line;
                // Coordinates are written to a tenth of a cell or finer; half a unit of their
                // last decimal is what the text can hold.
                const std::size_t point = line.find('.');
                const std::size_t decimals = line.find(',') - point - 1;
                const double half = 0.5 * std::pow(10.0, -static_cast<double>(decimals)) * 1.0001;
                if (std::fabs(east - grid->ColumnEast(c)) > half ||
                    std::fabs(north - grid->RowNorth(r)) > half ||
                    std::strtof(value, nullptr) != v) {
                    if (differing++ < 5)
                        ADD_FAILURE()
                            << "cell " << c << "," << r << " (" << grid->ColumnEast(c) << ", "
                            << grid->RowNorth(r) << ", " << v << ") listed as " << line;
                }
            }
        }
        EXPECT_FALSE(std::getline(listing, line)) << line;
        EXPECT_EQ(differing, 0);
    }
}
