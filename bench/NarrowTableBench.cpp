// Loading a table of one narrow column and many rows with its statistics: the shape (a list
// of values, one per line) where what a row costs beside its text decides the memory a
// load takes. The figure that matters is the peak resident memory, the file's text
// included, reported as counters beside the time.
//
// The table (20,000,000 one-digit rows, 40 MB; TARVEX_NARROW_BENCH_ROWS changes the row
// count) is generated at start into a temporary folder and removed at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchFolder.h"
#include "foundation/FileGrid.h"

namespace {

constexpr long kDefaultRows = 20000000;
constexpr double kKilobytesPerMegabyte = 1024.0;

long RowCount() {
    const char* text = std::getenv("TARVEX_NARROW_BENCH_ROWS");
    const long rows = text ? std::atol(text) : kDefaultRows;
    return rows > 0 ? rows : kDefaultRows;
}

double PeakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / kKilobytesPerMegabyte;
}

// The table file, one digit and a line feed per row.
class NarrowFile {
  public:
    NarrowFile() : m_folder("tarvex_narrow_bench") {
        if (m_folder.Path().empty())
            return;
        const std::string path = m_folder.Path() + "/values.csv";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return;
        const long rows = RowCount();
        for (long r = 0; r < rows; ++r) {
            std::fputc('0' + static_cast<int>(r % 10), f);
            std::fputc('\n', f);
        }
        if (std::fclose(f) == 0)
            m_path = path;
    }
    const std::string& Path() const { return m_path; }

  private:
    BenchFolder m_folder;
    std::string m_path;
};

const NarrowFile& File() {
    static NarrowFile file;
    return file;
}

void LoadOneColumnWithStatistics(benchmark::State& state) {
    const std::string& path = File().Path();
    if (path.empty()) {
        state.SkipWithError("cannot write the table file");
        return;
    }
    const double before = PeakMegabytes();
    for (auto _ : state) {
        FileGrid table;
        table.LoadFile(path);
        table.CalculateStats(-1);
        benchmark::DoNotOptimize(table.stats.back()->GetMean());
        state.counters["rows"] = table.rowCount;
        const double peak = PeakMegabytes();
        state.counters["peak_MB"] = peak;
        state.counters["bytes_per_row"] = (peak - before) * kKilobytesPerMegabyte *
                                          kKilobytesPerMegabyte / std::max(table.rowCount, 1);
    }
}

BENCHMARK(LoadOneColumnWithStatistics)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
