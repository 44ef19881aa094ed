#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "ScopedTestHook.h"
#include "TestEnvironment.h"
#include "platform/core/WriteTogether.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "old\r\n";
const std::string kNew = "new\r\n";

// Names in the folder other than the set's own: second names and temporary files left over
// (the test's own settings folder aside).
std::vector<std::string> Leftovers(const std::vector<std::string>& names) {
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(TestFolder())) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(".") && std::find(names.begin(), names.end(), name) == names.end())
            left.push_back(name);
    }
    return left;
}

// Where no hard link can be made (vfat, exFAT, network shares, protected links in a shared
// folder), a failed rename of a later file made the rollback remove an earlier file it had
// already replaced: neither the old nor the new survey.dat was left. Whatever step of the
// second file fails, every old file is there as it was, every file that was new is gone
// again, and nothing is left beside them.
TEST(WriteTogether, WhenTheSecondFileFailsEveryOldFileIsThere) {
    const std::vector<std::string> names = {"survey.dfn", "survey.dat", "survey.idx"};
    struct Case {
        const char* name;
        bool linksWork;
        std::optional<FileSetStep> failing;  // the step of the second file that fails
        std::vector<bool> existed;           // which of the three files had an old one
        bool pipeSecond = false;
        bool putBackOfFirstFails = false;
    };
    const Case cases[] = {
        {"no links: the second cannot go into place",
         false,
         FileSetStep::MoveIntoPlace,
         {true, true, true}},
        {"no links: the second cannot be moved aside",
         false,
         FileSetStep::MoveAside,
         {true, true, true}},
        {"links: the second cannot go into place",
         true,
         FileSetStep::MoveIntoPlace,
         {true, true, true}},
        {"links: the second cannot be linked nor moved aside",
         true,
         FileSetStep::MoveAside,
         {true, true, true}},
        {"no links: the first was new, the second cannot go into place",
         false,
         FileSetStep::MoveIntoPlace,
         {false, true, true}},
        {"no links: the second was new and cannot go into place",
         false,
         FileSetStep::MoveIntoPlace,
         {true, false, true}},
        {"no links: the second is a pipe", false, std::nullopt, {true, true, true}, true},
        {"no links: the first cannot be put back either",
         false,
         FileSetStep::MoveIntoPlace,
         {true, true, true},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : Leftovers({}))
            fs::remove_all(TestFolder() + name);
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < names.size(); ++i) {
            paths.push_back(TestFolder() + names[i]);
            if (c.existed[i])
                WriteTestFile(names[i], kOld + names[i]);
        }
        if (c.pipeSecond) {
            fs::remove(paths[1]);
            ASSERT_EQ(::mkfifo(paths[1].c_str(), 0600), 0);
        }
        std::string error;
        {
            ScopedTestHook fault(
                SetFileSetFaultForTests, [&](FileSetStep step, const std::string& target) {
                    if (step == FileSetStep::KeepLink &&
                        (!c.linksWork || c.failing == step ||
                         (c.failing == FileSetStep::MoveAside && target == paths[1])))
                        return EPERM;
                    if (c.failing == step && target == paths[1])
                        return EIO;
                    if (c.putBackOfFirstFails && step == FileSetStep::PutBack && target == paths[0])
                        return EIO;
                    return 0;
                });
            EXPECT_FALSE(
                WriteFilesTogether({{paths[0], kNew}, {paths[1], kNew}, {paths[2], kNew}}, error));
        }
        EXPECT_NE(error.find(paths[c.putBackOfFirstFails ? 0 : 1]), std::string::npos) << error;
        std::vector<std::string> left = Leftovers(names);
        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            if (c.pipeSecond && i == 1) {
                struct stat info {};
                ASSERT_EQ(::lstat(paths[i].c_str(), &info), 0);
                EXPECT_TRUE(S_ISFIFO(info.st_mode));
            } else if (c.putBackOfFirstFails && i == 0) {
                // Kept whole under its second name, which the message gives.
                ASSERT_EQ(left.size(), 1u);
                EXPECT_NE(error.find("is kept as \"" + TestFolder() + left[0] + "\""),
                          std::string::npos)
                    << error;
                EXPECT_EQ(ReadTestFile(TestFolder() + left[0]), kOld + names[i]);
                left.clear();
            } else if (c.existed[i]) {
                EXPECT_EQ(ReadTestFile(paths[i]), kOld + names[i]);
            } else {
                EXPECT_FALSE(fs::exists(paths[i]));
            }
        }
        EXPECT_TRUE(left.empty()) << left.front();
    }
}

// With no links to be had, a set still goes into place whole, and nothing is left beside it.
TEST(WriteTogether, WithoutLinksTheSetStillGoesIntoPlace) {
    const std::string dfn = WriteTestFile("survey.dfn", kOld);
    const std::string dat = TestFolder() + "survey.dat";
    ScopedTestHook fault(SetFileSetFaultForTests, [](FileSetStep step, const std::string&) {
        return step == FileSetStep::KeepLink ? EXDEV : 0;
    });
    std::string error;
    EXPECT_TRUE(WriteFilesTogether({{dfn, kNew}, {dat, kNew}}, error)) << error;
    EXPECT_EQ(ReadTestFile(dfn), kNew);
    EXPECT_EQ(ReadTestFile(dat), kNew);
    const std::vector<std::string> left = Leftovers({"survey.dfn", "survey.dat"});
    EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace
