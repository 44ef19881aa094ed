// GDF definition tools: field lists, name files, a definition applied to plain text and the
// import archive of a definition.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "EightBitTables.h"
#include "FileSizeLimit.h"
#include "GridFixture.h"
#include "RealTables.h"
#include "TestEnvironment.h"
#include "foundation/CommonDefs.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "tableviewer/tools/GdfTools.h"
#include "tableviewer/tools/GridTake.h"

namespace {

const std::string kSpringfield = RealDataPath("gdf/Example_Gravity_Springfield_1989.dat");

std::string RowOf(const TStringGrid& grid, int row) {
    std::string text;
    for (int c = 0; c < grid.ColCount(); ++c)
        text += (c ? "|" : "") + grid.Cell(c, row);
    return text;
}

// The names of the files in the test folder, sorted.
std::vector<std::string> FolderNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TestFolder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One field of a definition line as the save writes it:
// "DEFN <n> ST=RECD,RT=;<name>:<format>[:NULL=<null>],NAME=<name>".
struct GdfField {
    int width = 0;
    bool numeric = false;
    std::string null;
};

GdfField FieldOf(const std::string& line) {
    const std::string body = line.substr(line.find("RT=;") + 4);
    const std::size_t format = body.find(':') + 1;
    const std::size_t formatEnd = body.find_first_of(":,", format);
    GdfField field;
    field.numeric = body[format] != 'A';
    field.width = std::atoi(body.c_str() + format + 1);
    const std::string keyword = ":NULL=";
    if (body.compare(formatEnd, keyword.size(), keyword) == 0) {
        const std::size_t from = formatEnd + keyword.size();
        field.null = body.substr(from, body.find(',', from) - from);
    }
    return field;
}

// The columns of a whole definition, one entry each: the field lines of either record type
// ("RT=;", "RT=DATA;"), a field of several columns ("30F9.2") once per column; comment
// records and END DEFN make none.
std::vector<GdfField> DefinitionColumns(const std::vector<std::string>& definition) {
    std::vector<GdfField> columns;
    for (const std::string& line : definition) {
        std::size_t at = line.find("RT=;");
        if (at == std::string::npos)
            at = line.find("RT=DATA;");
        if (at == std::string::npos)
            continue;
        std::string body = line.substr(line.find(';', at) + 1);
        if (body.find("END DEFN") != std::string::npos && body.find(':') == std::string::npos)
            continue;
        const std::size_t colon = body.find(':');
        std::size_t format = body.find_first_not_of(' ', colon + 1);
        const int count = std::isdigit(static_cast<unsigned char>(body[format]))
                              ? std::atoi(body.c_str() + format)
                              : 1;
        format = body.find_first_not_of("0123456789", format);
        GdfField field;
        field.numeric = body[format] != 'A';
        field.width = std::atoi(body.c_str() + format + 1);
        columns.insert(columns.end(), static_cast<std::size_t>(count), field);
    }
    return columns;
}

// A column name as a definition line can hold it: the characters the format reserves and
// the control characters, a line break among them, become "_".
std::string GdfName(std::string name) {
    for (char& c : name) {
        if (std::string_view("//:*?<>|.!@#$%^&*()-+").find(c) != std::string_view::npos ||
            static_cast<unsigned char>(c) < ' ')
            c = '_';
    }
    return name;
}

// The records of a data file, each without its CR LF.
std::vector<std::string> RecordLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

std::vector<std::string> BlankSplit(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;)
        tokens.push_back(token);
    return tokens;
}

}  // namespace

// A data file and its definition are replaced together or not at all: a failed data write
// leaves the old pair as it was, with no temporary file beside it.
TEST(GdfTools, PairIsWrittenTogetherOrNotAtAll) {
    std::string csv = "Station,Grav\r\n";
    for (int i = 0; i < 200; ++i)
        csv += std::to_string(140000 + i) + "," + std::to_string(i) + ".25\r\n";
    FileGrid table(WriteTestFile("g.csv", csv));
    const std::string dat = WriteTestFile("g.dat", "old records\r\n");
    const std::string dfn = WriteTestFile("g.dfn", "old definition\r\n");
    const std::vector<std::string> before = FolderNames();
    std::vector<std::string> definition;
    {
        // Room for the definition (about 100 bytes), not for the 3,000 bytes of records.
        FileSizeLimit nearlyFull(1024);
        const Status saved = SaveGdf(table, dat, {table.filePath}, definition);
        EXPECT_EQ(saved.message(), "Cannot write file \"" + dat + "\": File too large");
    }
    EXPECT_EQ(ReadTestFile(dat), "old records\r\n");
    EXPECT_EQ(ReadTestFile(dfn), "old definition\r\n");
    EXPECT_EQ(FolderNames(), before);

    ASSERT_TRUE(SaveGdf(table, dat, {table.filePath}, definition).ok());
    EXPECT_EQ(definition,
              (std::vector<std::string>{"DEFN 1 ST=RECD,RT=;Station:I8:NULL=-999999,NAME=Station",
                                        "DEFN 2 ST=RECD,RT=;Grav:F8.2:NULL=-999.99,NAME=Grav"}));
    EXPECT_EQ(ReadTestFile(dfn), definition[0] + "\r\n" + definition[1] + "\r\n");
    EXPECT_EQ(ReadTestFile(dat).substr(0, 36), "  140000    0.25\r\n  140001    1.25\r\n");
    EXPECT_EQ(FolderNames(), before);

    // Neither file is written over the table's own files.
    const std::string copy = ReadTestFile(table.filePath);
    EXPECT_EQ(SaveGdf(table, table.filePath, {table.filePath}, definition).message(),
              "Can't overwrite the loaded file: " + table.filePath);
    EXPECT_EQ(ReadTestFile(table.filePath), copy);
    // A folder in the place of the definition stops the save before anything is replaced.
    std::filesystem::create_directory(TestFolder() + "h.dfn");
    EXPECT_EQ(SaveGdf(table, TestFolder() + "h.dat", {}, definition).message(),
              "Cannot write \"" + TestFolder() + "h.dfn\": it is not a regular file");
    EXPECT_FALSE(std::filesystem::exists(TestFolder() + "h.dat"));
}

namespace {

// A cell the table holds no value in, as the save takes it: empty, a null of its column, NaN.
bool HoldsNoValue(const FileGrid& table, int column, const std::string& cell) {
    return cell.empty() || table.IsNullText(column, cell) || cell == "NaN" || cell == "nan";
}

// The table saved as GDF to `out`, then loaded again by the viewer's own loader: the names
// come back (cleaned as a definition holds them), and every cell of every record: a cell
// without a value as a null of the reloaded column, a text as the same bytes (less the blanks
// around it, which a fixed-width field cannot tell from its padding), a number as the same
// value and, for integers beyond a double's, the same digits.
void ExpectSavedAndReloadedAlike(FileGrid& table, const std::string& out) {
    std::vector<std::string> definition;
    const Status saved = SaveGdf(table, out, {}, definition);
    ASSERT_TRUE(saved.ok()) << saved.message();
    const std::vector<GdfField> columns = DefinitionColumns(definition);
    ASSERT_EQ(columns.size(), static_cast<std::size_t>(table.columnCount));
    const std::unique_ptr<TabGrid> reloaded = LoadAsTheViewer(out);
    ASSERT_TRUE(reloaded->hasDefinition);
    EXPECT_EQ(reloaded->columnCount, table.columnCount);
    const int first = std::max<int>(table.firstDataRow, 0);
    const int reloadedFirst = std::max<int>(reloaded->firstDataRow, 0);
    const int records = table.rowCount - first;
    ASSERT_EQ(reloaded->rowCount - reloadedFirst, records);
    for (int c = 0; c < table.columnCount; ++c) {
        EXPECT_EQ(reloaded->GetCell(c, reloaded->headerRow),
                  GdfName(table.GetCell(c, table.headerRow)))
            << "column " << c;
    }
    // Every record as long as the fields, so that the reader cuts it by their widths.
    std::size_t recordLength = 0;
    for (const GdfField& column : columns)
        recordLength += static_cast<std::size_t>(column.width);
    const std::vector<std::string> lines = RecordLines(ReadTestFile(out));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(records));
    for (const std::string& line : lines)
        ASSERT_EQ(line.size(), recordLength) << line;
    int differing = 0;
    for (int r = 0; r < records; ++r) {
        for (int c = 0; c < table.columnCount; ++c) {
            const std::string cell = std::string(Trim(table.GetCell(c, r + first)));
            const std::string back = reloaded->GetCell(c, r + reloadedFirst);
            const bool none = HoldsNoValue(table, c, cell);
            bool same = none == (back.empty() || reloaded->IsNullText(c, back));
            if (same && !none) {
                const bool numeric = columns[static_cast<std::size_t>(c)].numeric;
                if (numeric && IsNumberText(cell)) {
                    same = TextToDouble(back, 0.5) == TextToDouble(cell, 0.25);
                    // Beyond 2^53 a double stands for several integers: the digits decide.
                    if (cell.size() > 16 &&
                        cell.find_first_not_of("-0123456789") == std::string::npos)
                        same = same && back.rfind(cell, 0) == 0;
                } else {
                    same = back == cell;
                }
            }
            if (!same && differing++ < 5)
                ADD_FAILURE() << "row " << r << " column " << c << ": [" << cell
                              << "] read back as [" << back << "] under a field of width "
                              << columns[static_cast<std::size_t>(c)].width;
        }
    }
}

}  // namespace

// Every real table, loaded as the viewer loads it, saved as GDF and loaded again: every
// record comes back cell for cell. Before, a record whose fields held blanks or were empty
// read back shifted, and the test left those records out.
TEST(GdfTools, RealTablesSaveAndReloadUnchanged) {
    int n = 0;
    for (const std::string& file : RealTableFiles()) {
        SCOPED_TRACE(file);
        const std::unique_ptr<TabGrid> table = LoadRealTable(file);
        ASSERT_GT(table->rowCount, 1);
        ExpectSavedAndReloadedAlike(*table, TestFolder() + "re" + std::to_string(++n) + ".dat");
    }
}

// Small tables of what a save must keep: nulls and empty cells, text with blanks and quotes,
// identifiers with leading zeros, integers beyond a double's, a GDF table's short last record.
TEST(GdfTools, FixturesSaveAndReloadCellForCell) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* definition;  // beside a .dat
    };
    const Case cases[] = {
        {"nulls and empty cells", "nulls.csv",
         "ID,Val,Note\r\n1,2.5,a\r\n2,,b\r\n3,-99999,\r\n4,-99999.99,d\r\n5,7.25,e\r\n", nullptr},
        {"NaN beside numbers", "nan.csv", "ID,Val\r\n1,2.5\r\n2,NaN\r\n3,nan\r\n", nullptr},
        {"text with blanks and quotes", "text.csv",
         "Hole,Desc,Au_ppm\r\nDH1,\"fine sand, brown\",0.5\r\n"
         "DH2,\"coarse \"\"angular\"\" gravel\",1.25\r\nDH3,,2\r\nDH4,grey clay,\r\n",
         nullptr},
        {"identifiers with leading zeros", "ids.csv",
         "SampleID,DATE,V\r\n007,01082007,1\r\n010,12122026,2\r\n0,0.5,3\r\n", nullptr},
        {"integers beyond a double's", "big.csv",
         "Fid,V\r\n12345678901234567,1.5\r\n-98765432109876543,2\r\n1,3\r\n", nullptr},
        // The null written from a double was a digit wider than its field.
        {"17-digit values beside an empty cell", "pandas.csv",
         "Fid,TMI\r\n1,8032.7167069852885\r\n2,\r\n3,-12.5\r\n", nullptr},
        {"long integers beside an empty cell", "longnull.csv",
         "Fid,V\r\n+9007199254740993,1\r\n,2\r\n-9007199254740993,3\r\n", nullptr},
        {"a GDF table's short last record", "short.dat", "   1   2.5 ab\r\n   2\r\n",
         "DEFN 1 ST=RECD,RT=;A:I4\r\nDEFN 2 ST=RECD,RT=;B:F6.1\r\nDEFN 3 ST=RECD,RT=;C:A3\r\n"},
        {"a GDF table's declared nulls", "declared.dat",
         "   1  -99.9\r\n   2    4.5\r\n-999    1.5\r\n",
         "DEFN 1 ST=RECD,RT=;A:I4:NULL=-999\r\nDEFN 2 ST=RECD,RT=;B:F7.1:NULL=-99.9\r\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.definition) {
            const std::string file = c.file;
            WriteTestFile(file.substr(0, file.size() - 4) + ".dfn", c.definition);
        }
        const std::unique_ptr<TabGrid> table = LoadAsTheViewer(WriteTestFile(c.file, c.text));
        ExpectSavedAndReloadedAlike(*table, TestFolder() + "fx" + std::to_string(++n) + ".dat");
    }
}

// Every integer a double cannot hold keeps its digits through a save, in each form a number
// column takes: 2^53 + 1, a leading "+", a ".0" tail. Before, only "[-]digits" above 2^53
// counted, so these were written from the rounded double (9007199254740992.00,
// 12345678901234568.00) after "Completed OK!", and the read-back check, comparing the same
// rounded doubles, passed.
TEST(GdfTools, LongIntegersKeepTheirDigitsInEveryForm) {
    const struct {
        const char* cell;
        const char* written;  // the field's text, with the column's two decimals
    } cases[] = {
        {"9007199254740993", "9007199254740993.00"},
        {"-9007199254740993", "-9007199254740993.00"},
        {"+12345678901234567", "12345678901234567.00"},
        {"12345678901234567.0", "12345678901234567.00"},
        {"12345678901234567.00", "12345678901234567.00"},
        {"9007199254740992", "9007199254740992.00"},
    };
    std::string csv = "Fid,V\r\n";
    for (const auto& c : cases)
        csv += std::string(c.cell) + ",1.5\r\n";
    FileGrid table(WriteTestFile("long.csv", csv));
    const std::string dat = TestFolder() + "long.dat";
    std::vector<std::string> definition;
    const Status saved = SaveGdf(table, dat, {}, definition);
    ASSERT_TRUE(saved.ok()) << saved.message();
    const std::vector<std::string> records = RecordLines(ReadTestFile(dat));
    ASSERT_EQ(records.size(), std::size(cases));
    for (std::size_t k = 0; k < records.size(); ++k)
        EXPECT_EQ(BlankSplit(records[k]).front(), cases[k].written) << cases[k].cell;
}

// A table read from a GDF file was saved with a definition made from its statistics: long
// names, units, the comment record and END DEFN were dropped, the declared null changed
// (with the nulls of the records) and the fields' widths changed. Saved over itself or under
// another name, both files come back as they were; an edited value that no longer fits
// widens its field alone, keeping its keywords; a column the user added gets a line of its
// own; and every file reads back with the values it was given. Values that fill their
// fields, as the file has them, still fit.
TEST(GdfTools, ATableKeepsTheDefinitionItWasReadWith) {
    const std::string dfn =
        "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\r\n"
        "DEFN 1 ST=RECD,RT=;Line:I5:NULL=-9999,NAME=Line number\r\n"
        "DEFN 2 ST=RECD,RT=;Mag:F9.3:NULL=-99.999,UNIT=nT,NAME=Total magnetic intensity\r\n"
        "DEFN 3 ST=RECD,RT=;Code:A6,NAME=Sample code\r\n"
        "DEFN 4 ST=RECD,RT=;END DEFN\r\n";
    const std::string dat =
        "   10  123.456 AB   \r\n"
        "   20  -99.999 CD   \r\n"
        "-9999-1234.567ABCDEF\r\n";
    WriteTestFile("survey.dfn", dfn);
    const std::string own = WriteTestFile("survey.dat", dat);
    std::vector<std::string> definition;
    {
        const std::unique_ptr<TabGrid> table = LoadAsTheViewer(own);
        ASSERT_TRUE(table->hasDefinition);
        ASSERT_TRUE(SaveGdf(*table, own, {}, definition).ok());
        EXPECT_EQ(ReadTestFile(TestFolder() + "survey.dfn"), dfn);
        EXPECT_EQ(ReadTestFile(own), dat);
        ASSERT_TRUE(SaveGdf(*table, TestFolder() + "copy.dat", {own}, definition).ok());
        EXPECT_EQ(ReadTestFile(TestFolder() + "copy.dfn"), dfn);
        EXPECT_EQ(ReadTestFile(TestFolder() + "copy.dat"), dat);
    }

    // An edited value too wide for F9.3, and a column added in the grid.
    const std::unique_ptr<TabGrid> table = LoadAsTheViewer(own);
    TStringGrid grid;
    table->ToStringGrid(grid);
    grid.SetColCount(4);
    grid.SetCell(1, 1, "123456.5");
    grid.SetCell(3, 0, "Added");
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.SetCell(3, r, std::to_string(r * 2));
    ASSERT_TRUE(TakeGridCells(*table, grid).ok());
    const std::string edited = TestFolder() + "edited.dat";
    const Status saved = SaveGdf(*table, edited, {}, definition);
    ASSERT_TRUE(saved.ok()) << saved.message();
    ASSERT_EQ(definition.size(), 6u);
    EXPECT_EQ(definition[0], "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76");
    EXPECT_EQ(definition[1], "DEFN 1 ST=RECD,RT=;Line:I5:NULL=-9999,NAME=Line number");
    const std::string widened = "DEFN 2 ST=RECD,RT=;Mag:F12.3";
    EXPECT_EQ(definition[2], widened + ":NULL=-99.999,UNIT=nT,NAME=Total magnetic intensity");
    EXPECT_EQ(definition[3], "DEFN 3 ST=RECD,RT=;Code:A6,NAME=Sample code");
    EXPECT_EQ(definition[4].substr(0, 25), "DEFN 4 ST=RECD,RT=;Added:");
    EXPECT_EQ(definition[5], "DEFN 5 ST=RECD,RT=;END DEFN");
    const std::unique_ptr<TabGrid> back = LoadAsTheViewer(edited);
    ASSERT_TRUE(back->hasDefinition);
    ASSERT_EQ(back->rowCount, 4);
    ASSERT_EQ(back->columnCount, 4);
    EXPECT_EQ(back->GetCell(1, 1), "123456.500");
    EXPECT_TRUE(back->IsNull(1, 2));
    EXPECT_TRUE(back->IsNull(0, 3));
    EXPECT_EQ(back->GetCell(1, 3), "-1234.567");
    EXPECT_EQ(back->GetCell(2, 2), "CD");
    EXPECT_EQ(back->GetCell(2, 3), "ABCDEF");
    EXPECT_EQ(back->GetCell(3, 0), "Added");
    EXPECT_EQ(back->GetCell(3, 3), "6");
}

// A value goes out with the digits it was read with: printed from its double, 8034.7167069868723
// came out as ...719 (the same double, another text), and integers beyond 32 bits were no
// integers, so a kept I20 field became F21.1 with ".0" on every value.
TEST(GdfTools, ValuesKeepTheirDigitsAndIntegerFieldsTheirFormat) {
    const std::string dfn =
        "DEFN 1 ST=RECD,RT=;BIG:I20:NULL=-99999,UNIT=count\r\n"
        "DEFN 2 ST=RECD,RT=;X:F22.13\r\n"
        "DEFN 3 ST=RECD,RT=;END DEFN\r\n";
    const std::string dat =
        "          3000000000    8034.7167069868723\r\n"
        "    9007199254740993      -0.0001230000000\r\n"
        "              -99999       1.5000000000000\r\n";
    WriteTestFile("digits.dfn", dfn);
    const std::string own = WriteTestFile("digits.dat", dat);
    const std::unique_ptr<TabGrid> table = LoadAsTheViewer(own);
    ASSERT_TRUE(table->hasDefinition);
    std::vector<std::string> definition;
    const std::string saved = TestFolder() + "digits_saved.dat";
    const Status status = SaveGdf(*table, saved, {}, definition);
    ASSERT_TRUE(status.ok()) << status.message();
    EXPECT_EQ(ReadTestFile(TestFolder() + "digits_saved.dfn"), dfn);
    const std::string written = ReadTestFile(saved);
    EXPECT_EQ(written, dat);
    const std::unique_ptr<TabGrid> back = LoadAsTheViewer(saved);
    EXPECT_EQ(back->GetCell(0, 2), "9007199254740993");
    EXPECT_EQ(back->GetCell(1, 1), "8034.7167069868723");
    EXPECT_TRUE(back->IsNull(0, 3));
}

// A record-type pseudo-field written with blanks ("RT : A4 ;") is no column to the reader, and
// the save matched the field after it no more: its line was written anew, without its unit.
TEST(GdfTools, AFieldAfterASpacedRecordTypeKeepsItsLine) {
    const std::string dfn =
        "DEFN 1 ST=RECD,RT=; RT : A4 ;ID:I4:UNIT=x\r\n"
        "DEFN 2 ST=RECD,RT=;END DEFN\r\n";
    WriteTestFile("spaced.dfn", dfn);
    const std::string own = WriteTestFile("spaced.dat", "   1\r\n  22\r\n");
    const std::unique_ptr<TabGrid> table = LoadAsTheViewer(own);
    ASSERT_TRUE(table->hasDefinition);
    ASSERT_EQ(table->GetCell(0, 0), "ID");
    std::vector<std::string> definition;
    ASSERT_TRUE(SaveGdf(*table, TestFolder() + "spaced_saved.dat", {}, definition).ok());
    EXPECT_EQ(ReadTestFile(TestFolder() + "spaced_saved.dfn"), dfn);
}

// A field of several columns keeps its line, null and unit when an edited value no longer fits
// it: the one format grows for all of its columns. Each column was written on a line of its
// own, without the unit and with a null of its own width.
TEST(GdfTools, AFieldOfSeveralColumnsGrowsAsOne) {
    const std::string dfn =
        "DEFN 1 ST=RECD,RT=;Fid:I4\r\n"
        "DEFN 2 ST=RECD,RT=;Ch:3F6.1:NULL=-99.9,UNIT=pV\r\n"
        "DEFN 3 ST=RECD,RT=;END DEFN\r\n";
    const std::string dat =
        "   1   1.5   2.5   3.5\r\n"
        "   2 -99.9  12.0   4.0\r\n";
    WriteTestFile("field.dfn", dfn);
    const std::string own = WriteTestFile("field.dat", dat);
    const std::unique_ptr<TabGrid> table = LoadAsTheViewer(own);
    ASSERT_TRUE(table->hasDefinition);
    ASSERT_EQ(table->columnCount, 4);
    TStringGrid grid;
    table->ToStringGrid(grid);
    grid.SetCell(2, 2, "123456.25");
    ASSERT_TRUE(TakeGridCells(*table, grid).ok());
    std::vector<std::string> definition;
    const std::string edited = TestFolder() + "field_edited.dat";
    const Status saved = SaveGdf(*table, edited, {}, definition);
    ASSERT_TRUE(saved.ok()) << saved.message();
    ASSERT_EQ(definition.size(), 3u);
    EXPECT_EQ(definition[1], "DEFN 2 ST=RECD,RT=;Ch:3F11.2:NULL=-99.9,UNIT=pV");
    const std::unique_ptr<TabGrid> back = LoadAsTheViewer(edited);
    ASSERT_EQ(back->columnCount, 4);
    ASSERT_EQ(back->rowCount, 3);
    EXPECT_EQ(back->GetCell(1, 0), "Ch_1");
    EXPECT_EQ(back->GetCell(1, 1), "1.50");
    EXPECT_TRUE(back->IsNull(1, 2));
    EXPECT_EQ(back->GetCell(2, 2), "123456.25");
    EXPECT_EQ(back->GetCell(3, 2), "4.00");
}

// A table in an 8-bit code page saves as GDF and reloads with its definition. Both files were
// refused as binary: the .dat reloaded without names, its first record taken for them.
TEST(GdfTools, EightBitTablesSaveAndReload) {
    int n = 0;
    for (const EightBitTable& t : EightBitTables()) {
        SCOPED_TRACE(t.name);
        const std::unique_ptr<TabGrid> table = LoadAsTheViewer(WriteTestFile("rocks.csv", t.text));
        ASSERT_EQ(table->rowCount, kEightBitRecords + 1);
        ExpectSavedAndReloadedAlike(*table, TestFolder() + "cp" + std::to_string(++n) + ".dat");
    }
}

// A cell that no field can give back is refused before anything is written, and the message
// names the column and the value.
TEST(GdfTools, ASaveThatCannotKeepACellWritesNothing) {
    const std::unique_ptr<TabGrid> table =
        LoadAsTheViewer(WriteTestFile("broken.csv", "A,B\r\n1,\"x\r\ny\"\r\n2,z\r\n"));
    ASSERT_EQ(table->rowCount, 3);
    std::vector<std::string> definition;
    const std::string out = TestFolder() + "broken.dat";
    EXPECT_EQ(SaveGdf(*table, out, {}, definition).message(),
              "Value x\r\ny of column B does not fit format A6: nothing was saved.");
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists(TestFolder() + "broken.dfn"));
}

// A LAS log's null, in whatever digits, goes out as the column's declared null and reads back
// as a null: every column's count, nulls and mean are the log's. Before, the nulls came back
// as readings (a count of 0 became 2, the mean -9999.9999).
TEST(GdfTools, ALogsNullsGoOutAsTheDeclaredNull) {
    FileGrid table(WriteTestFile("nulls.las",
                                 "~V\r\n VERS. 2.0 :\r\n~W\r\n NULL. -999.2500 : null\r\n"
                                 "~C\r\n DEPT.M :\r\n GR.GAPI :\r\n NONE. :\r\n N.CPS :\r\n"
                                 "~A\r\n"
                                 "100.5 12.25 -999.25 120\r\n"
                                 "101.0 -999.2500 -999.2500 -999.25\r\n"
                                 "101.5 -999.25 -999.25 130\r\n"));
    const std::string dat = TestFolder() + "nulls.dat";
    std::vector<std::string> definition;
    ASSERT_TRUE(SaveGdf(table, dat, {}, definition).ok());
    ASSERT_EQ(definition.size(), 4u);
    std::vector<GdfField> fields;
    for (const std::string& line : definition) {
        fields.push_back(FieldOf(line));
        ASSERT_TRUE(fields.back().numeric) << line;
        ASSERT_FALSE(fields.back().null.empty()) << line;
    }
    const std::vector<std::string> records = RecordLines(ReadTestFile(dat));
    ASSERT_EQ(records.size(), 3u);
    // The values, nulls marked 0, as each record is to hold them.
    const double values[3][4] = {{100.5, 12.25, 0, 120}, {101.0, 0, 0, 0}, {101.5, 0, 0, 130}};
    for (std::size_t r = 0; r < records.size(); ++r) {
        const std::vector<std::string> cells = BlankSplit(records[r]);
        ASSERT_EQ(cells.size(), 4u) << records[r];
        for (std::size_t c = 0; c < 4; ++c) {
            if (values[r][c] == 0)
                EXPECT_EQ(cells[c], fields[c].null) << records[r] << ", field " << c;
            else
                EXPECT_EQ(TextToDouble(cells[c], 0), values[r][c]) << records[r];
        }
    }
    const std::unique_ptr<TabGrid> reloaded = LoadAsTheViewer(dat);
    ASSERT_TRUE(reloaded->hasDefinition);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        StatsCalculator* log = table.ColumnStats(c);
        StatsCalculator* back = reloaded->ColumnStats(c);
        ASSERT_TRUE(log && back);
        EXPECT_EQ(back->GetCount(), log->GetCount());
        EXPECT_EQ(back->GetNulls(), log->GetNulls());
        EXPECT_EQ(back->GetMean(), log->GetMean());
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(reloaded->IsNull(c, r + 1), values[r][c] == 0) << r;
    }
}

TEST(GdfTools, FieldListRunsEachFieldOnFromTheLast) {
    const std::string dfn = WriteTestFile("w.dfn",
                                          "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\r\n"
                                          "DEFN 1 ST=RECD,RT=;A:F10.3:NAME=a\r\n"
                                          "DEFN 2 ST=RECD,RT=;B:I8:NAME=b\r\n"
                                          "DEFN 3 ST=RECD,RT=;C:A12:NAME=c\r\n"
                                          "DEFN 4 ST=RECD,RT=;END DEFN\r\n");
    WriteTestFile("w.dat", "1 2 3\r\n");
    FileGrid table(TestFolder() + "w.dat");
    ASSERT_TRUE(table.hasDefinition) << dfn;
    TStringGrid grid;
    DfnFieldListToGrid(table, grid);
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(RowOf(grid, 0), "No|Field|Format|Width|Prec|Start|End|Range");
    EXPECT_EQ(RowOf(grid, 1), "1|A|F10.3|10|3|1|10|1-10");
    EXPECT_EQ(RowOf(grid, 2), "2|B|I8|8|0|11|18|11-18");
    EXPECT_EQ(RowOf(grid, 3), "3|C|A12|12|0|19|30|19-30");
    EXPECT_EQ(NamFileText(table), "A\r\nB\r\nC\r\n");
}

// Published definitions end many fields at the format ("GRAV_AAGD07:F10.2"): the width still
// comes from it, and a field without any format takes no characters, so the fields run on.
TEST(GdfTools, FieldListOfDefinitionsEndingAtTheFormat) {
    FileGrid springfield(RealDataPath("gdf/Example_Gravity_Springfield_1989.dfn"));
    TStringGrid grid;
    DfnFieldListToGrid(springfield, grid);
    ASSERT_EQ(grid.RowCount(), 14);
    EXPECT_EQ(RowOf(grid, 3), "3|LONG_GDA94|F10.6|10|6|21|30|21-30");
    EXPECT_EQ(RowOf(grid, 4), "4|GRAV_AAGD07|F10.2|10|2|31|40|31-40");
    EXPECT_EQ(RowOf(grid, 5), "5|Normal_Grav|F16.8|16|8|41|56|41-56");
    EXPECT_EQ(RowOf(grid, 13), "13|Den|F5.2|5|2|142|146|142-146");

    FileGrid noFormat(WriteTestFile("q.dfn",
                                    "DEFN 1 ST=RECD,RT=;P:\r\nDEFN 2 ST=RECD,RT=;Q:I4\r\n"
                                    "DEFN 3 ST=RECD,RT=;END DEFN\r\n"));
    DfnFieldListToGrid(noFormat, grid);
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(RowOf(grid, 1), "1|P|||0|1||");
    EXPECT_EQ(RowOf(grid, 2), "2|Q|I4|4|0|1|4|1-4");
}

TEST(GdfTools, DefinitionAppliedToATextCopyOfTheData) {
    ASSERT_TRUE(std::filesystem::exists(kSpringfield)) << kSpringfield;
    std::filesystem::copy_file(kSpringfield, TestFolder() + "springfield.txt");
    std::filesystem::copy_file(RealDataPath("gdf/Example_Gravity_Springfield_1989.dfn"),
                               TestFolder() + "springfield.dfn");
    FileGrid table(TestFolder() + "springfield.txt");
    EXPECT_FALSE(table.hasDefinition);
    const int rows = table.rowCount;
    FileGrid definition(TestFolder() + "springfield.dfn");
    ASSERT_TRUE(ApplyDefinition(table, definition));
    EXPECT_EQ(table.rowCount, rows + 1);
    EXPECT_EQ(table.columnCount, 13);
    EXPECT_EQ(table.GetCell(0, 0), "STATION");
    EXPECT_EQ(table.GetCell(12, 0), "Den");
    EXPECT_EQ(table.GetCell(0, 1), "140316");
    EXPECT_EQ(table.columnFormats->Count(), 13);
    ASSERT_TRUE(table.SaveTabDefinition());
    const std::string tab = ReadTestFile(TestFolder() + "springfield.txt_.tab");
    EXPECT_EQ(tab.rfind("!table\r\n!version 300\r\n!charset WindowsLatin1\r\n \r\n", 0), 0u) << tab;
    EXPECT_NE(tab.find("  File \"springfield.dat\"\r\n"), std::string::npos) << tab;
    EXPECT_NE(tab.find("  Fields 13\r\n"), std::string::npos) << tab;

    // A definition without names changes nothing.
    FileGrid empty;
    EXPECT_FALSE(ApplyDefinition(table, empty));
    EXPECT_EQ(table.rowCount, rows + 1);
}

// Names applied to a tab-separated text table: one name a cell, and the tools that read the
// file again find the first record on its first line. Applied again they replace the names;
// with the name row deleted they go in above the first record, never over it.
TEST(GdfTools, DefinitionNamesStandInNoLineOfTheFile) {
    FileGrid table(WriteTestFile("t.txt", "1\t2\r\n3\t4\r\n"));
    FileGrid definition(
        WriteTestFile("t.dfn", "DEFN 1 ST=RECD,RT=;P:I2\r\nDEFN 2 ST=RECD,RT=;Q:I2\r\n"));
    ASSERT_TRUE(ApplyDefinition(table, definition));
    ASSERT_EQ(table.rowCount, 3);
    EXPECT_EQ(table.GetCell(1, 0), "Q");
    EXPECT_EQ(table.FileLineOfRow(1), 0);
    FileGrid again(TestFolder() + "t.dfn");
    ASSERT_TRUE(ApplyDefinition(table, again));
    EXPECT_EQ(table.rowCount, 3);
    EXPECT_EQ(table.GetCell(0, 1), "1");

    table.DeleteRow(0);
    EXPECT_EQ(table.FileLineOfRow(0), 0);
    FileGrid third(TestFolder() + "t.dfn");
    ASSERT_TRUE(ApplyDefinition(table, third));
    ASSERT_EQ(table.rowCount, 3);
    EXPECT_EQ(table.GetCell(0, 0), "P");
    EXPECT_EQ(table.GetCell(0, 1), "1");
    EXPECT_EQ(table.FileLineOfRow(1), 0);
}

TEST(GdfTools, ImportArchiveBytes) {
    const std::vector<std::string> lines = {
        "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76",
        "DEFN 1 ST=RECD,RT=;LINE:I6:NULL=-99999:NAME=Line number",
        "DEFN 2 ST=RECD,RT=;EAST:F10.3:NAME=Easting",
        "short line",
        "DEFN 4 ST=RECD,RT=;TEXT:A12:UNITS=none",
        "DEFN 5 ST=RECD,RT=;GRAV:f9:x:UNITS=mGal:NAME=Gravity",
        // As our own save writes it: the null ends at the comma, not at the line's end.
        "DEFN 6 ST=RECD,RT=;Gravity:F11.2:NULL=-999999.99,NAME=Gravity",
    };
    EXPECT_EQ(I3FileText(lines),
              "[IMPORT ARCHIVE]\r\n"
              "FILEHEADER\t1\r\n"
              "RECORDFORM\tDELIM,\"\t\",\"\",\"\",\"\\\"\"\"\r\n"
              "SKIPSTRING \"/\"\"\r\n"
              "DATA\t0,6,NORMAL,,,-99999,\n"
              "CHAN\tLINE,LONG,NORMAL,6,0,LABEL=\"Line number\"\r\n"
              "DATA\t1,10,NORMAL,,,,,\n"
              "CHAN\tEAST,DOUBLE,NORMAL,10,0,LABEL=\"EAST\"\r\n"
              "DATA\t3,,NORMAL,,,,,\n"
              "CHAN\tTEXT,LONG,NORMAL,,0,LABEL=\"TEXT\"\r\n"
              "DATA\t4,,NORMAL,,,,,\n"
              "CHAN\tGRAV,DOUBLE,NORMAL,,0,LABEL=\"Gravity\"\r\n"
              "DATA\t5,11,NORMAL,,,-999999.99,\n"
              "CHAN\tGravity,DOUBLE,NORMAL,11,0,LABEL=\"Gravity\"\r\n");
}
