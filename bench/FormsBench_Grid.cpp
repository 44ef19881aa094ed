// The string-grid view and helpers on a table the size of a large survey file: 2,000,000
// rows of 20 numbers like "6712345.678", filled once before any timing. The view is
// 1600 x 1000 pixels in "Courier New" 13 px with rows of 24 px, as the table viewer shows it.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "foundation/FileGrid.h"
#include "foundation/MyFile.h"
#include "foundation/StringGridHelpers.h"
#include "foundation/TableRows.h"
#include "platform/forms/TStringGridView.h"

namespace {

constexpr int kRows = 2000000;
constexpr int kColumns = 20;
constexpr int kViewWidth = 1600;
constexpr int kViewHeight = 1000;
constexpr int kFontPixels = 13;
constexpr int kRowHeight = 24;
constexpr int kColumnWidth = 100;
constexpr int kSortColumn = 3;

// Row r > 0 of the table: numbers like "6712345.678" from one seeded sequence.
class SurveyRows {
  public:
    // Each call overwrites the same member vector with kColumns new values and returns it, so the
    // reference holds only until the next call. A draw v becomes (6700000 + v / 1000).(v % 1000 in
    // three digits); for example, 1234567 gives 6701234.567.
    const std::vector<std::string>& Next() {
        char text[32];
        for (int c = 0; c < kColumns; ++c) {
            const int value = m_thousandths(m_random);
            std::snprintf(text, sizeof text, "%d.%03d", 6700000 + value / 1000, value % 1000);
            m_cells[c] = text;
        }
        return m_cells;
    }

  private:
    std::mt19937 m_random{42};
    std::uniform_int_distribution<int> m_thousandths{0, 9999999};
    std::vector<std::string> m_cells = std::vector<std::string>(kColumns);
};

// The shared table, filled on first use (outside any timing).
TStringGrid& Table() {
    // Built on the first call and kept for the process. Row 0 holds Column 1 to Column 20 and rows
    // 1 to 1999999 hold survey values. The benchmarks change its top row, drawing, row order and
    // column order, so later ones see what earlier ones left.
    static std::unique_ptr<TStringGrid> grid = [] {
        auto g = std::make_unique<TStringGrid>();
        g->SetColCount(kColumns);
        g->SetRowCount(kRows);
        g->SetFixedCols(0);
        g->SetDefaultColWidth(kColumnWidth);
        g->SetDefaultRowHeight(kRowHeight);
        TFont font;
        font.Name = "Courier New";
        font.Height = -kFontPixels;
        g->SetFont(font);
        std::vector<std::string> header(kColumns);
        for (int c = 0; c < kColumns; ++c)
            header[c] = "Column " + std::to_string(c + 1);
        g->SetRowCells(0, header);
        SurveyRows rows;
        for (int r = 1; r < kRows; ++r)
            g->SetRowCells(r, rows.Next());
        return g;
    }();
    return *grid;
}

// The view has no parent and shows the given grid at 1600 x 1000.
std::unique_ptr<TStringGridView> MakeView(TStringGrid& grid) {
    auto view = std::make_unique<TStringGridView>(nullptr, &grid);
    view->SetBounds(0, 0, kViewWidth, kViewHeight);
    return view;
}

// The painter ends when the function returns, so the image is complete afterwards.
void PaintView(TStringGridView& view, QImage& image) {
    QPainter painter(&image);
    view.Widget()->render(&painter);
}

// Times creating the view and its first paint. Destroying the view runs with timing paused.
void GridViewCreatedAndFirstPainted(benchmark::State& state) {
    TStringGrid& grid = Table();
    // Row 1 is set on each call, whatever an earlier benchmark left.
    grid.SetTopRow(1);
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        auto view = MakeView(grid);
        PaintView(*view, image);
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(GridViewCreatedAndFirstPainted)->Unit(benchmark::kMillisecond);

// One screen further down and painted; wraps round at the end of the table.
void ScrollOneScreen(benchmark::State& state, bool ownerDrawn) {
    // The first paint happens before the loop, so each iteration times one move of the top row
    // plus one paint.
    TStringGrid& grid = Table();
    grid.SetTopRow(1);
    auto view = MakeView(grid);
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    PaintView(*view, image);
    if (ownerDrawn) {
        grid.DefaultDrawing = false;
        // The handler fills the cell grey when fixed, otherwise with alternating row shades. It
        // then draws a bar (col * 7 + row) mod the cell width wide, and then the text; for
        // example, col 2, row 10 in a 100 px cell gives a 24 px bar.
        grid.OnDrawCell = [&grid](TObject*, int col, int row, TRect rect, TGridDrawState s) {
            TCanvas& canvas = *grid.Canvas();
            canvas.Brush.Color = (s & gdFixed) ? 0xC0C0C0 : (row % 2 ? 0xE5E5E5 : 0xFFFFFF);
            canvas.FillRect(rect);
            // A value bar over part of the cell, then the text.
            canvas.Brush.Color = 0xFBF399;
            canvas.FillRect(TRect{rect.Left, rect.Top + 2,
                                  rect.Left + (col * 7 + row) % rect.Width(), rect.Bottom - 2});
            canvas.Brush.Style = bsClear;
            canvas.TextOut(rect.Left + 2, rect.Top + 2, grid.Cell(col, row));
            canvas.Brush.Style = bsSolid;
        };
    }
    for (auto _ : state) {
        const int next = grid.TopRow() + grid.VisibleRowCount();
        // Past MaxTopRow the top goes back to row 1. If 41 rows are visible, the top goes 1, 42,
        // 83 and so on.
        grid.SetTopRow(next > grid.MaxTopRow() ? 1 : next);
        PaintView(*view, image);
    }
    // The handler captures the shared grid by reference, so it is cleared and default drawing
    // restored for the benchmarks that follow.
    grid.OnDrawCell = nullptr;
    grid.DefaultDrawing = true;
}
void ScrollOneScreenDefaultDrawing(benchmark::State& state) {
    ScrollOneScreen(state, false);
}
void ScrollOneScreenOwnerDrawn(benchmark::State& state) {
    ScrollOneScreen(state, true);
}
BENCHMARK(ScrollOneScreenDefaultDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollOneScreenOwnerDrawn)->Unit(benchmark::kMillisecond);

// Three iterations, each over all 2,000,000 rows of the shared table.
void FitColumnsOfTheWholeTable(benchmark::State& state) {
    TStringGrid& grid = Table();
    for (auto _ : state)
        FitGridColumns(&grid, 10, 0);
}
BENCHMARK(FitColumnsOfTheWholeTable)->Unit(benchmark::kMillisecond)->Iterations(3);

void SortANumericColumn(benchmark::State& state) {
    TStringGrid& grid = Table();
    // A fixed-seed permutation of rows 1 to 1999999. It is applied with timing paused before each
    // sort, so the sort never starts from the order the previous sort left, and row 0 stays in
    // place.
    std::vector<int> shuffled(static_cast<std::size_t>(kRows - 1));
    std::iota(shuffled.begin(), shuffled.end(), 1);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (auto _ : state) {
        state.PauseTiming();
        grid.ReorderRows(1, shuffled);
        state.ResumeTiming();
        // Sorts on column 3; the result goes to DoNotOptimize so the call is kept.
        benchmark::DoNotOptimize(SortGrid(&grid, kSortColumn, false, true));
    }
}
BENCHMARK(SortANumericColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

// Moves alternate 2 to 15 and 15 to 2, so after the four iterations the columns are back in their
// starting order.
void MoveAColumn(benchmark::State& state) {
    TStringGrid& grid = Table();
    bool back = false;
    for (auto _ : state) {
        if (back)
            grid.MoveColumn(15, 2);
        else
            grid.MoveColumn(2, 15);
        back = !back;
    }
}
BENCHMARK(MoveAColumn)->Unit(benchmark::kMillisecond)->Iterations(4);

// The same table as rows of a table (TableRows), shown by a grid that shares them: what the
// table viewer shows after a full table load.
TStringGrid& SharedTable() {
    // Declared before grid, so it is destroyed after the grid that shares it.
    static TableRows rows;
    static std::unique_ptr<TStringGrid> grid = [] {
        // Every row of Table(), header included, is copied as earlier benchmarks left it. The new
        // grid then shares a snapshot of those rows through identity maps of rows 0 to 1999999 and
        // columns 0 to 19.
        TStringGrid& own = Table();
        std::vector<std::string> cells(kColumns);
        for (int r = 0; r < own.RowCount(); ++r) {
            for (int c = 0; c < kColumns; ++c)
                cells[c].assign(own.CellView(c, r));
            rows.AddCells(cells, false);
        }
        auto g = std::make_unique<TStringGrid>();
        std::vector<int> sourceRows(static_cast<std::size_t>(kRows));
        std::iota(sourceRows.begin(), sourceRows.end(), 0);
        std::vector<int> columns(kColumns);
        std::iota(columns.begin(), columns.end(), 0);
        g->ShareRows(rows.Snapshot(), sourceRows, columns);
        // The same font as Table(), so that fitting and sorting run on equal terms with the
        // unshared grid.
        g->SetFont(own.Font());
        return g;
    }();
    return *grid;
}

// Same permutation and sort as SortANumericColumn, run on the grid that shares its rows.
void SortASharedNumericColumn(benchmark::State& state) {
    TStringGrid& grid = SharedTable();
    std::vector<int> shuffled(static_cast<std::size_t>(kRows - 1));
    std::iota(shuffled.begin(), shuffled.end(), 1);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (auto _ : state) {
        state.PauseTiming();
        grid.ReorderRows(1, shuffled);
        state.ResumeTiming();
        benchmark::DoNotOptimize(SortGrid(&grid, kSortColumn, false, true));
    }
}
BENCHMARK(SortASharedNumericColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

void FitColumnsOfASharedTable(benchmark::State& state) {
    TStringGrid& grid = SharedTable();
    for (auto _ : state)
        FitGridColumns(&grid, 10, 0);
}
BENCHMARK(FitColumnsOfASharedTable)->Unit(benchmark::kMillisecond)->Iterations(3);

// Filling cell by cell in both orders, as code that builds a grid does; column by column
// makes every row grow away from the end of the grid's storage.
void FillCellByCell(benchmark::State& state, bool byColumns) {
    // A twentieth of the table, 100,000 rows, is prepared before timing. Each iteration fills a
    // new grid of that size.
    constexpr int kFillRows = kRows / 20;
    SurveyRows rows;
    std::vector<std::vector<std::string>> cells;
    for (int r = 0; r < kFillRows; ++r)
        cells.push_back(rows.Next());
    for (auto _ : state) {
        TStringGrid grid;
        grid.SetColCount(kColumns);
        grid.SetRowCount(kFillRows);
        // byColumns swaps the roles of the loops, so both orders set the same 2,000,000 cells,
        // only in a different order.
        for (int outer = 0; outer < (byColumns ? kColumns : kFillRows); ++outer)
            for (int inner = 0; inner < (byColumns ? kFillRows : kColumns); ++inner) {
                const int r = byColumns ? inner : outer;
                const int c = byColumns ? outer : inner;
                grid.SetCell(c, r, cells[r][c]);
            }
        benchmark::DoNotOptimize(grid.CellView(1, 1));
    }
}
void FillByRows(benchmark::State& state) {
    FillCellByCell(state, false);
}
void FillByColumns(benchmark::State& state) {
    FillCellByCell(state, true);
}
BENCHMARK(FillByRows)->Unit(benchmark::kMillisecond);
BENCHMARK(FillByColumns)->Unit(benchmark::kMillisecond);

// A survey file of a tenth of the table's rows, written once: the grid's direct load of it
// against the table's own load of the same file.
const std::string& SurveyFile() {
    // Written on the first call to a fixed name in the system temp folder and left there. It holds
    // 200,000 rows of 20 values with CRLF ends and no header row, and a new run writes over it.
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "tarvex_forms_bench_grid.csv";
        std::ofstream out(file, std::ios::binary);
        SurveyRows rows;
        for (int r = 0; r < kRows / 10; ++r) {
            const std::vector<std::string>& cells = rows.Next();
            for (int c = 0; c < kColumns; ++c) {
                if (c > 0)
                    out << ',';
                out << cells[c];
            }
            out << "\r\n";
        }
        return file.string();
    }();
    return path;
}

void DirectLoadIntoAGrid(benchmark::State& state) {
    const std::string& path = SurveyFile();
    for (auto _ : state) {
        TStringGrid grid;
        MyFile file(path);
        file.OpenRead();
        // A failed load reports the Status message as the benchmark's error.
        if (const Status loaded = file.LoadIntoGrid(grid); !loaded)
            state.SkipWithError(loaded.message().c_str());
        benchmark::DoNotOptimize(grid.RowCount());
    }
}
BENCHMARK(DirectLoadIntoAGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same file loaded through FileGrid's constructor, for comparison with the grid's direct load.
void TableLoadOfTheSameFile(benchmark::State& state) {
    const std::string& path = SurveyFile();
    for (auto _ : state) {
        FileGrid table(path);
        benchmark::DoNotOptimize(table.rowCount);
    }
}
BENCHMARK(TableLoadOfTheSameFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
