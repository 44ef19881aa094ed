// The table viewer opening a large survey CSV, offscreen, the large-file prompt answered Yes:
// the time from LoadFile to the first grab of the grid view, beside the library's own
// FileGrid::LoadFile of the same file; and the status-bar statistics of a whole column of
// the largest grid.
//
// Two files are generated at start (the generator of table_bench): 2,000,000 rows x 20
// columns (about 325 MB, loaded straight into the grid since it is above the direct-load
// size) and 700,000 x 20 (about 114 MB, the full table load shared with the grid). With
// TARVEX_VIEWER_BENCH_FOLDER set they are made there when missing and kept, so that
// viewer_vs_pandas.sh can time pandas on the same files; otherwise they go into a temporary
// folder removed at the end. Settings go to a temporary folder, never the user's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "SurveyCsv.h"
#include "foundation/FileGrid.h"
#include "mapinfo/TabGrid.h"
#include "platform/core/UiServices.h"
#include "platform/forms/QtUiServices.h"
#include "platform/forms/TPageControl.h"
#include "platform/forms/TStringGridView.h"
#include "tableviewer/TCSVMainForm.h"

namespace {

constexpr int kLargeRows = 2000000;
constexpr int kMediumRows = 700000;
constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 1000;

// The Qt services with every question answered Yes, as a user opening a large file does.
class YesServices : public QtUiServices {
  public:
    MsgResult MessageBox(const std::string&, const std::string&, MsgButtons, MsgIcon) override {
        return MsgResult::Yes;
    }
};

class BenchFiles {
  public:
    BenchFiles() {
        const char* given = std::getenv("TARVEX_VIEWER_BENCH_FOLDER");
        if (given && *given) {
            m_folder = given;
            std::filesystem::create_directories(m_folder);
        } else {
            char folder[] = "/tmp/tarvex_viewer_bench_XXXXXX";
            if (::mkdtemp(folder) == nullptr)
                return;
            m_folder = folder;
            m_temporary = true;
        }
        m_settings = m_folder + "/settings";
        std::filesystem::create_directories(m_settings);
        for (const int rows : {kLargeRows, kMediumRows}) {
            const std::string path = Path(rows);
            if (!std::filesystem::exists(path) && !WriteSurveyCsv(path, rows)) {
                m_folder.clear();
                return;
            }
        }
    }
    ~BenchFiles() {
        if (m_temporary && !m_folder.empty())
            std::filesystem::remove_all(m_folder);
    }
    bool Ready() const { return !m_folder.empty(); }
    std::string Path(int rows) const {
        return m_folder + "/survey_" + std::to_string(rows) + ".csv";
    }
    const std::string& SettingsFolder() const { return m_settings; }

  private:
    std::string m_folder;
    std::string m_settings;
    bool m_temporary = false;
};

const BenchFiles& Files() {
    static BenchFiles files;
    return files;
}

// A shown, empty viewer on its data page, as a user has it before opening a file.
std::unique_ptr<TCSVMainForm> ShownViewer() {
    std::unique_ptr<TCSVMainForm> viewer(MakeForm<TCSVMainForm>(nullptr, false));
    viewer->SetBounds(0, 0, kWindowWidth, kWindowHeight);
    viewer->Show();
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    QApplication::processEvents();
    return viewer;
}

void ViewerLoadToFirstGrab(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    const std::string path = Files().Path(rows);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TCSVMainForm> viewer = ShownViewer();
        state.ResumeTiming();
        viewer->LoadFile(path, false);
        const QPixmap picture = viewer->StringGrid->Widget()->grab();
        benchmark::DoNotOptimize(picture.cacheKey());
        state.PauseTiming();
        state.counters["grid_rows"] = viewer->StringGrid->Grid()->RowCount();
        viewer.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(ViewerLoadToFirstGrab)
    ->Arg(kLargeRows)
    ->Arg(kMediumRows)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void FileGridLoad(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    const std::string path = Files().Path(rows);
    for (auto _ : state) {
        FileGrid table;
        table.LoadFile(path);
        benchmark::DoNotOptimize(table.rowCount);
        state.counters["rows"] = table.rowCount;
    }
}
BENCHMARK(FileGridLoad)
    ->Arg(kLargeRows)
    ->Arg(kMediumRows)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The status-bar statistics of column 1 from its first data row to the last of the
// 2,000,000-row grid, as a drag down the whole column ends.
void SelectionStatsOfAColumn(benchmark::State& state) {
    std::unique_ptr<TCSVMainForm> viewer = ShownViewer();
    viewer->LoadFile(Files().Path(kLargeRows), false);
    TStringGrid* grid = viewer->StringGrid->Grid();
    grid->SetSelection({1, 1, 1, grid->RowCount() - 1});
    for (auto _ : state)
        viewer->ShowSelectionStats();
    state.counters["cells"] = grid->RowCount() - 1;
}
BENCHMARK(SelectionStatsOfAColumn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Generated before any timing starts.
    if (!Files().Ready()) {
        std::fprintf(stderr, "viewer_bench: cannot create the table files\n");
        return 1;
    }
    ::setenv("XDG_CONFIG_HOME", Files().SettingsFolder().c_str(), 1);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // QApplication takes the environment's locale
    YesServices services;
    InstallUiServices(&services);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    InstallUiServices(nullptr);
    return 0;
}
