/*
 * Checks how GridDataDB reads .ers headers and their raw data files: real samples, generated grids
 * in both byte orders, line-interleaved bands, bad or incomplete headers, the DataFile key and
 * degrees:minutes:seconds registrations. Each test writes a header built by Header and a data file
 * built by Raw, reads it through Read, and compares cells, ranges and extents with values worked
 * out by hand. Summarise gives counts and a mean for the real samples. Refusals are checked
 * through the scripted UI: the expected message is registered before the read and verified after
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "GridTestFiles.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/PrintfC.h"
#include "grid/GridDataDB.h"

namespace {

// Gives the grid the path as its file name as well as reading it. ReadGrid's result is dropped, so
// callers judge success by CellsLoaded.
std::unique_ptr<GridDataDB> Read(const std::string& path) {
    auto grid = std::make_unique<GridDataDB>(nullptr);
    grid->SetFileName(path);
    grid->ReadGrid(path);
    return grid;
}

// valid and nulls together count every cell; mean covers the valid cells only.
struct Summary {
    int valid = 0;
    int nulls = 0;
    double mean = 0;
};

// Walks rows up to NoLines and columns up to cellsPerLine, calling Value with the column first.
// Each cell that IsValidCell rejects counts as a null and stays out of the sum.
Summary Summarise(const GridDataDB& grid) {
    Summary s;
    double sum = 0;
    for (int r = 0; r < grid.Header.NoLines; ++r)
        for (int c = 0; c < grid.Header.cellsPerLine; ++c) {
            const float v = grid.Value(c, r);
            if (grid.IsValidCell(v)) {
                ++s.valid;
                sum += v;
            } else {
                ++s.nulls;
            }
        }
    // A grid with no valid cell gets a mean of 0 rather than a division by zero.
    s.mean = s.valid ? sum / s.valid : 0;
    return s;
}

// extra goes before the RasterInfo block, at DatasetHeader level, where keys such as ByteOrder,
// HeaderOffset and DataFile sit. Both strings must bring their own tabs and newlines.
std::string Header(const std::string& rasterInfo, const std::string& extra = "") {
    return "DatasetHeader Begin\n\tDataSetType\t= ERStorage\n" + extra + "\tRasterInfo Begin\n" +
           rasterInfo + "\tRasterInfo End\nDatasetHeader End\n";
}

// Lays the values end to end. Each value keeps the host's byte order unless bigEndian is set, in
// which case its bytes are reversed; that yields big-endian on a little-endian host.
template <class T>
std::string Raw(const std::vector<T>& values, bool bigEndian) {
    std::string bytes(values.size() * sizeof(T), '\0');
    for (std::size_t i = 0; i < values.size(); ++i) {
        // memcpy moves each value into the char buffer whatever its alignment.
        char* at = bytes.data() + i * sizeof(T);
        std::memcpy(at, &values[i], sizeof(T));
        if (bigEndian)
            std::reverse(at, at + sizeof(T));
    }
    return bytes;
}

}  // namespace

// The expected counts, ranges and corners are facts of the sample files; their means and ranges
// are rounded, hence the tolerances below.
TEST(GridErs, RealSamplesReadRight) {
    struct Case {
        const char* name;
        int columns, rows;
        int valid, nulls;
        float min, max;
        double mean;
        double cornerEast, cornerNorth;  // north-west corner of the grid
    };
    const Case cases[] = {
        // Float32 little-endian, geographic registration by Longitude/Latitude.
        {"ers/MagneticSmall.ers", 13, 13, 169, 0, -658.558f, 3316.38f, 273.497, 139.999604444,
         -20.000240444},
        // No HeaderOffset key; geographic values under Eastings/Northings.
        {"ers/ermapper32_test.ers", 20, 15, 300, 0, -608.896f, -31.8258f, -196.604, 150.952243837,
         -33.188010556},
        // Big-endian float32 at offset 512, D:M:S registration, a null area.
        {"ers/ers_dem.ers", 30, 36, 183, 897, 0.0f, 139.9999f, 49.013, 143.59625, -39.38125},
        // Big-endian 16-bit integers, registration cell (1, 1), no HeaderOffset.
        {"ers/srtm.ers", 12, 10, 120, 0, -4315.0f, -3744.0f, -4020.25, -180 - 0.00833333,
         -60 + 0.00833333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = Read(RealDataPath(c.name));
        // ASSERT returns from the whole test, so one sample that fails to load hides the samples
        // after it.
        ASSERT_TRUE(grid->CellsLoaded);
        EXPECT_EQ(grid->Header.cellsPerLine, c.columns);
        EXPECT_EQ(grid->Header.NoLines, c.rows);
        // Every sample reads with storage type -2 and a negative y step, so stored row 0 is the
        // northern row.
        EXPECT_EQ(grid->Header.StorageType, -2);
        EXPECT_LT(grid->Header.yCellSize, 0);
        const Summary s = Summarise(*grid);
        EXPECT_EQ(s.valid, c.valid);
        EXPECT_EQ(s.nulls, c.nulls);
        EXPECT_NEAR(s.mean, c.mean, 1e-3);
        EXPECT_NEAR(grid->CalcMinVal, c.min, 0.01);  // the facts are rounded
        EXPECT_NEAR(grid->CalcMaxVal, c.max, 0.01);
        // The header range and the display range must both equal the range scanned from the cells.
        EXPECT_EQ(grid->Header.ReadMinVal, grid->CalcMinVal);
        EXPECT_EQ(grid->DispMaxVal, grid->CalcMaxVal);
        // MinEast and MaxNorth are the north-west corner. For srtm that corner is 0.00833333 west
        // and north of -180, -60.
        EXPECT_NEAR(grid->ImageExtent.MinEast, c.cornerEast, 1e-9);
        EXPECT_NEAR(grid->ImageExtent.MaxNorth, c.cornerNorth, 1e-9);
    }
    // One cell value and the cell size are pinned for a single sample as well.
    auto magnetic = Read(RealDataPath("ers/MagneticSmall.ers"));
    EXPECT_FLOAT_EQ(magnetic->Value(0, 0), 363.55478f);
    EXPECT_DOUBLE_EQ(magnetic->Header.xCellSize, 0.0769230461538);
}

// Large grids are read by several threads, each converting or swapping whole chunks of
// rows: every cell lands where it belongs and the range is that of all cells, for float
// cells in the other byte order, 16-bit cells in large chunks and two bands row by row.
TEST(GridErs, LargeGridsReadOnSeveralThreadsCellForCell) {
    constexpr int kColumns = 3001;
    constexpr int kRows = 1503;
    // Values stay within -15000..15010, so int16 and float hold them exactly. For example,
    // value(0, 0) is -15000 and value(1, 0) is 7 - 15000 = -14993.
    const auto value = [](int c, int r) { return (c * 7 + r * 31) % 30011 - 15000; };
    const struct {
        const char* name;
        const char* cellType;
        const char* byteOrder;
        int bands;
    } cases[] = {
        {"swapped", "IEEE4ByteReal", "MSBFirst", 1},
        {"short", "Signed16BitInteger", "LSBFirst", 1},
        {"banded", "Signed16BitInteger", "MSBFirst", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool bigEndian = std::string(c.byteOrder) == "MSBFirst";
        std::string raw;
        // Each row is written band by band, interleaved by line. Every band after the first holds
        // 77, so a cell taken from the wrong band counts as wrong below.
        for (int r = 0; r < kRows; ++r) {
            for (int band = 0; band < c.bands; ++band) {
                std::vector<int> row(kColumns);
                for (int col = 0; col < kColumns; ++col)
                    row[static_cast<std::size_t>(col)] = band == 0 ? value(col, r) : 77;
                // The int rows convert exactly to either cell type because of the range above.
                if (std::string(c.cellType) == "IEEE4ByteReal")
                    raw += Raw(std::vector<float>(row.begin(), row.end()), bigEndian);
                else
                    raw += Raw(std::vector<std::int16_t>(row.begin(), row.end()), bigEndian);
            }
        }
        // The data file is the header's name without ".ers", the name the reader looks for when
        // the header has no DataFile key.
        WriteTestFile(std::string(c.name), raw);
        // The header gives no cell sizes or registration, so the grid is measured in cells (see
        // the test on missing cell sizes).
        WriteTestFile(std::string(c.name) + ".ers",
                      Header(std::string("\t\tCellType\t= ") + c.cellType +
                                 "\n\t\tNrOfLines\t= " + std::to_string(kRows) +
                                 "\n\t\tNrOfCellsPerLine\t= " + std::to_string(kColumns) +
                                 "\n\t\tNrOfBands\t= " + std::to_string(c.bands) + "\n",
                             std::string("\tByteOrder\t= ") + c.byteOrder + "\n"));
        auto grid = Read(TestFolder() + c.name + ".ers");
        ASSERT_TRUE(grid->CellsLoaded);
        // low and high start from a real cell, so the range needs no sentinel values.
        int low = value(0, 0);
        int high = low;
        int wrong = 0;
        for (int r = 0; r < kRows; ++r)
            for (int col = 0; col < kColumns; ++col) {
                // Mismatches are counted rather than asserted one by one, which keeps a failure
                // over the 3001 x 1503 = 4510503 cells to a single line.
                wrong += grid->Value(col, r) != static_cast<float>(value(col, r)) ? 1 : 0;
                low = std::min(low, value(col, r));
                high = std::max(high, value(col, r));
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(grid->CalcMinVal, static_cast<float>(low));
        EXPECT_EQ(grid->CalcMaxVal, static_cast<float>(high));
    }
}

TEST(GridErs, FractionsBandsAndIntegerCells) {
    // Two bands interleaved by line, 16-bit little-endian integers, no HeaderOffset:
    // only band 1 is read.
    WriteTestFile("bands.ers", Header("\t\tCellType\t= Signed16BitInteger\n"
                                      "\t\tNrOfLines\t= 2\n\t\tNrOfCellsPerLine\t= 3\n"
                                      "\t\tNrOfBands\t= 2\n\t\tNullCellValue\t= -32768\n"
                                      "\t\tCellInfo Begin\n\t\t\tXdimension\t= 12.5\n"
                                      "\t\t\tYdimension\t= 12.5\n\t\tCellInfo End\n"
                                      "\t\tRegistrationCoord Begin\n\t\t\tEastings\t= 320000.75\n"
                                      "\t\t\tNorthings\t= 6100000\n\t\tRegistrationCoord End\n",
                                      "\tByteOrder\t= LSBFirst\n"));
    // Row 0 is band 1's 1, 2, -32768 followed by band 2's three 90s; row 1 is 4, 5, 6 followed by
    // three 90s. A maximum of 6 rather than 90 shows band 2 was skipped.
    WriteTestFile("bands",
                  Raw<std::int16_t>({1, 2, -32768, 90, 90, 90, 4, 5, 6, 90, 90, 90}, false));
    auto grid = Read(TestFolder() + "bands.ers");
    ASSERT_TRUE(grid->CellsLoaded);
    EXPECT_EQ(grid->Value(1, 0), 2.0f);
    // -32768 matches NullCellValue, so cell (2, 0) reads as invalid.
    EXPECT_FALSE(grid->IsValidCell(grid->Value(2, 0)));
    EXPECT_EQ(grid->Value(0, 1), 4.0f);
    EXPECT_EQ(grid->CalcMaxVal, 6.0f);
    EXPECT_EQ(grid->Header.cellStorage, 1);
    EXPECT_DOUBLE_EQ(grid->Header.xCellSize, 12.5);
    // The registration point is the grid's north-west corner, and the origin is the centre of the
    // first cell, half of 12.5 east and south of it.
    EXPECT_DOUBLE_EQ(grid->Header.XOrigin, 320000.75 + 6.25);
    EXPECT_DOUBLE_EQ(grid->Header.YOrigin, 6100000 - 6.25);
    // Two rows of 12.5 put the south edge 25 below the registration northing.
    EXPECT_DOUBLE_EQ(grid->ImageExtent.MinNorth, 6100000 - 25);
    // The top row is the northern one: stored row 0 is found at the northern edge.
    EXPECT_EQ(grid->NorthRow(6099999), 0);
}

TEST(GridErs, BigEndianFloatsAtAnOffset) {
    WriteTestFile("msb.ers", Header("\t\tCellType\t= IEEE4ByteReal\n\t\tNrOfLines\t= 1\n"
                                    "\t\tNrOfCellsPerLine\t= 2\n\t\tXdimension = 1\n"
                                    "\t\tYdimension = 1\n",
                                    "\tByteOrder\t= MSBFirst\n\tHeaderOffset = 8\n"));
    // HeaderOffset 8 skips the eight filler bytes, so the first float read is 1.5.
    WriteTestFile("msb", std::string(8, 'h') + Raw<float>({1.5f, -2.25f}, true));
    auto grid = Read(TestFolder() + "msb.ers");
    ASSERT_TRUE(grid->CellsLoaded);
    EXPECT_EQ(grid->Value(0, 0), 1.5f);
    EXPECT_EQ(grid->Value(1, 0), -2.25f);
}

TEST(GridErs, BadHeadersAreRefused) {
    struct Case {
        const char* name;
        std::string rasterInfo;
        std::string extra;
        std::size_t dataBytes;
        const char* message;  // "" when refused silently
    };
    // Two by two cells with no CellType need 16 bytes, as the "too short" and "past the data"
    // messages show: 15 bytes is one short, and an offset of 4 raises the need to 20.
    const std::string shape =
        "\t\tNrOfLines\t= 2\n\t\tNrOfCellsPerLine\t= 2\n"
        "\t\tXdimension\t= 1\n\t\tYdimension\t= 1\n";
    const Case cases[] = {
        {"no line count", "\t\tNrOfCellsPerLine\t= 2\n", "", 16, "NrOfCellsPerLine and NrOfLines"},
        {"zero lines", "\t\tNrOfLines\t= 0\n\t\tNrOfCellsPerLine\t= 2\n", "", 16, "0 lines"},
        {"unknown cell type", shape + "\t\tCellType\t= Complex8ByteReal\n", "", 16,
         "cell type Complex8ByteReal"},
        {"bad offset", shape, "\tHeaderOffset = -4\n", 16, "HeaderOffset"},
        {"data too short", shape, "", 15, "holds 15 bytes where the header promises 16"},
        {"offset past the data", shape, "\tHeaderOffset = 4\n", 16, "promises 20"},
        {"byte count beyond 63 bits",
         "\t\tNrOfLines\t= 2000000000\n\t\tNrOfCellsPerLine\t= 2000000000\n"
         "\t\tNrOfBands\t= 4\n\t\tCellType\t= IEEE8ByteReal\n\t\tXdimension\t= 1\n"
         "\t\tYdimension\t= 1\n",
         "", 16, "more data than any file holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same two file names are rewritten for each case.
        WriteTestFile("bad.ers", Header(c.rasterInfo, c.extra));
        WriteTestFile("bad", std::string(c.dataBytes, '\0'));
        // The expected message is registered before the read; VerifyAndReset checks it arrived and
        // clears the log for the next case.
        TestUi().Expect(UiKind::MessageBox, c.message);
        auto grid = Read(TestFolder() + "bad.ers");
        EXPECT_FALSE(grid->CellsLoaded);
        // The log must be non-empty before back() is taken.
        ASSERT_FALSE(TestUi().Log().empty());
        EXPECT_EQ(TestUi().Log().back().caption, "File Error");
        TestUi().VerifyAndReset();
    }
}

// The header's DataFile key names the data file; a header naming "x.ecw" was once told
// its data file "<header name>" was missing.
TEST(GridErs, TheDataFileKeyNamesTheCells) {
    const std::string raster =
        "\t\tNrOfLines\t= 1\n\t\tNrOfCellsPerLine\t= 2\n"
        "\t\tCellInfo Begin\n\t\t\tXdimension\t= 1\n\t\t\tYdimension\t= 1\n"
        "\t\tCellInfo End\n";
    // Two floats, 4.5 and 7.25, in little-endian order. The header's one line of two cells reads
    // them.
    WriteTestFile("cells.raw", Raw<float>({4.5f, 7.25f}, false));
    // Folders in the name are dropped: only a file beside the header is read.
    for (const char* named : {"cells.raw", "\"elsewhere/cells.raw\""}) {
        SCOPED_TRACE(named);
        // WriteTestFile returns the written path, so the header can be read straight from it.
        const std::string path = WriteTestFile(
            "named.ers", Header(raster, std::string("\tDataFile\t= ") + named + "\n"));
        auto grid = Read(path);
        ASSERT_TRUE(grid->CellsLoaded);
        EXPECT_FLOAT_EQ(grid->Value(1, 0), 7.25f);
    }
    WriteTestFile("compressed.ecw", "not raw cells");
    // ExpectRefused takes a name, a header path and a message part for each case.
    ExpectRefused({
        {"compressed",
         WriteTestFile("ecw.ers", Header(raster, "\tDataFile = \"compressed.ecw\"\n")),
         "its cells are in " + TestFolder() +
             "compressed.ecw, an ECW-compressed file, which "
             "this program does not read."},
        {"named file missing", WriteTestFile("gone.ers", Header(raster, "\tDataFile = gone.raw\n")),
         "its data file " + TestFolder() + "gone.raw is missing."},
        {"no name", WriteTestFile("dots.ers", Header(raster, "\tDataFile = ../..\n")),
         "its DataFile \"../..\" names no file."},
    });
}

// A header without its data file used to read as not loaded without a word; one with a
// cell size of zero loaded with extents of zero, and a huge one with infinite extents.
TEST(GridErs, MissingDataFilesAndUnusableCellSizesAreReported) {
    const std::string shape = "\t\tNrOfLines\t= 2\n\t\tNrOfCellsPerLine\t= 2\n";
    // Writes 16 zero bytes, enough for the 2 x 2 float cells, and returns the header's path.
    const auto written = [&](const std::string& name, const std::string& cells) {
        WriteTestFile(name, std::string(16, '\0'));
        return WriteTestFile(name + ".ers", Header(shape + cells));
    };
    // The "huge" message shows the origin half a cell in from the corner (0.5, -5e+307). Two rows
    // of 1e308 then take the south edge past the largest double, about 1.8e308.
    ExpectRefused({
        {"no data file", FixturePath("fuzz/ers/no_data_file/e.ers"),
         "its data file " + FixturePath("fuzz/ers/no_data_file/e") + " is missing."},
        {"zero Xdimension", written("zero", "\t\tXdimension = 0\n\t\tYdimension = 25\n"),
         "its Xdimension \"0\" is no positive, finite cell size."},
        {"negative Ydimension", written("neg", "\t\tXdimension = 5\n\t\tYdimension = -5\n"),
         "its Ydimension \"-5\" is no positive, finite cell size."},
        {"Xdimension no number", written("word", "\t\tXdimension = wide\n\t\tYdimension = 1\n"),
         "its Xdimension \"wide\" is no positive, finite cell size."},
        {"Ydimension past any extent",
         written("huge", "\t\tXdimension = 1\n\t\tYdimension = 1e308\n"),
         "its cells (2 x 2 of 1 by -1e+308 from 0.5, -5e+307) give no usable extent."},
    });
}

// Real headers without a CellInfo or RegistrationCoord block were refused for want of a
// cell size: such a grid is measured in cells, one unit each, from a corner at 0, 0. A
// size the header does give is kept, and one it gives wrong is still refused (above).
TEST(GridErs, MissingCellSizesAndRegistrationMeasureTheGridInCells) {
    struct Case {
        const char* name;
        std::string path;
        double dx, dy, west, north;
    };
    const std::string shape = "\t\tNrOfLines\t= 2\n\t\tNrOfCellsPerLine\t= 2\n";
    // The data holds 1, 2, 3, 4, filling the 2 x 2 grid row by row.
    const auto written = [&](const std::string& name, const std::string& more) {
        WriteTestFile(name, Raw<float>({1, 2, 3, 4}, false));
        return WriteTestFile(name + ".ers", Header(shape + more));
    };
    const Case cases[] = {
        {"neither block", FixturePath("fuzz/ers/no_dimensions/e.ers"), 1, 1, 0, 0},
        {"no Ydimension", written("noy", "\t\tXdimension = 25\n"), 25, 1, 0, 0},
        {"cell sizes without registration",
         written("noreg",
                 "\t\tCellInfo Begin\n\t\t\tXdimension = 5\n\t\t\tYdimension = 2\n"
                 "\t\tCellInfo End\n"),
         5, 2, 0, 0},
        {"registration without cell sizes",
         written("nocell",
                 "\t\tRegistrationCoord Begin\n\t\t\tEastings = 300\n"
                 "\t\t\tNorthings = 7000\n\t\tRegistrationCoord End\n"),
         1, 1, 300, 7000},
    };
    // Without a RegistrationCoord block the corner is 0, 0. Without a dimension the step is 1, and
    // yCellSize stays negative either way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = Read(c.path);
        ASSERT_TRUE(grid->CellsLoaded);
        EXPECT_DOUBLE_EQ(grid->Header.xCellSize, c.dx);
        EXPECT_DOUBLE_EQ(grid->Header.yCellSize, -c.dy);
        EXPECT_DOUBLE_EQ(grid->ImageExtent.MinEast, c.west);
        EXPECT_DOUBLE_EQ(grid->ImageExtent.MaxNorth, c.north);
        EXPECT_DOUBLE_EQ(grid->ImageExtent.MaxEast, c.west + 2 * c.dx);
        EXPECT_DOUBLE_EQ(grid->ImageExtent.MinNorth, c.north - 2 * c.dy);
    }
    // The noreg file from the cases is read again; cell (1, 1) is the fourth stored float.
    EXPECT_EQ(Read(TestFolder() + "noreg.ers")->Value(1, 1), 4.0f);
}

// Degrees:minutes:seconds registrations against the origin GDAL 3.6 gives for the same
// header (gdalinfo): the degrees' sign is the value's, later parts add with their own signs.
// A Swiss grid in metres written in this form was placed at -642302 east when every part's
// magnitude was added and any "-" negated the whole.
TEST(GridErs, DegreesMinutesSecondsPlaceTheGridAsGdalDoes) {
    struct Case {
        const char* name;
        const char* longitude;
        const char* latitude;
        double cell;
        double west, north;  // GDAL's origin
    };
    // The degrees give the sign and the later parts add with their own signs to the magnitude. For
    // example, 143:35:46.5 is 143 + 35/60 + 46.5/3600 = 143.59625. -10:-30:0 is -(10 - 0.5) =
    // -9.5. In metres, 1098691/60 and 65921460/3600 are both 18311.5167, so they cancel and leave
    // 605679.
    const Case cases[] = {
        {"metres in parts", "605679:1098691:-65921460.000000000", "108524:0:0", 100, 605679,
         108524},
        {"plain and negative", "143:35:46.500000000", "-39:22:52.500000108", 0.025, 143.59625,
         -39.38125000003},
        {"negative whole degrees", "-180:00:00", "-33:30:00", 0.01, -180, -33.5},
        {"a negative minute", "10:-30:0", "-10:-30:0", 0.01, 9.5, -9.5},
        {"a negative second", "10:30:-1800", "-10:30:-1800", 0.01, 10, -10},
        // Here GDAL reads +0.5 and +0.01, its test for a negative degree missing "-0".
        {"negative zero degrees", "-0:30:00", "-0:0:36", 0.01, -0.5, -0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // %g writes the cell size in its shortest form, such as 0.025 or 100, for both dimensions.
        const std::string cell = PrintfC("%g", c.cell);
        WriteTestFile("dms", Raw<float>({1, 2, 3, 4}, false));
        const std::string path = WriteTestFile(
            "dms.ers",
            Header("\t\tCellType\t= IEEE4ByteReal\n\t\tNrOfLines\t= 2\n"
                   "\t\tNrOfCellsPerLine\t= 2\n\t\tCellInfo Begin\n\t\t\tXdimension\t= " +
                       cell + "\n\t\t\tYdimension\t= " + cell +
                       "\n\t\tCellInfo End\n\t\tRegistrationCoord Begin\n"
                       "\t\t\tLongitude\t= " +
                       c.longitude + "\n\t\t\tLatitude\t= " + c.latitude +
                       "\n\t\tRegistrationCoord End\n",
                   "\tCoordinateSpace Begin\n\t\tCoordinateType\t= LATLONG\n"
                   "\tCoordinateSpace End\n"));
        auto grid = Read(path);
        ASSERT_TRUE(grid->CellsLoaded);
        // Here the Longitude and Latitude give the north-west corner itself, and two cells of
        // c.cell give the east edge.
        EXPECT_NEAR(grid->ImageExtent.MinEast, c.west, 1e-9);
        EXPECT_NEAR(grid->ImageExtent.MaxNorth, c.north, 1e-9);
        EXPECT_NEAR(grid->ImageExtent.MaxEast, c.west + 2 * c.cell, 1e-9);
    }
}
