/*
 * Drives the main window's start-up and file opening. Command-line arguments and stored registry
 * modes decide the file list's folder and mask, the selection, the shown grids and the caption.
 * The IP mode shows inversions only once the window shows. Opening files adds panels from the same
 * folder and replaces them from another. A grid that cannot be read is reported once per read.
 * Each case builds the form with Make and tears it down with Destroy, so one case's form never
 * carries into the next.
 */
#include <sys/stat.h>

#include <QCoreApplication>
#include <filesystem>
#include <map>

#include "MainWindowFixture.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/Registry.h"
#include "foundation/Shell.h"
#include "grid/GridDataDB.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TMenu.h"

namespace {

// The caption expected for a shown grid: the folder's trailing slash is dropped and the name
// appended, so ".../data/" and "b.grd" give "Tarvex <version> - .../data/b.grd".
std::string Shown(const std::string& folder, const std::string& name) {
    std::string dir = folder;
    dir.pop_back();
    return "Tarvex " + GetVersionText("", 2) + " - " + dir + "/" + name;
}

class StartupTest : public MainWindowTest {};

TEST_F(StartupTest, CommandLineAndStoredModesChooseWhatOpens) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;  // "@" stands for the test folder
        std::map<std::string, std::string> settings;
        std::string listFolder;  // "@" as above
        std::vector<std::string> selected;
        std::vector<std::string> shown;
        std::string caption;  // "" for the form's own
        // Only the ER Mapper case and the IP mode expect a mask other than the default.
        std::string mask = "*.grd";
    };
    const std::string samples = TARVEX_SAMPLES_DIR;
    const Case cases[] = {
        {"no argument", {}, {}, "@", {}, {}, ""},
        {"a grid", {"@data/b.grd"}, {}, "@data/", {"b.grd"}, {"b.grd"}, "@data/|b.grd"},
        {"a folder shows its first grid",
         {"@data"},
         {},
         "@data/",
         {"a.grd"},
         {"a.grd"},
         "@data/|a.grd"},
        {"a path with a blank in several arguments",
         {"@my", "data/x.grd"},
         {},
         "@my data/",
         {"x.grd"},
         {"x.grd"},
         "@my data/|x.grd"},
        {"a relative path", {"data/c.grd"}, {}, "@data/", {"c.grd"}, {"c.grd"}, "@data/|c.grd"},
        {"an ER Mapper grid the mask hid",
         {"@ers/Magnetics_TMI.ers"},
         {},
         "@ers/",
         {"Magnetics_TMI.ers"},
         {"Magnetics_TMI.ers"},
         "@ers/|Magnetics_TMI.ers",
         "*.grd;*.ers"},
        {"a missing path", {"@data/none.grd"}, {}, "@", {}, {}, ""},
        // The modes keep the process's folder and wait for the first resize on screen.
        {"IP auto load",
         {"@data/b.grd"},
         {{"AutoLoad.IP", "True"}},
         "@",
         {"x_inv.grd"},
         {},
         "",
         "*inv.grd;"},
        {"show all grids",
         {"@data/b.grd"},
         {{"StartUp.ShowAllGrids", "True"}},
         "@",
         {"root.grd", "x_inv.grd"},
         {},
         ""},
        {"stored modes off",
         {"@data/b.grd"},
         {{"AutoLoad.IP", "False"}, {"StartUp.ShowAllGrids", "False"}},
         "@data/",
         {"b.grd"},
         {"b.grd"},
         "@data/|b.grd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string root = TestFolder();
        // The test folder becomes the process's folder, so the relative argument "data/c.grd"
        // resolves inside it.
        std::filesystem::current_path(root);
        // "my data/x.grd" is reached by the two arguments "@my" and "data/x.grd". Root.grd and
        // x_inv.grd are what the show-all and IP modes list, and x_inv.grd matches "*inv.grd;".
        WriteTinyGrid(root + "my data/x.grd");
        WriteTinyGrid(root + "root.grd");
        WriteTinyGrid(root + "x_inv.grd");
        std::filesystem::create_directories(root + "ers");
        // Both the .ers header and the file without extension named beside it are copied.
        for (const char* name : {"Magnetics_TMI.ers", "Magnetics_TMI"})
            std::filesystem::copy_file(samples + "/" + name, root + "ers/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        // Both stored modes are reset before every case, so one case's settings cannot leak into
        // the next.
        for (const char* value : {"AutoLoad.IP", "StartUp.ShowAllGrids"})
            RegWriteString(value, "", "Tarvex");
        for (const auto& [name, value] : c.settings)
            RegWriteString(name, value, "Tarvex");
        // A leading '@' becomes the test folder, so "@data/" turns into root + "data/". Text
        // without it, including "", is returned unchanged.
        auto at = [&](std::string text) {
            if (!text.empty() && text[0] == '@')
                text = root + text.substr(1);
            return text;
        };
        std::vector<std::string> arguments;
        for (const std::string& argument : c.arguments)
            arguments.push_back(at(argument));
        Make(true, arguments);
        // The list box and the process must agree on the folder. The auto-load modes leave both at
        // the test folder itself.
        EXPECT_EQ(form->FileListBox1->Directory(), at(c.listFolder));
        EXPECT_EQ(CurrentFolder(), at(c.listFolder));
        EXPECT_EQ(form->FileListBox1->Mask(), c.mask);
        EXPECT_EQ(SelectedNames(), c.selected);
        EXPECT_EQ(ShownNames(), c.shown);
        // Save Grid follows the selection from the start.
        if (!c.shown.empty()) {
            // Save Grid is enabled only when exactly one file is selected.
            EXPECT_EQ(form->SaveGrid1->Enabled(), c.selected.size() == 1);
        }
        // A caption "@data/|b.grd" splits at '|' into the folder and the name that Shown joins. An
        // empty caption expects the bare "Tarvex".
        const std::size_t bar = c.caption.find('|');
        EXPECT_EQ(form->Caption(), c.caption.empty() ? "Tarvex"
                                                     : Shown(at(c.caption.substr(0, bar)),
                                                             c.caption.substr(bar + 1)));
        // The form is destroyed before the next case writes its settings.
        Destroy();
    }
}

TEST_F(StartupTest, IpModeShowsTheInversionsOneAboveTheOtherOnceTheWindowShows) {
    WriteTinyGrid(TestFolder() + "y_inv.grd");
    WriteTinyGrid(TestFolder() + "z_inv.grd");
    RegWriteString("AutoLoad.IP", "True", "Tarvex");
    Make(true, {Data() + "a.grd"});
    // The IP mode ticks the one-column layout at once, but displays nothing until the window
    // shows.
    EXPECT_TRUE(form->CheckBoxOneColumn->Checked());
    EXPECT_TRUE(ShownNames().empty());
    // Shown at its final size, as without a window manager: no resize follows.
    form->Show();
    // Posted events are delivered here, so the display deferred to the first showing runs before
    // the checks.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"y_inv.grd", "z_inv.grd"}));
    const auto shown = form->DisplayedGrids();
    ASSERT_EQ(shown.size(), 2u);
    // One column: the same left edge, the first inversion above the second.
    EXPECT_EQ(shown[0].panel->Left(), shown[1].panel->Left());
    EXPECT_LT(shown[0].panel->Top(), shown[1].panel->Top());
}

TEST_F(StartupTest, OpeningFilesAddsInTheSameFolderAndShowsAloneFromAnother) {
    Make();
    form->OpenGridFile(Data() + "a.grd");
    form->OpenGridFile(Data() + "c.grd");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"a.grd", "c.grd"}));
    std::string folder = Data();
    folder.pop_back();
    // With two grids shown, the caption names the folder alone, without its trailing slash.
    EXPECT_EQ(form->Caption(), "Tarvex " + GetVersionText("", 2) + " - " + folder);
    WriteTinyGrid(TestFolder() + "other/d.grd");
    form->OpenGridFile(TestFolder() + "other/d.grd");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"d.grd"}));
    // The grids of the folder left behind are freed at that display.
    EXPECT_EQ(form->Panel1->ControlCount(), 1);
}

// A grid that cannot be read was read again, and reported again, by every display after the
// first: the window showing, a resize, another option. One failed read gives one message,
// naming the file and why; a file chosen again, asked for again or changed is read again.
TEST_F(StartupTest, AGridThatCannotBeReadIsReportedOnce) {
    struct Case {
        const char* what;
        const char* folder;    // under the test folder
        const char* argument;  // the command line, under the test folder
        bool pipe;             // a.grd is a pipe, else a line of text
        std::string message;   // "@" stands for the folder
    };
    // The expected text is FileOperationMessage, a newline, then the file's path and the reason.
    // Its '@' is replaced by the case's folder below.
    const std::string cannotOpen = std::string(GridDataDB::FileOperationMessage) + "\n@a.grd: ";
    const Case cases[] = {
        {"a pipe named .grd on the command line", "bad/", "bad/a.grd", true,
         cannotOpen + "not a regular file (a pipe)"},
        {"a folder whose first grid is a pipe", "bad/", "bad", true,
         cannotOpen + "not a regular file (a pipe)"},
        {"a folder whose first grid is text", "text/", "text", false,
         "Cannot read the grid @a.grd: it is a text grid, not a grid of the .grd layout this "
         "program reads (its first line reads \"not a grid\")."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string root = TestFolder();
        const std::string folder = root + c.folder;
        // The folder is emptied first, so a pipe or text file from an earlier case cannot remain.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (c.pipe)
            ASSERT_EQ(::mkfifo((folder + "a.grd").c_str(), 0600), 0);
        else
            WriteTestFile(std::string(c.folder) + "a.grd", "not a grid\r\n");
        // B.grd is the readable file the selection moves to and back from.
        WriteTinyGrid(folder + "b.grd");
        std::string message = c.message;
        // Only the first '@' is replaced; every message holds exactly one.
        message.replace(message.find('@'), 1, folder);
        // Exactly one message box since the last reset, with the expected text and the file-error
        // caption. The log is then cleared, so the next step counts from zero.
        const auto expectShownOnce = [&] {
            const std::vector<std::string> boxes = TestUi().Texts(UiKind::MessageBox);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], message);
            EXPECT_EQ(TestUi().Log().back().caption, GridDataDB::FileErrorCaption);
            TestUi().VerifyAndReset();
        };
        TestUi().Allow(UiKind::MessageBox, "a.grd");
        // Starting up, showing, a resize, a layout option and a reload are several displays, yet
        // only one message may result.
        Make(true, {root + c.argument});
        form->Show();
        QCoreApplication::sendPostedEvents();
        form->SetBounds(0, 0, 1000, 700);
        form->CheckBoxOneColumn->SetChecked(true);
        form->ReloadSelectedGrids();
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(SelectedNames(), std::vector<std::string>{"a.grd"});
        expectShownOnce();

        // Chosen again after another file, and asked for again by a double click.
        TestUi().Allow(UiKind::MessageBox, "a.grd");
        SelectOnly({"b.grd"});
        form->FileListBox1Click(form->FileListBox1);
        SelectOnly({"a.grd"});
        form->FileListBox1Click(form->FileListBox1);
        // A second click with a.grd still selected must not read or report again, so these three
        // clicks give one message.
        form->FileListBox1Click(form->FileListBox1);
        expectShownOnce();
        TestUi().Allow(UiKind::MessageBox, "a.grd");
        // A double click asks for the file again and so reports again.
        form->FileListBox1DblClick(form->FileListBox1);
        expectShownOnce();

        // Once the file is a grid, the next display reads it, without a word.
        std::filesystem::remove(folder + "a.grd");
        WriteTinyGrid(folder + "a.grd");
        form->CheckBoxOneColumn->SetChecked(false);
        EXPECT_EQ(ShownNames(), std::vector<std::string>{"a.grd"});
        // The changed file is read by the next display without any message.
        EXPECT_TRUE(TestUi().Log().empty());
        Destroy();
    }
}

}  // namespace
