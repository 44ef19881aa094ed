/*
 * Checks the main menu a window of the viewer's kind builds at start, and how two of its groups
 * behave. A table of rows gives each command's path of captions, its shortcut and its starting
 * enabled and checked states. FindPath walks a path down the menu tree one caption at a time. The
 * first test compares every row with the built item, and with the text its action shows. The
 * second test clicks items of the Tenement menu to check which of them act as one radio group.
 */
#include <gtest/gtest.h>

#include <QAction>

#include "mainwindow/TarvexForm.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TMenu.h"

namespace {

// One expected menu item; its path is matched caption by caption, ampersands included, so a
// changed accelerator letter fails the row.
struct MenuRow {
    const char* path;  // captions from the bar down, joined by " > "
    TShortCut shortCut;
    bool enabled;
    bool checked;
};

// The window's menu as a user finds it at start.
const MenuRow kMenu[] = {
    {"File > &Open", scCtrl | 'O', true, false},
    {"File > E&xit", VK_ESCAPE, true, false},
    {"File > Save Histogram(s) as text", 0, true, false},
    {"File > Save Histogram Image(s)", 0, true, false},
    {"File > &Save Image(s)", 0, true, false},
    {"File > Save Grid...", 0, false, false},
    {"File > Save Grids as XYZ", 0, true, false},
    {"File > View Directory", scCtrl | 'E', true, false},
    {"&View Details", scCtrl | 'V', true, false},
    {"&Zoom > Zoom &Out", scCtrl | VK_PRIOR, true, false},
    {"&Zoom > Zoom &In", scCtrl | VK_NEXT, true, false},
    {"&Zoom > Zoom &Extents", 0, true, false},
    {"V&iew Histogram", 0, true, false},
    {"View Colour &Bar", 0, true, false},
    {"&<", VK_INSERT, true, false},
    {"&>", VK_DELETE, true, false},
    {"Difference", 0, false, false},
    {"Ternary", 0, true, false},
    {"Tenement > ShowTenement", 0, true, true},
    {"Tenement > Zone 52", 0, true, false},
    {"Tenement > Zone 53", 0, true, true},
    {"Tenement > Zone 54", 0, true, false},
    {"Tenement > Any Where", 0, true, false},
    {"Tenement > Select File...", 0, true, false},
    {"Include ERS Files", 0, true, false},
    {"Tools > Separate Grid By Grid Values...", 0, true, false},
    {"Tools > Shift Grid Origin", 0, true, false},
    {"Tools > Trim Left / Right Cells", 0, true, false},
    {"Tools > Disable Display", 0, true, false},
    {"Grid Profile > Draw Profile", 0, true, false},
    {"Grid Profile > Save Profiles", 0, true, false},
    {"Overlay > Load", 0, true, false},
    {"Overlay > Load Recent", VK_F1 + 1, true, false},
    {"Overlay > Load in Colvane", 0, false, false},
    {"Overlay > Clear", 0, true, false},
    {"Overlay > Clip", VK_F1 + 2, true, false},
    {"Overlay > Clip Inside", 0, true, false},
    {"Overlay > Make Grid from Poly  numeric attribute index...", 0, true, false},
    {"Overlay > Use Auto Clip Names", 0, true, true},
    {"Overlay > Make Station Files...", 0, true, false},
    {"Overlay > Split Grid by Poly Atrhibute index...", 0, true, false},
    {"Overlay > Overlay .con if exists", 0, true, false},
    {"Overlay > Overlay .ipd if exists", 0, true, true},
    {"Digitize Polygon > Start", scCtrl | 'P', true, false},
    {"Digitize Polygon > End save and load as overlay...", scCtrl | 'S', false, false},
    {"Digitize Polygon > Clear", 0, false, false},
    {"Digitize Polygon > Undo Last Point", scCtrl | 'Z', true, false},
    {"About", 0, true, false},
};

// Walks the tree from the bar's root: each step takes the text up to the next " > " and descends
// into the first child whose caption equals it exactly. Returns nullptr as soon as a level has no
// such child. For "File > &Open", the first step takes "File" (start 0, end 4), and the second
// starts at 7 and takes "&Open" to the end.
TMenuItem* FindPath(TMenuItem* root, const std::string& path) {
    TMenuItem* item = root;
    std::size_t start = 0;
    while (item) {
        const std::size_t end = path.find(" > ", start);
        // When no separator is left, end is npos, so the count runs past the string and substr
        // takes the rest of it.
        const std::string caption = path.substr(start, end - start);
        TMenuItem* next = nullptr;
        for (int i = 0; i < item->Count() && !next; ++i)
            if (item->Items(i)->Caption() == caption)
                next = item->Items(i);
        item = next;
        if (end == std::string::npos)
            break;
        // Three is the length of " > ", so the next caption starts just after the separator.
        start = end + 3;
    }
    return item;
}

TEST(MainMenu, EveryCommandHasItsCaptionShortcutAndStartingState) {
    auto* form = MakeForm<TTarvexForm>(nullptr, true);
    for (const MenuRow& row : kMenu) {
        SCOPED_TRACE(row.path);
        // ASSERT_NE ends the test at the first path not found, so later rows go unchecked; the
        // trace names the path that failed.
        TMenuItem* item = FindPath(form->MainMenu1->Items(), row.path);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ShortCut(), row.shortCut);
        EXPECT_EQ(item->Enabled(), row.enabled);
        EXPECT_EQ(item->Checked(), row.checked);
        // The shortcut is what a drop-down menu shows beside the item; the bar shows none.
        const bool onBar = item->Parent() == form->MainMenu1->Items();
        // For a drop-down item such as "File > &Open" with Ctrl+O, the action text must end with a
        // tab followed by ShortCutToText of that shortcut.
        if (row.shortCut && !onBar) {
            EXPECT_TRUE(item->Action()->text().endsWith(
                QString::fromStdString("\t" + ShortCutToText(row.shortCut))));
        }
        // Bar items such as "&<" keep their shortcut (Insert) as a key binding, but their text
        // must carry no tab.
        if (onBar) {
            EXPECT_FALSE(item->Action()->text().contains('\t'));
        }
    }
    delete form;
}

// Zone 53 starts checked according to kMenu, so clicking Zone 52 must uncheck it; Any Where then
// takes the check from Zone 52. Select File... sits in the same menu but is not a radio item.
TEST(MainMenu, ZonesAreOneRadioGroupAndSelectFileStandsApart) {
    auto* form = MakeForm<TTarvexForm>(nullptr, true);
    form->Zone521->Click();
    EXPECT_TRUE(form->Zone521->Checked());
    EXPECT_FALSE(form->Zone531->Checked());
    form->AnyWhere1->Click();
    EXPECT_FALSE(form->Zone521->Checked());
    EXPECT_TRUE(form->AnyWhere1->Checked());
    EXPECT_FALSE(form->SelectFile1->RadioItem());
    // The digitising save item is also hidden at start.
    EXPECT_FALSE(form->MenuSaveDigitize->Visible());
    delete form;
}

}  // namespace
