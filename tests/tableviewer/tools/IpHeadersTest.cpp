// IP receiver headers: the summary, the header rewrite, the northing fix and the bit tests.

#include <gtest/gtest.h>

#include <filesystem>

#include "GridFixture.h"
#include "TestEnvironment.h"
#include "foundation/FileGrid.h"
#include "tableviewer/tools/IpHeaders.h"

namespace {

// The keys every summary reads, without the station sections.
std::string CommonKeys(const std::string& channels) {
    // Each key is a bracketed line whose value sits on the next line, all ended by CR LF; the
    // padded " 0.5 " drift comes out of the summary as "0.5", and the start time is split there
    // into "2012/05/03", "10:22:01" and "2012/05/03_10:22:01".
    return "[START TIME]\r\n2012/05/03 10:22:01\r\n"
           "[SCAN CHANNELS]\r\n" +
           channels +
           "\r\n"
           "[SCAN DRIFT]\r\n 0.5 \r\n"
           "[Dipole Length]\r\n50\r\n"
           "[Tx Current (mAmp)]\r\n1200\r\n"
           "[APPLICATION]\r\nIPrec\r\n"
           "[Array Type]\r\nPole-Dipole\r\n"
           "[Line Number]\r\n5558E\r\n";
}

// Writes the text into the test folder under the given name and loads it with strictComma set; the
// extension of that name matters, since the same text saved as "m.txt" gives an empty summary.
std::unique_ptr<FileGrid> Header(const std::string& name, const std::string& text) {
    auto table = std::make_unique<FileGrid>();
    table->strictComma = true;
    table->LoadFile(WriteTestFile(name, text));
    return table;
}

// The sixteen keyed columns with only "[APPLICATION]" and "[SCAN CHANNELS]" set.
std::string Keyed(const std::string& channels) {
    // One "IPrec" field, five empty ones, the channels and nine empty ones make the sixteen
    // columns, each led by a comma and a blank.
    std::string text = ", \"IPrec\"";
    for (int i = 0; i < 5; ++i)
        text += ", \"\"";
    text += ", \"" + channels + "\"";
    for (int i = 0; i < 9; ++i)
        text += ", \"\"";
    return text;
}

}  // namespace

// Each Tx station gives its own row, and each electrode gives a row under its own line, "5560E" +
// "RxE", while the Line field keeps the header's 5558E; the Tx rows end in 200 and the electrode
// rows in the dipole length 50.
TEST(IpHeaders, SummaryRowsForTransmitterAndElectrodes) {
    const std::string text = CommonKeys("2") +
                             "[Tx Dipole]\r\n400  600\r\n"
                             "[Rx Electrodes]\r\n2\r\n"
                             "ID  Line      Station   Depth   Gain Channel\r\n"
                             "1  5560E  700  0  1 1\r\n"
                             "2  5562E  750  0  1 2\r\n";
    const auto table = Header("L1.bi^", text);
    // A ".bin" of the same base name beside the header puts its name and its size, 8 for these
    // eight bytes, at the end of each row's tail.
    WriteTestFile("L1.bin", "12345678");
    // The first field of every row is the header's full path in quotes.
    const std::string q = "\"" + TestFolder() + "L1.bi^\"";
    const std::string tail = ",2,1200,0.5,2012/05/03,10:22:01,2012/05/03_10:22:01,L1.bin,8";
    EXPECT_EQ(BinHeaderSummary(*table, false),
              q + ",5558ETx,5558E,Pole-Dipole,Tx,5558,400,200" + tail + Keyed("2") + "\n" + q +
                  ",5558ETx,5558E,Pole-Dipole,Tx,5558,600,200" + tail + Keyed("2") + "\n" + q +
                  ",5560ERxE,5558E,Pole-Dipole,RxE,5560,700,50" + tail + Keyed("2") + "\n" + q +
                  ",5562ERxE,5558E,Pole-Dipole,RxE,5562,750,50" + tail + Keyed("2") + "\n");
    // With true the summary starts with a line of column names; only its first 30 characters are
    // checked.
    EXPECT_EQ(BinHeaderSummary(*table, true).substr(0, 30), "File,ULine,Line,ArrayType,TxRx");
}

// The line after "[Rx Dipoles]" is skipped, and three dipoles from 100 to 250 give four electrode
// rows, 100, 150, 200 and 250, besides the single Tx row.
TEST(IpHeaders, DipolesGiveOneRowMoreThanTheirCount) {
    const std::string text = CommonKeys("3") +
                             "[Tx Dipole]\r\n400 400\r\n"
                             "[Rx Dipoles]\r\n"
                             "skipped\r\n"
                             "1 100 150 x x x x 10E\r\n"
                             "2 150 200 x x x x 10E\r\n"
                             "3 200 250 x x x x 10E\r\n";
    const auto table = Header("d.BI^", text);
    const std::string summary = BinHeaderSummary(*table, false);
    std::vector<std::string> norths;
    std::size_t start = 0;
    // Every row, the last one too, ends in '\n', so splitting at each '\n' leaves no row out.
    for (std::size_t end; (end = summary.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string row = summary.substr(start, end - start);
        // Q holds no comma: North is the seventh field.
        std::size_t at = 0;
        for (int f = 0; f < 6; ++f)
            at = row.find(',', at) + 1;
        // The field ends at the next comma; the result of find is npos only if the row has no
        // seventh comma.
        norths.push_back(row.substr(at, row.find(',', at) - at));
        // No "d.bin" is written, so each row carries this marker where the bin file's name and
        // size stand.
        EXPECT_NE(row.find("_ERROR_NO_MATCHING_BIN_FILE_________,N/A"), std::string::npos);
    }
    // Equal stations give one transmitter row.
    EXPECT_EQ(norths, (std::vector<std::string>{"400", "100", "150", "200", "250"}));
}

// The summary then ends after the quoted path with the message of the missing key, on one line.
TEST(IpHeaders, MissingKeysEndTheSummaryInOrder) {
    const std::string full = CommonKeys("1") + "[Tx Dipole]\r\n400 600\r\n";
    const struct {
        const char* key;
        const char* message;
    } cases[] = {
        {"[SCAN CHANNELS]", "NO_SCAN_CHANNELS_FOUND"},
        {"[Array Type]", "NO_ARRAY_TYPE_FOUND"},
        {"[Line Number]", "NO_LINE_NUMER_FOUND"},
        {"[Tx Dipole]", "NO_TX_DIPOLE_FOUND"},
    };
    for (const auto& c : cases) {
        std::string text = full;
        // Only the key's name is replaced, so its value line stays, now under a key the summary
        // does not read.
        text.replace(text.find(c.key), std::string(c.key).size(), "[gone]");
        const auto table = Header("m.bi^", text);
        EXPECT_EQ(BinHeaderSummary(*table, false),
                  "\"" + TestFolder() + "m.bi^\"," + c.message + "\n")
            << c.key;
    }
    // The text is the same as in the cases above and only the name differs, so the name alone
    // makes the summary empty.
    const auto other = Header("m.txt", full);
    EXPECT_EQ(BinHeaderSummary(*other, false), "");
}

// The offset 6700000 is added to every station: 700 becomes 6700700 and 1350.5 becomes 6701350.5;
// the array type is swapped to "Dipole-Pole".
TEST(IpHeaders, HeaderRewriteKeepsABackupAndRunsOnce) {
    const std::string original =
        "[Array Type]\r\nPole-Dipole\r\n"
        "[Tx Dipole]\r\n1200  1250\r\n"
        "[Rx Electrodes]\r\nmany\r\n"
        "ID  Line      Station   Depth   Gain Channel\r\n"
        "1  5560E  700  0  1 1\r\n"
        "2  5562E  1350.5  0  1 2\r\n";
    const auto table = Header("h.bi^", original);
    ASSERT_TRUE(table->FixArrayHeader(6700000, "555800", 200).ok());
    // The backup is named by the header's base name plus "_backup_bin_hat.bak", in the header's
    // own folder.
    EXPECT_EQ(ReadTestFile(TestFolder() + "h_backup_bin_hat.bak"), original);
    // The second Tx station is shifted as it stands, not put a dipole spacing beyond the
    // first; a half station keeps its half.
    EXPECT_EQ(ReadTestFile(TestFolder() + "h.bi^"),
              "[Array Type]\r\nDipole-Pole\r\n"
              "[Tx Dipole]\r\n6701200  6701250 555800    0             0\r\n"
              "[Rx Electrodes]\r\nmany\r\n"
              "ID  Line      Station   Depth   Gain Channel\r\n"
              "1  5560E  6700700  0  1 1\r\n"
              "2  5562E  6701350.5  0  1 2\r\n");
    // A second run would add the offset again over the only backup.
    const auto again = Header("h.bi^", ReadTestFile(TestFolder() + "h.bi^"));
    // The rewritten file is refused because its backup exists, and the message names that backup.
    EXPECT_EQ(again->FixArrayHeader(6700000, "555800", 200).message(),
              "Header already rewritten, backup exists: " + TestFolder() + "h_backup_bin_hat.bak");
    EXPECT_EQ(ReadTestFile(TestFolder() + "h_backup_bin_hat.bak"), original);

    // A backup that cannot be written stops the rewrite.
    std::filesystem::create_directory(TestFolder() + "ro");
    const auto blocked = Header("ro/b.bi^", original);
    // The backup path is made from this folder and the base name, so a folder under a regular file
    // cannot take it.
    blocked->folder = TestFolder() + "ro/b.bi^/";  // a folder under a regular file
    const std::string message = blocked->FixArrayHeader(6700000, "555800", 200).message();
    // Only the message's first line is compared.
    EXPECT_EQ(message.substr(0, message.find('\n')),
              "Unable to save backup file: " + TestFolder() + "ro/b.bi^/b_backup_bin_hat.bak");
    // The refused rewrite leaves the header as loaded.
    EXPECT_EQ(ReadTestFile(TestFolder() + "ro/b.bi^"), original);
}

// The backup keeps the header's bytes whatever its line ends: a restore must give back the
// file the receiver wrote.
TEST(IpHeaders, HeaderBackupIsAByteCopy) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"lf.bi^", "[Array Type]\nPole-Dipole\n[Tx Dipole]\n400  600\n"},
        {"mixed.bi^", "[Array Type]\r\nPole-Dipole\n[Tx Dipole]\r400  600"},
        {"blanks.bi^", "[Array Type]  \r\n\r\nPole-Dipole\t\r\n"},
    };
    for (const auto& c : cases) {
        const auto table = Header(c.name, c.text);
        ASSERT_TRUE(table->FixArrayHeader(6700000, "555800", 200).ok()) << c.name;
        // The base name runs up to the first dot, as the backup name is made.
        const std::string base = std::string(c.name).substr(0, std::string(c.name).find('.'));
        EXPECT_EQ(ReadTestFile(TestFolder() + base + "_backup_bin_hat.bak"), c.text) << c.name;
    }
}

// A station the rewrite cannot read would be written as the null plus the offset, about
// 100 km off: the header is refused, naming the line, with nothing written.
TEST(IpHeaders, HeaderRewriteRefusesAStationItCannotRead) {
    const std::string good = "1  5560E  700  0  1 1\r\n";
    const struct {
        const char* what;
        const char* tx;
        const char* electrode;
        const char* line;
    } cases[] = {
        {"first Tx station", "x  600", good.c_str(),
         "4 cannot be read, so the header was left as it was: x  600"},
        {"second Tx station", "400  6o0", good.c_str(),
         "4 cannot be read, so the header was left as it was: 400  6o0"},
        {"electrode station", "400  600", "1  5560E  x  0  1 1\r\n",
         "8 cannot be read, so the header was left as it was: 1  5560E  x  0  1 1"},
        {"electrode without a station", "400  600", "1  5560E\r\n",
         "8 cannot be read, so the header was left as it was: 1  5560E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing a backup left by an earlier case lets the check below see only what this case
        // wrote.
        std::filesystem::remove(TestFolder() + "r_backup_bin_hat.bak");
        const std::string original = std::string("[Array Type]\r\nPole-Dipole\r\n[Tx Dipole]\r\n") +
                                     c.tx +
                                     "\r\n[Rx Electrodes]\r\n1\r\n"
                                     "ID  Line      Station   Depth   Gain Channel\r\n" +
                                     c.electrode;
        const auto table = Header("r.bi^", original);
        const Status status = table->FixArrayHeader(6700000, "555800", 200);
        EXPECT_FALSE(status);
        EXPECT_EQ(status.message(), std::string("The station on line ") + c.line);
        EXPECT_EQ(ReadTestFile(TestFolder() + "r.bi^"), original);
        EXPECT_FALSE(std::filesystem::exists(TestFolder() + "r_backup_bin_hat.bak"));
        // The loaded lines in memory must also match a fresh load of the same text, so a refusal
        // changes neither the file nor the table.
        EXPECT_EQ(table->rawLines->Text(), Header("again.bi^", original)->rawLines->Text());
    }
    // A Tx line of one station puts the second a dipole spacing beyond it.
    const auto single = Header("s.bi^", "[Tx Dipole]\r\n400\r\n");
    // The single station 400 gets its second one 200 beyond it, 600, and both gain the offset:
    // 6700400 and 6700600.
    ASSERT_TRUE(single->FixArrayHeader(6700000, "555800", 200));
    EXPECT_EQ(ReadTestFile(TestFolder() + "s.bi^"),
              "[Tx Dipole]\r\n6700400  6700600 555800    0             0\r\n");
}

// The rewrite is for receiver headers only: any other table loaded in the viewer (a LAS log
// in UTF-16, a MapInfo table) would be overwritten with five comma lines.
TEST(IpHeaders, HeaderRewriteRefusesFilesThatAreNoReceiverHeader) {
    // The UTF-16 copy starts with the little-endian byte order mark, and each ASCII character is
    // followed by a zero byte.
    std::string las = "~V\r\nVERS. 2.0:\r\n~C\r\nDEPT.M :\r\n~A\r\n1.0\r\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : las)
        utf16 += std::string{c, '\0'};
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"log.las", utf16},
        {"map.tab", ReadTestFile(RealDataPath("mitab/polygon_without_index.tab"))},
        {"header.txt", "[Array Type]\r\nPole-Dipole\r\n[Tx Dipole]\r\n400  600\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        // Loaded straight from its path, without the strictComma setting the Header helper adds.
        const auto table = std::make_unique<FileGrid>(WriteTestFile(c.name, c.bytes));
        const Status status = table->FixArrayHeader(6700000, "555800", 200);
        EXPECT_FALSE(status);
        EXPECT_EQ(status.message(), "Not an IP receiver header (.bi^), so it was left as it was: " +
                                        TestFolder() + c.name);
        // Neither the file nor a backup may be written for a refused table.
        EXPECT_EQ(ReadTestFile(TestFolder() + c.name), c.bytes);
        const std::string base = std::string(c.name).substr(0, std::string(c.name).find('.'));
        EXPECT_FALSE(std::filesystem::exists(TestFolder() + base + "_backup_bin_hat.bak"));
    }
}

// A float holds 6700250.4 only to the nearest 0.5, so the ".4" shows that the offset is added in
// double.
TEST(IpHeaders, NorthingsGainTheOffsetInDoublePrecision) {
    TStringGrid grid;
    FillGrid(grid, {{"C1X", "C2Y", "a", "b", "c", "PltPt"},
                    {"1", "250.4", "2", "3", "4", "7.126"},
                    {"1", "", "2", "3", "4", "x"}});
    FixNorthings(grid, 0);
    // An empty cell becomes the bare offset, written with the column's one decimal.
    EXPECT_EQ(ColumnText(grid, 1), "C2Y|6700250.4|6700000.0");
    // 7.126 is rounded to two decimals, 6700007.13, and the "x" cell gets the bare offset with the
    // same two decimals.
    EXPECT_EQ(ColumnText(grid, 5), "PltPt|6700007.13|6700000.00");
    // C1X gains nothing: only the C2Y and PltPt columns are shifted here.
    EXPECT_EQ(ColumnText(grid, 0), "C1X|1|1");
}

TEST(IpHeaders, BitTestLines) {
    const std::vector<std::string> lines = BitTestLines();
    // Sixteen lines; only some are checked, the first entries one digit and a blank, entries 8 and
    // 15 a number, a colon and five digits each followed by a blank.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "1 ");
    EXPECT_EQ(lines[1], "0 ");
    EXPECT_EQ(lines[5], "1 ");
    EXPECT_EQ(lines[6], "1 ");
    EXPECT_EQ(lines[8], "34: 1 0 0 0 1 ");
    EXPECT_EQ(lines[15], "16: 0 0 0 1 0 ");
}
