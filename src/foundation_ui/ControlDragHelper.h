#pragma once

#include "platform/core/MouseInput.h"

class TControl;
class TObject;

// Lets the user drag a control around inside its parent with the mouse and zoom it about
// the last mouse position. A window either attaches the helper to a control (its mouse
// events then go to the helper) or keeps its own handlers and calls the three handlers
// from them. On an image view or a chart view the mouse events are those of the view's
// model, so Attach points the model's events at the helper.
//
// Positions are kept as 16-bit values, as the drag has always stored them; values beyond
// that range are held at its ends.
class ControlDragHelper {
  public:
    ControlDragHelper() = default;

    bool RequireCtrl = true;
    bool KeepInside = true;
    // The last mouse position over the control, in its coordinates: the zoom anchor.
    short LastX = 0;
    short LastY = 0;
    // Not owned.
    TControl* Control = nullptr;
    bool Dragging = false;
    // The mouse position at the press that started the drag.
    short StartX = 0;
    short StartY = 0;

    // Takes over the control's OnMouseDown, OnMouseMove and OnMouseUp (replacing whatever
    // handlers were there) and ends any drag under way.
    void Attach(TControl* control, bool requireCtrl, bool keepInside);

    // True when the press was refused (Ctrl required and not held); otherwise a drag starts.
    bool MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // Remembers the position; while dragging moves the control so that the point pressed
    // stays under the mouse.
    void MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    // Ends the drag. False only when a drag ended and, with KeepInside, the control was put
    // back inside its parent (a control larger than its parent ends with its right and
    // bottom edges on the parent's); true otherwise.
    bool MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // Scales the control by `factor` keeping the point under the last mouse position in
    // place; an image view's picture is stretched along. Nothing happens without a control,
    // with a control of no width or height, or with a factor that gives no usable size.
    void Zoom(float factor);
};
