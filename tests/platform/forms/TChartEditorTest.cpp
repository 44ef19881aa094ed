/*
 * Drives the chart editor form against a chart with known settings. The tests check that the
 * controls show the chart's values, that OK copies every typed value back while skipping a number
 * that does not parse, and that cancel, Escape or closing the window leave the chart as it was.
 * They also check that applying untouched controls keeps the chart's bytes and multi-line titles,
 * and that Enter ends the dialog everywhere except in the title memo. Modal runs are scripted
 * through TestUi, whose Form answer edits the editor inside Execute.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "FormsTestSupport.h"
#include "ScriptedUi.h"
#include "platform/chart/TChart.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TChartEditor.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TPageControl.h"

namespace {

// A chart with a Windows-1252 title, a manual left axis, a logarithmic bottom axis and two
// series.
struct EditedChart {
    TChart chart;
    EditedChart() {
        chart.Title.Caption = "Caf\xE9";
        // Setting both limits makes the left axis manual, so its Automatic box starts unchecked
        // and its Maximum shows "300".
        chart.LeftAxis.SetMinMax(0, 300);
        chart.BottomAxis.Logarithmic = true;
        chart.AddNewSeries<TLineSeries>()->Title = "first";
        chart.Series(0)->AddXY(1, 10);
        chart.AddNewSeries<TPointSeries>()->Title = "second";
    }
};

// Chooses series `index` in the list as the user's click does.
void ChooseSeries(TChartEditor& editor, int index) {
    editor.SeriesList()->SetItemIndex(index);
    // Setting the index alone is not enough. The Click runs the editor's handler, which loads the
    // chosen series into the series controls.
    editor.SeriesList()->Click();
}

// What a user types: a new title, the legend off, a manual left axis with one number that
// does not read, a right-axis title, the first series switched off, the second renamed.
void Edit(TChartEditor& editor) {
    editor.TitleMemo()->SetText("Edited");
    editor.LegendVisibleBox()->SetChecked(false);
    const TChartEditor::AxisControls& left = editor.Axis(TAxisPosition::Left);
    // The surrounding spaces are trimmed, and the axis minimum becomes -5.
    left.Minimum->SetText(" -5 ");
    left.Maximum->SetText("12,5");  // no number: the old 300 stays
    left.Increment->SetText("2.5");
    left.Inverted->SetChecked(true);
    editor.Axis(TAxisPosition::Right).Title->SetText("Right");
    // Series 0 is switched off before series 1 is chosen, so its typed state must survive the
    // switch.
    ChooseSeries(editor, 0);
    editor.SeriesActiveBox()->SetChecked(false);
    ChooseSeries(editor, 1);
    editor.SeriesTitleEdit()->SetText("renamed");
}

void ExpectUnchanged(const TChart& chart) {
    EXPECT_EQ(chart.Title.Caption, "Caf\xE9");
    EXPECT_TRUE(chart.Legend.Visible);
    EXPECT_EQ(chart.LeftAxis.Minimum(), 0);
    EXPECT_FALSE(chart.LeftAxis.Inverted);
    EXPECT_TRUE(chart.Series(0)->Active);
    EXPECT_EQ(chart.Series(1)->Title, "second");
}

}  // namespace

TEST(TChartEditor, ShowsTheChartsValuesOnTheLayersControls) {
    EditedChart c;
    TChartEditor editor(nullptr, &c.chart);
    // The editor's page control must hold six pages.
    EXPECT_EQ(editor.Pages()->PageCount(), 6);
    EXPECT_EQ(editor.TitleMemo()->Lines()->Strings(0), "Caf\xE9");
    EXPECT_TRUE(editor.TitleVisibleBox()->Checked());
    EXPECT_FALSE(editor.Axis(TAxisPosition::Left).Automatic->Checked());
    EXPECT_EQ(editor.Axis(TAxisPosition::Left).Maximum->Text(), "300");
    EXPECT_TRUE(editor.Axis(TAxisPosition::Bottom).Logarithmic->Checked());
    EXPECT_TRUE(editor.Axis(TAxisPosition::Bottom).Automatic->Checked());
    ASSERT_EQ(editor.SeriesList()->Count(), 2);
    EXPECT_EQ(editor.SeriesList()->Items()->Strings(1), "second");
    // The first series shows at the start; choosing another shows that one.
    EXPECT_EQ(editor.SeriesTitleEdit()->Text(), "first");
    ChooseSeries(editor, 1);
    EXPECT_EQ(editor.SeriesTitleEdit()->Text(), "second");
    EXPECT_TRUE(editor.SeriesActiveBox()->Checked());
}

TEST(TChartEditor, OkAppliesEveryValue) {
    EditedChart c;
    TChartEditor editor(nullptr, &c.chart);
    // The Form answer runs inside Execute with the shown editor. Clicking OK ends the loop with
    // mrOk, and the typed values are then written to the chart.
    TestUi().Expect(UiKind::Modal, "Edit Chart", UiAnswer::Form([](TForm& form) {
                        auto& editor = static_cast<TChartEditor&>(form);
                        Edit(editor);
                        editor.OkButton()->Click();
                    }));
    EXPECT_EQ(editor.Execute(), mrOk);
    EXPECT_EQ(c.chart.Title.Caption, "Edited");
    EXPECT_FALSE(c.chart.Legend.Visible);
    EXPECT_EQ(c.chart.LeftAxis.Minimum(), -5);
    // "12,5" does not read as a number, so the maximum stays at 300.
    EXPECT_EQ(c.chart.LeftAxis.Maximum(), 300);
    EXPECT_EQ(c.chart.LeftAxis.Increment, 2.5);
    EXPECT_TRUE(c.chart.LeftAxis.Inverted);
    EXPECT_EQ(c.chart.RightAxis.Title, "Right");
    EXPECT_TRUE(c.chart.BottomAxis.Logarithmic);
    // Each series keeps what was typed for it while it showed.
    EXPECT_FALSE(c.chart.Series(0)->Active);
    // The rename was typed while series 1 showed, so series 0 keeps its title.
    EXPECT_EQ(c.chart.Series(0)->Title, "first");
    EXPECT_TRUE(c.chart.Series(1)->Active);
    EXPECT_EQ(c.chart.Series(1)->Title, "renamed");
}

TEST(TChartEditor, UnchangedTextsKeepTheirBytesAndTitlesKeepTheirLines) {
    EditedChart c;
    c.chart.LeftAxis.Title = "Tiefe \xB5m";
    {
        TChartEditor editor(nullptr, &c.chart);
        // Apply with nothing edited must leave the chart byte for byte as it was, and must keep
        // the left axis manual.
        editor.Apply();
    }
    EXPECT_EQ(c.chart.Title.Caption, "Caf\xE9");
    EXPECT_EQ(c.chart.LeftAxis.Title, "Tiefe \xB5m");
    EXPECT_FALSE(c.chart.LeftAxis.Automatic());
    EXPECT_EQ(c.chart.LeftAxis.Maximum(), 300);

    // A newline in the title is split into memo lines and must come back joined the same way.
    c.chart.Title.Caption = "Line 1\nLine 2";
    TChartEditor editor(nullptr, &c.chart);
    editor.Apply();
    EXPECT_EQ(c.chart.Title.Caption, "Line 1\nLine 2");
}

TEST(TChartEditor, CancelEscOrClosingChangesNothing) {
    // Each ending runs on a fresh chart. After every run VerifyAndReset is called, so the next
    // Expect starts from an empty script.
    const std::function<void(TChartEditor&)> endings[] = {
        [](TChartEditor& editor) { editor.CancelButton()->Click(); },
        [](TChartEditor& editor) {
            SendKey(editor.Axis(TAxisPosition::Left).Title->Widget(), Qt::Key_Escape);
        },
        [](TChartEditor&) {},  // closed by the window's close box
    };
    for (const auto& end : endings) {
        EditedChart c;
        TChartEditor editor(nullptr, &c.chart);
        TestUi().Expect(UiKind::Modal, "Edit Chart", UiAnswer::Form([&end](TForm& form) {
                            auto& editor = static_cast<TChartEditor&>(form);
                            Edit(editor);
                            end(editor);
                        }));
        EXPECT_EQ(editor.Execute(), mrCancel);
        ExpectUnchanged(c.chart);
        TestUi().VerifyAndReset();
    }
}

TEST(TChartEditor, EnterAnswersOkButStartsANewLineInTheTitle) {
    EditedChart c;
    TChartEditor editor(nullptr, &c.chart);
    TestUi().Expect(UiKind::Modal, "Edit Chart", UiAnswer::Form([](TForm& form) {
                        auto& editor = static_cast<TChartEditor&>(form);
                        QPlainTextEdit* title = editor.TitleMemo()->Editor();
                        title->moveCursor(QTextCursor::End);
                        QTest::keyClick(title, Qt::Key_Return);
                        QTest::keyClicks(title, "Bar");
                        // Return in the title memo starts a new line and does not end the dialog,
                        // so ModalResult is still 0.
                        EXPECT_EQ(editor.ModalResult(), 0);
                        TEdit* increment = editor.Axis(TAxisPosition::Top).Increment;
                        increment->SetText("4");
                        // Return in a single-line edit ends the dialog with mrOk, and the edit's
                        // value of 4 is applied to the top axis.
                        QTest::keyClick(increment->Widget(), Qt::Key_Return);
                    }));
    EXPECT_EQ(editor.Execute(), mrOk);
    // The memo's two lines become the title joined by a newline, with "Bar" after the original
    // caption.
    EXPECT_EQ(c.chart.Title.Caption, "Caf\xE9\nBar");
    EXPECT_EQ(c.chart.TopAxis.Increment, 4);
}
