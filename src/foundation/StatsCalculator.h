#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FieldType.h"
#include "foundation/NumberTextShape.h"
#include "platform/core/TStringList.h"

// Statistics of one column of values: a table column, a grid, a polygon's cells or a running
// window of a plot. Values arrive as numbers (Add) or as cell texts (AddText), which are also
// classified as floats, integers or strings to give the column's type and formats.
// Aligned to a cache line: a table's calculators may be filled by several threads at once.
class alignas(64) StatsCalculator {
  public:
    // The rejection loop ends after this many passes even if the mean still moves.
    static constexpr int kMaxRejectionPasses = 100;
    // Magnitude from which a value is no value at all.
    static constexpr float kValueLimit = 1e30f;
    // Spreads up to this are treated as no spread (no deviation).
    static constexpr double kFlatSpread = 0.0001;
    // NullValue (-99999.0), repeated here so that the per-cell null test stays inline.
    static constexpr float kNoNumber = -99999.0f;

    explicit StatsCalculator(float outlierFactor);

    // Retained values in arrival order; GetMedian sorts them, unless SelectMedian has already
    // found the median of the values as they are.
    std::vector<float> values;
    float sd = 0;
    float mean = 0;
    float median = 0;
    float cv = 0;  // percent
    float min = 1.0e32f;
    float max = -1.0e32f;
    float sum = 0;
    int outliers = 0;
    int nulls = 0;
    float outlierFactor;  // -1 keeps every value
    double sumSquares = 0;
    bool computed = false;
    float ownNull = -1.0e32f;
    int width = 0;     // longest trimmed text
    int decimals = 0;  // most digits after the point of a float text
    int floats = 0;
    int ints = 0;
    int strings = 0;
    unsigned char kind = 1;  // 0 integer, 1 float, 2 string: an index into TypeNames
    std::string name;
    // Items given to the calculator (values, nulls and texts), each counted once.
    int added = 0;
    // The number texts' digits, signs and exponents, which size the column's format.
    NumberTextShape shape;

    void Add(float value, bool nullTest);
    // Add for each value of a block, in order: the same result, without a call per value.
    void AddBlock(std::span<const float> block, bool nullTest);
    void AddNull();
    void AddText(std::string_view text);
    // AddText for a caller that keeps the values itself: the counts and formats, and true
    // with `value` set when the text gives a value to keep.
    bool TakeText(std::string_view text, float& value);
    // Takes in the counts and formats of `later`, as if its texts had come after this
    // calculator's own; the values are the caller's to add.
    void AddCounts(const StatsCalculator& later);
    // AddText for the items first..last-1 (last -1: to the end) after removing all values.
    void LoadColumn(const TStringList& lines, int first, int last);
    // Drops the oldest value and appends `value` (a running window); on an empty list it
    // only appends.
    void Push(float value);
    void Clear();

    float GetSum();
    float GetSD();
    float GetMean();
    float GetCV();
    int GetOutliers();
    double GetSumOfSquares();
    float GetMin();
    float GetMax();
    float Range();
    int GetMinMax(float& minimum, float& maximum);
    int GetCount() const { return static_cast<int>(m_cellsKept > 0 ? m_cellsKept : values.size()); }
    int GetNulls() const { return nulls; }
    float GetMedian();
    // The median without reordering the values or copying them: a few counting passes. It
    // is kept, so that GetMedian gives it until the values change.
    float SelectMedian();

    void Calculate();
    void CalcMinMax();
    // After Clear, every figure of `cells` (median included) and their counts as AddBlock
    // and Calculate would give them, but read in place rather than kept: in blocks on worker
    // threads, all joined before this returns. The cells are not read again afterwards;
    // adding values later starts the figures again from those values.
    void CalculateCells(std::span<const float> cells, bool nullTest);

    // Statistic `number` (StatsKeywords order) as text; "unknown!" outside 0..17.
    std::string StatText(int number);
    // "%-9s: %12s" lines of statistics 0..10, or 0..17 with `all`.
    std::unique_ptr<TStringList> Report(bool all);
    // The column's format: "A<w>" for texts, "I<w>" for integers, "F<w>.<d>" for fixed
    // point, "E<w>.<d>" when any cell is written in exponent notation. A number format is as
    // wide as the longest value or null written in it, plus the blank that parts it from the
    // field before.
    std::string FormatCode();
    std::string PrintfFormat();
    // The null written in the column's number format, one blank narrower than its field.
    std::string NullText();
    // The characters of one cell written in the column's format.
    int FieldWidth() const;
    // True when the column's numbers are written in exponent form.
    bool ExponentFormat() const { return strings == 0 && floats > 0 && shape.exponents > 0; }
    // One ASCII-GDF definition line, e.g.
    // "DEFN 1 ST=RECD,RT=;Easting:F10.2:-999999.99,NAME=Easting".
    std::string DfnDefinition(int number, const std::string& fieldName, const std::string& extra);
    FieldType GetFieldType();

  private:
    // Sums of the kept values of a stretch.
    struct Figures {
        double sum = 0;
        double squares = 0;
        std::size_t count = 0;
        float lo = 1.0e32f;
        float hi = -1.0e32f;
    };
    template <typename Keep>
    static Figures FigureBlock(const float* p, std::size_t n, Keep keep);
    template <typename PerBlock>
    static Figures CombineBlocks(std::span<const float> items, std::size_t workers,
                                 PerBlock perBlock);
    template <typename Keep>
    static Figures Figure(std::span<const float> items, Keep keep, std::size_t workers);
    // Calculate over the items that `keep` takes; returns their count.
    template <typename Keep>
    std::size_t Calculate(std::span<const float> items, Keep keep, std::size_t workers);

    // Digits after the point of the exponent form: enough for every number text's digits.
    int ExponentDecimals() const;
    // Length of the longest value written in the column's number format, without the null.
    int ValueWidth() const;
    // Length of the column's null text.
    int NullWidth() const;

    bool m_medianKnown = false;
    // Cells figured by CalculateCells, which the calculator does not hold.
    std::size_t m_cellsKept = 0;

    bool Retains(float value) const {
        return value != ownNull && value != kNoNumber && value > -kValueLimit &&
               value < kValueLimit;
    }
};

// Median of p[1..n] (p[0] is not read); leaves p[1..n] sorted ascending.
float Median(float* p, int n);
// The same over a whole span, zero-based; leaves it sorted ascending.
float Median(std::span<float> values);
