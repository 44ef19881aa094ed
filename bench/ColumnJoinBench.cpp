// The column joins of the table viewer on survey-sized tables: AddSample of 1,000,000 rows
// against a 100,000-row sample file, AddCoordinates of 1,000,000 rows against 10,000
// ascending stations, and AddLatLong of 1,000,000 rows. Only the join is timed; loading the
// table is not. The files are generated at start into a temporary folder and removed at
// the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "foundation/FileGrid.h"

namespace {

constexpr int kDataRows = 1000000;
constexpr int kSampleRows = 100000;
constexpr int kStations = 10000;
constexpr double kStationSpacing = 10.0;  // metres between stations

// True only when every byte was written and the file closed without error.
bool WriteText(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && written;
}

// Writes the three join inputs into a fresh /tmp folder and removes the folder when the object
// ends. ok stays false when the folder or any file could not be written.
class JoinFiles {
  public:
    JoinFiles() {
        char folder[] = "/tmp/tarvex_join_bench_XXXXXX";
        if (::mkdtemp(folder) == nullptr)
            return;
        m_folder = folder;
        std::mt19937 random(777);
        // Keys run from 0 to 200000, but the sample file holds only the even keys 0 to 199998. So
        // about half of the data rows, the odd keys and 200000, find no sample.
        std::uniform_int_distribution<int> key(0, 2 * kSampleRows);
        std::uniform_real_distribution<double> station(0.0, kStations * kStationSpacing);
        std::uniform_real_distribution<double> easting(300000.0, 700000.0);
        std::uniform_real_distribution<double> northing(6000000.0, 8000000.0);

        // Data columns are Stn, Key, East and North: a station along 0 to 100000 m, a key, and a
        // random easting and northing.
        std::string text = "Stn,Key,East,North\r\n";
        for (int r = 0; r < kDataRows; ++r) {
            char line[96];
            std::snprintf(line, sizeof line, "%.2f,%d,%.1f,%.1f\r\n", station(random), key(random),
                          easting(random), northing(random));
            text += line;
        }
        ok = WriteText(Data(), text);

        text = "Key,Au,Cu,Lith\r\n";
        for (int r = 0; r < kSampleRows; ++r)
            text += std::to_string(2 * r) + "," + std::to_string(r % 97) + ".25," +
                    std::to_string(r % 13) + ",GRN\r\n";
        // ok && keeps any earlier failure, so ok is true only when all three files were written.
        ok = ok && WriteText(Samples(), text);

        // The station file has no header. Its stations ascend by 10 m from 0 to 99990, so data
        // stations above 99990 lie past the last one. Each line holds the station, an easting, a
        // northing and a value that repeats every 50 stations.
        text.clear();
        for (int s = 0; s < kStations; ++s) {
            char line[96];
            std::snprintf(line, sizeof line, "%.1f,%.1f,%.1f,%.2f\r\n", s * kStationSpacing,
                          500000.0 + s * 7.0, 7000000.0 + s * 7.1, 100.0 + (s % 50) * 0.3);
            text += line;
        }
        ok = ok && WriteText(Stations(), text);
    }
    ~JoinFiles() {
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
    }
    std::string Data() const { return m_folder + "/data.csv"; }
    std::string Samples() const { return m_folder + "/samples.csv"; }
    std::string Stations() const { return m_folder + "/stations.csv"; }
    bool ok = false;

  private:
    std::string m_folder;
};

// Built on the first call, which main makes before any timing. It lasts until exit, when its
// destructor deletes the folder.
const JoinFiles& Files() {
    static JoinFiles files;
    return files;
}

// Each iteration loads the million-row table with timing paused, so only the join on column 1,
// Key, against the sample file is measured.
void AddSample(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FileGrid table(Files().Data());
        state.ResumeTiming();
        table.AddSample(1, Files().Samples());
        benchmark::DoNotOptimize(table.rows.Count());
    }
}

void AddCoordinates(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FileGrid table(Files().Data());
        state.ResumeTiming();
        // Column 0 is Stn, matched against the ascending stations of the station file.
        table.AddCoordinates(0, Files().Stations());
        benchmark::DoNotOptimize(table.rows.Count());
    }
}

void AddLatLong(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FileGrid table(Files().Data());
        state.ResumeTiming();
        // Columns 2 and 3 are East and North.
        table.AddLatLong(53, 2, 3);
        benchmark::DoNotOptimize(table.columnCount);
    }
}

// One iteration each, because every iteration reloads a million-row table.
BENCHMARK(AddSample)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(AddCoordinates)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(AddLatLong)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // Generated before any timing starts.
    if (!Files().ok) {
        std::fprintf(stderr, "column_join_bench: cannot write the table files\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Unrecognised command-line flags end the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
