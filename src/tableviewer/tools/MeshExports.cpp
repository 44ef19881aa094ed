/*
 * Writes files made from a rectilinear mesh and from model files. Mesh outputs load the mesh
 * through FileGrid or MITAB and fail with a fixed message when it will not load. Text outputs are
 * built whole in memory and then written in one call. The optional surface grids are loaded once
 * per bounds file and sampled once per column, with the defaults used wherever a grid is absent,
 * not loaded or invalid at the point.
 */
#include "tableviewer/tools/MeshExports.h"

#include <memory>

#include "foundation/AFile.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "foundation/Helpers.h"
#include "foundation/MyFile.h"
#include "grid/GridDataDB.h"
#include "mapinfo/MITAB.h"
#include "platform/core/FileSystem.h"
#include "tableviewer/tools/MapInfoFields.h"
#include "tableviewer/tools/ToolFiles.h"

namespace {

constexpr const char* kLineBreak = "\r\n";
constexpr const char* kMeshFailure = "Mesh to 3D Lines - ERROR!!";
constexpr int kMeshFieldWidth = 35;

// A grid for value look-ups; null when there is none or it does not load.
std::unique_ptr<GridDataDB> SurfaceGrid(const std::string& path) {
    // A null result makes SurfaceAt return the caller's default at every point.
    if (path.empty() || !FileExists(path))
        return nullptr;
    auto grid = std::make_unique<GridDataDB>(path, true);
    if (!grid->CellsLoaded)
        return nullptr;
    return grid;
}

// The grid's value at the point when the grid holds a valid one there, else the default.
float SurfaceAt(const GridDataDB* grid, double x, double y, float fallback) {
    if (!grid)
        return fallback;
    const float value = grid->ValueAt(x, y);
    return grid->IsValidCell(value) ? value : fallback;
}

}  // namespace

Status SaveBoundsFile(const BoundsOptions& options, const std::string& output) {
    FileGrid table(options.meshFile);
    if (!table.LoadMesh())
        return Status::Fail(kMeshFailure);
    const mesh& m = table.meshInfo;
    const std::unique_ptr<GridDataDB> topography = SurfaceGrid(options.topographyGrid);
    const std::unique_ptr<GridDataDB> level = SurfaceGrid(options.levelGrid);
    std::string text;
    // With either text empty the loops are skipped, but the empty text is still written.
    if (!options.topText.empty() && !options.bottomText.empty()) {
        double y = m.y0;
        for (int i = 0; i < m.ny; ++i) {
            double x = m.x0;
            for (int j = 0; j < m.nx; ++j) {
                const float top = SurfaceAt(topography.get(), x, y, options.defaultTopography);
                const float separator = SurfaceAt(level.get(), x, y, options.defaultLevel);
                // A column's top is the mesh origin plus the surface, and each layer steps down by
                // its dz. For example, with z0 = 0, top 200, separator 120 and dz {50, 50, 50},
                // the layers test 200, 150 and 100, giving top, top, bottom.
                double z = m.z0 + top;
                for (int k = 0; k < m.nz; ++k) {
                    text += z > separator ? options.topText : options.bottomText;
                    text += kLineBreak;
                    // dx, dy and dz are indexed up to nx, ny and nz - 1.
                    z -= m.dz[static_cast<std::size_t>(k)];
                }
                x += m.dx[static_cast<std::size_t>(j)];
            }
            y += m.dy[static_cast<std::size_t>(i)];
        }
    }
    std::string error;
    // The writer's error text is dropped, and every failure reports the mesh message.
    if (!WriteWholeFileAtomic(output, text, error))
        return Status::Fail(kMeshFailure);
    return Status::Ok();
}

Status SaveMeshTable(const std::string& meshFile, MeshTable kind, const std::string& coordSys,
                     const std::string& output) {
    MITAB writer;
    writer.Load(meshFile, true);
    writer.CoordSys = coordSys;
    // Every field is a character field of width 35: one Region field for the outline, X and Y for
    // the cells.
    if (kind == MeshTable::Bounds)
        writer.Fields = {MakeField("Region", kFieldChar, kMeshFieldWidth)};
    else
        writer.Fields = {MakeField("X", kFieldChar, kMeshFieldWidth),
                         MakeField("Y", kFieldChar, kMeshFieldWidth)};
    const bool made =
        kind == MeshTable::Bounds ? writer.MakeMeshBounds() : writer.MakeMeshCellsXY();
    if (!made)
        return Status::Fail("Unable to read input file!");
    return writer.WriteTab(output, NameOrigin::Program);
}

Status SaveMeshLinesFile(const std::string& meshFile, const std::string& output) {
    FileGrid table(meshFile);
    if (!table.LoadMesh() || !table.SaveMeshLines(output))
        return Status::Fail(kMeshFailure);
    return Status::Ok();
}

std::string FloorModelPath(const std::string& input, const std::string& floorText) {
    std::string folder, name, base, ext;
    SplitPath(input, folder, name, base, ext);
    // When SplitPath yields no base name, the whole name is used instead.
    if (base.empty())
        base = name;
    return folder + base + "_" + CleanFileNamePart(floorText) + ext;
}

Status SaveFloorModel(const std::string& input, float floor, const std::string& replacement,
                      const std::string& output) {
    MyFile file(input);
    if (!file.OpenRead())
        return Status::Fail("Unable to read input file!");
    std::string text;
    while (file.ReadLine(true)) {
        std::string line = *file.CurrentLine;
        // A kept newline would double the line break appended below.
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        // A first field that is not a number reads as 0, so with a floor of 0 or more, a line such
        // as "abc" is replaced.
        const float value = file.FieldAsFloat(0, 0.0f);
        text += value <= floor ? replacement : line;
        text += kLineBreak;
    }
    // A read failure returns before anything is written, so no output is made.
    if (!file.FinishReading())
        return InputReadFailure(input);
    std::string error;
    if (!WriteWholeFileAtomic(output, text, error, NameOrigin::Program))
        return Status::Fail(error);
    return Status::Ok();
}
