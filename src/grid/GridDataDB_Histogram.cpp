// Histogram equalisation, the counting pass and the histogram outputs of a grid.
//
// Equalisation spreads the colours of a table evenly over the values that occur: each of
// 4096 bins gets a level proportional to the share of sampled values below it, so the
// picture's colours follow the cumulative distribution of the cells rather than their
// range.

#include <algorithm>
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

}  // namespace

void GridDataDB::EqualiseHistogram(float clipFraction) {
    const int n = Header.cellsPerLine;
    const int m = Header.NoLines;
    if (n <= 1 || m <= 1)
        return;
    const int columnStep = SampleStep(n);
    const int rowStep = SampleStep(m);
    GridHistogram& h = Histogram;
    bool fromDisplay = false;
    if (h.HistMinVal > h.HistMaxVal) {
        h.HistMinVal = DispMinVal;
        h.HistMaxVal = DispMaxVal;
        fromDisplay = true;
    }
    if (h.HistMinVal > h.HistMaxVal && IsUsableRange(Header.ReadMinVal, Header.ReadMaxVal)) {
        h.HistMinVal = Header.ReadMinVal;
        h.HistMaxVal = Header.ReadMaxVal;
    }
    if (h.HistMinVal == h.HistMaxVal)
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
        total = 0;
        if (h.HistMinVal == h.HistMaxVal) {
            // A refinement collapsed the range: take the sampled cells' own range.
            h.HistMinVal = UnsetMin<>;
            h.HistMaxVal = UnsetMax<>;
            for (int r = 0; r < m && CellsLoaded; r += rowStep)
                for (int c = 0; c < n; c += columnStep) {
                    const float v = Value(c, r);
                    if (IsValidCell(v)) {
                        h.HistMinVal = std::min(h.HistMinVal, v);
                        h.HistMaxVal = std::max(h.HistMaxVal, v);
                    }
                }
            Header.ReadMinVal = h.HistMinVal;
            Header.ReadMaxVal = h.HistMaxVal;
            lo = h.HistMinVal;
            hi = h.HistMaxVal;
            w = (hi - lo) / kBins;
        }
        for (int r = 0; r < m && CellsLoaded; r += rowStep)
            for (int c = 0; c < n; c += columnStep) {
                const float v = Value(c, r);
                if (!IsValidCell(v) || v < lo || v > hi)
                    continue;
                const int bin = std::min(TruncateToInt((v - lo) / w), kTopBin - 1) + 1;
                ++counts[static_cast<std::size_t>(bin)];
                ++total;
            }
        if (fromDisplay && clips < kMaxClips) {
            ++clips;
            const int clip = TruncateToInt(static_cast<double>(total / kPercent) * clipFraction);
            if (clip > 0) {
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

    if (total <= 0)
        return;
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

GridDataDB::CountingRange GridDataDB::PrepareCounting(bool inverse, bool histogramRange) {
    Stats->ownNull = NullVal;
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
    if (!WriteWholeFileAtomic(path, text, error)) {
        ReportWriteError(error);
        return false;
    }
    return true;
}

bool GridDataDB::SaveHistogramImage(const std::string& name, bool useStatisticsRange) {
    std::string path = name.empty() ? FileName : name;
    if (!EndsWithIgnoreCase(path, ".bmp"))
        path += "_histogram.bmp";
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
    if (const Status saved = bitmap.SaveToFile(path, TImageFileFormat::Bmp); !saved) {
        ReportWriteError(saved.message());
        return false;
    }
    return true;
}
