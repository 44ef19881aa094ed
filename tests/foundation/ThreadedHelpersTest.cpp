// The helpers that share work over threads, given nothing or one column: the block split
// itself, a table's load, statistics, medians, sort, column fit and save. Tables large enough
// to take several threads are among the cases, so the threaded paths are the ones tried.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "foundation/FileGrid.h"
#include "foundation/StatsCalculator.h"
#include "foundation/StringGridHelpers.h"
#include "foundation/StringGridHelpers_Parallel.h"
#include "platform/graphics/TStringGrid.h"

namespace {

// One column of `rows` numbers under a header: enough rows take several threads in every
// pass over the table.
std::string OneColumn(int rows) {
    std::string text = "Value\n";
    for (int r = 0; r < rows; ++r)
        text += std::to_string(r % 10) + "\n";
    return text;
}

TEST(ForEachBlock, EveryItemOnceWhateverTheWorkerCount) {
    struct Case {
        std::size_t items;
        std::size_t workers;
    };
    const Case cases[] = {{0, 0}, {0, 4}, {1, 0}, {1, 4}, {3, 8}, {7, 3}, {1000, 4}};
    for (const Case& c : cases) {
        std::vector<std::atomic<int>> seen(c.items);
        std::atomic<int> calls = 0;
        grid_parallel::ForEachBlock(c.items, c.workers, [&](std::size_t from, std::size_t to) {
            ++calls;
            ASSERT_LE(from, to);
            ASSERT_LE(to, c.items);
            for (std::size_t i = from; i < to; ++i)
                ++seen[i];
        });
        EXPECT_GE(calls, 1) << c.items << " items, " << c.workers << " workers";
        for (std::size_t i = 0; i < c.items; ++i)
            EXPECT_EQ(seen[i], 1) << "item " << i << " of " << c.items;
    }
}

TEST(ForEachBlock, AnExceptionOnAnyThreadReachesTheCallerAfterTheOthersFinish) {
    constexpr std::size_t kItems = 4;
    // Block 0 runs on the calling thread, the last on a worker.
    for (std::size_t failing : {std::size_t{0}, kItems - 1}) {
        std::vector<std::atomic<int>> done(kItems);
        EXPECT_THROW(
            {
                try {
                    grid_parallel::ForEachBlock(kItems, kItems, [&](std::size_t from, std::size_t) {
                        if (from == failing)
                            throw std::runtime_error("block " + std::to_string(from));
                        ++done[from];
                    });
                } catch (const std::runtime_error& e) {
                    EXPECT_EQ(std::string(e.what()), "block " + std::to_string(failing));
                    throw;
                }
            },
            std::runtime_error);
        for (std::size_t b = 0; b < kItems; ++b)
            EXPECT_EQ(done[b], b == failing ? 0 : 1) << "block " << b;
    }
}

TEST(ThreadedHelpers, EmptyAndOneColumnTablesLoadFigureSortFitAndSave) {
    struct Case {
        const char* name;
        std::string text;
        int rows;  // as loaded, header included
        int columns;
        int kept;  // values the statistics of column 0 keep (-1: no column)
    };
    constexpr int kManyRows = 1100000;
    const Case cases[] = {
        {"zero_bytes", "", 0, 0, -1},
        {"one_blank_line", "\n", 0, 0, -1},
        {"header_only", "Value\n", 1, 1, 0},
        // A lone row is the label row.
        {"one_cell", "7", 1, 1, 0},
        // A text among numbers is no value.
        {"one_column", "Value\n1\n-2.5\nx\n", 4, 1, 2},
        {"one_column_many_rows", OneColumn(kManyRows), kManyRows + 1, 1, kManyRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTestFile(std::string(c.name) + ".csv", c.text);
        FileGrid table(path);
        EXPECT_EQ(table.rowCount, c.rows);
        EXPECT_EQ(table.columnCount, c.columns);

        table.CalculateStats(-1);
        table.CalculateMedians(-1);
        StatsCalculator* first = table.ColumnStats(0);
        if (c.kept < 0) {
            EXPECT_EQ(first, nullptr);
        } else {
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->GetCount(), c.kept);
        }
        TStringGrid statistics;
        table.StatsToGrid(statistics);

        TStringGrid view;
        table.ToStringGrid(view);
        SortGrid(&view, 0, false, true);
        SortGrid(&view, 0, true, false);
        FitGridColumns(&view, 0, 0);

        const std::string saved = TestFolder() + c.name + "_saved.csv";
        ASSERT_TRUE(table.SaveAsCsv(saved, "", false));
        FileGrid back(saved);
        EXPECT_EQ(back.rowCount, table.rowCount);
        EXPECT_EQ(back.columnCount, table.columnCount);
    }
}

}  // namespace
