#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mapinfo/MAPPLAN.h"
#include "mapinfo/VEC.h"
#include "platform/core/NameOrigin.h"

class TCanvas;
class TImage;

// One grid value sampled along a profile line. The multi-profile window reads Dist and
// Value by position, so the field order is part of the interface.
struct ProfilePoint {
    ProfilePoint(double east, double north, double dist, float value)
        : East(east), North(north), Dist(dist), Value(value) {}
    double East;
    double North;
    double Dist;  // from the line's start
    float Value;  // the grid's cell
};

using ProfilePoints = std::vector<ProfilePoint>;

// A profile line across the grids and the values one grid gives along it.
class VECTOR : public VEC {
  public:
    // Sample spacing of a line nobody has sampled yet.
    static constexpr double DefaultStep = 10.0;

    VECTOR() = default;
    // The same end points and step, computed afresh; no plan, samples or name.
    VECTOR(const VECTOR& line);
    VECTOR& operator=(const VECTOR&) = delete;

    MAPPLAN plan;
    ProfilePoints samples;  // in order of distance
    double step = DefaultStep;
    std::string name;  // heading of the value column

    void AddPoint(double east, double north, double dist, float value);
    // Samples k - 1 and k are not neighbours along the line: the points between them gave no
    // value (null cells), so nothing joins them. False for the first sample.
    bool GapBefore(std::size_t k) const;
    // "East,North,Dist,<name>" and one line per sample, written atomically; false when the
    // file cannot be written. `origin` says whose name `fileName` is (see NameOrigin).
    bool SaveProfile(const std::string& fileName, NameOrigin origin = NameOrigin::User) const;
    // The line in black on the picture, through the plan's world ranges fitted to the
    // picture's size.
    void Draw(TImage* image);
    // The same on any canvas, the world ranges fitted to its clip rectangle.
    void Draw(TCanvas& canvas);
};
