/*
 * Checks how FileGrid reads a mesh text file and writes the outlines of its cell planes. The file
 * gives the cell counts on its first line and the corner on its second, then the dx, dy and dz
 * widths in that order; the widths may spread over any number of lines, be separated by commas or
 * blanks, and use n*w to repeat w n times. Each test writes the text with WriteTestFile and builds
 * a FileGrid on that path. It then calls LoadMesh to fill meshInfo and, in the later tests,
 * SaveMeshLines to write a CSV that is read back and compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "foundation/CommonDefs.h"
#include "foundation/FileGrid.h"
#include "platform/core/FileSystem.h"

namespace {

using Widths = std::vector<double>;

TEST(Mesh, ReadsCountsCornerAndWidths) {
    struct Case {
        const char* name;
        const char* file;
        bool loads;
        Widths dx, dy, dz;
    };
    // In the repeats case 3*10 fills dx, 2*20 fills dy and 1*5 fills dz. Widths beyond the
    // nx+ny+nz needed are dropped, and a failed read keeps the widths it took, as the too-few case
    // shows with dz left empty.
    const Case cases[] = {
        {"repeats", "3,2,1\r\n0,0,100\r\n3*10,2*20,1*5\r\n", true, {10, 10, 10}, {20, 20}, {5}},
        {"widths over rows, blanks and commas",
         "2 1 1\r\n5,6,7\r\n10\r\n20\r\n30 40\r\n",
         true,
         {10, 20},
         {30},
         {40}},
        {"extra widths dropped", "1,1,1\r\n0,0,0\r\n1,2,3,4,5\r\n", true, {1}, {2}, {3}},
        {"too few widths", "2,2,2\r\n0,0,0\r\n1,2,3\r\n", false, {1, 2}, {3}, {}},
        {"zero, negative and text repeats add nothing",
         "1,1,1\r\n0,0,0\r\n0*5,-2*5,3*abc,x*2,abc,,1,2,3\r\n",
         true,
         {1},
         {2},
         {3}},
        {"a huge repeat adds only what is wanted",
         "2,1,1\r\n0,0,0\r\n1000000000*5\r\n",
         true,
         {5, 5},
         {5},
         {5}},
        {"a negative count fails", "-1,1,1\r\n0,0,0\r\n1,2,3\r\n", false, {}, {}, {}},
        {"no cells loads empty", "0,0,0\r\n1,2,3\r\n", true, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileGrid table(WriteTestFile("mesh.txt", c.file));
        EXPECT_EQ(table.LoadMesh(), c.loads);
        EXPECT_EQ(table.meshInfo.loaded, c.loads);
        // A failed load is compared only when it lists partial widths, so the negative-count case
        // leaves the lists unchecked.
        if (c.loads || !c.dx.empty()) {
            EXPECT_EQ(table.meshInfo.dx, c.dx);
            EXPECT_EQ(table.meshInfo.dy, c.dy);
            EXPECT_EQ(table.meshInfo.dz, c.dz);
        }
    }
}

// Counts are whole numbers: x and 2.5 both read as 0, so only nx is 1 and the single width 4
// completes the mesh; the corner line holds only 7, so the y and z corners take NullValue.
TEST(Mesh, MissingCountsReadZeroAndAMissingCornerReadsNull) {
    FileGrid table(WriteTestFile("mesh.txt", "1,x,2.5\r\n7\r\n4\r\n"));
    ASSERT_TRUE(table.LoadMesh());
    EXPECT_EQ(table.meshInfo.nx, 1);
    EXPECT_EQ(table.meshInfo.ny, 0);
    EXPECT_EQ(table.meshInfo.nz, 0);
    EXPECT_EQ(table.meshInfo.x0, 7.0f);
    EXPECT_EQ(table.meshInfo.y0, NullValue);
    EXPECT_EQ(table.meshInfo.z0, NullValue);
}

// A failed read must not leave its widths behind for the next one, or a mesh that failed
// once fails for the life of the table.
TEST(Mesh, AFailedReadThenAGoodOne) {
    // Three x cells plus one y and one z need five widths, but the file has four, so the first
    // load fails. Setting the first cell to 2 cuts the need to four, and the retry must start from
    // empty lists to end with dx {1, 2}.
    FileGrid table(WriteTestFile("mesh.txt", "3,1,1\r\n0,0,0\r\n1,2,3,4\r\n"));
    EXPECT_FALSE(table.LoadMesh());
    table.SetCell(0, 0, "2");
    ASSERT_TRUE(table.LoadMesh());
    EXPECT_EQ(table.meshInfo.dx, (Widths{1, 2}));
    EXPECT_EQ(table.meshInfo.dy, (Widths{3}));
    EXPECT_EQ(table.meshInfo.dz, (Widths{4}));
    // counter is expected to match the four widths the mesh takes.
    EXPECT_EQ(table.meshInfo.counter, 4);
    // Once loaded the mesh stays as read.
    table.SetCell(0, 0, "9");
    EXPECT_TRUE(table.LoadMesh());
    EXPECT_EQ(table.meshInfo.nx, 2);
}

TEST(Mesh, CellCornersSumWidthsAndStopAtTheFarEdge) {
    mesh m;
    m.x0 = 100;
    m.y0 = 200;
    m.z0 = 50;
    m.dx = {10, 20};
    m.dy = {5};
    m.dz = {2, 3};
    struct Case {
        int i, j, k;
        double x, y, z;
    };
    // x and y add the widths before index i or j to the corner, while z subtracts the dz widths:
    // (2,0,2) gives x 100+10+20 = 130 and z 50-2-3 = 45. An index past a list stops at the sum of
    // the whole list, and a negative one adds nothing.
    const Case cases[] = {
        {0, 0, 0, 100, 200, 50},    {1, 1, 1, 110, 205, 48},
        {2, 0, 2, 130, 200, 45},    {9, 9, 9, 130, 205, 45},  // past the lists: the far edges
        {-1, -1, -1, 100, 200, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.i << "," << c.j << "," << c.k);
        double x = 0, y = 0, z = 0;
        m.CellCorner(c.i, c.j, c.k, x, y, z);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(z, c.z);
        double px = 0, py = 0;
        // The two-coordinate overload must agree with the first two results of the
        // three-coordinate one.
        m.CellCorner(c.i, c.j, px, py);
        EXPECT_EQ(px, c.x);
        EXPECT_EQ(py, c.y);
    }
}

TEST(Mesh, LinesOfAOneCellMeshByteExact) {
    FileGrid table(WriteTestFile("mesh.txt", "1,1,1\r\n1000,2000,100\r\n10,20,5.5\r\n"));
    const std::string path = TestFolder() + "lines.csv";
    ASSERT_TRUE(table.SaveMeshLines(path));
    // One cell of 10 by 20 by 5.5 gives six closed outlines of five vertices, the last repeating
    // the first. Plane 1 holds the faces at x 1000 and 1010, Plane 2 those at y 2000 and 2020, and
    // Plane 3 those at z 100 and 94.5, which is 100 less 5.5. Line numbers the outlines 1 to 6,
    // values carry two decimals, and every line ends in CR LF.
    const std::string expected =
        "X,Y,Z,Line,Plane\r\n"
        "1000.00,2000.00,100.00,1,1\r\n"
        "1000.00,2020.00,100.00,1,1\r\n"
        "1000.00,2020.00,94.50,1,1\r\n"
        "1000.00,2000.00,94.50,1,1\r\n"
        "1000.00,2000.00,100.00,1,1\r\n"
        "1010.00,2000.00,100.00,2,1\r\n"
        "1010.00,2020.00,100.00,2,1\r\n"
        "1010.00,2020.00,94.50,2,1\r\n"
        "1010.00,2000.00,94.50,2,1\r\n"
        "1010.00,2000.00,100.00,2,1\r\n"
        "1000.00,2000.00,100.00,3,2\r\n"
        "1010.00,2000.00,100.00,3,2\r\n"
        "1010.00,2000.00,94.50,3,2\r\n"
        "1000.00,2000.00,94.50,3,2\r\n"
        "1000.00,2000.00,100.00,3,2\r\n"
        "1000.00,2020.00,100.00,4,2\r\n"
        "1010.00,2020.00,100.00,4,2\r\n"
        "1010.00,2020.00,94.50,4,2\r\n"
        "1000.00,2020.00,94.50,4,2\r\n"
        "1000.00,2020.00,100.00,4,2\r\n"
        "1000.00,2000.00,100.00,5,3\r\n"
        "1010.00,2000.00,100.00,5,3\r\n"
        "1010.00,2020.00,100.00,5,3\r\n"
        "1000.00,2020.00,100.00,5,3\r\n"
        "1000.00,2000.00,100.00,5,3\r\n"
        "1000.00,2000.00,94.50,6,3\r\n"
        "1010.00,2000.00,94.50,6,3\r\n"
        "1010.00,2020.00,94.50,6,3\r\n"
        "1000.00,2020.00,94.50,6,3\r\n"
        "1000.00,2000.00,94.50,6,3\r\n";
    EXPECT_EQ(ReadTestFile(path), expected);
}

// A float origin moved 7123456.78 to 7123457 and its running sums drifted further: at MGA
// northings the planes must keep the centimetres the mesh file gives.
TEST(Mesh, PlanesAtAnMgaOriginKeepTheirCentimetres) {
    // Three x, four y and one z cells give 4, 5 and 2 planes; each next plane adds one width to
    // the last, as in 7123456.78 + 12.34 = 7123469.12, except Z, which goes down by 10.05.
    FileGrid table(WriteTestFile("mesh.txt",
                                 "3,4,1\r\n512345.67,7123456.78,250.5\r\n"
                                 "3*25.01\r\n4*12.34\r\n1*10.05\r\n"));
    ASSERT_TRUE(table.LoadMesh());
    // Exact comparison with double literals: the corner must keep the double parsed from the file.
    EXPECT_EQ(table.meshInfo.x0, 512345.67);
    EXPECT_EQ(table.meshInfo.y0, 7123456.78);
    const std::string path = TestFolder() + "lines.csv";
    ASSERT_TRUE(table.SaveMeshLines(path));
    // The first vertex of each outline: X planes hold x, Y planes y, Z planes z.
    std::vector<std::string> planes[3];
    const std::string text = ReadTestFile(path);
    // Starts past the header's CR LF and takes one line per CR LF; the final line has its own
    // break, so none is skipped.
    for (std::size_t at = text.find("\r\n") + 2, end;
         (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        const std::string line = text.substr(at, end - at);
        std::vector<std::string> cells;
        // Splits on commas; for the last cell comma is npos, and substr then takes the rest of the
        // line.
        for (std::size_t from = 0, comma;; from = comma + 1) {
            comma = line.find(',', from);
            cells.push_back(line.substr(from, comma - from));
            if (comma == std::string::npos)
                break;
        }
        ASSERT_EQ(cells.size(), 5u) << line;
        // The Plane column, 1 to 3, picks both the list and the coordinate column, since an
        // X-plane outline keeps x fixed. A value is added only when it differs from the last, so
        // the five vertices of one outline count once.
        auto& plane = planes[std::stoi(cells[4]) - 1];
        const std::string value = cells[std::stoi(cells[4]) - 1];
        if (plane.empty() || plane.back() != value)
            plane.push_back(value);
    }
    EXPECT_EQ(planes[0],
              (std::vector<std::string>{"512345.67", "512370.68", "512395.69", "512420.70"}));
    EXPECT_EQ(planes[1], (std::vector<std::string>{"7123456.78", "7123469.12", "7123481.46",
                                                   "7123493.80", "7123506.14"}));
    EXPECT_EQ(planes[2], (std::vector<std::string>{"250.50", "240.45"}));
}

TEST(Mesh, LinesAreNotWrittenForABadMeshOrAnUnwritablePath) {
    // Two cells each way need six widths, but only one is given, so loading fails and no file may
    // be created.
    FileGrid bad(WriteTestFile("bad.txt", "2,2,2\r\n0,0,0\r\n1\r\n"));
    EXPECT_FALSE(bad.SaveMeshLines(TestFolder() + "bad.csv"));
    EXPECT_FALSE(FileExists(TestFolder() + "bad.csv"));

    FileGrid good(WriteTestFile("good.txt", "1,1,1\r\n0,0,0\r\n1,1,1\r\n"));
    // A valid mesh still fails when the output folder does not exist.
    EXPECT_FALSE(good.SaveMeshLines(TestFolder() + "no/such/folder/lines.csv"));
}

}  // namespace
