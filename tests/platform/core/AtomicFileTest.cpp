#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "FileSizeLimit.h"
#include "TestEnvironment.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/TextLines.h"

namespace {

constexpr rlim_t kNearlyFull = 64;
const std::string kOld = "the old contents\r\n";
const std::string kLong(1000, 'x');

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    const std::string path = WriteTestFile("old.txt", kOld);
    WriteTestFile("long.txt", kLong);
    struct Case {
        const char* name;
        bool (*write)(const std::string& path, std::string& error);
    };
    const Case cases[] = {
        {"whole file",
         [](const std::string& p, std::string& e) { return WriteWholeFileAtomic(p, kLong, e); }},
        {"in pieces, committed",
         [](const std::string& p, std::string& e) {
             AtomicFile file(p);
             const bool ok = file.Open() && file.Write(kLong) && file.Commit();
             e = file.Error();
             return ok;
         }},
        {"extending the old file",
         [](const std::string& p, std::string& e) {
             AtomicFile file(p);
             const bool ok = file.Open(true) && file.Write(kLong) && file.Commit();
             e = file.Error();
             return ok;
         }},
        {"copied over it", [](const std::string& p, std::string& e) {
             return CopyFileAtomic(TestFolder() + "long.txt", p, e);
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        {
            FileSizeLimit full(kNearlyFull);
            EXPECT_FALSE(c.write(path, error));
        }
        EXPECT_EQ(error, "Cannot write file \"" + path + "\": " + std::strerror(EFBIG));
        EXPECT_EQ(ReadTestFile(path), kOld);
        EXPECT_TRUE(TemporaryFilesIn(TestFolder()).empty());
    }
}

TEST(AtomicFile, ExtendingKeepsTheOldBytesAndPermissions) {
    const std::string path = WriteTestFile("log.txt", kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    AtomicFile file(path);
    ASSERT_TRUE(file.Open(true));
    file.Write("more\n");
    // Nothing shows under the final name until the commit.
    EXPECT_EQ(ReadTestFile(path), kOld);
    ASSERT_TRUE(file.Commit()) << file.Error();
    EXPECT_EQ(ReadTestFile(path), kOld + "more\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(AtomicFile, AnAbandonedWriteLeavesNothingBehind) {
    const std::string path = WriteTestFile("kept.txt", kOld);
    {
        AtomicFile file(path);
        ASSERT_TRUE(file.Open());
        file.Write("half");
    }
    {
        AtomicFile missing(TestFolder() + "new.txt");
        ASSERT_TRUE(missing.Open(true));  // nothing to extend yet
        missing.Write("half");
    }
    EXPECT_EQ(ReadTestFile(path), kOld);
    EXPECT_FALSE(std::filesystem::exists(TestFolder() + "new.txt"));
    EXPECT_TRUE(TemporaryFilesIn(TestFolder()).empty());
}

TEST(AtomicFile, CopiesWholeFilesAndNamesAMissingSource) {
    std::string large(3 << 20, '\0');
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 7);
    const std::string source = WriteTestFile("large.bin", large);
    const std::string target = WriteTestFile("large.bak", kOld);
    std::string error;
    ASSERT_TRUE(CopyFileAtomic(source, target, error)) << error;
    EXPECT_EQ(ReadTestFile(target), large);

    EXPECT_FALSE(CopyFileAtomic(TestFolder() + "gone.csv", target, error));
    EXPECT_EQ(error, "Cannot read file \"" + TestFolder() + "gone.csv\": " + std::strerror(ENOENT));
    EXPECT_EQ(ReadTestFile(target), large);
}

}  // namespace
