/*
 * Exercises the main window's file browser: the filter box and its patterns, the ERS toggle, the
 * width of the right-hand panel, Prior and Next, keyboard selection, the recent-files menu, the
 * open dialog, dropped files, the list hint and the folder commands. BrowserTest drives the form
 * through its handlers as the UI would and reads back the list box, the registry and the scripted
 * UI's log. Each test builds the form with Make; tests that loop over cases call Destroy between
 * them, so every case starts from a fresh form.
 */
#include <QFontMetrics>
#include <QListWidget>
#include <QTest>

#include <filesystem>

#include "MainWindowFixture.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/Conversions.h"
#include "foundation/Registry.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TStringList.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TGroupBox.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStatusBar.h"

namespace {

using Names = std::vector<std::string>;

class BrowserTest : public MainWindowTest {
  protected:
    // Names come back in list order, so the tests check ordering as well as membership.
    Names Listed() const {
        Names names;
        for (int i = 0; i < form->FileListBox1->Count(); ++i)
            names.push_back(form->FileListBox1->Items()->Strings(i));
        return names;
    }
    void ChooseFilter(int index) {
        form->ComboBoxFilter->SetItemIndex(index);
        // The change handler is called by hand after the index is set, as a user's choice in the
        // box would run it.
        form->ComboBoxFilterChange(form->ComboBoxFilter);
    }
    // Opens a.grd and then selects `names` with `focused` focused.
    void Browse(const Names& names, const std::string& focused) {
        Make();
        // Opening a.grd points the list at the data folder, which holds a.grd, b.grd and c.grd.
        form->OpenGridFile(Data() + "a.grd");
        SelectOnly(names);
        form->FileListBox1->SetItemIndex(form->FileListBox1->Items()->IndexOf(focused));
        // The click handler is what makes the selection show, so it runs after the focus is set.
        form->FileListBox1Click(form->FileListBox1);
    }
};

// Whenever the list is read afresh its longest name shows whole: the right-hand panel
// widens to it. A panel the user made wider keeps its width.
TEST_F(BrowserTest, TheListWidensToItsLongestNameWheneverItIsRead) {
    const std::string longGrid = "Magnetics_TMI_block7_2026_levelled.grd";
    const std::string longErs = "Potassium_K_block7_2026_levelled_final.ers";
    WriteTinyGrid(TestFolder() + "long/" + longGrid);
    WriteTinyGrid(TestFolder() + "long/short.grd");
    WriteTestFile("long/" + longErs, "");
    Make();
    // Widths are measured with the list's own font plus the form's margin constant, the same
    // measure the panel must allow for.
    const QFontMetrics metrics(form->FileListBox1->List()->font());
    const auto fits = [&](const std::string& name) {
        return form->PanelRight->Width() >=
               metrics.horizontalAdvance(QString::fromStdString(name)) +
                   TTarvexForm::kFileNameMargin;
    };
    // A short file is opened, yet the panel must already fit the longest .grd name in the folder.
    form->OpenGridFile(TestFolder() + "long/short.grd");
    EXPECT_TRUE(fits(longGrid));
    // Including ERS files reads the list again, and the longer .ers name must now fit as well.
    form->IncludeERS1->Click();
    EXPECT_TRUE(fits(longErs));
    const int wider = form->PanelRight->Width() + 100;
    form->PanelRight->SetWidth(wider);
    // Reading the list again does not shrink a panel already wider than its longest name.
    form->IncludeERS1->Click();
    EXPECT_EQ(form->PanelRight->Width(), wider);
}

TEST_F(BrowserTest, FiltersListTheirFamiliesPatternByPatternIgnoringCase) {
    const std::string folder = TestFolder() + "mixed/";
    // The names mix upper and lower case around the markers the filters look for (inv, C, err,
    // CLIP), so each filter must match regardless of case.
    for (const char* name :
         {"A.GRD", "b.grd", "k_CLIP.grd", "l3C.grd", "l4err.grd", "Line1inv.grd", "line2INV.GRD"})
        WriteTinyGrid(folder + name);
    for (const char* name : {"m.ers", "n.ERS", "x.txt"})
        WriteTestFile(std::string("mixed/") + name, "");
    Make();
    form->OpenGridFile(folder + "b.grd");
    const Names inv = {"Line1inv.grd", "line2INV.GRD"};
    // The expected lists are grouped pattern by pattern, not sorted. For example, filter 2 lists
    // the two inv grids before l3C, and filter 4 lists l4err before k_CLIP and l3C.
    const Names expected[] = {
        {"A.GRD", "b.grd", "k_CLIP.grd", "l3C.grd", "l4err.grd", "Line1inv.grd", "line2INV.GRD"},
        inv,
        {"Line1inv.grd", "line2INV.GRD", "l3C.grd"},
        {"Line1inv.grd", "line2INV.GRD", "l4err.grd"},
        {"Line1inv.grd", "line2INV.GRD", "l4err.grd", "k_CLIP.grd", "l3C.grd"},
        {"Line1inv.grd", "line2INV.GRD", "k_CLIP.grd", "l3C.grd"},
        {"k_CLIP.grd", "l3C.grd"},
    };
    // Going from 6 down to 0 makes every choice a change from a different filter, and the loop
    // ends on the filter that lists all grids.
    for (int index = 6; index >= 0; --index) {
        SCOPED_TRACE(index);
        ChooseFilter(index);
        EXPECT_EQ(Listed(), expected[index]);
    }
    ChooseFilter(1);
    // Including ERS files replaces the chosen inv filter: every grid plus the two .ers files is
    // listed, and x.txt never is.
    form->IncludeERS1->Click();
    EXPECT_EQ(form->IncludeERS1->Caption(), "Exclude ERS Files");
    Names withErs = expected[0];
    withErs.insert(withErs.end(), {"m.ers", "n.ERS"});
    EXPECT_EQ(Listed(), withErs);
    // Excluding them again goes back to all grids, not to the inv filter chosen before.
    form->IncludeERS1->Click();
    EXPECT_EQ(form->IncludeERS1->Caption(), "Include ERS Files");
    EXPECT_EQ(Listed(), expected[0]);
}

// "Include ERS Files" left the filter box reading "*.grd" and the shown grids on screen with
// nothing selected: the box now reads the list's mask, and the grids still listed stay
// selected and shown.
TEST_F(BrowserTest, IncludingErsFilesKeepsTheSelectionAndNamesTheMask) {
    // An empty .ers file is enough to be listed once ERS files are included.
    WriteTestFile("data/d.ers", "");
    Make();
    form->OpenGridFile(Data() + "a.grd");
    SelectOnly({"a.grd", "c.grd"});
    form->FileListBox1Click(form->FileListBox1);
    ASSERT_EQ(ShownNames(), (Names{"a.grd", "c.grd"}));
    // The first click includes ERS files and the second excludes them; the selection and the shown
    // grids must survive both.
    for (const char* mask : {"*.grd;*.ers", "*.grd"}) {
        SCOPED_TRACE(mask);
        form->IncludeERS1->Click();
        EXPECT_EQ(form->ComboBoxFilter->Text(), mask);
        EXPECT_EQ(form->FileListBox1->Mask(), mask);
        EXPECT_EQ(SelectedNames(), (Names{"a.grd", "c.grd"}));
        EXPECT_EQ(ShownNames(), (Names{"a.grd", "c.grd"}));
    }
}

TEST_F(BrowserTest, TheEditableFilterAppliesPatternsAndWholeNamesAndEnterAlways) {
    Make();
    form->OpenGridFile(Data() + "a.grd");
    form->GroupBox1DblClick(form->GroupBox1);
    EXPECT_EQ(form->ComboBoxFilter->Style(), csDropDownList);
    form->GroupBox1DblClick(form->GroupBox1);
    // Two double-clicks toggle the box from a drop-down list to an editable drop-down.
    ASSERT_EQ(form->ComboBoxFilter->Style(), csDropDown);
    // A partial name while typing: nothing happens (and nothing is reported).
    form->ComboBoxFilter->SetText("c.g");
    form->ComboBoxFilterChange(form->ComboBoxFilter);
    EXPECT_EQ(form->FileListBox1->Mask(), "*.grd");
    // A whole file name selects that file instead of becoming a mask.
    form->ComboBoxFilter->SetText("c.grd");
    form->ComboBoxFilterChange(form->ComboBoxFilter);
    EXPECT_EQ(form->FileListBox1->FileName(), Data() + "c.grd");
    // Text holding a wildcard becomes the list's mask.
    form->ComboBoxFilter->SetText("b*");
    form->ComboBoxFilterChange(form->ComboBoxFilter);
    EXPECT_EQ(Listed(), Names{"b.grd"});
    // Enter applies what is there, a name that is no file included.
    TestUi().Expect(UiKind::Exception, "Invalid file name - c.g");
    form->ComboBoxFilter->SetText("c.g");
    std::uint16_t key = VK_RETURN;
    form->ComboBoxFilter->KeyDown(key, TShiftState());
}

TEST_F(BrowserTest, PriorAndNextMoveTheFocusedGridAndWrap) {
    struct Case {
        const char* what;
        Names selected;
        std::string focused;
        bool next;
        Names shown;
    };
    // Case three: Next from b moves the focus to c and deselects b, while a stays selected, so a
    // and c are shown.
    const Case cases[] = {
        {"next on the last wraps to the first", {"c.grd"}, "c.grd", true, {"a.grd"}},
        {"prior on the first wraps to the last", {"a.grd"}, "a.grd", false, {"c.grd"}},
        {"others stay selected", {"a.grd", "b.grd", "c.grd"}, "b.grd", true, {"a.grd", "c.grd"}},
        {"prior", {"b.grd"}, "b.grd", false, {"a.grd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Browse(c.selected, c.focused);
        if (c.next)
            form->MenuNext->Click();
        else
            form->MenuPrior->Click();
        EXPECT_EQ(ShownNames(), c.shown);
        EXPECT_EQ(SelectedNames(), c.shown);
        Destroy();
    }
    // An empty folder: nothing to step to.
    Make();
    WriteTestFile("empty/readme.txt", "");
    form->FileListBox1->SetDirectory(TestFolder() + "empty/");
    form->MenuNext->Click();
    form->MenuPrior->Click();
    EXPECT_TRUE(SelectedNames().empty());
}

// The keys of any list box choose files as a click does: the display follows at once.
TEST_F(BrowserTest, KeysChooseFilesAsAClickDoes) {
    Browse({"a.grd"}, "a.grd");
    ASSERT_EQ(Listed(), (Names{"a.grd", "b.grd", "c.grd"}));
    // Keys go to the underlying QListWidget, so Qt's own key handling moves the selection and the
    // form must follow it.
    QListWidget* list = form->FileListBox1->List();
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Names shown;
    } steps[] = {
        {"Down", Qt::Key_Down, Qt::NoModifier, {"b.grd"}},
        {"End", Qt::Key_End, Qt::NoModifier, {"c.grd"}},
        {"Home", Qt::Key_Home, Qt::NoModifier, {"a.grd"}},
        {"Shift+End", Qt::Key_End, Qt::ShiftModifier, {"a.grd", "b.grd", "c.grd"}},
        {"Up", Qt::Key_Up, Qt::NoModifier, {"b.grd"}},
        {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier, {"a.grd", "b.grd"}},
    };
    // The steps build on each other. Shift+End from a selects a to c; Up then leaves only b;
    // Shift+Home from b selects a and b.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        QTest::keyClick(list, step.key, step.modifiers);
        EXPECT_EQ(SelectedNames(), step.shown);
        EXPECT_EQ(ShownNames(), step.shown);
    }
}

TEST_F(BrowserTest, RecentFilesAreKeptMostRecentFirstAndShownAsNumberedItems) {
    const std::string a = Data() + "a.grd";
    const std::string b = Data() + "b.grd";
    const std::string c = Data() + "c.grd";
    const std::string gone = Data() + "gone.grd";
    // A folder name holding "&" checks that menu captions show it literally.
    const std::string amp = WriteTinyGrid(TestFolder() + "R&D/d.grd");
    std::vector<std::string> many;
    // Ten files, more than the menu keeps.
    for (int i = 0; i < 10; ++i)
        many.push_back(WriteTinyGrid(TestFolder() + "many/g" + std::to_string(i) + ".grd"));
    // Paths are joined with TStringList's CommaText, the form in which the registry value is
    // compared.
    auto join = [](const std::vector<std::string>& paths) {
        TStringList list;
        for (const std::string& path : paths)
            list.Add(path);
        return list.CommaText();
    };
    struct Case {
        const char* what;
        std::vector<std::string> stored;
        std::vector<std::string> kept;  // b is on screen
    };
    // b, the file on screen, comes first, followed by the first eight stored files: nine entries
    // in all.
    std::vector<std::string> tenKept = {b};
    tenKept.insert(tenKept.end(), many.begin(), many.begin() + 8);
    const Case cases[] = {
        {"nothing stored", {}, {b}},
        {"the current file stored twice comes once, first", {a, b, c, b}, {b, a, c}},
        {"gone files are dropped", {gone, a}, {b, a}},
        {"at most nine", many, tenKept},
        {"an ampersand is shown as itself", {amp}, {b, amp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is written before Make, so the form starts from the stored list of this case.
        RegWriteString("RecentFiles", join(c.stored), "Tarvex");
        Make();
        form->OpenGridFile(b);
        // The dialog is refused, so nothing else opens; the stored list must then begin with b,
        // the file on screen.
        TestUi().Expect(UiKind::OpenFile, "Open Grid Files", UiAnswer::Refuse());
        form->Open1->Click();
        EXPECT_EQ(RegReadString("RecentFiles", "Tarvex"), join(c.kept));
        std::vector<TMenuItem*> items;
        for (int i = 0; i < form->File1->Count(); ++i)
            if (form->File1->Items(i)->Tag() == 1)
                items.push_back(form->File1->Items(i));
        ASSERT_EQ(items.size(), c.kept.size());
        for (std::size_t k = 0; k < items.size(); ++k) {
            const std::string number = std::to_string(k + 1);
            std::string shown = c.kept[k];
            if (shown == amp)
                shown = TestFolder() + "R&&D/d.grd";
            EXPECT_EQ(items[k]->Caption(), "&" + number + " " + shown);
            EXPECT_EQ(items[k]->Hint(), c.kept[k]);
            // The shortcut is Alt with the entry's digit; for k = 0 that is Alt+1.
            EXPECT_EQ(items[k]->ShortCut(), scAlt | ('0' + k + 1));
        }
        Destroy();
    }
    // A recent item opens its file alone when it is of another folder.
    RegWriteString("RecentFiles", join({amp}), "Tarvex");
    Make();
    form->OpenGridFile(a);
    // With a on screen, the stored path comes second, as the menu's last item.
    TMenuItem* item = form->File1->Items(form->File1->Count() - 1);
    ASSERT_EQ(item->Hint(), amp);
    item->Click();
    // Only d.grd is shown: the browser went to that file's folder and opened it alone.
    EXPECT_EQ(ShownNames(), Names{"d.grd"});
}

TEST_F(BrowserTest, TheOpenDialogOpensTheChosenGrid) {
    Make();
    TestUi().Expect(UiKind::OpenFile, "Open Grid Files", UiAnswer::Files({Data() + "c.grd"}));
    form->Open1->Click();
    EXPECT_EQ(ShownNames(), Names{"c.grd"});
    // Filter index 1 is the first entry of the filter list, Geosoft .grd.
    EXPECT_EQ(form->OpenDialog1.filterIndex, 1);
    // The first logged dialog's caption field holds the filter list it was given.
    EXPECT_EQ(TestUi().Log().front().caption,
              "Geosoft (*.grd)|*.grd|ER Mapper (*.ers)|*.ers|All Supported Grids|*.grd;*.ers|"
              "MapInfo TAB (*.tab)|*.tab|All Supported Files|*.grd;*.ers;*.tab");
    // The chosen file becomes the only recent entry.
    EXPECT_EQ(RegReadString("RecentFiles", "Tarvex"), Data() + "c.grd");

    // It opens in the folder browsed, wherever a dialog was last answered.
    const std::string other = TestFolder() + "other/";
    WriteTinyGrid(other + "e.grd");
    // Browsing a different folder without going through the dialog, so the dialog must start from
    // the folder browsed.
    form->FileListBox1->SetDirectory(other);
    TestUi().Expect(UiKind::OpenFile, "Open Grid Files", UiAnswer::Refuse());
    form->Open1->Click();
    ASSERT_FALSE(TestUi().Log().back().args.empty());
    // The dialog's first argument is its starting folder.
    EXPECT_EQ(TestUi().Log().back().args[0], other);
}

TEST_F(BrowserTest, DropsOpenTheFirstGridOrSetTheOverlay) {
    const std::string table =
        WriteSquaresTable(TestFolder() + "blocks.tab", {{1010, 2010, 30, "North", 1}});
    Make();
    // Of several grids dropped at once, only the first, b, is opened.
    form->DropFiles({Data() + "b.grd", Data() + "c.grd", Data() + "a.grd"});
    EXPECT_EQ(ShownNames(), Names{"b.grd"});
    // A dropped file that is neither a grid nor a table changes nothing.
    form->DropFiles({TestFolder() + "notes.txt"});
    EXPECT_EQ(ShownNames(), Names{"b.grd"});
    // A dropped table becomes the overlay: it is remembered in the registry, named in status panel
    // 12 and loaded.
    form->DropFiles({table});
    EXPECT_EQ(form->OverlayFileName, table);
    EXPECT_EQ(RegReadString("Overlay.FileName", "Tarvex"), table);
    EXPECT_EQ(form->StatusBar1->Panels()->Items(12)->Text(), "blocks.tab");
    EXPECT_NE(form->OverlayTable, nullptr);
}

TEST_F(BrowserTest, TheListTellsNameAndSizeAndTheFolderGoesOut) {
    Make();
    form->OpenGridFile(Data() + "a.grd");
    form->Show();
    // The pointer over the first row gives a.grd's name and size, both in status panel 11 and as
    // the list's hint.
    form->FileListBox1MouseMove(form->FileListBox1, TShiftState(), 5, 3);
    const std::string expected = "a.grd " + FormatFileSize(Data() + "a.grd");
    EXPECT_EQ(form->StatusBar1->Panels()->Items(11)->Text(), expected);
    EXPECT_EQ(form->FileListBox1->Hint(), expected);

    form->ButtonCWD_toClipboardClick(nullptr);
    EXPECT_EQ(TestUi().ClipboardText(), Data());
    // The folder goes out whole, as one argument, whatever quotes its name holds.
    TestUi().Expect(UiKind::OpenDocument, Data());
    form->MenuViewDirectory->Click();
    // A folder name holding quotes, a space and a leading "--" must still go out as one path and
    // not be read as an option.
    const std::string quoted = Data() + "a\" \"--manual/";
    std::filesystem::create_directories(quoted);
    form->FileListBox1->SetDirectory(quoted);
    TestUi().Expect(UiKind::OpenDocument, quoted);
    form->MenuViewDirectory->Click();
    ASSERT_FALSE(TestUi().Log().empty());
    EXPECT_EQ(TestUi().Log().back().text, quoted);
    // When the opener is refused, a message names the folder and the program that could not be
    // started.
    TestUi().Expect(UiKind::OpenDocument, quoted, UiAnswer::Refuse());
    TestUi().Expect(UiKind::Message,
                    "No program opens the folder \"" + quoted +
                        "\": xdg-open, the desktop's opener, could not be started.");
    form->MenuViewDirectory->Click();
}

}  // namespace
