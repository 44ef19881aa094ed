// Reading and drawing a large grid: a 10,000 x 10,000 float32 ER Mapper grid (400 MB)
// with a null area, read, equalised and drawn with the rainbow table at zoom 1, against
// copying its raw file from the page cache. grid_vs_gdal.sh runs these beside
// gdalinfo -stats on the same file and reports peak memory.
//
// The file is made once in $TARVEX_BENCH_DIR (default /tmp/tarvex_grid_bench).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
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

std::string HeaderPath() {
    return BenchFolder() + "/big.ers";
}

std::string DataPath() {
    return BenchFolder() + "/big";
}

// A smooth field with anomalies and a null disc in one quadrant, written row by row.
void EnsureGrid() {
    const std::int64_t bytes = std::int64_t{kSide} * kSide * 4;
    if (std::filesystem::exists(HeaderPath()) && std::filesystem::exists(DataPath()) &&
        static_cast<std::int64_t>(std::filesystem::file_size(DataPath())) == bytes)
        return;
    std::filesystem::create_directories(BenchFolder());
    std::ofstream header(HeaderPath(), std::ios::binary);
    header << "DatasetHeader Begin\n\tDataSetType\t= ERStorage\n\tDataType\t= Raster\n"
              "\tByteOrder\t= LSBFirst\n\tRasterInfo Begin\n\t\tCellType\t= IEEE4ByteReal\n"
              "\t\tNullCellValue\t= -99999\n\t\tCellInfo Begin\n\t\t\tXdimension\t= 10\n"
              "\t\t\tYdimension\t= 10\n\t\tCellInfo End\n\t\tNrOfLines\t= "
           << kSide << "\n\t\tNrOfCellsPerLine\t= " << kSide
           << "\n\t\tRegistrationCoord Begin\n\t\t\tEastings\t= 500000\n\t\t\tNorthings\t= "
              "7100000\n\t\tRegistrationCoord End\n\t\tNrOfBands\t= 1\n\tRasterInfo End\n"
              "DatasetHeader End\n";
    std::ofstream raw(DataPath(), std::ios::binary);
    std::vector<float> row(kSide);
    std::uint32_t hash = 12345;
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            hash = hash * 1664525u + 1013904223u;
            const double x = c / 1000.0;
            const double y = r / 1000.0;
            const double dx = c - 7500.0;
            const double dy = r - 2500.0;
            row[static_cast<std::size_t>(c)] =
                dx * dx + dy * dy < 1500.0 * 1500.0
                    ? kNull
                    : static_cast<float>(50000 + 30 * x - 20 * y + 80 * std::sin(x) * std::cos(y) +
                                         200 * std::exp(-((x - 3) * (x - 3) + (y - 6) * (y - 6))) +
                                         (hash >> 8) * (1.0 / (1 << 24)));
        }
        raw.write(reinterpret_cast<const char*>(row.data()), kSide * 4);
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

}  // namespace

BENCHMARK(BM_CopyFromPageCache)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CopyIntoWarmBuffer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadErs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadAndDrawEqualised)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DrawEqualised)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
