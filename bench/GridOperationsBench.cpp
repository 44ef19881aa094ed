// Clipping a large grid with a detailed outline: the path "Clip" takes when a survey grid is
// cut to a tenement boundary digitised at full resolution.
//
// A 5,000 x 5,000 grid held in memory and a star-shaped region of 10,000 corners with
// jagged radii (many short edges, several crossings per column) written as a MapInfo
// interchange table into a temporary folder, removed at the end; with TARVEX_BENCH_DIR set,
// into that folder, and kept, so that clip_vs_gdal.sh can rasterise the same outline.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "foundation/CommonDefs.h"
#include "grid/GridDataDB.h"
#include "grid/PolygonCells.h"
#include "mapinfo/POLYGON.h"

namespace {

constexpr int kSide = 5000;
constexpr int kCorners = 10000;
constexpr double kCell = 10.0;
constexpr double kOrigin = 500000.0;

// The folder given by TARVEX_BENCH_DIR, kept after the run; empty without one.
std::string KeptFolder() {
    const char* folder = std::getenv("TARVEX_BENCH_DIR");
    return folder && *folder ? std::string(folder) + "/" : std::string();
}

std::string Folder() {
    static const std::string folder = [] {
        if (!KeptFolder().empty()) {
            std::filesystem::create_directories(KeptFolder());
            return KeptFolder();
        }
        const auto path = std::filesystem::temp_directory_path() /
                          ("tarvex-gridops-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string() + "/";
    }();
    return folder;
}

std::vector<FPoint> Star() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> radius(0.25, 0.49);
    const double centre = kOrigin + kSide * kCell / 2;
    std::vector<FPoint> points;
    for (int k = 0; k < kCorners; ++k) {
        const double angle = 2 * Pi * k / kCorners;
        const double r = radius(random) * kSide * kCell;
        points.emplace_back(static_cast<float>(centre + r * std::sin(angle)),
                            static_cast<float>(centre + r * std::cos(angle)));
    }
    points.push_back(points.front());
    return points;
}

std::string WriteStarTable() {
    const std::string path = Folder() + "star.mif";
    std::FILE* mif = std::fopen(path.c_str(), "wb");
    std::fprintf(mif,
                 "Version 300\nCharset \"Neutral\"\nDelimiter \",\"\n"
                 "CoordSys NonEarth Units \"m\" Bounds (0, 0) (1000000, 1000000)\n"
                 "Columns 1\n  Name Char(10)\nData\nRegion 1\n  %d\n",
                 kCorners + 1);
    for (const FPoint& p : Star())
        std::fprintf(mif, "%.3f %.3f\n", p.x, p.y);
    std::fclose(mif);
    std::FILE* mid = std::fopen((Folder() + "star.mid").c_str(), "wb");
    std::fputs("\"star\"\n", mid);
    std::fclose(mid);
    return path;
}

void MakeGrid(GridDataDB& grid) {
    grid.SetFileName(Folder() + "big.grd");
    grid.Header.cellsPerLine = kSide;
    grid.Header.NoLines = kSide;
    grid.Header.StorageType = 1;
    grid.Header.xCellSize = kCell;
    grid.Header.yCellSize = kCell;
    grid.Header.XOrigin = kOrigin;
    grid.Header.YOrigin = kOrigin;
    grid.Cells.reset(new float[static_cast<std::size_t>(kSide) * kSide]);
    grid.Fill(1.0f);
    grid.CellsLoaded = true;
}

// The whole operation: table read, scan, cells nulled, range, log line.
void BM_ClipWithOverlay(benchmark::State& state) {
    const std::string table = WriteStarTable();
    GridDataDB grid(std::string(), false);
    MakeGrid(grid);
    for (auto _ : state) {
        grid.Fill(1.0f);
        benchmark::DoNotOptimize(grid.ClipWithOverlay(table, true));
    }
    state.counters["cells/s"] = benchmark::Counter(static_cast<double>(kSide) * kSide,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ClipWithOverlay)->Unit(benchmark::kMillisecond);

// The point-in-polygon scan alone.
void BM_PolygonCellsScan(benchmark::State& state) {
    GridHeader header;
    header.cellsPerLine = kSide;
    header.NoLines = kSide;
    header.xCellSize = kCell;
    header.yCellSize = kCell;
    header.XOrigin = kOrigin;
    header.YOrigin = kOrigin;
    POLYGON star;
    for (const FPoint& p : Star())
        star.AddPoint(p.x, p.y);
    const PolygonCells cells(header);
    std::int64_t inside = 0;
    for (auto _ : state) {
        inside = 0;
        cells.Scan(star, [&](int, const std::vector<int>& rows) {
            inside += static_cast<std::int64_t>(rows.size());
        });
        benchmark::DoNotOptimize(inside);
    }
    state.counters["inside"] = static_cast<double>(inside);
}
BENCHMARK(BM_PolygonCellsScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!KeptFolder().empty())
        WriteStarTable();  // for the peer, whichever benchmark runs
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (KeptFolder().empty())
        std::filesystem::remove_all(Folder());
    return 0;
}
