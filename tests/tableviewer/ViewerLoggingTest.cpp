// Re-loading a growing file, saving over the loaded file, and the next and previous file.

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "FileSizeLimit.h"
#include "RealTables.h"
#include "ViewerFixture.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TTimer.h"

namespace {

void SetModificationTime(const std::string& path, long seconds, long micros) {
    timeval times[2] = {{seconds, micros}, {seconds, micros}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

void Append(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
}

// A viewer that ticks the re-load timer from inside its own load.
class TickingViewer : public RecordingViewer {
  public:
    using RecordingViewer::RecordingViewer;
    bool tick = false;
    void ButtonGoClick(TObject* sender) override {
        RecordingViewer::ButtonGoClick(sender);
        if (tick)
            Timer1Timer(Timer1);
    }
};

// Copies of real files in the test folder, where a save may replace them; the path of the
// first.
std::string CopyRealFiles(const std::vector<std::string>& files) {
    std::string first;
    for (const std::string& file : files) {
        const std::string copy = TestFolder() + std::filesystem::path(file).filename().string();
        std::filesystem::copy_file(RealDataPath(file), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        if (first.empty())
            first = copy;
    }
    return first;
}

// Both options the overwrite save needs, switched on.
void AllowOverwrite(TCSVMainForm& viewer) {
    if (!viewer.MenuAllowEditing->Checked())
        viewer.MenuAllowEditing->Click();
    if (!viewer.MenuLoggingFileAutoReload->Checked())
        viewer.MenuLoggingFileAutoReload->Click();
}

std::vector<std::string> CellsOf(const TStringGrid& grid) {
    std::vector<std::string> cells;
    for (int r = 0; r < grid.RowCount(); ++r)
        cells.push_back(RowText(grid, r));
    return cells;
}

}  // namespace

TEST(ViewerLogging, TimeChangeAndAppendWithinTheSameSecondBothReload) {
    const std::string path = WriteTestFile("run.csv", "a,b\r\n1,2\r\n");
    SetModificationTime(path, 1700000000, 100);
    auto viewer = MakeViewer();
    viewer->LoadFile(path, false);
    viewer->Timer1Timer(viewer->Timer1);
    EXPECT_EQ(GridOf(*viewer).RowCount(), 2);

    SetModificationTime(path, 1700000000, 900);  // the same second, a later moment
    Append(path, "3,4\r\n");
    SetModificationTime(path, 1700000000, 900);
    viewer->Timer1Timer(viewer->Timer1);
    EXPECT_EQ(GridOf(*viewer).RowCount(), 3);

    // A rewrite of the same size is seen once its time moves (utime), and not before.
    WriteTestFile("run.csv", "a,b\r\n5,6\r\n7,8\r\n");
    SetModificationTime(path, 1700000000, 900);
    viewer->Timer1Timer(viewer->Timer1);
    EXPECT_EQ(RowText(GridOf(*viewer), 1), "1|2");
    SetModificationTime(path, 1700000005, 0);
    viewer->Timer1Timer(viewer->Timer1);
    EXPECT_EQ(RowText(GridOf(*viewer), 1), "5|6");
}

// In logging mode the Text page follows the file to its end. The caret counts the memo's
// characters: a CR LF file with letters of several bytes holds far more bytes than that.
TEST(ViewerLogging, TextPageShowsTheEndAfterAnAppend) {
    std::string text = "Station,Gestein\r\n";
    for (int i = 0; i < 40; ++i)
        text += std::to_string(i) + ",Schl\xC3\xA4gel \xC3\xBC" + "ber K\xC3\xB6rnern\r\n";
    const std::string path = WriteTestFile("drill_log.csv", text);
    SetModificationTime(path, 1700000000, 0);
    auto viewer = MakeViewer();
    viewer->Show();
    viewer->LoadFile(path, false);
    ASSERT_TRUE(viewer->MenuLoggingFileAutoReload->Checked());
    viewer->PageControl1->SetActivePage(viewer->TabSheetText);
    viewer->PageControl1Change(viewer->PageControl1);

    Append(path, "40,M\xC3\xBChle\r\n41,Ende\r\n");
    SetModificationTime(path, 1700000009, 0);
    viewer->Timer1Timer(viewer->Timer1);
    TMemo& memo = *viewer->Memo;
    EXPECT_EQ(memo.Lines()->Strings(memo.Lines()->Count() - 1), "41,Ende");
    ASSERT_GT(memo.TextLength(), 0);
    EXPECT_LT(memo.TextLength(), static_cast<int>(memo.Text().size()));
    EXPECT_EQ(memo.SelStart(), memo.TextLength());
    EXPECT_EQ(memo.SelLength(), 0);
}

TEST(ViewerLogging, TickDuringALoadDoesNothing) {
    const std::string path = WriteTestFile("survey.csv", "Easting,Northing\r\n1,2\r\n");
    auto viewer = MakeViewer<TickingViewer>();
    viewer->LoadFile(path, false);
    Append(path, "3,4\r\n");
    viewer->tick = true;
    viewer->calls.clear();
    viewer->LoadFile(path, false);
    // One plot from the load; the tick inside it started no second load.
    EXPECT_EQ(std::count(viewer->calls.begin(), viewer->calls.end(), "ButtonGoClick"), 1);
}

TEST(ViewerLogging, OverwriteSaveNeedsBothOptionsAndKeepsABackup) {
    const std::string path = WriteTestFile("edit.csv", "a,b\r\n1,2\r\n");
    auto viewer = MakeViewer();
    viewer->LoadFile(path, false);
    GridOf(*viewer).SetCell(1, 1, "x y");
    viewer->MenuAllowEditing->Click();
    EXPECT_TRUE(viewer->Saveoverwritecurrentfile1->Enabled());
    // Enabled but writing nothing: it says what it needs, where before it said nothing.
    TestUi().Expect(UiKind::Message,
                    "Nothing was saved: \"Save (overwrite current file)\" writes over the file "
                    "only while \"Logging File - auto re-load\" is ticked too (Options menu).");
    viewer->Saveoverwritecurrentfile1Click(viewer->Saveoverwritecurrentfile1);
    TestUi().VerifyAndReset();
    EXPECT_EQ(ReadTestFile(path), "a,b\r\n1,2\r\n");
    EXPECT_FALSE(FileExists(path + ".bak"));

    viewer->MenuLoggingFileAutoReload->Click();
    EXPECT_TRUE(viewer->Timer1->Enabled());
    viewer->Saveoverwritecurrentfile1Click(viewer->Saveoverwritecurrentfile1);
    EXPECT_EQ(ReadTestFile(path + ".bak"), "a,b\r\n1,2\r\n");
    EXPECT_EQ(ReadTestFile(path), "a,b\r\n1,\"x y\"\r\n");
}

// Each table goes back over its file in the format it was read from, with the grid's edit:
// the LAS log and the GDF survey were written as CSV, which no longer read as what they were.
TEST(ViewerLogging, OverwriteSaveWritesTheFileInItsOwnFormat) {
    struct Case {
        const char* what;
        std::vector<std::string> files;  // the first is loaded
        bool las;
        bool definition;
    };
    const Case cases[] = {
        {"LAS log", {"las/sample_2.0.las"}, true, false},
        {"GDF survey",
         {"gdf/Example_Gravity_Springfield_1989.dat", "gdf/Example_Gravity_Springfield_1989.dfn"},
         false,
         true},
        {"CSV table", {"csv/sample_point_gravity.csv"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = CopyRealFiles(c.files);
        const std::string original = ReadTestFile(path);
        auto viewer = MakeViewer();
        viewer->LoadFile(path, false);
        AllowOverwrite(*viewer);
        TStringGrid& grid = GridOf(*viewer);
        // In the column's own number format, which the GDF writer writes every value in.
        grid.SetCell(1, viewer->Table->firstDataRow, "-12.500000");
        const std::vector<std::string> cells = CellsOf(grid);
        viewer->Saveoverwritecurrentfile1Click(viewer->Saveoverwritecurrentfile1);
        TestUi().VerifyAndReset();
        EXPECT_EQ(ReadTestFile(path + ".bak"), original);

        std::unique_ptr<TabGrid> back = LoadAsTheViewer(path);
        EXPECT_EQ(back->isLas, c.las);
        EXPECT_EQ(back->hasDefinition, c.definition);
        TStringGrid reloaded;
        back->ToStringGrid(reloaded);
        EXPECT_EQ(CellsOf(reloaded), cells);
        // The save is the file as it stands: no reload follows it.
        viewer->Timer1Timer(viewer->Timer1);
        EXPECT_EQ(CellsOf(grid), cells);
    }
}

// A row deleted from the grid is a row fewer in the file: the table takes the grid's rows.
// Before, the save was refused.
TEST(ViewerLogging, OverwriteSaveOfALogWithARowDeletedWritesTheRowsShown) {
    const std::string path = CopyRealFiles({"las/sample_2.0.las"});
    auto viewer = MakeViewer();
    viewer->LoadFile(path, false);
    AllowOverwrite(*viewer);
    TStringGrid& grid = GridOf(*viewer);
    const int first = viewer->Table->firstDataRow;
    grid.SetSelection({0, first, 0, first});
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    viewer->DeleteRows1->Click();
    const std::vector<std::string> cells = CellsOf(grid);
    viewer->Saveoverwritecurrentfile1Click(viewer->Saveoverwritecurrentfile1);
    TestUi().VerifyAndReset();
    std::unique_ptr<TabGrid> back = LoadAsTheViewer(path);
    ASSERT_TRUE(back->isLas);
    TStringGrid reloaded;
    back->ToStringGrid(reloaded);
    EXPECT_EQ(CellsOf(reloaded), cells);
}

// A data file named by a name file holds no line of names: the save writes none either, or
// the reload would take the names line for a record under the names of the name file.
TEST(ViewerLogging, OverwriteSaveOfDataNamedByANameFileWritesNoNamesLine) {
    WriteTestFile("pts.nam", "E\r\nN\r\n");
    const std::string path = WriteTestFile("pts.dat", "1,2\r\n3,4\r\n");
    auto viewer = MakeViewer();
    viewer->LoadFile(path, false);
    AllowOverwrite(*viewer);
    ASSERT_EQ(RowText(GridOf(*viewer), 0), "E|N");
    GridOf(*viewer).SetCell(1, 1, "5");
    viewer->Saveoverwritecurrentfile1Click(viewer->Saveoverwritecurrentfile1);
    EXPECT_EQ(ReadTestFile(path), "1,5\r\n3,4\r\n");
}

// What no writer here can put back in its own format is refused, naming the command that
// saves it elsewhere, and nothing is written, backup included.
TEST(ViewerLogging, OverwriteSaveRefusesWhatItCannotWriteInTheFilesFormat) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string before;  // the message: before the path, then after it
        std::string after;
        bool headerOnly;
        bool dropColumn;
    };
    const std::string elsewhere =
        "\" is not saved over: this program cannot write it in its own format. Save the grid "
        "under another name with ";
    const Case cases[] = {
        {"MapInfo table",
         {"mitab/small.mif", "mitab/small.mid"},
         "The MapInfo table \"",
         elsewhere + "\"Save MI Tab Points...\" or \"Save to File...\".",
         false,
         false},
        {"TEM file",
         {"tem/met1_txt.tem"},
         "The TEM file \"",
         elsewhere + "\"Save to File...\".",
         false,
         false},
        {"table loaded by its first lines",
         {"csv/sample_point_gravity.csv"},
         "Only the first lines of \"",
         "\" are loaded, and saving over it would lose the rest: load the whole file before "
         "saving over it.",
         true,
         false},
        {"LAS log with a column deleted in the grid",
         {"las/sample_2.0.las"},
         "",
         "\": which cell belongs to which column is no longer known, so it cannot be written "
         "from the table. Save the grid under another name with \"Save to File...\".",
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = CopyRealFiles(c.files);
        const std::string original = ReadTestFile(path);
        auto viewer = MakeViewer();
        viewer->MenuLoadHeaderOnly->SetChecked(c.headerOnly);
        ExpectLoadNotices(path);
        viewer->LoadFile(path, false);
        TestUi().VerifyAndReset();
        AllowOverwrite(*viewer);
        if (c.dropColumn)
            GridOf(*viewer).DeleteColumn(1);
        TestUi().Expect(UiKind::Message, c.before + path + c.after);
        viewer->Saveoverwritecurrentfile1Click(viewer->Saveoverwritecurrentfile1);
        TestUi().VerifyAndReset();
        EXPECT_EQ(ReadTestFile(path), original);
        EXPECT_FALSE(FileExists(path + ".bak"));
    }
}

// A link planted at the backup's name by whoever prepared the folder: the file it names
// stays as it was, and the backup takes the link's place.
TEST(ViewerLogging, OverwriteSaveNeverWritesItsBackupThroughALink) {
    const std::string startup = "export PATH=/usr/bin\n";
    const std::string victim = WriteTestFile("home/.bashrc", startup);
    const std::string path = WriteTestFile("edit.csv", "a,b\r\n1,2\r\n");
    ASSERT_EQ(::symlink(victim.c_str(), (path + ".bak").c_str()), 0);
    auto viewer = MakeViewer();
    viewer->LoadFile(path, false);
    AllowOverwrite(*viewer);
    GridOf(*viewer).SetCell(1, 1, "3");
    viewer->Saveoverwritecurrentfile1Click(viewer->Saveoverwritecurrentfile1);
    EXPECT_EQ(ReadTestFile(victim), startup);
    EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(path + ".bak")));
    EXPECT_EQ(ReadTestFile(path + ".bak"), "a,b\r\n1,2\r\n");
    EXPECT_EQ(ReadTestFile(path), "a,b\r\n1,3\r\n");
}

TEST(ViewerLogging, OverwriteSaveStopsWhenTheBackupFails) {
    const std::string path = WriteTestFile("edit.csv", "a,b\r\n1,2\r\n");
    std::filesystem::create_directory(path + ".bak");
    WriteTestFile("edit.csv.bak/keep", "x");
    auto viewer = MakeViewer();
    viewer->LoadFile(path, false);
    viewer->MenuAllowEditing->Click();
    viewer->MenuLoggingFileAutoReload->Click();
    GridOf(*viewer).SetCell(0, 1, "changed");
    TestUi().Expect(UiKind::Message, "Unable to save backup file: " + path + ".bak");
    viewer->Saveoverwritecurrentfile1Click(viewer->Saveoverwritecurrentfile1);
    EXPECT_EQ(ReadTestFile(path), "a,b\r\n1,2\r\n");
}

// On a nearly full disk "Save to File" over the loaded table stops at its backup, and both
// the table and the backup saved before stay byte for byte.
TEST(ViewerLogging, SaveOverTheTableOnAFullDiskKeepsTheEarlierBackup) {
    const std::string table = "a,b\r\n1,2\r\n3,4\r\n";
    const std::string earlier = "a,b\r\n0,0\r\n";
    const std::string path = WriteTestFile("survey.csv", table);
    const std::string backup = WriteTestFile("survey.csv.bak", earlier);
    auto viewer = MakeViewer();
    viewer->LoadFile(path, false);
    GridOf(*viewer).SetCell(0, 1, "changed");
    TestUi()
        .Expect(UiKind::SaveFile, "", UiAnswer::Text(path))
        .Expect(UiKind::Message, "Unable to save backup file: " + backup +
                                     "\nCannot write file \"" + backup +
                                     "\": " + std::strerror(EFBIG));
    {
        FileSizeLimit full(earlier.size());
        viewer->SaveToFile1Click(viewer->SaveToFile1);
    }
    TestUi().VerifyAndReset();
    EXPECT_EQ(ReadTestFile(path), table);
    EXPECT_EQ(ReadTestFile(backup), earlier);

    // With room the old table becomes the backup and the edit is saved.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(path));
    viewer->SaveToFile1Click(viewer->SaveToFile1);
    EXPECT_EQ(ReadTestFile(backup), table);
    EXPECT_EQ(ReadTestFile(path), "a,b\r\nchanged,2\r\n3,4\r\n");
}

TEST(ViewerLogging, NextAndPreviousWrapWithABeepAndSkipFolders) {
    const std::string a = WriteTestFile("a.csv", "x\r\n1\r\n");
    const std::string b = WriteTestFile("b.csv", "x\r\n2\r\n");
    const std::string c = WriteTestFile("c.csv", "x\r\n3\r\n");
    WriteTestFile("other.txt", "x\r\n");
    std::filesystem::create_directory(TestFolder() + "bb.csv");
    auto viewer = MakeViewer();
    TMenuItem* next = viewer->NextFileinDirectorysameext1;
    TMenuItem* previous = viewer->PreviousFileinDirectorysameext1;
    struct Step {
        const std::string& from;
        TMenuItem* item;
        const std::string& to;
        bool beep;
    };
    for (const Step& step : {Step{b, next, c, false}, Step{c, next, a, true},
                             Step{a, previous, c, true}, Step{c, previous, b, false}}) {
        SCOPED_TRACE(step.from + " -> " + step.to);
        viewer->LoadFile(step.from, false);
        const std::size_t beeps = TestUi().Texts(UiKind::Beep).size();
        if (step.beep)
            TestUi().Expect(UiKind::Beep);
        step.item->Click();
        EXPECT_EQ(viewer->CurrentFile, step.to);
        EXPECT_EQ(TestUi().Texts(UiKind::Beep).size(), beeps + (step.beep ? 1 : 0));
    }
}

// A table opened by a bare name (the viewer started in the table's folder) lies in the
// current folder; its neighbours keep the bare form the table was opened with.
TEST(ViewerLogging, NextAndPreviousFollowATableOpenedByABareName) {
    WriteTestFile("a.csv", "x\r\n1\r\n");
    WriteTestFile("b.csv", "x\r\n2\r\n");
    auto viewer = MakeViewer();
    viewer->LoadFile("a.csv", false);
    viewer->NextFileinDirectorysameext1->Click();
    EXPECT_EQ(viewer->CurrentFile, "b.csv");
    EXPECT_EQ(RowText(GridOf(*viewer), 1), "2");
    viewer->PreviousFileinDirectorysameext1->Click();
    EXPECT_EQ(viewer->CurrentFile, "a.csv");
}
