#pragma once

// The application-wide part of the forms' input handling: file drops over any widget of an
// accepting form, and the key dispatch (menu shortcuts, KeyPreview, the focused control's
// key events, Default and Cancel buttons). Installed once, by the first form.
void InstallFormEvents();
