/*
 * Tests the platform file-system helpers on real files and folders made under the test folder. It
 * covers folder listing with case-insensitive ordering and wildcard masks, mask matching on its
 * own, and case-insensitive lookup of a sibling name. It also covers resolving stored paths
 * written with backslashes, existence, size and time queries, current-folder handling, path
 * joining and splitting, and locating program files. Fixtures come from WriteTestFile and
 * MakeFolder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>

#include "ScopedTestHook.h"
#include "TestEnvironment.h"
#include "platform/core/FileSystem.h"

namespace {

// create_directories also makes missing parents, and it does nothing for a folder that already
// exists.
void MakeFolder(const std::string& name) {
    std::filesystem::create_directories(TestFolder() + name);
}

using Names = std::vector<std::string>;

// One folder with names that differ in case only, a dot-file, a folder that matches a file
// mask and a name without a dot.
void MakeListingFixture() {
    for (const char* name : {"b.GRD", "a.grd", "B.grd", ".hidden.grd", "c.txt", "README", "ab.txt"})
        WriteTestFile(std::string("list/") + name, "x");
    MakeFolder("list/Sub.grd");
    MakeFolder("list/.git");
}

// Names compare ignoring case, so "a.grd" < "ab.txt" < "B.grd". "B.grd" and "b.GRD" tie, and bytes
// then put 'B' (0x42) before 'b' (0x62). ".hidden.grd" and ".git" never appear, so names starting
// with a dot are left out.
TEST(ListFolder, OrdersByNameIgnoringCaseWithByteOrderTieBreak) {
    MakeListingFixture();
    EXPECT_EQ(ListFolder(TestFolder() + "list", "*"),
              (Names{"a.grd", "ab.txt", "B.grd", "b.GRD", "c.txt", "README", "Sub.grd"}));
}

TEST(ListFolder, MasksIgnoreCaseAndKindsFilter) {
    MakeListingFixture();
    const std::string folder = TestFolder() + "list/";
    // With no kind given, folders match too, so Sub.grd is listed. ListKinds::Files drops it, and
    // an uppercase mask still matches lowercase names.
    EXPECT_EQ(ListFolder(folder, "*.grd"), (Names{"a.grd", "B.grd", "b.GRD", "Sub.grd"}));
    EXPECT_EQ(ListFolder(folder, "*.GRD", ListKinds::Files), (Names{"a.grd", "B.grd", "b.GRD"}));
    EXPECT_EQ(ListFolder(folder, "*", ListKinds::Folders), (Names{"Sub.grd"}));
    // '?' stands for exactly one character, so "ab.txt" fails and only "c.txt" is listed.
    EXPECT_EQ(ListFolder(folder, "?.txt"), (Names{"c.txt"}));
    // Written for Windows users, "*.*" also lists names without a dot.
    EXPECT_EQ(ListFolder(folder, "*.*", ListKinds::Files).size(), 6u);
    // A missing folder and an empty folder path both yield an empty list rather than an error.
    EXPECT_TRUE(ListFolder(TestFolder() + "missing", "*").empty());
    EXPECT_TRUE(ListFolder("", "*").empty());
}

struct MaskCase {
    const char* name;
    const char* mask;
    bool matches;
};

TEST(MatchesMask, Wildcards) {
    // The whole name must match, so "survey.grd.bak" fails "*.grd" and "abcd" fails "a*c". '*' may
    // match nothing, so "" matches "*", and "x" matches "*.*" though it has no dot.
    const MaskCase cases[] = {
        {"Survey.GRD", "*.grd", true},
        {"survey.grd.bak", "*.grd", false},
        {"a.grd", "?.grd", true},
        {"ab.grd", "?.grd", false},
        {"ab.grd", "a*b*.grd", true},
        {"abc", "a*c", true},
        {"abcd", "a*c", false},
        {"x", "*.*", true},
        {"MAPINFOW.PRJ", "mapinfow.prj", true},
        {"", "*", true},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " / " << c.mask;
}

TEST(FindSibling, ExactNameFirstThenSameNameIgnoringCase) {
    WriteTestFile("s/Grid.HST", "x");
    WriteTestFile("s/grid.dfn", "x");
    WriteTestFile("s/GRID.DFN", "x");
    const std::string folder = TestFolder() + "s/";
    // An exact match wins even though GRID.DFN also matches ignoring case.
    EXPECT_EQ(FindSibling(folder + "grid.dfn"), folder + "grid.dfn");
    // With no exact file, grid.dfn and GRID.DFN both match ignoring case, and the byte tie-break
    // seen in the listing order puts GRID.DFN first.
    EXPECT_EQ(FindSibling(folder + "Grid.Dfn"), folder + "GRID.DFN");  // first in order
    EXPECT_EQ(FindSibling(folder + "grid.hst"), folder + "Grid.HST");
    // No match in either form gives an empty string.
    EXPECT_EQ(FindSibling(folder + "grid.nam"), "");
    EXPECT_EQ(FindSibling("GRID.hst"), "");  // current folder: the test folder, no such file
    WriteTestFile("Bare.CHN", "x");
    // A bare name is searched in the current folder and returned without a folder prefix.
    EXPECT_EQ(FindSibling("bare.chn"), "Bare.CHN");
}

// Backslashes become '/', and each component is replaced by its spelling on disk. A relative path
// resolves against the current folder and stays relative, or against the third argument when one
// is given.
TEST(ResolveStoredPath, BackslashesAndCaseOfEachComponent) {
    WriteTestFile("Data/Roads&Rail/Tenements.TAB", "x");
    std::string resolved;

    EXPECT_TRUE(ResolveStoredPath("data\\ROADS&RAIL\\tenements.tab", resolved));
    EXPECT_EQ(resolved, "Data/Roads&Rail/Tenements.TAB");

    const std::string absolute = TestFolder() + "DATA\\roads&rail\\Tenements.TAB";
    EXPECT_TRUE(ResolveStoredPath(absolute, resolved));
    EXPECT_EQ(resolved, TestFolder() + "Data/Roads&Rail/Tenements.TAB");

    EXPECT_TRUE(ResolveStoredPath("roads&rail\\TENEMENTS.tab", resolved, TestFolder() + "Data"));
    EXPECT_EQ(resolved, TestFolder() + "Data/Roads&Rail/Tenements.TAB");

    // Nothing matches: the converted text, with what did match spelt as on disk.
    EXPECT_FALSE(ResolveStoredPath("data\\Missing\\x.tab", resolved));
    // On failure, resolved still holds the converted text: "data" matched and became "Data", while
    // the unmatched rest keeps its case.
    EXPECT_EQ(resolved, "Data/Missing/x.tab");
    EXPECT_FALSE(ResolveStoredPath("C:\\Data\\x.tab", resolved));
    // The drive "C:" is kept as an ordinary component and matches nothing.
    EXPECT_EQ(resolved, "C:/Data/x.tab");
}

// FileExists holds only for files and FolderExists only for folders. FileSize64 reports -1 for a
// missing path.
TEST(FileFacts, ExistenceSizeAndTime) {
    const std::string file = WriteTestFile("f.grd", "12345");
    MakeFolder("folder");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FolderExists(file));
    EXPECT_TRUE(FolderExists(TestFolder() + "folder"));
    EXPECT_FALSE(FileExists(TestFolder() + "folder"));
    EXPECT_FALSE(PathExists(TestFolder() + "nothing"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_EQ(FileSize64(file), 5);
    EXPECT_EQ(FileSize64(TestFolder() + "nothing"), -1);

    utimbuf times{};
    times.actime = times.modtime = 1376577005;
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
    std::time_t t = 0;
    ASSERT_TRUE(FileModificationTime(file, t));
    EXPECT_EQ(t, 1376577005);
    EXPECT_FALSE(FileModificationTime(TestFolder() + "nothing", t));
}

TEST(FileFacts, SizeBeyondThirtyTwoBits) {
    const std::string file = WriteTestFile("big.grd", "");
    // 2^32 + 7 is 4294967303; a 32-bit size would wrap to 7.
    constexpr std::int64_t kBig = (std::int64_t{1} << 32) + 7;  // sparse: takes no space
    ASSERT_EQ(::truncate(file.c_str(), kBig), 0);
    EXPECT_EQ(FileSize64(file), kBig);
}

TEST(Folders, CurrentFolderEndsWithSeparatorAndJoins) {
    EXPECT_EQ(CurrentFolder(), TestFolder());
    MakeFolder("inner");
    ASSERT_TRUE(SetCurrentFolder(TestFolder() + "inner"));
    EXPECT_EQ(CurrentFolder(), TestFolder() + "inner/");
    EXPECT_FALSE(SetCurrentFolder(TestFolder() + "missing"));

    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
    // An empty folder gives the name alone, with no leading '/'.
    EXPECT_EQ(JoinPath("", "b"), "b");
    // An empty path stays empty rather than becoming "/".
    EXPECT_EQ(WithTrailingSeparator(""), "");
}

// Every caller that shows a name or changes into a folder splits a path here: the two parts
// join back to the path, and a folder keeps its trailing '/'.
TEST(Folders, PathSplitsIntoFolderAndName) {
    struct SplitCase {
        const char* path;
        const char* folder;
        const char* name;
    };
    // The folder is everything through the last '/' and the name is the rest. With no '/', the
    // folder is empty, and a path ending in '/' has an empty name.
    const SplitCase cases[] = {
        {"/data/survey.grd", "/data/", "survey.grd"},
        {"survey.grd", "", "survey.grd"},
        {"/data/", "/data/", ""},
        {"/survey.grd", "/", "survey.grd"},
        {"a/b/c.tab", "a/b/", "c.tab"},
        {"", "", ""},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
        EXPECT_EQ(FileNameOfPath(c.path), c.name) << c.path;
    }
}

TEST(ProgramFiles, OverrideThenBesideTheExecutable) {
    {
        // The hook overrides the program-files folder only within this scope. After that,
        // ProgramFilePath falls back to the executable's folder.
        ScopedTestHook programFiles(SetProgramFilesFolderForTests, TestFolder());
        EXPECT_EQ(ProgramFilePath("lut"), TestFolder() + "lut");
    }
    const std::string exe = ExecutableFolder();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.back(), '/');
    // The running test binary is named platform_core_tests, so its presence shows ExecutableFolder
    // points at the binary's own folder.
    EXPECT_TRUE(FileExists(exe + "platform_core_tests"));
    EXPECT_EQ(ProgramFilePath("platform_core_tests"), exe + "platform_core_tests");
}

}  // namespace
