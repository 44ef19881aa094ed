// Mesh outlines as writer features: the whole mesh and its core in plan, and one rectangle
// per cell in the XY plan or the XZ and YZ sections.

#include <memory>
#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "mapinfo/MITAB.h"

namespace {

constexpr int kCoreDecimals = 2;

// The core of one axis: the first run of equal neighbouring widths.
struct CoreRun {
    double start = 0.0;
    double length = 0.0;
    double cellWidth = 0.0;
};

CoreRun FindCore(const std::vector<double>& widths, double origin) {
    CoreRun core;
    core.start = origin;
    double sum = 0.0;
    double previous = 0.0;
    bool started = false;
    bool ended = false;
    for (const double width : widths) {
        if (!started && width == previous) {
            // The run began with the cell before this one.
            started = true;
            core.start = origin + sum - width;
            core.cellWidth = width;
            core.length = width;
        }
        if (started && !ended) {
            if (width == core.cellWidth)
                core.length += width;
            else
                ended = true;
        }
        sum += width;
        previous = width;
    }
    return core;
}

void AddRectangle(POLYGONS& features, double left, double bottom, double right, double top,
                  std::vector<std::string> values) {
    auto rectangle = std::make_unique<POLYGON>();
    rectangle->AddPoint(left, bottom);
    rectangle->AddPoint(left, top);
    rectangle->AddPoint(right, top);
    rectangle->AddPoint(right, bottom);
    rectangle->AddPoint(left, bottom);
    for (std::string& value : values)
        rectangle->Values.Add(std::move(value));
    features.push_back(std::move(rectangle));
}

// A cell's corners in its plane, from (a0, b0) to (a1, b1), counter-clockwise from the
// first.
void AddCell(POLYGONS& features, double a0, double b0, double a1, double b1, int i, int j) {
    auto cell = std::make_unique<POLYGON>();
    cell->AddPoint(a0, b0);
    cell->AddPoint(a1, b0);
    cell->AddPoint(a1, b1);
    cell->AddPoint(a0, b1);
    cell->AddPoint(a0, b0);
    cell->Values.Add(std::to_string(i + 1));
    cell->Values.Add(std::to_string(j + 1));
    features.push_back(std::move(cell));
}

// The world extents the drawing fits to are float, as every table's are.
void SetRange(MinMax& range, double from, double to) {
    range.Reset();
    range.Add(static_cast<float>(from));
    range.Add(static_cast<float>(to));
}

enum class Section { XY, XZ, YZ };

// One rectangle per cell of the section, the first axis outer: X for XY and XZ, Y for YZ;
// the second axis Y for XY, Z (downwards) for XZ and YZ. The world extents become the
// section's.
void FillCells(POLYGONS& features, MinMaxMap& world, const mesh& m, Section section) {
    const bool firstIsX = section != Section::YZ;
    const bool secondIsY = section == Section::XY;
    const int firstCount = firstIsX ? m.nx : m.ny;
    const int secondCount = secondIsY ? m.ny : m.nz;
    // The corner of cell (a, b) in the section's two coordinates.
    auto corner = [&](int a, int b, double& first, double& second) {
        const int i = firstIsX ? a : 0;
        const int j = firstIsX ? (secondIsY ? b : 0) : a;
        const int k = secondIsY ? 0 : b;
        double x = 0.0, y = 0.0, z = 0.0;
        m.CellCorner(i, j, k, x, y, z);
        first = firstIsX ? x : y;
        second = secondIsY ? y : z;
    };
    double firstFrom = 0.0, secondFrom = 0.0, firstTo = 0.0, secondTo = 0.0;
    corner(0, 0, firstFrom, secondFrom);
    corner(firstCount, secondCount, firstTo, secondTo);
    SetRange(world[TabGrid::WorldX], firstFrom, firstTo);
    SetRange(world[TabGrid::WorldY], secondFrom, secondTo);
    features.clear();
    for (int a = 0; a < firstCount; ++a) {
        for (int b = 0; b < secondCount; ++b) {
            double a0 = 0.0, b0 = 0.0, a1 = 0.0, b1 = 0.0;
            corner(a, b, a0, b0);
            corner(a + 1, b + 1, a1, b1);
            AddCell(features, a0, b0, a1, b1, a, b);
        }
    }
}

}  // namespace

bool MITAB::MakeMeshBounds() {
    if (!LoadMesh())
        return false;
    features.clear();
    const mesh& m = meshInfo;
    const double lx = mesh::SumWidths(m.dx, m.nx);
    const double ly = mesh::SumWidths(m.dy, m.ny);
    AddRectangle(features, m.x0, m.y0, m.x0 + lx, m.y0 + ly, {"Total"});
    const CoreRun coreX = FindCore(m.dx, m.x0);
    const CoreRun coreY = FindCore(m.dy, m.y0);
    std::string label = "Core ";
    AppendFixedText(label, coreX.cellWidth, 0, kCoreDecimals);
    label += " X, ";
    AppendFixedText(label, coreY.cellWidth, 0, kCoreDecimals);
    label += " Y";
    AddRectangle(features, coreX.start, coreY.start, coreX.start + coreX.length,
                 coreY.start + coreY.length, {label});
    return !features.empty();
}

bool MITAB::MakeMeshCellsXY() {
    if (!LoadMesh())
        return false;
    FillCells(features, world, meshInfo, Section::XY);
    return !features.empty();
}

bool MITAB::MakeMeshCellsXZ() {
    if (!LoadMesh())
        return false;
    FillCells(features, world, meshInfo, Section::XZ);
    return !features.empty();
}

bool MITAB::MakeMeshCellsYZ() {
    if (!LoadMesh())
        return false;
    FillCells(features, world, meshInfo, Section::YZ);
    return !features.empty();
}
