#pragma once

#include <memory>

#include "platform/chart/TChart.h"
#include "platform/core/TRect.h"
#include "platform/forms/TWinControl.h"
#include "platform/forms/ViewModelLink.h"

class QPainter;
class ChartViewWidget;

// Shows a TChart model: a chart of its own, or one owned elsewhere. The model holds the
// chart's size (kept equal to the view's), its Tag (the control's Tag reads and writes the
// chart's) and its events; the view turns the user's mouse into them and keeps nothing of
// the chart itself. Without a chart the control's own Tag serves.
//
// Which changes fire which event (all the chart's, with the chart as Sender, guarded):
// - A press: OnMouseDown first, whatever follows. Moves: OnMouseMove. A release:
//   OnMouseUp, then what the press and release made:
// - A left drag beyond 4 pixels shows a rubber band while AllowZoom; on release, dragged
//   down and right, the band's range is zoomed (OnZoom), dragged any other way the zoom
//   is undone (OnUndoZoom). Without AllowZoom a left drag does nothing more.
// - A right drag beyond 4 pixels pans the chart as AllowPanning allows, OnScroll on every
//   move that moved it.
// - Press and release without a drag is a click: TChart::Click (a legend check box, or the
//   point under the mouse, then the title or axis, then OnClick). A right click then asks
//   for the popup menu: the control's OnContextPopup, then its PopupMenu unless handled.
// - A double click: OnDblClick, then OnMouseDown with ssDouble; it never zooms nor clicks.
// - Click() from code: the chart's OnClick.
// The control's own mouse and click events are not used. A view whose chart was deleted
// shows an empty area and fires nothing.
class TChartView : public TWinControl {
  public:
    // How far the mouse must move with a button held before a press becomes a drag.
    static constexpr int kDragThreshold = 4;

    // Shows a chart of its own.
    explicit TChartView(TComponent* owner);
    // Shows `chart`, owned elsewhere.
    TChartView(TComponent* owner, TChart* chart);
    ~TChartView() override;

    // The chart shown; null when there is none or it was deleted.
    TChart* Chart() const { return m_chart.Get(); }
    // Shows `chart` (not owned; null: none); the chart takes the view's size.
    void SetChart(TChart* chart);
    // Shows `chart` and owns it.
    void SetChart(std::unique_ptr<TChart> chart);

    // The rubber band on screen while a zoom drag is under way; empty otherwise.
    TRect RubberBand() const;

    std::intptr_t Tag() const override;
    void SetTag(std::intptr_t tag) override;
    void Click() override;

  protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;
    void BoundsSizeChanged() override;
    bool DoContextPopup(const TPoint& mousePos) override;

  private:
    friend class ChartViewWidget;
    // Hooks the model shown now / unhooks it.
    void Attach();
    void Detach();
    void Paint(QPainter& painter) const;

    enum class Press { None, Pending, Dragging };

    ViewModelLink<TChart> m_chart;
    // The press under way: its button, where it started, where the mouse was last.
    Press m_press = Press::None;
    TMouseButton m_button = mbLeft;
    TPoint m_start;
    TPoint m_last;
};
