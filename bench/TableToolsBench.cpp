// The table tools on generated survey tables of 200,000 and 2,000,000 rows x 20 columns
// (line, station, coordinates, values, a depth interval per hole), driven through their
// library functions; the table's own CSV save of the same rows is the yardstick for the
// tools that write a file of the table's size. Loading is not timed. Files go to a
// temporary folder removed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "foundation/FileGrid.h"
#include "tableviewer/tools/Compositing.h"
#include "tableviewer/tools/ConditionalUpdate.h"
#include "tableviewer/tools/FixedWidth.h"
#include "tableviewer/tools/RangeClasses.h"
#include "tableviewer/tools/SplitByLine.h"
#include "tableviewer/tools/SpreadsheetExport.h"

namespace {

// Column count of every generated table: eight named columns, then V8 to V19.
constexpr int kColumns = 20;
constexpr int kRowsPerLine = 2000;  // records of one survey line (and one hole)

class Survey {
  public:
    // Builds the whole CSV in memory and writes it with one fwrite, then loads it into `table` and
    // copies it into `grid`. If the folder or file cannot be made, `table` stays null. Row 2001
    // becomes "10010,1,500025.0,6700100.0,H1,0.5,1.0,BSLT"; its rock is BSLT because (2001 / 7) %
    // 3 is 0.
    explicit Survey(int rows) {
        char folder[] = "/tmp/tarvex_tools_bench_XXXXXX";
        if (::mkdtemp(folder) == nullptr)
            return;
        // Ends in "/" so that Path() and Out() can append a name directly.
        m_folder = std::string(folder) + "/";
        std::filesystem::create_directory(m_folder + "out");
        std::string text = "Line,Stn,East,North,Hole,From,To,Rock";
        for (int c = 8; c < kColumns; ++c)
            text += ",V" + std::to_string(c);
        text += "\r\n";
        char line[512];
        for (int r = 0; r < rows; ++r) {
            const int survey = r / kRowsPerLine;
            const int n = std::snprintf(
                line, sizeof line, "%d,%d,%.1f,%.1f,H%d,%.1f,%.1f,%s", 10000 + survey * 10,
                r % kRowsPerLine, 500000.0 + (r % kRowsPerLine) * 25.0, 6700000.0 + survey * 100.0,
                survey, (r % kRowsPerLine) * 0.5, (r % kRowsPerLine) * 0.5 + 0.5,
                (r / 7) % 3 ? "GRN" : "BSLT");
            text.append(line, static_cast<std::size_t>(n));
            for (int c = 8; c < kColumns; ++c) {
                // Each value is (r * 31 + c * 7) % 1000 scaled by 0.37, so the values stay below
                // 370.
                const int m =
                    std::snprintf(line, sizeof line, ",%.3f", (r * 31 + c * 7) % 1000 * 0.37);
                text.append(line, static_cast<std::size_t>(m));
            }
            text += "\r\n";
        }
        std::FILE* f = std::fopen(Path().c_str(), "wb");
        if (!f)
            return;
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        if (std::fclose(f) != 0 || !written)
            return;
        table = std::make_unique<FileGrid>(Path());
        // The grid tools read this grid copy, while the saves read `table`; both live as long as
        // the survey.
        table->ToStringGrid(grid);
    }
    // Removing the folder also takes every file written through Out("../name"), because "out/.."
    // resolves to the folder itself.
    ~Survey() {
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
    }
    std::string Path() const { return m_folder + "survey.csv"; }
    // Out("") is the output folder itself, and Out("..") is the survey's folder.
    std::string Out(const std::string& name) const { return m_folder + "out/" + name; }
    // Empties the output folder, so that each split run writes into an empty folder.
    void FreshOutput() const {
        std::filesystem::remove_all(m_folder + "out");
        std::filesystem::create_directory(m_folder + "out");
    }

    std::unique_ptr<FileGrid> table;
    TStringGrid grid;

  private:
    std::string m_folder;
};

// Builds each row count's survey once, on first use inside a benchmark but before its timed loop.
// Every survey stays in memory until exit, when the static map destroys the surveys and removes
// their folders.
Survey& SurveyOf(int rows) {
    static std::map<int, std::unique_ptr<Survey>> surveys;
    auto& survey = surveys[rows];
    if (!survey)
        survey = std::make_unique<Survey>(rows);
    return *survey;
}

void BM_CsvSave(benchmark::State& state) {
    Survey& s = SurveyOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.table->SaveAsCsv(s.Out("../save.csv"), "", false));
}

void BM_ConditionalUpdate(benchmark::State& state) {
    Survey& s = SurveyOf(static_cast<int>(state.range(0)));
    ConditionalUpdateOptions options;
    options.fieldColumn = 10;
    // Column 3 is North, which is above 6700500 only from survey 6 on, that is, from row 12,000.
    // Column 7 is Rock, whose cells are written in capitals.
    options.first = {3, static_cast<int>(UpdateOperator::Greater), "6700500"};
    options.second = {7, static_cast<int>(UpdateOperator::Equal), "grn"};
    options.value = "1.5";
    options.operation = UpdateOperation::Add;
    options.firstRow = 1;
    options.tableColumns = kColumns;
    for (auto _ : state)
        benchmark::DoNotOptimize(ApplyConditionalUpdate(s.grid, options));
}

void BM_RangeClasses(benchmark::State& state) {
    Survey& s = SurveyOf(static_cast<int>(state.range(0)));
    RangeClassOptions options;
    options.hasTable = true;
    options.tableColumns = kColumns;
    // Column 2 is East, which runs from 500000 to 549975 (station 1999 x 25). With a step of 100,
    // that range gives 500 classes.
    options.column = 2;
    options.minText = "500000";
    options.maxText = "550000";
    options.incText = "100";
    for (auto _ : state) {
        TStringGrid result;
        benchmark::DoNotOptimize(MakeRangeClasses(s.grid, options, result).ok());
    }
}

void BM_Compositing(benchmark::State& state) {
    Survey& s = SurveyOf(static_cast<int>(state.range(0)));
    CompositingOptions options;
    // Depth is From (column 5), the value is Rock (column 7) and the hole is column 4. Each hole
    // has 2,000 rows of 0.5 steps.
    options.depthColumn = 5;
    options.valueColumn = 7;
    options.holeColumn = 4;
    for (auto _ : state) {
        TStringGrid result;
        benchmark::DoNotOptimize(MakeCompositing(s.grid, options, result).ok());
    }
}

// The split tools read the CSV file at `path`, not the grid. The survey's Line column gives 100
// distinct lines at 200,000 rows and 1,000 at 2,000,000.
SplitByLineOptions SplitOptions(const Survey& s) {
    SplitByLineOptions options;
    options.path = s.Path();
    options.lineColumn = 0;
    options.headerLines = 1;
    options.outputFolder = s.Out("");
    return options;
}

void BM_SplitByLine(benchmark::State& state) {
    Survey& s = SurveyOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        s.FreshOutput();
        state.ResumeTiming();
        benchmark::DoNotOptimize(SplitFileByLine(SplitOptions(s), nullptr).ok());
    }
}

void BM_RecordsPerLine(benchmark::State& state) {
    Survey& s = SurveyOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        s.FreshOutput();
        state.ResumeTiming();
        benchmark::DoNotOptimize(SaveRecordsPerLine(SplitOptions(s), nullptr).ok());
    }
}

void BM_FixedWidth(benchmark::State& state) {
    Survey& s = SurveyOf(static_cast<int>(state.range(0)));
    std::string text;
    for (auto _ : state) {
        // A failure ends the run and marks the benchmark as skipped, instead of timing a failed
        // call.
        if (!FixedWidthText({}, s.grid, 0, 11, text)) {
            state.SkipWithError("the survey's cells do not make a fixed-width file");
            break;
        }
        benchmark::DoNotOptimize(text.size());
    }
}

void BM_LogResistivity(benchmark::State& state) {
    Survey& s = SurveyOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(LogResistivityText(s.grid).size());
}

void BM_LineSplitting(benchmark::State& state) {
    Survey& s = SurveyOf(static_cast<int>(state.range(0)));
    LineSplitOptions options;
    options.path = s.Path();
    options.xColumn = 2;
    options.yColumn = 3;
    options.headerLines = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // Deletes earlier pieces whose names contain "_Line_" from the survey's folder, outside
        // the timing, before each split.
        for (const auto& entry : std::filesystem::directory_iterator(s.Out("..")))
            if (entry.path().string().find("_Line_") != std::string::npos)
                std::filesystem::remove(entry.path());
        state.ResumeTiming();
        benchmark::DoNotOptimize(SplitLinesByDistance(options, nullptr).ok());
    }
}

void BM_GdfSave(benchmark::State& state) {
    Survey& s = SurveyOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.table->SaveGdfData(s.Out("../survey.DAT")));
}

void BM_Spreadsheet(benchmark::State& state) {
    Survey& s = SurveyOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ExportSpreadsheet(*s.table, s.Out("../survey.xlsx"), "survey").ok());
}

// Runs each tool once at 200,000 and at 2,000,000 rows, so the two sizes show how its cost grows.
#define TOOL_BENCH(name) \
    BENCHMARK(name)->Arg(200000)->Arg(2000000)->Iterations(1)->Unit(benchmark::kMillisecond)

TOOL_BENCH(BM_CsvSave);
TOOL_BENCH(BM_ConditionalUpdate);
TOOL_BENCH(BM_RangeClasses);
TOOL_BENCH(BM_Compositing);
TOOL_BENCH(BM_SplitByLine);
TOOL_BENCH(BM_RecordsPerLine);
TOOL_BENCH(BM_FixedWidth);
TOOL_BENCH(BM_LogResistivity);
TOOL_BENCH(BM_LineSplitting);
TOOL_BENCH(BM_GdfSave);
// Uses 1,000,000 rows instead of 2,000,000, which makes SurveyOf build a third table of that size.
BENCHMARK(BM_Spreadsheet)->Arg(200000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The map of surveys is a function-local static, destroyed after this main returns, so the
// temporary folders go at exit.
BENCHMARK_MAIN();
