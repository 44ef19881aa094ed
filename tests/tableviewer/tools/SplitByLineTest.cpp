// Splitting a table's file by its line column, and keeping 100 records per line.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "FailingReadStream.h"
#include "FileSizeLimit.h"
#include "ScopedTestHook.h"
#include "TestEnvironment.h"
#include "foundation/MyFile.h"
#include "platform/core/FileSystem.h"
#include "tableviewer/tools/SplitByLine.h"

namespace {

SplitByLineOptions Split(const std::string& name, const std::string& text, int lineColumn = 0) {
    SplitByLineOptions options;
    options.path = WriteTestFile(name, text);
    options.lineColumn = lineColumn;
    options.headerLines = 1;
    options.outputFolder = TestFolder();
    options.inputs = {options.path};
    return options;
}

std::string Out(const std::string& name) {
    return ReadTestFile(TestFolder() + name);
}

}  // namespace

TEST(SplitByLine, OneFilePerRunWithTheHeader) {
    SplitByLineOptions options = Split("survey.csv", "line,x\r\n\r\n10,1\r\n10,2\r\n20,3\r\nL30,4");
    options.headerLines = 2;  // an empty header line is dropped
    std::vector<std::string> written;
    ASSERT_TRUE(SplitFileByLine(options, &written).ok());
    EXPECT_EQ(written.size(), 3u);
    EXPECT_EQ(Out("10_survey.csv"), "line,x\r\n10,1\r\n10,2\r\n");
    EXPECT_EQ(Out("20_survey.csv"), "line,x\r\n20,3\r\n");
    // The last line keeps its missing line break.
    EXPECT_EQ(Out("L30_survey.csv"), "line,x\r\nL30,4");
}

// A read error in the middle of the input leaves no line file that looks whole: the file of
// the line being read is dropped, and the split says which input failed.
TEST(SplitByLine, AReadErrorPartWayLeavesNoShortFile) {
    const std::string text = "line,x\r\n10,1\r\n20,2\r\n20,3\r\n20,4\r\n";
    SplitByLineOptions options = Split("survey.csv", text);
    failing_read::FailAfterBytes = text.find("20,3");
    const Status split = [&] {
        ScopedTestHook failing(SetReadStreamOpenerForTests, failing_read::Open);
        return SplitFileByLine(options, nullptr);
    }();
    EXPECT_FALSE(split.ok());
    EXPECT_NE(split.message().find(options.path), std::string::npos) << split.message();
    EXPECT_FALSE(PathExists(TestFolder() + "20_survey.csv"));
    EXPECT_EQ(Out("10_survey.csv"), "line,x\r\n10,1\r\n") << "a line read whole stays";
}

TEST(SplitByLine, WithoutTheLineField) {
    SplitByLineOptions options = Split("survey.csv", "x,line,y\r\n1,A,2\r\n3,A,4\r\n", 1);
    options.dropLineField = true;
    ASSERT_TRUE(SplitFileByLine(options, nullptr).ok());
    EXPECT_EQ(Out("A_survey.csv"), "x,y\r\n1,2\r\n3,4\r\n");
}

TEST(SplitByLine, ARepeatedLineGetsACounterOrIsAppended) {
    const std::string text = "line,x\r\nA,1\r\nB,2\r\na,3\r\nB,4\r\n";
    ASSERT_TRUE(SplitFileByLine(Split("s.csv", text), nullptr).ok());
    EXPECT_EQ(Out("A_s.csv"), "line,x\r\nA,1\r\n");
    EXPECT_EQ(Out("B_s.csv"), "line,x\r\nB,2\r\n");
    // Names are compared as the file system does: "a" is its own file here.
    EXPECT_EQ(Out("a_s.csv"), "line,x\r\na,3\r\n");
    EXPECT_EQ(Out("B_1_s.csv"), "line,x\r\nB,4\r\n");

    std::filesystem::remove_all(TestFolder() + "B_s.csv");
    std::filesystem::remove_all(TestFolder() + "B_1_s.csv");
    SplitByLineOptions append = Split("s.csv", text);
    append.append = true;
    ASSERT_TRUE(SplitFileByLine(append, nullptr).ok());
    ASSERT_TRUE(SplitFileByLine(append, nullptr).ok());
    EXPECT_EQ(Out("B_s.csv"), "line,x\r\nB,2\r\nB,4\r\nB,2\r\nB,4\r\n");
    EXPECT_FALSE(FileExists(TestFolder() + "B_1_s.csv"));
}

TEST(SplitByLine, NamesFromDataStayInTheFolder) {
    ASSERT_TRUE(
        SplitFileByLine(Split("s.csv", "line,x\r\n,1\r\n../x,2\r\na/b,3\r\n"), nullptr).ok());
    // The empty first value opens a file of its own.
    EXPECT_EQ(Out("_s.csv"), "line,x\r\n,1\r\n");
    EXPECT_EQ(Out("___x_s.csv"), "line,x\r\n../x,2\r\n");
    EXPECT_EQ(Out("a_b_s.csv"), "line,x\r\na/b,3\r\n");
    EXPECT_FALSE(FileExists(TestFolder() + "../x_s.csv"));
}

TEST(SplitByLine, TabTableSplitsByTabsOnly) {
    SplitByLineOptions options = Split("t.txt", "name\tline\r\nMt Isa\tL 1\r\nMt Isa\tL 2\r\n", 1);
    options.rule = {'\t', true};
    ASSERT_TRUE(SplitFileByLine(options, nullptr).ok());
    EXPECT_EQ(Out("L 1_t.txt"), "name\tline\r\nMt Isa\tL 1\r\n");
    EXPECT_EQ(Out("L 2_t.txt"), "name\tline\r\nMt Isa\tL 2\r\n");
}

// "100 records per line" keeps records 0 to 100 of each run: a run of 150 gives 101.
TEST(SplitByLine, HundredRecordsPerRun) {
    std::string text = "line,n\r\n";
    std::string kept = text;
    for (int i = 0; i < 150; ++i) {
        text += "A," + std::to_string(i) + "\r\n";
        if (i <= 100)
            kept += "A," + std::to_string(i) + "\r\n";
    }
    text += "B,0\r\n";
    SplitByLineOptions options = Split("s.csv", text);
    std::string written;
    ASSERT_TRUE(SaveRecordsPerLine(options, &written).ok());
    EXPECT_EQ(written, TestFolder() + "s_100recPerLine.csv");
    EXPECT_EQ(Out("s_100recPerLine.csv"), kept + "B,0\r\n");

    options.limitRecords = true;
    ASSERT_TRUE(SplitFileByLine(options, nullptr).ok());
    EXPECT_EQ(Out("A_s.csv"), kept);
}

// Outputs end their lines as the input does: a copied line keeps its own line end, and the
// header and the lines written without the line field take that of the file's first line.
TEST(SplitByLine, OutputsKeepTheInputsLineEnds) {
    for (const std::string e : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(e == "\n" ? "LF" : e == "\r" ? "CR" : "CR LF");
        const std::string text = "line,x" + e + "A,1" + e + "A,2" + e + "B,3" + e;
        SplitByLineOptions options = Split("ends.csv", text);
        ASSERT_TRUE(SplitFileByLine(options, nullptr).ok());
        EXPECT_EQ(Out("A_ends.csv"), "line,x" + e + "A,1" + e + "A,2" + e);
        ASSERT_TRUE(SaveRecordsPerLine(options, nullptr).ok());
        EXPECT_EQ(Out("ends_100recPerLine.csv"), text);
        std::filesystem::remove(TestFolder() + "B_ends.csv");
        options.dropLineField = true;
        options.append = true;
        ASSERT_TRUE(SplitFileByLine(options, nullptr).ok());
        EXPECT_EQ(Out("B_ends.csv"), "x" + e + "3" + e);
        std::filesystem::remove(TestFolder() + "A_ends.csv");
    }
    // Mixed ends: each copied line keeps its own; the header follows the first line.
    SplitByLineOptions mixed = Split("mixed.csv", "line,x\nA,1\r\nA,2\nB,3");
    ASSERT_TRUE(SplitFileByLine(mixed, nullptr).ok());
    EXPECT_EQ(Out("A_mixed.csv"), "line,x\nA,1\r\nA,2\n");
    EXPECT_EQ(Out("B_mixed.csv"), "line,x\nB,3");
    // Without header lines no empty line goes first: it would read as a record.
    mixed.headerLines = 0;
    ASSERT_TRUE(SaveRecordsPerLine(mixed, nullptr).ok());
    EXPECT_EQ(Out("mixed_100recPerLine.csv"), "line,x\nA,1\r\nA,2\nB,3");
}

TEST(SplitByLine, FailuresAreReported) {
    SplitByLineOptions options = Split("s.csv", "line,x\r\nA,1\r\n");
    options.outputFolder = options.path + "/";  // a folder under a regular file
    Status status = SplitFileByLine(options, nullptr);
    EXPECT_EQ(status.message(), "Error opening file for writing!\n" + options.path + "/A_s.csv\n" +
                                    std::strerror(ENOTDIR));
    status = SaveRecordsPerLine(options, nullptr);
    EXPECT_EQ(status.message(), "Error opening file for writing!\n" + options.path +
                                    "/s_100recPerLine.csv\n" + std::strerror(ENOTDIR));

    options.path = TestFolder() + "missing.csv";
    EXPECT_EQ(SplitFileByLine(options, nullptr).message(), "Unable to read input file!");

    // A line value that names the table's own file.
    SplitByLineOptions self = Split("A_s.csv", "line\r\nA\r\n");
    self.path = TestFolder() + "s.csv";
    WriteTestFile("s.csv", "line\r\nA\r\n");
    self.inputs = {TestFolder() + "A_s.csv"};
    self.append = true;
    EXPECT_EQ(SplitFileByLine(self, nullptr).message(),
              "Can't overwrite the loaded file: " + TestFolder() + "A_s.csv");
    EXPECT_EQ(ReadTestFile(TestFolder() + "A_s.csv"), "line\r\nA\r\n");
}

// On a nearly full disk an append that cannot be written whole leaves the file it extends
// as it was, and the write is reported with its reason.
TEST(SplitByLine, AnAppendThatFailsKeepsTheOldFile) {
    const std::string old = "line,x\r\nA,0\r\n";
    WriteTestFile("A_s.csv", old);
    SplitByLineOptions options = Split("s.csv", "line,x\r\nA,1\r\nA,2\r\nA,3\r\n");
    options.append = true;
    Status status = Status::Ok();
    {
        FileSizeLimit full(old.size() + 2);
        status = SplitFileByLine(options, nullptr);
    }
    EXPECT_EQ(status.message(),
              "Error Saving File: " + TestFolder() + "A_s.csv\n" + std::strerror(EFBIG));
    EXPECT_EQ(Out("A_s.csv"), old);
    EXPECT_TRUE(TemporaryFilesIn(TestFolder()).empty());
}
