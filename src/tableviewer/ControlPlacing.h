#pragma once

#include <string>

#include "platform/forms/TMenu.h"
#include "tableviewer/PlaceControl.h"

// Menu items of the tools built in the topic files, made, named and added in one step.
inline TMenuItem* AddMenuItem(TComponent* owner, TMenuItem* parent, const std::string& name,
                              const std::string& caption, int tag = 0) {
    auto* item = new TMenuItem(owner);
    item->SetName(name);
    item->SetCaption(caption);
    item->SetTag(tag);
    parent->Add(item);
    return item;
}
