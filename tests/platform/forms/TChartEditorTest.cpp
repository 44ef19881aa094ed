#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ScriptedUi.h"
#include "platform/chart/TChart.h"
#include "platform/forms/TChartEditor.h"

namespace {

// A chart with a Windows-1252 title, a manual left axis, a logarithmic bottom axis and two
// series.
struct EditedChart {
    TChart chart;
    EditedChart() {
        chart.Title.Caption = "Caf\xE9";
        chart.LeftAxis.SetMinMax(0, 300);
        chart.BottomAxis.Logarithmic = true;
        chart.AddNewSeries<TLineSeries>()->Title = "first";
        chart.Series(0)->AddXY(1, 10);
        chart.AddNewSeries<TPointSeries>()->Title = "second";
    }
};

// What a user types: a new title, the legend off, a manual left axis with one number that
// does not read, a right-axis title, the first series switched off.
void Edit(TChartEditor& editor) {
    editor.TitleEdit()->setPlainText("Edited");
    editor.LegendVisibleBox()->setChecked(false);
    const TChartEditor::AxisControls& left = editor.Axis(TAxisPosition::Left);
    left.Minimum->setText(" -5 ");
    left.Maximum->setText("12,5");  // no number: the old 300 stays
    left.Increment->setText("2.5");
    left.Inverted->setChecked(true);
    editor.Axis(TAxisPosition::Right).Title->setText("Right");
    editor.Series()[0].Active->setChecked(false);
    editor.Series()[1].Title->setText("renamed");
}

}  // namespace

TEST(TChartEditor, ShowsTheChartsValues) {
    EditedChart c;
    TChartEditor editor(nullptr, &c.chart);
    EXPECT_EQ(editor.TitleEdit()->toPlainText(), QString::fromUtf8("Caf\xC3\xA9"));
    EXPECT_TRUE(editor.TitleVisibleBox()->isChecked());
    EXPECT_FALSE(editor.Axis(TAxisPosition::Left).Automatic->isChecked());
    EXPECT_EQ(editor.Axis(TAxisPosition::Left).Maximum->text(), "300");
    EXPECT_TRUE(editor.Axis(TAxisPosition::Bottom).Logarithmic->isChecked());
    EXPECT_TRUE(editor.Axis(TAxisPosition::Bottom).Automatic->isChecked());
    ASSERT_EQ(editor.Series().size(), 2u);
    EXPECT_EQ(editor.Series()[1].Title->text(), "second");
}

TEST(TChartEditor, OkAppliesEveryValue) {
    EditedChart c;
    TChartEditor editor(nullptr, &c.chart);
    TestUi().Expect(UiKind::Modal, "Edit Chart", UiAnswer::Form([](TForm& form) {
                        auto& editor = static_cast<TChartEditor&>(form);
                        Edit(editor);
                        editor.OkButton()->click();
                    }));
    EXPECT_EQ(editor.Execute(), mrOk);
    EXPECT_EQ(c.chart.Title.Caption, "Edited");
    EXPECT_FALSE(c.chart.Legend.Visible);
    EXPECT_EQ(c.chart.LeftAxis.Minimum(), -5);
    EXPECT_EQ(c.chart.LeftAxis.Maximum(), 300);
    EXPECT_EQ(c.chart.LeftAxis.Increment, 2.5);
    EXPECT_TRUE(c.chart.LeftAxis.Inverted);
    EXPECT_EQ(c.chart.RightAxis.Title, "Right");
    EXPECT_TRUE(c.chart.BottomAxis.Logarithmic);
    EXPECT_FALSE(c.chart.Series(0)->Active);
    EXPECT_EQ(c.chart.Series(1)->Title, "renamed");
}

TEST(TChartEditor, UnchangedTextsKeepTheirBytes) {
    EditedChart c;
    TChartEditor editor(nullptr, &c.chart);
    editor.Apply();
    EXPECT_EQ(c.chart.Title.Caption, "Caf\xE9");
    EXPECT_FALSE(c.chart.LeftAxis.Automatic());
    EXPECT_EQ(c.chart.LeftAxis.Maximum(), 300);
}

TEST(TChartEditor, CancelOrClosingChangesNothing) {
    for (bool close : {false, true}) {
        EditedChart c;
        TChartEditor editor(nullptr, &c.chart);
        TestUi().Expect(UiKind::Modal, "Edit Chart", UiAnswer::Form([close](TForm& form) {
                            auto& editor = static_cast<TChartEditor&>(form);
                            Edit(editor);
                            if (!close)
                                editor.CancelButton()->click();
                        }));
        EXPECT_EQ(editor.Execute(), mrCancel) << close;
        EXPECT_EQ(c.chart.Title.Caption, "Caf\xE9");
        EXPECT_TRUE(c.chart.Legend.Visible);
        EXPECT_EQ(c.chart.LeftAxis.Minimum(), 0);
        EXPECT_FALSE(c.chart.LeftAxis.Inverted);
        EXPECT_TRUE(c.chart.Series(0)->Active);
        TestUi().VerifyAndReset();
    }
}
