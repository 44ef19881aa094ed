/*
 * Makes one menu item, sets its name, caption, shortcut and tag, and appends it to the items of
 * `parent`.
 */
#include "platform/forms/ControlBuilders.h"

TMenuItem* AddMenuItem(TComponent* owner, TMenuItem* parent, const std::string& name,
                       const std::string& caption, TShortCut shortCut, int tag) {
    auto* item = new TMenuItem(owner);
    item->SetName(name);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    item->SetTag(tag);
    parent->Add(item);
    return item;
}
