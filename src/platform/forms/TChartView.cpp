/*
 * A TWinControl that shows a TChart, held in m_chart either shown or owned, in a widget that only
 * paints. Attach and Detach hook the chart's OnInvalidate to the widget's update and keep the
 * chart's size equal to the control's. A press moves m_press from None to Pending and, once the
 * mouse leaves the drag threshold, to Dragging; the release then decides between a click (plus the
 * context menu for the right button), a left-drag zoom shown as a rubber band, or the right-drag
 * pan already done while moving. Each chart handler runs through FireEvent, and the weak handle
 * from Alive() is checked afterwards before this object is touched again.
 */
#include "platform/forms/TChartView.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "platform/chart/TChart.h"
#include "platform/forms/HandlerGuard.h"

// The widget only paints; input reaches the control through the layer's event bridge.
class ChartViewWidget : public QWidget {
  public:
    // Cleared by the destructor, so a paint after that draws nothing.
    TChartView* view = nullptr;

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!view)
            return;
        QPainter painter(this);
        view->Paint(painter);
    }
};

TChartView::TChartView(TComponent* owner) : TChartView(owner, nullptr) {
    // The default constructor owns a new chart.
    SetChart(std::make_unique<TChart>());
}

TChartView::TChartView(TComponent* owner, TChart* chart) : TWinControl(owner, new ChartViewWidget) {
    static_cast<ChartViewWidget*>(Widget())->view = this;
    SetClickOnMouseUp(false);  // the release decides between click, zoom and pan
    SetBounds(0, 0, TChart::kDefaultWidth, TChart::kDefaultHeight);
    if (chart)
        SetChart(chart);
}

TChartView::~TChartView() {
    // The widget stops painting through this object before the chart loses its OnInvalidate hook.
    BeginDestroy();
    static_cast<ChartViewWidget*>(Widget())->view = nullptr;
    Detach();
}

void TChartView::SetChart(TChart* chart) {
    // The old chart stops updating this widget before the new one is hooked.
    Detach();
    m_chart.Show(chart);
    Attach();
}

void TChartView::SetChart(std::unique_ptr<TChart> chart) {
    Detach();
    m_chart.Own(std::move(chart));
    Attach();
}

void TChartView::Attach() {
    // A press begun over the old chart does not carry over to the new one.
    m_press = Press::None;
    if (TChart* chart = Chart()) {
        chart->Width = Width();
        chart->Height = Height();
        QWidget* widget = Widget();
        // The lambda captures the widget, not this control.
        chart->OnInvalidate = [widget] { widget->update(); };
    }
    Invalidate();
}

void TChartView::Detach() {
    if (TChart* chart = Chart())
        chart->OnInvalidate = nullptr;
}

void TChartView::BoundsSizeChanged() {
    if (TChart* chart = Chart()) {
        chart->Width = Width();
        chart->Height = Height();
        chart->Invalidate();
    }
    TWinControl::BoundsSizeChanged();
}

void TChartView::Paint(QPainter& painter) const {
    TChart* chart = Chart();
    if (!chart)
        return;
    // The after-draw handler runs inside the drawing; a throw must not escape a paint.
    // At one device pixel per pixel the chart is drawn into a picture first, where plain
    // markers take the chart's scanline path, and the picture is shown.
    if (painter.device()->devicePixelRatioF() == 1.0 && Width() > 0 && Height() > 0) {
        // The picture has the control's size in pixels.
        QImage picture(Width(), Height(), QImage::Format_RGB32);
        RunGuarded([&] {
            QPainter inner(&picture);
            chart->Draw(inner, Width(), Height());
        });
        painter.drawImage(0, 0, picture);
    } else {
        RunGuarded([&] { chart->Draw(painter, Width(), Height()); });
    }
    // The chart is read again, since the drawing's handlers may have changed the chart shown.
    if (!(chart = Chart()))
        return;
    chart->Painted();
    const TRect band = RubberBand();
    if (band.Width() > 0 || band.Height() > 0) {
        // A pen width of 0 draws a one-pixel dotted frame.
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(band.Left, band.Top, band.Width(), band.Height()));
    }
}

TRect TChartView::RubberBand() const {
    const TChart* chart = Chart();
    // A band shows only while dragging with the left button and zooming allowed.
    if (!chart || m_press != Press::Dragging || m_button != mbLeft || !chart->AllowZoom)
        return TRect{};
    // Normalised from the press point and the last point, so a drag up or left still gives a
    // positive size.
    return TRect{std::min(m_start.x, m_last.x), std::min(m_start.y, m_last.y),
                 std::max(m_start.x, m_last.x), std::max(m_start.y, m_last.y)};
}

// Tag lives on the chart while there is one and on the control otherwise.
std::intptr_t TChartView::Tag() const {
    const TChart* chart = Chart();
    return chart ? chart->Tag : TWinControl::Tag();
}

void TChartView::SetTag(std::intptr_t tag) {
    if (TChart* chart = Chart())
        chart->Tag = tag;
    else
        TWinControl::SetTag(tag);
}

void TChartView::Click() {
    if (TChart* chart = Chart())
        FireEvent(chart->OnClick, chart);
}

void TChartView::DblClick() {
    // The press of the double click's first click ends here, so its release makes no click.
    m_press = Press::None;
    if (TChart* chart = Chart())
        FireEvent(chart->OnDblClick, chart);
}

void TChartView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TChart* chart = Chart();
    if (!chart)
        return;
    const std::weak_ptr<const bool> alive = Alive();
    FireEvent(chart->OnMouseDown, chart, button, shift, x, y);
    if (alive.expired())
        return;
    // The second press of a double click starts nothing: no drag, no click, no zoom.
    if (shift.Contains(ssDouble) || m_press != Press::None)
        return;
    // Nothing happens yet: the press waits for a move or a release to decide.
    m_press = Press::Pending;
    m_button = button;
    m_start = TPoint{x, y};
    m_last = m_start;
}

void TChartView::MouseMove(TShiftState shift, int x, int y) {
    TChart* chart = Chart();
    if (!chart)
        return;
    const std::weak_ptr<const bool> alive = Alive();
    FireEvent(chart->OnMouseMove, chart, shift, x, y);
    if (alive.expired() || !(chart = Chart()) || m_press == Press::None)
        return;
    if (m_press == Press::Pending) {
        // Within kDragThreshold pixels of the press on both axes the press stays pending.
        if (std::abs(x - m_start.x) <= kDragThreshold && std::abs(y - m_start.y) <= kDragThreshold)
            return;
        m_press = Press::Dragging;
    }
    // Panning uses the step since the last move: a move from x = 100 to x = 104 scrolls dx = 4.
    const TPoint previous = m_last;
    m_last = TPoint{x, y};
    if (m_button == mbLeft) {
        if (chart->AllowZoom)
            Invalidate();
    } else if (m_button == mbRight) {
        // Each axis pans only when AllowPanning includes it; the other delta is 0.
        const bool horizontal =
            chart->AllowPanning == pmHorizontal || chart->AllowPanning == pmBoth;
        const bool vertical = chart->AllowPanning == pmVertical || chart->AllowPanning == pmBoth;
        const int dx = horizontal ? x - previous.x : 0;
        const int dy = vertical ? y - previous.y : 0;
        if (dx != 0 || dy != 0)
            RunGuarded([&] { chart->Scroll(dx, dy); });
    }
}

void TChartView::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TChart* chart = Chart();
    if (!chart)
        return;
    const std::weak_ptr<const bool> alive = Alive();
    // A release of a button other than the pressed one leaves the press running and acts as no
    // click.
    const Press press = button == m_button ? m_press : Press::None;
    if (button == m_button)
        m_press = Press::None;
    FireEvent(chart->OnMouseUp, chart, button, shift, x, y);
    if (alive.expired() || !(chart = Chart()))
        return;
    if (press == Press::Dragging) {
        if (button == mbLeft && chart->AllowZoom) {
            Invalidate();  // the band goes
            // A drag down and right zooms to the band: press (10, 10), release (50, 40) gives
            // ZoomRect {10, 10, 50, 40}; a drag in any other direction undoes the zoom.
            if (x > m_start.x && y > m_start.y)
                RunGuarded([&] { chart->ZoomRect(TRect{m_start.x, m_start.y, x, y}); });
            else
                RunGuarded([&] { chart->UndoZoom(); });
        }
        return;
    }
    if (press != Press::Pending)
        return;
    // A pending release is a click, given to the chart's own Click.
    RunGuarded([&] { chart->Click(button, shift, x, y); });
    if (alive.expired() || button != mbRight)
        return;
    // After a right click the menu opens through the base class at the release point.
    TWinControl::DoContextPopup(TPoint{x, y});
}

bool TChartView::DoContextPopup(const TPoint& mousePos) {
    // The window system asks for the menu when the right button goes down; here the
    // release decides, since a right drag pans instead. A request from the keyboard
    // (-1, -1) opens it at once.
    const bool fromMouse = mousePos.x != -1 || mousePos.y != -1;
    // A mouse request returns true without opening a menu; MouseUp opens it instead.
    if (fromMouse)
        return true;
    return TWinControl::DoContextPopup(mousePos);
}
