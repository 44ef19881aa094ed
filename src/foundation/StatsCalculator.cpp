#include "foundation/StatsCalculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/MedianSelect.h"
#include "foundation/StringGridHelpers_Parallel.h"
#include "foundation/Workers.h"
#include "platform/core/NumberText.h"

namespace {

using median_select::FromSortKey;
using median_select::KeyOf;
using median_select::SortKey;

bool FitsInt32(double integer) {
    return integer >= std::numeric_limits<std::int32_t>::min() &&
           integer <= std::numeric_limits<std::int32_t>::max();
}

// Ascending sort of many doubles: radix passes of 16 bits over the keys, linear in n.
void SortValues(std::vector<double>& values) {
    using Key = KeyOf<double>;
    constexpr std::size_t kSmall = 1024;
    const std::size_t n = values.size();
    if (n < kSmall) {
        std::sort(values.begin(), values.end(),
                  [](double a, double b) { return SortKey(a) < SortKey(b); });
        return;
    }
    constexpr int kBits = 16;
    constexpr Key kBuckets = Key{1} << kBits;
    std::vector<Key> keys(n);
    std::vector<Key> scratch(n);
    for (std::size_t i = 0; i < n; ++i)
        keys[i] = SortKey(values[i]);
    std::vector<std::size_t> count(kBuckets + 1);
    for (int shift = 0; shift < static_cast<int>(sizeof(Key) * 8); shift += kBits) {
        std::fill(count.begin(), count.end(), 0);
        for (Key k : keys)
            ++count[((k >> shift) & (kBuckets - 1)) + 1];
        for (Key b = 0; b < kBuckets; ++b)
            count[b + 1] += count[b];
        for (Key k : keys)
            scratch[count[(k >> shift) & (kBuckets - 1)]++] = k;
        keys.swap(scratch);
    }
    for (std::size_t i = 0; i < n; ++i)
        values[i] = FromSortKey<double>(keys[i]);
}

// Shell-Metzner sort of element(1..n), then the middle (or the mean of the two middle)
// elements.
template <typename At>
float ShellMetznerMedian(At at, int n) {
    if (n <= 0)
        return 0;
    int gap = 4;
    while (gap <= n)
        gap *= 2;
    gap -= 1;
    while (gap > 0) {
        gap /= 2;
        if (gap < 1)
            break;
        for (int i = 1; i <= n - gap; ++i) {
            int j = i;
            while (j > 0) {
                if (at(j) > at(j + gap)) {
                    std::swap(at(j), at(j + gap));
                    j -= gap;
                } else {
                    j = 0;
                }
            }
        }
    }
    if (n % 2 == 1)
        return at((n + 1) / 2);
    return median_select::MeanOfTwo(at(n / 2), at(n / 2 + 1));
}

// Values summed as one run: the figures of a block are added up in block order, so the
// result does not depend on how many threads took the blocks.
constexpr std::size_t kBlockValues = std::size_t{1} << 16;
// Below this many values per thread a pass stays on the calling thread.
constexpr std::size_t kValuesPerWorker = std::size_t{1} << 20;

// The test of a pass that reads only the sums of the values kept and of their shifted
// values: the rejection passes, which need neither the plain squares nor the extremes.
template <typename Keep>
struct SumsOnly {
    Keep keep;
    template <typename T>
    bool operator()(T v) const {
        return keep(v);
    }
};

template <typename Keep>
constexpr bool kSumsOnly = false;
template <typename Keep>
constexpr bool kSumsOnly<SumsOnly<Keep>> = true;

// Adds `value` to `sum`, keeping in `carry` the low digits the addition rounds away
// (Neumaier's improvement of Kahan summation): the sum of exact integers stays exact even
// when one of them is beyond the digits a double keeps next to the others.
inline void AddCompensated(double& sum, double& carry, double value) {
    const double total = sum + value;
    carry += std::fabs(sum) >= std::fabs(value) ? (sum - total) + value : (value - total) + sum;
    sum = total;
}

}  // namespace

// The kept values of one block: four interleaved runs of sums, so that the additions do not
// wait on each other and the loop vectorises; no branch on the values. Beside the plain sums,
// sums of the values less `shift`, a value near them: the deviation comes from those, since
// the plain sum of squares of seven-digit northings leaves no digit of a spread of metres.
template <typename T, typename Keep>
StatsCalculator::Figures StatsCalculator::FigureBlock(const T* p, std::size_t n, Keep keep,
                                                      double shift) {
    constexpr std::size_t kLanes = 4;
    double sums[kLanes] = {};
    double carries[kLanes] = {};
    double squares[kLanes] = {};
    double shifted[kLanes] = {};
    double shiftedSquares[kLanes] = {};
    std::size_t counts[kLanes] = {};
    Figures f;
    std::size_t i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        bool kept[kLanes];
        for (std::size_t j = 0; j < kLanes; ++j) {
            const T v = p[i + j];
            const bool k = keep(v);
            kept[j] = k;
            const double d = k ? static_cast<double>(v) : 0.0;
            const double e = k ? d - shift : 0.0;
            AddCompensated(sums[j], carries[j], d);
            if constexpr (!kSumsOnly<Keep>)
                squares[j] += d * d;
            shifted[j] += e;
            shiftedSquares[j] += e * e;
            counts[j] += k ? 1 : 0;
        }
        if constexpr (kSumsOnly<Keep>)
            continue;
        // The extremes in the values' order, from the tests already made.
        for (std::size_t j = 0; j < kLanes; ++j) {
            const double v = p[i + j];
            if (kept[j]) {
                f.lo = v < f.lo ? v : f.lo;
                f.hi = v > f.hi ? v : f.hi;
            }
        }
    }
    for (; i < n; ++i) {
        const double v = p[i];
        if (!keep(p[i]))
            continue;
        const double e = v - shift;
        AddCompensated(sums[0], carries[0], v);
        squares[0] += v * v;
        shifted[0] += e;
        shiftedSquares[0] += e * e;
        ++counts[0];
        f.lo = v < f.lo ? v : f.lo;
        f.hi = v > f.hi ? v : f.hi;
    }
    for (std::size_t j = 0; j < kLanes; ++j) {
        AddCompensated(f.sum, f.carry, sums[j]);
        f.carry += carries[j];
    }
    f.squares = (squares[0] + squares[1]) + (squares[2] + squares[3]);
    f.shifted = (shifted[0] + shifted[1]) + (shifted[2] + shifted[3]);
    f.shiftedSquares =
        (shiftedSquares[0] + shiftedSquares[1]) + (shiftedSquares[2] + shiftedSquares[3]);
    f.count = counts[0] + counts[1] + counts[2] + counts[3];
    return f;
}

template <typename T, typename PerBlock>
StatsCalculator::Figures StatsCalculator::CombineBlocks(std::span<const T> items,
                                                        std::size_t workers, PerBlock perBlock) {
    const std::size_t blocks = (items.size() + kBlockValues - 1) / kBlockValues;
    std::vector<Figures> figures(blocks);
    grid_parallel::ForEachBlock(blocks, std::max<std::size_t>(1, std::min(workers, blocks)),
                                [&](std::size_t from, std::size_t to) {
                                    for (std::size_t b = from; b < to; ++b) {
                                        const std::size_t first = b * kBlockValues;
                                        figures[b] =
                                            perBlock(items.data() + first,
                                                     std::min(kBlockValues, items.size() - first));
                                    }
                                });
    Figures all;
    for (const Figures& f : figures) {
        AddCompensated(all.sum, all.carry, f.sum);
        all.carry += f.carry;
        all.squares += f.squares;
        all.shifted += f.shifted;
        all.shiftedSquares += f.shiftedSquares;
        all.count += f.count;
        // Strict comparisons in block order: among equal values (0 and -0) the first stays.
        all.lo = f.lo < all.lo ? f.lo : all.lo;
        all.hi = f.hi > all.hi ? f.hi : all.hi;
    }
    all.sum += all.carry;
    all.carry = 0;
    return all;
}

StatsCalculator::StatsCalculator(float factor) : outlierFactor(factor) {}

void StatsCalculator::Take(double value, bool nullTest) {
    ++added;
    m_medianKnown = false;
    m_cellsKept = 0;
    if (InRange(value) && (!nullTest || Retains(value))) {
        values.push_back(value);
        ++floats;
    } else {
        ++nulls;
    }
    computed = false;
}

void StatsCalculator::Add(double value, bool nullTest) {
    m_floatCells = false;
    Take(value, nullTest);
}

void StatsCalculator::Add(float value, bool nullTest) {
    m_floatCells = values.empty() || m_floatCells;
    Take(value, nullTest);
}

void StatsCalculator::AddBlock(std::span<const float> block, bool nullTest) {
    m_floatCells = values.empty() || m_floatCells;
    added += static_cast<int>(block.size());
    m_medianKnown = false;
    m_cellsKept = 0;
    int kept = 0;
    for (const float value : block) {
        if (InRange(value) && (!nullTest || Retains(value))) {
            values.push_back(value);
            ++kept;
        }
    }
    floats += kept;
    nulls += static_cast<int>(block.size()) - kept;
    computed = false;
}

void StatsCalculator::AddNull() {
    ++added;
    ++nulls;
}

void StatsCalculator::AddText(std::string_view text) {
    double value = 0;
    m_floatCells = false;
    if (TakeText(text, value)) {
        values.push_back(value);
        // Kept in case the column turns out to be one of codes.
        m_numberCodes.push_back(TextCodeSum(text));
    }
}

void StatsCalculator::AddNumberCode(std::string_view text) {
    const double number = TextToDouble(Trim(text), kNoNumber);
    if (!std::isnan(number) && Retains(number) && !(declaredNull && number == *declaredNull))
        m_numberCodes.push_back(TextCodeSum(text));
}

std::vector<double>& StatsCalculator::FiguredValues() {
    if (!TextFigures())
        return values;
    m_textValues.insert(m_textValues.end(), m_numberCodes.begin(), m_numberCodes.end());
    m_numberCodes.clear();
    return m_textValues;
}

bool StatsCalculator::TakeText(std::string_view text, double& value) {
    ++added;
    m_medianKnown = false;
    m_cellsKept = 0;
    const std::string_view t = Trim(text);
    width = std::max(width, static_cast<int>(t.size()));
    // The text's value: kept, or one null more.
    const auto keepOrNull = [&](double v) {
        if (!Retains(v) || (declaredNull && v == *declaredNull)) {
            ++nulls;
            return false;
        }
        value = v;
        computed = false;
        return true;
    };
    // An empty cell is a missing value, nothing more: it says nothing of the column's type.
    if (t.empty()) {
        ++nulls;
        ++blanks;
        return false;
    }
    // Most cells of a survey table are plain decimals: one scan gives everything below.
    if (PlainDecimal plain; ReadPlainDecimal(t, plain)) {
        decimals = std::max(decimals, 1);
        if (!plain.point && FitsInt32(plain.value)) {
            ++ints;
        } else {
            ++floats;
            if (plain.point)
                decimals = std::max(decimals, plain.fractionDigits);
        }
        shape.TakeFixed(plain.negative, plain.whole, plain.zerosAfterPoint, plain.significant);
        return keepOrNull(plain.value);
    }

    // Plain loops: these texts are short, and a library search per cell costs more.
    std::size_t dot = std::string_view::npos;
    bool exponent = false;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k] == '.' && dot == std::string_view::npos)
            dot = k;
        exponent = exponent || t[k] == 'E' || t[k] == 'e';
    }
    const double number = TextToDouble(t, kNoNumber);
    decimals = std::max(decimals, 1);
    if (std::isnan(number)) {
        ++nulls;
        // A missing value as numpy and pandas write it: their column is a float column.
        if (IsNotANumberText(t)) {
            ++floats;
            return false;
        }
        // A text: a string, a null, and the sum of its last characters' codes, by which a
        // column of texts alone is ranged and coloured.
        ++strings;
        const double code = TextToFloatOrHash(text, NullValue, true);
        if (Retains(code)) {
            m_textValues.push_back(code);
            computed = false;
        } else {
            ++nulls;
        }
        return false;
    }
    // Every number text shapes the column's type and format by how it is written, null
    // markers ("-99999", "-99999.0", the table's own null) included, so that a format holds
    // each cell as the file writes it. "1e-06", as many programs write a power of ten, has no
    // point but is a float all the same.
    if (dot == std::string_view::npos && !exponent && FitsInt32(number)) {
        ++ints;
    } else {
        // An integer beyond 32 bits too: no 32-bit integer field (MapInfo Integer, GDF I)
        // holds 3000000000, and the column's figures are kept in double, where it is exact.
        ++floats;
        if (dot != std::string_view::npos && !exponent)
            decimals = std::max(decimals, static_cast<int>(t.size() - dot - 1));
    }
    shape.Take(t);
    // A null marker in any of its written forms, or a number beyond any value, is one null.
    return keepOrNull(number);
}

void StatsCalculator::AddCounts(const StatsCalculator& later) {
    added += later.added;
    nulls += later.nulls;
    blanks += later.blanks;
    floats += later.floats;
    ints += later.ints;
    strings += later.strings;
    width = std::max(width, later.width);
    decimals = std::max(decimals, later.decimals);
    shape.Merge(later.shape);
    m_textValues.insert(m_textValues.end(), later.m_textValues.begin(), later.m_textValues.end());
    m_numberCodes.insert(m_numberCodes.end(), later.m_numberCodes.begin(),
                         later.m_numberCodes.end());
    m_medianKnown = false;
    m_cellsKept = 0;
    computed = false;
}

void StatsCalculator::AddTaken(std::vector<double>&& numbers) {
    m_floatCells = false;
    m_medianKnown = false;
    m_cellsKept = 0;
    if (numbers.empty())
        return;
    computed = false;
    if (values.empty())
        values = std::move(numbers);
    else
        values.insert(values.end(), numbers.begin(), numbers.end());
}

void StatsCalculator::Append(std::span<const StatsCalculator> later) {
    std::size_t total = values.size();
    for (const StatsCalculator& part : later)
        total += part.values.size();
    values.reserve(total);
    for (const StatsCalculator& part : later) {
        values.insert(values.end(), part.values.begin(), part.values.end());
        AddCounts(part);
    }
}

StatsCalculator StatsCalculator::EmptyCopy() const {
    StatsCalculator empty(outlierFactor);
    empty.ownNull = ownNull;
    empty.declaredNull = declaredNull;
    return empty;
}

void StatsCalculator::LoadColumn(const TStringList& lines, int first, int last) {
    values.clear();
    m_textValues.clear();
    m_numberCodes.clear();
    m_medianKnown = false;
    m_cellsKept = 0;
    const int end = last == -1 ? lines.Count() : std::min(last, lines.Count());
    for (int i = std::max(first, 0); i < end; ++i)
        AddText(lines[i]);
    outliers = 0;
    sd = 0;
    mean = 0;
    median = 0;
    cv = 0;
    computed = false;
}

void StatsCalculator::Push(double value) {
    if (!values.empty())
        values.erase(values.begin());
    values.push_back(value);
    computed = false;
    m_medianKnown = false;
    m_cellsKept = 0;
}

void StatsCalculator::Clear() {
    values.clear();
    m_textValues.clear();
    m_numberCodes.clear();
    m_settledTexts = false;
    computed = false;
    m_medianKnown = false;
    m_cellsKept = 0;
}

void StatsCalculator::CalcMinMax() {
    if (m_cellsKept > 0)
        return;  // figured with the cells, which are not kept
    const Figures f = Figure(
        std::span<const double>(FiguredValues()), [](double) { return true; }, 0.0, 1);
    min = f.lo;
    max = f.hi;
}

void StatsCalculator::Calculate() {
    if (m_cellsKept > 0)
        return;  // figured with the cells, which are not kept
    Calculate(
        std::span<const double>(FiguredValues()), [](double) { return true; }, 1);
}

void StatsCalculator::CalculateCells(std::span<const float> cells, bool nullTest) {
    Clear();
    m_floatCells = true;
    const auto keep = [this, nullTest](float v) { return InRange(v) && (!nullTest || Retains(v)); };
    const std::size_t workers = WorkersFor(cells.size(), kValuesPerWorker);
    const std::size_t kept = Calculate(cells, keep, workers);
    added += static_cast<int>(cells.size());
    floats += static_cast<int>(kept);
    nulls += static_cast<int>(cells.size() - kept);
    median = median_select::Median(cells, keep, kept, workers);
    m_medianKnown = true;
    m_cellsKept = kept;
}

void StatsCalculator::SettleFigures(std::size_t workers, std::vector<double>* spare) {
    if (m_cellsKept > 0)
        return;
    Calculate();
    median = median_select::Median(std::span<const double>(FiguredValues()), workers);
    if (m_floatCells)
        median = static_cast<float>(median);
    m_medianKnown = true;
    m_settledTexts = TextFigures();
    m_cellsKept = FiguredValues().size();
    if (spare) {
        values.clear();
        spare->swap(values);
    }
    std::vector<double>().swap(values);
    std::vector<double>().swap(m_textValues);
    std::vector<double>().swap(m_numberCodes);
}

template <typename T, typename Keep>
StatsCalculator::Figures StatsCalculator::Figure(std::span<const T> items, Keep keep, double shift,
                                                 std::size_t workers) {
    return CombineBlocks(items, workers,
                         [&](const T* p, std::size_t n) { return FigureBlock(p, n, keep, shift); });
}

namespace {

// The deviation of `count` values from the sums of their differences from a value near them.
double Deviation(double shifted, double shiftedSquares, std::size_t count) {
    if (count < 2)
        return 0;
    const double spread = shiftedSquares - shifted * shifted / static_cast<double>(count);
    return spread > 0 ? std::sqrt(spread / static_cast<double>(count - 1)) : 0;
}

}  // namespace

template <typename T, typename Keep>
std::size_t StatsCalculator::Calculate(std::span<const T> items, Keep keep, std::size_t workers) {
    sumSquares = 0;
    double deviation = 0;
    double m = 0;
    double previousMean = 0;
    int rejected = 0;
    // The first kept value stands near the others, as the deviation's sums want.
    double shift = 0;
    for (const T v : items) {
        if (keep(v)) {
            shift = v;
            break;
        }
    }
    const Figures all = Figure(items, keep, shift, workers);
    min = all.lo;
    max = all.hi;
    const double total = all.sum;
    sumSquares = all.squares;
    const std::size_t n = all.count;
    if (n > 0) {
        sum = total;
        if (n < 2) {
            m = total;
        } else {
            m = total / static_cast<double>(n);
            if (max - min > kFlatSpreadShare * std::max(std::fabs(min), std::fabs(max)))
                deviation = Deviation(all.shifted, all.shiftedSquares, n);
        }
    } else {
        sum = 0;
    }

    // Keeping every value, a pass would take the same values again and end the loop with the
    // same figures: the plain mean and deviation, no outliers.
    const bool keepAll = outlierFactor == -1.0f;
    for (int pass = 0;
         !keepAll && pass < kMaxRejectionPasses && deviation != 0 && m != previousMean; ++pass) {
        previousMean = m;
        const double low = m - deviation * outlierFactor;
        const double high = m + deviation * outlierFactor;
        const auto within = [&](T v) { return keep(v) && low <= v && v <= high; };
        const SumsOnly<decltype(within)> inside{within};
        // Differences from the last mean, which stands among the values.
        const Figures passed = Figure(items, inside, m, workers);
        const std::size_t passCount = passed.count;
        rejected = static_cast<int>(n - passCount);
        if (passCount > 0)
            m = passed.sum / static_cast<double>(passCount);
        deviation = Deviation(passed.shifted, passed.shiftedSquares, passCount);
    }

    mean = m;
    sd = deviation;
    cv = mean > 0 ? sd / mean * 100.0 : 0.0;
    outliers = rejected;
    FormatCode();
    computed = true;
    return n;
}

double StatsCalculator::RangeValue(std::string_view cell, double none) const {
    const double number = TextToDouble(cell, kNoNumber);
    if (!std::isnan(number)) {
        if (!InRange(number) || (declaredNull && number == *declaredNull))
            return none;
        // In a column of codes a number is one code more ("300" among L100, L200).
        return TextFigures() && Retains(number) ? TextCodeSum(cell) : number;
    }
    const std::string_view t = Trim(cell);
    if (t.empty() || IsNotANumberText(t) || !TextFigures())
        return none;
    return TextToFloatOrHash(cell, static_cast<float>(none), true);
}

double StatsCalculator::GetSum() {
    if (!computed)
        Calculate();
    return sum;
}

double StatsCalculator::GetSD() {
    if (!computed)
        Calculate();
    return sd;
}

double StatsCalculator::GetMean() {
    if (!computed)
        Calculate();
    return mean;
}

double StatsCalculator::GetCV() {
    if (!computed)
        Calculate();
    return cv;
}

int StatsCalculator::GetOutliers() {
    if (!computed)
        Calculate();
    return outliers;
}

double StatsCalculator::GetSumOfSquares() {
    if (!computed)
        Calculate();
    return sumSquares;
}

double StatsCalculator::GetMin() {
    if (!computed)
        CalcMinMax();
    return min;
}

double StatsCalculator::GetMax() {
    if (!computed)
        CalcMinMax();
    return max;
}

double StatsCalculator::Range() {
    return GetMax() - GetMin();
}

int StatsCalculator::GetMinMax(double& minimum, double& maximum) {
    if (!computed)
        CalcMinMax();
    minimum = min;
    maximum = max;
    return GetCount();
}

double StatsCalculator::SelectMedian() {
    if (m_cellsKept > 0)
        return median;  // found with the figures, the values not kept
    median = median_select::Median(std::span<const double>(FiguredValues()));
    if (m_floatCells)
        median = static_cast<float>(median);
    m_medianKnown = true;
    return median;
}

double StatsCalculator::GetMedian() {
    if (m_medianKnown)
        return median;
    std::vector<double>& figured = FiguredValues();
    SortValues(figured);
    const std::size_t n = figured.size();
    if (n == 0) {
        median = 0;
    } else if (n % 2 == 1) {
        median = figured[n / 2];
    } else {
        median = (figured[n / 2 - 1] + figured[n / 2]) * 0.5;
    }
    // The mean of two float cells is a float, as the cells are.
    if (m_floatCells)
        median = static_cast<float>(median);
    m_medianKnown = true;
    return median;
}

float Median(float* p, int n) {
    if (p == nullptr)
        return 0;
    return ShellMetznerMedian([p](int i) -> float& { return p[i]; }, n);
}

float Median(std::span<float> values) {
    return ShellMetznerMedian([&values](int i) -> float& { return values[i - 1]; },
                              static_cast<int>(values.size()));
}
