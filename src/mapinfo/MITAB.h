#pragma once

#include <string>
#include <vector>

#include "foundation/FieldType.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/Status.h"

// Writes MapInfo native tables from its feature list: each POLYGON with its field values,
// pen width and colour. The colour goes to the table as stored (red in the low byte);
// the colour tables that feed the writers are looked up reversed, which keeps written
// colours as users know them.
//
// Field types are brought to what MapInfo stores (see mitab_c_add_field), and the header
// text the writers leave in the .tab describes the fields the table really holds.
class MITAB : public TabGrid {
  public:
    MITAB();

    std::vector<FieldType> Fields;
    std::string CoordSys = "CoordSys Earth Projection 1, 104";

    // Each POLYGON as a region (closed), a polyline, or for one vertex a font point; the
    // .tab then holds this writer's header text.
    Status WriteTab(const std::string& path);
    // One font point at each POLYGON's first vertex, symbols PenWidth + 5 points high.
    Status WritePointTab(const std::string& path);
};
