#pragma once

#include <string>

#include "platform/forms/TMenu.h"

// Controls and menu items of the pages built in the topic files, made, named and placed in
// one step.
template <class T>
T* Place(TComponent* owner, TWinControl* parent, const std::string& name, int left, int top,
         int width, int height) {
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

inline TMenuItem* AddMenuItem(TComponent* owner, TMenuItem* parent, const std::string& name,
                              const std::string& caption, int tag = 0) {
    auto* item = new TMenuItem(owner);
    item->SetName(name);
    item->SetCaption(caption);
    item->SetTag(tag);
    parent->Add(item);
    return item;
}
