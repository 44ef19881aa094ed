/*
 * Checks GridHistogram's defaults, its clearing and copying, and its loading of .hst level files.
 * HstBytes builds a file image in memory: a two-byte tag, the range as two little-endian floats,
 * then one little-endian 32-bit level per bin, padded with 'x' or cut to the size asked for. The
 * tests write that image with WriteTestFile and pass LoadHstFile either the path or a grid path
 * with the file beside it. A load either fills the range, the level table and both flags, or
 * refuses the file, leaves the object as it was and can give the reason in an optional string.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "TestEnvironment.h"
#include "grid/GridHistogram.h"

namespace {

// Writes value least significant byte first into the four chars starting at at, so 0x01020304
// becomes 04 03 02 01. The string must already reach at + 4, because operator[] does not grow it.
void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A .hst file: two leading bytes, the range, and level i = i; the floats sit at offsets 2
// and 6, off any 4-byte boundary.
std::string HstBytes(float min, float max, std::size_t size = GridHistogram::HstFileSize) {
    // The full-size image is built first so every offset below is in range. The size argument only
    // pads or trims at the end, so a size below HstFileSize cuts into the last levels.
    std::string bytes(GridHistogram::HstFileSize, '\0');
    bytes[0] = 'H';
    bytes[1] = 'S';
    std::uint32_t bits = 0;
    // memcpy carries the float's bit pattern over unchanged, so NaN and infinity reach the file
    // exactly.
    std::memcpy(&bits, &min, 4);
    PutLittleEndian(bytes, 2, bits);
    std::memcpy(&bits, &max, 4);
    PutLittleEndian(bytes, 6, bits);
    for (int i = 0; i < GridHistogram::Bins; ++i)
        PutLittleEndian(bytes, 10 + 4 * static_cast<std::size_t>(i), static_cast<std::uint32_t>(i));
    bytes.resize(size, 'x');
    return bytes;
}

// Guards against a pipe under a histogram's name, which would block the grid's loading.
TEST(GridHistogram, APipeIsRefusedWithoutWaiting) {
    // Opening a FIFO for reading blocks until a writer appears, so this test would hang if
    // LoadHstFile opened it as a plain file.
    const std::string path = TestFolder() + "pipe.hst";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    GridHistogram h;
    EXPECT_FALSE(h.LoadHstFile(path, ""));
    EXPECT_FALSE(h.Loaded);
    std::remove(path.c_str());
}

}  // namespace

TEST(GridHistogram, ConstructedAndCleared) {
    GridHistogram h;
    // A fresh histogram marks "no range" with a bottom above its top. The load tests below check
    // for the same state to see that a refused file left the range alone.
    EXPECT_GT(h.HistMinVal, h.HistMaxVal);
    EXPECT_FALSE(h.Loaded);
    EXPECT_FALSE(h.HstLoaded);
    EXPECT_EQ(h.LevelTable[4095], 0);
    h.LevelTable[5] = h.CountTable[5] = h.CumulativeTable[5] = 9;
    // ClearCounts zeroes the counts but keeps the levels. Clear resets the levels, the cumulative
    // counts and HstLoaded.
    h.ClearCounts();
    EXPECT_EQ(h.CountTable[5], 0);
    EXPECT_EQ(h.LevelTable[5], 9);
    h.HstLoaded = true;
    h.Clear();
    EXPECT_EQ(h.LevelTable[5], 0);
    EXPECT_EQ(h.CumulativeTable[5], 0);
    EXPECT_FALSE(h.HstLoaded);
}

TEST(GridHistogram, AssignLeavesTheTargetsOwnFlags) {
    GridHistogram source;
    source.HstFileName = "a.hst";
    source.Loaded = true;
    source.HistMinVal = -1;
    source.HistMaxVal = 2;
    source.LevelTable[7] = 70;
    source.LutName = "luGREY";
    source.HstLoaded = true;
    GridHistogram target;
    target.LutName = "mine";
    target.Invert = true;
    // Assign copies the tables, the range, the file name and Loaded, but keeps the target's
    // LutName, Invert and HstLoaded, so a copy never claims that its own .hst was read.
    target.Assign(source);
    EXPECT_EQ(target.LevelTable[7], 70);
    EXPECT_EQ(target.HistMaxVal, 2);
    EXPECT_TRUE(target.Loaded);
    EXPECT_EQ(target.LutName, "mine");
    EXPECT_TRUE(target.Invert);
    EXPECT_FALSE(target.HstLoaded);
}

TEST(GridHistogram, LoadsTheFileBesideTheGrid) {
    struct Case {
        const char* grid;
        const char* hst;
    } cases[] = {{"Mag.ers", "Mag.hst"},
                 {"Mag.GRD", "Mag.hst"},
                 {"survey.grd.d/Mag.grd", "survey.grd.d/Mag.hst"},
                 {"grd/TMI.grd", "grd/tmi.HST"}};
    // With no .hst name, LoadHstFile looks beside the grid for the grid's stem with an .hst
    // extension. This works for .ers and .grd grids and in any letter case of stem and extension
    // (TMI.grd finds tmi.HST). The path it finds is stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        const std::string grid = WriteTestFile(c.grid, "grid");
        const std::string hst = WriteTestFile(c.hst, HstBytes(-12.5f, 880.25f));
        GridHistogram h;
        EXPECT_TRUE(h.LoadHstFile("", grid));
        EXPECT_EQ(h.HstFileName, hst);
        EXPECT_EQ(h.HistMinVal, -12.5f);
        EXPECT_EQ(h.HistMaxVal, 880.25f);
        // The levels come back as HstBytes wrote them, level i at bin i.
        EXPECT_EQ(h.LevelTable[0], 0);
        EXPECT_EQ(h.LevelTable[1], 1);
        EXPECT_EQ(h.LevelTable[4095], 4095);
        EXPECT_TRUE(h.HstLoaded);
        EXPECT_TRUE(h.Loaded);
        std::remove(hst.c_str());
    }
}

TEST(GridHistogram, NamedFileAndLoadedFlag) {
    // 20000 bytes is more than HstFileSize, so bytes past the last level are accepted.
    const std::string hst = WriteTestFile("levels.hst", HstBytes(1, 2, 20000));
    GridHistogram h;
    EXPECT_TRUE(h.LoadHstFile(hst, ""));
    EXPECT_EQ(h.LevelTable[100], 100);
    // While Loaded is set nothing is read again.
    h.LevelTable[100] = -1;
    EXPECT_TRUE(h.LoadHstFile(hst, ""));
    EXPECT_EQ(h.LevelTable[100], -1);
}

TEST(GridHistogram, MissingOrShortFilesLoadNothing) {
    GridHistogram h;
    h.LevelTable[4000] = 77;
    // Neither the named file nor the grid exists.
    EXPECT_FALSE(h.LoadHstFile(TestFolder() + "none.hst", TestFolder() + "none.grd"));
    // A grid named otherwise has no .hst beside it.
    const std::string other = WriteTestFile("Mag.dat", "grid");
    WriteTestFile("Mag.hst", HstBytes(0, 1));
    EXPECT_FALSE(h.LoadHstFile("", other));

    const std::string grid = WriteTestFile("Short.grd", "grid");
    // One byte short cuts into the last level, which is enough for the file to be refused.
    WriteTestFile("Short.hst", HstBytes(5, 6, GridHistogram::HstFileSize - 1));
    EXPECT_FALSE(h.LoadHstFile("", grid));
    EXPECT_FALSE(h.Loaded);
    EXPECT_FALSE(h.HstLoaded);
    // A refused load leaves the tables, both flags and the empty range as they were.
    EXPECT_EQ(h.LevelTable[4000], 77);
    EXPECT_GT(h.HistMinVal, h.HistMaxVal);
}

// A range that is not finite with its bottom below its top, or levels that leave 0..4096
// or fall, used to be taken as they were and drew the picture in one colour.
TEST(GridHistogram, UnfitFilesAreRefusedAndChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Overwrites one bin's level in an otherwise fit file that has range 0..1 and level i at bin
    // i.
    const auto withLevel = [](int bin, std::int32_t level) {
        std::string bytes = HstBytes(0, 1);
        PutLittleEndian(bytes, 10 + 4 * static_cast<std::size_t>(bin),
                        static_cast<std::uint32_t>(level));
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;  // "" for a file that loads
    };
    const Case cases[] = {
        {"NaN bottom", HstBytes(nan, 1), "its range nan to 1 is no finite range"},
        {"infinite top", HstBytes(0, inf), "its range 0 to inf is no finite range"},
        {"empty range", HstBytes(5, 5), "its range 5 to 5 is no finite range"},
        {"reversed range", HstBytes(2, -2), "its range 2 to -2 is no finite range"},
        {"negative level", withLevel(0, -1), "its level -1 at bin 0 lies outside 0..4096."},
        {"level past the top", withLevel(4095, 4097), "its level 4097 at bin 4095 lies outside"},
        {"falling levels", withLevel(10, 3), "its levels fall from 9 to 3 at bin 10."},
        {"levels up to the top", withLevel(4095, 4096), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTestFile("unfit.hst", c.bytes);
        GridHistogram h;
        h.LevelTable[7] = 70;
        std::string refusal;
        // An empty message marks the one case that must load.
        const bool fit = *c.message == '\0';
        // The third argument receives the reason for a refusal and stays empty on success.
        EXPECT_EQ(h.LoadHstFile(path, "", &refusal), fit);
        EXPECT_EQ(h.HstLoaded, fit);
        if (fit) {
            EXPECT_EQ(refusal, "");
            // 4096 is the upper bound itself and is allowed in the last bin.
            EXPECT_EQ(h.LevelTable[4095], 4096);
            continue;
        }
        // rfind from position 0 checks the prefix, so the refusal must begin with the file's path.
        EXPECT_EQ(refusal.rfind("The histogram file " + path + " is not used: ", 0), 0u);
        EXPECT_NE(refusal.find(c.message), std::string::npos) << refusal;
        EXPECT_EQ(h.LevelTable[7], 70);
        EXPECT_GT(h.HistMinVal, h.HistMaxVal);
        // HstFileName stays empty, so a refused file is not remembered.
        EXPECT_EQ(h.HstFileName, "");
    }
}
