/*
 * Tests path splitting, the AFile path record, file date stamps and the current folder, all
 * against files made under the test folder, which is also the current folder: a bare relative name
 * resolves there. AFile's tests cover the folder it falls back to when the given one is missing,
 * the order in which found candidates set ResolvedPath, the cached size, and siblings matched
 * whatever their case. Date stamps are read in local time, with the seconds brought down to an
 * even number.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>

#include "TestEnvironment.h"
#include "foundation/AFile.h"
#include "platform/core/FileSystem.h"

namespace {

// Creates the folder and any missing parents under the test folder.
void MakeFolder(const std::string& name) {
    std::filesystem::create_directories(TestFolder() + name);
}

// Sets the file's last-write time to a local date and time.
void SetLocalWriteTime(const std::string& path, int year, int month, int day, int hour, int minute,
                       int second) {
    // std::tm counts years from 1900 and months from 0, so 2013-08-15 is stored as 113 and 7;
    // tm_isdst of -1 lets mktime choose daylight saving, so the local time read back is the one
    // set here.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    utimbuf times{};
    times.actime = times.modtime = std::mktime(&local);
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

// The five parts SplitPath is expected to give for one path.
struct SplitCase {
    const char* path;
    const char* folder;
    const char* fileName;
    const char* baseName;
    const char* ext;
};

// A name without a dot has an empty base name and extension; a leading dot makes the whole name
// the extension; a dot in a folder name is ignored; backslashes split as well as slashes.
TEST(SplitPath, TakesLinuxAndWindowsPathsApart) {
    const SplitCase cases[] = {
        {"/data/survey.grd.bak", "/data/", "survey.grd.bak", "survey.grd", ".bak"},
        {"README", "", "README", "", ""},
        {".hidden", "", ".hidden", "", ".hidden"},
        {"/data/with blanks/b c.grd", "/data/with blanks/", "b c.grd", "b c", ".grd"},
        {"/data/", "/data/", "", "", ""},
        {"/data.d/README", "/data.d/", "README", "", ""},
        {"rel/x.GRD", "rel/", "x.GRD", "x", ".GRD"},
        {"C:\\data\\b.grd", "C:\\data\\", "b.grd", "b", ".grd"},
        {"", "", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        // Each part starts as "?", so a part the call leaves unset cannot pass as an empty result.
        std::string folder = "?", fileName = "?", baseName = "?", ext = "?";
        SplitPath(c.path, folder, fileName, baseName, ext);
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(fileName, c.fileName) << c.path;
        EXPECT_EQ(baseName, c.baseName) << c.path;
        EXPECT_EQ(ext, c.ext) << c.path;
    }
}

TEST(AFile, ExistingFileInAFolderWithBlanks) {
    const std::string path = WriteTestFile("my data/Line 1.DAT", "0123456789");
    // The second is written as 5, but the stamp below ends in 04: odd seconds are brought down to
    // the even second before.
    SetLocalWriteTime(path, 2013, 8, 15, 14, 30, 5);
    AFile f(path, "");
    EXPECT_EQ(f.Path, path);
    EXPECT_EQ(f.Drive, "");
    EXPECT_EQ(f.Folder, TestFolder() + "my data/");
    EXPECT_EQ(f.FolderNoDrive, f.Folder);
    EXPECT_EQ(f.FileName, "Line 1.DAT");
    EXPECT_EQ(f.BaseName, "Line 1");
    EXPECT_EQ(f.Ext, ".DAT");
    EXPECT_TRUE(f.HasExt(".dat"));
    EXPECT_FALSE(f.HasExt(".da"));
    EXPECT_TRUE(f.FileFound && f.FolderFound && f.AnyFound);
    EXPECT_FALSE(f.IsFolder || f.TabFound || f.AltFileFound || f.AltTabFound);
    EXPECT_EQ(f.ResolvedPath, path);
    EXPECT_EQ(f.DateStamp, "20130815_143004");

    const std::string folder = TestFolder() + "my data/";
    // With quoting on, the path, folder, file name and base name are quoted, but the extension,
    // stamp and size are not; the empty drive sits between two commas and the line ends in CR LF.
    // Without quoting there is no line end.
    EXPECT_EQ(AFile::ListLine(f, true),
              "\"" + path + "\",,\"" + folder +
                  "\",\"Line 1.DAT\",\"Line 1\",.DAT,20130815_143004,10\r\n");
    AFile plain(WriteTestFile("plain/b.grd", "xy"), "");
    EXPECT_EQ(AFile::ListLine(plain, false),
              plain.Path + ",," + TestFolder() + "plain/,b.grd,b,.grd," + plain.DateStamp + ",2");
}

// The missing folder is replaced by the alternate folder when that exists, else by the current
// folder; either way the file is not found, so the resolved path and stamp are empty and the size
// is 0.
TEST(AFile, MissingFolderIsReplacedByAlternateThenCurrentFolder) {
    MakeFolder("alt");
    AFile withAlt(TestFolder() + "gone/x.grd", TestFolder() + "alt/");
    EXPECT_EQ(withAlt.Folder, TestFolder() + "alt/");
    EXPECT_TRUE(withAlt.FolderFound);
    EXPECT_FALSE(withAlt.FileFound || withAlt.AnyFound);
    EXPECT_EQ(withAlt.ResolvedPath, "");
    EXPECT_EQ(withAlt.DateStamp, "");
    EXPECT_EQ(withAlt.Size(), 0);

    AFile noAlt(TestFolder() + "gone/x.grd", TestFolder() + "also-gone/");
    EXPECT_EQ(noAlt.Folder, TestFolder());
    EXPECT_TRUE(noAlt.FolderFound);

    // A bare name is looked up in the current folder, and ResolvedPath keeps it relative, as it
    // was given.
    WriteTestFile("bare.grd", "x");
    AFile bare("bare.grd", "");
    EXPECT_EQ(bare.Folder, TestFolder());
    EXPECT_TRUE(bare.FileFound);
    EXPECT_EQ(bare.ResolvedPath, "bare.grd");
}

// Each candidate that exists overwrites ResolvedPath, so the one probed last decides it.
TEST(AFile, LastFoundCandidateWins) {
    // A file and its companion: the companion, found whatever its case.
    WriteTestFile("x", "x");
    WriteTestFile("x.TAB", "x");
    AFile both("x", "");
    EXPECT_TRUE(both.FileFound && both.TabFound);
    EXPECT_EQ(both.ResolvedPath, "x.TAB");

    // Under the alternate folder: the alternate ".tab" beats everything before it.
    WriteTestFile("w/t.tab", "x");
    WriteTestFile("w/t", "x");
    AFile alt("t", TestFolder() + "w/");
    EXPECT_TRUE(alt.AltFileFound && alt.AltTabFound && alt.AnyFound);
    EXPECT_FALSE(alt.FileFound || alt.TabFound);
    EXPECT_EQ(alt.ResolvedPath, TestFolder() + "w/t.tab");

    // An alternate folder given without its separator still finds the file.
    AFile altNoSeparator("t", TestFolder() + "w");
    EXPECT_TRUE(altNoSeparator.AltFileFound);
}

TEST(AFile, EmptyAlternateFolderDoesNotProbeTheRoot) {
    // "etc/passwd" relative to the root exists; relative to the test folder it does not.
    if (!FileExists("/etc/passwd"))
        GTEST_SKIP() << "no /etc/passwd to stand for a file at the root";
    AFile f("etc/passwd", "");
    EXPECT_FALSE(f.AltFileFound);
    EXPECT_FALSE(f.AnyFound);
    EXPECT_EQ(f.ResolvedPath, "");
}

// Resolve on a changed Path that no longer exists leaves the earlier ResolvedPath in place; only
// SetPath clears it.
TEST(AFile, ResolveKeepsTheFoundPathAndSetPathForgetsIt) {
    const std::string path = WriteTestFile("a.grd", "x");
    AFile f(path, "");
    f.Path = TestFolder() + "missing.grd";
    f.Resolve();
    EXPECT_FALSE(f.FileFound);
    EXPECT_EQ(f.ResolvedPath, path);
    f.SetPath(TestFolder() + "missing.grd", "");
    EXPECT_EQ(f.ResolvedPath, "");
}

// The size is read on the first Size call and kept: growing the file to 6 bytes changes nothing
// until SetPath reads it again.
TEST(AFile, SizeIsReadOnceAndHasAllSixtyFourBits) {
    const std::string path = WriteTestFile("grow.grd", "abc");
    AFile f(path, "");
    EXPECT_FALSE(f.SizeKnown);
    EXPECT_EQ(f.Size(), 3);
    WriteTestFile("grow.grd", "abcdef");
    EXPECT_EQ(f.Size(), 3);
    f.SetPath(path, "");
    EXPECT_EQ(f.Size(), 6);

    // 2^32 + 3 = 4294967299 bytes; a size held in 32 bits would print 3. Truncate makes the file
    // sparse, so no data is written.
    constexpr std::int64_t kBig = (std::int64_t{1} << 32) + 3;  // sparse
    ASSERT_EQ(::truncate(path.c_str(), kBig), 0);
    AFile big(path, "");
    const std::string line = AFile::ListLine(big, false);
    EXPECT_EQ(line.substr(line.rfind(',') + 1), "4294967299");
}

// SiblingPath builds the name from the base name as given plus the extension as asked, while
// Sibling also finds SURVEY.HST on disk whatever its case; a sibling that is not found keeps the
// built path.
TEST(AFile, SiblingsFoundWhateverTheirCase) {
    const std::string grid = WriteTestFile("s/Survey.grd", "x");
    WriteTestFile("s/SURVEY.HST", "x");
    const AFile f(grid, "");
    EXPECT_EQ(AFile::SiblingPath(f, ".hst"), TestFolder() + "s/Survey.hst");
    const AFile hst = AFile::Sibling(f, ".hst");
    EXPECT_TRUE(hst.FileFound);
    EXPECT_EQ(hst.Path, TestFolder() + "s/SURVEY.HST");
    const AFile missing = AFile::Sibling(f, ".ers");
    EXPECT_FALSE(missing.AnyFound);
    EXPECT_EQ(missing.Path, TestFolder() + "s/Survey.ers");

    // A name without a dot has no base name: its siblings are the folder and extension.
    const AFile readme(WriteTestFile("s/README", "x"), "");
    EXPECT_EQ(AFile::SiblingPath(readme, ".txt"), TestFolder() + "s/.txt");
}

// Seconds 5 and 4 both give 04, 59 gives 58 and 0 gives 00; without seconds the stamp stops at the
// minute. A missing file and a folder both give an empty stamp.
TEST(FileDateStamp, EvenSecondsTruncatedAndUnreadableFilesGiveNothing) {
    const std::string path = WriteTestFile("d.grd", "x");
    struct Case {
        int second;
        const char* stamp;
    };
    for (const Case& c : {Case{5, "20130815_143004"}, Case{4, "20130815_143004"},
                          Case{59, "20130815_143058"}, Case{0, "20130815_143000"}}) {
        SetLocalWriteTime(path, 2013, 8, 15, 14, 30, c.second);
        EXPECT_EQ(FileDateStamp(path, true), c.stamp);
    }
    EXPECT_EQ(FileDateStamp(path, false), "20130815_1430");
    SetLocalWriteTime(path, 1999, 12, 31, 23, 59, 59);
    EXPECT_EQ(FileDateStamp(path, true), "19991231_235958");
    EXPECT_EQ(FileDateStamp(TestFolder() + "missing.grd", true), "");
    EXPECT_EQ(FileDateStamp(TestFolder(), true), "");
}

// The text form ends in a separator and the path form does not, except at the root, where both are
// "/".
TEST(CurrentDir, PathWithoutAndTextWithSeparator) {
    EXPECT_EQ(GetCurrentDirText(), TestFolder());
    EXPECT_EQ(GetCurrentDirPath() + "/", TestFolder());
    ASSERT_TRUE(SetCurrentFolder("/"));
    EXPECT_EQ(GetCurrentDirText(), "/");
    EXPECT_EQ(GetCurrentDirPath(), "/");
}

}  // namespace

// A path naming a pipe must not stall the caller: opening it for reading would wait for a
// writer that never comes.
TEST(FileDateStamp, PipeDoesNotBlock) {
    // mkfifo makes a named pipe at a grid-like name; if SetPath opened it to read, the test would
    // hang here rather than fail.
    const std::string path = TestFolder() + "pipe.grd";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    AFile file;
    file.SetPath(path, "");
    EXPECT_EQ(file.Path, path);
}
