// Filling a chart series the way tables are plotted (one point per row) and reading the
// axis ranges that follow from it.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "platform/chart/TChart.h"

namespace {

constexpr int kPoints = 100000;

// Each iteration builds a new chart, adds 100,000 points and reads both axes' ranges. The sum
// given to DoNotOptimize keeps the range reads from being dropped.
void AddPointsAndReadRanges(benchmark::State& state) {
    for (auto _ : state) {
        TChart chart;
        TPointSeries* series = chart.AddNewSeries<TPointSeries>();
        for (int i = 0; i < kPoints; ++i)
            series->AddXY(500000.0 + i * 0.5, 7000000.0 - (i % 977) * 3.0, "", clRed);
        benchmark::DoNotOptimize(chart.LeftAxis.Minimum() + chart.LeftAxis.Maximum() +
                                 chart.BottomAxis.Minimum() + chart.BottomAxis.Maximum());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(AddPointsAndReadRanges)->Unit(benchmark::kMillisecond);

// The series is filled once before the loop, so only Layout is timed here.
void LayoutOfAFullChart(benchmark::State& state) {
    TChart chart;
    TPointSeries* series = chart.AddNewSeries<TPointSeries>();
    for (int i = 0; i < kPoints; ++i)
        series->AddXY(i, i % 977);
    for (auto _ : state)
        benchmark::DoNotOptimize(chart.Layout().PlotRect);
}
BENCHMARK(LayoutOfAFullChart)->Unit(benchmark::kMicrosecond);

// The points are added outside the loop, so each iteration times only the 800 x 600 render.
void RenderAFullChart(benchmark::State& state) {
    TChart chart;
    TPointSeries* series = chart.AddNewSeries<TPointSeries>();
    for (int i = 0; i < kPoints; ++i)
        series->AddXY(i, i % 977);
    for (auto _ : state)
        benchmark::DoNotOptimize(chart.RenderImage(800, 600));
}
BENCHMARK(RenderAFullChart)->Unit(benchmark::kMillisecond);

}  // namespace

// QT_QPA_PLATFORM is set before the QGuiApplication is built, so Qt runs without a display.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);  // fonts for the layout
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
