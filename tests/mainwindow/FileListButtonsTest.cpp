// The file list's right and middle buttons act on the files chosen, and leave them chosen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "DumpFolder.h"
#include "ShownWindowTest.h"
#include "TestEnvironment.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TPanel.h"

namespace {

using FileListButtons = ShownWindowTest;

// Guards presses that chose the item under the mouse (or nothing, below the items) before
// the reload ran: the screen kept showing the grids chosen before while the commands acted
// on the new choice.
TEST_F(FileListButtons, RightAndMiddlePressesKeepTheChoiceAndTheGridsShown) {
    form->OpenGridFile(Data() + "a.grd");
    SelectOnly({"a.grd", "b.grd"});
    form->FileListBox1Click(form->FileListBox1);
    QApplication::processEvents();
    const std::vector<std::string> chosen{"a.grd", "b.grd"};
    ASSERT_EQ(ShownNames(), chosen);
    const std::string caption = form->Caption();

    QListWidget* list = form->FileListBox1->List();
    QWidget* viewport = list->viewport();
    const QPoint onC =
        list->visualItemRect(list->item(form->FileListBox1->Items()->IndexOf("c.grd"))).center();
    const QPoint blank(viewport->width() / 2, viewport->height() - 3);
    ASSERT_FALSE(list->indexAt(blank).isValid()) << "the point is below the items";
    struct Case {
        const char* name;
        Qt::MouseButton button;
        QPoint at;
        int reads;  // the right button reads the chosen grids again
    };
    const Case cases[] = {
        {"right on an item not chosen", Qt::RightButton, onC, 2},
        {"right below the items", Qt::RightButton, blank, 2},
        {"middle on an item not chosen", Qt::MiddleButton, onC, 0},
        {"middle below the items", Qt::MiddleButton, blank, 0},
    };
    const DumpFolder dumps(TestFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = draws;
        QTest::mousePress(viewport, c.button, Qt::NoModifier, c.at);
        QTest::mouseRelease(viewport, c.button, Qt::NoModifier, c.at);
        EXPECT_EQ(SelectedNames(), chosen);
        EXPECT_EQ(ShownNames(), chosen);
        EXPECT_EQ(form->Caption(), caption);
        EXPECT_EQ(draws - before, c.reads);
    }
    // The middle button's colour-table dump was written.
    EXPECT_TRUE(FileExists(TestFolder() + "Zandrel/testing_pseudo.csv"));
}

}  // namespace
