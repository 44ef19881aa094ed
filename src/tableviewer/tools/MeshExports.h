#pragma once

#include <string>

#include "platform/core/Status.h"

// Files made from a rectilinear block model (a mesh file) and from model files.

// A bounds file: one layer text per cell, y outermost, then x, then z from the top. A cell
// gets the top text while its top (the surface of its column, sampled at the column's
// south-west corner, minus the widths above) lies above the separating level, else the
// bottom text. Surfaces come from grids where given and valid, else the defaults.
struct BoundsOptions {
    std::string meshFile;
    std::string topographyGrid;  // "" none
    std::string levelGrid;       // "" none
    std::string topText;
    std::string bottomText;
    float defaultTopography = 200.0f;
    float defaultLevel = 120.0f;
};
// Fails, writing nothing, when the mesh does not load. An empty layer text gives a file of
// no lines.
Status SaveBoundsFile(const BoundsOptions& options, const std::string& output);

// The mesh's plan outline ("Total" and the core) or its plan cells as a MapInfo table.
enum class MeshTable { Bounds, CellsXY };
// A mesh that does not load: "Unable to read input file!". `output` is a name the program
// makes beside the table (see NameOrigin::Program).
Status SaveMeshTable(const std::string& meshFile, MeshTable kind, const std::string& coordSys,
                     const std::string& output);

// The 3-D cell boundaries of a mesh as CSV lines.
Status SaveMeshLinesFile(const std::string& meshFile, const std::string& output);

// A model file with every line whose first field (comma or blank separated, 0 when no
// number) is at most `floor` replaced by `replacement`. The output's name: the input's
// folder and base name, "_", the floor text made safe for a file name, the input's
// extension, a name of the program's (see NameOrigin::Program).
std::string FloorModelPath(const std::string& input, const std::string& floorText);
Status SaveFloorModel(const std::string& input, float floor, const std::string& replacement,
                      const std::string& output);
