#pragma once

#include <string>

class GridDataDB;

// What the grid browser does with a grid file once it is chosen: loads and draws it
// (taking a .hst beside it), computes its statistics and histograms, draws it again inverted
// and equalised, samples a profile, exports the picture, saves it as .grd and XYZ, and reads
// the saved grid back. `folder` (with its trailing '/') takes the outputs.
void ExerciseGrid(const std::string& path, const std::string& folder);

// Makes `grid` a loaded 8 x 6 grid of unit cells of one value, drawn: the picture that map
// overlays and colour tables are drawn on.
void MakeUnitGrid(GridDataDB& grid);
