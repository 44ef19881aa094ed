// Reading and drawing a large grid: a 10,000 x 10,000 float32 ER Mapper grid (400 MB)
// with a null area, read, equalised and drawn with the rainbow table at zoom 1 (and at the
// size a panel shows), against copying its raw file from the page cache. grid_vs_gdal.sh runs these
// beside gdalinfo -stats on the same file and reports peak memory.
//
// The file is made once in $TARVEX_BENCH_DIR (default /tmp/tarvex_grid_bench).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "grid/BinaryFile.h"
#include "grid/GridDataDB.h"

namespace {

constexpr int kSide = 10000;
constexpr float kNull = -99999.0f;

std::string BenchFolder() {
    const char* folder = std::getenv("TARVEX_BENCH_DIR");
    return folder && *folder ? folder : "/tmp/tarvex_grid_bench";
}

// The 10,000-cell grid is "big"; the others of the scaling series carry their side.
std::string DataPath(int side = kSide) {
    return BenchFolder() + (side == kSide ? "/big" : "/big_" + std::to_string(side));
}

std::string HeaderPath(int side = kSide) {
    return DataPath(side) + ".ers";
}

// A smooth field with anomalies and a null disc in one quadrant, written row by row; the
// field and the disc scale with the side, so every grid of the series looks alike.
void EnsureGrid(int side = kSide) {
    const std::int64_t bytes = std::int64_t{side} * side * 4;
    if (std::filesystem::exists(HeaderPath(side)) && std::filesystem::exists(DataPath(side)) &&
        static_cast<std::int64_t>(std::filesystem::file_size(DataPath(side))) == bytes)
        return;
    std::filesystem::create_directories(BenchFolder());
    std::ofstream header(HeaderPath(side), std::ios::binary);
    header << "DatasetHeader Begin\n\tDataSetType\t= ERStorage\n\tDataType\t= Raster\n"
              "\tByteOrder\t= LSBFirst\n\tRasterInfo Begin\n\t\tCellType\t= IEEE4ByteReal\n"
              "\t\tNullCellValue\t= -99999\n\t\tCellInfo Begin\n\t\t\tXdimension\t= 10\n"
              "\t\t\tYdimension\t= 10\n\t\tCellInfo End\n\t\tNrOfLines\t= "
           << side << "\n\t\tNrOfCellsPerLine\t= " << side
           << "\n\t\tRegistrationCoord Begin\n\t\t\tEastings\t= 500000\n\t\t\tNorthings\t= "
              "7100000\n\t\tRegistrationCoord End\n\t\tNrOfBands\t= 1\n\tRasterInfo End\n"
              "DatasetHeader End\n";
    std::ofstream raw(DataPath(side), std::ios::binary);
    std::vector<float> row(static_cast<std::size_t>(side));
    const double scale = static_cast<double>(kSide) / side;
    std::uint32_t hash = 12345;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            hash = hash * 1664525u + 1013904223u;
            const double x = c * scale / 1000.0;
            const double y = r * scale / 1000.0;
            const double dx = c * scale - 7500.0;
            const double dy = r * scale - 2500.0;
            row[static_cast<std::size_t>(c)] =
                dx * dx + dy * dy < 1500.0 * 1500.0
                    ? kNull
                    : static_cast<float>(50000 + 30 * x - 20 * y + 80 * std::sin(x) * std::cos(y) +
                                         200 * std::exp(-((x - 3) * (x - 3) + (y - 6) * (y - 6))) +
                                         (hash >> 8) * (1.0 / (1 << 24)));
        }
        raw.write(reinterpret_cast<const char*>(row.data()), std::streamsize{side} * 4);
    }
}

// The floor for any reader: the raw file copied from the page cache into new memory.
void BM_CopyFromPageCache(benchmark::State& state) {
    EnsureGrid();
    const std::int64_t bytes = std::int64_t{kSide} * kSide * 4;
    for (auto _ : state) {
        std::unique_ptr<char[]> buffer(new char[bytes]);
        BinaryFile file(DataPath());
        if (!file.ReadAt(0, buffer.get(), bytes))
            state.SkipWithError("cannot read the grid's data");
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The same into memory already touched, which leaves out the system's page clearing.
void BM_CopyIntoWarmBuffer(benchmark::State& state) {
    EnsureGrid();
    const std::int64_t bytes = std::int64_t{kSide} * kSide * 4;
    std::unique_ptr<char[]> buffer(new char[bytes]);
    for (auto _ : state) {
        BinaryFile file(DataPath());
        if (!file.ReadAt(0, buffer.get(), bytes))
            state.SkipWithError("cannot read the grid's data");
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_ReadErs(benchmark::State& state) {
    EnsureGrid();
    for (auto _ : state) {
        GridDataDB grid(HeaderPath(), true);
        if (!grid.CellsLoaded)
            state.SkipWithError("the grid did not load");
        benchmark::DoNotOptimize(grid.CalcMaxVal);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{kSide} * kSide * 4);
}

void BM_ReadAndDrawEqualised(benchmark::State& state) {
    EnsureGrid();
    for (auto _ : state) {
        GridDataDB grid(nullptr);
        grid.SetFileName(HeaderPath());
        grid.Histogram.Equalise = true;
        if (!grid.LoadAndDraw() || grid.Image->Picture.Width() != kSide)
            state.SkipWithError("the grid was not drawn");
    }
}

// The size of a panel the main window shows one grid in.
constexpr int kShownWidth = 600;
constexpr int kShownHeight = 480;

// What `gdalinfo -stats` does beside it: the grid read, equalised and drawn, then its
// statistics (sum, mean, deviation with outliers rejected, extremes), for grids of
// state.range(0) cells a side. The picture is drawn at full size, or with `shown` at the
// size the panel shows it (every cell still counted into the histogram and the statistics).
void ReadDrawAndStatistics(benchmark::State& state, bool shown) {
    const auto side = static_cast<int>(state.range(0));
    EnsureGrid(side);
    for (auto _ : state) {
        GridDataDB grid(nullptr);
        grid.SetFileName(HeaderPath(side));
        grid.Histogram.Equalise = true;
        const TImage* image =
            shown ? grid.LoadAndDrawShown(kShownWidth, kShownHeight) : grid.LoadAndDraw();
        const int width = image ? image->Picture.Width() : 0;
        if (shown ? width <= 0 || width > kShownWidth || image->Picture.Height() > kShownHeight
                  : width != side)
            state.SkipWithError("the grid was not drawn");
        benchmark::DoNotOptimize(grid.Stats->GetMean());
        benchmark::DoNotOptimize(grid.Stats->GetSD());
        benchmark::DoNotOptimize(grid.Stats->GetMin());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t{side} * side);
}

void BM_ReadDrawAndStatistics(benchmark::State& state) {
    ReadDrawAndStatistics(state, false);
}

void BM_ReadDrawShownAndStatistics(benchmark::State& state) {
    ReadDrawAndStatistics(state, true);
}

// The grid read, equalised, drawn and saved as a colour PNG picture (with its side files),
// as `gdal_translate -scale` to PNG reads and writes it.
void BM_ReadDrawAndSavePng(benchmark::State& state) {
    EnsureGrid();
    const std::string picture = BenchFolder() + "/picture.png";
    for (auto _ : state) {
        GridDataDB grid(nullptr);
        grid.SetFileName(HeaderPath());
        grid.Histogram.Equalise = true;
        if (!grid.LoadAndDraw() || !grid.SaveImage(picture))
            state.SkipWithError("the picture was not saved");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(picture));
}

// The grid read and drawn in a panel of the main window's size, as the window shows it: the
// image fitted to the panel, which is its parent.
void ShowInPanel(GridDataDB& grid) {
    grid.SetFileName(HeaderPath());
    grid.Histogram.Equalise = true;
    grid.LoadAndDrawShown(kShownWidth, kShownHeight);
    grid.Image->ParentClientRect = TRect{0, 0, kShownWidth, kShownHeight};
}

// Zoom In ten times from the fitted picture, as the window's command does: the image grows by
// 1.25 about its top-left corner, which stays at the panel's, and is drawn again. One
// iteration is the ten steps; "slowest_step_ms" is the slowest of them, "picture_mb" the
// picture held after the last.
constexpr int kZoomSteps = 10;
// The window's Zoom In divides the image's size by 0.8 and truncates.
constexpr double kZoomInDivisor = 0.8;

void BM_ZoomInTenSteps(benchmark::State& state) {
    EnsureGrid();
    GridDataDB grid(nullptr);
    ShowInPanel(grid);
    if (!grid.CellsLoaded) {
        state.SkipWithError("the grid did not load");
        return;
    }
    const int fittedWidth = grid.Image->Width;
    const int fittedHeight = grid.Image->Height;
    double slowest = 0;
    for (auto _ : state) {
        grid.Image->Width = fittedWidth;
        grid.Image->Height = fittedHeight;
        grid.RedrawAtShownSize();
        for (int step = 0; step < kZoomSteps; ++step) {
            const auto start = std::chrono::steady_clock::now();
            grid.Image->Width = static_cast<int>(grid.Image->Width / kZoomInDivisor);
            grid.Image->Height = static_cast<int>(grid.Image->Height / kZoomInDivisor);
            grid.RedrawAtShownSize();
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
        }
    }
    state.counters["slowest_step_ms"] = slowest;
    state.counters["picture_mb"] =
        static_cast<double>(grid.Image->Picture.Bitmap.Image().sizeInBytes()) / (1 << 20);
}

// Save Image(s) of the grid shown in a panel: the full-size 24-bit bitmap with its side
// files. "save_ms" is the save alone; the iteration's time holds the read and the first draw
// too, as gdal_translate's holds its read.
void BM_ReadShowAndSaveBmp(benchmark::State& state) {
    EnsureGrid();
    const std::string picture = BenchFolder() + "/picture.bmp";
    double save = 0;
    for (auto _ : state) {
        GridDataDB grid(nullptr);
        ShowInPanel(grid);
        const auto start = std::chrono::steady_clock::now();
        if (!grid.SaveImage(picture, NameOrigin::Program))
            state.SkipWithError("the picture was not saved");
        save = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count();
    }
    state.counters["save_ms"] = save;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(picture));
}

void BM_DrawEqualised(benchmark::State& state) {
    EnsureGrid();
    GridDataDB grid(nullptr);
    grid.SetFileName(HeaderPath());
    grid.Histogram.Equalise = true;
    grid.LoadAndDraw();
    for (auto _ : state)
        grid.DrawImage(false);
    state.SetItemsProcessed(state.iterations() * std::int64_t{kSide} * kSide);
}

// 2,500 to 14,000 cells a side: 6.25 to 196 million cells, each read once.
void GridSides(benchmark::internal::Benchmark* bench) {
    for (const int side : {2500, 5000, 10000, 14000})
        bench->Arg(side);
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

}  // namespace

BENCHMARK(BM_CopyFromPageCache)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CopyIntoWarmBuffer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadErs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadAndDrawEqualised)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DrawEqualised)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadDrawAndStatistics)->Apply(GridSides);
BENCHMARK(BM_ReadDrawShownAndStatistics)->Apply(GridSides);
BENCHMARK(BM_ReadDrawAndSavePng)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ZoomInTenSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ReadShowAndSaveBmp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
