#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/CommonDefs.h"
#include "foundation/FieldType.h"
#include "foundation/NumberTextShape.h"
#include "platform/core/TStringList.h"

// Statistics of one column of values: a table column, a grid, a polygon's cells or a running
// window of a plot. Values arrive as numbers (Add) or as cell texts (AddText), which are also
// classified as floats, integers or strings to give the column's type and formats.
//
// A text cell among numbers (a station named "base", a "NAN" a logger wrote) is no value: the
// figures of a column come from its numbers alone. A column whose numbers are no more than
// half of its non-empty cells is a column of codes (line names L100, L200, 300, L400): its
// figures come from every cell's character codes, numbers included, by which text columns
// are ranged and coloured.
//
// Values are held and figured in double: a table's seven-digit northings keep their
// decimals. A grid's cells are floats, as its files store them; figures taken from them
// (minimum, maximum, median, range) are printed as the floats they are.
// Aligned to a cache line: a table's calculators may be filled by several threads at once.
class alignas(64) StatsCalculator {
  public:
    // The rejection loop ends after this many passes even if the mean still moves.
    static constexpr int kMaxRejectionPasses = 100;
    // Magnitude from which a value is no value at all.
    static constexpr double kValueLimit = ValueLimit;
    // A spread up to this share of the largest magnitude is no spread (no deviation): it is
    // rounding left by the sums, some 10^4 times a double's precision. Relative, so that a
    // column of small values (conductivities in S/m) keeps its deviation.
    static constexpr double kFlatSpreadShare = 1e-12;

    explicit StatsCalculator(float outlierFactor);

    // The column's name, as its definition lines and reports print it.
    const std::string& GetName() const { return name; }
    void SetName(std::string columnName) { name = std::move(columnName); }
    // A number the column writes for a missing value, a null as the no-value marker is.
    void SetOwnNull(float null) { ownNull = null; }
    // The null the column's definition declares (none: no declared null).
    void SetDeclaredNull(std::optional<double> null) { declaredNull = null; }
    // A calculator that takes values as this one does (its outlier factor and nulls), with
    // nothing added yet.
    StatsCalculator EmptyCopy() const;

    // Items given to the calculator, and how the texts among them were classified.
    int GetAdded() const { return added; }
    int GetFloats() const { return floats; }
    int GetInts() const { return ints; }
    int GetStrings() const { return strings; }
    // The longest trimmed text, and the most digits after the point of a float text.
    int GetWidth() const { return width; }
    int GetDecimals() const { return decimals; }
    // 0 integer, 1 float, 2 string, as FormatCode, PrintfFormat or NullText last settled it.
    unsigned char GetKind() const { return kind; }
    // True when the figures are those of the values given: nothing came since Calculate.
    bool IsComputed() const { return computed; }
    // The numbers held: in arrival order until GetMedian sorts them; none once CalculateCells
    // or SettleFigures has figured them.
    const std::vector<double>& GetValues() const { return values; }

    void Add(double value, bool nullTest);
    // A grid cell: as Add, and the figures taken from the cells print as floats.
    void Add(float value, bool nullTest);
    void Add(int value, bool nullTest) { Add(static_cast<double>(value), nullTest); }
    // Add for each cell of a block, in order: the same result, without a call per value.
    void AddBlock(std::span<const float> block, bool nullTest);
    void AddNull();
    // One cell text: a number text counts as an integer (one that 32 bits hold) or a float,
    // and its value is kept unless it is a null (the no-value marker or `ownNull`, however
    // written) or beyond any value, which counts one null. An empty text is one null, and so
    // is "nan" in any case, which makes the column a float column. Any other text is a
    // string and a null; its character-code hash is kept apart, a value only of a column
    // without numbers.
    void AddText(std::string_view text);
    // AddText for a caller that keeps the numbers itself: the counts and formats (and the
    // codes of a text), and true with `value` set when the text gives a number to keep.
    bool TakeText(std::string_view text, double& value);
    // Takes in the counts, formats and text codes of `later`, as if its texts had come after
    // this calculator's own; the numbers come by AddTaken.
    void AddCounts(const StatsCalculator& later);
    // The numbers TakeText gave a caller that keeps them itself (here, or on calculators
    // whose counts AddCounts took in), in arrival order after the numbers held: the values
    // AddText would have kept. Moved in whole when none are held.
    void AddTaken(std::vector<double>&& numbers);
    // AddCounts and the numbers of each of `later` in turn, as if their items had come after
    // this calculator's own.
    void Append(std::span<const StatsCalculator> later);
    // AddText for the items first..last-1 (last -1: to the end) after removing all values.
    void LoadColumn(const TStringList& lines, int first, int last);
    // Drops the oldest value and appends `value` (a running window); on an empty list it
    // only appends.
    void Push(double value);
    void Clear();

    double GetSum();
    double GetSD();
    double GetMean();
    double GetCV();
    int GetOutliers();
    double GetSumOfSquares();
    double GetMin();
    double GetMax();
    double Range();
    int GetMinMax(double& minimum, double& maximum);
    int GetCount() const {
        if (m_cellsKept > 0)
            return static_cast<int>(m_cellsKept);
        return static_cast<int>(TextFigures() ? m_textValues.size() + m_numberCodes.size()
                                              : values.size());
    }
    int GetNulls() const { return nulls; }
    double GetMedian();
    // The median without reordering the values or copying them: a few counting passes. It
    // is kept, so that GetMedian gives it until the values change.
    double SelectMedian();

    void Calculate();
    void CalcMinMax();
    // After Clear, every figure of `cells` (median included) and their counts as AddBlock
    // and Calculate would give them, but read in place rather than kept: in blocks on worker
    // threads, all joined before this returns. The cells are not read again afterwards;
    // adding values later starts the figures again from those values.
    void CalculateCells(std::span<const float> cells, bool nullTest);
    // Calculate and the median (on up to `workers` threads), then the values are given
    // back: every figure stays as CalculateCells leaves it, without the values held. A
    // table's columns keep only their figures, so that a large table's statistics cost no
    // copy of its numbers. With `spare`, the values' memory goes there, emptied, for the
    // caller's next column rather than back to the system.
    void SettleFigures(std::size_t workers, std::vector<double>* spare = nullptr);

    // The numbers of the statistics, in StatsKeywords order, as StatText and the statistics
    // grids take them.
    enum StatNumber : int {
        StatSum,
        StatSD,
        StatCV,
        StatMean,
        StatMedian,
        StatMin,
        StatMax,
        StatRange,
        StatOutliers,
        StatCount,
        StatNulls,
        StatTotal,
        StatWidth,
        StatPrecision,
        StatFloats,
        StatInts,
        StatStrings,
        StatType,
        StatNumbers  // how many there are
    };
    static_assert(StatNumbers == StatsKeywords.size());

    // Statistic `number` (StatNumber) as text; "unknown!" outside 0..17.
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
    // True when the column is written as text: it holds a string, or nothing but empty cells.
    bool TextColumn() const { return strings > 0 || (floats == 0 && ints == 0 && blanks > 0); }
    // From here on the column is written as text, as if it held a string: for numbers whose
    // texts say more than their values (identifiers with leading zeros).
    void WriteAsText() { strings = std::max(strings, 1); }
    // True when the figures come from the cells' character codes: the column holds texts,
    // and no number was kept or the numbers are no more than half of its non-empty cells.
    bool TextFigures() const {
        if (m_cellsKept > 0)
            return m_settledTexts;
        return !m_textValues.empty() && (values.empty() || ints + floats <= strings);
    }
    // Whether the figures need the codes of the number texts, which AddNumberCode gives a
    // calculator filled by TakeText: a column of codes that holds numbers.
    bool NeedsNumberCodes() const { return TextFigures() && !values.empty(); }
    // The code of `text` among the figures when it is a number the column keeps.
    void AddNumberCode(std::string_view text);
    // The value by which a cell of this column takes its place in the column's range (a
    // colour, a bar): its number; a cell's character codes where the figures come from them;
    // `none` for an empty cell, a "nan", a text among numbers and the declared null. Other
    // null numbers come back as they are, for the caller's null test.
    double RangeValue(std::string_view cell, double none) const;
    // One ASCII-GDF definition line, e.g.
    // "DEFN 1 ST=RECD,RT=;Easting:F10.2:NULL=-999999.99,NAME=Easting".
    std::string DfnDefinition(int number, const std::string& fieldName, const std::string& extra);
    FieldType GetFieldType();

  private:
    // Retained numbers in arrival order; GetMedian sorts them, unless SelectMedian has already
    // found the median of the values as they are. The texts' codes are kept apart.
    std::vector<double> values;
    double sd = 0;
    double mean = 0;
    double median = 0;
    double cv = 0;  // percent
    double min = UnsetMin<double>;
    double max = UnsetMax<double>;
    double sum = 0;
    int outliers = 0;
    int nulls = 0;
    float outlierFactor;  // -1 keeps every value
    double sumSquares = 0;
    bool computed = false;
    float ownNull = NoDataValue;
    // The null a column's definition declares (a GDF field's), compared as the number it is:
    // a cell text equal to it counts as a null, as ownNull does, and takes no place in the
    // column's range.
    std::optional<double> declaredNull;
    int width = 0;     // longest trimmed text
    int decimals = 0;  // most digits after the point of a float text
    int floats = 0;
    int ints = 0;
    int strings = 0;
    // Empty (or blank) texts, each one null.
    int blanks = 0;
    unsigned char kind = 1;  // 0 integer, 1 float, 2 string: an index into TypeNames
    std::string name;
    // Items given to the calculator (values, nulls and texts), each counted once.
    int added = 0;
    // The number texts' digits, signs and exponents, which size the column's format.
    NumberTextShape shape;

    // Sums of the kept values of a stretch, and of their differences from a value near them.
    struct Figures {
        double sum = 0;
        double carry = 0;  // what the additions to `sum` rounded away
        double squares = 0;
        double shifted = 0;
        double shiftedSquares = 0;
        std::size_t count = 0;
        double lo = UnsetMin<double>;
        double hi = UnsetMax<double>;
    };
    template <typename T, typename Keep>
    static Figures FigureBlock(const T* p, std::size_t n, Keep keep, double shift);
    template <typename T, typename PerBlock>
    static Figures CombineBlocks(std::span<const T> items, std::size_t workers, PerBlock perBlock);
    template <typename T, typename Keep>
    static Figures Figure(std::span<const T> items, Keep keep, double shift, std::size_t workers);
    // Calculate over the items that `keep` takes; returns their count.
    template <typename T, typename Keep>
    std::size_t Calculate(std::span<const T> items, Keep keep, std::size_t workers);
    // A value given to Add: kept, or counted as a null.
    void Take(double value, bool nullTest);

    // Digits after the point of the exponent form: enough for every number text's digits.
    int ExponentDecimals() const;
    // Length of the longest value written in the column's number format, without the null.
    int ValueWidth() const;
    // Length of the column's null text.
    int NullWidth() const;

    // The numbers, or the cells' codes where the figures come from them (TextFigures): what
    // the figures are made of. The numbers' codes join the texts' on the way.
    std::vector<double>& FiguredValues();

    // The character-code sums of the string texts, in arrival order.
    std::vector<double> m_textValues;
    // The character-code sums of the kept number texts, which figure only in a column of
    // codes: AddText keeps them, a table's columns of codes get them from AddNumberCode.
    std::vector<double> m_numberCodes;
    // The figures SettleFigures kept were those of the texts.
    bool m_settledTexts = false;
    bool m_medianKnown = false;
    // Values figured without being held: cells by CalculateCells, or values SettleFigures
    // gave back.
    std::size_t m_cellsKept = 0;
    // Every value came from float cells (a grid's): its own figures print as floats.
    bool m_floatCells = false;

    static bool InRange(double value) { return value > -kValueLimit && value < kValueLimit; }
    // Nulls are compared as the floats they are (see IsFloatNull); a value in range is one.
    bool Retains(double value) const {
        if (!InRange(value))
            return false;
        const auto asFloat = static_cast<float>(value);
        return asFloat != NullValue && asFloat != ownNull;
    }
};

// Median of p[1..n] (p[0] is not read); leaves p[1..n] sorted ascending.
float Median(float* p, int n);
// The same over a whole span, zero-based; leaves it sorted ascending.
float Median(std::span<float> values);
