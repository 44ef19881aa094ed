/*
 * Moves and scales a control with the mouse. Attach points the three mouse events at the handlers,
 * on the view's image or chart when there is one. MouseDown records the press and starts a drag.
 * MouseMove always records the last position, which Zoom uses as its anchor, and moves the control
 * while a drag is under way. MouseUp pulls the control back inside its parent when KeepInside is
 * set and ends the drag.
 */
#include "foundation_ui/ControlDragHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/chart/TChart.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TControl.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TWinControl.h"
#include "platform/graphics/TImage.h"

namespace {

// Values are held at the short range, so 40000 becomes 32767.
short ToShort(long long value) {
    return static_cast<short>(std::clamp<long long>(value, std::numeric_limits<short>::min(),
                                                    std::numeric_limits<short>::max()));
}

// Truncated toward zero; false when the value has no place in an int.
bool TruncToInt(double value, int& out) {
    // NaN, infinities and values beyond int are refused before the cast, since casting such a
    // double to int is undefined.
    if (!std::isfinite(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(std::trunc(value));
    return true;
}

bool CtrlHeld(TShiftState shift) {
    return shift.Contains(ssCtrl);
}

}  // namespace

void ControlDragHelper::Attach(TControl* control, bool requireCtrl, bool keepInside) {
    Control = control;
    RequireCtrl = requireCtrl;
    KeepInside = keepInside;
    Dragging = false;
    if (!control)
        return;
    // The lambdas capture this, so the helper must outlive the control's handlers.
    auto down = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        MouseDown(sender, button, shift, x, y);
    };
    auto move = [this](TObject* sender, TShiftState shift, int x, int y) {
        MouseMove(sender, shift, x, y);
    };
    auto up = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        MouseUp(sender, button, shift, x, y);
    };
    if (auto* view = dynamic_cast<TImageView*>(control)) {
        if (TImage* image = view->Image()) {
            image->OnMouseDown = down;
            image->OnMouseMove = move;
            image->OnMouseUp = up;
        }
    } else if (auto* chartView = dynamic_cast<TChartView*>(control)) {
        if (TChart* chart = chartView->Chart()) {
            chart->OnMouseDown = down;
            chart->OnMouseMove = move;
            chart->OnMouseUp = up;
        }
    } else {
        control->OnMouseDown = down;
        control->OnMouseMove = move;
        control->OnMouseUp = up;
    }
}

bool ControlDragHelper::MouseDown(TObject*, TMouseButton, TShiftState Shift, int X, int Y) {
    // A refused press leaves Dragging as it was.
    if (RequireCtrl && !CtrlHeld(Shift))
        return true;
    Dragging = true;
    StartX = ToShort(X);
    StartY = ToShort(Y);
    return false;
}

void ControlDragHelper::MouseMove(TObject*, TShiftState Shift, int X, int Y) {
    // The position is stored before the checks, so the zoom anchor follows the mouse even when no
    // drag is under way.
    LastX = ToShort(X);
    LastY = ToShort(Y);
    if ((RequireCtrl && !CtrlHeld(Shift)) || !Dragging || !Control)
        return;
    // X is in the control's own coordinates. Pressed at 10 with the mouse now at 15, the control
    // moves right by 5 and point 10 is back under the mouse, so StartX never needs updating.
    Control->SetLeft(Control->Left() + X - StartX);
    Control->SetTop(Control->Top() + Y - StartY);
    // The parent is repainted so the area the control left is redrawn.
    if (Control->Parent())
        Control->Parent()->Refresh();
}

bool ControlDragHelper::MouseUp(TObject*, TMouseButton, TShiftState Shift, int, int) {
    bool result = true;
    if ((CtrlHeld(Shift) || !RequireCtrl) && Dragging && Control && KeepInside) {
        if (Control->Left() < 0)
            Control->SetLeft(0);
        if (Control->Top() < 0)
            Control->SetTop(0);
        // The right and bottom checks come after the left and top ones, so a control wider than
        // its parent ends with a negative left.
        if (const TWinControl* parent = Control->Parent()) {
            if (Control->Left() + Control->Width() > parent->Width())
                Control->SetLeft(parent->Width() - Control->Width());
            if (Control->Top() + Control->Height() > parent->Height())
                Control->SetTop(parent->Height() - Control->Height());
        }
        result = false;
    }
    // Dragging is cleared even when Ctrl was released or KeepInside is off.
    Dragging = false;
    return result;
}

void ControlDragHelper::Zoom(float factor) {
    if (!Control)
        return;
    const int w = Control->Width();
    const int h = Control->Height();
    // A control of no size has no anchor to scale about; a factor of 0 or below, or one
    // that gives a size beyond an int, has no sensible result.
    if (w == 0 || h == 0 || !(factor > 0.0f))
        return;
    const int l = Control->Left();
    const int t = Control->Top();
    const double a = LastX;
    const double b = LastY;
    int newW = 0;
    int newH = 0;
    int newA = 0;
    int newB = 0;
    // With w=100, factor 1.5 and LastX 40, newW is 150 and newA is 60. The left edge moves by
    // 40-60=-20, so the point under the mouse stays put.
    if (!TruncToInt(static_cast<double>(w) * factor, newW) ||
        !TruncToInt(static_cast<double>(h) * factor, newH) || !TruncToInt(a / w * newW, newA) ||
        !TruncToInt(b / h * newH, newB))
        return;
    // Stretch is set so the picture fills the new size.
    if (auto* view = dynamic_cast<TImageView*>(Control))
        if (TImage* image = view->Image())
            image->Stretch = true;
    Control->SetWidth(newW);
    Control->SetHeight(newH);
    Control->SetLeft(l + LastX - newA);
    Control->SetTop(t + LastY - newB);
    Control->Refresh();
    // The anchor becomes its position in the scaled control, so the next zoom scales about the
    // same point.
    LastX = ToShort(newA);
    LastY = ToShort(newB);
}
