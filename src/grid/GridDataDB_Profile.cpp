// Values at world points and profiles sampled along a line.

#include <algorithm>
#include <cmath>

#include "grid/GridDataDB.h"
#include "grid/VECTOR.h"

namespace {

// Sample indexes stay far below the int64 limit; a line reaching beyond this many steps
// before it crosses the grid has no samples.
constexpr double kMaxIndex = 0x1p62;

// Narrows [dMin, dMax] to the distances at which origin + d * slope lies within [lo, hi].
void KeepWithin(double origin, double slope, double lo, double hi, double& dMin, double& dMax) {
    if (slope == 0) {
        if (!(lo <= origin && origin <= hi))
            dMax = -1;
        return;
    }
    const double a = (lo - origin) / slope;
    const double b = (hi - origin) / slope;
    dMin = std::max(dMin, std::min(a, b));
    dMax = std::min(dMax, std::max(a, b));
}

}  // namespace

float GridDataDB::ValueAt(double east, double north) const {
    return Value(EastColumn(east), NorthRow(north));
}

void GridDataDB::MakeProfile(const VECTOR* line) {
    Profile.reset();
    if (!line || !line->Valid)
        return;
    auto profile = std::make_shared<VECTOR>(*line);
    profile->name = FileName;
    profile->step = Header.xCellSize;
    const double step = profile->step;
    const double length = profile->Length;
    // A step that is not a positive number would never reach the end of the line.
    if (step > 0 && std::isfinite(step) && std::isfinite(length)) {
        const auto angle = static_cast<float>(profile->BearingRad);
        // Only the stretch of the line over the picture's extent can hold samples (ValueAt
        // answers NoCellValue beyond it), so a line drawn across grids of other areas or
        // units costs the cells it crosses, not its length in this grid's cells. A step of
        // slack on each side keeps every sample the whole line would give.
        double dMin = 0;
        double dMax = length;
        const GridRanges& e = ImageExtent;
        KeepWithin(profile->X[0], std::sin(static_cast<double>(angle)), e.MinEast, e.MaxEast, dMin,
                   dMax);
        KeepWithin(profile->Y[0], std::cos(static_cast<double>(angle)), e.MinNorth, e.MaxNorth,
                   dMin, dMax);
        const double first = std::max(0.0, std::floor(dMin / step) - 1);
        const double last = dMax + step;
        // Each distance from its own index, so that long lines of small cells neither stall
        // nor drift as a running float sum would.
        for (auto i = static_cast<std::int64_t>(dMin <= dMax && first < kMaxIndex ? first : -1);
             i >= 0; ++i) {
            const double d = static_cast<double>(i) * step;
            if (!(d < length) || d > last)
                break;
            double east = 0;
            double north = 0;
            profile->PointAlong(east, north, d, angle, 0);
            const float v = ValueAt(east, north);
            if (IsValidCell(v))
                profile->AddPoint(east, north, d, v);
        }
    }
    Profile = std::move(profile);
}
