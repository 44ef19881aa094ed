// List boxes and the file list: user choices against code changes, multi-selection and
// the focused item, columns, file masks and typed file paths.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>

#include "FormsTestSupport.h"
#include "ShownForm.h"
#include "TestEnvironment.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TListBox.h"

namespace {

// Item rectangles are in viewport coordinates, so this centre is where QTest clicks on the
// viewport must land.
QPoint ItemCentre(QListWidget* list, int row) {
    return list->visualItemRect(list->item(row)).center();
}

// Code changes to the index, selection, items, MultiSelect and Columns must log nothing. Only the
// real click on row 0 and the Down key that moves to row 1 fire OnClick, and each handler call
// already reads the new ItemIndex.
TEST(ListBox, UserClicksAndKeysFireOnClickCodeChangesNothing) {
    ShownForm shown;
    TListBox list(nullptr);
    list.SetParent(shown.form.get());
    list.Items()->SetCommaText("a,b,c,d");
    list.OnClick = [&](TObject*) {
        shown.log.push_back("click " + std::to_string(list.ItemIndex()));
    };

    list.SetItemIndex(1);
    list.SetSelected(2, true);
    list.Items()->Add("e");
    list.SetMultiSelect(true);
    list.SetColumns(2);
    EXPECT_TRUE(shown.log.empty());

    // Back in single selection, a click chooses exactly one row and the arrow key moves the
    // current item.
    list.SetMultiSelect(false);
    QTest::mouseClick(list.List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      ItemCentre(list.List(), 0));
    EXPECT_EQ(shown.log, (EventLog{"click 0"}));
    QTest::keyClick(list.List(), Qt::Key_Down);
    EXPECT_EQ(shown.log, (EventLog{"click 0", "click 1"}));
}

// Guards a right press that chose the item under it (or, below the items, nothing) before
// the handler acting on the chosen items ran: only the left button chooses.
TEST(ListBox, RightAndMiddlePressesLeaveTheChoiceAsItWas) {
    ShownForm shown;
    TListBox list(nullptr);
    list.SetParent(shown.form.get());
    // A fixed size, then processEvents, gives the viewport its final geometry before the blank
    // point and item centres are taken from it.
    list.SetBounds(0, 0, 200, 200);
    list.Items()->SetCommaText("a,b,c,d");
    list.SetMultiSelect(true);
    QApplication::processEvents();
    QListWidget* widget = list.List();
    // Three pixels above the viewport's bottom edge. The assert checks this lies below the four
    // rows instead of assuming row heights.
    const QPoint blank(widget->viewport()->width() / 2, widget->viewport()->height() - 3);
    ASSERT_FALSE(widget->indexAt(blank).isValid()) << "the point is below the items";
    struct Case {
        const char* name;
        Qt::MouseButton button;
        QPoint at;
        TMouseButton seen;
    };
    // Each case presses a non-left button on an unchosen item or on blank space, then moves 20
    // pixels before releasing, so a drag that changes the choice would show too.
    const Case cases[] = {
        {"right on an item not chosen", Qt::RightButton, ItemCentre(widget, 2), mbRight},
        {"right below the items", Qt::RightButton, blank, mbRight},
        {"middle on an item not chosen", Qt::MiddleButton, ItemCentre(widget, 3), mbMiddle},
        {"middle below the items", Qt::MiddleButton, blank, mbMiddle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from rows 0 and 1 selected, row 1 focused and an empty log. The
        // handlers are set again so they capture this case's c.
        list.ClearSelection();
        list.SetSelected(0, true);
        list.SetSelected(1, true);
        list.SetItemIndex(1);
        shown.log.clear();
        list.OnClick = [&](TObject*) { shown.log.push_back("click"); };
        // Logs a different entry when the TMouseButton mapped from Qt's button is not the expected
        // one, so a wrong mapping fails the log check.
        list.OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int, int) {
            shown.log.push_back(b == c.seen ? "down" : "down with another button");
        };
        QTest::mousePress(widget->viewport(), c.button, Qt::NoModifier, c.at);
        QTest::mouseMove(widget->viewport(), c.at + QPoint(0, 20));
        QTest::mouseRelease(widget->viewport(), c.button, Qt::NoModifier, c.at + QPoint(0, 20));
        // Only OnMouseDown may fire. No OnClick runs, and the selection and focused row stay as
        // set above.
        EXPECT_EQ(shown.log, (EventLog{"down"}));
        EXPECT_EQ(list.SelCount(), 2);
        EXPECT_TRUE(list.Selected(0));
        EXPECT_TRUE(list.Selected(1));
        EXPECT_EQ(list.ItemIndex(), 1);
    }
    // The left button still chooses.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, ItemCentre(widget, 3));
    // A plain left click in multi-select mode replaces the whole selection with the clicked row.
    EXPECT_EQ(list.SelCount(), 1);
    EXPECT_TRUE(list.Selected(3));
}

// In multi-select mode ItemIndex is only the focused row, apart from the selected set. Selected
// with an index past the end throws std::out_of_range instead of returning false.
TEST(ListBox, MultiSelectKeepsTheFocusedItemApartFromTheSelection) {
    ShownForm shown;
    TListBox list(nullptr);
    list.SetParent(shown.form.get());
    list.Items()->SetCommaText("a,b,c,d");
    list.SetMultiSelect(true);
    list.SetSelected(0, true);
    list.SetSelected(3, true);
    list.SetItemIndex(2);  // focus only
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_TRUE(list.Selected(0));
    EXPECT_FALSE(list.Selected(2));
    EXPECT_THROW(list.Selected(4), std::out_of_range);

    // Back to single selection: the focused item is the one selected.
    list.SetMultiSelect(false);
    EXPECT_EQ(list.SelCount(), 1);
    EXPECT_TRUE(list.Selected(2));
    // An index past the end, 9 of four items, raises no error. It clears the choice: ItemIndex
    // reads -1 and no row stays selected.
    list.SetItemIndex(9);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.SelCount(), 0);
}

// In column mode items fill a column downward before moving on to the next column.
TEST(ListBox, ColumnsFlowItemsTopToBottom) {
    ShownForm shown;
    TListBox list(nullptr);
    list.SetParent(shown.form.get());
    list.SetBounds(0, 0, 300, 100);
    // Thirty items in a list 100 pixels high overflow one column, so the layout must really wrap
    // into columns.
    for (int i = 0; i < 30; ++i)
        list.Items()->Add("item " + std::to_string(i));
    list.SetColumns(3);
    QApplication::processEvents();
    const QRect first = list.List()->visualItemRect(list.List()->item(0));
    const QRect second = list.List()->visualItemRect(list.List()->item(1));
    EXPECT_EQ(first.left(), second.left());  // the next item is below, not beside
    EXPECT_LT(first.top(), second.top());
    // A point just inside item 0's rectangle maps to 0. With the second argument true, a point off
    // every item, here left of and above the list, yields -1.
    EXPECT_EQ(list.ItemAtPos(TPoint{first.center().x() + 2, first.center().y() + 2}, true), 0);
    EXPECT_EQ(list.ItemAtPos(TPoint{-5, -5}, true), -1);
}

// Guards names cut to a quarter of a narrow list: a column holds its longest item whole,
// and the list scrolls sideways to reach the columns that no longer fit.
TEST(ListBox, ColumnsWidenToTheLongestItemAndTheListScrolls) {
    ShownForm shown;
    TListBox list(nullptr);
    list.SetParent(shown.form.get());
    list.SetBounds(0, 0, 166, 100);
    list.SetColumns(4);
    list.Items()->SetCommaText("a,b,c");
    // With three short names, 4 columns over 166 pixels give a grid cell no wider than 166 / 4 =
    // 41 pixels.
    const int share = list.List()->gridSize().width();
    EXPECT_LE(share, 166 / 4) << "short names share the width";

    // This name is wider than a quarter of the list. Together with 20 more items it forces columns
    // wider than the list can show at once.
    const QString longest = "Magnetic_Field_Residual_nT";
    list.Items()->Add(longest.toStdString());
    for (int i = 0; i < 20; ++i)
        list.Items()->Add("v" + std::to_string(i));
    QApplication::processEvents();
    const int width = list.List()->gridSize().width();
    // The grid is wider than the longest name so item 3 shows whole, and the horizontal scroll bar
    // gets a positive range to reach the columns past the right edge.
    EXPECT_GT(width, list.List()->fontMetrics().horizontalAdvance(longest));
    const QRect shownRect = list.List()->visualItemRect(list.List()->item(3));
    EXPECT_GE(shownRect.width(), list.List()->fontMetrics().horizontalAdvance(longest));
    EXPECT_GT(list.List()->horizontalScrollBar()->maximum(), 0);

    // Without the long name the columns share the width again.
    list.Items()->Delete(3);
    // Removing the long item brings the grid back to exactly the earlier shared width, so the
    // width is worked out again on removal, not only when it grows.
    EXPECT_EQ(list.List()->gridSize().width(), share);
}

// Writes files in several cases and extensions, a dot-prefixed file and one in a subfolder, then
// creates a file list box owned by and placed on a shown form. The unique_ptr holds the form.
class FileListBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // c.GRD differs from the others only in case and .hidden.grd matches *.grd, so the mask
        // cases below show both case-insensitive matching and which files are left out.
        for (const char* name : {"b.grd", "A.grd", "c.GRD", "zinv.grd", "ainv.grd", "x.ers",
                                 "notes.txt", ".hidden.grd"})
            WriteTestFile(name, "x");
        WriteTestFile("sub/inner.grd", "x");
        shown = std::make_unique<ShownForm>();
        files = new TFileListBox(shown->form.get());
        files->SetParent(shown->form.get());
    }
    // Reads the names back through Items, in the order they are listed.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < files->Count(); ++i)
            names.push_back(files->Items()->Strings(i));
        return names;
    }
    std::unique_ptr<ShownForm> shown;
    TFileListBox* files = nullptr;
};

// Each semicolon-separated pattern lists its matches sorted without regard to case, A.grd before
// ainv.grd before b.grd. The next pattern appends only files not yet listed. An empty trailing
// pattern adds nothing, a file matched by several patterns appears once, and a mask matching
// nothing leaves the list empty.
TEST_F(FileListBoxTest, MasksListPatternByPatternEachFileOnce) {
    struct Case {
        const char* mask;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"*.grd", {"A.grd", "ainv.grd", "b.grd", "c.GRD", "zinv.grd"}},
        {"*inv.grd;", {"ainv.grd", "zinv.grd"}},
        {"*inv.grd;*.grd", {"ainv.grd", "zinv.grd", "A.grd", "b.grd", "c.GRD"}},
        {"*.grd;*.ers", {"A.grd", "ainv.grd", "b.grd", "c.GRD", "zinv.grd", "x.ers"}},
        {"*.ers;*.ERS;x.*", {"x.ers"}},
        {"*.none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        files->SetMask(c.mask);
        EXPECT_EQ(Names(), c.names);
    }
}

// SetDirectory accepts a path relative to the current folder and also moves the process's current
// folder there. Directory reads back with a trailing separator. None of SetMask, SetDirectory,
// SetItemIndex or Update fires OnChange or OnClick.
TEST_F(FileListBoxTest, DirectoryIsTheCurrentFolderAndCodeChangesFireNothing) {
    files->OnChange = [&](TObject*) { shown->log.push_back("change"); };
    files->OnClick = [&](TObject*) { shown->log.push_back("click"); };
    files->SetMask("*.grd");
    files->SetDirectory("sub");
    EXPECT_EQ(WithTrailingSeparator(CurrentFolder()), TestFolder() + "sub/");
    EXPECT_EQ(files->Directory(), TestFolder() + "sub/");
    EXPECT_EQ(Names(), (std::vector<std::string>{"inner.grd"}));
    files->SetItemIndex(0);
    files->SetDirectory(TestFolder());
    files->Update();
    EXPECT_TRUE(shown->log.empty());
    // A missing folder throws std::runtime_error and leaves Directory unchanged.
    EXPECT_THROW(files->SetDirectory(TestFolder() + "missing"), std::runtime_error);
    EXPECT_EQ(files->Directory(), TestFolder());

    // The user's click: OnChange, then OnClick.
    QTest::mouseClick(files->List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      ItemCentre(files->List(), 1));
    // Under *.grd the sorted list is A.grd, ainv.grd, b.grd and so on, so row 1 is ainv.grd, and
    // FileName joins it to Directory.
    EXPECT_EQ(shown->log, (EventLog{"change", "click"}));
    EXPECT_EQ(files->FileName(), TestFolder() + "ainv.grd");
}

// ApplyFilePath treats a path with wildcards as a mask, moving to its folder if one is given, and
// a plain path as a file to select. Relative names resolve against the folder shown.
TEST_F(FileListBoxTest, ApplyFilePathSetsMasksOrSelectsExistingFiles) {
    files->SetMask("*.grd");
    files->ApplyFilePath("*.ers");
    EXPECT_EQ(files->Mask(), "*.ers");
    EXPECT_EQ(Names(), (std::vector<std::string>{"x.ers"}));

    // The folder part moves the list to sub/, and the name part, with its ? and *, becomes the
    // mask.
    files->ApplyFilePath(TestFolder() + "sub/*.g?d");
    EXPECT_EQ(files->Directory(), TestFolder() + "sub/");
    EXPECT_EQ(files->Mask(), "*.g?d");

    files->ApplyFilePath(TestFolder() + "b.grd");
    EXPECT_EQ(files->Directory(), TestFolder());
    EXPECT_EQ(files->FileName(), TestFolder() + "b.grd");
    EXPECT_TRUE(files->Selected(files->ItemIndex()));

    files->ApplyFilePath("c.GRD");  // relative to the folder shown
    EXPECT_EQ(files->FileName(), TestFolder() + "c.GRD");

    // Each of these throws "Invalid file name - " followed by the path as given: a missing file, a
    // folder instead of a file, a file in a missing folder, and the empty string.
    for (const std::string& bad : {std::string("missing.grd"), TestFolder() + "sub",
                                   TestFolder() + "nowhere/x.grd", std::string("")}) {
        SCOPED_TRACE(bad);
        try {
            files->ApplyFilePath(bad);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid file name - " + bad);
        }
    }
    EXPECT_EQ(files->FileName(), TestFolder() + "c.GRD");  // a bad path changes nothing
}

}  // namespace
