/*
 * Tests the shell helpers: listing files by mask, finding the folder of an existing file, starting
 * programs from a command line split into arguments, opening URLs and documents, revealing files,
 * and opening editors, terminals and version text. Each test scripts the interactions it expects
 * through TestUi().Expect, optionally with a Refuse answer that makes that interaction fail; per
 * the tests' own comments, an unscripted message fails the test. Files are made under TestFolder()
 * with WriteTestFile, and Last reads an interaction back from the log so its arguments can be
 * checked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/Shell.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Version.h"

namespace {

using Texts = std::vector<std::string>;

// Copies the list into a vector so that EXPECT_EQ can compare whole lists and print both on
// failure.
Texts Items(const TStringList& list) {
    Texts out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]);
    return out;
}

// The last interaction of a kind, with its arguments.
UiInteraction Last(UiKind kind) {
    // Walks the log from the newest end, so the most recent interaction of the kind is returned.
    // If there is none, a non-fatal failure is recorded and an empty interaction is returned so
    // the test can go on.
    for (auto it = TestUi().Log().rbegin(); it != TestUi().Log().rend(); ++it) {
        if (it->kind == kind)
            return *it;
    }
    ADD_FAILURE() << "no " << UiKindName(kind);
    return {};
}

TEST(ListFiles, SortedEntriesByMaskWithOrWithoutFolder) {
    // ".hidden.lut" and "notes.txt" are left out of every expected list. The folder "sub.lut" is
    // listed, and "alpha.LUT" matches "*.lut", so the mask ignores case.
    for (const char* name : {"Zeta.lut", "alpha.LUT", "beta.lut", ".hidden.lut", "notes.txt"})
        WriteTestFile(std::string("lut/") + name, "x");
    std::filesystem::create_directories(TestFolder() + "lut/sub.lut");

    // No folder is the current folder, as for a file opened by a bare name; full paths
    // keep the folder text as given.
    WriteTestFile("here.lut", "x");
    // With an empty folder text, both modes give the bare name "here.lut", since there is no
    // folder text to prefix.
    for (const bool fullPath : {false, true}) {
        const auto here = ListFiles("", "*.lut", fullPath);
        ASSERT_NE(here, nullptr);
        EXPECT_EQ(Items(*here), (Texts{"here.lut"}));
    }
    const auto names = ListFiles(TestFolder() + "lut", "*.lut", false);
    ASSERT_NE(names, nullptr);
    // The order alpha, beta, sub, Zeta shows that the sort ignores case.
    EXPECT_EQ(Items(*names), (Texts{"alpha.LUT", "beta.lut", "sub.lut", "Zeta.lut"}));
    // The folder is given with a trailing slash, and the expected path has no doubled slash.
    const auto paths = ListFiles(TestFolder() + "lut/", "b*", true);
    ASSERT_NE(paths, nullptr);
    EXPECT_EQ(Items(*paths), (Texts{TestFolder() + "lut/beta.lut"}));
    // A missing folder gives an empty list, not nullptr.
    const auto none = ListFiles(TestFolder() + "missing", "*", false);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Count(), 0);
}

// Only an existing file yields its folder, with a trailing slash. A missing file, or a path naming
// a folder, gives "".
TEST(ExistingFileFolder, FolderOfAnExistingFileOnly) {
    const std::string path = WriteTestFile("d/x.grd", "x");
    EXPECT_EQ(ExistingFileFolder(path), TestFolder() + "d/");
    EXPECT_EQ(ExistingFileFolder(TestFolder() + "d/y.grd"), "");
    EXPECT_EQ(ExistingFileFolder(TestFolder() + "d"), "");
}

TEST(RunProcess, StartsFromAnArgumentVector) {
    EXPECT_FALSE(RunProcess("", true));  // silently: a message would fail the test
    EXPECT_FALSE(RunDetached("", false));

    TestUi().Expect(UiKind::StartProgram, "gimp");
    // The quoted path with a space stays one argument, and "&", ";" and "$(x)" arrive untouched,
    // so no shell splits or expands them. The last argument is the working folder, here empty.
    EXPECT_TRUE(RunDetached("gimp \"/data/my image.png\" a&b;$(x)", true));
    EXPECT_EQ(Last(UiKind::StartProgram).args,
              (Texts{"/data/my image.png", "a&b;$(x)", ""}));  // then the working folder

    TestUi()
        .Expect(UiKind::StartProgram, "missing-program", UiAnswer::Refuse())
        .Expect(UiKind::Message, "Unable to run 'missing-program --flag'");
    // The refused start is reported with the whole command line in the message.
    EXPECT_FALSE(RunProcess("missing-program --flag", false));
}

TEST(OpenWithShell, DocumentsAndUrls) {
    TestUi()
        .Expect(UiKind::OpenUrl, "https://example.org/versioninfo.txt")
        .Expect(UiKind::OpenDocument, "/data/report.pdf", UiAnswer::Refuse());
    EXPECT_TRUE(OpenWithShell("https://example.org/versioninfo.txt"));
    // A refused document open returns false, and no message is scripted for it.
    EXPECT_FALSE(OpenWithShell("/data/report.pdf"));  // no message on failure
    EXPECT_FALSE(OpenWithShell(""));
}

TEST(ShowInExplorer, SelectsTheFoundFileAndPutsItsNameOnTheClipboard) {
    const std::string path = WriteTestFile("grids/mag.grd", "x");
    TestUi().Expect(UiKind::Reveal, path);
    // The file manager gets the full path, while the clipboard gets only the file name.
    ShowInExplorer(AFile(path, ""));
    EXPECT_EQ(TestUi().ClipboardText(), "mag.grd");
    EXPECT_EQ(Last(UiKind::Reveal).text, path);

    ShowInExplorer(AFile());  // nothing at all for an empty path
}

TEST(ShowInExplorer, WalksUpTheFilesOwnPath) {
    std::filesystem::create_directories(TestFolder() + "survey/grids");
    std::filesystem::create_directories(TestFolder() + "elsewhere");
    // Changing the current folder makes the AFile below fall back to it, which shows that the walk
    // does not use AFile::Folder.
    ASSERT_TRUE(SetCurrentFolder(TestFolder() + "elsewhere"));
    // The folder of the file is missing, so the reference stands in the current folder;
    // the walk must still start from the file's own path.
    const AFile missing(TestFolder() + "survey/grids/gone/deeper/x.grd", "");
    ASSERT_EQ(missing.Folder, TestFolder() + "elsewhere/");
    TestUi().Expect(UiKind::Reveal);
    ShowInExplorer(missing);
    // The missing parts "gone/deeper" are dropped until "survey/grids" exists. The revealed folder
    // has no trailing slash.
    EXPECT_EQ(Last(UiKind::Reveal).text, TestFolder() + "survey/grids");

    // A missing file in an existing folder: that folder.
    TestUi().Expect(UiKind::Reveal);
    ShowInExplorer(AFile(TestFolder() + "survey/x.grd", ""));
    EXPECT_EQ(Last(UiKind::Reveal).text, TestFolder() + "survey");

    // A file manager that cannot be reached is reported.
    TestUi()
        .Expect(UiKind::Reveal, "", UiAnswer::Refuse())
        .Expect(UiKind::Message, "Unable to run 'file manager");
    // The expected message is written only up to "file manager".
    ShowInExplorer(AFile(TestFolder() + "survey/x.grd", ""));
}

TEST(OpenDocument, ExistingFilesOnlyInTheirFolder) {
    OpenDocument(AFile(TestFolder() + "missing.pdf", ""));  // nothing happens

    const std::string path = WriteTestFile("docs/report.pdf", "x");
    TestUi().Expect(UiKind::OpenDocument, path);
    OpenDocument(AFile(path, ""));
    // Besides the path, the document gets its own folder, with a trailing slash, as its one
    // argument.
    EXPECT_EQ(Last(UiKind::OpenDocument).args, (Texts{TestFolder() + "docs/"}));

    TestUi()
        .Expect(UiKind::OpenDocument, path, UiAnswer::Refuse())
        .Expect(UiKind::Message, "Unable to open file: " + path);
    OpenDocument(AFile(path, ""));
}

TEST(OpenInEditor, ReportsBothFailures) {
    OpenInEditor(AFile(TestFolder() + "missing.txt", ""));
    const std::string path = WriteTestFile("notes.txt", "x");
    TestUi().Expect(UiKind::Editor, path);
    OpenInEditor(AFile(path, ""));

    TestUi()
        .Expect(UiKind::Editor, path, UiAnswer::Refuse())
        .Expect(UiKind::Message, "Unable to run '")
        .Expect(UiKind::Message, "Unable to open file: " + path);
    // A refused editor raises two messages in this order: the run failure, then the open failure.
    OpenInEditor(AFile(path, ""));
}

TEST(OpenCommandPrompt, TerminalInTheFilesFolderWithoutAShell) {
    OpenCommandPrompt(AFile(TestFolder() + "missing.grd", ""));
    // A folder name that a command interpreter would split into two commands.
    const std::string path = WriteTestFile("Roads&Rail/roads.tab", "x");
    TestUi().Expect(UiKind::Terminal);
    OpenCommandPrompt(AFile(path, ""));
    // The terminal is given the folder text with "&" kept as written, and with a trailing slash.
    EXPECT_EQ(Last(UiKind::Terminal).text, TestFolder() + "Roads&Rail/");

    TestUi()
        .Expect(UiKind::Terminal, "", UiAnswer::Refuse())
        .Expect(UiKind::Message, "Unable to start command prompt! " + TestFolder() + "Roads&Rail/");
    OpenCommandPrompt(AFile(path, ""));
}

TEST(GetVersionText, OneToFourParts) {
    const ProgramVersion v = GetProgramVersion();
    const std::string major = std::to_string(v.major);
    const std::string two = major + "." + std::to_string(v.minor);
    const std::string three = two + "." + std::to_string(v.release);
    const std::string four = three + "." + std::to_string(v.build);
    EXPECT_EQ(v.major, 2);
    // Counts 1 to 4 choose how many version parts follow the prefix. Both 0 and 5 fall back to all
    // four.
    EXPECT_EQ(GetVersionText("v", 1), "v" + major);
    EXPECT_EQ(GetVersionText("v", 2), "v" + two);
    EXPECT_EQ(GetVersionText("v", 3), "v" + three);
    EXPECT_EQ(GetVersionText("v", 4), "v" + four);
    EXPECT_EQ(GetVersionText("v", 0), "v" + four);
    EXPECT_EQ(GetVersionText("Tarvex: v", 5), "Tarvex: v" + four);
}

}  // namespace
