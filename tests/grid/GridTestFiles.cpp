/*
 * Builds test inputs for the grid tests. GrdBytes lays a GrdFixture out as a binary grid: a
 * 512-byte header with fields at fixed offsets, then one 4-byte slot per cell. WriteGrd saves
 * those bytes as a test file, and PatternGrid makes fixtures with nulls and negative zeros spread
 * through them. ExpectRefused reads each case's grid expecting refusal, WriteRampColourFile writes
 * colour files whose entries are told apart by colour, and DrawFlatGrid fills and draws a grid in
 * memory.
 */
#include "GridTestFiles.h"

#include <cstring>

#include <gtest/gtest.h>

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"

namespace {

// Copies the value's bytes in host byte order, so the caller must size bytes so that at plus
// sizeof value fits.
template <class T>
void Put(std::string& bytes, std::size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

}  // namespace

std::string GrdBytes(const GrdFixture& g) {
    // For 16 cells this is 512 + 64 = 576 bytes; header bytes that no Put writes stay zero.
    std::string bytes(512 + 4 * g.cells.size(), '\0');
    Put(bytes, 0, g.cellStorage);
    Put(bytes, 4, g.dataType);
    Put(bytes, 8, g.cellsPerLine);
    Put(bytes, 12, g.NoLines);
    Put(bytes, 16, g.StorageType);
    Put(bytes, 20, g.xCellSize);
    Put(bytes, 28, g.yCellSize);
    Put(bytes, 36, g.XOrigin);
    Put(bytes, 44, g.YOrigin);
    Put(bytes, 160, g.ReadMinVal);
    Put(bytes, 164, g.ReadMaxVal);
    for (std::size_t i = 0; i < g.cells.size(); ++i)
        Put(bytes, 512 + 4 * i, g.cells[i]);
    return bytes;
}

std::string WriteGrd(const std::string& name, const GrdFixture& grid) {
    return WriteTestFile(name, GrdBytes(grid));
}

// Each case must leave exactly one "File Error" box; the logged texts come back in case order, and
// VerifyAndReset empties the log so the next case starts clean.
std::vector<std::string> ExpectRefused(const std::vector<RefusedGrid>& cases) {
    std::vector<std::string> texts;
    for (const RefusedGrid& c : cases) {
        SCOPED_TRACE(c.name);
        TestUi().Expect(UiKind::MessageBox, "Cannot read the grid " + c.path + ": " + c.message);
        GridDataDB grid(nullptr);
        grid.SetFileName(c.path);
        EXPECT_FALSE(grid.ReadGrid(c.path));
        EXPECT_EQ(grid.Cells, nullptr);
        EXPECT_EQ(TestUi().Log().size(), 1u);
        if (!TestUi().Log().empty()) {
            EXPECT_EQ(TestUi().Log().back().caption, "File Error");
            texts.push_back(TestUi().Log().back().text);
        }
        TestUi().VerifyAndReset();
    }
    return texts;
}

std::string WriteRampColourFile(int entries) {
    constexpr int kChannelUnit = 256;  // 16-bit channels: 8-bit value v is v * 256
    std::string rows;
    // Red is i mod 256 and green is i / 256, so entries up to 65536 each differ; entry 300, for
    // example, is red 44 * 256 and green 256.
    for (int i = 0; i < entries; ++i)
        rows += std::to_string(i) + "," + std::to_string((i % 256) * kChannelUnit) + "," +
                std::to_string((i / 256) * kChannelUnit) + ",0\n";
    return WriteTestFile("ramp" + std::to_string(entries) + ".lut", rows);
}

GrdFixture PatternGrid(int columns, int rows, int storageType) {
    GrdFixture grid;
    grid.cellsPerLine = columns;
    grid.NoLines = rows;
    grid.StorageType = storageType;
    grid.yCellSize = storageType == -2 ? -10 : 10;
    // A cell where (7c + 13r) mod 29 is 0 is a null, as cell (0,0) is; other diagonal cells hold
    // -0.0, and the rest lie in -40..212.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid.cells.push_back((c * 7 + r * 13) % 29 == 0 ? -1e32f
                                 : c == r
                                     ? -0.0f
                                     : static_cast<float>((c * 131 + r * 71) % 1009) * 0.25f - 40);
    return grid;
}

void DrawFlatGrid(GridDataDB& grid, int columns, int rows, int zoom) {
    GridHeader& h = grid.Header;
    h.cellsPerLine = columns;
    h.NoLines = rows;
    h.StorageType = 1;
    h.xCellSize = 10;
    h.yCellSize = 10;
    h.XOrigin = 1000;
    h.YOrigin = 2000;
    grid.Cells.reset(new float[static_cast<std::size_t>(columns) * rows]);
    grid.CellsLoaded = true;
    grid.Fill(5);
    grid.Zoom = zoom;
    grid.CalcRanges();
    grid.DispMinVal = 0;
    grid.DispMaxVal = 10;
    grid.CalcValid = true;
    grid.DrawImage(false);
}
