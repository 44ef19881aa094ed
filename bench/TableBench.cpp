// Loading a large CSV table and computing its column statistics: the path the table viewer
// takes when a user opens a big survey file and asks for statistics. Also saving a wide
// table (a name row and one record of many columns) as GDF data, whose cost must grow with
// the cells, not with cells times columns.
//
// The table (2,000,000 rows x 20 numeric columns, about 320 MB; TARVEX_TABLE_BENCH_ROWS
// changes the row count) is generated at start into a temporary folder and removed at the
// end. With TARVEX_TABLE_BENCH_CSV set, that file is used, generated there first when it is
// missing, and kept, so that table_vs_pandas.sh can time pandas on the same file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "foundation/FileGrid.h"

namespace {

constexpr int kDefaultRows = 2000000;
constexpr int kColumns = 20;

int RowCount() {
    const char* text = std::getenv("TARVEX_TABLE_BENCH_ROWS");
    const int rows = text ? std::atoi(text) : kDefaultRows;
    return rows > 0 ? rows : kDefaultRows;
}

// Survey-like numbers with three decimals, some negative, one column of large northings.
bool WriteTable(const std::string& path, int rows) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::string line;
    for (int c = 0; c < kColumns; ++c)
        line += (c ? ",col" : "col") + std::to_string(c);
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), f);
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> value(-200.0, 1000.0);
    char buffer[32];
    for (int r = 0; r < rows; ++r) {
        line.clear();
        for (int c = 0; c < kColumns; ++c) {
            if (c)
                line.push_back(',');
            const double v = c == 1 ? 7000000.0 + r * 0.5 : value(random);
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, v,
                                              std::chars_format::fixed, c == 1 ? 1 : 3);
            line.append(buffer, result.ptr);
        }
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), f);
    }
    return std::fclose(f) == 0;
}

class TableFile {
  public:
    TableFile() {
        const char* given = std::getenv("TARVEX_TABLE_BENCH_CSV");
        if (given && *given) {
            m_path = given;
            if (!std::filesystem::exists(m_path))
                WriteTable(m_path, RowCount());
            return;
        }
        char folder[] = "/tmp/tarvex_table_bench_XXXXXX";
        if (::mkdtemp(folder) == nullptr)
            return;
        m_folder = folder;
        m_path = m_folder + "/survey.csv";
        WriteTable(m_path, RowCount());
    }
    ~TableFile() {
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
    }
    const std::string& Path() const { return m_path; }

  private:
    std::string m_folder;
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
        benchmark::DoNotOptimize(table.stats.back()->mean);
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
