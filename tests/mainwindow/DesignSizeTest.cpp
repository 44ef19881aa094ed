#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QWidget>

#include "foundation/Conversions.h"
#include "foundation/PrintfC.h"
#include "mainwindow/TarvexForm.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TGroupBox.h"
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
    // The trimming label shows its whole caption inside the options page, wrapped where the
    // page is narrower than the caption, and the edit it names lies below it.
    void ExpectTrimLabelWhole() {
        const TLabel* label = form->LabelTrimMargin;
        const auto* widget = static_cast<const QLabel*>(label->Widget());
        EXPECT_GE(label->Left(), 0);
        EXPECT_LE(label->Left() + label->Width(), form->PanelOptions->ClientWidth());
        EXPECT_LE(widget->heightForWidth(label->Width()), label->Height());
        EXPECT_GE(form->EditTrimMargin->Top(), label->Top() + label->Height());
    }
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
                            form->EditTrimMargin};
    for (TControl* control : controls) {
        SCOPED_TRACE(control->Widget()->objectName().toStdString() + " at " +
                     std::to_string(control->Top()));
        EXPECT_GE(control->Left(), 0);
        EXPECT_LE(control->Left() + control->Width(), page->ClientWidth());
        // The room its caption needs in its font (box or button frame included).
        EXPECT_LE(control->Widget()->sizeHint().width(), control->Width());
    }
    ExpectTrimLabelWhole();
    // A wider page keeps the design's 50-pixel margins once it has room for them.
    form->PanelRight->SetWidth(400);
    EXPECT_EQ(form->ButtonSaveOptions->Left(), 50);
    EXPECT_EQ(form->ButtonSaveOptions->Left() + form->ButtonSaveOptions->Width(),
              page->ClientWidth() - 50);
}

// A desktop whose font is larger than the test platform's: the caption that fitted on one
// line no longer does, and was cut at the page's edge.
TEST_F(DesignSizeTest, TheTrimmingLabelWrapsWhereItsCaptionIsWiderThanThePage) {
    form->PageControl1->SetActivePage(form->TabSheetOptions);
    QCoreApplication::sendPostedEvents();
    TFont large = form->LabelTrimMargin->Font();
    constexpr int kLargePoints = 14;
    large.SetSize(kLargePoints);
    form->LabelTrimMargin->SetFont(large);
    form->LayoutOptionsPage();
    const QFontMetrics metrics(form->LabelTrimMargin->Widget()->font());
    ASSERT_GT(metrics.horizontalAdvance(QString::fromStdString(form->LabelTrimMargin->Caption())),
              form->PanelOptions->ClientWidth());
    ExpectTrimLabelWhole();
}

// At the design width each panel shows the widest text it is written: seven-digit
// coordinates, seven-digit values in "%9.3f", the histogram axis' ends, every command's message and
// the labels of the panels the readout clears; a long path is cut in the middle and keeps its file
// name.
TEST_F(DesignSizeTest, EveryStatusPanelShowsItsWholeText) {
    TStatusBar* bar = form->StatusBar1;
    const QFontMetrics metrics(bar->Widget()->font());
    const struct {
        int panel;
        std::string text;
    } texts[] = {
        {0, PrintfC("%s%9.2f", "East: ", 9652387.55)},
        {1, PrintfC("%s%9.2f", "North: ", 7416012.25)},
        {2, "Val: " + PrintfC("%9.3f", -99999.999)},
        {2, "Val: " + PrintfC("%9.3f", 9787553.0)},
        {2, "Val: " + PrintfC("%9.3f", -999999.999)},
        {2, "Val: NULL"},
        {4, "Clip Completed - overlay has no polygons"},
        {4, "Clip Completed"},
        {4, "Output Completed"},
        {4, "Saved MapInfo Table OK"},
        {4, "Saved Mag_TMI.SunAngle +1 (not drawn)"},
        {5, "Cell Y:"},
        {6, "Img X:"},
        {7, "Img Y:"},
        {8, "Img Width:"},
        {8, "Min: " + FloatToTextFmt(-12345.678f, 6, 3)},
        {9, "Img Height:"},
        {9, "Max: " + FloatToTextFmt(99999.999f, 6, 3)},
        {10, "X:"},
        {12, "TAB:"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        bar->Panels()->Items(t.panel)->SetText(t.text);
        EXPECT_EQ(bar->ShownText(t.panel), t.text);
        EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(t.text)),
                  bar->PanelRect(t.panel).Width());
    }
    const std::string path =
        "/home/geologist/surveys/2026 regional programme/block 7 east/grids/Magnetics_TMI.grd";
    bar->Panels()->Items(TTarvexForm::kPanelPath)->SetText(path);
    const std::string shown = bar->ShownText(TTarvexForm::kPanelPath);
    EXPECT_NE(shown, path);
    EXPECT_NE(shown.find("…"), std::string::npos) << shown;
    EXPECT_TRUE(shown.starts_with("/")) << shown;
    EXPECT_TRUE(shown.ends_with("/Magnetics_TMI.grd")) << shown;
    EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(shown)),
              bar->PanelRect(TTarvexForm::kPanelPath).Width());
    EXPECT_EQ(bar->Panels()->Items(TTarvexForm::kPanelPath)->Text(), path);
}

// The Filter group's controls lie inside its frame, below the caption: none covers an edge.
TEST_F(DesignSizeTest, TheFilterGroupsControlsLeaveItsFrameShowing) {
    TGroupBox* group = form->GroupBox1;
    const TRect inside = group->AlignRect();
    ASSERT_GT(inside.Top, 0);
    for (TControl* control :
         std::initializer_list<TControl*>{form->ComboBoxFilter, form->ComboBoxLUT,
                                          form->EditHistogramName, form->ButtonLoadHistogramFile}) {
        SCOPED_TRACE(control->Top());
        EXPECT_GE(control->Top(), inside.Top);
        EXPECT_LE(control->Top() + control->Height(), inside.Bottom);
        EXPECT_GE(control->Left(), inside.Left);
        EXPECT_LE(control->Left() + control->Width(), inside.Right);
    }
}

// The overlay panel names the table in use: an ordinary name shows whole (the panel widens
// while the message panel keeps room for the longest message); a very long one is cut in
// the middle, keeping its ends, and the panel stays inside the bar.
TEST_F(DesignSizeTest, TheOverlayPanelShowsTheTablesName) {
    TStatusBar* bar = form->StatusBar1;
    const QFontMetrics metrics(bar->Widget()->font());
    const std::string longest = "Clip Completed - overlay has no polygons";
    const struct {
        std::string name;
        bool whole;
    } cases[] = {
        {"Survey_Blocks.tab", true},
        {"Tenements_Zone_53.tab", true},
        {std::string(80, 'x') + "_end.tab", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->OverlayFileName = "/data/overlays/" + c.name;
        form->ShowOverlayName();
        const std::string shown = bar->ShownText(TTarvexForm::kPanelTab);
        if (c.whole) {
            EXPECT_EQ(shown, c.name);
        } else {
            EXPECT_NE(shown.find("…"), std::string::npos) << shown;
            EXPECT_TRUE(shown.ends_with("_end.tab")) << shown;
        }
        EXPECT_LE(bar->PanelRect(TTarvexForm::kPanelTab).Right, bar->ClientWidth());
        bar->Panels()->Items(TTarvexForm::kPanelMessage)->SetText(longest);
        EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(longest)),
                  bar->PanelRect(TTarvexForm::kPanelMessage).Width());
    }
    form->OverlayFileName.clear();
    form->ShowOverlayName();
    EXPECT_EQ(bar->ShownText(TTarvexForm::kPanelTab), "TAB:");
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
