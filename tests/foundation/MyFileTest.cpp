#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "FailingReadStream.h"
#include "ScopedTestHook.h"
#include "TestEnvironment.h"
#include "foundation/CommonDefs.h"
#include "foundation/MinMax.h"
#include "foundation/MyFile.h"
#include "foundation/TableRows.h"
#include "platform/core/MemoryInfo.h"

namespace {

// Every CurrentLine of a file, read with splitting on.
std::vector<std::string> ReadAll(const std::string& path, int* lineNumberAtEnd = nullptr) {
    MyFile file(path);
    EXPECT_TRUE(file.OpenRead());
    std::vector<std::string> lines;
    while (file.ReadLine(true))
        lines.push_back(*file.CurrentLine);
    EXPECT_FALSE(file.CurrentLine.has_value());
    if (lineNumberAtEnd)
        *lineNumberAtEnd = file.LineNumber;
    return lines;
}

std::vector<std::string> FieldsOf(const std::string& contents) {
    MyFile file(WriteTestFile("fields.txt", contents));
    EXPECT_TRUE(file.OpenRead());
    EXPECT_TRUE(file.ReadLine(true));
    std::vector<std::string> fields;
    for (int i = 0; i < file.Fields->Count(); ++i)
        fields.push_back((*file.Fields)[i]);
    return fields;
}

using Lines = std::vector<std::string>;

TEST(MyFile, NewFileIsClosedWithAnEmptyLine) {
    MyFile file("nothing.txt");
    EXPECT_FALSE(file.IsOpen());
    ASSERT_TRUE(file.CurrentLine.has_value());
    EXPECT_EQ(*file.CurrentLine, "");
    EXPECT_EQ(file.LineText(), "");
    EXPECT_EQ(file.LineNumber, 0);
    EXPECT_FALSE(file.ReadLine(true));
    EXPECT_EQ(file.Field(0), "");
    EXPECT_FALSE(file.Write("x"));
    EXPECT_FALSE(file.WriteLine("x"));
    EXPECT_FALSE(file.WriteLog("x"));
}

struct LineEndCase {
    const char* name;
    std::string contents;
    Lines lines;
};

TEST(MyFile, EveryLineBreakEndsALineAndNoCrStays) {
    const LineEndCase cases[] = {
        {"CrLf", "a,1\r\nb,2\r\n", {"a,1\n", "b,2\n"}},
        {"Lf", "a,1\nb,2\n", {"a,1\n", "b,2\n"}},
        {"Cr", "a,1\rb,2\r", {"a,1\n", "b,2\n"}},
        {"Mixed", "a\r\nb\nc\rd", {"a\n", "b\n", "c\n", "d"}},
        {"LastLineWithoutBreak", "a\r\nlast", {"a\n", "last"}},
        {"EmptyLinesKept", "\r\n\n\r\rx", {"\n", "\n", "\n", "\n", "x"}},
        {"CtrlZIsData", "a\x1A\r\nb", {"a\x1A\n", "b"}},
        {"Utf8BomDropped", "\xEF\xBB\xBFName,X\r\n1,2\r\n", {"Name,X\n", "1,2\n"}},
        {"EmptyFile", "", {}},
    };
    for (const LineEndCase& c : cases) {
        int lineNumber = 0;
        EXPECT_EQ(ReadAll(WriteTestFile("ends.txt", c.contents), &lineNumber), c.lines) << c.name;
        // The read that meets the end counts too.
        EXPECT_EQ(lineNumber, static_cast<int>(c.lines.size()) + 1) << c.name;
    }
}

// Lines used to come back in 4095-byte pieces, each counted as a line of its own.
TEST(MyFile, LongLinesComeBackWhole) {
    const std::string longLine = std::string(10000, 'x') + ",end";
    const Lines lines = ReadAll(WriteTestFile("long.txt", "head\r\n" + longLine + "\r\ntail\r\n"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], longLine + "\n");

    // A CR LF split across two reads of the file is still one line break.
    const std::string chunkFill(64 * 1024 - 1, 'y');
    EXPECT_EQ(ReadAll(WriteTestFile("straddle.txt", chunkFill + "\r\nnext\r")),
              (Lines{chunkFill + "\n", "next\n"}));
}

struct SplitCase {
    const char* name;
    std::string line;
    Lines fields;
};

TEST(MyFile, FieldsFollowTheCommaTextRule) {
    const SplitCase cases[] = {
        {"EmptyMiddleField", "a,,b\r\n", {"a", "", "b"}},
        {"BlankSeparates", "a b\r\n", {"a", "b"}},
        {"QuotedKeepsBlanksAndCommas", "\"a b, c\",d\r\n", {"a b, c", "d"}},
        {"DoubledQuote", "\"x \"\"y\"\"\",z\n", {"x \"y\"", "z"}},
        {"BlanksOnly", "   \t \r\n", {}},
        {"TrailingCommaBeforeBreak", "a,b,\r\n", {"a", "b"}},
        {"TrailingCommaAtEndOfFile", "a,b,", {"a", "b", ""}},
        {"TrailingCommaBeforeCr", "a,b,\r", {"a", "b"}},
        {"OpenQuoteStopsAtTheBreak", "a,\"b c\r\n", {"a", "b c"}},
        {"LeadingEmptyField", ",b,c\n", {"", "b", "c"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(FieldsOf(c.line), c.fields) << c.name;
}

TEST(MyFile, FieldAccess) {
    MyFile file(WriteTestFile("f.csv", "1.5,abc,7\r\n"));
    ASSERT_TRUE(file.OpenRead());
    ASSERT_TRUE(file.ReadLine(true));
    EXPECT_EQ(file.Field(1), "abc");
    EXPECT_EQ(file.Field(5), "");
    EXPECT_EQ(file.Field(-2), "");
    EXPECT_EQ(file.Field(-1), "1.5\r\nabc\r\n7\r\n");
    EXPECT_EQ(file.FieldAsFloat(0, NullValue), 1.5f);
    EXPECT_EQ(file.FieldAsFloat(1, NullValue), NullValue);
    EXPECT_EQ(file.FieldAsFloat(5, -99999), -99999.0f);
    EXPECT_EQ(file.PrevFieldAsFloat(0, 3), 3.0f);  // no line before
    EXPECT_EQ(file.LineText(), "1.5,abc,7\n");
}

TEST(MyFile, ReadWithoutSplitKeepsTheFields) {
    MyFile file(WriteTestFile("f.csv", "a,b\r\nc d e\r\n"));
    ASSERT_TRUE(file.OpenRead());
    ASSERT_TRUE(file.ReadLine(true));
    ASSERT_TRUE(file.ReadLine(false));
    EXPECT_EQ(*file.CurrentLine, "c d e\n");
    EXPECT_EQ(file.Fields->Count(), 2);
    EXPECT_EQ(file.PrevFields->Count(), 0);
}

TEST(MyFile, AfterTheLastLine) {
    MyFile file(WriteTestFile("two.txt", "a\r\nb\r\n"));
    ASSERT_TRUE(file.OpenRead());
    EXPECT_TRUE(file.ReadLine(true));
    EXPECT_TRUE(file.ReadLine(true));
    EXPECT_FALSE(file.ReadLine(true));
    EXPECT_FALSE(file.CurrentLine.has_value());
    EXPECT_EQ(file.LineNumber, 3);
    EXPECT_EQ(file.LineText(), "\n");
    EXPECT_FALSE(file.ReadLine(true));
    EXPECT_EQ(file.LineNumber, 4);
}

// A read error part-way is not the end of the file: the lines before it come back whole,
// the line it cuts does not, and the file says that reading failed. Failing at a line break
// and inside a line are both cases a disk can give.
TEST(MyFile, AReadErrorIsNotTheEndOfTheFile) {
    const std::string path = WriteTestFile("survey.csv", "a,1\nb,2\nc,3\n");
    for (const std::size_t failAfter : {std::size_t{4}, std::size_t{6}}) {
        failing_read::FailAfterBytes = failAfter;
        MyFile file(path);
        std::vector<std::string> lines;
        {
            ScopedTestHook failing(SetReadStreamOpenerForTests, failing_read::Open);
            ASSERT_TRUE(file.OpenRead());
            while (file.ReadLine(true))
                lines.push_back(*file.CurrentLine);
        }
        EXPECT_EQ(lines, std::vector<std::string>{"a,1\n"}) << "failing after " << failAfter;
        EXPECT_TRUE(file.ReadFailed());
        EXPECT_FALSE(file.Close());
    }

    MyFile whole(path);
    ASSERT_TRUE(whole.OpenRead());
    while (whole.ReadLine(false)) {
    }
    EXPECT_FALSE(whole.ReadFailed());
    EXPECT_TRUE(whole.Close());
}

TEST(MyFile, LineWithoutField) {
    MyFile file(WriteTestFile("l.csv", ",b,c\r\n\"q r\",s,t\r\n"));
    EXPECT_EQ(file.LineWithoutField(0), "");  // not open
    ASSERT_TRUE(file.OpenRead());
    ASSERT_TRUE(file.ReadLine(true));
    EXPECT_EQ(file.LineWithoutField(1), ",c");
    EXPECT_EQ(file.LineWithoutField(9), ",b,c");
    ASSERT_TRUE(file.ReadLine(true));
    EXPECT_EQ(file.LineWithoutField(2), "q r,s");  // no quotes
    EXPECT_EQ(file.LineWithoutField(-1), "\"q r\",s,t");
}

TEST(MyFile, LoadIntoGrid) {
    MyFile file(WriteTestFile("g.csv", "a,b\r\n\r\nc,\"d e\",f\r\ng"));
    TStringGrid grid;
    EXPECT_TRUE(file.LoadIntoGrid(grid).ok());  // not open: nothing happens
    EXPECT_EQ(grid.RowCount(), TStringGrid::kDefaultCount);
    ASSERT_TRUE(file.OpenRead());
    EXPECT_TRUE(file.LoadIntoGrid(grid).ok());
    EXPECT_EQ(grid.ColCount(), 3);
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cell(1, 0), "b");
    EXPECT_EQ(grid.Cell(2, 0), "");
    EXPECT_EQ(grid.Cell(0, 1), "");
    EXPECT_EQ(grid.Cell(1, 2), "d e");
    EXPECT_EQ(grid.Cell(0, 3), "g");
    EXPECT_TRUE(file.IsOpen());

    MyFile blank(WriteTestFile("blank.txt", "\r\n"));
    ASSERT_TRUE(blank.OpenRead());
    EXPECT_TRUE(blank.LoadIntoGrid(grid).ok());
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Cell(0, 0), "");
}

// Loading into a grid gives each line exactly the fields ReadLine splits it into, whether the
// whole file is loaded at once or the rest after a line already read; a line keeps its row,
// the rows of lines read before stay empty, and the grid is as wide as the lines loaded.
TEST(MyFile, LoadIntoGridSplitsLikeReadLine) {
    const std::string text =
        "\xEF\xBB\xBF"
        "a,b,\r\n\"open quote\r\nx y,\"q\"\"z\"\r\n\n,,\r1,\"open \"\"doubled\"\"\n"
        "p,q,,\n,\r\nlast,";
    const std::string path = WriteTestFile("mixed.csv", text);
    std::vector<std::vector<std::string>> plain;
    {
        MyFile file(path);
        ASSERT_TRUE(file.OpenRead());
        while (file.ReadLine(true)) {
            std::vector<std::string> fields;
            for (int i = 0; i < file.Fields->Count(); ++i)
                fields.push_back((*file.Fields)[i]);
            plain.push_back(fields);
        }
    }
    ASSERT_EQ(plain.size(), 9u);
    EXPECT_EQ(plain[5][1], "open \"doubled\"");
    for (int skipped : {0, 1}) {
        SCOPED_TRACE(skipped);
        MyFile file(path);
        ASSERT_TRUE(file.OpenRead());
        for (int i = 0; i < skipped; ++i)
            ASSERT_TRUE(file.ReadLine(true));
        TStringGrid grid;
        grid.Cells[4][4] = "stale";
        EXPECT_TRUE(file.LoadIntoGrid(grid).ok());
        ASSERT_EQ(grid.RowCount(), static_cast<int>(plain.size()));
        std::size_t widest = 1;
        for (std::size_t r = static_cast<std::size_t>(skipped); r < plain.size(); ++r)
            widest = std::max(widest, plain[r].size());
        EXPECT_EQ(grid.ColCount(), static_cast<int>(widest));
        for (int r = 0; r < grid.RowCount(); ++r) {
            std::vector<std::string> fields =
                r < skipped ? std::vector<std::string>{} : plain[static_cast<std::size_t>(r)];
            fields.resize(static_cast<std::size_t>(grid.ColCount()));
            EXPECT_EQ(grid.Rows[r].ToList().Count(), grid.ColCount());
            for (int c = 0; c < grid.ColCount(); ++c)
                EXPECT_EQ(grid.Cell(c, r), fields[c]) << "row " << r << " column " << c;
        }
        EXPECT_EQ(file.LineNumber, 10);
        EXPECT_FALSE(file.ReadLine(true));  // the file is read to its end
    }
}

// The grid shows the file's lines without copying them, and they outlive the file object;
// writing a cell changes that cell only.
TEST(MyFile, LoadIntoGridSharesTheLinesBeyondTheFile) {
    TStringGrid grid;
    {
        MyFile file(WriteTestFile("shared.csv", "a,b\r\n\"c\"\"d\",e\r\nf\r\n"));
        ASSERT_TRUE(file.OpenRead());
        EXPECT_TRUE(file.LoadIntoGrid(grid).ok());
    }
    ASSERT_EQ(grid.RowCount(), 3);
    ASSERT_EQ(grid.ColCount(), 2);
    for (int r = 0; r < grid.RowCount(); ++r)
        EXPECT_GE(grid.SourceRow(r), 0) << r;
    EXPECT_EQ(grid.Cell(0, 1), "c\"d");
    grid.SetCell(1, 0, "changed");
    EXPECT_EQ(grid.Cell(0, 0), "a");
    EXPECT_EQ(grid.Cell(1, 0), "changed");
    EXPECT_EQ(grid.Cell(1, 1), "e");
    EXPECT_EQ(grid.Cell(1, 2), "");
}

// Answering Yes to the large-file prompt read the file straight into the grid with no check:
// 2 GiB of line breaks ended the viewer with std::bad_alloc, and raw 16-bit cells loaded as
// a table of garbage. The direct load refuses what a table load refuses, with its message,
// and leaves the grid showing what it showed.
TEST(MyFile, LoadIntoGridRefusesWhatATableLoadRefuses) {
    std::string cells;
    for (int i = 0; i < 20000; ++i) {
        // Decimetre elevations, 10,000 to 30,000, big-endian: a printable high byte.
        const int value = 20000 + static_cast<int>(8000 * std::sin(i / 90.0)) + i % 97;
        cells += static_cast<char>(value >> 8);
        cells += static_cast<char>(std::max(value & 0xFF, 1));
    }
    const std::string breaks(100000, '\n');
    const std::uint64_t perLine = sizeof(std::string_view) + TableRows::LeastBytesPerRow();
    struct Case {
        const char* name;
        std::string bytes;
        std::uint64_t memory;  // 0: as the system has it
        std::string refusal;   // "": loads
    };
    const Case cases[] = {
        {"raw 16-bit cells", cells, 0, "cannot be read: its first bytes are mostly control"},
        {"line breaks beyond the memory", breaks, perLine * 100000 - 1,
         "is not loaded: its 100000 rows need at least "},
        // The file's bytes are held beside its rows: checked before it is read, since reading
        // first took the room the rows then needed.
        {"bytes and rows together beyond the memory", breaks, perLine * 100000 + 99999,
         "is not loaded: its 100000 rows need at least "},
        {"line breaks within the memory", breaks, perLine * 100000 + 100000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteTestFile("direct.csv", c.bytes);
        std::optional<ScopedTestHook<std::optional<std::uint64_t>>> memory;
        if (c.memory > 0)
            memory.emplace(SetAvailableMemoryForTests, c.memory);
        TStringGrid grid;
        grid.SetCell(0, 0, "preview");
        MyFile file(path);
        ASSERT_TRUE(file.OpenRead());
        const Status loaded = file.LoadIntoGrid(grid);
        EXPECT_EQ(loaded.ok(), c.refusal.empty());
        if (!c.refusal.empty()) {
            EXPECT_NE(loaded.message().find("\"" + path + "\" " + c.refusal), std::string::npos)
                << loaded.message();
            EXPECT_EQ(grid.Cell(0, 0), "preview");
        } else {
            EXPECT_EQ(grid.RowCount(), 100000);
        }
    }
}

// A single 0 is a position (local grids run lines through 0); only exactly (0, 0), which
// loggers write without a fix, and a coordinate that is no number give no step. Distances
// by hand (3-4-5 triangles) and Python's math.hypot.
TEST(MyFile, StepDistance) {
    MyFile file(WriteTestFile("xy.csv",
                              "1,1\r\n4,5\r\n0,5\r\n3,9\r\nx,7\r\n2,2\r\n0,0\r\n3,6\r\n"
                              "-99999,6\r\n3,6\r\n500000.3,7000000.2\r\n500003.3,7000004.45\r\n"));
    ASSERT_TRUE(file.OpenRead());
    const struct {
        const char* step;
        float distance;
    } cases[] = {
        {"first line", 0.0f},
        {"(1,1) to (4,5)", 5.0f},
        {"to an x of 0", 4.0f},
        {"from an x of 0", 5.0f},
        {"to no number", 0.0f},
        {"from no number", 0.0f},
        {"to (0,0)", 0.0f},
        {"from (0,0)", 0.0f},
        {"to the null marker", 0.0f},
        {"from the null marker", 0.0f},
        {"(3,6) to a UTM position", 7017828.4f},
        // In float the northings round to 7000000 and 7000004.5, which gave 5.408.
        {"between UTM positions, in double", 5.202163f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        ASSERT_TRUE(file.ReadLine(true));
        EXPECT_NEAR(file.StepDistance(0, 1), c.distance, 1e-5 * (1 + c.distance));
    }
    EXPECT_EQ(file.StepDistance(0, 7), 0.0f);  // missing field
    double x = 0.0, y = 0.0;
    EXPECT_TRUE(file.PositionFix(0, 1, x, y));
    EXPECT_DOUBLE_EQ(x, 500003.3);
    EXPECT_DOUBLE_EQ(y, 7000004.45);
    EXPECT_FALSE(file.PositionFix(0, 7, x, y));
}

TEST(MyFile, CloseIsIdempotent) {
    MyFile file(WriteTestFile("c.txt", "a\r\n"));
    ASSERT_TRUE(file.OpenRead());
    ASSERT_TRUE(file.ReadLine(true));
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.CurrentLine.has_value());
    EXPECT_EQ(file.Fields, nullptr);
    EXPECT_EQ(file.Field(0), "");
    EXPECT_TRUE(file.Close());
    // Reopening starts again.
    ASSERT_TRUE(file.OpenRead());
    EXPECT_EQ(file.LineNumber, 0);
    EXPECT_TRUE(file.ReadLine(true));
    EXPECT_EQ(*file.CurrentLine, "a\n");
}

TEST(MyFile, WritingStoresCrLf) {
    const std::string path = TestFolder() + "out.txt";
    {
        MyFile file(path);
        ASSERT_TRUE(file.OpenWrite(true));  // creates the missing file
        EXPECT_TRUE(file.WriteLine("a,b"));
        EXPECT_TRUE(file.Write("c\nd"));
        EXPECT_TRUE(file.Write("\r\n"));  // already a CR LF: stays one
        EXPECT_TRUE(file.Write("e\r"));
        EXPECT_TRUE(file.Write("\nf"));  // CR LF across two writes
        EXPECT_FALSE(file.Write(""));
        EXPECT_TRUE(file.WriteLine(""));
        EXPECT_FALSE(file.ReadLine(true));  // a file open for writing reads nothing
        EXPECT_TRUE(file.Close());
    }
    EXPECT_EQ(ReadTestFile(path), "a,b\r\nc\r\nd\r\ne\r\nf\r\n");
    {
        MyFile file(path);
        ASSERT_TRUE(file.OpenWrite(true));
        EXPECT_TRUE(file.WriteLine("g"));
    }  // the destructor closes
    EXPECT_EQ(ReadTestFile(path), "a,b\r\nc\r\nd\r\ne\r\nf\r\ng\r\n");
    {
        MyFile file(path);
        ASSERT_TRUE(file.OpenWrite(false));
        EXPECT_TRUE(file.WriteLog("done"));
    }
    const std::regex logLine(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,   done\r\n)");
    EXPECT_TRUE(std::regex_match(ReadTestFile(path), logLine)) << ReadTestFile(path);
}

TEST(MyFile, ReadsRealSurveyFiles) {
    {
        MyFile file(RealDataPath("csv/grid.csv"));  // LF endings, x,y,z lattice
        ASSERT_TRUE(file.OpenRead());
        MinMax x;
        int lines = 0;
        while (file.ReadLine(true)) {
            ++lines;
            EXPECT_EQ(file.Fields->Count(), 3) << "line " << lines;
            x.Add(file.FieldAsFloat(0, NullValue));
        }
        EXPECT_EQ(lines, 400);
        EXPECT_EQ(x.Min, 440750.0f);
        EXPECT_EQ(x.Max, 441890.0f);
    }
    {
        // 188 blank-separated columns a line, longer than one old-style 4095-byte piece.
        MyFile file(RealDataPath("gdf/AusAEM_02_NT&WA_AEM_Tranche1_GA_vsum_inversion.dat"));
        ASSERT_TRUE(file.OpenRead());
        int lines = 0;
        while (file.ReadLine(true)) {
            ++lines;
            EXPECT_EQ(file.Fields->Count(), 188) << "line " << lines;
        }
        EXPECT_EQ(lines, 100);
    }
    {
        MyFile file(RealDataPath("csv/csv_with_utf8_bom.csv"));  // BOM and CR LF
        ASSERT_TRUE(file.OpenRead());
        ASSERT_TRUE(file.ReadLine(true));
        EXPECT_EQ(file.Field(0), "id");
        EXPECT_EQ(file.Field(2), "WKT");
        EXPECT_EQ(*file.CurrentLine, "id,name,WKT\n");
    }
    {
        MyFile file(RealDataPath("csv/MET_TEM_coordinates.txt"));  // tabs and CR LF
        ASSERT_TRUE(file.OpenRead());
        int lines = 0;
        while (file.ReadLine(true)) {
            ++lines;
            EXPECT_EQ(file.CurrentLine->find('\r'), std::string::npos);
            for (int i = 0; i < file.Fields->Count(); ++i)
                EXPECT_EQ((*file.Fields)[i].find_first_of("\r\t"), std::string::npos);
        }
        EXPECT_EQ(lines, 26);
    }
}

// A log the program names itself appends only to a plain file of one name: a link planted
// at that name (symbolic or hard) is refused and said to be one, and the file it names
// keeps its text.
TEST(MyFile, AProgramsLogIsNeverAppendedThroughALink) {
    const std::string victim = WriteTestFile("home/.bashrc", "export A=1\n");
    const std::string missing = TestFolder() + "fresh.log";
    const std::string plain = WriteTestFile("plain.log", "earlier\r\n");
    const std::string symbolic = TestFolder() + "symbolic.log";
    const std::string hard = TestFolder() + "home/hard.log";
    ASSERT_EQ(::symlink(victim.c_str(), symbolic.c_str()), 0);
    ASSERT_EQ(::link(victim.c_str(), hard.c_str()), 0);
    const struct {
        const char* name;
        std::string path;
        bool opened;
        std::string after;  // the text at the name afterwards
    } cases[] = {
        {"missing: created", missing, true, "x\r\n"},
        {"plain file: appended", plain, true, "earlier\r\nx\r\n"},
        {"symbolic link", symbolic, false, "export A=1\n"},
        {"hard link", hard, false, "export A=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MyFile log(c.path);
        testing::internal::CaptureStdout();
        EXPECT_EQ(log.OpenWrite(true, NameOrigin::Program), c.opened);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.RefusedLink(), !c.opened);
        log.WriteLine("x");
        log.Close();
        EXPECT_EQ(ReadTestFile(c.path), c.after);
    }
    EXPECT_EQ(ReadTestFile(victim), "export A=1\n");
    // The user's own name is followed as before.
    MyFile chosen(symbolic);
    ASSERT_TRUE(chosen.OpenWrite(true));
    EXPECT_FALSE(chosen.RefusedLink());
}

TEST(MyFile, OpenFailuresGoToStandardOutput) {
    const std::string missing = TestFolder() + "missing.txt";
    MyFile reader(missing);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(reader.OpenRead());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error 2 opening input file: " + missing);
    EXPECT_FALSE(reader.IsOpen());
    ASSERT_NE(reader.Fields, nullptr);  // the lists exist even so
    EXPECT_FALSE(reader.ReadLine(true));
    EXPECT_EQ(reader.LineNumber, 0);

    const std::string noFolder = TestFolder() + "no/such/folder.txt";
    MyFile writer(noFolder);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(writer.OpenWrite(false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error 2 opening input file: " + noFolder);
    EXPECT_FALSE(writer.WriteLine("x"));

    MyFile folder(TestFolder());
    testing::internal::CaptureStdout();
    EXPECT_FALSE(folder.OpenRead());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error 2 opening input file: " + TestFolder());
}

// Guards against opening a pipe without another program at its other end, which blocks
// until one comes: reading (a writer) and writing (a reader).
TEST(MyFile, APipeIsNotOpenedWithoutWaiting) {
    const std::string path = TestFolder() + "pipe.csv";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const std::function<bool(MyFile&)> opens[] = {
        [](MyFile& f) { return f.OpenRead(); },
        [](MyFile& f) { return f.OpenWrite(false); },
        [](MyFile& f) { return f.OpenWrite(true); },
    };
    for (const auto& open : opens) {
        MyFile file(path);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(open(file));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error 2 opening input file: " + path);
    }
    std::remove(path.c_str());
}

}  // namespace
