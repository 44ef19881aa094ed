#include "tableviewer/tools/TEM_PlotHelper.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/PrintfC.h"
#include "platform/chart/TChartAxis.h"

namespace {

// The search starts with the decade [10^kFirstDecade, 10^(kFirstDecade + 1)).
constexpr int kFirstDecade = -5;
// From this threshold up the label has no decimals.
constexpr float kWholeLabelFrom = 0.2f;
// Significant digits of the decade labels.
constexpr int kLabelDigits = 15;
// Unlabelled ticks between the threshold and the centre, in tenths of a unit.
constexpr int kTenths = 10;
// log10 of 2 .. 9 to three decimals: the unlabelled ticks inside a decade.
constexpr double kMinorTicks[] = {0.301, 0.477, 0.602, 0.699, 0.778, 0.845, 0.903, 0.954};

float PowerOfTen(int exponent) {
    return static_cast<float>(std::pow(10.0, exponent));
}

std::string LabelOf(float threshold) {
    std::string text =
        threshold >= kWholeLabelFrom ? PrintfC("%.0f", threshold) : PrintfC("%.4f", threshold);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
    }
    return text;
}

}  // namespace

TEM_PlotHelper::TEM_PlotHelper() {
    SetThreshold(false, "0");
}

void TEM_PlotHelper::SetThreshold(bool linear, const std::string& cutoff) {
    Linear = linear;
    const float v = TextToFloatDef(cutoff, NullValue);
    if (v == NullValue || v == 0.0f || !std::isfinite(v)) {
        Linear = true;
        return;
    }
    const float t = std::clamp(std::fabs(v), kMinThreshold, kMaxThreshold);
    // Single-precision decades, each starting where the last ended, so that every t of the
    // clamped range falls in exactly one of them: the search cannot run past the last.
    int decade = kFirstDecade;
    float low = PowerOfTen(decade);
    float high = PowerOfTen(decade + 1);
    for (int step = 0; step < kDecadeSearchLimit && !(t >= low && t < high); ++step) {
        ++decade;
        low = high;
        high = PowerOfTen(decade + 1);
    }
    Threshold = low;
    NegThreshold = -low;
    // 1 - log10(t) of the power of ten that t stands for, exact, so that decade positions
    // are whole numbers.
    Offset = static_cast<float>(1 - decade);
    ThresholdLabel = LabelOf(low);
}

double TEM_PlotHelper::Scale(double v) {
    if (Linear)
        return v;
    const float a = std::fabs(static_cast<float>(v));
    LastMagnitude = a;
    Sign = v < 0 ? -1.0f : 1.0f;
    if (a > Threshold)
        return Sign * (std::log10(a) + Offset);
    return Sign * a / Threshold;
}

void TEM_PlotHelper::SetAxis(TChartAxis* axis, bool automatic, float min, float max) {
    if (!axis)
        return;
    axis->SetAutomatic(automatic);
    if (!automatic)
        axis->SetMinMax(Scale(min), Scale(max));
    SetLabels(axis);
}

void TEM_PlotHelper::SetLabels(TChartAxis* axis) {
    if (Linear)
        SetLinearLabels(axis);
    else
        SetLogLabels(axis);
}

void TEM_PlotHelper::SetLinearLabels(TChartAxis* axis) {
    if (axis)
        axis->UseCustomLabels = false;
}

namespace {

// A label of the log axis and when it carries its number: always (the centre, the threshold,
// each decade), when the axis would show fewer than two numbers otherwise (2 and 5 times a
// decade or a tenth), or only when even those leave fewer than two (the other multiples).
enum class LabelTier { Always, TwoAndFive, Multiples };

struct LogLabel {
    double position;
    std::string text;
    LabelTier tier;
};

// The tier of multiple k (2 .. 9) of a decade.
LabelTier MultipleTier(int k) {
    constexpr int kTwo = 2;
    constexpr int kFive = 5;
    return k == kTwo || k == kFive ? LabelTier::TwoAndFive : LabelTier::Multiples;
}

std::string SignedText(double value, bool negative) {
    const std::string text = GeneralFloatText(value, kLabelDigits);
    return negative ? "-" + text : text;
}

// The least tier whose numbers give at least two labelled positions between `low` and `high`.
LabelTier NumberedTier(const std::vector<LogLabel>& labels, double low, double high) {
    for (LabelTier tier : {LabelTier::Always, LabelTier::TwoAndFive}) {
        std::vector<double> shown;
        for (const LogLabel& label : labels)
            if (label.tier <= tier && label.position >= low && label.position <= high &&
                std::find(shown.begin(), shown.end(), label.position) == shown.end())
                shown.push_back(label.position);
        if (shown.size() >= 2)
            return tier;
    }
    return LabelTier::Multiples;
}

// The label of each whole position from trunc(aMin - 1) up to aMax + 1 (the decades of the
// range and one beyond each end) with the ticks of the multiples inside each decade.
void AddDecadeLabels(std::vector<LogLabel>& labels, double aMin, double aMax, float offset) {
    const double limit = TEM_PlotHelper::kLabelPositionLimit;
    const int first = static_cast<int>(std::trunc(std::clamp(aMin - 1.0, -limit, limit)));
    const double end = std::min(aMax + 1.0, limit + 1.0);
    for (int i = first; i < end; ++i) {
        // Every position is labelled: position 1 is the threshold whatever its size, so
        // each whole position from there out is a decade of the data.
        const int magnitude = std::abs(i);
        // The value the scale places at position |i|: t * 10^(|i| - 1).
        const double value = i == 0 ? 0.0 : std::pow(10.0, magnitude - static_cast<double>(offset));
        if (!std::isfinite(value))
            continue;
        labels.push_back({static_cast<double>(i), SignedText(value, i < 0), LabelTier::Always});
        if (i == 0)
            continue;
        for (std::size_t k = 0; k < std::size(kMinorTicks); ++k) {
            // Tick k marks multiple k + 2 of the decade.
            const int multiple = static_cast<int>(k) + 2;
            const double tick = kMinorTicks[k];
            const double position = i > 0 ? i + tick : i - tick;
            const double multipleValue = multiple * value;
            if (std::isfinite(multipleValue))
                labels.push_back(
                    {position, SignedText(multipleValue, i < 0), MultipleTier(multiple)});
            else
                labels.push_back({position, " ", LabelTier::Multiples});
        }
    }
}

}  // namespace

void TEM_PlotHelper::SetLogLabels(TChartAxis* axis) {
    if (!axis)
        return;
    double aMin = 0.0;
    double aMax = 0.0;
    // A manual end (Auto Range off, a typed end) can lie decades beyond the series: the
    // labels follow what the axis shows.
    const bool hasValues = axis->CalcMinMaxFromSeries(aMin, aMax) || !axis->Automatic();
    if (hasValues) {
        aMin = axis->Minimum();
        aMax = axis->Maximum();
    }
    // The value a tenth of the linear part stands for: t / 10, exact as a power of ten.
    const double tenth = std::pow(10.0, -static_cast<double>(Offset));
    std::vector<LogLabel> labels;
    labels.push_back({1.0, ThresholdLabel, LabelTier::Always});
    for (int k = kTenths - 1; k >= 1; --k)
        labels.push_back(
            {k / static_cast<double>(kTenths), SignedText(k * tenth, false), MultipleTier(k)});
    labels.push_back({0.0, "0", LabelTier::Always});
    for (int k = 1; k < kTenths; ++k)
        labels.push_back(
            {-k / static_cast<double>(kTenths), SignedText(k * tenth, true), MultipleTier(k)});
    labels.push_back({-1.0, "-" + ThresholdLabel, LabelTier::Always});
    if (hasValues)
        AddDecadeLabels(labels, aMin, aMax, Offset);

    axis->ClearCustomLabels();
    axis->UseCustomLabels = true;
    // Without values no range is known: the fixed labels only, and their numbers.
    const LabelTier numbered =
        hasValues ? NumberedTier(labels, std::min(aMin, aMax), std::max(aMin, aMax))
                  : LabelTier::Always;
    for (const LogLabel& label : labels)
        axis->AddCustomLabel(label.position, label.tier <= numbered ? label.text : " ");
}
