#pragma once

class QKeyEvent;

// The application-wide part of the forms' input handling: file drops over any widget of an
// accepting form, and the key dispatch (menu shortcuts, KeyPreview, the focused control's
// key events, Default and Cancel buttons). Installed once, by the first form.
//
// A widget keeps a key from the menus and the Default/Cancel buttons by accepting Qt's
// ShortcutOverride event for it, as Qt's text widgets do for typing and editing keys (an
// open in-place editor does so for Esc). Keys going to a popup window (an open combo list)
// are left to it.
void InstallFormEvents();

// True while `event` is the key press the layer's dispatch has already run the focused
// control's KeyDown and KeyPress for: a control that also reads keys from its own widget
// (to serve keys that reach it without a form) skips its handlers for it.
bool KeyDispatched(const QKeyEvent& event);
