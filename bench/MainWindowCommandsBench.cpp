// The main window's commands on large grids, offscreen: a profile drawn across nine grids
// into the multi-profile window, a clip by a region of many vertices beside the engine's
// own clip, and a window shown while the update check waits on a server that never answers.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <curl/curl.h>
#include <QApplication>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchGrid.h"
#include "grid/GridDataDB.h"
#include "grid/VECTOR.h"
#include "mainwindow/MultiProfileForm.h"
#include "mainwindow/TarvexForm.h"
#include "mapinfo/MITAB.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"
#include "platform/forms/QtUiServices.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TMenu.h"

namespace {

constexpr int kGrids = 9;
constexpr int kGridSize = 2000;
constexpr double kCellSize = 25;
constexpr double kXOrigin = 500000;
constexpr double kYOrigin = 7000000;
constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 1000;
constexpr int kRegionVertices = 10000;

std::string Folder() {
    static const std::string folder = [] {
        const std::string path =
            (std::filesystem::temp_directory_path() / "tarvex-commands-bench/").string();
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// Nine 2000 x 2000 grids of 25 m cells, written once.
void WriteGrids() {
    for (int g = 0; g < kGrids; ++g)
        WriteBenchGrid(Folder() + "grid" + std::to_string(g) + ".grd", kGridSize, kCellSize,
                       kXOrigin, kYOrigin, [g](int c, int r) {
                           return static_cast<float>(std::sin(c * 0.01 * (g + 1)) * 100 + r * 0.05);
                       });
}

// One region of 10,000 vertices: a wavy ring over the middle of the grids; an empty path
// when the table cannot be written.
std::string RegionTable() {
    const std::string path = Folder() + "region.tab";
    if (FileExists(path))
        return path;
    auto ring = std::make_unique<POLYGON>();
    const double centreX = kXOrigin + kGridSize * kCellSize / 2;
    const double centreY = kYOrigin + kGridSize * kCellSize / 2;
    for (int i = 0; i < kRegionVertices; ++i) {
        const double angle = 2 * M_PI * i / kRegionVertices;
        const double radius = kGridSize * kCellSize * (0.35 + 0.05 * std::sin(40 * angle));
        ring->AddPoint(static_cast<float>(centreX + radius * std::sin(angle)),
                       static_cast<float>(centreY + radius * std::cos(angle)));
    }
    ring->Close();
    MITAB writer;
    writer.CoordSys = "CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000";
    writer.features.push_back(std::move(ring));
    return writer.WriteTab(path) ? path : std::string();
}

std::unique_ptr<TTarvexForm> Window(const std::vector<std::string>& names) {
    std::unique_ptr<TTarvexForm> form(MakeForm<TTarvexForm>(nullptr, true));
    form->CheckBoxOneColumn->SetChecked(false);
    form->CheckBoxIPAutoLoad->SetChecked(false);
    form->UseAutoClipNames1->SetChecked(false);
    form->SetBounds(0, 0, kWindowWidth, kWindowHeight);
    form->Show();
    form->OpenGridFile(Folder() + "grid0.grd");
    form->FileListBox1->ClearSelection();
    for (const std::string& name : names)
        form->FileListBox1->SetSelected(form->FileListBox1->Items()->IndexOf(name), true);
    form->ApplyOptions = true;
    form->ShowSelectedGrids(false);
    return form;
}

void DrawProfileAcrossNine(benchmark::State& state) {
    WriteGrids();
    std::vector<std::string> names;
    for (int g = 0; g < kGrids; ++g)
        names.push_back("grid" + std::to_string(g) + ".grd");
    std::unique_ptr<TTarvexForm> form = Window(names);
    form->DrawProfile1->SetChecked(true);
    form->MenuDrawProfileClick(form->DrawProfile1);
    // 2,000 cells long, corner to corner across the middle.
    const double half = kGridSize * kCellSize / (2 * std::sqrt(2.0));
    const double middleX = kXOrigin + kGridSize * kCellSize / 2;
    const double middleY = kYOrigin + kGridSize * kCellSize / 2;
    form->ProfileLine = std::make_unique<VECTOR>();
    form->ProfileLine->Set(middleX - half, middleY - half, middleX + half, middleY + half);
    // The first redraw after the load fills the histogram charts of the last grid once; a
    // user draws profiles on a settled window.
    form->UpdateProfiles();
    for (auto _ : state)
        form->UpdateProfiles();
    state.counters["charts"] = static_cast<double>(form->ProfileWindow->Charts().size());
}
BENCHMARK(DrawProfileAcrossNine)->Unit(benchmark::kMillisecond);

// The engine's clip and save of one grid by the region: the yardstick of the window's Clip.
void EngineClipsOne(benchmark::State& state) {
    WriteGrids();
    const std::string table = RegionTable();
    if (table.empty()) {
        state.SkipWithError("the region table could not be written");
        return;
    }
    GridDataDB grid(Folder() + "grid0.grd", true);
    const std::string out = Folder() + "engine_CLIP.grd";
    for (auto _ : state) {
        grid.ClipWithOverlay(table, true);
        grid.SaveGrid(out, false, false);
    }
}
BENCHMARK(EngineClipsOne)->Unit(benchmark::kMillisecond);

void WindowClipsOne(benchmark::State& state) {
    WriteGrids();
    const std::string table = RegionTable();
    if (table.empty()) {
        state.SkipWithError("the region table could not be written");
        return;
    }
    std::unique_ptr<TTarvexForm> form = Window({"grid0.grd"});
    form->OverlayFileName = table;
    const std::string out = Folder() + "grid0_CLIP.grd";
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(out.c_str());  // no overwrite question
        state.ResumeTiming();
        form->Clip1Click(form->Clip1);
    }
}
BENCHMARK(WindowClipsOne)->Unit(benchmark::kMillisecond);

// Showing a window whose update check goes to a server that accepts and never answers
// (arg 1) or to no server at all (arg 0).
void ShowWithUpdateCheck(benchmark::State& state) {
    WriteGrids();
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 64);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    if (state.range(0) == 1)
        ::setenv("TARVEX_UPDATE_URL", url.c_str(), 1);
    else
        ::unsetenv("TARVEX_UPDATE_URL");
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TTarvexForm> form(MakeForm<TTarvexForm>(nullptr, true));
        state.ResumeTiming();
        form->Show();
        state.PauseTiming();
        form.reset();  // cancels the check
        state.ResumeTiming();
    }
    ::unsetenv("TARVEX_UPDATE_URL");
    ::close(listener);
}
BENCHMARK(ShowWithUpdateCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The settings of a run of its own: the window reads and writes its options.
    const std::string settings = Folder() + "settings";
    std::filesystem::create_directories(settings);
    ::setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // QApplication takes the environment's locale
    QtUiServices services;
    InstallUiServices(&services);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    InstallUiServices(nullptr);
    curl_global_cleanup();
    return 0;
}
