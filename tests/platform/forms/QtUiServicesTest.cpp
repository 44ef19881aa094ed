#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/forms/QtUiServices.h"

namespace {

using Filters = std::vector<std::string>;

TEST(QtNameFilters, FromPipeSeparatedPairs) {
    EXPECT_EQ(QtNameFilters(""), Filters{});
    EXPECT_EQ(QtNameFilters("Grids|*.grd"), (Filters{"Grids (*.grd *.GRD)"}));
    EXPECT_EQ(QtNameFilters("Grids (*.grd)|*.grd|All files (*.*)|*.*"),
              (Filters{"Grids (*.grd *.GRD)", "All files (*)"}));
    EXPECT_EQ(QtNameFilters("Tables|*.csv;*.TXT; *.las"),
              (Filters{"Tables (*.csv *.CSV *.TXT *.las *.LAS)"}));
    EXPECT_EQ(QtNameFilters("|*.tab"), (Filters{"*.tab *.TAB (*.tab *.TAB)"}));
    // A description without its patterns is dropped rather than guessed.
    EXPECT_EQ(QtNameFilters("Grids|*.grd|Odd"), (Filters{"Grids (*.grd *.GRD)"}));
}

TEST(QtUiServices, TimedMessageClosesItselfAndAnswersNone) {
    QtUiServices ui;
    EXPECT_EQ(ui.TimedMessage("Exception: cannot read\r\n/data/x.csv", "Problem Reading File",
                              MsgButtons::Ok, MsgIcon::Information, 50),
              MsgResult::None);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(QtUiServices, TimedMessageAnsweredBeforeItsTime) {
    QtUiServices ui;
    // Press "No" as soon as the box is up; the long time-out must then not matter.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Question");
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(
        ui.TimedMessage("Overwrite?", "Question", MsgButtons::YesNo, MsgIcon::Question, 60000),
        MsgResult::No);
}

}  // namespace
