// The well-log pages' hot paths. Each benchmark makes its own data on first use (untimed),
// so that the program's main stays the same for all of them.
//
// LAS replot on a resize: ten logs of 100,000 depth steps read from the table's cells, a
// running mean of 5 rows, one chart per log side by side in a 1600 x 900 panel, filled and
// drawn.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/FileGrid.h"
#include "platform/chart/TChart.h"
#include "tableviewer/tools/LasPlots.h"

namespace {

constexpr int kLasSteps = 100000;
constexpr int kLasLogs = 10;
constexpr int kLasFilter = 5;
constexpr int kPanelWidth = 1600;
constexpr int kPanelHeight = 900;
constexpr double kDepthStep = 0.1;

// A temporary folder for generated files, removed at exit.
class BenchFolder {
  public:
    BenchFolder() {
        char pattern[] = "/tmp/tarvex_temlas_bench_XXXXXX";
        if (mkdtemp(pattern))
            m_path = pattern;
    }
    ~BenchFolder() {
        if (!m_path.empty())
            std::filesystem::remove_all(m_path);
    }
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

const std::string& Folder() {
    static BenchFolder folder;
    return folder.Path();
}

void Append(std::string& line, double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    line.append(buffer, result.ptr);
}

// Depth and ten random-walk logs, as a LAS table holds them.
const FileGrid& LasTable() {
    static std::unique_ptr<FileGrid> table = [] {
        const std::string path = Folder() + "/logs.csv";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f) {
            std::string line = "DEPT";
            for (int k = 1; k <= kLasLogs; ++k)
                line += ",LOG" + std::to_string(k);
            line += "\r\n";
            std::fwrite(line.data(), 1, line.size(), f);
            std::mt19937 random(7);
            std::normal_distribution<double> step(0.0, 1.0);
            double values[kLasLogs] = {};
            for (int r = 0; r < kLasSteps; ++r) {
                line.clear();
                Append(line, 1000.0 + kDepthStep * r);
                for (double& v : values) {
                    v += step(random);
                    line += ',';
                    Append(line, 100.0 + v);
                }
                line += "\r\n";
                std::fwrite(line.data(), 1, line.size(), f);
            }
            std::fclose(f);
        }
        return std::make_unique<FileGrid>(path);
    }();
    return *table;
}

LasPlotOptions ReplotOptions() {
    LasPlotOptions options;
    for (int k = 1; k <= kLasLogs; ++k)
        options.logs.push_back(LasLog{k, "LOG" + std::to_string(k)});
    options.filterWidth = kLasFilter;
    options.panelWidth = kPanelWidth;
    options.panelHeight = kPanelHeight;
    return options;
}

void DrawSideBySide(const std::vector<std::unique_ptr<TChart>>& charts, QImage& panel) {
    QPainter painter(&panel);
    int left = 0;
    for (const auto& chart : charts) {
        painter.save();
        painter.translate(left, 0);
        chart->Draw(painter, chart->Width, chart->Height);
        painter.restore();
        left += chart->Width;
    }
}

void LasReplot(benchmark::State& state) {
    const FileGrid& table = LasTable();
    const LasPlotOptions options = ReplotOptions();
    QImage panel(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        DrawSideBySide(PlotLasLogs(table, options), panel);
        benchmark::DoNotOptimize(panel.constBits());
    }
    state.counters["points"] = static_cast<double>(kLasLogs) * kLasSteps;
}
BENCHMARK(LasReplot)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same split into its two halves: cells to chart points, and points to pixels.
void LasReplotFill(benchmark::State& state) {
    const FileGrid& table = LasTable();
    const LasPlotOptions options = ReplotOptions();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlotLasLogs(table, options));
}
BENCHMARK(LasReplotFill)->Unit(benchmark::kMillisecond)->UseRealTime();

void LasReplotDraw(benchmark::State& state) {
    const auto charts = PlotLasLogs(LasTable(), ReplotOptions());
    QImage panel(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        DrawSideBySide(charts, panel);
        benchmark::DoNotOptimize(panel.constBits());
    }
}
BENCHMARK(LasReplotDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);  // fonts for the chart layout
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
