#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "TestEnvironment.h"
#include "platform/core/TextLines.h"

namespace {

// Lines are found by searching for the breaks: the lines are those of a plain walk over the
// bytes, where each LF, CR or CR LF ends a line, on texts of every mix of breaks.
TEST(ForEachLine, GivesTheLinesOfAByteByByteWalk) {
    const auto walk = [](std::string_view data) {
        std::vector<std::string_view> lines;
        std::size_t start = 0;
        for (std::size_t i = 0; i < data.size(); ++i) {
            if (data[i] != '\n' && data[i] != '\r')
                continue;
            lines.push_back(data.substr(start, i - start));
            if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        if (start < data.size())
            lines.push_back(data.substr(start));
        return lines;
    };
    std::mt19937 random(62);
    const char bytes[] = {'a', 'b', '\r', '\n', ','};
    for (int n = 0; n < 5000; ++n) {
        std::string text(random() % 60, 'x');
        for (char& c : text)
            c = bytes[random() % sizeof bytes];
        if (n % 7 == 0)
            text += std::string(random() % 300, 'y');
        std::vector<std::string_view> lines;
        ForEachLine(text, [&](std::string_view line) { lines.push_back(line); });
        const std::vector<std::string_view> expected = walk(text);
        ASSERT_EQ(lines, expected) << text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            ASSERT_EQ(lines[i].data(), expected[i].data()) << text;
    }
}

// A large file is read by several threads, each into its own range of one buffer: every
// byte must land where it belongs, across range ends that fall anywhere in a line.
TEST(ReadWholeFile, ALargeFileReadsWholeAndInOrder) {
    constexpr std::size_t kBytes = (std::size_t{40} << 20) + 12345;  // above the threaded size
    std::string text(kBytes, '\0');
    std::uint32_t state = 12345;
    for (char& c : text) {
        state = state * 1664525u + 1013904223u;  // a linear congruential generator
        c = static_cast<char>(state >> 24);
    }
    const std::string path = WriteTestFile("large.bin", text);
    std::string contents;
    FileBuffer buffer;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(path, contents, error)) << error;
    ASSERT_TRUE(ReadWholeFile(path, buffer, error)) << error;
    EXPECT_TRUE(contents == text);
    ASSERT_EQ(buffer.size, kBytes);
    EXPECT_TRUE(std::string_view(buffer.data.get(), buffer.size) == text);
    std::remove(path.c_str());
}

// The threaded reader with nothing or almost nothing to share out.
TEST(ReadWholeFile, ZeroAndOneByteFilesRead) {
    for (const std::string& text : {std::string(), std::string("x")}) {
        const std::string path = WriteTestFile("small.bin", text);
        std::string contents = "stale";
        FileBuffer buffer;
        std::string error;
        ASSERT_TRUE(ReadWholeFile(path, contents, error)) << error;
        ASSERT_TRUE(ReadWholeFile(path, buffer, error)) << error;
        EXPECT_EQ(contents, text);
        EXPECT_EQ(std::string_view(buffer.data.get(), buffer.size), text);
    }
}

// The parts are written one after the other, a replaced file keeps who may read it, and no
// temporary file is left beside it.
// The start of a file shown for reading: whole when it fits, else cut after its last line
// break, and one long line before the character the limit splits.
TEST(ReadFileStart, CutsAtALineEndOrAWholeCharacter) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t limit;
        std::string start;
    };
    const Case cases[] = {
        {"fits whole", "a,b\r\n1,2", 9, "a,b\r\n1,2"},
        {"cut after the last break", "a,b\r\n1,2\r\n3,4\r\n", 12, "a,b\r\n1,2\r\n"},
        {"a CR LF cut between its two", "a,b\r\n1,2\r\n", 9, "a,b\r\n1,2\r"},
        {"one line cut at the limit", "abcdef", 4, "abcd"},
        {"one line cut before a split character", "ab\xC3\xA9z", 3, "ab"},
        {"a whole character at the limit", "ab\xC3\xA9z", 4, "ab\xC3\xA9"},
        {"a four-byte character split", "a\xF0\x9F\x9B\xA2", 4, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        std::uint64_t size = 0;
        std::string error;
        ASSERT_TRUE(ReadFileStart(WriteTestFile("start.txt", c.bytes), c.limit, text, size, error));
        EXPECT_EQ(text, c.start);
        EXPECT_EQ(size, c.bytes.size());
    }
}

TEST(WriteFileAtomic, JoinsItsPartsAndKeepsPermissions) {
    const std::string path = WriteTestFile("atomic/out.txt", "old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(path, {"one,", "", "two\r\n"}, error)) << error;
    EXPECT_EQ(ReadTestFile(path), "one,two\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(TestFolder() + "atomic"))
        ++entries;
    EXPECT_EQ(entries, 1);
}

struct FailedWrite {
    const char* name;
    std::string target;  // below the test folder
};

void PrintTo(const FailedWrite& c, std::ostream* os) {
    *os << c.name;
}

class WriteFileAtomicFailure : public testing::TestWithParam<FailedWrite> {};

// Each failure says which file it could not write and leaves whatever was there: these
// cases fail for root too, so they run everywhere.
TEST_P(WriteFileAtomicFailure, NamesThePathAndLeavesOldFiles) {
    const std::string kept = WriteTestFile("kept.txt", "kept\r\n");
    const std::string pipe = TestFolder() + "pipe";
    if (!std::filesystem::exists(pipe)) {
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    }
    const std::string path = TestFolder() + GetParam().target;
    std::string error;
    EXPECT_FALSE(WriteWholeFileAtomic(path, "new\r\n", error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(ReadTestFile(kept), "kept\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteFileAtomicFailure,
                         testing::Values(FailedWrite{"BelowARegularFile", "kept.txt/out.txt"},
                                         FailedWrite{"InAMissingFolder", "no/such/folder/out.txt"},
                                         FailedWrite{"OverAPipe", "pipe"}),
                         [](const testing::TestParamInfo<FailedWrite>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
