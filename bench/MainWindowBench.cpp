// The main window on nine large grids, offscreen: showing them, redrawing them after an
// option change, resizing, the mouse readout over them, and painting a grid fitted and at
// the largest zoom. The engine's own reading and drawing of the nine is the yardstick.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchGrid.h"
#include "grid/GridDataDB.h"
#include "mainwindow/GridPanel.h"
#include "mainwindow/TarvexForm.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"
#include "platform/forms/QtUiServices.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TPanel.h"

namespace {

constexpr int kGrids = 9;
constexpr int kGridSize = 2000;
constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 1000;
constexpr float kNull = -1e32f;

// Nine 2000 x 2000 float32 grids with a null corner, written once.
const std::string& GridFolder() {
    static const std::string folder = [] {
        const std::string path =
            (std::filesystem::temp_directory_path() / "tarvex-mainwindow-bench/").string();
        std::filesystem::create_directories(path);
        for (int g = 0; g < kGrids; ++g)
            WriteBenchGrid(
                path + "grid" + std::to_string(g) + ".grd", kGridSize, 25, 500000, 7000000,
                [g](int c, int r) {
                    return c + r > 3 * kGridSize / 2
                               ? kNull
                               : static_cast<float>(std::sin(c * 0.01 * (g + 1)) * 100 + r * 0.05);
                });
        return path;
    }();
    return folder;
}

// A window showing the nine side by side, reached as a user gets there: the first grid
// opened, then all nine selected in the list. `draws` counts the grids read and drawn.
std::unique_ptr<TTarvexForm> NineGridWindow(int* draws = nullptr) {
    std::unique_ptr<TTarvexForm> form(MakeForm<TTarvexForm>(nullptr, true));
    if (draws)
        form->OnGridDrawn = [draws](GridDataDB&) { ++*draws; };
    form->CheckBoxOneColumn->SetChecked(false);
    form->SetBounds(0, 0, kWindowWidth, kWindowHeight);
    form->Show();
    form->OpenGridFile(GridFolder() + "grid0.grd");
    form->FileListBox1->SelectAll();
    form->FileListBox1Click(form->FileListBox1);
    return form;
}

void EngineDrawsNine(benchmark::State& state) {
    GridFolder();
    for (auto _ : state) {
        for (int g = 0; g < kGrids; ++g) {
            GridDataDB grid(nullptr);
            grid.SetFileName(GridFolder() + "grid" + std::to_string(g) + ".grd");
            benchmark::DoNotOptimize(grid.LoadAndDraw());
        }
    }
}
BENCHMARK(EngineDrawsNine)->Unit(benchmark::kMillisecond);

// The same nine kept until all are drawn, as a window showing them side by side keeps them.
// The loop above hands each grid's memory on to the next; nine held at once take fresh
// memory, which the kernel zeroes on first touch (most of the difference on a VM).
void EngineDrawsNineHeld(benchmark::State& state) {
    GridFolder();
    for (auto _ : state) {
        std::vector<std::unique_ptr<GridDataDB>> grids;
        for (int g = 0; g < kGrids; ++g) {
            grids.push_back(std::make_unique<GridDataDB>(nullptr));
            grids.back()->SetFileName(GridFolder() + "grid" + std::to_string(g) + ".grd");
            benchmark::DoNotOptimize(grids.back()->LoadAndDraw());
        }
        state.PauseTiming();
        grids.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(EngineDrawsNineHeld)->Unit(benchmark::kMillisecond);

void WindowShowsNineToFirstPaint(benchmark::State& state) {
    GridFolder();
    QImage target(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        int draws = 0;
        std::unique_ptr<TTarvexForm> form = NineGridWindow(&draws);
        form->Widget()->render(&target);
        state.PauseTiming();
        form.reset();
        // The engine's yardstick reads each grid once: so must the window.
        if (draws != kGrids)
            state.SkipWithError("the window did not read each grid exactly once");
        state.ResumeTiming();
    }
}
BENCHMARK(WindowShowsNineToFirstPaint)->Unit(benchmark::kMillisecond);

void OptionChangeRedrawsNine(benchmark::State& state) {
    std::unique_ptr<TTarvexForm> form = NineGridWindow();
    bool invert = false;
    for (auto _ : state) {
        invert = !invert;
        form->CheckBoxInverseColour->SetChecked(invert);
    }
}
BENCHMARK(OptionChangeRedrawsNine)->Unit(benchmark::kMillisecond);

void ResizePlacesNine(benchmark::State& state) {
    std::unique_ptr<TTarvexForm> form = NineGridWindow();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        form->SetBounds(0, 0, wide ? kWindowWidth + 200 : kWindowWidth, kWindowHeight);
    }
}
BENCHMARK(ResizePlacesNine)->Unit(benchmark::kMillisecond);

void MouseMoveOverOneOfNine(benchmark::State& state) {
    std::unique_ptr<TTarvexForm> form = NineGridWindow();
    const auto shown = form->DisplayedGrids();
    TImage* image = shown.front().image;
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % std::max(1, image->Width);
        form->ImageMouseMove(image, TShiftState(), x, image->Height / 2);
    }
}
BENCHMARK(MouseMoveOverOneOfNine)->Unit(benchmark::kMicrosecond);

// Painting one grid's panel with its picture fitted (arg 0) or zoomed to the largest size
// the zoom allows (arg 1): the view scales only the part on screen either way.
void PaintGridPanel(benchmark::State& state) {
    std::unique_ptr<TTarvexForm> form = NineGridWindow();
    const auto shown = form->DisplayedGrids();
    GridPanel* panel = shown.front().panel;
    TImage* image = shown.front().image;
    if (state.range(0) == 1) {
        // Thirty-two times the panel, as far as zooming goes.
        constexpr int kLargestZoom = 32;
        image->SetBounds(0, 0, panel->Width() * kLargestZoom, panel->Height() * kLargestZoom);
    }
    QImage target(panel->Width(), panel->Height(), QImage::Format_RGB32);
    for (auto _ : state) {
        panel->Widget()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(PaintGridPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Every grid in fresh memory, as at a window's first display: left to itself the
    // allocator starts keeping freed grids for reuse after the first one, so a figure would
    // depend on what ran before it in this process.
    constexpr int kFreshMemoryFrom = 128 * 1024;  // the allocator's own default threshold
    mallopt(M_MMAP_THRESHOLD, kFreshMemoryFrom);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // QApplication takes the environment's locale
    QtUiServices services;
    InstallUiServices(&services);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    InstallUiServices(nullptr);
    return 0;
}
