#include "mainwindow/CoordinateDecimals.h"

#include <cmath>

namespace {

// A cell of exactly 0.01 keeps two decimals although the double nearest 0.01 lies a hair off.
constexpr double kSizeTolerance = 1e-9;

}  // namespace

int CoordinateDecimals(double cellSize, int atLeast) {
    const double size = std::fabs(cellSize);
    int decimals = atLeast;
    if (!std::isfinite(size) || size == 0)
        return decimals;
    double step = std::pow(10.0, -decimals);
    while (decimals < kMaxCoordinateDecimals && step > size * (1 + kSizeTolerance)) {
        ++decimals;
        step /= 10;
    }
    return decimals;
}
