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
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "foundation/FileGrid.h"
#include "foundation/MinMax.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "tableviewer/tools/LasPlots.h"
#include "tableviewer/tools/ProfileHitIndex.h"
#include "tableviewer/tools/TEM_PlotHelper.h"
#include "tableviewer/tools/TemProfile.h"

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

// The decay curve under the mouse on a large TEM profile: 20 channels of 20,000 stations
// on a 1000 x 600 chart.
namespace {

constexpr int kChannels = 20;
constexpr int kStations = 20000;
constexpr int kChartWidth = 1000;
constexpr int kChartHeight = 600;
constexpr double kStationStep = 10.0;
// The mouse moves this many pixels between two events.
constexpr int kMouseStep = 7;

// A profile as the page plots it: channels decaying by gate, varying along the line with
// noise, passed through the symmetric-log scale; one gate time per channel.
struct Profile {
    TChart chart;
    TEM_PlotHelper scale;
    MinMax range;
    TemGates gates;
    TemPointRows rows;

    Profile() {
        chart.Width = kChartWidth;
        chart.Height = kChartHeight;
        chart.Legend.CheckBoxes = true;
        scale.SetThreshold(false, "1");
        std::mt19937 random(7);
        std::normal_distribution<double> noise(0.0, 0.05);
        gates.firstChannelColumn = 1;
        for (int c = 0; c < kChannels; ++c) {
            gates.centres.push_back(0.01f * static_cast<float>(1 << (c / 2)));
            auto* series = chart.AddNewSeries<TLineSeries>();
            series->Tag = c + 1;
            series->Reserve(kStations);
            rows.emplace_back(kStations);
            std::iota(rows.back().begin(), rows.back().end(), 0);
            for (int s = 0; s < kStations; ++s) {
                const double value = 1000.0 * std::exp(-0.5 * c) *
                                         (1.0 + 0.5 * std::sin(s / 700.0) + noise(random)) -
                                     20.0;
                range.Add(static_cast<float>(value));
                series->AddXY(s * kStationStep, scale.Scale(value));
            }
        }
    }
};

}  // namespace

// One mouse move over the profile: the check that the chart is as indexed, the search for
// the point under the mouse and the decay curve rebuilt.
static void BM_TemDecayUnderMouse(benchmark::State& state) {
    Profile profile;
    const ProfileHitIndex index(profile.chart);
    const TRect plot = index.PlotRect();
    TChart decay;
    int x = plot.Left;
    for (auto _ : state) {
        if (!index.Matches(profile.chart)) {
            state.SkipWithError("the index no longer matches the chart");
            break;
        }
        PlotTemDecay(profile.chart, index.HitUnder(x), profile.rows, profile.gates, profile.scale,
                     true, profile.range, decay);
        benchmark::DoNotOptimize(decay.Series(0)->Count());
        x = x + kMouseStep > plot.Right ? plot.Left : x + kMouseStep;
    }
}
BENCHMARK(BM_TemDecayUnderMouse)->Unit(benchmark::kMicrosecond);

// The first move after a plot, a resize or a zoom: the points sorted into pixel columns.
static void BM_TemHitIndexBuild(benchmark::State& state) {
    Profile profile;
    for (auto _ : state) {
        const ProfileHitIndex index(profile.chart);
        benchmark::DoNotOptimize(index.PlotRect());
    }
}
BENCHMARK(BM_TemHitIndexBuild)->Unit(benchmark::kMillisecond);

// For comparison: the search as every series asked at every pixel, which the index
// replaces (a few moves only).
static void BM_TemDecayUnderMouseByFullScan(benchmark::State& state) {
    Profile profile;
    const TRect plot = profile.chart.Layout().PlotRect;
    int x = plot.Left;
    for (auto _ : state) {
        int found = -1;
        for (int px = x; px < x + ProfileHitIndex::kColumns && found < 0; ++px) {
            for (int s = kChannels - 1; s >= 0 && found < 0; --s) {
                for (int py = plot.Bottom; py > plot.Top && found < 0; --py)
                    found = profile.chart.Series(s)->Clicked(px, py);
            }
        }
        benchmark::DoNotOptimize(found);
        x = x + kMouseStep > plot.Right ? plot.Left : x + kMouseStep;
    }
}
BENCHMARK(BM_TemDecayUnderMouseByFullScan)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);  // fonts for the chart layout
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
