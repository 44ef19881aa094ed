#pragma once

#include <string>

#include "platform/forms/TComponent.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TWinControl.h"

// The steps every form builder repeats for each control and menu item of its design, in
// one place: make it, name it, put it on its parent.

// A control of a form's design: made, named, put on its parent at its design bounds.
template <class T>
T* Place(TComponent* owner, TWinControl* parent, const std::string& name, int left, int top,
         int width, int height) {
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

// The same for a control no one looks up by name.
template <class T>
T* Place(TComponent* owner, TWinControl* parent, int left, int top, int width, int height) {
    return Place<T>(owner, parent, std::string(), left, top, width, height);
}

// A menu item made, named and added at the end of `parent`'s items; caption "-" makes a
// separator.
TMenuItem* AddMenuItem(TComponent* owner, TMenuItem* parent, const std::string& name,
                       const std::string& caption, TShortCut shortCut = scNone, int tag = 0);
