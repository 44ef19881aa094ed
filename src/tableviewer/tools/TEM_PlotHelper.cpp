#include "tableviewer/tools/TEM_PlotHelper.h"

#include <algorithm>
#include <cmath>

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
    axis->ClearCustomLabels();
    axis->UseCustomLabels = true;
    axis->AddCustomLabel(1.0, ThresholdLabel);
    for (int k = kTenths - 1; k >= 1; --k)
        axis->AddCustomLabel(k / static_cast<double>(kTenths), " ");
    axis->AddCustomLabel(0.0, "0");
    for (int k = 1; k < kTenths; ++k)
        axis->AddCustomLabel(-k / static_cast<double>(kTenths), " ");
    axis->AddCustomLabel(-1.0, "-" + ThresholdLabel);
    if (!hasValues)
        return;

    const double limit = kLabelPositionLimit;
    const int first = static_cast<int>(std::trunc(std::clamp(aMin - 1.0, -limit, limit)));
    const double end = std::min(aMax + 1.0, limit + 1.0);
    for (int i = first; i < end; ++i) {
        // Every position is labelled: position 1 is the threshold whatever its size, so
        // each whole position from there out is a decade of the data.
        const int magnitude = std::abs(i);
        // The value the scale places at position |i|: t * 10^(|i| - 1).
        const double value = i == 0 ? 0.0 : std::pow(10.0, magnitude - static_cast<double>(Offset));
        if (!std::isfinite(value))
            continue;
        const std::string text = GeneralFloatText(value, kLabelDigits);
        axis->AddCustomLabel(i, i < 0 ? "-" + text : text);
        if (i == 0)
            continue;
        for (double tick : kMinorTicks)
            axis->AddCustomLabel(i > 0 ? i + tick : i - tick, " ");
    }
}
