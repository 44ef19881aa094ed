#pragma once

#include <string>
#include <vector>

#include "foundation/FieldType.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/NameOrigin.h"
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
    // .tab then holds this writer's header text. `origin` says whose name `path` is (see
    // NameOrigin); the table's other files are the program's (see SiblingOrigin).
    Status WriteTab(const std::string& path, NameOrigin origin = NameOrigin::User);
    // One font point at each POLYGON's first vertex, symbols PenWidth + 5 points high.
    Status WritePointTab(const std::string& path, NameOrigin origin = NameOrigin::User);

    // Features from the mesh file loaded as this writer's table. Each first loads the mesh
    // and, when it does not load, returns false leaving the features as they were; else it
    // replaces the features and returns whether there are any.
    //
    // "Total" (the whole plan) then the core: the first run of equal neighbouring widths
    // along X and along Y, valued "Core %.2f X, %.2f Y" with their widths. World unchanged.
    bool MakeMeshBounds();
    // One closed rectangle per cell of the XY plan, the XZ or the YZ section (depth falling
    // from the top), valued with its two cell numbers from 1; world becomes the section's.
    bool MakeMeshCellsXY();
    bool MakeMeshCellsXZ();
    bool MakeMeshCellsYZ();
};
