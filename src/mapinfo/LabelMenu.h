#pragma once

#include <string>
#include <vector>

// The label menu of a MapInfo table without its window: one checkable item per field
// (Tag = the field's index) and "MI_ItemIndex" (Tag = the field count, labels with the
// feature id). The table viewer shows it as the map's popup menu; a click ticks or unticks
// the item (AutoCheck) and then calls TabGrid::LabelMenuClick.
struct LabelMenuItem {
    std::string Caption;
    int Tag = 0;
    bool AutoCheck = true;
    bool Checked = false;
};

struct LabelMenu {
    std::vector<LabelMenuItem> Items;
};
