#include "grid/COLOURS.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "foundation/CommonDefs.h"
#include "foundation/FileGrid.h"
#include "platform/chart/TChart.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextCase.h"

namespace {

constexpr int kTop = COLOURS::TableSize - 1;

// The red rise of the rainbow's green-to-yellow part (entries 128-191) and the green fall
// of its yellow-to-red part (entries 192-255), entry by entry: the steps are uneven.
constexpr std::array<std::uint8_t, 64> kRainbowRed = {
    3,   7,   11,  15,  19,  23,  26,  30,  34,  38,  42,  46,  50,  54,  58,  62,
    66,  70,  74,  77,  81,  85,  89,  93,  97,  101, 105, 109, 113, 117, 121, 126,
    129, 133, 137, 141, 145, 149, 153, 157, 161, 165, 169, 173, 177, 180, 184, 188,
    192, 196, 200, 204, 208, 212, 216, 220, 224, 228, 231, 235, 239, 243, 247, 251};
constexpr std::array<std::uint8_t, 64> kRainbowGreen = {
    255, 251, 247, 243, 239, 235, 231, 227, 223, 219, 215, 210, 206, 202, 198, 194,
    190, 186, 182, 178, 174, 170, 166, 162, 158, 154, 150, 146, 142, 138, 134, 130,
    124, 120, 116, 112, 108, 104, 100, 96,  92,  88,  84,  80,  76,  72,  68,  64,
    60,  56,  52,  48,  44,  39,  35,  31,  27,  23,  19,  15,  11,  7,   3,   0};

void Reverse(std::vector<TColor>& entries) {
    std::vector<TColor> reversed(entries.rbegin(), entries.rend());
    entries.swap(reversed);
}

}  // namespace

TColor RgbToColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return ColorFromRgb(red, green, blue);
}

COLOURS::COLOURS(int type, bool inverse) {
    Select(type, inverse);
}

void COLOURS::BuildPseudo() {
    Entries.clear();
    Entries.reserve(TableSize);
    for (int i = 0; i <= 85; ++i)
        Entries.push_back(ColorFromRgb(0, 3 * i, 255));
    for (int i = 86; i <= 169; ++i) {
        const int k = i - 85;
        Entries.push_back(ColorFromRgb(3 * k, 255, 256 - 3 * k));
    }
    Entries.push_back(ColorFromRgb(255, 255, 0));
    for (int i = 171; i <= kTop; ++i) {
        const int k = i - 170;
        Entries.push_back(ColorFromRgb(255, 256 - 3 * k, 0));
    }
}

void COLOURS::BuildPseudoInv() {
    BuildPseudo();
    Reverse(Entries);
}

void COLOURS::BuildRainbow() {
    Entries.clear();
    Entries.reserve(TableSize);
    Entries.push_back(ColorFromRgb(0, 0, 255));
    for (int i = 1; i <= 63; ++i)
        Entries.push_back(ColorFromRgb(0, 4 * i - 1, 255));
    for (int i = 64; i <= 126; ++i)
        Entries.push_back(ColorFromRgb(0, 255, 255 - 4 * (i - 63)));
    Entries.push_back(ColorFromRgb(0, 255, 0));
    for (std::uint8_t red : kRainbowRed)
        Entries.push_back(ColorFromRgb(red, 255, 0));
    for (std::uint8_t green : kRainbowGreen)
        Entries.push_back(ColorFromRgb(255, green, 0));
}

void COLOURS::BuildRainbowInv() {
    BuildRainbow();
    Reverse(Entries);
}

// The top entry is (255, 255, 254): pure white is kept for null cells.
void COLOURS::BuildGrey() {
    Entries.clear();
    Entries.reserve(TableSize);
    for (int i = 0; i < kTop; ++i)
        Entries.push_back(ColorFromRgb(i, i, i));
    Entries.push_back(ColorFromRgb(255, 255, 254));
}

void COLOURS::BuildGreyInv() {
    BuildGrey();
    Reverse(Entries);
}

void COLOURS::Select(int type, bool inverse) {
    switch (type) {
        case luPseudoInv:
            BuildPseudoInv();
            break;
        case luRainbow:
            inverse ? BuildRainbowInv() : BuildRainbow();
            break;
        case luRainbowInv:
            BuildRainbowInv();
            break;
        case luGrey:
            inverse ? BuildGreyInv() : BuildGrey();
            break;
        default:
            inverse ? BuildPseudoInv() : BuildPseudo();
            break;
    }
    MinVal = UnsetMin<>;
    MaxVal = UnsetMax<>;
    RangeValid = false;
}

bool COLOURS::Load(const std::string& name, bool inverse) {
    // Only a file is a colour file: a folder that happens to carry a table's name is not.
    const std::string path = name.empty() ? std::string() : FindSibling(name);
    if (!path.empty() && FileExists(path))
        return LoadColourFile(path, inverse);
    for (std::size_t j = 0; j < LutNames.size(); ++j)
        if (SameText(name, LutNames[j])) {
            Select(static_cast<int>(j), inverse);
            break;
        }
    return true;
}

bool COLOURS::LoadColourFile(const std::string& path, bool inverse) {
    // Colour files give 16-bit channels; a row counts when its index cell is an integer.
    constexpr int kNotAnInteger = static_cast<int>(NullValue);
    constexpr int kChannelShift = 256;
    FileGrid table;
    table.LoadFile(path);
    std::vector<TColor> entries;
    entries.reserve(static_cast<std::size_t>(std::max(table.rowCount, 0)));
    for (int k = 0; k < table.rowCount; ++k) {
        const int row = inverse ? table.rowCount - 1 - k : k;
        if (table.CellAsInt(0, row, kNotAnInteger) == kNotAnInteger)
            continue;
        const auto channel = [&](int column) {
            return (table.CellAsInt(column, row, kNotAnInteger) / kChannelShift) & 0xFF;
        };
        entries.push_back(ColorFromRgb(channel(1), channel(2), channel(3)));
    }
    // An empty table would draw every value black; the one there is stays.
    if (entries.empty())
        return false;
    Entries = std::move(entries);
    return true;
}

bool COLOURS::SetRange(float min, float max) {
    MinVal = min;
    MaxVal = max;
    Span = static_cast<double>(MaxVal) - static_cast<double>(MinVal);
    RangeValid = Span != 0.0;
    return RangeValid;
}

int COLOURS::LastIndex() const {
    return Entries.empty() ? kTop : static_cast<int>(Entries.size()) - 1;
}

int COLOURS::BandIndex(double share, int entries) {
    // Equal bands give every colour of a short colour file its share of the picture, as the
    // equalised drawing does with its levels; the top of the range would open a band of its
    // own, one value wide, so it joins the last one.
    const int top = std::max(entries, 1) - 1;
    // NaN fails every comparison, and converting it to an integer is undefined: it takes the
    // end where values below the range go, the same colour on every machine.
    if (!(share > 0))
        return 0;
    const double x = std::floor(share * std::max(entries, 1));
    return x >= top ? top : static_cast<int>(x);
}

TColor COLOURS::Lookup(float value, bool reverseIndex) const {
    if (!RangeValid)
        return 0;
    const int top = LastIndex();
    const auto d = static_cast<float>(static_cast<double>(value) - MinVal);
    const int b = BandIndex(d / Span, top + 1);
    return Entry(reverseIndex ? top + 1 - b : b);
}

int COLOURS::ValueToIndex(float value) const {
    if (!RangeValid)
        return 0;
    const int entries = LastIndex() + 1;
    const auto d = static_cast<float>(static_cast<double>(value) - MinVal);
    const double x = std::floor(d / Span * entries);
    // Values with no integer index (NaN, or beyond the int range) give 0.
    if (!(x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max()))
        return 0;
    // The top of the range is compared as a value: the difference above, rounded to float,
    // can land a hair past the span and would give the maximum a band of its own (an index
    // one past the table, which a caller masking to a byte turns into 0).
    const bool beyondTop = Span > 0 ? value > MaxVal : value < MaxVal;
    if (!beyondTop && x > entries - 1)
        return entries - 1;
    return static_cast<int>(x);
}

TColor COLOURS::Entry(int index) const {
    if (index < 0 || Entries.empty())
        return 0;
    if (static_cast<std::size_t>(index) >= Entries.size())
        return Entries.back();
    return Entries[static_cast<std::size_t>(index)];
}

void COLOURS::DrawColourBar(THorizBarSeries* series, float marker) {
    if (!series)
        return;
    const float min = MinVal;
    const float max = MaxVal;
    series->Clear();
    const auto step = static_cast<float>((static_cast<double>(max) - min) / ColourBarSteps);
    series->Reserve(ColourBarBars);
    for (int i = 0; i < ColourBarBars; ++i) {
        const auto y = static_cast<float>(static_cast<double>(i) * step + min);
        series->AddXY(ColourBarLength, y, "", Lookup(y, false));
    }
    FinishColourBar(*series, min, max, Name,
                    marker == NullValue ? std::nullopt : std::optional<double>(marker));
}

void FinishColourBar(THorizBarSeries& series, double min, double max, const std::string& name,
                     std::optional<double> marker) {
    TChart* chart = series.ParentChart();
    if (!chart)
        return;
    chart->RightAxis.MinimumOffset = 0;
    chart->RightAxis.MaximumOffset = 0;
    chart->RightAxis.SetMinMax(min, max);
    chart->BottomAxis.SetMinMax(0, COLOURS::ColourBarLength);
    chart->Title.Caption = name;
    if (marker) {
        TChartSeries* markerSeries = nullptr;
        if (chart->SeriesCount() < 2) {
            markerSeries = chart->AddNewSeries<THorizBarSeries>();
            // On the colour bar's own axis, so that it marks the value on that scale.
            markerSeries->VertAxis = series.VertAxis;
            markerSeries->ShowInLegend = false;
        } else if (chart->SeriesCount() == 2 && chart->Series(1) != &series) {
            markerSeries = chart->Series(1);
            markerSeries->Clear();
        }
        if (markerSeries)
            markerSeries->AddXY(COLOURS::ColourBarLength, *marker, "", clBlack);
    }
    chart->Refresh();
}
