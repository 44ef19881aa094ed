#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "ScopedTestHook.h"
#include "TestEnvironment.h"
#include "platform/core/LeftoverFiles.h"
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

// A save of a pair killed at any step (the process gone, nothing run after): before the
// moves into place the old pair stands, between them the pair at the names is half new and
// half old. Whichever step the kill came at, the next look beside the files finds what was
// left and says which pair is whole, and putting the old pair back leaves it as it was with
// nothing beside it. Before, nothing found them, and a half-new pair read as garbage.
TEST(WriteTogether, ASaveKilledAtAnyStepIsFoundAndTheOldPairPutBack) {
    enum class Whole { Old, New, Neither };
    struct Case {
        const char* name;
        bool links;
        int killAt;  // the step the seam is asked about that the save dies at (from 0)
        Whole inPlace;
        std::vector<std::string> replaced;  // the files no longer old at their names
    };
    // With links the steps are: keep survey.dfn, keep survey.dat, move survey.dfn into
    // place, move survey.dat; without, each keep is a link tried, then a move aside.
    const Case cases[] = {
        {"links: killed before the first is kept", true, 0, Whole::Old, {}},
        {"links: killed before the second is kept", true, 1, Whole::Old, {}},
        {"links: killed before the moves", true, 2, Whole::Old, {}},
        {"links: killed between the moves", true, 3, Whole::Neither, {"survey.dfn"}},
        {"no links: killed after the first went aside", false, 2, Whole::Neither, {"survey.dfn"}},
        {"no links: killed between the moves",
         false,
         5,
         Whole::Neither,
         {"survey.dat", "survey.dfn"}},
    };
    const std::vector<std::string> names = {"survey.dfn", "survey.dat"};
    const std::string dfn = TestFolder() + names[0];
    const std::string dat = TestFolder() + names[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : Leftovers({}))
            fs::remove_all(TestFolder() + name);
        WriteTestFile(names[0], "old definition\r\n");
        WriteTestFile(names[1], "old records\r\n");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int asked = 0;
            SetFileSetFaultForTests([&](FileSetStep step, const std::string&) {
                if (asked++ == c.killAt)
                    ::_exit(0);
                return !c.links && step == FileSetStep::KeepLink ? EPERM : 0;
            });
            std::string error;
            WriteFilesTogether({{dfn, "new definition\r\n"}, {dat, "new records\r\n"}}, error);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "not killed";

        const StoppedReplacement stopped = FindStoppedReplacement(dat);
        ASSERT_TRUE(stopped.Found());
        EXPECT_EQ(stopped.leftovers.size(), Leftovers(names).size());
        EXPECT_EQ(stopped.OldSetInPlace(), c.inPlace == Whole::Old);
        EXPECT_EQ(stopped.NewSetInPlace(), c.inPlace == Whole::New);
        std::vector<std::string> replaced;
        for (const std::string& path : stopped.replaced)
            replaced.push_back(path.substr(TestFolder().size()));
        std::sort(replaced.begin(), replaced.end());
        EXPECT_EQ(replaced, c.replaced);
        // The new pair is whole too: at the names, or still under its temporary names.
        for (const LeftoverFile& file : stopped.leftovers) {
            EXPECT_EQ(ReadTestFile(file.path),
                      std::string(file.kept ? "old " : "new ") +
                          (file.target == dfn ? "definition\r\n" : "records\r\n"))
                << file.path;
        }

        std::string error;
        EXPECT_TRUE(PutBackOldFiles(stopped, error)) << error;
        EXPECT_EQ(ReadTestFile(dfn), "old definition\r\n");
        EXPECT_EQ(ReadTestFile(dat), "old records\r\n");
        const std::vector<std::string> left = Leftovers(names);
        EXPECT_TRUE(left.empty()) << left.front();
        EXPECT_FALSE(FindStoppedReplacement(dat).Found());
    }

    // Killed after both moves, before the kept files went: the new pair is whole in place.
    for (const std::string& name : Leftovers({}))
        fs::remove_all(TestFolder() + name);
    WriteTestFile(names[0], "new definition\r\n");
    WriteTestFile(names[1], "new records\r\n");
    WriteTestFile("survey.dfn.oldAbCdEf123456", "old definition\r\n");
    WriteTestFile("survey.dat.old0123456789zZ", "old records\r\n");
    // Names that only look alike are no leftovers of this table.
    WriteTestFile("survey.dat.oldshort", "x");
    WriteTestFile("other.dat.old0123456789zZ", "x");
    const StoppedReplacement done = FindStoppedReplacement(dat);
    ASSERT_EQ(done.leftovers.size(), 2u);
    EXPECT_TRUE(done.NewSetInPlace());
    EXPECT_FALSE(done.OldSetInPlace());
    std::string error;
    EXPECT_TRUE(PutBackOldFiles(done, error)) << error;
    EXPECT_EQ(ReadTestFile(dfn), "old definition\r\n");
    EXPECT_EQ(ReadTestFile(dat), "old records\r\n");
}

}  // namespace
