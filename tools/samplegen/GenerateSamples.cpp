// Writes the bundled sample data: synthetic survey grids in samples/ and colour files in
// lut/. The data are made from simple physical models with a fixed seed, so a run gives
// the same bytes every time:
//   - total magnetic intensity: a regional gradient, buried bodies (vertically magnetised
//     spheres, field at the pole) and a thin dyke, with sensor noise;
//   - Bouguer gravity: a regional trend with a dense mafic body and a light granite;
//   - terrain: rolling hills cut by a valley;
//   - potassium, thorium and uranium over three rock units, for ternary pictures.
// Each grid has a null area (outside the survey boundary, or a lake). The magnetic grid is
// written in both formats; the others in one each, to keep the bundle small. Two survey
// blocks over the magnetic grid make a MapInfo overlay table.
//
// Usage: generate_samples <repository folder>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "foundation/CommonDefs.h"
#include "grid/GridDataDB.h"
#include "mitab/mitab_c.h"
#include "platform/core/TextLines.h"

namespace {

// Deterministic random numbers (splitmix64), so the files never change between runs.
class Random {
  public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    double Uniform() {
        m_state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }
    // Box-Muller.
    double Gaussian() {
        const double u = std::max(Uniform(), 1e-300);
        return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * Pi * Uniform());
    }

  private:
    std::uint64_t m_state;
};

struct Layout {
    int columns;
    int rows;
    double cell;  // metres
    double west;  // edge of the grid, MGA zone 53
    double south;
};

// Null marks of the two formats: the .grd dummy and the usual ER Mapper null.
constexpr float kGrdNull = -1e32f;
constexpr float kErsNull = -99999.0f;

using Field = std::function<double(double east, double north)>;
using Mask = std::function<bool(double east, double north)>;

// Cells in north-to-south order (row 0 the northern row).
std::vector<float> Sample(const Layout& g, const Field& field, const Mask& isNull, float null) {
    std::vector<float> cells;
    cells.reserve(static_cast<std::size_t>(g.columns) * g.rows);
    for (int r = 0; r < g.rows; ++r) {
        const double north = g.south + (g.rows - 1 - r + 0.5) * g.cell;
        for (int c = 0; c < g.columns; ++c) {
            const double east = g.west + (c + 0.5) * g.cell;
            cells.push_back(isNull(east, north) ? null : static_cast<float>(field(east, north)));
        }
    }
    return cells;
}

// A .grd file: stored south row first (StorageType 1).
bool WriteGrd(const std::string& path, const Layout& g, const std::vector<float>& northFirst) {
    GridDataDB grid("", false);
    grid.Header.cellStorage = 4;
    grid.Header.dataType = 2;
    grid.Header.cellsPerLine = g.columns;
    grid.Header.NoLines = g.rows;
    grid.Header.StorageType = 1;
    grid.Header.xCellSize = g.cell;
    grid.Header.yCellSize = g.cell;
    grid.Header.XOrigin = g.west + g.cell / 2;
    grid.Header.YOrigin = g.south + g.cell / 2;
    grid.Cells.reset(new float[northFirst.size()]);
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c)
            grid.Cells[static_cast<std::size_t>(c + r * g.columns)] =
                northFirst[static_cast<std::size_t>(c + (g.rows - 1 - r) * g.columns)];
    grid.CellsLoaded = true;
    grid.CalcMinMax();
    return static_cast<bool>(grid.SaveGrid(path, false, true));
}

// An ER Mapper header and its raw little-endian float32 file, north row first.
bool WriteErs(const std::string& path, const Layout& g, const std::vector<float>& northFirst,
              const std::string& bandName) {
    char header[2048];
    std::snprintf(header, sizeof header,
                  "DatasetHeader Begin\r\n"
                  "\tVersion\t= \"7.0\"\r\n"
                  "\tDataSetType\t= ERStorage\r\n"
                  "\tDataType\t= Raster\r\n"
                  "\tByteOrder\t= LSBFirst\r\n"
                  "\tCoordinateSpace Begin\r\n"
                  "\t\tDatum\t= \"GDA94\"\r\n"
                  "\t\tProjection\t= \"MGA53\"\r\n"
                  "\t\tCoordinateType\t= EN\r\n"
                  "\t\tRotation\t= 0:0:0.0\r\n"
                  "\tCoordinateSpace End\r\n"
                  "\tRasterInfo Begin\r\n"
                  "\t\tCellType\t= IEEE4ByteReal\r\n"
                  "\t\tNullCellValue\t= %.1f\r\n"
                  "\t\tCellInfo Begin\r\n"
                  "\t\t\tXdimension\t= %.3f\r\n"
                  "\t\t\tYdimension\t= %.3f\r\n"
                  "\t\tCellInfo End\r\n"
                  "\t\tNrOfLines\t= %d\r\n"
                  "\t\tNrOfCellsPerLine\t= %d\r\n"
                  "\t\tRegistrationCoord Begin\r\n"
                  "\t\t\tEastings\t= %.3f\r\n"
                  "\t\t\tNorthings\t= %.3f\r\n"
                  "\t\tRegistrationCoord End\r\n"
                  "\t\tNrOfBands\t= 1\r\n"
                  "\t\tBandId Begin\r\n"
                  "\t\t\tValue\t= \"%s\"\r\n"
                  "\t\tBandId End\r\n"
                  "\tRasterInfo End\r\n"
                  "DatasetHeader End\r\n",
                  static_cast<double>(kErsNull), g.cell, g.cell, g.rows, g.columns, g.west,
                  g.south + g.rows * g.cell, bandName.c_str());
    std::string error;
    const std::string_view cells(reinterpret_cast<const char*>(northFirst.data()),
                                 northFirst.size() * sizeof(float));
    return WriteWholeFileAtomic(path, header, error) &&
           WriteWholeFileAtomic(path.substr(0, path.size() - 4), cells, error);
}

// A vertically magnetised sphere seen at the pole: the anomaly of its dipole moment.
double Sphere(double dx, double dy, double depth, double moment) {
    const double r2 = dx * dx + dy * dy;
    const double z2 = depth * depth;
    return moment * (2 * z2 - r2) / std::pow(r2 + z2, 2.5);
}

// The vertical attraction of a buried sphere, as mGal for a mass excess `amplitude`.
double GravitySphere(double dx, double dy, double depth, double amplitude) {
    return amplitude * depth / std::pow(dx * dx + dy * dy + depth * depth, 1.5);
}

// 0..1 across a smooth boundary at signed distance d, `width` wide.
double Smoothstep(double d, double width) {
    return 0.5 * (1 + std::tanh(d / width));
}

bool Magnetics(const std::string& folder) {
    const Layout g{300, 240, 25.0, 652000, 7410000};
    Random noise(1);
    const double cx = g.west + g.columns * g.cell / 2;
    const double cy = g.south + g.rows * g.cell / 2;
    // Near-surface bodies scattered over the area give the short wavelengths.
    struct Body {
        double east, north, depth, moment;
    };
    std::vector<Body> bodies = {{cx - 1500, cy + 800, 450, 1.6e10},
                                {cx + 1800, cy - 900, 650, 3.5e10},
                                {cx + 600, cy + 1900, 350, -3.0e9}};
    Random place(11);
    constexpr int kShallowBodies = 40;
    for (int i = 0; i < kShallowBodies; ++i)
        bodies.push_back({g.west + place.Uniform() * g.columns * g.cell,
                          g.south + place.Uniform() * g.rows * g.cell, 80 + 150 * place.Uniform(),
                          (place.Uniform() - 0.3) * 2.0e8});
    const Field tmi = [&](double e, double n) {
        double v = 57200 + 0.004 * (e - g.west) - 0.006 * (n - g.south);
        for (const Body& b : bodies)
            v += Sphere(e - b.east, n - b.north, b.depth, b.moment);
        // A thin north-west striking dyke, 250 m deep.
        const double across = ((e - cx) + (n - cy)) / std::sqrt(2.0);
        v += 60.0 * 250.0 * 250.0 / (across * across + 250.0 * 250.0);
        return v + 0.5 * noise.Gaussian();
    };
    // The survey boundary cuts off the south-east corner.
    const Mask outside = [&](double e, double n) {
        return (e - g.west) - (n - g.south) > 0.75 * g.columns * g.cell;
    };
    // One sampling for both files, so that they hold the same survey.
    const std::vector<float> cells = Sample(g, tmi, outside, kGrdNull);
    std::vector<float> ersCells = cells;
    std::replace(ersCells.begin(), ersCells.end(), kGrdNull, kErsNull);
    return WriteGrd(folder + "Magnetics_TMI.grd", g, cells) &&
           WriteErs(folder + "Magnetics_TMI.ers", g, ersCells, "TMI nT");
}

bool Gravity(const std::string& folder) {
    const Layout g{160, 128, 200.0, 630000, 7390000};
    Random noise(2);
    const double cx = g.west + g.columns * g.cell / 2;
    const double cy = g.south + g.rows * g.cell / 2;
    const Field bouguer = [&](double e, double n) {
        double v = -18.0 + 0.00035 * (e - g.west) + 0.0002 * (n - g.south);
        v += GravitySphere(e - (cx - 4000), n - (cy + 2500), 3000, 2.6e4 * 3000 * 3000 / 3000);
        v += GravitySphere(e - (cx + 5000), n - (cy - 3000), 4000, -1.6e4 * 4000 * 4000 / 4000);
        return v + 0.05 * noise.Gaussian();
    };
    // Stations stop at the northern edge of the survey: the top rows were never read.
    const Mask outside = [&](double e, double n) {
        return n > g.south + g.rows * g.cell - 1800 - 800 * std::sin((e - g.west) / 5000);
    };
    return WriteGrd(folder + "Gravity_Bouguer.grd", g, Sample(g, bouguer, outside, kGrdNull));
}

bool Terrain(const std::string& folder) {
    const Layout g{256, 200, 30.0, 655000, 7415000};
    Random noise(3);
    const Field height = [&](double e, double n) {
        const double x = (e - g.west) / (g.columns * g.cell);
        const double y = (n - g.south) / (g.rows * g.cell);
        double v = 260 + 120 * y;
        v += 70 * std::sin(6.1 * x + 1.3) * std::cos(4.7 * y);
        v += 35 * std::sin(13.0 * x + 9.0 * y) + 15 * std::cos(29.0 * x - 21.0 * y);
        v -= 90 * std::exp(-std::pow((x - 0.45 - 0.15 * std::sin(6 * y)) / 0.05, 2));  // valley
        return v + 0.3 * noise.Gaussian();
    };
    // A lake in the valley: water has no ground height.
    const Mask lake = [&](double e, double n) {
        const double x = (e - g.west) / (g.columns * g.cell) - 0.47;
        const double y = (n - g.south) / (g.rows * g.cell) - 0.3;
        return x * x / 0.004 + y * y / 0.02 < 1;
    };
    return WriteErs(folder + "Terrain_DEM.ers", g, Sample(g, height, lake, kErsNull), "Height m");
}

bool Radiometrics(const std::string& folder) {
    const Layout g{200, 160, 50.0, 653000, 7412000};
    const double cx = g.west + g.columns * g.cell / 2;
    const double cy = g.south + g.rows * g.cell / 2;
    // Three units: a granite in the north-east, mafic rocks in the south-west and
    // sediments between; each element has its level per unit.
    const auto granite = [&](double e, double n) {
        return Smoothstep(1800 - std::hypot(e - (cx + 2200), n - (cy + 1500)), 250);
    };
    const auto mafic = [&](double e, double n) {
        return Smoothstep(-((e - cx) + (n - cy)) - 2500, 300);
    };
    struct Element {
        const char* name;
        double sediment, granite, mafic, noise;
        std::uint64_t seed;
    };
    const Element elements[] = {
        {"Potassium_K", 1.2, 3.8, 0.4, 0.12, 4},  // percent
        {"Thorium_Th", 9.0, 28.0, 3.0, 1.0, 5},   // ppm
        {"Uranium_U", 1.8, 6.5, 0.6, 0.45, 6},    // ppm
    };
    const Mask lake = [&](double e, double n) {
        return std::hypot((e - (g.west + 1800)) / 1.6, n - (g.south + 5900)) < 700;
    };
    bool ok = true;
    for (const Element& k : elements) {
        Random noise(k.seed);
        const Field field = [&](double e, double n) {
            const double a = granite(e, n);
            const double b = mafic(e, n) * (1 - a);
            const double level = k.granite * a + k.mafic * b + k.sediment * (1 - a - b);
            return std::max(0.0, level + k.noise * noise.Gaussian());
        };
        ok = ok && WriteErs(folder + k.name + ".ers", g, Sample(g, field, lake, kErsNull), k.name);
    }
    return ok;
}

// A colour file: index, then red, green and blue in 16-bit units, one row per entry.
bool WriteLut(const std::string& path,
              const std::vector<std::array<double, 4>>& stops /* position 0..1, r, g, b 0..1 */) {
    std::string out;
    constexpr int kEntries = 256;
    constexpr int kFullScale = 65535;
    for (int i = 0; i < kEntries; ++i) {
        const double t = static_cast<double>(i) / (kEntries - 1);
        std::size_t s = 1;
        while (s + 1 < stops.size() && stops[s][0] < t)
            ++s;
        const auto& a = stops[s - 1];
        const auto& b = stops[s];
        const double f = b[0] > a[0] ? std::clamp((t - a[0]) / (b[0] - a[0]), 0.0, 1.0) : 0.0;
        int channel[3];
        for (int k = 0; k < 3; ++k)
            channel[k] =
                static_cast<int>(std::lround((a[k + 1] + f * (b[k + 1] - a[k + 1])) * kFullScale));
        out += std::to_string(i) + ',' + std::to_string(channel[0]) + ',' +
               std::to_string(channel[1]) + ',' + std::to_string(channel[2]) + "\r\n";
    }
    std::string error;
    return WriteWholeFileAtomic(path, out, error);
}

// Two survey blocks over the magnetic grid, as the MapInfo table users draw over grids.
bool SurveyBlocks(const std::string& folder) {
    const char* coordSys =
        "CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000";
    // The table's bounds: the magnetic grid's area with a margin.
    MitabTable* table = mitab_c_create((folder + "Survey_Blocks.tab").c_str(), "tab", coordSys,
                                       7420000, 7400000, 670000, 640000);
    if (!table)
        return false;
    constexpr int kBlockWidth = 10;
    const bool fields = mitab_c_add_field(table, "Block", kMitabChar, kBlockWidth, 0, 0, 0) == 0 &&
                        mitab_c_add_field(table, "Number", kMitabInteger, 0, 0, 0, 0) == 1;
    struct Block {
        const char* name;
        const char* number;
        std::vector<double> east, north;
    };
    // Inside the surveyed part of the grid (652000..659500 E, 7410000..7416000 N, the
    // south-east corner unsurveyed).
    const Block blocks[] = {
        {"North",
         "1",
         {653500, 657000, 656500, 653800, 653500},
         {7413600, 7413900, 7415500, 7415300, 7413600}},
        {"South",
         "2",
         {652800, 655600, 655200, 653000, 652800},
         {7410700, 7410900, 7412900, 7412600, 7410700}},
    };
    bool ok = fields;
    for (const Block& block : blocks) {
        MitabFeature* feature = mitab_c_create_feature(table, kMitabRegion);
        if (!feature) {
            ok = false;
            continue;
        }
        mitab_c_set_points(feature, 0, static_cast<int>(block.east.size()), block.east.data(),
                           block.north.data());
        // Pen pattern 2 is MapInfo's solid line.
        constexpr int kSolid = 2;
        constexpr int kBlockPen = 0xFF00FF;
        mitab_c_set_pen(feature, 2, kSolid, kBlockPen);
        mitab_c_set_field(feature, 0, block.name);
        mitab_c_set_field(feature, 1, block.number);
        ok = mitab_c_write_feature(table, feature) && ok;
        mitab_c_destroy_feature(feature);
    }
    mitab_c_close(table);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: generate_samples <repository folder>\n";
        return 2;
    }
    const std::string root = std::string(argv[1]) + "/";
    std::filesystem::create_directories(root + "samples");
    std::filesystem::create_directories(root + "lut");
    const std::string samples = root + "samples/";
    bool ok = Magnetics(samples) && Gravity(samples) && Terrain(samples) && Radiometrics(samples) &&
              SurveyBlocks(samples);
    ok = ok && WriteLut(root + "lut/Violet_To_Red.lut", {{0.0, 0.35, 0.0, 0.55},
                                                         {0.2, 0.0, 0.2, 1.0},
                                                         {0.4, 0.0, 0.85, 0.85},
                                                         {0.6, 0.2, 0.85, 0.1},
                                                         {0.8, 1.0, 0.8, 0.0},
                                                         {1.0, 0.9, 0.05, 0.05}});
    ok = ok && WriteLut(root + "lut/Earth.lut", {{0.0, 0.1, 0.3, 0.15},
                                                 {0.3, 0.45, 0.6, 0.25},
                                                 {0.55, 0.85, 0.8, 0.45},
                                                 {0.8, 0.55, 0.35, 0.2},
                                                 {1.0, 0.97, 0.96, 0.94}});
    if (!ok) {
        std::cerr << "generate_samples: writing failed\n";
        return 1;
    }
    return 0;
}
