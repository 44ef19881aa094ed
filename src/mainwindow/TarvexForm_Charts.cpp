// The histogram and colour-bar charts over the grid area, and the range dialog.

#include "mainwindow/TarvexForm.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/forms/TChartView.h"

void TTarvexForm::BuildCharts() {
    Chart1->SetChart(std::make_unique<TChart>());
    Chart2->SetChart(std::make_unique<TChart>());
    Series1 = Chart1->Chart()->AddNewSeries<TBarSeries>();
    Series2 = Chart2->Chart()->AddNewSeries<THorizBarSeries>();
}

void TTarvexForm::ViewHistogram1Click(TObject* Sender) {}
void TTarvexForm::ViewColourBar1Click(TObject* Sender) {}
void TTarvexForm::CheckBoxUseSetLimitsClick(TObject* Sender) {}
void TTarvexForm::Chart1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                  int Y) {}
void TTarvexForm::Chart1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {}
void TTarvexForm::Chart1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                int Y) {}
void TTarvexForm::Chart1Scroll(TObject* Sender) {}
void TTarvexForm::Chart1AfterDraw(TChart* Sender, TCanvas& Canvas) {}
void TTarvexForm::Chart1ClickTitle(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                   int Y) {}
void TTarvexForm::Chart2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                  int Y) {}
void TTarvexForm::Chart2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {}
void TTarvexForm::Chart2MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                int Y) {}
void TTarvexForm::ButtonLoadHistogramFileClick(TObject* Sender) {}
void TTarvexForm::DumpPseudoColourTable() {}
