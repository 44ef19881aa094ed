#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/MouseInput.h"
#include "platform/core/TObject.h"
#include "platform/core/TRect.h"

// The shapes of the event handlers controls and forms carry. A handler gets the object
// that raised the event as `Sender`; coordinates are in the sender's client area.

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// WheelDelta: +120 per notch away from the user (up), -120 towards; MousePos in screen
// coordinates. Setting Handled stops the wheel from going further.
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
// MousePos in client coordinates, (-1, -1) when the menu was asked for from the keyboard.
// Setting Handled keeps the control's popup menu closed.
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

// Key codes of the framework (see KeyCodes.h). Setting Key to 0 swallows the key.
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
// The character typed (13 for Enter, 27 for Esc). Setting Key to 0 swallows it; another
// character is typed in its place.
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;
