/*
 * Builds and lays out the stacked profile charts. The constructor puts Panel1 across the top of a
 * scroll box, AddProfile adds one line chart per VECTOR inside Panel1, and ArrangeCharts lays
 * every chart out again at Panel1's height divided by ChartCount. FitPanel keeps Panel1 at least
 * as tall as the scroll box's view, and taller when ChartCount charts at kMinChartHeight need
 * more, so that the box scrolls. ChartCount is set by the caller: neither AddProfile nor
 * ClearCharts changes it.
 */
#include "mainwindow/MultiProfileForm.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "grid/VECTOR.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TScrollBox.h"

namespace {

// Blue in the packing R | G << 8 | B << 16.
constexpr TColor kSeriesColour = 0xFF0000;

// Maps XIndex and YIndex to a sample field: 0 east, 1 north, 2 distance, and any other index, 3
// (kValueIndex) included, the value.
double SampleField(const ProfilePoint& point, int index) {
    switch (index) {
        case 0:
            return point.East;
        case 1:
            return point.North;
        case 2:
            return point.Dist;
        default:
            return point.Value;
    }
}

}  // namespace

TMultiProfileForm::TMultiProfileForm(TComponent* owner) : TForm(owner) {
    SetCaption("Multi Grid Profile");
    SetFormStyle(fsStayOnTop);
    SetBounds(0, 0, kClientWidth, kClientHeight);
    ScrollBox1 = new TScrollBox(this);
    ScrollBox1->SetParent(this);
    ScrollBox1->SetAlign(alClient);
    Panel1 = new TPanel(this);
    Panel1->SetParent(ScrollBox1);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetAlign(alTop);
    Panel1->OnResize = [this](TObject* s) { Panel1Resize(s); };
    // A resize of the scroll box refits Panel1's height, and Panel1's own resize then arranges the
    // charts again.
    ScrollBox1->OnResize = [this](TObject*) { FitPanel(); };
    FitPanel();
    ClearCharts();
    XIndex = kDistIndex;
    YIndex = kValueIndex;
}

void TMultiProfileForm::ClearCharts() {
    for (TChartView* chart : m_charts)
        delete chart;
    m_charts.clear();
}

void TMultiProfileForm::AddProfile(const VECTOR& profile) {
    FitPanel();
    auto* view = new TChartView(Panel1);
    view->SetParent(Panel1);
    // A first height only, before ArrangeCharts sets every chart's bounds; the max keeps a
    // ChartCount of 0 from dividing by zero.
    const int height = Panel1->Height() / std::max(ChartCount, 1);
    view->SetBounds(0, 0, Panel1->ClientWidth(), height);
    view->SetAlign(alTop);
    TChart* chart = view->Chart();
    chart->Legend.Visible = false;
    chart->View3D = false;
    chart->LeftAxis.SetAutomatic(true);
    chart->RightAxis.SetAutomatic(true);
    chart->Title.Caption = profile.name;
    auto* series = chart->AddNewSeries<TLineSeries>();
    series->SeriesColor = kSeriesColour;
    // A null point breaks the line where the grid held no values: joined across, the line
    // showed readings over ground that has none.
    constexpr double kBreak = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t k = 0; k < profile.samples.size(); ++k) {
        // With GapBefore(k) true the NaN point goes in before sample k, so sample k starts a new
        // stretch of line.
        if (profile.GapBefore(k))
            series->AddXY(kBreak, kBreak, "", kSeriesColour);
        const ProfilePoint& point = profile.samples[k];
        series->AddXY(SampleField(point, XIndex), SampleField(point, YIndex), "", kSeriesColour);
    }
    m_charts.push_back(view);
    // Arranged after the push, so the new chart takes its place below the earlier ones.
    ArrangeCharts();
}

void TMultiProfileForm::FitPanel() {
    // Example: a view 600 high with 5 charts gives max(600, 5 x 150 = 750) = 750 and the box
    // scrolls; with 3 charts Panel1 stays 600.
    Panel1->SetHeight(std::max(ScrollBox1->ClientHeight(), ChartCount * kMinChartHeight));
}

void TMultiProfileForm::ArrangeCharts() {
    FitPanel();
    const int height = Panel1->Height() / std::max(ChartCount, 1);
    int top = 0;
    for (TChartView* chart : m_charts) {
        // alNone, so that the explicit bounds below hold instead of the alTop docking that
        // AddProfile set.
        chart->SetAlign(alNone);
        chart->SetBounds(0, top, Panel1->ClientWidth(), height);
        top += height;
    }
    Panel1->Repaint();
}

void TMultiProfileForm::Panel1Resize(TObject* Sender) {
    ArrangeCharts();
}
