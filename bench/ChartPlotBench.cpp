// The table viewer's plots at the sizes users meet: a scatter of 1,000,000 rows coloured by
// value with the rainbow table, its redraw after a zoom, and a line plot of 20 columns of
// 100,000 rows, each timed from the table grid's cells to a PNG file, and also split into
// fill (cells to points), draw (points to pixels) and encode (pixels to PNG).
//
// The tables are written as CSV at start (untimed) into a temporary folder, or into
// TARVEX_CHART_BENCH_DIR when it is set (kept there, so that charts_vs_matplotlib.sh can
// time the peer on the same files), and loaded into tables and grids before any timing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "foundation/FileGrid.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/graphics/TStringGrid.h"
#include "tableviewer/tools/LinePlot.h"
#include "tableviewer/tools/XYPlot.h"

namespace {

constexpr int kScatterRows = 1000000;
constexpr int kLineRows = 100000;
constexpr int kLineColumns = 20;
constexpr int kWidth = 1000;
constexpr int kHeight = 700;
// Half-extent of the squares: 9 pixels across.
constexpr int kSymbolSize = 4;
constexpr int kLinePenWidth = 3;
// Eastings and northings over a 10 km square.
constexpr double kSquareMetres = 10000.0;

// Folder of the CSV and PNG files. main sets it before any benchmark runs, and Encode writes into
// it.
std::string g_folder;

// Appends value in fixed notation with the given number of decimals, without going through the
// locale. For example, 500123.456 with 2 decimals appends 500123.46.
void Append(std::string& line, double value, int decimals) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    line.append(buffer, result.ptr);
}

// Writes a header and kScatterRows rows of x,y,v, each ended by CRLF. An existing file is kept as
// it is so later runs reuse it. False means the file could not be opened or closed.
bool WriteScatter(const std::string& path) {
    if (std::filesystem::exists(path))
        return true;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fputs("x,y,v\r\n", f);
    // The fixed seed makes every run write the same values.
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> place(0.0, kSquareMetres);
    std::normal_distribution<double> value(50.0, 15.0);
    std::string line;
    for (int r = 0; r < kScatterRows; ++r) {
        line.clear();
        // Points fall uniformly in the 10 km square whose corner is (500000, 7000000). v is normal
        // around 50 with a spread of 15.
        const double x = 500000.0 + place(random);
        const double y = 7000000.0 + place(random);
        Append(line, x, 2);
        line += ',';
        Append(line, y, 2);
        line += ',';
        Append(line, value(random), 1);
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), f);
    }
    return std::fclose(f) == 0;
}

// Writes the header x,y0..y19, then kLineRows rows. x goes up by 0.5 a row, and each y column is
// its own random walk of unit normal steps. Each column is raised by 100 times its index so the
// lines lie apart; for example, y3 wanders around 300.
bool WriteLines(const std::string& path) {
    if (std::filesystem::exists(path))
        return true;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::string line = "x";
    for (int c = 0; c < kLineColumns; ++c)
        line += ",y" + std::to_string(c);
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), f);
    std::mt19937 random(7);
    std::normal_distribution<double> step(0.0, 1.0);
    std::vector<double> walk(kLineColumns, 0.0);
    for (int r = 0; r < kLineRows; ++r) {
        line.clear();
        Append(line, r * 0.5, 1);
        for (int c = 0; c < kLineColumns; ++c) {
            walk[static_cast<std::size_t>(c)] += step(random);
            line += ',';
            Append(line, walk[static_cast<std::size_t>(c)] + 100.0 * c, 2);
        }
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), f);
    }
    return std::fclose(f) == 0;
}

// A loaded table and its grid, as the viewer holds them.
struct Loaded {
    std::unique_ptr<FileGrid> table;
    std::unique_ptr<TStringGrid> grid;
};
Loaded g_scatter;
Loaded g_lines;

Loaded Load(const std::string& path) {
    // Loads the CSV into a FileGrid and copies it into a TStringGrid: the pair that PlotXY and
    // PlotLines read from.
    Loaded loaded{std::make_unique<FileGrid>(path), std::make_unique<TStringGrid>()};
    loaded.table->ToStringGrid(*loaded.grid);
    return loaded;
}

const TStringGrid& ScatterGrid() {
    return *g_scatter.grid;
}

const TStringGrid& LineGrid() {
    return *g_lines.grid;
}

XYPlotOptions ScatterOptions() {
    XYPlotOptions o;
    o.xColumn = 0;
    o.yColumn = 1;
    o.colourColumn = 2;
    o.xName = "x";
    o.yName = "y";
    o.colourName = "v";
    o.rainbow = true;
    o.symbolWidth = kSymbolSize;
    o.symbolHeight = kSymbolSize;
    return o;
}

// One scatter plot set up as the viewer sets it: a 1000 x 700 chart with no legend and one point
// series whose symbols have no outline pen.
struct Scatter {
    TChart chart;
    TChartSeries* series = nullptr;
    // Handed to PlotXY as a DistinctCache. Each Scatter starts with no list and column -1, so
    // every iteration's Fill begins from the same state.
    std::unique_ptr<TStringList> distinct;
    int distinctColumn = -1;

    Scatter() {
        chart.Width = kWidth;
        chart.Height = kHeight;
        chart.Legend.Visible = false;
        series = chart.AddNewSeries<TPointSeries>();
        series->Pointer.Pen.Visible = false;
    }
    void Fill() {
        // Plots columns 0 and 1 as x and y, coloured by column 2, from the shared scatter grid,
        // with the table passed alongside.
        PlotXY(ScatterOptions(), ScatterGrid(), g_scatter.table.get(), chart, *series,
               DistinctCache{distinct, distinctColumn});
    }
};

// Column 0 is x. Grid columns 1 to 20 become items named y0 to y19, matching the header that
// WriteLines writes.
LinePlotOptions LineOptions() {
    LinePlotOptions o;
    o.xColumn = 0;
    o.xName = "x";
    for (int c = 1; c <= kLineColumns; ++c)
        o.yItems.push_back(LinePlotItem{c, "y" + std::to_string(c - 1)});
    o.rainbow = true;
    o.fileName = "lines.csv";
    return o;
}

struct Lines {
    TChart chart;
    Lines() {
        chart.Width = kWidth;
        chart.Height = kHeight;
    }
    void Fill() {
        // The pen width is set after PlotLines, because the series exist only once it has made
        // them.
        PlotLines(LineOptions(), LineGrid(), FileGrid::kCellNull, chart);
        for (int s = 0; s < chart.SeriesCount(); ++s)
            chart.Series(s)->LinePen.Width = kLinePenWidth;
    }
};

// Saves the image as PNG under g_folder, writing over the same file name at each call.
void Encode(const QImage& image, const std::string& name) {
    image.save(QString::fromStdString(g_folder + "/" + name), "PNG");
}

// The whole path is timed in each iteration: a new chart, the fill from the grid, the render and
// the PNG write.
void XYScatterToPng(benchmark::State& state) {
    for (auto _ : state) {
        Scatter plot;
        plot.Fill();
        Encode(plot.chart.RenderImage(), "scatter.png");
    }
}
// UseRealTime reports wall-clock time rather than the CPU time of the calling thread.
BENCHMARK(XYScatterToPng)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only the fill is timed. The point count is read so the fill cannot be dropped.
void XYScatterFill(benchmark::State& state) {
    for (auto _ : state) {
        Scatter plot;
        plot.Fill();
        benchmark::DoNotOptimize(plot.series->Count());
    }
}
BENCHMARK(XYScatterFill)->Unit(benchmark::kMillisecond)->UseRealTime();

// The chart is filled once before the loop, so only RenderImage is timed.
void XYScatterDraw(benchmark::State& state) {
    Scatter plot;
    plot.Fill();
    for (auto _ : state)
        benchmark::DoNotOptimize(plot.chart.RenderImage());
}
BENCHMARK(XYScatterDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The chart is rendered once; each iteration times only the PNG encoding and the write.
void XYScatterEncode(benchmark::State& state) {
    Scatter plot;
    plot.Fill();
    const QImage image = plot.chart.RenderImage();
    for (auto _ : state)
        Encode(image, "scatter.png");
}
BENCHMARK(XYScatterEncode)->Unit(benchmark::kMillisecond)->UseRealTime();

// The redraw after a zoom to the central quarter of the plot.
void XYScatterZoomRedraw(benchmark::State& state) {
    Scatter plot;
    plot.Fill();
    // For a ChartRect of 800 x 600 at (100, 50), the zoom rectangle is (300, 200)-(700, 500). That
    // is the middle half of each side, a quarter of the area.
    const TRect area = plot.chart.ChartRect();
    const TRect quarter{area.Left + area.Width() / 4, area.Top + area.Height() / 4,
                        area.Right - area.Width() / 4, area.Bottom - area.Height() / 4};
    for (auto _ : state) {
        // UndoZoom runs with timing paused, so each timed zoom starts from the full view rather
        // than from the previous zoom.
        state.PauseTiming();
        plot.chart.UndoZoom();
        state.ResumeTiming();
        plot.chart.ZoomRect(quarter);
        benchmark::DoNotOptimize(plot.chart.RenderImage());
    }
}
BENCHMARK(XYScatterZoomRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// Same as XYScatterToPng but for the 20-line plot; every iteration builds, fills, renders and
// saves a new chart.
void LinePlotToPng(benchmark::State& state) {
    for (auto _ : state) {
        Lines plot;
        plot.Fill();
        Encode(plot.chart.RenderImage(), "lines.png");
    }
}
BENCHMARK(LinePlotToPng)->Unit(benchmark::kMillisecond)->UseRealTime();

void LinePlotFill(benchmark::State& state) {
    for (auto _ : state) {
        Lines plot;
        plot.Fill();
        benchmark::DoNotOptimize(plot.chart.SeriesCount());
    }
}
BENCHMARK(LinePlotFill)->Unit(benchmark::kMillisecond)->UseRealTime();

void LinePlotDraw(benchmark::State& state) {
    Lines plot;
    plot.Fill();
    for (auto _ : state)
        benchmark::DoNotOptimize(plot.chart.RenderImage());
}
BENCHMARK(LinePlotDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void LinePlotEncode(benchmark::State& state) {
    Lines plot;
    plot.Fill();
    const QImage image = plot.chart.RenderImage();
    for (auto _ : state)
        Encode(image, "lines.png");
}
BENCHMARK(LinePlotEncode)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);  // fonts for the layout
    // A set, non-empty TARVEX_CHART_BENCH_DIR is used and kept. Otherwise a fresh /tmp folder is
    // made, and its path in made is removed after the run.
    const char* kept = std::getenv("TARVEX_CHART_BENCH_DIR");
    std::string made;
    if (kept && *kept) {
        g_folder = kept;
        std::filesystem::create_directories(g_folder);
    } else {
        char pattern[] = "/tmp/tarvex_chart_bench_XXXXXX";
        if (!mkdtemp(pattern))
            return 1;
        g_folder = made = pattern;
    }
    // Both CSV files exist before anything is loaded. A file already in a kept folder is reused
    // rather than rewritten.
    if (!WriteScatter(g_folder + "/scatter.csv") || !WriteLines(g_folder + "/lines.csv"))
        return 1;
    // The tables are loaded once here, and every benchmark reads these same grids.
    g_scatter = Load(g_folder + "/scatter.csv");
    g_lines = Load(g_folder + "/lines.csv");
    // The viewer's colour statistics come from the table's cache, made once per column.
    g_scatter.table->CalculateStats(2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!made.empty())
        std::filesystem::remove_all(made);
    return 0;
}
