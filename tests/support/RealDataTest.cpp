/*
 * Checks both ways a missing real file stops a test. A present sample gives a path ending in its
 * name. A missing one throws MissingRealFile with the expected text. ASSERT_REAL_FILE raises a
 * fatal failure, which EXPECT_FATAL_FAILURE captures.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "RealData.h"

namespace {

void AssertMissingFile() {
    ASSERT_REAL_FILE("las/no_such_log.las");
    // This is reached only if FAIL() did not return from the function.
    ADD_FAILURE() << "the test went on past a missing real file";
}

}  // namespace

TEST(RealData, PresentFileGivesItsPath) {
    EXPECT_TRUE(RealFileExists("las/sample_2.0.las"));
    const std::string path = RealDataPath("las/sample_2.0.las");
    // 19 is the length of "/las/sample_2.0.las".
    EXPECT_EQ(path.substr(path.size() - 19), "/las/sample_2.0.las");
}

TEST(RealData, MissingFileStopsTheTestNamingIt) {
    const std::string expected = "missing real test file tests/data/real/grd/no_such_grid.grd";
    try {
        RealDataPath("grd/no_such_grid.grd");
        ADD_FAILURE() << "a missing real file gave a path";
    } catch (const MissingRealFile& e) {
        EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
    }
    EXPECT_FALSE(RealFileExists("las/no_such_log.las"));
    EXPECT_FATAL_FAILURE(AssertMissingFile(),
                         "missing real test file tests/data/real/las/no_such_log.las");
}
