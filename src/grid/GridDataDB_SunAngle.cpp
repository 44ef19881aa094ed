// Sun-angle shading: a directional gradient of the grid, kept beside it as a .SunAngle
// companion in the .grd layout with the sun's azimuth and inclination in its header block.

#include <cstring>

#include "foundation/Helpers.h"
#include "grid/GridDataDB.h"
#include "grid/RowProgress.h"
#include "platform/core/Truncation.h"

namespace {

// Where the companion's header block keeps the kernel's azimuth and the inclination (file
// offsets 52 and 56).
constexpr int kAzimuthOffset = 0;
constexpr int kInclinationOffset = 4;
// A companion is reused while the asked azimuth and inclination stay this close to its own.
constexpr float kAzimuthTolerance = 23;
constexpr float kInclinationTolerance = 10;
// A stored azimuth of 0 also serves azimuths from here up to a full turn.
constexpr int kNorthReuseFrom = 340;
constexpr int kFullTurn = 360;
// The kernel of an azimuth outside every snapping window.
constexpr int kFallbackAzimuth = 90;

// A kernel weighs the cell and its eight neighbours.
constexpr int kKernelSide = 3;
using Kernel = int[kKernelSide][kKernelSide];
// The companion is named after the grid's file without its four-character extension.
constexpr std::size_t kGridExtensionLength = 4;

// Rows run south to north (row 0 weights the row south of the cell), columns west to east:
// each kernel is the difference of the neighbours towards the sun and those away from it,
// so slopes that face the sun come out bright.
struct SunKernel {
    int azimuth;
    Kernel weights;
};
constexpr SunKernel kKernels[] = {
    {45, {{1, 1, 0}, {1, 0, -1}, {0, -1, -1}}},
    {90, {{1, 0, -1}, {1, 0, -1}, {1, 0, -1}}},
    {135, {{0, -1, -1}, {1, 0, -1}, {1, 1, 0}}},
    {180, {{-1, -1, -1}, {0, 0, 0}, {1, 1, 1}}},
    {225, {{-1, -1, 0}, {-1, 0, 1}, {0, 1, 1}}},
    {270, {{-1, 0, 1}, {-1, 0, 1}, {-1, 0, 1}}},
    {315, {{0, 1, 1}, {-1, 0, 1}, {-1, -1, 0}}},
    {0, {{1, 1, 1}, {0, 0, 0}, {-1, -1, -1}}},
    // North once more, reached from just below a full turn.
    {360, {{1, 1, 1}, {0, 0, 0}, {-1, -1, -1}}},
};

float StoredFloat(const GridHeader& h, int offset) {
    float value = 0;
    std::memcpy(&value, h.ExtraBlock.data() + offset, sizeof value);
    return value;
}

void StoreFloat(GridHeader& h, int offset, float value) {
    std::memcpy(h.ExtraBlock.data() + offset, &value, sizeof value);
}

}  // namespace

bool GridDataDB::MakeSunAngleGrid(int azimuth, int inclination) {
    if (SunCompanion && SunCompanion->CellsLoaded) {
        const int storedAzimuth = TruncateToInt(StoredFloat(SunCompanion->Header, kAzimuthOffset));
        const int storedInclination =
            TruncateToInt(StoredFloat(SunCompanion->Header, kInclinationOffset));
        const bool sameAzimuth =
            InTolerance(static_cast<float>(storedAzimuth), static_cast<float>(azimuth),
                        kAzimuthTolerance) ||
            (storedAzimuth == 0 && azimuth >= kNorthReuseFrom && azimuth <= kFullTurn);
        if (sameAzimuth && InTolerance(static_cast<float>(storedInclination),
                                       static_cast<float>(inclination), kInclinationTolerance))
            return false;
    }
    if (!CellsLoaded)
        return false;
    GridDataDB shade(*this);
    if (!shade.CellsLoaded || !SameGridShape(shade.Header, Header))
        return false;
    if (inclination == 0)
        inclination = 1;

    const SunKernel* kernel = nullptr;
    for (const SunKernel& k : kKernels) {
        if (InTolerance(static_cast<float>(azimuth), static_cast<float>(k.azimuth),
                        kAzimuthTolerance)) {
            kernel = &k;
            break;
        }
    }
    float storedAzimuth = static_cast<float>(azimuth);
    if (!kernel) {
        for (const SunKernel& k : kKernels)
            if (k.azimuth == kFallbackAzimuth)
                kernel = &k;
    } else {
        storedAzimuth = static_cast<float>(kernel->azimuth % kFullTurn);
    }

    // The kernels' rows run south to north; grids that store the northern row first take
    // them the other way round, so one azimuth lights from one direction on every grid.
    const int southStep = Header.StorageType == 1 ? -1 : 1;
    const int columns = Header.cellsPerLine;
    const int rows = Header.NoLines;
    RowProgress progress(ProgressBar, rows, ProgressRows);
    for (int r = 0; r < rows; ++r) {
        progress.Row(r);
        float* out = shade.Cells.get() + static_cast<std::ptrdiff_t>(r) * columns;
        for (int c = 0; c < columns; ++c) {
            // Null cells are written as NoCellValue: the companion is read as a .grd, whose
            // reader knows no other null.
            if (!IsValidCell(Value(c, r))) {
                out[c] = NoCellValue;
                continue;
            }
            float sum = 0;
            bool valid = true;
            for (int i = 0; i < kKernelSide && valid; ++i) {
                const int row = r + (i - 1) * -southStep;
                for (int j = 0; j < kKernelSide; ++j) {
                    // Neighbours beyond the edge read as NoCellValue and null the cell too.
                    const float v = Value(c + j - 1, row);
                    if (!IsValidCell(v)) {
                        valid = false;
                        break;
                    }
                    sum += static_cast<float>(kernel->weights[i][j]) * v;
                }
            }
            out[c] = valid ? sum : NoCellValue;
        }
    }
    shade.NullVal = NoCellValue;
    StoreFloat(shade.Header, kAzimuthOffset, storedAzimuth);
    StoreFloat(shade.Header, kInclinationOffset, static_cast<float>(inclination));
    shade.CalcValid = false;
    shade.CalcMinMax();
    shade.EqualiseHistogram(DefaultClipFraction);

    const std::string companion = FileName.substr(0, FileName.size() >= kGridExtensionLength
                                                         ? FileName.size() - kGridExtensionLength
                                                         : 0) +
                                  ".SunAngle";
    if (!shade.SaveGrid(companion, false, true, nullptr, NameOrigin::Program)) {
        ReportFileError("Cannot write the sun-angle grid " + companion + "\n" + shade.WriteError);
        return false;
    }
    auto fresh = std::make_unique<GridDataDB>(static_cast<TObject*>(nullptr));
    fresh->SetFileName(companion);
    fresh->Extension = ".grd";
    fresh->ReadGrid(companion);
    SunCompanion = std::move(fresh);
    return true;
}
