// Fitting column widths to their widest text without shaping millions of texts.
//
// Qt gives a text's width as the rounded sum of its shaped glyph advances, in 1/64 pixel.
// Where shaping maps each character to a glyph of its own and adjusts only neighbouring
// pairs (kerning), the unrounded width of a text is the first character's advance plus, for
// every further character, its advance and the adjustment of the pair it ends. Both are
// measured from the font itself (single characters and pairs, only those the cells use)
// and summed per cell. Pairs the font joins into one glyph (ligatures such as "ff", whose
// neighbours change what they join with) and cells with characters other than printable
// ASCII are measured as they are. Each column's result is then checked against plain
// measuring of its widest cell and of sample cells, falling back to measuring every cell
// where the model and the font disagree. So the widths are exactly those of measuring
// every cell.
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "foundation/StringGridHelpers.h"
#include "foundation/StringGridHelpers_Parallel.h"
#include "foundation/Workers.h"
#include "platform/core/QtText.h"
#include "platform/core/ShownText.h"

namespace {

constexpr int kFirstPrintable = 0x20;
constexpr int kLastPrintable = 0x7E;
// Every byte value indexes the tables, so that summing needs no test per character;
// the entries of bytes other than printable ASCII stay unmeasured.
constexpr int kCodes = 256;
// Qt's text widths are fixed-point numbers with six fraction bits.
constexpr double kFixedOne = 64.0;
constexpr std::int64_t kFixedHalf = 32;
constexpr int kFixedShift = 6;
// Not yet measured (or never measured: a byte that is not printable ASCII); far below any
// real sum, so a cell that meets one ends up negative.
constexpr std::int32_t kUnmeasured = std::numeric_limits<std::int32_t>::min() / 4;
// A pair shaped into other than two glyphs; any sum that meets it stays negative too.
constexpr std::int32_t kJoined = kUnmeasured + 1;
// Longer texts are measured as they are: the sum of one unmeasured step and this many real
// ones stays negative, which is how unmeasured steps are found.
constexpr std::size_t kLongestSummed = 1u << 16;
// Cells per column checked against plain measuring besides the widest one.
constexpr int kCheckedSamples = 64;
// Rows measured on the calling thread before the others share out the rest; enough for a
// table's numbers to have shown every character pair they use.
constexpr int kLearningRows = 2000;
// Fewer cells than this per thread are summed faster on one.
constexpr std::size_t kCellsPerWorker = 500000;
// Cells a thread leaves for measuring before it gives up and lets one thread do all
// (a table full of texts the model cannot sum gains nothing from threads).
constexpr std::size_t kMaxDeferredCells = 100000;

class CellTextWidths {
  public:
    explicit CellTextWidths(const TFont& font, TCanvas& plain)
        : m_font(ToQFont(font)),
          m_metrics(m_font),
          m_plain(plain),
          m_step(static_cast<std::size_t>(kCodes) * kCodes, kUnmeasured) {
        m_first.fill(kUnmeasured);
    }

    // The width in pixels exactly as the canvas measures it (which is of its shown part).
    int Width(std::string_view text) {
        text = ShownPart(text);
        if (text.empty())
            return 0;
        if (text.size() > kLongestSummed)
            return Plain(text);
        std::int64_t sum = Sum(text);
        if (sum < 0) {
            if (!Printable(text))
                return Plain(text);
            MeasureMissing(text);
            sum = Sum(text);
            if (sum < 0)
                return Plain(text);  // a joined pair
        }
        return static_cast<int>((sum + kFixedHalf) >> kFixedShift);
    }

    int Plain(std::string_view text) { return m_plain.TextWidth(std::string(ShownPart(text))); }

    // Width without measuring anything new, so several threads may ask at once; false when
    // the text needs a measurement first (then only Width gives it).
    bool KnownWidth(std::string_view text, int& width) const {
        text = ShownPart(text);
        if (text.size() > kLongestSummed)
            return false;
        const std::int64_t sum = Sum(text);
        if (sum < 0)
            return false;
        width = static_cast<int>((sum + kFixedHalf) >> kFixedShift);
        return true;
    }

  private:
    static bool Printable(std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char ch) {
            const unsigned c = static_cast<unsigned char>(ch);
            return c - kFirstPrintable <= static_cast<unsigned>(kLastPrintable - kFirstPrintable);
        });
    }

    // Negative when the text meets an unmeasured character or pair.
    std::int64_t Sum(std::string_view text) const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        std::int64_t sum = m_first[bytes[0]];
        for (std::size_t i = 1; i < text.size(); ++i)
            sum += m_step[bytes[i - 1] * std::size_t{kCodes} + bytes[i]];
        return sum;
    }

    std::int32_t& Step(unsigned previous, unsigned current) {
        return m_step[previous * std::size_t{kCodes} + current];
    }

    std::int32_t Fixed(const QString& text) const {
        return static_cast<std::int32_t>(
            std::lround(m_metrics.horizontalAdvance(text) * kFixedOne));
    }

    void MeasureMissing(std::string_view text) {
        auto advance = [this](unsigned c) {
            if (m_first[c] == kUnmeasured)
                m_first[c] = Fixed(QString(QChar(static_cast<char16_t>(c))));
            return m_first[c];
        };
        unsigned previous = static_cast<unsigned char>(text[0]);
        advance(previous);
        for (std::size_t i = 1; i < text.size(); ++i) {
            const unsigned current = static_cast<unsigned char>(text[i]);
            if (Step(previous, current) == kUnmeasured) {
                QString pair;
                pair.append(QChar(static_cast<char16_t>(previous)));
                pair.append(QChar(static_cast<char16_t>(current)));
                // The pair's own width less the first advance: the second character's advance
                // together with whatever the font adjusts between the two.
                Step(previous, current) =
                    GlyphCount(pair) == 2 ? Fixed(pair) - advance(previous) : kJoined;
            }
            previous = current;
        }
    }

    int GlyphCount(const QString& text) const {
        QTextLayout layout(text, m_font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int count = 0;
        for (const QGlyphRun& run : layout.glyphRuns())
            count += static_cast<int>(run.glyphIndexes().size());
        return count;
    }

    QFont m_font;
    QFontMetricsF m_metrics;
    TCanvas& m_plain;
    std::array<std::int32_t, kCodes> m_first;
    // The step from each character to the next, by (previous * kCodes + next).
    std::vector<std::int32_t> m_step;
};

struct ColumnWidest {
    int width = 0;
    int row = -1;
};

struct DeferredCell {
    int row;
    int column;  // index into the columns being fitted
};

// One block of rows: the widest known text of each column and the cells that need a
// measurement first. False when there are too many of those to keep.
bool ScanBlock(const TStringGrid& grid, const CellTextWidths& widths, int firstCol,
               std::size_t fromRow, std::size_t toRow, std::vector<ColumnWidest>& widest,
               std::vector<DeferredCell>& deferred) {
    const int columns = static_cast<int>(widest.size());
    std::vector<std::string_view> cells(widest.size());
    for (std::size_t row = fromRow; row < toRow; ++row) {
        const int r = static_cast<int>(row);
        grid.RowCellViews(r, firstCol, cells);
        for (int k = 0; k < columns; ++k) {
            const std::string_view cell = cells[k];
            if (cell.empty())
                continue;
            int width = 0;
            if (!widths.KnownWidth(cell, width)) {
                if (deferred.size() >= kMaxDeferredCells)
                    return false;
                deferred.push_back(DeferredCell{r, k});
            } else if (width > widest[k].width) {
                widest[k] = ColumnWidest{width, r};
            }
        }
    }
    return true;
}

// The widest text of each column of [firstCol, lastCol] in the first `rowLimit` rows (all when
// it is 0), exactly as plain measuring gives it.
std::vector<int> WidestTexts(TStringGrid& grid, int firstCol, int lastCol, int rowLimit = 0) {
    TCanvas& canvas = *grid.Canvas();
    canvas.Font = grid.Font();
    CellTextWidths widths(grid.Font(), canvas);
    const int columns = lastCol - firstCol + 1;
    const int rows = rowLimit > 0 ? std::min(grid.RowCount(), rowLimit) : grid.RowCount();
    std::vector<ColumnWidest> widest(static_cast<std::size_t>(columns));
    auto measure = [&](int r, int k) {
        const std::string_view cell = grid.CellView(firstCol + k, r);
        if (cell.empty())
            return;
        const int width = widths.Width(cell);
        if (width > widest[k].width)
            widest[k] = ColumnWidest{width, r};
    };
    // The first rows teach the model the characters and pairs the table uses (measuring
    // needs the font, so only this thread does it); the rest are summed by several threads
    // from what it learnt, leaving the few cells with something new to this thread.
    const int learnt = std::min(rows, kLearningRows);
    for (int r = 0; r < learnt; ++r)
        for (int k = 0; k < columns; ++k)
            measure(r, k);
    const auto rest = static_cast<std::size_t>(rows - learnt);
    // Every hardware thread: the measuring is work per cell, not a pass over memory.
    const std::size_t workers =
        WorkersFor(rest * static_cast<std::size_t>(columns), kCellsPerWorker);
    std::vector<std::vector<ColumnWidest>> blockWidest(workers, widest);
    std::vector<std::vector<DeferredCell>> blockDeferred(workers);
    std::vector<char> complete(workers, 1);
    grid_parallel::ForEachBlock(workers, workers, [&](std::size_t from, std::size_t to) {
        for (std::size_t w = from; w < to; ++w)
            complete[w] =
                ScanBlock(grid, widths, firstCol, learnt + rest * w / workers,
                          learnt + rest * (w + 1) / workers, blockWidest[w], blockDeferred[w]);
    });
    if (std::find(complete.begin(), complete.end(), 0) != complete.end()) {
        for (int r = learnt; r < rows; ++r)
            for (int k = 0; k < columns; ++k)
                measure(r, k);
    } else {
        for (std::size_t w = 0; w < workers; ++w) {
            for (int k = 0; k < columns; ++k) {
                if (blockWidest[w][k].width > widest[k].width)
                    widest[k] = blockWidest[w][k];
            }
            for (const DeferredCell& cell : blockDeferred[w])
                measure(cell.row, cell.column);
        }
    }
    std::vector<int> result(static_cast<std::size_t>(columns));
    for (int k = 0; k < columns; ++k) {
        const int col = firstCol + k;
        bool agrees =
            widest[k].row < 0 || widths.Plain(grid.CellView(col, widest[k].row)) == widest[k].width;
        const int step = std::max(1, rows / kCheckedSamples);
        for (int r = 0; r < rows && agrees; r += step) {
            const std::string_view cell = grid.CellView(col, r);
            agrees = widths.Plain(cell) == widths.Width(cell);
        }
        if (!agrees) {
            widest[k].width = 0;
            for (int r = 0; r < rows; ++r)
                widest[k].width = std::max(widest[k].width, widths.Plain(grid.CellView(col, r)));
        }
        result[k] = widest[k].width;
    }
    return result;
}

// The room a fitted column gets beside its widest text: the grid line and two blanks.
int FitMargin(TStringGrid& grid) {
    TCanvas& canvas = *grid.Canvas();
    canvas.Font = grid.Font();
    return grid.GridLineWidth() + canvas.TextWidth("  ");
}

void ApplyFit(TStringGrid& grid, int column, int widest, int minimum, int maximum, int margin) {
    int width = widest;
    if (minimum > 0 && width < minimum)
        width = minimum;
    if (maximum > 0 && width > maximum)
        width = maximum;
    grid.SetColWidth(column, width + margin);
}

}  // namespace

void FitGridColumn(TStringGrid* grid, int column, int minimum, int maximum) {
    if (!grid || column < 0 || column >= grid->ColCount())
        return;
    ApplyFit(*grid, column, WidestTexts(*grid, column, column)[0], minimum, maximum,
             FitMargin(*grid));
}

void FitGridColumns(TStringGrid* grid, int minimum, int maximum, int rowLimit) {
    if (!grid || grid->ColCount() == 0)
        return;
    const std::vector<int> widest = WidestTexts(*grid, 0, grid->ColCount() - 1, rowLimit);
    const int margin = FitMargin(*grid);
    grid->BeginUpdate();
    for (int c = 0; c < grid->ColCount(); ++c)
        ApplyFit(*grid, c, widest[c], minimum, maximum, margin);
    grid->EndUpdate();
}
