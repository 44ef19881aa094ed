// Block shredding of keyed header blocks into one table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "foundation/CommonDefs.h"
#include "foundation/FileGrid.h"
#include "platform/core/TStringList.h"
#include "tableviewer/tools/BlockShredding.h"

namespace {

// Header lines hold their key at the start, so that the value follows the key's length.
BlockShredOptions Options() {
    BlockShredOptions options;
    options.starter = "$MEM:";
    options.map = {{"$MEM:", "Read"},
                   {"$LINE TX:", "TxLine"},
                   {"$LINE RX:", "RxLine"},
                   {"$Tx1:", "Tx1"},
                   {"$Tx1:", "Tx2"}};
    return options;
}

// The whole line in the first cell, as a table loaded at commas only holds it.
std::unique_ptr<FileGrid> TableOf(const std::string& name, const std::string& text) {
    auto table = std::make_unique<FileGrid>();
    table->strictComma = true;
    table->LoadFile(WriteTestFile(name, text));
    return table;
}

// Two blocks after two comment lines; the second block lacks "$LINE RX:".
const char* kBlocks =
    "Job 17\n"
    "Crew B\n"
    "$MEM: 12\n"
    "$LINE TX: 1250.0 m\n"
    "$LINE RX: 3\n"
    "$Tx1: 400 m\n"
    "Stn X Y\n"
    "100 1 2\n"
    "\n"
    "110 3 4\n"
    " \n"
    "$MEM: 13\n"
    "$LINE TX: 1300.0 m\n"
    "$Tx1: 600 m\n"
    "Stn X Y\n"
    "120 5 6\n";

}  // namespace

TEST(BlockShredding, BlocksBecomeOneTable) {
    const auto owned = TableOf("blocks.txt", kBlocks);
    const FileGrid& table = *owned;
    const BlockShredResult result = ShredBlocks(table, Options());
    EXPECT_EQ(result.comments, (std::vector<std::string>{"COMM Job 17", "COMM Crew B"}));
    // "$Tx1:" fills both Tx1 and Tx2; " m" goes in the first block (cut at the blank) and
    // in later ones (cut before it), where values keep their leading blank; the empty line
    // is not written and the missing "$LINE RX:" keeps its value.
    EXPECT_EQ(result.block, (std::vector<std::string>{
                                "Read,TxLine,RxLine,Tx1,Tx2,Stn X Y",
                                "12,1250.0,3,400,400,100 1 2",
                                "12,1250.0,3,400,400,110 3 4",
                                " 13, 1300.0,3, 600, 600,120 5 6",
                            }));
    const BlockShredResult again = ShredBlocks(table, Options());
    EXPECT_EQ(again.block, result.block);
    EXPECT_EQ(again.comments, result.comments);
}

TEST(BlockShredding, WithoutAStarterTheFileIsOneBlock) {
    const auto plain = TableOf("plain.txt", "$MEM: 5\n$LINE TX: 7\nStn X Y\n1 2 3\n");
    BlockShredOptions options = Options();
    options.map.resize(2);
    options.starter = "$Nothing";
    const BlockShredResult result = ShredBlocks(*plain, options);
    EXPECT_TRUE(result.comments.empty());
    EXPECT_EQ(result.block, (std::vector<std::string>{"Read,TxLine,Stn X Y", "5,7,1 2 3"}));
}

// The default map's keys come without the header character, so a header line holds its key
// one character in: the value follows the key where the line holds it, not after the key's
// length from the line's start (which left ":" in the first block and ": 66" in later ones).
TEST(BlockShredding, ValuesFollowTheKeyAfterTheHeaderCharacter) {
    const auto table = TableOf("dollar.txt",
                               "Survey 2024\n"
                               "$Rx: 1\n"
                               "$MEM: 101 reading\n"
                               "$LINE TX: 1250.0 m\n"
                               "$Tx1: 400\n"
                               "Stn X Y\n"
                               "100 1 2\n"
                               " \n"
                               "$Mem: 66\n"
                               "$LINE TX:1300.0 m\n"
                               "$TX1: 600\n"
                               "Stn X Y\n"
                               "120 5 6\n"
                               " \n"
                               "$MEM:67\n"
                               "Stn X Y\n"
                               "130 7 8\n");
    BlockShredOptions options;
    options.map = {{"MEM:", "Read"},
                   {"LINE TX:", "TxLine"},
                   {"LINE RX:", "RxLine"},
                   {"Tx1:", "Tx1"},
                   {"Tx1:", "Tx2"}};
    const BlockShredResult result = ShredBlocks(*table, options);
    EXPECT_EQ(result.comments, (std::vector<std::string>{"COMM Survey 2024"}));
    // The first block's values are trimmed and cut at their first blank; later ones keep
    // what follows the key, less the strip text; keys match in any case.
    EXPECT_EQ(result.block, (std::vector<std::string>{
                                "Read,TxLine,Tx1,Tx2,Stn X Y",
                                "101,1250.0,400,400,100 1 2",
                                " 66,1300.0, 600, 600,120 5 6",
                                "67,1300.0, 600, 600,130 7 8",
                            }));
}

// A file loaded as the viewer loads it, split at blanks, so a header line's first cell is
// "$LINE" and the default map's "LINE TX:" was never found; blocks parted by empty lines,
// which once left block 2 labelled with block 1's values and its header lines written as
// data. Keys come from the window's default map.
TEST(BlockShredding, KeysAnywhereInTheLineAndBlocksPartedByEmptyLines) {
    auto table = std::make_unique<FileGrid>();
    table->LoadFile(WriteTestFile("tem_blocks.txt",
                                  "Survey 2024\n"
                                  "$Rx: 1\n"
                                  "$MEM: 101\n"
                                  "$LINE TX: 5000\n"
                                  "$LINE RX: 7000\n"
                                  "$Tx1: 400 m\n"
                                  "Stn X Y\n"
                                  "100 1 2\n"
                                  "110 3 4\n"
                                  "\n"
                                  "$Rx: 2\n"
                                  "$MEM: 102\n"
                                  "$LINE TX: 5010\n"
                                  "$LINE RX: 7010\n"
                                  "$Tx1: 600 m\n"
                                  "Stn X Y\n"
                                  "120 5 6\n"
                                  "130 7 8\n"
                                  " \t \n"
                                  "\n"
                                  "$MEM: 103\n"
                                  "Stn X Y\n"
                                  "140 9 10\n"));
    ASSERT_EQ(table->GetCell(0, 3), "$LINE");
    BlockShredOptions options;
    for (const char* entry : BlockMapDefaults) {
        if (std::string(entry).empty())
            break;
        TStringList row;
        row.SetCommaText(entry);
        options.map.emplace_back(row[0], row[1]);
    }
    const BlockShredResult result = ShredBlocks(*table, options);
    EXPECT_EQ(result.comments, (std::vector<std::string>{"COMM Survey 2024"}));
    // Later blocks keep the blank after the key, as they always have; the third block has
    // no LINE or Tx1 lines and keeps the second's values.
    EXPECT_EQ(result.block, (std::vector<std::string>{
                                "Read,TxLine,RxLine,Tx1,Tx2,Stn X Y",
                                "101,5000,7000,400,400,100 1 2",
                                "101,5000,7000,400,400,110 3 4",
                                " 102, 5010, 7010, 600, 600,120 5 6",
                                " 102, 5010, 7010, 600, 600,130 7 8",
                                " 103, 5010, 7010, 600, 600,140 9 10",
                            }));
}
