// The menu every chart of the viewer shares: it acts on the chart that last had a mouse
// press (ActiveChart). And what a new table does to all charts at once.

#include "foundation/ChartHelpers.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/forms/ChartClipboard.h"
#include "platform/forms/ControlBuilders.h"
#include "platform/forms/TChartEditor.h"
#include "platform/forms/TChartView.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/XYChart.h"

// Builds one popup menu shared by every chart view listed below; each item calls its form method
// through a member pointer. Trend-line and legend actions all go to ActiveChart.
void TCSVMainForm::BuildChartMenu() {
    PopupMenu6 = new TPopupMenu(this);
    PopupMenu6->SetName("PopupMenu6");
    auto item = [this](const std::string& name, const std::string& caption,
                       void (TCSVMainForm::*handler)(TObject*)) {
        TMenuItem* entry = AddMenuItem(this, PopupMenu6->Items(), name, caption);
        // The member pointer is captured by value, so each entry keeps its own handler after the
        // lambda returns.
        entry->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        return entry;
    };
    MenuEditChart = item("MenuEditChart", "Edit Chart", &TCSVMainForm::MenuEditChartClick);
    CopytoClipboard1 =
        item("CopytoClipboard1", "Copy to Clipboard", &TCSVMainForm::CopytoClipboard1Click);
    AddTrendLine1 = item("AddTrendLine1", "Add Trend Line", &TCSVMainForm::AddTrendLine1Click);
    RemoveTrendLine1 =
        item("RemoveTrendLine1", "Remove Trend Line", &TCSVMainForm::RemoveTrendLine1Click);
    ToggleLegend1 = item("ToggleLegend1", "Toggle Legend", &TCSVMainForm::ToggleLegend1Click);
    // Each of these views gets the shared menu, and a mouse press in any of them makes it
    // ActiveChart.
    for (TChartView* view : {Chart1, ChartColourBar, Chart2, Chart4, ChartTEM, ChartDecay})
        CarryChartMenu(view);
    WireSketches();
    // Chart2's title clicks go to the same handler as Chart1's.
    Chart2->Chart()->OnClickTitle = [this](TObject* s, TMouseButton b, TShiftState sh, int x,
                                           int y) { Chart1ClickTitle(s, b, sh, x, y); };
}

void TCSVMainForm::CarryChartMenu(TChartView* view) {
    view->SetPopupMenu(PopupMenu6);
    view->Chart()->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Chart1MouseDown(s, b, sh, x, y);
    };
}

void TCSVMainForm::Chart1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                   int Y) {
    // Only a sender that is a TChart changes ActiveChart, and a press with any mouse button does
    // so.
    if (auto* chart = dynamic_cast<TChart*>(Sender))
        ActiveChart = chart;
}

void TCSVMainForm::MenuEditChartClick(TObject* Sender) {
    // Each menu handler does nothing until some chart has had a mouse press.
    if (!ActiveChart)
        return;
    TChartEditor editor(this, ActiveChart);
    editor.Execute();
    ActiveChart->Invalidate();
}

void TCSVMainForm::CopytoClipboard1Click(TObject* Sender) {
    if (ActiveChart)
        CopyChartToClipboard(*ActiveChart);
}

void TCSVMainForm::AddTrendLine1Click(TObject* Sender) {
    if (ActiveChart)
        AddTrendLine(ActiveChart);
}

void TCSVMainForm::RemoveTrendLine1Click(TObject* Sender) {
    if (ActiveChart)
        RemoveTrendLine(ActiveChart);
}

void TCSVMainForm::ToggleLegend1Click(TObject* Sender) {
    if (!ActiveChart)
        return;
    // Flips the flag, so two clicks bring the legend back to how it was.
    ActiveChart->Legend.Visible = !ActiveChart->Legend.Visible;
    ActiveChart->Invalidate();
}

void TCSVMainForm::ClearTableCharts() {
    // Charts whose series are the form's own keep them, empty; the others make theirs at
    // each plot, so that their legends name the new table's columns.
    for (TChartView* view : {Chart1, ChartColourBar, Chart3, Chart4}) {
        TChart* chart = view->Chart();
        RemoveTrendLine(chart);
        for (int s = 0; s < chart->SeriesCount(); ++s)
            chart->Series(s)->Clear();
        chart->Invalidate();
    }
    for (TChartView* view : {Chart2, ChartTEM, ChartDecay}) {
        ClearChart(view->Chart());
        view->Chart()->Invalidate();
    }
    // Each multi-XY holder keeps both of its series, emptied.
    for (const auto& holder : MultiXYCharts) {
        holder->DataSeries->Clear();
        holder->MarkerSeries->Clear();
        holder->Chart->Chart()->Invalidate();
    }
    FreeLASCharts();
    // After clearing, each view in m_designTitles gets its design titles back.
    for (const auto& [view, titles] : m_designTitles)
        SetTitles(*view->Chart(), titles);
}
