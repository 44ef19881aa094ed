// Meshes held as tables: reading the mesh and writing its cell boundaries as 3-D lines.

#include <string>

#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "platform/core/TextLines.h"

namespace {

// Rows of the table: row 0 holds the three cell counts, row 1 the origin, and every row from 2 on
// holds widths, read across all columns.
constexpr int kCountsRow = 0;
constexpr int kOriginRow = 1;
constexpr int kFirstWidthRow = 2;
constexpr int kCoordinateDecimals = 2;
constexpr const char* kMeshLinesHeader = "X,Y,Z,Line,Plane";
// Plane numbers of the CSV: constant x, constant y, constant z.
constexpr int kPlaneX = 1;
constexpr int kPlaneY = 2;
constexpr int kPlaneZ = 3;

struct Vertex {
    double x;
    double y;
    double z;
};

void AppendOutline(std::string& out, const Vertex (&corners)[4], int outline, int plane) {
    const std::string tail = "," + std::to_string(outline) + "," + std::to_string(plane) + "\r\n";
    // Five vertices: the fourth corner closes back to the first.
    for (int v = 0; v <= 4; ++v) {
        const Vertex& p = corners[v % 4];
        AppendFixedText(out, p.x, 0, kCoordinateDecimals);
        out += ',';
        AppendFixedText(out, p.y, 0, kCoordinateDecimals);
        out += ',';
        AppendFixedText(out, p.z, 0, kCoordinateDecimals);
        out += tail;
    }
}

}  // namespace

bool FileGrid::LoadMesh() {
    if (meshInfo.loaded)
        return true;
    // Counts come from columns 0 to 2 of row 0, and the origin coordinates from the same columns
    // of row 1.
    meshInfo.Begin(CellAsInt(0, kCountsRow, 0), CellAsInt(1, kCountsRow, 0),
                   CellAsInt(2, kCountsRow, 0), CellAsFloat(0, kOriginRow),
                   CellAsFloat(1, kOriginRow), CellAsFloat(2, kOriginRow));
    for (int row = kFirstWidthRow; row < rowCount; ++row)
        for (int column = 0; column < columnCount; ++column)
            meshInfo.AddWidthCell(GetCell(column, row));
    // The flag is set only when Complete succeeds, so a failed load is tried again on the next
    // call instead of being cached.
    meshInfo.loaded = meshInfo.Complete();
    return meshInfo.loaded;
}

bool FileGrid::SaveMeshLines(const std::string& path) {
    if (!LoadMesh())
        return false;
    const mesh& m = meshInfo;
    // East and north add the widths to the origin, but bottom subtracts them, because z runs
    // downward from z0.
    const double east = m.x0 + mesh::SumWidths(m.dx, m.nx);
    const double north = m.y0 + mesh::SumWidths(m.dy, m.ny);
    const double bottom = m.z0 - mesh::SumWidths(m.dz, m.nz);

    std::string out = std::string(kMeshLinesHeader) + "\r\n";
    // One counter across all three loops, so every rectangle in the file gets its own line number.
    int outline = 0;
    double x = m.x0;
    // N widths give N+1 boundary planes. For example, dx {10, 20} from x0 = 0 gives planes at x =
    // 0, 10 and 30; the last pass writes its plane without adding a width.
    for (std::size_t i = 0; i <= m.dx.size(); ++i) {
        AppendOutline(out,
                      {{x, m.y0, m.z0}, {x, north, m.z0}, {x, north, bottom}, {x, m.y0, bottom}},
                      ++outline, kPlaneX);
        if (i < m.dx.size())
            x += m.dx[i];
    }
    double y = m.y0;
    for (std::size_t j = 0; j <= m.dy.size(); ++j) {
        AppendOutline(out, {{m.x0, y, m.z0}, {east, y, m.z0}, {east, y, bottom}, {m.x0, y, bottom}},
                      ++outline, kPlaneY);
        if (j < m.dy.size())
            y += m.dy[j];
    }
    double z = m.z0;
    for (std::size_t k = 0; k <= m.dz.size(); ++k) {
        AppendOutline(out, {{m.x0, m.y0, z}, {east, m.y0, z}, {east, north, z}, {m.x0, north, z}},
                      ++outline, kPlaneZ);
        if (k < m.dz.size())
            z -= m.dz[k];
    }
    std::string error;
    // The error text is dropped, and the caller sees only whether the write succeeded.
    return WriteWholeFileAtomic(path, out, error);
}
