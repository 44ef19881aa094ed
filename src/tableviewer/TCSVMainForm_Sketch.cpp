// Marks drawn over the line chart with the middle mouse button: a straight line, an ellipse
// or free-hand polylines, in chart pixels, painted after every drawing of the chart (on
// screen and into its pictures).

#include "mapinfo/POLYGON.h"
#include "platform/chart/TChart.h"
#include "platform/forms/TChartView.h"
#include "platform/graphics/TCanvas.h"
#include "tableviewer/TCSVMainForm.h"

namespace {

constexpr TColor kSketchColour = 0xFF00FF;  // magenta
// One pen serves all three kinds of mark.
constexpr int kSketchPenWidth = 2;

}  // namespace

// Mouse events from both Chart2 and Chart3 reach the Chart2 handlers, which store the marks and
// repaint Chart2. Only Chart2 paints the marks after drawing.
void TCSVMainForm::WireSketches() {
    for (TChartView* view : {Chart2, Chart3}) {
        TChart* chart = view->Chart();
        chart->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            Chart2MouseDown(s, b, sh, x, y);
        };
        chart->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
            Chart2MouseMove(s, sh, x, y);
        };
        chart->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            Chart2MouseUp(s, b, sh, x, y);
        };
    }
    Chart2->Chart()->OnAfterDraw = [this](TChart* s, TCanvas& canvas) {
        Chart2AfterDraw(s, canvas);
    };
}

void TCSVMainForm::Chart2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                   int Y) {
    // Every middle press starts a new polyline at the press point, whatever the modifiers. The
    // start is kept as short, and any other button ends the drag.
    if (Button == mbMiddle) {
        SketchDrag.Dragging = true;
        SketchDrag.StartX = static_cast<short>(X);
        SketchDrag.StartY = static_cast<short>(Y);
        auto polyline = std::make_unique<POLYGON>();
        polyline->AddPoint(static_cast<float>(X), static_cast<float>(Y));
        SketchPolygons.push_back(std::move(polyline));
    } else {
        SketchDrag.Dragging = false;
    }
    ActiveChart = Chart2->Chart();
}

void TCSVMainForm::Chart2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    // Points are added only while Shift is held during a middle drag. Without Alt, the growing
    // polyline shows only at the next repaint.
    if (!Shift.Contains(ssShift) || !SketchDrag.Dragging || SketchPolygons.empty())
        return;
    SketchPolygons.back()->AddPoint(static_cast<float>(X), static_cast<float>(Y));
    if (Shift.Contains(ssAlt))
        Chart2->Chart()->Repaint();
}

void TCSVMainForm::Chart2MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                 int Y) {
    // Shift with Ctrl erases every mark. Ctrl sets the ellipse's box from press to release. No
    // modifier sets the straight line. Shift alone keeps only the polyline. Each new line or
    // ellipse replaces the previous one.
    if (Button == mbMiddle && SketchDrag.Dragging) {
        const bool shift = Shift.Contains(ssShift);
        const bool ctrl = Shift.Contains(ssCtrl);
        if (shift && ctrl) {
            SketchLine.Valid = false;
            SketchBox.Valid = false;
            SketchPolygons.clear();
        } else if (ctrl) {
            SketchBox.Set(SketchDrag.StartX, SketchDrag.StartY, X, Y);
        } else if (!shift) {
            SketchLine.Set(SketchDrag.StartX, SketchDrag.StartY, X, Y);
        }
        Chart2->Chart()->Repaint();
    }
    SketchDrag.Dragging = false;
}

void TCSVMainForm::Chart2AfterDraw(TObject* Sender, TCanvas& Canvas) {
    Canvas.Pen.Color = kSketchColour;
    Canvas.Pen.Width = kSketchPenWidth;
    Canvas.Pen.Style = psSolid;
    Canvas.Brush.Style = bsClear;
    // Coordinates are cut toward zero, not rounded.
    auto whole = [](double v) { return static_cast<int>(v); };
    if (SketchLine.Valid) {
        Canvas.MoveTo(whole(SketchLine.X[0]), whole(SketchLine.Y[0]));
        Canvas.LineTo(whole(SketchLine.X[1]), whole(SketchLine.Y[1]));
    }
    if (SketchBox.Valid)
        Canvas.Ellipse(whole(SketchBox.X[0]), whole(SketchBox.Y[0]), whole(SketchBox.X[1]),
                       whole(SketchBox.Y[1]));
    for (const auto& polyline : SketchPolygons) {
        // A polyline of one point only moves the pen and draws nothing.
        if (polyline->Points.empty())
            continue;
        Canvas.MoveTo(whole(polyline->Points[0].x), whole(polyline->Points[0].y));
        for (std::size_t i = 1; i < polyline->Points.size(); ++i)
            Canvas.LineTo(whole(polyline->Points[i].x), whole(polyline->Points[i].y));
    }
}
