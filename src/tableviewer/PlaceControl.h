#pragma once

#include <string>

#include "platform/forms/TComponent.h"
#include "platform/forms/TWinControl.h"

// A control of the viewer's design: made, named, put on its parent at its design bounds.
template <class T>
T* Place(TComponent* owner, TWinControl* parent, const std::string& name, int left, int top,
         int width, int height) {
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}
