#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "RealData.h"

namespace {

void AssertMissingFile() {
    ASSERT_REAL_FILE("las/no_such_log.las");
    ADD_FAILURE() << "the test went on past a missing real file";
}

}  // namespace

TEST(RealData, PresentFileGivesItsPathWithoutFailure) {
    const std::string path = RealDataPath("las/sample_2.0.las");
    EXPECT_TRUE(RealFileExists("las/sample_2.0.las"));
    EXPECT_NE(path.find("/las/sample_2.0.las"), std::string::npos);
}

TEST(RealData, MissingFileFailsTheTestNamingIt) {
    EXPECT_NONFATAL_FAILURE(RealDataPath("grd/no_such_grid.grd"),
                            "missing real test file tests/data/real/grd/no_such_grid.grd");
    // The stop comes before anything the test would do with the file.
    EXPECT_FATAL_FAILURE(AssertMissingFile(),
                         "missing real test file tests/data/real/las/no_such_log.las");
    EXPECT_FALSE(RealFileExists("las/no_such_log.las"));
}
