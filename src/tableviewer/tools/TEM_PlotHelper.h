#pragma once

#include <string>

class TChartAxis;

// The symmetric-log scale of TEM channel values, which span many decades and change sign:
// linear between -t and t (the threshold, a power of ten), one unit per decade beyond it on
// both sides, so that t lies at 1, t * 10 at 2 and -t * 100 at -3. In linear mode values
// pass unchanged and the axis labels itself. Windowless: it only writes an axis model.
class TEM_PlotHelper {
  public:
    // The smallest threshold; smaller cutoffs are raised to it.
    static constexpr float kMinThreshold = 0.0001f;
    // The largest threshold: the decade search stays in single precision, whose range ends
    // near 3.4e38, so the decade above the threshold must still be a float.
    static constexpr float kMaxThreshold = 1e37f;
    // Decades from [0.00001, 0.0001) to [1e37, 1e38): the search ends within this many.
    static constexpr int kDecadeSearchLimit = 43;
    // Decade labels are written only this far from the centre: positions past it lie
    // beyond the largest float and cannot come from scaled values.
    static constexpr int kLabelPositionLimit = 400;

    // Linear mode, as after an unreadable cutoff.
    TEM_PlotHelper();

    // The threshold written as an axis label: "1", "100", "0.1", "0.0001".
    std::string ThresholdLabel = "1";
    // Sign of the last Scale argument (scratch).
    float Sign = 1.0f;
    // 1 - log10(threshold): added to log10 of a magnitude above the threshold.
    float Offset = 1.0f;
    bool Linear = true;
    float Threshold = 1.0f;
    float NegThreshold = -1.0f;
    // Magnitude of the last Scale argument (scratch).
    float LastMagnitude = 0.0f;

    // The mode, and the threshold from the text of a cutoff field: the largest power of ten
    // not above its magnitude. A text that holds no finite number, or 0, switches to linear
    // mode and keeps the threshold; a readable cutoff updates the threshold even when
    // linear mode is asked for.
    void SetThreshold(bool linear, const std::string& cutoff);
    // The axis position of a value.
    double Scale(double v);
    // The axis' automatic flag; when manual its range becomes Scale(min) .. Scale(max); then
    // the labels of the mode. Nothing for a null axis.
    void SetAxis(TChartAxis* axis, bool automatic, float min, float max);
    // The labels of the mode for the range the axis shows now, for an axis whose range
    // changed after SetAxis (a scroll, a typed end, another chart's range).
    void SetLabels(TChartAxis* axis);
    // Custom labels: the threshold at +-1, blank ticks at tenths between, 0 at the centre,
    // and from the centre out one label per whole position (each decade beyond the
    // threshold) with blank ticks at log10(2..9) inside, over the whole range the axis
    // shows: its series' range when automatic, else its own, which can be far wider.
    void SetLogLabels(TChartAxis* axis);
    // The axis' automatic labels.
    void SetLinearLabels(TChartAxis* axis);
};
