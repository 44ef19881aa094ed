#include <QCoreApplication>
#include <filesystem>
#include <map>

#include "MainWindowFixture.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/Registry.h"
#include "foundation/Shell.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TMenu.h"

namespace {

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
        std::filesystem::current_path(root);
        WriteTinyGrid(root + "my data/x.grd");
        WriteTinyGrid(root + "root.grd");
        WriteTinyGrid(root + "x_inv.grd");
        std::filesystem::create_directories(root + "ers");
        for (const char* name : {"Magnetics_TMI.ers", "Magnetics_TMI"})
            std::filesystem::copy_file(samples + "/" + name, root + "ers/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        for (const char* value : {"AutoLoad.IP", "StartUp.ShowAllGrids"})
            RegWriteString(value, "", "Tarvex");
        for (const auto& [name, value] : c.settings)
            RegWriteString(name, value, "Tarvex");
        auto at = [&](std::string text) {
            if (!text.empty() && text[0] == '@')
                text = root + text.substr(1);
            return text;
        };
        std::vector<std::string> arguments;
        for (const std::string& argument : c.arguments)
            arguments.push_back(at(argument));
        Make(true, arguments);
        EXPECT_EQ(form->FileListBox1->Directory(), at(c.listFolder));
        EXPECT_EQ(CurrentFolder(), at(c.listFolder));
        EXPECT_EQ(form->FileListBox1->Mask(), c.mask);
        EXPECT_EQ(SelectedNames(), c.selected);
        EXPECT_EQ(ShownNames(), c.shown);
        // Save Grid follows the selection from the start.
        if (!c.shown.empty()) {
            EXPECT_EQ(form->SaveGrid1->Enabled(), c.selected.size() == 1);
        }
        const std::size_t bar = c.caption.find('|');
        EXPECT_EQ(form->Caption(), c.caption.empty() ? "Tarvex"
                                                     : Shown(at(c.caption.substr(0, bar)),
                                                             c.caption.substr(bar + 1)));
        Destroy();
    }
}

TEST_F(StartupTest, IpModeShowsTheInversionsOneAboveTheOtherOnceTheWindowShows) {
    WriteTinyGrid(TestFolder() + "y_inv.grd");
    WriteTinyGrid(TestFolder() + "z_inv.grd");
    RegWriteString("AutoLoad.IP", "True", "Tarvex");
    Make(true, {Data() + "a.grd"});
    EXPECT_TRUE(form->CheckBoxOneColumn->Checked());
    EXPECT_TRUE(ShownNames().empty());
    // Shown at its final size, as without a window manager: no resize follows.
    form->Show();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"y_inv.grd", "z_inv.grd"}));
    const auto shown = form->DisplayedGrids();
    ASSERT_EQ(shown.size(), 2u);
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
    EXPECT_EQ(form->Caption(), "Tarvex " + GetVersionText("", 2) + " - " + folder);
    WriteTinyGrid(TestFolder() + "other/d.grd");
    form->OpenGridFile(TestFolder() + "other/d.grd");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"d.grd"}));
    // The grids of the folder left behind are freed at that display.
    EXPECT_EQ(form->Panel1->ControlCount(), 1);
}

}  // namespace
