// The table's take of its grid (what every save runs first) after the edits that move rows:
// a numeric sort of a column and one deleted row, on a generated table of 500,000 rows x 5
// columns. Loading, showing and the edit itself are not timed; each take starts from a table
// freshly loaded and shown. Files go to a temporary folder removed at the end.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "BenchFolder.h"
#include "foundation/FileGrid.h"
#include "foundation/StringGridHelpers.h"
#include "tableviewer/tools/GridTake.h"

namespace {

constexpr int kRows = 500000;
constexpr int kColumns = 5;

// Station, easting, northing and two readings: numbers with decimals, as a survey has them.
bool WriteTable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::string text = "Stn,East,North,Mag,Grav\r\n";
    // A fixed seed, so that every run sorts the same values.
    std::mt19937 random(4242);
    std::uniform_real_distribution<double> value(-200.0, 1000.0);
    char buffer[32];
    for (int r = 0; r < kRows; ++r) {
        text += std::to_string(r);
        for (int c = 1; c < kColumns; ++c) {
            const double v = c == 1 ? 500000.0 + r * 0.5 : value(random);
            const auto end =
                std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3).ptr;
            text.push_back(',');
            text.append(buffer, end);
        }
        text += "\r\n";
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && written;
}

const std::string& TablePath() {
    static BenchFolder folder("tarvex_take_bench");
    static const std::string path = folder.Path() + "/survey.csv";
    static const bool written = !folder.Path().empty() && WriteTable(path);
    static const std::string none;
    return written ? path : none;
}

template <typename Edit>
void TakeAfter(benchmark::State& state, Edit edit) {
    const std::string& path = TablePath();
    if (path.empty()) {
        state.SkipWithError("the table could not be written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<FileGrid>(path);
        // The viewer's load works out every column's statistics.
        table->CalculateStats(-1);
        auto grid = std::make_unique<TStringGrid>();
        table->ToStringGrid(*grid);
        edit(*grid);
        state.ResumeTiming();
        const Status taken = TakeGridCells(*table, *grid);
        benchmark::DoNotOptimize(taken);
        // Freeing the grid and the rows it shares is no part of the take.
        state.PauseTiming();
        grid.reset();
        table.reset();
        state.ResumeTiming();
    }
}

void BM_TakeAfterSort(benchmark::State& state) {
    // The readings column, numeric, descending: every row moves.
    TakeAfter(state, [](TStringGrid& grid) { SortGrid(&grid, 3, true, true); });
}

void BM_TakeAfterDeletedRow(benchmark::State& state) {
    TakeAfter(state, [](TStringGrid& grid) { DeleteGridRow(&grid, kRows / 2); });
}

}  // namespace

BENCHMARK(BM_TakeAfterSort)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TakeAfterDeletedRow)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
