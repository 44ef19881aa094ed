// Number parsing on the path of loading a large table: every cell goes through
// TextToFloatDef or IsFloatText.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"

namespace {

// A survey-table mix: coordinates, readings, integers, texts, empty cells and nulls.
std::vector<std::string> Cells() {
    // 4096 cells cycle through eight kinds, 512 of each. For example, i = 9 gives 7000009.5 and i
    // = 12 gives Line12.
    std::vector<std::string> cells;
    for (int i = 0; i < 4096; ++i) {
        switch (i % 8) {
            case 0:
                cells.push_back(std::to_string(500000 + i) + ".25");
                break;
            case 1:
                cells.push_back(std::to_string(7000000 + i) + ".5");
                break;
            case 2:
                cells.push_back("-1.234567e-3");
                break;
            case 3:
                cells.push_back(std::to_string(i));
                break;
            case 4:
                cells.push_back("Line" + std::to_string(i));
                break;
            case 5:
                cells.push_back("");
                break;
            case 6:
                cells.push_back("-99999");
                break;
            default:
                cells.push_back("12.5");
                break;
        }
    }
    return cells;
}

// Sums the parsed values, with NullValue for cells that do not parse, so the work cannot be
// dropped.
void BM_TextToFloatDef(benchmark::State& state) {
    const std::vector<std::string> cells = Cells();
    for (auto _ : state) {
        float sum = 0;
        for (const std::string& cell : cells)
            sum += TextToFloatDef(cell, NullValue);
        benchmark::DoNotOptimize(sum);
    }
    // Items are counted per cell, so the report gives cells parsed per second.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(cells.size()));
}
BENCHMARK(BM_TextToFloatDef);

// Only the test is timed: cells accepted as floats are counted, not converted.
void BM_IsFloatText(benchmark::State& state) {
    const std::vector<std::string> cells = Cells();
    for (auto _ : state) {
        int count = 0;
        for (const std::string& cell : cells)
            count += IsFloatText(cell) ? 1 : 0;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(cells.size()));
}
BENCHMARK(BM_IsFloatText);

// Same mix as above, counting the cells taken as integers, such as the plain numbers and -99999.
void BM_IsIntegerText(benchmark::State& state) {
    const std::vector<std::string> cells = Cells();
    for (auto _ : state) {
        int count = 0;
        for (const std::string& cell : cells)
            count += IsIntegerText(cell) ? 1 : 0;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(cells.size()));
}
BENCHMARK(BM_IsIntegerText);

}  // namespace

// BENCHMARK_MAIN supplies main; this benchmark makes no Qt application.
BENCHMARK_MAIN();
