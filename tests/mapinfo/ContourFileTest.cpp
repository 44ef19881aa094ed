#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ConBytes.h"
#include "TestEnvironment.h"
#include "mapinfo/ContourFile.h"

namespace {

TEST(ContourFile, ReadsExtentsAndPolylinesUpToTheEndRecord) {
    const std::string path =
        WriteTestFile("two.con", ConBytes(100, 200, -50, 50.5f)
                                     .Record({{100, -50, 7}, {150, 0, 7}, {200, 50.5f, 7}})
                                     .Record({{110, 10, 9}, {120, 20, 9}})
                                     .RecordWithCount(0, {})
                                     .Record({{1, 1, 1}, {2, 2, 2}})  // after the end
                                     .bytes());
    ContourFile contours;
    ASSERT_TRUE(ReadContourFile(path, contours));
    EXPECT_FLOAT_EQ(contours.xMin, 100);
    EXPECT_FLOAT_EQ(contours.xMax, 200);
    EXPECT_FLOAT_EQ(contours.yMin, -50);
    EXPECT_FLOAT_EQ(contours.yMax, 50.5f);
    ASSERT_EQ(contours.lines.size(), 2u);
    ASSERT_EQ(contours.lines[0].size(), 3u);
    EXPECT_FLOAT_EQ(contours.lines[0][2].x, 200);
    EXPECT_FLOAT_EQ(contours.lines[0][2].y, 50.5f);
    EXPECT_FLOAT_EQ(contours.lines[1][1].x, 120);
}

TEST(ContourFile, DamagedOrEndlessFilesStopSafely) {
    ContourFile contours;
    // A first count of 1 ends at once; the header's extents still count.
    ASSERT_TRUE(ReadContourFile(
        WriteTestFile("one.con", ConBytes(0, 1, 0, 1).Record({{5, 5, 5}}).bytes()), contours));
    EXPECT_TRUE(contours.lines.empty());
    EXPECT_FLOAT_EQ(contours.xMax, 1);

    // No end record: the polylines stop at the end of the file.
    contours = {};
    ASSERT_TRUE(ReadContourFile(
        WriteTestFile("open.con", ConBytes(0, 1, 0, 1).Record({{1, 1, 0}, {2, 2, 0}}).bytes()),
        contours));
    EXPECT_EQ(contours.lines.size(), 1u);

    // A corrupt count far beyond the file stops the read instead of reading or looping on.
    contours = {};
    ASSERT_TRUE(
        ReadContourFile(WriteTestFile("huge.con", ConBytes(0, 1, 0, 1)
                                                      .Record({{1, 1, 0}, {2, 2, 0}})
                                                      .RecordWithCount(0x7FFFFFFF, {{3, 3, 0}})
                                                      .bytes()),
                        contours));
    EXPECT_EQ(contours.lines.size(), 1u);
}

TEST(ContourFile, RefusesMissingShortAndForeignFiles) {
    ContourFile contours;
    EXPECT_FALSE(ReadContourFile(TestFolder() + "missing.con", contours));
    EXPECT_FALSE(ReadContourFile(WriteTestFile("short.con", std::string(10, '\0')), contours));
    std::string foreign = ConBytes(0, 1, 0, 1).bytes();
    foreign[0] = 23;
    EXPECT_FALSE(ReadContourFile(WriteTestFile("foreign.con", foreign), contours));
    // The signature alone, without the extents.
    EXPECT_FALSE(ReadContourFile(
        WriteTestFile("cut.con", ConBytes(0, 1, 0, 1).bytes().substr(0, 20)), contours));
}

// Guards against reading a pipe under a contour file's name, which never ends.
TEST(ContourFile, APipeIsRefusedWithoutWaiting) {
    const std::string path = TestFolder() + "pipe.con";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    ContourFile contours;
    EXPECT_FALSE(ReadContourFile(path, contours));
    std::remove(path.c_str());
}

}  // namespace
