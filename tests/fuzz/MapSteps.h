#pragma once

#include <string>

// What the program does with a map file (MapInfo table, contour file, raster table) once it
// is chosen: the table viewer loads it, draws it with every label ticked, works on its rows
// and saves a copy of a vector table, which it loads back; the grid browser draws it as an
// overlay over a grid's picture. `folder` (with its trailing '/') takes the outputs.
enum class OverlaySlot { Table, Contours };
void ExerciseMap(const std::string& path, const std::string& folder, OverlaySlot slot);
