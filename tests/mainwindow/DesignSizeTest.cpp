#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QWidget>

#include "mainwindow/TarvexForm.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStatusBar.h"

namespace {

// The window as it opens at its design size with no window manager to maximise it.
class DesignSizeTest : public testing::Test {
  protected:
    void SetUp() override {
        form = MakeForm<TTarvexForm>(nullptr, true);
        form->SetWindowState(wsNormal);
        form->SetBounds(0, 0, 1200, 800);
        form->Show();
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override { delete form; }
    TTarvexForm* form = nullptr;
};

TEST_F(DesignSizeTest, EveryBarItemShowsEvenWithTheUpdateNotice) {
    auto* bar = form->Widget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    for (const char* about : {"About", "About --> New Version Available"}) {
        SCOPED_TRACE(about);
        form->MenuAbout->SetCaption(about);
        QCoreApplication::sendPostedEvents();
        // An item that does not fit has no place on the bar: it went to the overflow menu.
        for (QAction* action : bar->actions()) {
            const QRect place = bar->actionGeometry(action);
            EXPECT_TRUE(!place.isEmpty() && bar->rect().contains(place))
                << action->text().toStdString();
        }
    }
}

TEST_F(DesignSizeTest, EveryControlOfTheOptionsPageFitsItsPanelWithItsCaption) {
    form->PageControl1->SetActivePage(form->TabSheetOptions);
    QCoreApplication::sendPostedEvents();
    TPanel* page = form->PanelOptions;
    ASSERT_GT(page->ClientWidth(), 0);
    TControl* controls[] = {form->ButtonSaveOptions,
                            form->ButtonSaveOptionsAndClose,
                            form->CheckBoxStartupOneColumn,
                            form->CheckBoxStartupShowAllGrids,
                            form->CheckBoxSaveReloadPosition,
                            form->CheckBoxIPAutoLoad,
                            form->LabelTrimMargin,
                            form->EditTrimMargin};
    for (TControl* control : controls) {
        SCOPED_TRACE(control->Widget()->objectName().toStdString() + " at " +
                     std::to_string(control->Top()));
        EXPECT_GE(control->Left(), 0);
        EXPECT_LE(control->Left() + control->Width(), page->ClientWidth());
        // The room its caption needs in its font (box or button frame included).
        EXPECT_LE(control->Widget()->sizeHint().width(), control->Width());
    }
    // A wider page keeps the design's 50-pixel margins once it has room for them.
    form->PanelRight->SetWidth(400);
    EXPECT_EQ(form->ButtonSaveOptions->Left(), 50);
    EXPECT_EQ(form->ButtonSaveOptions->Left() + form->ButtonSaveOptions->Width(),
              page->ClientWidth() - 50);
}

TEST_F(DesignSizeTest, EveryStatusPanelLiesInsideTheBar) {
    TStatusBar* bar = form->StatusBar1;
    ASSERT_EQ(bar->ClientWidth(), 1200);
    for (int i = 0; i < bar->Panels()->Count(); ++i) {
        SCOPED_TRACE(i);
        const TRect rect = bar->PanelRect(i);
        EXPECT_GT(rect.Width(), 0);
        EXPECT_LE(rect.Right, bar->ClientWidth());
    }
}

}  // namespace
