#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>

#include "FileSizeLimit.h"
#include "ScopedTestHook.h"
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

// A replaced file whose permissions cannot be carried over is not put in place: a file
// kept private would otherwise become readable under the umask's mode. A new file has no
// permissions to keep, so the save goes on.
TEST(AtomicFile, PermissionsThatCannotBeKeptStopTheSaveWithTheReason) {
    const std::string path = WriteTestFile("private.txt", kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ScopedTestHook denied(SetKeepModeFaultForTests, [] { return EPERM; });
    for (const bool extend : {false, true}) {
        SCOPED_TRACE(extend ? "extending" : "replacing");
        AtomicFile file(path);
        EXPECT_FALSE(file.Open(extend));
        EXPECT_FALSE(file.Write(kLong));
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.Error(),
                  "Cannot keep the permissions of file \"" + path + "\": " + std::strerror(EPERM));
        EXPECT_EQ(file.Reason(), std::strerror(EPERM));
        EXPECT_EQ(ReadTestFile(path), kOld);
        EXPECT_TRUE(TemporaryFilesIn(TestFolder()).empty());
    }
    std::string error;
    EXPECT_TRUE(WriteWholeFileAtomic(TestFolder() + "new.txt", kLong, error)) << error;
}

// Every failure comes with its reason alone too, for the messages that word it their own way.
TEST(AtomicFile, EveryFailureKeepsItsReason) {
    const std::string missingFolder = TestFolder() + "no/such/folder/out.txt";
    struct Case {
        const char* name;
        std::string path;
        bool (*use)(AtomicFile& file);
        std::string error;
        std::string reason;
    };
    const std::string notOpened = TestFolder() + "never.txt";
    const Case cases[] = {
        {"finished unopened", notOpened, [](AtomicFile& f) { return f.Finish(); },
         "Cannot write file \"" + notOpened + "\": it was not opened", "it was not opened"},
        {"committed unopened", notOpened, [](AtomicFile& f) { return f.Commit(); },
         "Cannot write file \"" + notOpened + "\": it was not opened", "it was not opened"},
        {"opened in a missing folder", missingFolder,
         [](AtomicFile& f) { return f.Open() && f.Commit(); },
         "Cannot create file \"" + missingFolder + "\": " + std::strerror(ENOENT),
         std::strerror(ENOENT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtomicFile file(c.path);
        EXPECT_FALSE(c.use(file));
        EXPECT_EQ(file.Error(), c.error);
        EXPECT_EQ(file.Reason(), c.reason);
    }
    EXPECT_FALSE(std::filesystem::exists(notOpened));
}

// A link at a name the program makes was planted by whoever prepared the folder: it gives
// way to the program's file, and the file it names is neither written, read nor changed in
// its permissions. The user's own names still write through their links.
TEST(AtomicFile, ALinkAtAProgramsNameIsReplacedAndTheFileItNamesLeftAlone) {
    const std::string victim = WriteTestFile("home/.bashrc", kOld);
    ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
    const struct {
        const char* name;
        bool extend;
        NameOrigin origin;
        std::string linked;  // what the file the link names holds afterwards
        std::string atName;  // what the name reads as afterwards
    } cases[] = {
        {"program's name", false, NameOrigin::Program, kOld, "new\n"},
        {"program's name, extended", true, NameOrigin::Program, kOld, "new\n"},
        {"user's name", false, NameOrigin::User, "new\n", "new\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTestFile("home/.bashrc", kOld);
        const std::string at = TestFolder() + "data.csv.bak";
        std::filesystem::remove(at);
        ASSERT_EQ(::symlink(victim.c_str(), at.c_str()), 0);
        AtomicFile file(at, c.origin);
        ASSERT_TRUE(file.Open(c.extend)) << file.Error();
        file.Write("new\n");
        ASSERT_TRUE(file.Commit()) << file.Error();
        EXPECT_EQ(ReadTestFile(victim), c.linked);
        EXPECT_EQ(ReadTestFile(at), c.atName);
        EXPECT_EQ(std::filesystem::is_symlink(at), c.origin == NameOrigin::User);
        struct stat info {};
        ASSERT_EQ(::stat(victim.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    // A pipe at a program's name is still no file to replace.
    const std::string pipe = TestFolder() + "pipe.log";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(WriteWholeFileAtomic(pipe, "x", error, NameOrigin::Program));
    EXPECT_EQ(error, "Cannot write \"" + pipe + "\": it is not a regular file");
}

// A file the program writes beside one the user named (a .dfn beside the .dat, a table's
// .map beside its .tab) is the program's: a link planted there is replaced. Only a link that
// leads to the same sibling of the file the user's name leads to is the user's own, a set
// kept elsewhere and linked into place file by file, which must change as one.
TEST(SiblingOrigin, OnlyALinkToTheSameSiblingOfTheUsersFileIsTheUsers) {
    namespace fs = std::filesystem;
    WriteTestFile("store/survey.dat", kOld);
    WriteTestFile("store/survey.dfn", kOld);
    WriteTestFile("home/.bashrc", kOld);
    fs::create_directories(TestFolder() + "work");
    const std::string work = TestFolder() + "work/";
    const auto link = [&](const std::string& target, const std::string& name) {
        fs::remove(work + name);
        fs::create_symlink(target, work + name);
        return work + name;
    };
    const struct {
        const char* name;
        std::string user;
        std::string sibling;
        NameOrigin origin;
    } cases[] = {
        {"no link at the sibling", link("../store/survey.dat", "a.dat"), work + "a.dfn",
         NameOrigin::Program},
        {"both linked from the store", link("../store/survey.dat", "b.dat"),
         link("../store/survey.dfn", "b.dfn"), NameOrigin::User},
        {"a link elsewhere beside a linked data file", link("../store/survey.dat", "c.dat"),
         link(TestFolder() + "home/.bashrc", "c.dfn"), NameOrigin::Program},
        {"a link beside a plain data file", WriteTestFile("work/d.dat", kOld),
         link(TestFolder() + "home/.bashrc", "d.dfn"), NameOrigin::Program},
        {"a link to nothing", WriteTestFile("work/e.dat", kOld),
         link(TestFolder() + "home/missing", "e.dfn"), NameOrigin::Program},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SiblingOrigin(c.user, c.sibling), c.origin);
    }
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

// Guards against a temporary name longer than the file system allows: a file whose own name
// is at the limit is saved all the same.
TEST(AtomicFile, ANameAtTheLengthLimitIsSaved) {
    const std::string path = TestFolder() + std::string(NAME_MAX - 4, 'n') + ".csv";
    std::string error;
    ASSERT_TRUE(WriteWholeFileAtomic(path, kOld, error)) << error;
    ASSERT_TRUE(WriteWholeFileAtomic(path, kLong, error)) << error;
    EXPECT_EQ(ReadTestFile(path), kLong);
    EXPECT_TRUE(TemporaryFilesIn(TestFolder()).empty());
}

// A library that writes by name gets a folder of its own beside the file, gone with all it
// holds when the work is done.
TEST(AtomicFile, APrivateFolderIsForThisUserAloneAndLeavesNothing) {
    const std::string target = TestFolder() + "book.xlsx";
    std::string inside;
    {
        const PrivateFolder work(target);
        ASSERT_FALSE(work.Path().empty()) << work.Reason();
        EXPECT_EQ(work.Path().rfind(target + ".tmp", 0), 0u) << work.Path();
        struct stat info {};
        ASSERT_EQ(::lstat(work.Path().c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        inside = work.Path();
        WriteTestFile(inside.substr(TestFolder().size()) + "part.xml", kOld);
    }
    EXPECT_FALSE(std::filesystem::exists(inside));
    const PrivateFolder nowhere(TestFolder() + "no/such/folder/book.xlsx");
    EXPECT_EQ(nowhere.Path(), "");
    EXPECT_EQ(nowhere.Reason(), std::strerror(ENOENT));
}

}  // namespace
