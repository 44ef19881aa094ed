// Records inside a polygon: a 1,000,000-line CSV (5 columns, points spread over the
// polygon's bounding box) against one 10,000-vertex region. Timed: the inside tests alone
// (indexed, and the plain edge loop on a sample), and the whole "from ASCII" command: load
// the polygon table, read, split, test and write. Files are generated at start into a
// temporary folder and removed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "mapinfo/MITAB.h"
#include "mapinfo/PolygonIndex.h"
#include "tableviewer/tools/InsidePolygon.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kVertices = 10000;
// A five-lobed star with noise covers a little under half of its bounding box.
constexpr int kLobes = 5;
constexpr double kRadius = 5000.0;  // metres
constexpr double kCentreX = 650000.0;
constexpr double kCentreY = 7100000.0;
// The plain loop is timed on this many points and scaled by the reader.
constexpr int kPlainSample = 10000;

// Builds everything once: the noisy star polygon, a one-region MapInfo table holding a copy of it,
// and the points both kept in memory and written as CSV. `ok` is true only if the table and the
// CSV were both fully written.
struct Fixture {
    Fixture() {
        char folder[] = "/tmp/tarvex_inside_bench_XXXXXX";
        // mkdtemp fills in the XXXXXX in place; if it fails, `folder` stays empty, `ok` stays
        // false and the destructor removes nothing.
        if (::mkdtemp(folder) == nullptr)
            return;
        this->folder = folder;
        // A fixed seed gives the same polygon and points on every run, so the figures can be
        // compared.
        std::mt19937 random(20261210);
        std::uniform_real_distribution<double> noise(-0.05, 0.05);
        for (int i = 0; i < kVertices; ++i) {
            const double angle = 2.0 * M_PI * i / kVertices;
            // The radius swings between 0.4 and 1.0 of kRadius, plus noise: at angle 0 it is about
            // 5000 m, and at angle pi/5 it is about 2000 m.
            const double r = kRadius * (0.7 + 0.3 * std::cos(kLobes * angle) + noise(random));
            polygon.AddPoint(static_cast<float>(kCentreX + r * std::cos(angle)),
                             static_cast<float>(kCentreY + r * std::sin(angle)));
        }
        polygon.Close();
        MITAB writer;
        FieldType field;
        field.name = "Name";
        field.type = 1;
        field.width = 10;
        writer.Fields = {field};
        // The writer owns its features, so it gets a copy, and the fixture keeps `polygon` for the
        // timed tests.
        auto copy = std::make_unique<POLYGON>(polygon);
        // This is the value for the table's single Name column.
        copy->Values.Add("star");
        writer.features.push_back(std::move(copy));
        tab = this->folder + "/star.tab";
        ok = writer.WriteTab(tab).ok();

        // The points are drawn uniformly over the polygon's bounding box, so some land outside it.
        const DoubleMinMax& xs = RangeOf(polygon.Extents, POLYGON::ExtentX);
        const DoubleMinMax& ys = RangeOf(polygon.Extents, POLYGON::ExtentY);
        std::uniform_real_distribution<float> rx(static_cast<float>(xs.Min),
                                                 static_cast<float>(xs.Max));
        std::uniform_real_distribution<float> ry(static_cast<float>(ys.Min),
                                                 static_cast<float>(ys.Max));
        std::string text = "Fid,X,Y,Mag,Line\n";
        char line[128];
        for (int i = 0; i < kLines; ++i) {
            const float x = rx(random);
            const float y = ry(random);
            points.emplace_back(x, y);
            // Mag cycles through 50000 to 50996. Line changes every 10,000 records: i = 25000
            // gives L102, so the lines run from L100 to L199.
            std::snprintf(line, sizeof line, "%d,%.2f,%.2f,%.3f,L%d\n", i, x, y, 50000.0 + i % 997,
                          100 + i / 10000);
            // The whole CSV is built in memory and written with one fwrite.
            text += line;
        }
        csv = this->folder + "/points.csv";
        std::FILE* f = std::fopen(csv.c_str(), "wb");
        ok = ok && f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
        if (f)
            ok = std::fclose(f) == 0 && ok;
    }
    ~Fixture() {
        if (!folder.empty()) {
            std::error_code error;
            // The error_code overload keeps a failed removal from throwing out of the destructor.
            std::filesystem::remove_all(folder, error);
        }
    }
    std::string folder;
    std::string tab;
    std::string csv;
    POLYGON polygon;
    std::vector<FPoint> points;
    bool ok = false;
};

Fixture& Files() {
    // A function-local static is built on the first benchmark that asks for it and is removed at
    // exit.
    static Fixture fixture;
    return fixture;
}

void BM_IndexedTests(benchmark::State& state) {
    Fixture& f = Files();
    // The index is built outside the loop, so only Contains is timed.
    const PolygonIndex index(f.polygon);
    std::size_t inside = 0;
    for (auto _ : state) {
        inside = 0;
        for (const FPoint& p : f.points)
            inside += index.Contains(p.x, p.y);
        benchmark::DoNotOptimize(inside);
    }
    // This is the fraction from the last iteration; every iteration tests the same points.
    state.counters["inside_fraction"] = static_cast<double>(inside) / f.points.size();
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(f.points.size()));
}
BENCHMARK(BM_IndexedTests)->Unit(benchmark::kMillisecond);

void BM_PlainTestsSample(benchmark::State& state) {
    Fixture& f = Files();
    for (auto _ : state) {
        std::size_t inside = 0;
        for (int i = 0; i < kPlainSample; ++i)
            inside += f.polygon.Contains(f.points[i].x, f.points[i].y);
        benchmark::DoNotOptimize(inside);
    }
    state.SetItemsProcessed(state.iterations() * kPlainSample);
}
BENCHMARK(BM_PlainTestsSample)->Unit(benchmark::kMillisecond);

void BM_SaveInsidePolygonFromFile(benchmark::State& state) {
    Fixture& f = Files();
    if (!f.ok) {
        state.SkipWithError("fixture files could not be written");
        return;
    }
    const std::string output = f.folder + "/inside.csv";
    for (auto _ : state) {
        // The region table is loaded inside the loop, so reading it is part of the timed command.
        std::vector<PolygonIndex> regions;
        Status status = LoadPolygonRegions(f.tab, regions);
        if (status)
            status = SaveInsidePolygonFromFile(f.csv, SplitRule{}, regions,
                                               InsidePolygonOptions{1, 2, 1}, output);
        if (!status) {
            state.SkipWithError(status.message().c_str());
            return;
        }
    }
    // Items are counted as CSV records, one per line.
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_SaveInsidePolygonFromFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
