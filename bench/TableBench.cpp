// Loading a large CSV table and computing its column statistics: the path the table viewer
// takes when a user opens a big survey file and asks for statistics. Also saving a wide
// table (a name row and one record of many columns) as GDF data, whose cost must grow with
// the cells, not with cells times columns, and a column added to every row, whose cost must
// grow with the rows, not with their square.
//
// The table (2,000,000 rows x 20 numeric columns, about 320 MB; TARVEX_TABLE_BENCH_ROWS
// changes the row count) is generated at start into a temporary folder and removed at the
// end. With TARVEX_TABLE_BENCH_CSV set, that file is used, generated there first when it is
// missing, and kept, so that table_vs_pandas.sh can time pandas on the same file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "SurveyCsv.h"
#include "foundation/FileGrid.h"

namespace {

constexpr int kDefaultRows = 2000000;

int RowCount() {
    const char* text = std::getenv("TARVEX_TABLE_BENCH_ROWS");
    const int rows = text ? std::atoi(text) : kDefaultRows;
    return rows > 0 ? rows : kDefaultRows;
}

class TableFile {
  public:
    TableFile() {
        const char* given = std::getenv("TARVEX_TABLE_BENCH_CSV");
        if (given && *given) {
            m_path = given;
            if (!std::filesystem::exists(m_path))
                WriteSurveyCsv(m_path, RowCount());
            return;
        }
        m_folder = std::make_unique<BenchFolder>("tarvex_table_bench");
        if (m_folder->Path().empty())
            return;
        m_path = m_folder->Path() + "/survey.csv";
        WriteSurveyCsv(m_path, RowCount());
    }
    const std::string& Path() const { return m_path; }

  private:
    // Only a generated table has a folder of its own, removed with it.
    std::unique_ptr<BenchFolder> m_folder;
    std::string m_path;
};

const TableFile& File() {
    static TableFile file;
    return file;
}

void LoadAndStatistics(benchmark::State& state) {
    const std::string& path = File().Path();
    for (auto _ : state) {
        FileGrid table;
        table.LoadFile(path);
        table.CalculateStats(-1);
        benchmark::DoNotOptimize(table.stats.back()->GetMean());
        state.counters["rows"] = table.rowCount;
    }
}

// As above, plus every column's median, which pandas' describe-like figures include.
void LoadStatisticsAndMedians(benchmark::State& state) {
    const std::string& path = File().Path();
    for (auto _ : state) {
        FileGrid table;
        table.LoadFile(path);
        table.CalculateMedians(-1);
        for (auto& column : table.stats)
            benchmark::DoNotOptimize(column->GetMedian());
        state.counters["rows"] = table.rowCount;
    }
}

// A formula's new column: one cell appended to every row of the loaded table in turn, each
// row's cells moved to make room once, never the whole table per row.
void AddColumnToEveryRow(benchmark::State& state) {
    const std::string& path = File().Path();
    for (auto _ : state) {
        state.PauseTiming();
        FileGrid table;
        table.LoadFile(path);
        const int column = table.columnCount;
        state.ResumeTiming();
        for (int r = 0; r < table.rowCount; ++r)
            table.PutCell(column, r, "1.5");
        benchmark::DoNotOptimize(table.GetCell(column, table.rowCount - 1));
        state.counters["rows"] = table.rowCount;
    }
}

// A name row and one record of `state.range(0)` columns, saved as GDF data.
void SaveWideTableAsGdf(benchmark::State& state) {
    const auto columns = static_cast<int>(state.range(0));
    TStringGrid grid;
    grid.SetColCount(columns);
    grid.SetRowCount(2);
    for (int c = 0; c < columns; ++c) {
        grid.SetCell(c, 0, "c" + std::to_string(c));
        grid.SetCell(c, 1, std::to_string(c % 1000) + ".5");
    }
    const std::string out = File().Path() + ".wide.dat";
    for (auto _ : state) {
        FileGrid table;
        table.LoadFromGrid(grid);
        if (!table.SaveGdfData(out))
            state.SkipWithError("the save failed");
    }
    std::filesystem::remove(out);
    state.counters["columns"] = columns;
}

BENCHMARK(SaveWideTableAsGdf)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(LoadAndStatistics)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(LoadStatisticsAndMedians)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(AddColumnToEveryRow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Generated before any timing starts.
    if (File().Path().empty()) {
        std::fprintf(stderr, "table_bench: cannot create the table file\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
