// The TEM and LAS charts' hot paths: the decay curve under the mouse on a large TEM profile.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "foundation/MinMax.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "tableviewer/TEM_PlotHelper.h"
#include "tableviewer/tools/ProfileHitIndex.h"
#include "tableviewer/tools/TemProfile.h"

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
        const int point = index.PointUnder(x);
        PlotTemDecay(profile.chart, point, profile.gates, profile.scale, true, profile.range,
                     decay);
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
BENCHMARK_MAIN();
