#pragma once

#include <string>

#include "platform/core/TRect.h"

class TForm;
class TWinControl;

// Option controls and window positions kept in the settings (foundation/Registry.h).
//
// Option controls are the container's own children (controls inside nested panels are
// not visited), found by Tag and class: Tag 1 a TCheckBox ("True"/"False"), Tag 2 a TEdit
// and Tag 3 a TLabeledEdit (their text); each is stored under its Hint. Any other control,
// or a Tag whose control is not of that class, is skipped.
// Each function does nothing when given no control or form.

void SaveControlOptions(TWinControl* container, const std::string& section);
// Sets the controls through their setters, so their OnClick/OnChange fire where a value
// changes. A check box is checked when its value is missing or "true" ignoring case; an
// edit whose value is missing or empty takes its TextHint.
void LoadControlOptions(const std::string& section, TWinControl* container);

// Width, height, top and left under the form's Hint + ".Width", ".Height", ".Top", ".Left".
void SaveFormPosition(TForm* form, const std::string& section);
// Restores the size and place saved (the form's own value standing in for a missing or
// non-integer one), kept on the desktop: the window shrinks to fit the desktop and grows to
// at least 100 pixels a side (a negative size included); it may hang
// up to 10 pixels off the left edge and 30 above the top; and when less than 30 pixels of
// it would stay above the desktop's bottom edge, it moves up so that its bottom lies on that
// edge.
void RestoreFormPosition(const std::string& section, TForm* form);
// A window's bounds kept on the desktop by the rule of RestoreFormPosition.
TRect KeptOnDesktop(int left, int top, int width, int height);
