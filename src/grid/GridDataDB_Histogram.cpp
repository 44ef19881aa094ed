// Histogram equalisation, the counting pass and the histogram outputs of a grid.
//
// Equalisation spreads the colours of a table evenly over the values that occur: each of
// 4096 bins gets a level proportional to the share of sampled values below it, so the
// picture's colours follow the cumulative distribution of the cells rather than their
// range.

#include <algorithm>
#include <array>
#include <cstdint>

#include "foundation/PrintfC.h"
#include "grid/GridDataDB.h"
#include "grid/HistogramBins.h"
#include "grid/HistogramCharts.h"
#include "grid/ValueRange.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/TextCase.h"
#include "platform/core/TextLines.h"
#include "platform/core/Truncation.h"
#include "platform/graphics/TBitmap.h"

namespace {

constexpr int kBins = GridHistogram::Bins;
constexpr int kTopBin = kBins - 1;
// A side of at most this many samples per pass: larger grids are sampled with a step.
constexpr int kMaxSampleSpan = 512;
constexpr int kMaxPasses = 3;
constexpr int kMaxClips = 3;
// The tails are searched from the second bin and the last but one.
constexpr int kLowSearchStart = 2;
constexpr int kLowestNarrowedBin = 3;
// Clipped bounds are widened to at least this many bins; a pass whose bounds lie this far
// apart is accepted.
constexpr int kMinBinSpread = 1024;
constexpr int kAcceptedBinSpread = 2000;
// The cumulative counts are scaled to about this total, so that a count times 4095 stays
// within 32-bit integers.
constexpr float kCumulativeScale = 32000.0f;
constexpr int kPercent = 100;

// The histogram picture: a chart of this size with the statistics printed at its right.
constexpr int kImageWidth = 1000;
constexpr int kImageHeight = 600;
constexpr int kImageBorder = 5;
constexpr int kCountPenWidth = 2;
constexpr int kMarkerPenWidth = 3;
constexpr double kMarkerHeadroom = 10;  // marker bars stand this far above the tallest count
constexpr int kStatsLeft = 820;
constexpr int kStatsTop = 30;
constexpr int kStatsLineStep = 14;
const char* const kStatsFont = "Courier New";

// The least step s with (cells - 1) div s <= kMaxSampleSpan.
int SampleStep(int cells) {
    return (cells - 1) / (kMaxSampleSpan + 1) + 1;
}

// The cells an equalisation counts: every columnStep-th cell of every rowStep-th row.
struct Samples {
    const GridDataDB& grid;
    int columnStep;
    int rowStep;

    template <class Visit>
    void ForEachValid(Visit visit) const {
        const int n = grid.Header.cellsPerLine;
        const int m = grid.Header.NoLines;
        for (int r = 0; r < m && grid.CellsLoaded; r += rowStep)
            for (int c = 0; c < n; c += columnStep) {
                const float v = grid.Value(c, r);
                if (grid.IsValidCell(v))
                    visit(v);
            }
    }
};

// The range equalised: the histogram's own, else the display range (whose tails are then clipped),
// else the range the read found. False when it holds a single value.
bool ChooseEqualisedRange(GridHistogram& h, const GridDataDB& grid, bool& fromDisplay) {
    fromDisplay = false;
    if (h.HistMinVal > h.HistMaxVal) {
        h.HistMinVal = grid.DispMinVal;
        h.HistMaxVal = grid.DispMaxVal;
        fromDisplay = true;
    }
    if (h.HistMinVal > h.HistMaxVal &&
        IsUsableRange(grid.Header.ReadMinVal, grid.Header.ReadMaxVal)) {
        h.HistMinVal = grid.Header.ReadMinVal;
        h.HistMaxVal = grid.Header.ReadMaxVal;
    }
    return h.HistMinVal != h.HistMaxVal;
}

// The sampled cells' own range, for a refinement that collapsed the range.
void TakeSampledRange(GridHistogram& h, const Samples& samples) {
    h.HistMinVal = UnsetMin<>;
    h.HistMaxVal = UnsetMax<>;
    samples.ForEachValid([&h](float v) {
        h.HistMinVal = std::min(h.HistMinVal, v);
        h.HistMaxVal = std::max(h.HistMaxVal, v);
    });
}

// Counts the samples within lo..hi into bins 1..kTopBin of `counts`; answers how many.
std::int64_t CountSamples(const Samples& samples, float lo, float hi, float w,
                          std::array<int, kBins>& counts) {
    std::int64_t total = 0;
    samples.ForEachValid([&](float v) {
        if (v < lo || v > hi)
            return;
        const int bin = std::min(TruncateToInt((v - lo) / w), kTopBin - 1) + 1;
        ++counts[static_cast<std::size_t>(bin)];
        ++total;
    });
    return total;
}

// The bins low..high that leave out clipFraction percent of the samples at each tail, widened to at
// least kMinBinSpread bins. Unchanged when the share rounds to no sample.
void ClipTails(const std::array<int, kBins>& counts, std::int64_t total, float clipFraction,
               int& low, int& high) {
    const int clip = TruncateToInt(static_cast<double>(total / kPercent) * clipFraction);
    if (clip <= 0)
        return;
    std::int64_t sum = counts[1] + counts[kLowSearchStart];
    low = kLowSearchStart;
    while (sum < clip && low < kTopBin)
        sum += counts[static_cast<std::size_t>(++low)];
    sum = counts[kTopBin] + counts[kTopBin - 1];
    high = kTopBin - 1;
    while (sum < clip && high > 1)
        sum += counts[static_cast<std::size_t>(--high)];
    while (high - low < kMinBinSpread) {
        low = std::max(low - 1, kLowestNarrowedBin);
        high = std::min(high + 1, kTopBin);
    }
}

// The levels from the counts (held in LevelTable): each bin's level is its share of the cumulative
// count, scaled to 1..kBins.
void BuildLevels(GridHistogram& h, std::int64_t total) {
    const auto& counts = h.LevelTable;
    const float scale =
        total > kCumulativeScale ? kCumulativeScale / static_cast<float>(total) : 1.0f;
    auto& cumulative = h.CumulativeTable;
    cumulative[1] = TruncateToInt(static_cast<float>(counts[1]) * scale);
    for (int i = 2; i < kBins; ++i)
        cumulative[static_cast<std::size_t>(i)] =
            TruncateToInt(static_cast<float>(counts[static_cast<std::size_t>(i)]) * scale +
                          static_cast<float>(cumulative[static_cast<std::size_t>(i - 1)]));
    const std::int64_t top = cumulative[kTopBin];
    if (top <= 0)
        return;
    for (int i = 1; i < kBins; ++i) {
        const auto level = static_cast<int>(
            std::int64_t{cumulative[static_cast<std::size_t>(i)]} * kTopBin / top + 1);
        cumulative[static_cast<std::size_t>(i)] = level;
        h.LevelTable[static_cast<std::size_t>(i)] = level;
    }
}

}  // namespace

void GridDataDB::EqualiseHistogram(float clipFraction) {
    const int n = Header.cellsPerLine;
    const int m = Header.NoLines;
    // The levels a redraw paints from change here.
    m_drawnLevels.reset();
    if (n <= 1 || m <= 1)
        return;
    const Samples samples{*this, SampleStep(n), SampleStep(m)};
    GridHistogram& h = Histogram;
    bool fromDisplay = false;
    if (!ChooseEqualisedRange(h, *this, fromDisplay))
        return;

    auto& counts = h.LevelTable;  // holds counts until the levels are built
    float lo = h.HistMinVal;
    float hi = h.HistMaxVal;
    int low = 1;
    int high = kTopBin;
    int clips = 0;
    std::int64_t total = 0;
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
        float w = (hi - lo) / kBins;
        h.Clear();
        if (h.HistMinVal == h.HistMaxVal) {
            TakeSampledRange(h, samples);
            Header.ReadMinVal = h.HistMinVal;
            Header.ReadMaxVal = h.HistMaxVal;
            lo = h.HistMinVal;
            hi = h.HistMaxVal;
            w = (hi - lo) / kBins;
        }
        total = CountSamples(samples, lo, hi, w, counts);
        if (fromDisplay && clips < kMaxClips) {
            ++clips;
            ClipTails(counts, total, clipFraction, low, high);
        }
        // The last pass is kept even when not accepted, so that the levels always belong
        // to the range they were counted over.
        if (high - low >= kAcceptedBinSpread || pass == kMaxPasses)
            break;
        const float narrowedLo = h.HistMinVal + static_cast<float>(low - 1) * w;
        const float narrowedHi = h.HistMinVal + static_cast<float>(high - 1) * w;
        h.HistMinVal = lo = narrowedLo;
        h.HistMaxVal = hi = narrowedHi;
        ++clips;
    }
    if (total > 0)
        BuildLevels(h, total);
}

GridDataDB::CountingRange GridDataDB::PrepareCounting(bool inverse, bool histogramRange) {
    // The colour table and the counts a redraw paints from are taken over here.
    m_drawnLevels.reset();
    Stats->SetOwnNull(NullVal);
    LoadColourTable(inverse);
    const float lo = histogramRange ? Histogram.HistMinVal : DispMinVal;
    const float hi = histogramRange ? Histogram.HistMaxVal : DispMaxVal;
    Colours.SetRange(lo, hi);
    if (SetLimits)
        Colours.SetRange(DispMinVal, DispMaxVal);
    Histogram.ClearCounts();
    return {lo, HistogramBinWidth(lo, hi)};
}

void GridDataDB::CountHistogram(bool inverse, bool useHistogramRange) {
    const CountingRange range = PrepareCounting(inverse, Histogram.Equalise || useHistogramRange);
    if (!CellsLoaded)
        return;
    const std::int64_t count = CellCount();
    for (std::int64_t i = 0; i < count; ++i) {
        const float v = Cells[i];
        if (!IsValidCell(v))
            continue;
        const int bin = HistogramBin(v, range.bottom, range.binWidth);
        if (bin >= 0 && bin < kBins)
            ++Histogram.CountTable[static_cast<std::size_t>(bin)];
    }
}

bool GridDataDB::SaveHistogramText(const std::string& name) {
    std::string path = name.empty() ? FileName : name;
    if (!EndsWithIgnoreCase(path, ".txt"))
        path += "_histogram..xyz";
    // A name given as it stands is the caller's; one made beside the grid is the program's.
    const NameOrigin origin = path == name ? NameOrigin::User : NameOrigin::Program;
    std::string text = "Index,Value,Count,Cumilative,Value";
    text += kCrLf;
    const float span = CalcMaxVal - CalcMinVal;
    for (int i = 0; i < kBins; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float value = CalcMinVal + static_cast<float>(i) * span / kBins;
        text +=
            PrintfC("%04i,%04i,%06i,%06i,%f", i, Histogram.LevelTable[k], Histogram.CountTable[k],
                    Histogram.CumulativeTable[k], static_cast<double>(value));
        text += kCrLf;
    }
    std::string error;
    if (!WriteWholeFileAtomic(path, text, error, origin)) {
        ReportWriteError(error);
        return false;
    }
    return true;
}

bool GridDataDB::SaveHistogramImage(const std::string& name, bool useStatisticsRange) {
    std::string path = name.empty() ? FileName : name;
    if (!EndsWithIgnoreCase(path, ".bmp"))
        path += "_histogram.bmp";
    const NameOrigin origin = path == name ? NameOrigin::User : NameOrigin::Program;
    EqualiseHistogram(DefaultClipFraction);
    FillStatistics();
    if (useStatisticsRange) {
        DispMinVal = Stats->GetMin();
        DispMaxVal = Stats->GetMax();
        CountHistogram(false, false);
    } else {
        CountHistogram(false, true);
        DispMinVal = Histogram.HistMinVal;
        DispMaxVal = Histogram.HistMaxVal;
    }

    TChart chart;
    chart.View3D = false;
    chart.Legend.Visible = false;
    chart.BorderWidth = kImageBorder;
    chart.Title.Caption = FileName;
    chart.Title.Font.Bold = true;
    chart.Tag = 1;  // the bottom axis below gives the bars their range
    chart.BottomAxis.SetAutomatic(false);
    chart.BottomAxis.SetMinMax(DispMinVal, DispMaxVal);
    auto* counts = chart.AddNewSeries<TBarSeries>();
    counts->MarksVisible = false;
    counts->BarPen.Visible = true;
    counts->BarPen.Width = kCountPenWidth;
    FillHistogramSeries(Histogram, counts, Colours);
    auto* markers = chart.AddNewSeries<TBarSeries>();
    markers->MarksVisible = false;
    markers->BarPen.Visible = true;
    markers->BarPen.Width = kMarkerPenWidth;
    const double height = counts->MaxYValue() + kMarkerHeadroom;
    const double mean = Stats->GetMean();
    const double sd = Stats->GetSD();
    markers->AddXY(mean, height, "", clBlack);
    markers->AddXY(mean - sd, height, "", clFuchsia);
    markers->AddXY(mean + sd, height, "", clFuchsia);
    // Drawn in memory, the statistics on top, and written once: an older picture stays
    // whole until the new one is.
    TBitmap bitmap;
    bitmap.SetImage(chart.RenderImage(kImageWidth, kImageHeight));
    TCanvas* canvas = bitmap.Canvas();
    canvas->Font.Name = kStatsFont;
    const auto report = Stats->Report(false);
    for (int k = 0; k < report->Count(); ++k)
        canvas->TextOut(kStatsLeft, kStatsTop + kStatsLineStep * k, (*report)[k]);
    if (const Status saved = bitmap.SaveToFile(path, TImageFileFormat::Bmp, origin); !saved) {
        ReportWriteError(saved.message());
        return false;
    }
    return true;
}
