#include "platform/chart/TChartLayout.h"

#include <QFontMetrics>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/chart/TChart.h"
#include "platform/core/NumberText.h"
#include "platform/core/QtText.h"

namespace {

// Layout spacing in pixels.
constexpr int kMargin = 4;
// Room between two labels along an axis.
constexpr int kLabelSpacing = 8;
// A lone bar is drawn at least this thick, so that a marker bar always shows.
constexpr double kLoneBarPixels = 3.0;
// Bounds on the tick count of one axis, whatever the range and increment.
constexpr int kMaxTicks = 1000;
// Rooms tried for a bottom axis's labels; each try widens it to the last labels' width.
constexpr int kLabelFitTries = 4;
// Enough decimals for steps down to 1e-15; a label of a finer step carries more noise
// than digits.
constexpr int kMaxDecimals = 15;
// Multiples of a wanted increment tried before labels fit: 1, 2, 5 times 10^0..10^19.
constexpr int kMaxStepTries = 60;
// Every value axis shows at least this many labels, its ends when nothing else fits.
constexpr std::size_t kMinLabels = 2;
// A log axis shows at least this many where steps between its decades fit.
constexpr std::size_t kMinLogLabels = 3;
// Steps of the range in which the end labels are rounded when they stand alone.
constexpr int kEndLabelSteps = 1000;
// The least room between the texts of two neighbouring labels.
constexpr int kMinLabelGap = 2;
// Lines a horizontal axis's labels may take: two texts too wide for the axis alternate.
constexpr int kMaxLabelRows = 2;
// Day numbers beyond this (about the year 10,000) get no date label.
constexpr double kMaxDays = 3.0e6;
// Day numbers count from 1899-12-30, which is day -25569 of the 1970 calendar.
constexpr long kDaysBefore1970 = 25569;
constexpr double kHoursPerDay = 24.0;
constexpr double kMinutesPerDay = 24.0 * 60.0;
// A date axis shorter than this shows times as well.
constexpr double kDateOnlyDays = 2.0;
// A log axis whose manual minimum is 0 or below starts this many decades below its top.
constexpr double kLogFallbackDecades = 3.0;
// Share of a step (or of a decade) by which rounding may put a tick just past a range end
// that it lies on.
constexpr double kTickSlack = 1e-9;
// Steps finer than kMaxDecimals can show, and values whose fixed form would spell out
// sixteen or more digits, are labelled by the number printer.
constexpr double kFinestFixedStep = 1e-15;
constexpr double kLargestFixedLabel = 1e15;
// Significant digits looked for in a step, and the most a label of a double can need.
constexpr int kMaxStepDigits = 4;
constexpr int kMaxSignificantDigits = 17;
// A step whose digits end within this share of itself needs no further decimal. The share
// is relative, so that a step of 1e-6 is no more "nearly zero" than a step of 1.
constexpr double kDecimalSlack = 1e-6;

// The value rounded to the last digit the step has, in the number printer's form: the
// printer, not the axis, decides between fixed and exponent notation.
std::string RoundedNumberText(double value, double step) {
    if (!(step > 0.0) || !std::isfinite(step) || value == 0.0)
        return ShortestNumberText(value);
    if (std::abs(value) < step / 2)
        return "0";
    // The exponent of the step's last significant digit.
    int last = static_cast<int>(std::floor(std::log10(step)));
    for (int k = 0; k < kMaxStepDigits; ++k, --last) {
        const double scaled = step / std::pow(10.0, last);
        if (std::abs(scaled - std::nearbyint(scaled)) <= kDecimalSlack * scaled)
            break;
    }
    const int leading = static_cast<int>(std::floor(std::log10(std::abs(value))));
    const int precision = std::clamp(leading - last, 0, kMaxSignificantDigits - 1);
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, precision);
    double rounded = value;
    if (written.ec == std::errc())
        std::from_chars(buffer, written.ptr, rounded);
    return ShortestNumberText(rounded);
}

int LineHeight(const TFont& font) {
    return QFontMetrics(ToQFont(font)).height();
}

int TextWidth(const TFont& font, const std::string& text) {
    return QFontMetrics(ToQFont(font)).horizontalAdvance(ToQString(text));
}

int LineCount(const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A step of 1, 2 or 5 times a power of ten (or such a multiple of the wanted increment)
// that puts at most maxTicks labels on the range.
double NiceStep(double range, int maxTicks, double increment) {
    static constexpr double kFactors[] = {1.0, 2.0, 5.0};
    maxTicks = std::max(maxTicks, 1);
    if (increment > 0.0 && std::isfinite(increment)) {
        double step = increment;
        for (int i = 1; range / step > maxTicks && i < kMaxStepTries; ++i)
            step = increment * kFactors[i % 3] * std::pow(10.0, i / 3);
        return step;
    }
    const double raw = range / maxTicks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : kFactors)
        if (factor * magnitude >= raw)
            return factor * magnitude;
    return 10.0 * magnitude;
}

bool DateAxis(const TChart& chart, TAxisPosition position) {
    if (position != TAxisPosition::Bottom)
        return false;
    for (int s = 0; s < chart.SeriesCount(); ++s)
        if (chart.Series(s)->Active && chart.Series(s)->XValuesDateTime)
            return true;
    return false;
}

std::vector<TAxisLabel> LinearLabels(double lo, double hi, double step, bool dates, bool withTime) {
    std::vector<TAxisLabel> labels;
    if (!(step > 0.0) || !std::isfinite(step))
        return labels;
    const double first = std::ceil(lo / step - kTickSlack) * step;
    for (int k = 0; k < kMaxTicks; ++k) {
        double v = first + k * step;
        if (v > hi + step * kTickSlack)
            break;
        if (std::abs(v) < step * kTickSlack)
            v = 0.0;
        labels.push_back(
            TAxisLabel{v, dates ? FormatAxisDate(v, withTime) : FormatAxisValue(v, step)});
    }
    return labels;
}

// Labels of a log axis: its decades, thinned to the room; an axis with fewer than three
// decades also labels the 1-2-5 steps (or every digit) between them where they fit. Fewer
// than two labels when neither gives them: the caller labels the range linearly.
std::vector<TAxisLabel> LogLabels(double lo, double hi, int maxTicks) {
    std::vector<TAxisLabel> decadeLabels;
    if (!(lo > 0.0))
        return decadeLabels;
    const int firstDecade = static_cast<int>(std::ceil(std::log10(lo) - kTickSlack));
    const int lastDecade = static_cast<int>(std::floor(std::log10(hi) + kTickSlack));
    const int decades = lastDecade - firstDecade + 1;
    if (decades >= 1) {
        // The last decade is always reached when there are two, so that both ends show.
        const int every = std::max(1, std::min((decades + maxTicks - 1) / maxTicks, decades - 1));
        for (int d = firstDecade; d <= lastDecade; d += every) {
            const double v = std::pow(10.0, d);
            decadeLabels.push_back(TAxisLabel{v, FormatAxisValue(v, v)});
        }
    }
    if (decadeLabels.size() >= kMinLogLabels)
        return decadeLabels;
    static const std::vector<int> kOneTwoFive = {1, 2, 5};
    static const std::vector<int> kEveryDigit = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::size_t room = std::max<std::size_t>(maxTicks, kMinLogLabels);
    for (const std::vector<int>* digits : {&kOneTwoFive, &kEveryDigit}) {
        std::vector<TAxisLabel> steps;
        const int from = static_cast<int>(std::floor(std::log10(lo)));
        const int to = static_cast<int>(std::floor(std::log10(hi)));
        for (int d = from; d <= to; ++d) {
            const double unit = std::pow(10.0, d);
            for (int digit : *digits) {
                const double v = digit * unit;
                if (v >= lo * (1 - kTickSlack) && v <= hi * (1 + kTickSlack))
                    steps.push_back(TAxisLabel{v, FormatAxisValue(v, unit)});
            }
        }
        if (steps.size() >= kMinLogLabels && steps.size() <= room)
            return steps;
    }
    return decadeLabels;
}

// Whether the texts of the labels stand apart as the renderer draws them: centred on their
// pixels, as wide as their text along a horizontal axis and one line high along a vertical
// one, labels of different rows never meeting.
bool LabelsApart(const TChartAxis& axis, const TAxisScale& scale,
                 const std::vector<TAxisLabel>& labels) {
    struct Span {
        int row;
        int from;
        int to;
    };
    const QFontMetrics metrics(ToQFont(axis.LabelsFont));
    std::vector<Span> spans;
    for (const TAxisLabel& label : labels) {
        const int pixel = PixelToInt(scale.ValueToPixel(label.Value));
        const int size =
            axis.Horizontal() ? metrics.horizontalAdvance(ToQString(label.Text)) : metrics.height();
        spans.push_back(Span{label.Row, pixel - size / 2, pixel - size / 2 + size});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.row != b.row ? a.row < b.row : a.from < b.from;
    });
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (spans[i].row == spans[i - 1].row && spans[i].from - spans[i - 1].to < kMinLabelGap)
            return false;
    return true;
}

// The two labels of fewest digits that lie farthest apart inside the range: the first and
// last multiple of the coarsest power of ten that has two (a linear axis), or the range's
// ends rounded inwards to the fewest significant digits that keep them apart (a log axis).
// Empty when no two texts differ.
std::vector<TAxisLabel> ShortestPair(double lo, double hi, bool logarithmic) {
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi) || (logarithmic && !(lo > 0.0)))
        return {};
    auto pair = [](double a, double aStep, double b, double bStep) -> std::vector<TAxisLabel> {
        if (!(b > a))
            return {};
        std::string aText = FormatAxisValue(a, aStep);
        std::string bText = FormatAxisValue(b, bStep);
        if (aText.empty() || bText.empty() || aText == bText)
            return {};
        return {TAxisLabel{a, std::move(aText)}, TAxisLabel{b, std::move(bText)}};
    };
    for (int digits = 0; digits < kMaxSignificantDigits; ++digits) {
        std::vector<TAxisLabel> found;
        if (logarithmic) {
            const double aUnit = std::pow(10.0, std::floor(std::log10(lo)) - digits);
            const double bUnit = std::pow(10.0, std::floor(std::log10(hi)) - digits);
            found = pair(std::ceil(lo / aUnit - kTickSlack) * aUnit, aUnit,
                         std::floor(hi / bUnit + kTickSlack) * bUnit, bUnit);
        } else {
            const double unit = std::pow(10.0, std::floor(std::log10(hi - lo)) - digits);
            found = pair(std::ceil(lo / unit - kTickSlack) * unit, unit,
                         std::floor(hi / unit + kTickSlack) * unit, unit);
        }
        if (!found.empty())
            return found;
    }
    return {};
}

// Along a horizontal axis too short for two of them side by side, the texts take the
// number printer's form of the same value where it is narrower ("3.1e-14" for
// "0.000000000000031", "1e+12" for "1000000000000").
std::vector<TAxisLabel> ShortForms(const TChartAxis& axis, const TAxisScale& scale,
                                   std::vector<TAxisLabel> labels) {
    if (!axis.Horizontal())
        return labels;
    const QFontMetrics metrics(ToQFont(axis.LabelsFont));
    auto width = [&metrics](const std::string& text) {
        return metrics.horizontalAdvance(ToQString(text));
    };
    const double share = std::abs(scale.EndPixel - scale.StartPixel) / kMinLabels;
    if (std::none_of(labels.begin(), labels.end(),
                     [&](const TAxisLabel& label) { return width(label.Text) > share; }))
        return labels;
    for (TAxisLabel& label : labels) {
        double value = 0.0;
        const char* end = label.Text.data() + label.Text.size();
        const auto read = std::from_chars(label.Text.data(), end, value);
        if (read.ec != std::errc() || read.ptr != end)
            continue;
        std::string shorter = ShortestNumberText(value);
        if (width(shorter) < width(label.Text))
            label.Text = std::move(shorter);
    }
    return labels;
}

// Labels whose texts stand apart: those given when they do; else every second, third ...
// of them while two or more remain; else the shortest pair of the range; else that pair
// (or the first and last given) on alternate lines of a horizontal axis. Texts too wide
// for a short axis take their short forms first.
std::vector<TAxisLabel> SeparatedLabels(const TChartAxis& axis, const TAxisScale& scale,
                                        std::vector<TAxisLabel> labels, bool dates) {
    if (!dates)
        labels = ShortForms(axis, scale, std::move(labels));
    if (labels.size() >= kMinLabels && LabelsApart(axis, scale, labels))
        return labels;
    for (std::size_t every = 2; (labels.size() + every - 1) / every >= kMinLabels; ++every) {
        std::vector<TAxisLabel> thinned;
        for (std::size_t i = 0; i < labels.size(); i += every)
            thinned.push_back(labels[i]);
        if (LabelsApart(axis, scale, thinned))
            return thinned;
    }
    const double lo = std::min(scale.Minimum, scale.Maximum);
    const double hi = std::max(scale.Minimum, scale.Maximum);
    std::vector<TAxisLabel> ends =
        dates ? std::vector<TAxisLabel>{}
              : ShortForms(axis, scale, ShortestPair(lo, hi, scale.Logarithmic));
    if (ends.size() == kMinLabels && LabelsApart(axis, scale, ends))
        return ends;
    if (ends.size() < kMinLabels && labels.size() >= kMinLabels)
        ends = {labels.front(), labels.back()};
    if (ends.size() < kMinLabels)
        return labels;
    if (axis.Horizontal())
        ends.back().Row = kMaxLabelRows - 1;
    return ends;
}

std::vector<TAxisLabel> AxisLabels(const TChart& chart, const TChartAxis& axis,
                                   const TAxisScale& scale, int labelRoom) {
    std::vector<TAxisLabel> labels;
    const double lo = std::min(scale.Minimum, scale.Maximum);
    const double hi = std::max(scale.Minimum, scale.Maximum);
    if (axis.UseCustomLabels) {
        // An owner may write the same label twice (the TEM scale's fixed labels and its
        // decades meet at 0 and the threshold); painted twice, its smoothed text looks bold.
        auto repeated = [&labels](const TAxisLabel& label) {
            return std::any_of(labels.begin(), labels.end(), [&label](const TAxisLabel& taken) {
                return taken.Value == label.Value && taken.Text == label.Text;
            });
        };
        for (const TAxisLabel& label : axis.CustomLabels)
            if (label.Value >= lo && label.Value <= hi && scale.Plottable(label.Value) &&
                !repeated(label))
                labels.push_back(label);
        return labels;
    }
    const double length = std::abs(scale.EndPixel - scale.StartPixel);
    const int maxTicks = std::max(1, static_cast<int>(length / std::max(labelRoom, 1)));
    const double range = hi - lo;
    if (!(range > 0.0) || !std::isfinite(range)) {
        if (std::isfinite(lo))
            labels.push_back(TAxisLabel{lo, FormatAxisValue(lo, std::abs(lo) > 0 ? lo : 1.0)});
        return labels;
    }
    if (scale.Logarithmic) {
        std::vector<TAxisLabel> logLabels = LogLabels(lo, hi, maxTicks);
        if (logLabels.size() >= kMinLabels)
            return SeparatedLabels(axis, scale, std::move(logLabels), false);
    }
    if (DateAxis(chart, axis.Position())) {
        if (range >= kDateOnlyDays)
            labels = LinearLabels(lo, hi, std::max(1.0, NiceStep(range, maxTicks, axis.Increment)),
                                  true, false);
        else
            labels = LinearLabels(
                lo, hi, NiceStep(range * kHoursPerDay, maxTicks, 0.0) / kHoursPerDay, true, true);
        return SeparatedLabels(axis, scale, std::move(labels), true);
    }
    labels = LinearLabels(lo, hi, NiceStep(range, maxTicks, axis.Increment), false, false);
    // A step of one tick can have no multiple inside a short range (1 .. 75,000 by 100,000):
    // denser steps are tried while their labels still fit, then the ends stand for the axis.
    for (int ticks = maxTicks + 1; labels.size() < kMinLabels && ticks <= 2 * maxTicks + 1;
         ++ticks) {
        std::vector<TAxisLabel> denser =
            LinearLabels(lo, hi, NiceStep(range, ticks, 0.0), false, false);
        if (denser.size() <= static_cast<std::size_t>(std::max(maxTicks, 2)))
            labels = std::move(denser);
    }
    if (labels.size() < kMinLabels)
        labels = ShortestPair(lo, hi, scale.Logarithmic);
    if (labels.size() < kMinLabels) {
        const double step = NiceStep(range, kEndLabelSteps, 0.0);
        labels = {TAxisLabel{lo, FormatAxisValue(lo, step)},
                  TAxisLabel{hi, FormatAxisValue(hi, step)}};
    }
    return SeparatedLabels(axis, scale, std::move(labels), false);
}

TAxisScale MakeScale(const TChartAxis& axis, double startPixel, double endPixel) {
    TAxisScale scale;
    scale.Minimum = axis.Minimum();
    scale.Maximum = axis.Maximum();
    scale.Logarithmic = axis.Logarithmic;
    if (scale.Logarithmic) {
        if (!(scale.Maximum > 0.0))
            scale.Maximum = 1.0;
        if (!(scale.Minimum > 0.0))
            scale.Minimum = scale.Maximum / std::pow(10.0, kLogFallbackDecades);
    }
    scale.StartPixel = startPixel;
    scale.EndPixel = endPixel;
    if (axis.Inverted)
        std::swap(scale.StartPixel, scale.EndPixel);
    return scale;
}

int WidestLabel(const TFont& font, const std::vector<TAxisLabel>& labels) {
    int widest = 0;
    for (const TAxisLabel& label : labels)
        widest = std::max(widest, TextWidth(font, label.Text));
    return widest;
}

}  // namespace

double TAxisScale::ValueToPixel(double value) const {
    double t = 0.0;
    if (Logarithmic) {
        const double lo = std::log10(Minimum);
        const double hi = std::log10(Maximum);
        t = hi != lo ? (std::log10(value) - lo) / (hi - lo) : 0.0;
    } else {
        t = Maximum != Minimum ? (value - Minimum) / (Maximum - Minimum) : 0.0;
    }
    return StartPixel + t * (EndPixel - StartPixel);
}

double TAxisScale::PixelToValue(double pixel) const {
    const double t = EndPixel != StartPixel ? (pixel - StartPixel) / (EndPixel - StartPixel) : 0.0;
    if (Logarithmic) {
        const double lo = std::log10(Minimum);
        const double hi = std::log10(Maximum);
        return std::pow(10.0, lo + t * (hi - lo));
    }
    return Minimum + t * (Maximum - Minimum);
}

bool TAxisScale::Plottable(double value) const {
    return std::isfinite(value) && (!Logarithmic || value > 0.0);
}

int PixelToInt(double pixel) {
    if (!std::isfinite(pixel))
        return 0;
    return static_cast<int>(std::lround(std::clamp(pixel, -kPixelLimit, kPixelLimit)));
}

TBarBand BarBand(double centrePixel, double thickness) {
    const double centre = std::clamp(centrePixel, -kPixelLimit, kPixelLimit);
    const double half = std::min(thickness, kPixelLimit) / 2;
    TBarBand band;
    band.First = static_cast<int>(std::ceil(centre - half));
    band.Last = static_cast<int>(std::ceil(centre + half)) - 1;
    if (band.Last < band.First)
        band.First = band.Last = static_cast<int>(std::lround(centre));
    return band;
}

double BarThickness(const TChart& chart, const TChartSeries& series,
                    const TAxisScale& positionScale) {
    if (series.BarWidthValue > 0.0 && !positionScale.Logarithmic) {
        const double from = positionScale.Minimum;
        const double span = std::abs(positionScale.ValueToPixel(from + series.BarWidthValue) -
                                     positionScale.ValueToPixel(from));
        if (std::isfinite(span))
            return std::max(span, 1.0);
    }
    int most = 1;
    for (int s = 0; s < chart.SeriesCount(); ++s) {
        const TChartSeries& other = *chart.Series(s);
        if (other.Active && other.Kind() == series.Kind())
            most = std::max(most, other.Count());
    }
    const double length = std::abs(positionScale.EndPixel - positionScale.StartPixel);
    double thickness = length * std::clamp(series.BarWidthPercent, 1, 100) / 100.0 / most;
    if (series.Count() == 1)
        thickness = std::max(thickness, kLoneBarPixels);
    return std::max(thickness, 1.0);
}

double BarCentrePixel(const TChartSeries& series, const TAxisScale& positionScale, double at,
                      double thickness) {
    const double pixel = positionScale.ValueToPixel(at);
    if (series.BarAlignment == baCentre)
        return pixel;
    const bool ascending = positionScale.ValueToPixel(at + 1.0) >= pixel;
    return ascending ? pixel + thickness / 2 : pixel - thickness / 2;
}

double BarBaseValue(const TAxisScale& valueScale) {
    if (valueScale.Logarithmic)
        return std::min(valueScale.Minimum, valueScale.Maximum);
    return 0.0;
}

std::string FormatAxisValue(double value, double step) {
    step = std::abs(step);
    if (!std::isfinite(value))
        return "";
    if (std::abs(value) >= kLargestFixedLabel || (step > 0.0 && step < kFinestFixedStep))
        return RoundedNumberText(value, step);
    int decimals = 0;
    while (decimals < kMaxDecimals && std::isfinite(step) && step > 0.0) {
        const double scaled = step * std::pow(10.0, decimals);
        const double whole = std::nearbyint(scaled);
        if (whole >= 1.0 && std::abs(scaled - whole) <= kDecimalSlack * scaled)
            break;
        ++decimals;
    }
    // A value that shows as zero at this precision shows without a sign.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0;
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return "";
    return std::string(buffer, result.ptr);
}

std::string FormatAxisDate(double days, bool withTime) {
    if (!std::isfinite(days) || std::abs(days) > kMaxDays)
        return "";
    const double whole = std::floor(days);
    // Civil date from a day count (the proleptic Gregorian algorithm of H. Hinnant).
    long z = static_cast<long>(whole) - kDaysBefore1970 + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long day = doy - (153 * mp + 2) / 5 + 1;
    const long month = mp < 10 ? mp + 3 : mp - 9;
    const long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    const int y = static_cast<int>(year);
    const int m = static_cast<int>(month);
    const int d = static_cast<int>(day);
    char buffer[96];
    if (!withTime) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", y, m, d);
    } else {
        const long minutes = std::lround((days - whole) * kMinutesPerDay);
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", y, m, d,
                      static_cast<int>(minutes / 60 % 24), static_cast<int>(minutes % 60));
    }
    return buffer;
}

namespace {

// Lines taken by the labels of a horizontal axis, or kept for them.
int LabelRows(const TChartAxis& axis, const std::vector<TAxisLabel>& labels) {
    int rows = std::max(1, axis.ReservedLabelRows);
    for (const TAxisLabel& label : labels)
        rows = std::max(rows, label.Row + 1);
    return rows;
}

// The part of the chart not yet given to a title, a legend or an axis.
struct FreeRoom {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The title takes lines at the top, the foot at the bottom.
void PlaceTitles(const TChart& chart, TChartLayout& layout, FreeRoom& room) {
    if (chart.Title.Visible && !chart.Title.Caption.empty()) {
        const int h = LineCount(chart.Title.Caption) * LineHeight(chart.Title.Font) + kChartGap;
        layout.TitleRect = TRect{room.Left, room.Top, room.Right, room.Top + h};
        room.Top += h;
    }
    if (chart.Foot.Visible && !chart.Foot.Caption.empty()) {
        const int h = LineCount(chart.Foot.Caption) * LineHeight(chart.Foot.Font) + kChartGap;
        layout.FootRect = TRect{room.Left, room.Bottom - h, room.Right, room.Bottom};
        room.Bottom -= h;
    }
}

// The series listed in the legend, by index.
std::vector<int> LegendSeries(const TChart& chart) {
    std::vector<int> entries;
    for (int i = 0; i < chart.SeriesCount(); ++i)
        if (chart.Series(i)->ShowInLegend)
            entries.push_back(i);
    return entries;
}

bool LegendIsColumn(const TChartLegend& legend) {
    return legend.Alignment == laLeft || legend.Alignment == laRight;
}

// The legend box beside the plot (a column) or above or below it (a row), taken from the
// free room.
TRect LegendBox(const TChartLegend& legend, const std::vector<int>& textWidths, int lead,
                FreeRoom& room) {
    const int lineHeight = LineHeight(legend.Font);
    if (LegendIsColumn(legend)) {
        const int widest = *std::max_element(textWidths.begin(), textWidths.end());
        const int w = widest + lead + 2 * kChartGap;
        const int h = static_cast<int>(textWidths.size()) * lineHeight + 2 * kChartGap;
        if (legend.Alignment == laRight) {
            const TRect box{room.Right - w, room.Top, room.Right, room.Top + h};
            room.Right -= w + kChartGap;
            return box;
        }
        const TRect box{room.Left, room.Top, room.Left + w, room.Top + h};
        room.Left += w + kChartGap;
        return box;
    }
    int w = 0;
    for (int textWidth : textWidths)
        w += textWidth + lead + 2 * kChartGap;
    const int h = lineHeight + 2 * kChartGap;
    const int x = room.Left + std::max(0, (room.Right - room.Left - w) / 2);
    if (legend.Alignment == laTop) {
        const TRect box{x, room.Top, x + w, room.Top + h};
        room.Top += h + kChartGap;
        return box;
    }
    const TRect box{x, room.Bottom - h, x + w, room.Bottom};
    room.Bottom -= h + kChartGap;
    return box;
}

// Each entry's check box, swatch and text, one under the other in a column, side by side
// in a row.
void PlaceLegendEntries(const TChartLegend& legend, const std::vector<int>& entries,
                        const std::vector<int>& textWidths, TChartLayout& layout) {
    const int lineHeight = LineHeight(legend.Font);
    const bool column = LegendIsColumn(legend);
    int x = layout.LegendRect.Left + kChartGap;
    int y = layout.LegendRect.Top + kChartGap;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TLegendEntry entry;
        entry.SeriesIndex = entries[i];
        int at = x;
        if (legend.CheckBoxes) {
            const int boxTop = y + (lineHeight - kChartLegendCheckBox) / 2;
            entry.CheckBox =
                TRect{at, boxTop, at + kChartLegendCheckBox, boxTop + kChartLegendCheckBox};
            at += kChartLegendCheckBox + kChartGap;
        }
        entry.Swatch = TRect{at, y + 2, at + kChartLegendSwatch, y + lineHeight - 2};
        at += kChartLegendSwatch + kChartGap;
        entry.Text = TRect{at, y, at + textWidths[i] + 1, y + lineHeight};
        layout.LegendEntries.push_back(entry);
        if (column)
            y += lineHeight;
        else
            x = at + textWidths[i] + 2 * kChartGap;
    }
}

void PlaceLegend(const TChart& chart, TChartLayout& layout, FreeRoom& room) {
    const std::vector<int> entries = LegendSeries(chart);
    const TChartLegend& legend = chart.Legend;
    if (!legend.Visible || entries.empty())
        return;
    // What comes before an entry's text: the check box, the swatch and their gaps.
    const int lead =
        (legend.CheckBoxes ? kChartLegendCheckBox + kChartGap : 0) + kChartLegendSwatch + kChartGap;
    std::vector<int> textWidths;
    for (int index : entries)
        textWidths.push_back(TextWidth(legend.Font, chart.Series(index)->Title));
    layout.LegendRect = LegendBox(legend, textWidths, lead, room);
    PlaceLegendEntries(legend, entries, textWidths, layout);
}

// The four axes in layout order (TAxisPosition: left, right, top, bottom) and whether each
// shows.
struct ChartAxes {
    const TChartAxis* Axis[4];
    bool Shown[4];
};

ChartAxes AxesShown(const TChart& chart) {
    bool anyLeft = false;
    bool anyRight = false;
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        const TChartSeries& series = *chart.Series(i);
        anyLeft |= series.Active && series.UsesLeftAxis();
        anyRight |= series.Active && series.UsesRightAxis();
    }
    ChartAxes axes{{&chart.LeftAxis, &chart.RightAxis, &chart.TopAxis, &chart.BottomAxis}, {}};
    const bool visible = chart.AxisVisible;
    // A vertical axis shows when a series is drawn against it; the left one also when
    // there is nothing to show.
    axes.Shown[0] = visible && chart.LeftAxis.Visible && (anyLeft || !anyRight);
    axes.Shown[1] = visible && chart.RightAxis.Visible && anyRight;
    axes.Shown[2] = visible && chart.TopAxis.Visible && !chart.TopAxis.Automatic();
    axes.Shown[3] = visible && chart.BottomAxis.Visible;
    return axes;
}

// Room a horizontal axis takes across itself: ticks, label lines and title.
int HorizontalAxisRoom(const TChartAxis& axis, int rows) {
    int size = kChartTickLength + kChartGap;
    if (axis.LabelsVisible)
        size += rows * LineHeight(axis.LabelsFont);
    if (!axis.Title.empty())
        size += LineHeight(axis.TitleFont) + kChartGap;
    return size;
}

// Room a vertical axis takes across itself: ticks, its widest label and title.
int VerticalAxisRoom(const TChartAxis& axis, bool shown, const TAxisLayout& out) {
    if (!shown)
        return kChartGap;
    int room = kChartTickLength + kChartGap + WidestLabel(axis.LabelsFont, out.Labels);
    if (!axis.Title.empty())
        room += LineHeight(axis.TitleFont) + kChartGap;
    return room;
}

// The scales and labels of the left and right axes over the plot's height.
void LayOutVerticalAxes(const TChart& chart, const ChartAxes& axes, int plotTop, int plotBottom,
                        TChartLayout& layout) {
    for (int side = 0; side < 2; ++side) {
        const TChartAxis& axis = *axes.Axis[side];
        TAxisLayout& out = layout.Axes[side];
        out.Shown = axes.Shown[side];
        out.Scale = MakeScale(axis, plotBottom - axis.MinimumOffset, plotTop + axis.MaximumOffset);
        if (axis.LabelsVisible)
            out.Labels =
                AxisLabels(chart, axis, out.Scale, LineHeight(axis.LabelsFont) + kLabelSpacing / 2);
    }
}

// A first guess at a horizontal axis's widest label, before any labels are chosen: a date
// with its time, or the wider of the range's ends.
int GuessedLabelWidth(const TChart& chart, const TChartAxis& axis, const TAxisScale& scale) {
    if (DateAxis(chart, axis.Position()))
        return TextWidth(axis.LabelsFont, FormatAxisDate(0, true));
    const double span = scale.Maximum - scale.Minimum;
    return std::max(TextWidth(axis.LabelsFont, FormatAxisValue(scale.Minimum, span / 5)),
                    TextWidth(axis.LabelsFont, FormatAxisValue(scale.Maximum, span / 5)));
}

// The labels chosen for a room can be wider than the guess the room came from (a step of
// 0.2 needs a decimal place a step of 1 did not): widen the room until the chosen labels fit
// in it.
void FitHorizontalLabels(const TChart& chart, const TChartAxis& axis, int widest,
                         TAxisLayout& out) {
    int room = widest + kLabelSpacing;
    for (int tries = 0; tries < kLabelFitTries; ++tries) {
        out.Labels = AxisLabels(chart, axis, out.Scale, room);
        const int needed = WidestLabel(axis.LabelsFont, out.Labels) + kLabelSpacing;
        if (needed <= room)
            break;
        room = needed;
    }
}

// The scales and labels of the top and bottom axes over the plot's width; the first pass
// guesses the labels' width, the second takes the width of the labels the first chose.
void LayOutHorizontalAxes(const TChart& chart, const ChartAxes& axes, int plotLeft, int plotRight,
                          bool firstPass, TChartLayout& layout) {
    for (int side = 2; side < 4; ++side) {
        const TChartAxis& axis = *axes.Axis[side];
        TAxisLayout& out = layout.Axes[side];
        out.Shown = axes.Shown[side];
        out.Scale = MakeScale(axis, plotLeft + axis.MinimumOffset, plotRight - axis.MaximumOffset);
        if (!axis.LabelsVisible)
            continue;
        const int widest = firstPass ? GuessedLabelWidth(chart, axis, out.Scale)
                                     : WidestLabel(axis.LabelsFont, out.Labels);
        FitHorizontalLabels(chart, axis, widest, out);
    }
}

// A long first or last label (a value near 1e12) can reach past the room of the vertical
// axis beside it, the right one too when it shows: the plot narrows so that the label is not
// cut by the chart's edge.
void KeepEndLabelsInside(const TChart& chart, const ChartAxes& axes, const FreeRoom& room,
                         const TAxisLayout& bottomAxis, int& plotLeft, int& plotRight) {
    double leftmost = plotLeft;
    double rightmost = plotRight;
    for (const TAxisLabel& label : bottomAxis.Labels) {
        const double centre = bottomAxis.Scale.ValueToPixel(label.Value);
        const double half = TextWidth(chart.BottomAxis.LabelsFont, label.Text) / 2.0;
        leftmost = std::min(leftmost, centre - half);
        rightmost = std::max(rightmost, centre + half);
    }
    if (leftmost < room.Left)
        plotLeft =
            std::min(plotRight - 1, plotLeft + static_cast<int>(std::ceil(room.Left - leftmost)));
    // Without a right axis the room for half the widest label is kept by the caller.
    if (axes.Shown[1] && rightmost > room.Right)
        plotRight =
            std::max(plotLeft + 1, plotRight - static_cast<int>(std::ceil(rightmost - room.Right)));
}

// Horizontal labels need room for their own width; a first pass finds it and keeps half of
// the last label inside the chart.
void LayOutHorizontalAxesInRoom(const TChart& chart, const ChartAxes& axes, const FreeRoom& room,
                                int& plotLeft, int& plotRight, TChartLayout& layout) {
    LayOutHorizontalAxes(chart, axes, plotLeft, plotRight, true, layout);
    if (!axes.Shown[1] && axes.Shown[3]) {
        const int halfLast = WidestLabel(chart.BottomAxis.LabelsFont, layout.Axes[3].Labels) / 2;
        plotRight = std::max(plotLeft + 1, std::min(plotRight, room.Right - halfLast));
    }
    if (axes.Shown[3])
        KeepEndLabelsInside(chart, axes, room, layout.Axes[3], plotLeft, plotRight);
    LayOutHorizontalAxes(chart, axes, plotLeft, plotRight, false, layout);
}

// The plot and, around it, the area of each axis up to the free room's edges.
void PlaceAxisAreas(const FreeRoom& room, const TRect& plot, TChartLayout& layout) {
    layout.PlotRect = plot;
    layout.Axes[0].Area = TRect{room.Left, plot.Top, plot.Left, plot.Bottom};
    layout.Axes[1].Area = TRect{plot.Right + 1, plot.Top, room.Right, plot.Bottom};
    layout.Axes[2].Area = TRect{plot.Left, room.Top, plot.Right, plot.Top};
    layout.Axes[3].Area = TRect{plot.Left, plot.Bottom + 1, plot.Right, room.Bottom};
}

}  // namespace

TChartLayout TChart::Layout(int width, int height) const {
    const int reservedTop = std::max(1, TopAxis.ReservedLabelRows);
    const int reservedBottom = std::max(1, BottomAxis.ReservedLabelRows);
    TChartLayout layout = Layout(width, height, reservedTop, reservedBottom);
    // Labels that alternate between lines need the room of the second line: the plot
    // shortens by it, which can change the labels again, so the room stays reserved.
    const int topRows = LabelRows(TopAxis, layout.Axis(TAxisPosition::Top).Labels);
    const int bottomRows = LabelRows(BottomAxis, layout.Axis(TAxisPosition::Bottom).Labels);
    if (topRows != reservedTop || bottomRows != reservedBottom)
        layout = Layout(width, height, topRows, bottomRows);
    return layout;
}

TChartLayout TChart::Layout(int width, int height, int topRows, int bottomRows) const {
    TChartLayout layout;
    layout.Width = width;
    layout.Height = height;
    FreeRoom room{kMargin, kMargin, width - kMargin, height - kMargin};
    PlaceTitles(*this, layout, room);
    PlaceLegend(*this, layout, room);
    const ChartAxes axes = AxesShown(*this);

    // Half a label of room beyond the ends of the vertical axes.
    const int halfLabel = LineHeight(LeftAxis.LabelsFont) / 2;
    const int plotTop = room.Top + (axes.Shown[2] ? HorizontalAxisRoom(TopAxis, topRows)
                                                  : std::max(kChartGap, halfLabel));
    int plotBottom = room.Bottom - (axes.Shown[3] ? HorizontalAxisRoom(BottomAxis, bottomRows)
                                                  : std::max(kChartGap, halfLabel));
    if (plotBottom <= plotTop)
        plotBottom = plotTop + 1;

    LayOutVerticalAxes(*this, axes, plotTop, plotBottom, layout);
    int plotLeft = room.Left + VerticalAxisRoom(LeftAxis, axes.Shown[0], layout.Axes[0]);
    int plotRight = room.Right - VerticalAxisRoom(RightAxis, axes.Shown[1], layout.Axes[1]);
    if (plotRight <= plotLeft)
        plotRight = plotLeft + 1;

    LayOutHorizontalAxesInRoom(*this, axes, room, plotLeft, plotRight, layout);
    PlaceAxisAreas(room, TRect{plotLeft, plotTop, plotRight, plotBottom}, layout);
    return layout;
}
