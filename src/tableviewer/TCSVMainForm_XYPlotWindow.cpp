// The viewer's side of the floating XY plot window: a Multi XY chart copied into it, and the
// window kept in step with the Multi XY page.

#include "foundation/CommonDefs.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TTrackBar.h"
#include "tableviewer/TCSVMainForm.h"
#include "tableviewer/TFormXYPlot.h"
#include "tableviewer/XYChart.h"
#include "tableviewer/tools/MultiXY.h"

// Null when no window has been made yet, or when XYPlotWindow is not a TFormXYPlot.
TFormXYPlot* TCSVMainForm::FloatingXYPlot() const {
    return dynamic_cast<TFormXYPlot*>(XYPlotWindow);
}

void TCSVMainForm::ShowChartInXYPlotWindow(TChart* chart) {
    if (!chart)
        return;
    // The tag is remembered so RefreshXYPlotWindow can find the same chart again.
    XYWindowChartTag = static_cast<int>(chart->Tag);
    // The window is made on first use. The Multi XY entries are copied into its combo box only at
    // that point.
    if (!XYPlotWindow) {
        auto* window = new TFormXYPlot(this);
        for (int i = 0; i < ListBoxMultiXY->Count(); ++i)
            window->ComboBoxItems->Items()->Add(ListBoxMultiXY->Items()->Strings(i));
        XYPlotWindow = window;
    }
    TFormXYPlot* window = FloatingXYPlot();
    TChart* target = window->Chart1->Chart();
    // Copies the whole chart. The lines below then adjust the copy: they hide the axes, frame,
    // walls and legend.
    target->Assign(*chart);
    for (TChartAxis* axis : {&target->LeftAxis, &target->BottomAxis}) {
        const TChartAxis& source = axis == &target->LeftAxis ? chart->LeftAxis : chart->BottomAxis;
        // Each axis range is widened on both sides by the margin derived from its span in the
        // source chart.
        const double margin = FloatingWindowMargin(source.Maximum() - source.Minimum());
        axis->SetMinMax(source.Minimum() - margin, source.Maximum() + margin);
        axis->Visible = false;
    }
    target->FrameVisible = false;
    target->WallsVisible = false;
    target->Legend.Visible = false;
    window->Chart1->SetPopupMenu(PopupMenu6);
    // The data series is index 1, so a chart with fewer than two series gets no points.
    if (chart->SeriesCount() > 1) {
        TChartSeries* source = chart->Series(1);
        source->OnClick = [this](TChartSeries* s, int i, TMouseButton b, TShiftState sh, int x,
                                 int y) { Series1ClickPointer(s, i, b, sh, x, y); };
        // Assign may carry a click handler over from the source. The window's own handler is saved
        // and restored so its value caption keeps updating.
        auto click = window->Series1->OnClick;
        window->Series1->Assign(*source);
        window->Series1->OnClick = click;
        // The dots take only the values, not the source's styling.
        window->Series2->AssignValues(*source);
        // The dots show positions only: plain black, no labels.
        for (int i = 0; i < window->Series2->Count(); ++i)
            window->Series2->SetValueColor(i, clBlack);
        window->Series2->MarksVisible = false;
    }
    window->Series3->Pointer.Style =
        static_cast<TSeriesPointerStyle>(std::max(ComboBoxSymbolStyle->ItemIndex(), 0));
    // The marker is larger than the points by kMarkerExtraSize, matching ResizeXYPlotWindowPoints.
    const int markerSize = TrackBarMultiXYSize->Position() + kMarkerExtraSize;
    window->Series3->Pointer.HorizSize = markerSize;
    window->Series3->Pointer.VertSize = markerSize;
    // Reapplies the Data and Dots boxes to the newly assigned series.
    window->CheckBox1Click(window);
    window->ButtonRestorePositionClick(window);
    window->Show();
    target->Invalidate();
    // The tag is used as an index into MultiXYCharts. Out-of-range tags, such as negative ones,
    // skip the colour bar.
    if (XYWindowChartTag >= 0 && XYWindowChartTag < static_cast<int>(MultiXYCharts.size())) {
        Series4->Clear();
        MultiXYCharts[static_cast<std::size_t>(XYWindowChartTag)]->Colours->DrawPlotColourBar(
            static_cast<THorizBarSeries*>(HorizBarSeries1), std::nullopt);
        Chart3->SetVisible(true);
    }
}

void TCSVMainForm::RefreshXYPlotWindow() {
    // Does nothing while the window is missing or hidden.
    if (!XYPlotWindow || !XYPlotWindow->Visible())
        return;
    // The first chart with the remembered tag is shown again. If none matches, the window is left
    // as it is.
    for (const auto& holder : MultiXYCharts) {
        if (holder->Chart->Chart()->Tag == XYWindowChartTag) {
            ShowChartInXYPlotWindow(holder->Chart->Chart());
            return;
        }
    }
}

void TCSVMainForm::ResizeXYPlotWindowPoints(int size) {
    if (TFormXYPlot* window = FloatingXYPlot()) {
        window->Series1->Pointer.HorizSize = size;
        window->Series1->Pointer.VertSize = size;
        // The marker stays kMarkerExtraSize larger than the points, so it still rings them.
        window->Series3->Pointer.HorizSize = size + kMarkerExtraSize;
        window->Series3->Pointer.VertSize = size + kMarkerExtraSize;
        window->Chart1->Chart()->Invalidate();
    }
}

void TCSVMainForm::MarkXYPlotWindowPoint(double x, double y) {
    if (TFormXYPlot* window = FloatingXYPlot()) {
        // Clearing first leaves exactly one black, unlabelled marker.
        window->Series3->Clear();
        window->Series3->AddXY(x, y, "", clBlack);
        window->Chart1->Chart()->Invalidate();
    }
}
