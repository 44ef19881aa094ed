/*
 * Tests the main form's two charts, the histogram (Chart1 with Series1) and the colour bar (Chart2
 * with Series2), by calling their mouse and menu handlers directly, sending Qt events, and
 * answering dialogs through the scripted TestUi. The Charts fixture builds a fresh 1200x800 form
 * for each test. Its helpers turn axis values into the pixel positions the handlers take, and back
 * into the values those handlers read. ChartsOverGrids runs on ShownWindowTest with real grid
 * files open, so the chart ranges can be checked against what the grids draw. Most tests are
 * table-driven, with SCOPED_TRACE naming the failing case.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "../grid/GridTestFiles.h"
#include "DumpFolder.h"
#include "ScriptedUi.h"
#include "ShownWindowTest.h"
#include "TestEnvironment.h"
#include "foundation/Conversions.h"
#include "grid/GridDataDB.h"
#include "mainwindow/MinMaxForm.h"
#include "mainwindow/TarvexForm.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TStringList.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TLabeledEdit.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TStatusBar.h"

namespace {

// Holds only the form. Every test starts from design-time chart settings plus whatever the test
// itself changes.
class Charts : public ::testing::Test {
  protected:
    // Fixed bounds keep the chart size, and so the value-to-pixel mapping, the same in every test.
    void SetUp() override {
        form.reset(MakeForm<TTarvexForm>(nullptr, true));
        form->SetBounds(0, 0, 1200, 800);
    }
    // The form is destroyed first, then the scripted UI is checked and cleared, so dialog
    // expectations left by one test cannot carry into the next.
    void TearDown() override {
        form.reset();
        TestUi().VerifyAndReset();
    }
    // Every helper below goes through this chart's bottom axis, so its mapping follows whatever
    // range the axis holds at that moment.
    TChart& Histogram() { return *form->Chart1->Chart(); }
    TChartAxis& Axis() { return Histogram().BottomAxis; }
    // The chart pixel of a value on the bottom axis, and the value the handlers read there.
    int Pixel(double value) { return Axis().CalcPosValue(value); }
    // Pixel truncates to an int, so ValueAt(Pixel(v)) is in general close to v but not equal to
    // it; tests use this round trip to predict what a handler sees.
    double ValueAt(int pixel) { return Axis().CalcPosPoint(pixel); }
    // All gestures use y = 50 and a left button; shift defaults to none, so only tests that pass
    // ssCtrl reach the move-the-chart path.
    void Press(double value, TShiftState shift = 0) {
        form->Chart1MouseDown(form->Chart1->Chart(), mbLeft, shift, Pixel(value), 50);
    }
    void Release(double value, TShiftState shift = 0) {
        form->Chart1MouseUp(form->Chart1->Chart(), mbLeft, shift, Pixel(value), 50);
    }
    // Panel indices come from TTarvexForm constants such as kPanelAxisMin.
    std::string PanelText(int index) { return form->StatusBar1->Panels()->Items(index)->Text(); }

    std::unique_ptr<TTarvexForm> form;
};

// Both charts start hidden. The histogram pans only horizontally and never zooms. The colour bar
// neither pans nor zooms, and its series is plotted on a right axis fixed at a maximum of 5.
TEST_F(Charts, AreSetUpHiddenWithTheirDesignRanges) {
    const TChart& histogram = Histogram();
    EXPECT_FALSE(form->Chart1->Visible());
    EXPECT_EQ(histogram.Title.Caption, "CLICK HERE TO SET RANGE");
    EXPECT_EQ(histogram.Title.Font.Height, -13);
    EXPECT_TRUE(histogram.Title.Font.Underline);
    EXPECT_EQ(histogram.AllowPanning, pmHorizontal);
    EXPECT_FALSE(histogram.AllowZoom);
    EXPECT_FALSE(histogram.Legend.Visible);
    EXPECT_FALSE(histogram.LeftAxis.Automatic());
    EXPECT_DOUBLE_EQ(histogram.LeftAxis.Maximum(), 767.5);
    EXPECT_FALSE(form->Series1->BarPen.Visible);
    EXPECT_FALSE(form->Series1->MarksVisible);

    const TChart& colourBar = *form->Chart2->Chart();
    EXPECT_FALSE(form->Chart2->Visible());
    EXPECT_EQ(colourBar.AllowPanning, pmNone);
    EXPECT_FALSE(colourBar.AllowZoom);
    EXPECT_FALSE(colourBar.BottomAxis.Visible);
    EXPECT_DOUBLE_EQ(colourBar.BottomAxis.Minimum(), 0.0);
    EXPECT_DOUBLE_EQ(colourBar.BottomAxis.Maximum(), 100.0);
    EXPECT_FALSE(colourBar.RightAxis.Automatic());
    EXPECT_DOUBLE_EQ(colourBar.RightAxis.Maximum(), 5.0);
    EXPECT_EQ(form->Series2->VertAxis, aRightAxis);
    EXPECT_FALSE(form->Series2->ShowInLegend);
    EXPECT_FALSE(form->Series2->BarPen.Visible);
}

// With Set Limits on the display keeps the axis, so what a gesture left is what shows.
TEST_F(Charts, RangeGesturesOnTheHistogram) {
    // Checked once for all cases; the cases then only vary HistMin/HistMax and the gesture.
    form->CheckBoxUseSetLimits->SetChecked(true);
    struct Case {
        const char* name;
        double from, to;
        float histMin, histMax;
        // For a drag, the expected ends are the values the handler reads at the two pixels, not
        // the typed values, because of pixel rounding.
        double expectedMin, expectedMax;  // NAN: the values under the two pixels
    };
    // With HistMin/HistMax at 10..90, a click at 50 and a right-to-left drag from 60 to 20 both
    // reset the axis to 10..90. With 0..0 the axis stays at 0..100.
    const Case cases[] = {
        {"left to right selects the values between", 20, 60, 10, 90, NAN, NAN},
        {"a click restores the grid's range", 50, 50, 10, 90, 10, 90},
        {"right to left acts as a click", 60, 20, 10, 90, 10, 90},
        {"an empty grid range leaves the axis alone", 50, 50, 0, 0, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must start from 0..100, because the previous gesture changed the axis and with
        // it the pixel mapping.
        Axis().SetMinMax(0, 100);
        form->HistMin = c.histMin;
        form->HistMax = c.histMax;
        // Computed before the gesture, while the mapping is still the 0..100 one that Press and
        // Release use.
        const double min = std::isnan(c.expectedMin) ? ValueAt(Pixel(c.from)) : c.expectedMin;
        const double max = std::isnan(c.expectedMax) ? ValueAt(Pixel(c.to)) : c.expectedMax;
        Press(c.from);
        Release(c.to);
        EXPECT_DOUBLE_EQ(Axis().Minimum(), min);
        EXPECT_DOUBLE_EQ(Axis().Maximum(), max);
        // RangeStart and RangeEnd hold the pressed and released values in every case, even when
        // the axis is restored; the 0.5 tolerance absorbs pixel rounding.
        EXPECT_NEAR(form->RangeStart, c.from, 0.5);
        EXPECT_NEAR(form->RangeEnd, c.to, 0.5);
    }
}

// A press followed by chart panning marks ChartScrolled, and the release then keeps the panned
// window instead of selecting or restoring.
TEST_F(Charts, PanningThenReleasingKeepsThePannedRange) {
    form->CheckBoxUseSetLimits->SetChecked(true);
    Axis().SetMinMax(0, 100);
    Press(50);
    // A negative x shift moves the axis to higher values, as the ASSERT below on a minimum above 0
    // requires.
    Histogram().Scroll(-40, 0);  // the chart's own panning, as the right button does it
    EXPECT_TRUE(form->ChartScrolled);
    const double pannedMin = Axis().Minimum();
    const double pannedMax = Axis().Maximum();
    ASSERT_GT(pannedMin, 0.0);
    // A release at 10 would normally act as a reversed drag; here the range ends become the panned
    // axis ends instead.
    Release(10);
    EXPECT_DOUBLE_EQ(Axis().Minimum(), pannedMin);
    EXPECT_DOUBLE_EQ(Axis().Maximum(), pannedMax);
    EXPECT_DOUBLE_EQ(form->RangeStart, pannedMin);
    EXPECT_DOUBLE_EQ(form->RangeEnd, pannedMax);

    // The next press starts a fresh range.
    Press(30);
    // Set by Press(30) above: a new press clears the flag, so the next release is handled as a
    // normal gesture again.
    EXPECT_FALSE(form->ChartScrolled);
}

// Ctrl plus the left button moves the chart widget rather than choosing a range, and the release
// pulls a chart that left its parent back to the edge.
TEST_F(Charts, CtrlDragMovesTheHistogramAndPullsItBackInside) {
    form->Show();
    form->Chart1->SetVisible(true);
    form->Chart1->SetBounds(100, 80, 400, 200);
    Axis().SetMinMax(0, 100);
    form->RangeStart = 42;
    TObject* chart = form->Chart1->Chart();
    // The press point (10,10) and the move to (-300,-200) give a shift of -310,-210, so the widget
    // moves from 100,80 to -210,-130.
    form->Chart1MouseDown(chart, mbLeft, ssCtrl, 10, 10);
    form->Chart1MouseMove(chart, ssCtrl, -300, -200);
    EXPECT_EQ(form->Chart1->Left(), 100 - 310);
    EXPECT_EQ(form->Chart1->Top(), 80 - 210);
    // On release the negative Left and Top are clamped to 0. The axis and RangeStart stay as they
    // were, so a Ctrl gesture never touches the range.
    form->Chart1MouseUp(chart, mbLeft, ssCtrl, -300, -200);
    EXPECT_EQ(form->Chart1->Left(), 0);
    EXPECT_EQ(form->Chart1->Top(), 0);
    EXPECT_DOUBLE_EQ(Axis().Minimum(), 0.0);
    EXPECT_DOUBLE_EQ(Axis().Maximum(), 100.0);
    EXPECT_DOUBLE_EQ(form->RangeStart, 42.0);

    // The colour bar drags with any button and no Ctrl, and comes back inside too.
    form->Chart2->SetVisible(true);
    form->Chart2->SetBounds(50, 50, 110, 300);
    TObject* bar = form->Chart2->Chart();
    // The parent's width decides the right-hand clamp for the 110-pixel-wide colour bar.
    const int parentWidth = form->Chart2->Parent()->Width();
    form->Chart2MouseDown(bar, mbRight, 0, 5, 5);
    form->Chart2MouseMove(bar, 0, parentWidth + 500, 5);
    EXPECT_GT(form->Chart2->Left(), parentWidth);
    form->Chart2MouseUp(bar, mbRight, 0, parentWidth + 500, 5);
    // Moved 500 pixels past the right edge, the bar comes back so that its right side meets the
    // parent's edge, at parentWidth - 110. Top stays 50 because the move had no y component.
    EXPECT_EQ(form->Chart2->Left(), parentWidth - 110);
    EXPECT_EQ(form->Chart2->Top(), 50);
}

// Checking Set Limits unchecks histogram equalisation and sets the chart's Tag to 1. Unchecking it
// sets Tag back to 0 but leaves equalisation unchecked.
TEST_F(Charts, SetLimitsUnchecksEqualisationAndSwitchesTheAxisRange) {
    form->CheckBoxHistogram->SetChecked(true);
    form->CheckBoxUseSetLimits->SetChecked(true);
    EXPECT_FALSE(form->CheckBoxHistogram->Checked());
    EXPECT_EQ(Histogram().Tag, 1);
    form->CheckBoxUseSetLimits->SetChecked(false);
    EXPECT_FALSE(form->CheckBoxHistogram->Checked());
    EXPECT_EQ(Histogram().Tag, 0);
}

// Rendering the chart is enough to refresh both status bar panels; no handler is called directly.
TEST_F(Charts, EveryDrawWritesTheAxisRangeToTheStatusBar) {
    struct Case {
        double min, max;
        const char* minText;
        const char* maxText;
    };
    // Each value is printed 6 wide with 3 decimals after "Min: " or "Max: ", so 0 becomes " 0.000"
    // and -1.5 fills all six characters as "-1.500".
    const Case cases[] = {{0, 100, "Min:  0.000", "Max: 100.000"},
                          {-1.5, 2.25, "Min: -1.500", "Max:  2.250"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minText);
        Axis().SetMinMax(c.min, c.max);
        Histogram().RenderImage();
        EXPECT_EQ(PanelText(TTarvexForm::kPanelAxisMin), c.minText);
        EXPECT_EQ(PanelText(TTarvexForm::kPanelAxisMax), c.maxText);
    }
}

// Where a click lands on the histogram's title.
std::optional<TPoint> TitlePixel(const TChart& chart) {
    // Scans rows from top to bottom and each row from left to right, returning the first pixel
    // that TitleAt accepts, or nullopt when no pixel is part of the title.
    for (int y = 0; y < chart.Height; ++y)
        for (int x = 0; x < chart.Width; ++x)
            if (chart.TitleAt(x, y))
                return TPoint{x, y};
    return std::nullopt;
}

// Press and release both carry text, so handlers that react to the typed character or to the key
// code both see the Return.
void SendKey(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// A click on the title opens the Set Ranges dialog. Only OK or Enter with two different numbers
// changes the axis, and a reversed pair is stored in order.
TEST_F(Charts, TitleClickAsksForTheRange) {
    struct Case {
        const char* name;
        const char* minText;
        const char* maxText;
        enum { Ok, Enter, Cancel } answer;
        double min, max;
    };
    // "Cancel", "5..5" and "abc" with an empty edit all leave the axis at the 1.5..12.25 it was
    // given before the click.
    const Case cases[] = {
        {"typed range", "2", "8", Case::Ok, 2, 8},
        {"reversed: the axis orders the ends", "8", "2", Case::Ok, 2, 8},
        {"Enter in an edit accepts", "3.5", "4", Case::Enter, 3.5, 4},
        {"Cancel changes nothing", "2", "8", Case::Cancel, 1.5, 12.25},
        {"an empty range is ignored", "5", "5", Case::Ok, 1.5, 12.25},
        {"no numbers give 0..0, ignored", "abc", "", Case::Ok, 1.5, 12.25},
    };
    // The form is shown and the chart made visible so that the title has a pixel TitlePixel can
    // find.
    form->Show();
    form->Chart1->SetVisible(true);
    const std::optional<TPoint> title = TitlePixel(Histogram());
    ASSERT_TRUE(title);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Axis().SetMinMax(1.5, 12.25);
        // A click elsewhere on the histogram restores this range; the title's must not.
        form->HistMin = 0;
        form->HistMax = 100;
        // The callback runs while the dialog is modal, so its checks see the state before the
        // answer. The edits start with the current axis ends, formatted 6 wide with 3 decimals.
        TestUi().Expect(UiKind::Modal, "Set Ranges", UiAnswer::Form([&](TForm& shown) {
                            auto& dialog = dynamic_cast<TMinMaxForm&>(shown);
                            EXPECT_DOUBLE_EQ(Axis().Minimum(), 1.5) << "nothing changed yet";
                            EXPECT_DOUBLE_EQ(Axis().Maximum(), 12.25);
                            EXPECT_EQ(dialog.LabeledEditMin->Text(), " 1.500");
                            EXPECT_EQ(dialog.LabeledEditMax->Text(), "12.250");
                            dialog.LabeledEditMin->SetText(c.minText);
                            dialog.LabeledEditMax->SetText(c.maxText);
                            if (c.answer == Case::Ok)
                                dialog.ButtonOk->Click();
                            else if (c.answer == Case::Enter)
                                SendKey(dialog.LabeledEditMax->Widget(), Qt::Key_Return, "\r");
                            else
                                dialog.ButtonCancel->Click();
                        }));
        // Through the chart's view, press and release, as a click on its title arrives.
        QWidget* view = form->Chart1->Widget();
        // A real press and release through the view's widget take the same route as a user's
        // click. The dialog has been answered by the time this call returns.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(title->x, title->y));
        EXPECT_DOUBLE_EQ(Axis().Minimum(), c.min);
        EXPECT_DOUBLE_EQ(Axis().Maximum(), c.max);
        // Verified per case, so each case consumes exactly one Set Ranges dialog.
        TestUi().VerifyAndReset();
    }
}

// Each View item toggles its chart, its check mark and its caption.
TEST_F(Charts, ViewItemsShowAndHideTheChartsWithTheirCaptions) {
    form->Chart1->SetBounds(50, 60, 400, 200);
    form->ViewHistogram1->Click();
    EXPECT_TRUE(form->ViewHistogram1->Checked());
    EXPECT_TRUE(form->Chart1->Visible());
    // Showing the histogram moves it to 0,0 whatever its earlier bounds, while the colour bar
    // below keeps its place.
    EXPECT_EQ(form->Chart1->Left(), 0);
    EXPECT_EQ(form->Chart1->Top(), 0);
    EXPECT_EQ(form->ViewHistogram1->Caption(), "H&ide Histogram");
    form->ViewHistogram1->Click();
    EXPECT_FALSE(form->Chart1->Visible());
    EXPECT_EQ(form->ViewHistogram1->Caption(), " V&iew Histogram");

    form->Chart2->SetBounds(30, 40, 110, 300);
    form->ViewColourBar1->Click();
    EXPECT_TRUE(form->Chart2->Visible());
    EXPECT_EQ(form->Chart2->Left(), 30);  // keeps its place
    EXPECT_EQ(form->Chart2->Top(), 40);
    EXPECT_EQ(form->ViewColourBar1->Caption(), "Hide Colour &Bar");
    form->ViewColourBar1->Click();
    EXPECT_FALSE(form->Chart2->Visible());
    EXPECT_EQ(form->ViewColourBar1->Caption(), " View Colour &Bar");
}

// Both the button and a double click on the edit open the Open Histogram dialog, and only a chosen
// file replaces the edit's text.
TEST_F(Charts, HistogramFileComesFromTheDialog) {
    const std::string before = form->EditHistogramName->Text();
    // A refused dialog leaves the edit exactly as it was.
    TestUi().Expect(UiKind::OpenFile, "Open Histogram..", UiAnswer::Refuse());
    form->ButtonLoadHistogramFile->Click();
    EXPECT_EQ(form->EditHistogramName->Text(), before);

    const std::string hst = WriteTestFile("levels.hst", "");
    // The dialog returns the written file's path, and the edit shows that path unchanged.
    TestUi().Expect(UiKind::OpenFile, "Open Histogram..", UiAnswer::Files({hst}));
    form->EditHistogramName->OnDblClick(form->EditHistogramName);  // the edit's double click
    EXPECT_EQ(form->EditHistogramName->Text(), hst);
}

// The dump writes a header and one line per table entry, under the cache folder, creating the
// missing folders along the way.
TEST_F(Charts, PseudoColourDumpListsEveryEntryWithItsHueSaturationAndLuminance) {
    // The user's cache folder, made on the way when it is not there yet.
    {
        DumpFolder cache(TestFolder() + "cache-new");
        form->DumpPseudoColourTable();
    }
    const std::string text = ReadTestFile(TestFolder() + "cache-new/Zandrel/testing_pseudo.csv");
    TStringList lines;
    lines.SetText(text);
    // 257 lines: the header plus 256 entries.
    ASSERT_EQ(lines.Count(), 257);
    // 45 characters are the 43 of the header text plus CRLF, so lines end in "\r\n".
    EXPECT_EQ(text.substr(0, 45), "Red,Green,Blue,TColour,TColour2,Hue,Sat,Lum\r\n");
    // Pure blue: hue 160, full saturation, half luminance, and the same colour rebuilt.
    EXPECT_EQ(lines[1], "000,000,255,16711680,16711680,160,240,120");
    // RGB are zero-padded to 3 digits and both colour values to 8. Hue is right-aligned in 3
    // characters, while saturation and luminance are 3 digits each.
    const std::regex line(R"((\d{3}),(\d{3}),(\d{3}),(\d{8}),\d{8},[ \d]{2}\d,\d{3},\d{3})");
    for (int i = 1; i < lines.Count(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, line)) << lines[i];
        // The colour packs red into the low byte: 000,000,255 gives 255 * 65536 = 16711680.
        EXPECT_EQ(std::stoi(m[4]),
                  std::stoi(m[1]) + 256 * std::stoi(m[2]) + 65536 * std::stoi(m[3]))
            << lines[i];
    }

    // A cache folder that cannot be made (a file stands in its way): nothing said.
    WriteTestFile("blocked", "");
    // The file written as "blocked" stands where the cache folder would go, so the dump cannot
    // create it. No dialog is expected from TestUi and no folder appears.
    DumpFolder blocked(TestFolder() + "blocked");
    form->DumpPseudoColourTable();
    EXPECT_FALSE(FolderExists(TestFolder() + "blocked/"));
}

// The charts over displayed grids.
class ChartsOverGrids : public ShownWindowTest {
  protected:
    // Same bottom axis as in Charts, on the window that ShownWindowTest provides.
    TChartAxis& Axis() { return form->Chart1->Chart()->BottomAxis; }
    // A left drag across the histogram from one value to another.
    void Drag(double from, double to) {
        // Press then release with no shift, at the pixels of the two values under the axis's
        // current range.
        TObject* chart = form->Chart1->Chart();
        form->Chart1MouseDown(chart, mbLeft, 0, Axis().CalcPosValue(from), 50);
        form->Chart1MouseUp(chart, mbLeft, 0, Axis().CalcPosValue(to), 50);
    }
};

// b.grd is opened first, but the selection lists a.grd first, and the View items fill both charts
// from it.
TEST_F(ChartsOverGrids, ViewItemsFillFromTheFirstSelectedGrid) {
    form->OpenGridFile(Data() + "b.grd");
    form->OpenGridFile(Data() + "a.grd");
    ASSERT_EQ(SelectedNames(), (std::vector<std::string>{"a.grd", "b.grd"}));
    // Cleared so that the 4095-entry count can only come from the View click.
    form->Series1->Clear();
    form->ViewHistogram1->Click();
    EXPECT_EQ(form->Chart1->Chart()->Title.Caption, "a");
    EXPECT_EQ(form->Series1->Count(), 4095);
    form->ViewColourBar1->Click();
    EXPECT_EQ(form->Chart2->Chart()->Title.Caption, "a");
    EXPECT_EQ(form->Series2->Count(), 4095);
}

// The dragged range starts at 25% and ends at 75% of the grid's histogram range.
TEST_F(ChartsOverGrids, ADraggedRangeLastsOnlyUnderSetLimits) {
    form->OpenGridFile(Data() + "a.grd");
    GridDataDB* grid = form->DisplayedGrids().at(0).grid;
    const double histMin = form->HistMin;
    const double histMax = form->HistMax;
    ASSERT_LT(histMin, histMax);
    EXPECT_DOUBLE_EQ(Axis().Minimum(), histMin);
    const double from = histMin + (histMax - histMin) * 0.25;
    const double to = histMin + (histMax - histMin) * 0.75;

    // Without Set Limits the redisplay puts the grid's own range back.
    Drag(from, to);
    // Without Set Limits the drag is followed by a redisplay that puts the grid's range back, and
    // the grid's SetLimits stays false.
    EXPECT_DOUBLE_EQ(Axis().Minimum(), histMin);
    EXPECT_DOUBLE_EQ(Axis().Maximum(), histMax);
    EXPECT_FALSE(grid->SetLimits);

    // Under Set Limits the grid is drawn over the dragged range, which the axis keeps.
    form->CheckBoxUseSetLimits->SetChecked(true);
    Drag(from, to);
    // A tolerance of 1% of the range covers the pixel rounding of the drag ends.
    EXPECT_NEAR(Axis().Minimum(), from, (histMax - histMin) / 100);
    EXPECT_NEAR(Axis().Maximum(), to, (histMax - histMin) / 100);
    EXPECT_TRUE(grid->SetLimits);
    EXPECT_FLOAT_EQ(grid->DispMinVal, static_cast<float>(Axis().Minimum()));
    EXPECT_FLOAT_EQ(grid->DispMaxVal, static_cast<float>(Axis().Maximum()));
    EXPECT_FLOAT_EQ(form->HistMin, static_cast<float>(histMin));  // not updated meanwhile
}

// Guards a title click whose release first restored the full range and redrew the grids:
// the dialog offered that range instead of the limits in use, and Cancel kept it.
TEST_F(ChartsOverGrids, SetRangesOffersTheLimitsInUseAndChangesNothingBeforeOk) {
    // Two grids are open and Set Limits is on before the first title click.
    form->OpenGridFile(Data() + "b.grd");
    form->OpenGridFile(Data() + "a.grd");
    form->ViewHistogram1->Click();
    form->CheckBoxUseSetLimits->SetChecked(true);
    const std::optional<TPoint> title = TitlePixel(*form->Chart1->Chart());
    ASSERT_TRUE(title);
    // Clicks the pixel found once by TitlePixel; the chart's title stays where it was between the
    // two clicks.
    const auto clickTitle = [&] {
        QTest::mouseClick(form->Chart1->Widget(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(title->x, title->y));
    };
    // The user's limits, typed into the dialog.
    TestUi().Expect(UiKind::Modal, "Set Ranges", UiAnswer::Form([](TForm& shown) {
                        auto& dialog = dynamic_cast<TMinMaxForm&>(shown);
                        dialog.LabeledEditMin->SetText("0.000123");
                        dialog.LabeledEditMax->SetText("0.5");
                        dialog.ButtonOk->Click();
                    }));
    clickTitle();
    TestUi().VerifyAndReset();
    // Every displayed grid and the axis must hold 0.000123..0.5, compared as floats.
    const auto limitsInUse = [&] {
        for (const auto& shown : form->DisplayedGrids()) {
            EXPECT_FLOAT_EQ(shown.grid->DispMinVal, 0.000123f) << shown.grid->FileName;
            EXPECT_FLOAT_EQ(shown.grid->DispMaxVal, 0.5f) << shown.grid->FileName;
        }
        EXPECT_FLOAT_EQ(static_cast<float>(Axis().Minimum()), 0.000123f);
        EXPECT_FLOAT_EQ(static_cast<float>(Axis().Maximum()), 0.5f);
    };
    limitsInUse();
    // Both grids must be displayed, or the loop in limitsInUse would have checked too little.
    ASSERT_EQ(form->DisplayedGrids().size(), 2u);

    // Opened again: the limits in use, untouched until the answer; Cancel keeps them.
    TestUi().Expect(UiKind::Modal, "Set Ranges", UiAnswer::Form([&](TForm& shown) {
                        // On reopening, the edits show the limits in use, not the full range, and
                        // nothing changes before the answer. Cancel keeps them.
                        auto& dialog = dynamic_cast<TMinMaxForm&>(shown);
                        EXPECT_EQ(dialog.LabeledEditMin->Text(), "0.000123");
                        EXPECT_EQ(dialog.LabeledEditMax->Text(), "0.500000");
                        limitsInUse();
                        dialog.ButtonCancel->Click();
                    }));
    clickTitle();
    TestUi().VerifyAndReset();
    limitsInUse();
}

// A grid of values from `low` to `high` in the window's folder, in the tiny grids' shape.
std::string WriteRangeGrid(const std::string& name, float low, float high) {
    // 10 cells by 8 lines give 80 cells.
    GrdFixture grid;
    grid.cellsPerLine = 10;
    grid.NoLines = 8;
    const int cells = grid.cellsPerLine * grid.NoLines;
    // Cell i is low + (high - low) * i / 79, so the first cell is low and the last is high; for
    // 115..465 each step is about 4.43.
    for (int i = 0; i < cells; ++i)
        grid.cells.push_back(low + (high - low) * static_cast<float>(i) / (cells - 1));
    grid.ReadMinVal = low;
    grid.ReadMaxVal = high;
    return WriteGrd("data/" + name, grid);
}

// Guards a histogram range that a grid first drawn under Set Limits kept from those limits:
// after Set Limits was unchecked the axis (and the status bar) showed a part of the limits,
// and the details the limits themselves, for a grid partly or wholly outside them.
TEST_F(ChartsOverGrids, UncheckedSetLimitsGiveTheAxisBackToTheGridsOwnRange) {
    // Against 0..300 limits, 115..465 lies partly inside and 57046..57672 wholly outside.
    struct Case {
        const char* name;
        float low, high;
    };
    // Both grids are written before any is opened, so the file list can select them.
    const Case cases[] = {{"partly_inside.grd", 115, 465}, {"wholly_outside.grd", 57046, 57672}};
    for (const Case& c : cases)
        WriteRangeGrid(c.name, c.low, c.high);
    // a.grd and b.grd are displayed and the histogram is shown before the cases start.
    form->OpenGridFile(Data() + "a.grd");
    SelectOnly({"a.grd", "b.grd"});
    form->FileListBox1Click(form->FileListBox1);
    form->ViewHistogram1->Click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->CheckBoxUseSetLimits->SetChecked(true);
        // The range dialog's way: the axis, then a display that applies the options.
        Axis().SetMinMax(0, 300);
        // The axis is set to 0..300 first, and then a display that applies the options draws the
        // grids over those limits.
        form->ApplyOptions = true;
        form->ShowSelectedGrids(false);
        SelectOnly({"a.grd", c.name});
        form->FileListBox1Click(form->FileListBox1);
        // Unchecking Set Limits is the step under test; everything after checks what it left
        // behind.
        form->CheckBoxUseSetLimits->SetChecked(false);

        const GridDataDB& shown = *form->DisplayedGrids().at(1).grid;
        ASSERT_EQ(shown.FileName, Data() + c.name);
        // A separately loaded copy with the same LUT gives the range and image of a first read, as
        // reference values.
        GridDataDB fresh(nullptr);
        fresh.SetFileName(shown.FileName);
        fresh.LutFile = shown.LutFile;
        ASSERT_NE(fresh.LoadAndDraw(), nullptr);
        const float low = fresh.Histogram.HistMinVal;
        const float high = fresh.Histogram.HistMaxVal;
        // The first read's histogram range lies within the written cell values.
        ASSERT_GE(low, c.low);
        ASSERT_LE(high, c.high);
        // The shown grid's histogram, the axis and HistMin/HistMax all equal the first read's
        // range, not the 0..300 limits.
        EXPECT_FLOAT_EQ(shown.Histogram.HistMinVal, low);
        EXPECT_FLOAT_EQ(shown.Histogram.HistMaxVal, high);
        EXPECT_FLOAT_EQ(static_cast<float>(Axis().Minimum()), low);
        EXPECT_FLOAT_EQ(static_cast<float>(Axis().Maximum()), high);
        EXPECT_FLOAT_EQ(form->HistMin, low);
        EXPECT_FLOAT_EQ(form->HistMax, high);
        // Drawn as on a first read, with the status bar naming the axis range.
        EXPECT_EQ(shown.CleanImage->Picture.Bitmap.Image(),
                  fresh.CleanImage->Picture.Bitmap.Image());
        // Rendering refreshes the status bar, which uses the same 6-wide, 3-decimal format as the
        // axis-range test above.
        form->Chart1->Chart()->RenderImage();
        EXPECT_EQ(form->StatusBar1->Panels()->Items(TTarvexForm::kPanelAxisMin)->Text(),
                  "Min: " + FloatToTextFmt(low, 6, 3));
        EXPECT_EQ(form->StatusBar1->Panels()->Items(TTarvexForm::kPanelAxisMax)->Text(),
                  "Max: " + FloatToTextFmt(high, 6, 3));
    }
}

}  // namespace
