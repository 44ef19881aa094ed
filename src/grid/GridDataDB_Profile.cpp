// Values at world points and profiles sampled along a line.

#include <cmath>

#include "grid/GridDataDB.h"
#include "grid/VECTOR.h"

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
        // Each distance from its own index, so that long lines of small cells neither stall
        // nor drift as a running float sum would.
        for (std::int64_t i = 0;; ++i) {
            const double d = static_cast<double>(i) * step;
            if (!(d < length))
                break;
            double east = 0;
            double north = 0;
            profile->PointAlong(east, north, d, angle, 0);
            const float v = ValueAt(east, north);
            if (IsValidCell(v))
                profile->AddPoint(static_cast<float>(east), static_cast<float>(north),
                                  static_cast<float>(d), v);
        }
    }
    Profile = std::move(profile);
}
