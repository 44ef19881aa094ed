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
    float start = 0.0f;
    float length = 0.0f;
    float cellWidth = 0.0f;
};

CoreRun FindCore(const std::vector<float>& widths, float origin) {
    CoreRun core;
    core.start = origin;
    float sum = 0.0f;
    float previous = 0.0f;
    bool started = false;
    bool ended = false;
    for (const float width : widths) {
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

void AddRectangle(POLYGONS& features, float left, float bottom, float right, float top,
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
void AddCell(POLYGONS& features, float a0, float b0, float a1, float b1, int i, int j) {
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

void SetRange(MinMax& range, float from, float to) {
    range.Reset();
    range.Add(from);
    range.Add(to);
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
    auto corner = [&](int a, int b, float& first, float& second) {
        const int i = firstIsX ? a : 0;
        const int j = firstIsX ? (secondIsY ? b : 0) : a;
        const int k = secondIsY ? 0 : b;
        float x = 0.0f, y = 0.0f, z = 0.0f;
        m.CellCorner(i, j, k, x, y, z);
        first = firstIsX ? x : y;
        second = secondIsY ? y : z;
    };
    float firstFrom = 0.0f, secondFrom = 0.0f, firstTo = 0.0f, secondTo = 0.0f;
    corner(0, 0, firstFrom, secondFrom);
    corner(firstCount, secondCount, firstTo, secondTo);
    SetRange(world[TabGrid::WorldX], firstFrom, firstTo);
    SetRange(world[TabGrid::WorldY], secondFrom, secondTo);
    features.clear();
    for (int a = 0; a < firstCount; ++a) {
        for (int b = 0; b < secondCount; ++b) {
            float a0 = 0.0f, b0 = 0.0f, a1 = 0.0f, b1 = 0.0f;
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
    const float lx = mesh::SumWidths(m.dx, m.nx);
    const float ly = mesh::SumWidths(m.dy, m.ny);
    AddRectangle(features, m.x0, m.y0, m.x0 + lx, m.y0 + ly, {"Total"});
    const CoreRun coreX = FindCore(m.dx, m.x0);
    const CoreRun coreY = FindCore(m.dy, m.y0);
    const std::string label = "Core " + FloatToTextFmt(coreX.cellWidth, 0, kCoreDecimals) + " X, " +
                              FloatToTextFmt(coreY.cellWidth, 0, kCoreDecimals) + " Y";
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
