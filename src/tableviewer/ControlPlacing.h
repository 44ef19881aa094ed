#pragma once

#include <string>

#include "platform/forms/TMenu.h"
#include "tableviewer/PlaceControl.h"

// Controls and menu items the tool pages add to the viewer, owned by the form as the
// controls of the design are.
template <class T>
T* PlaceControl(TComponent* owner, TWinControl* parent, const std::string& name, int left, int top,
                int width, int height) {
    return Place<T>(owner, parent, name, left, top, width, height);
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
