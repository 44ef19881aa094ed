#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RealTables.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "foundation/FileGrid.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextCase.h"
#include "tableviewer/tools/LasWriter.h"

namespace {

constexpr std::size_t kCurveFieldWidth = 25;

// Lines split at CR LF, LF or CR.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string TrimLeft(const std::string& s) {
    const std::size_t start = s.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : s.substr(start);
}

// The unit a LAS curve line gives: right after the dot up to the first blank.
std::string UnitOf(const std::string& line) {
    const std::size_t dot = line.find('.');
    const std::string rest = line.substr(dot + 1);
    return rest.substr(0, rest.find_first_of(" \t:"));
}

bool IsMnemonic(const std::string& line, const std::string& name) {
    const std::size_t dot = line.find('.');
    if (dot == std::string::npos)
        return false;
    std::string mnemonic = line.substr(0, dot);
    mnemonic.erase(0, mnemonic.find_first_not_of(" \t"));
    mnemonic.erase(mnemonic.find_last_not_of(" \t") + 1);
    return SameText(mnemonic, name);
}

}  // namespace

TEST(LasWriter, RealFilesKeepTheirHeaderAndReadBackToTheSameCurves) {
    for (const char* name :
         {"sample_2.0.las", "sample_2.0_minimal.las", "sample_2.0_wrapped.las",
          "6038187_v1.2_short.las", "skip_data_section_comments.las", "1001178549.las"}) {
        SCOPED_TRACE(name);
        const std::string source = RealDataPath(std::string("las/") + name);
        FileGrid table(source);
        ASSERT_TRUE(table.isLas);
        ASSERT_GT(table.rowCount, table.firstDataRow);

        const std::string path = TestFolder() + "out.las";
        ASSERT_TRUE(SaveLas(table, path).ok());
        const std::string written = ReadTestFile(path);
        EXPECT_EQ(written.find("\r\n") != std::string::npos, true);
        EXPECT_EQ(written.find('\n'), written.find("\r\n") + 1);

        // The header through the curve-section line, byte for byte, WRAP line aside.
        const std::vector<std::string> original = Lines(ReadTestFile(source));
        const std::vector<std::string> out = Lines(written);
        std::size_t curveLine = 0;
        for (std::size_t i = 0; i < original.size(); ++i)
            if (TrimLeft(original[i]).starts_with("~C") || TrimLeft(original[i]).starts_with("~c"))
                curveLine = i;
        ASSERT_GT(out.size(), curveLine);
        for (std::size_t i = 0; i <= curveLine; ++i) {
            if (IsMnemonic(original[i], "WRAP"))
                EXPECT_EQ(out[i], " WRAP.   NO  : ONE LINE PER DEPTH STEP");
            else
                EXPECT_EQ(out[i], original[i]) << "line " << i;
        }

        // Each curve line, and every line of the sections after the curve section, goes out
        // as read and in its order.
        std::vector<std::string> kept;
        bool inCurves = true;
        for (std::size_t i = curveLine + 1; i < original.size(); ++i) {
            const std::string line = TrimLeft(original[i]);
            if (line.starts_with("~A") || line.starts_with("~a"))
                break;
            if (line.starts_with('~'))
                inCurves = false;
            if (!inCurves || (!line.empty() && !line.starts_with('#')))
                kept.push_back(original[i]);
        }
        EXPECT_GE(kept.size(), static_cast<std::size_t>(table.columnCount));
        std::size_t at = curveLine + 1;
        for (const std::string& line : kept) {
            while (at < out.size() && out[at] != line)
                ++at;
            ASSERT_LT(at, out.size()) << "missing: " << line;
        }

        // Our reader reads the file back to the same curves, LAS units, cells and null.
        FileGrid back(path);
        ASSERT_TRUE(back.isLas);
        ASSERT_EQ(back.columnCount, table.columnCount);
        ASSERT_EQ(back.rowCount, table.rowCount);
        EXPECT_EQ(back.cellNull, table.cellNull);
        // Saved again, it is the same file: nothing is added or lost with each save.
        EXPECT_EQ(LasText(back), written);
        std::vector<std::string> units;
        for (std::size_t i = curveLine + 1; i < original.size(); ++i) {
            if (TrimLeft(original[i]).starts_with('~'))
                break;
            if (!original[i].starts_with('#'))
                units.push_back(UnitOf(original[i]));
        }
        ASSERT_EQ(static_cast<int>(units.size()), table.columnCount);
        for (int c = 0; c < table.columnCount; ++c) {
            EXPECT_EQ(back.GetCell(c, 0), table.GetCell(c, 0));
            EXPECT_EQ(back.GetCell(c, 1), units[static_cast<std::size_t>(c)]);
            for (int r = table.firstDataRow; r < table.rowCount; ++r)
                ASSERT_EQ(back.GetCell(c, r), table.GetCell(c, r)) << c << "," << r;
        }
    }
}

// Every real table, loaded as the viewer loads it, saved as LAS and read back: the same
// names (a line break in one as a blank, none as the column's number), as many depth steps as
// data rows, and every cell as its own text (text cells, quoted ones and decimal commas
// included; a line break as a blank), an empty cell as the null.
TEST(LasWriter, EveryRealTableReadsBackCellForCell) {
    int n = 0;
    for (const std::string& file : RealTableFiles()) {
        SCOPED_TRACE(file);
        const std::unique_ptr<TabGrid> table = LoadRealTable(file);
        const std::string path = TestFolder() + "table" + std::to_string(++n) + ".las";
        ASSERT_TRUE(SaveLas(*table, path).ok());
        FileGrid back(path);
        ASSERT_TRUE(back.isLas);
        ASSERT_EQ(back.columnCount, table->columnCount);
        ASSERT_EQ(back.rowCount - back.firstDataRow, table->rowCount - table->firstDataRow);
        const std::string null = TableNullText(*table);
        int differing = 0;
        for (int c = 0; c < table->columnCount; ++c) {
            std::string name = table->GetCell(c, table->headerRow);
            std::replace(name.begin(), name.end(), '\n', ' ');  // as one line, LF in the files
            if (name.empty())
                name = "COL" + std::to_string(c + 1);  // a curve needs a mnemonic
            EXPECT_EQ(back.GetCell(c, 0), name) << "column " << c;
            for (int r = table->firstDataRow; r < table->rowCount; ++r) {
                std::string cell = table->GetCell(c, r);
                std::replace(cell.begin(), cell.end(), '\n', ' ');
                const std::string read =
                    back.GetCell(c, r - table->firstDataRow + back.firstDataRow);
                if (read != (cell.empty() ? null : cell) && differing++ < 5)
                    ADD_FAILURE() << "row " << r << " column " << c << ": [" << cell
                                  << "] read back as [" << read << "]";
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// A save once cut the header after the curve section, losing the parameters and remarks, and
// rewrote every curve line from its column name ("GAMMA RAY" became "GR").
TEST(LasWriter, ALoadedLogKeepsItsCurveLinesParametersAndRemarks) {
    const std::string header =
        "~VERSION INFORMATION\r\n"
        " VERS.   2.0 : CWLS LOG ASCII STANDARD\r\n"
        " WRAP.   NO  : ONE LINE PER DEPTH STEP\r\n"
        "~WELL INFORMATION\r\n"
        " NULL.   -999.25 : NULL VALUE\r\n"
        "~CURVE INFORMATION\r\n";
    const std::string curves =
        " DEPT.M                   : DEPTH\r\n"
        " GR  .GAPI   45 310 01 00 : GAMMA RAY\r\n";
    const std::string sections =
        "~PARAMETER INFORMATION\r\n"
        " BHT .DEGC   35.5       : BOTTOM HOLE TEMPERATURE\r\n"
        " MUD .       GEL CHEM   : MUD TYPE\r\n"
        "~OTHER\r\n"
        " Logged after a wiper trip.\r\n";
    FileGrid table(WriteTestFile(
        "kept.las", header + "#MNEM.UNIT   API CODE   :DESCRIPTION\r\n" + curves +
                        " RHOB.K/M3   45 350 01 00 : BULK DENSITY\r\n" + sections +
                        "~A  DEPTH GR RHOB\r\n100.0  50.0  2.50\r\n100.5  -999.25  2.55\r\n"));
    ASSERT_EQ(table.columnCount, 3);
    EXPECT_EQ(table.rows[1].Cells(), (std::vector<std::string>{"M", "GAPI", "K/M3"}));
    // A curve renamed in the program and one added to it get lines made from their names.
    table.SetCell(2, 0, "Density");
    const char* velocity[] = {"Vel.ms", "ms", "5000", "4000"};
    for (int r = 0; r < 4; ++r)
        table.PutCell(3, r, velocity[r]);
    table.columnCount = 4;

    const std::string expected = header + curves +
                                 "Density.                 :Density\r\n"
                                 "Vel.ms                   :Vel.ms\r\n" +
                                 sections +
                                 "#------------------------------------------------------------\r\n"
                                 "~A DEPT    GR    Density    Vel.ms    \r\n"
                                 "  100.0  50.0  2.50  5000\r\n"
                                 "  100.5  -999.25  2.55  4000\r\n";
    EXPECT_EQ(LasText(table), expected);

    // Read back, the log has the same curves and units, and a second save changes nothing.
    FileGrid back(WriteTestFile("back.las", expected));
    EXPECT_EQ(back.rows[0].Cells(), (std::vector<std::string>{"DEPT", "GR", "Density", "Vel.ms"}));
    EXPECT_EQ(back.rows[1].Cells(), (std::vector<std::string>{"M", "GAPI", "", "ms"}));
    EXPECT_EQ(LasText(back), expected);
}

TEST(LasWriter, CsvTableGetsTheMinimalHeaderAndNullsForEmptyCells) {
    const std::string csv =
        WriteTestFile("log.csv", "Depth,Vel.ms,eU3O8.%,Note\n10,1,2,3\n10.5,,x,4\n11,5,6,7\n");
    FileGrid table(csv);
    ASSERT_EQ(table.columnCount, 4);
    const std::string null = TableNullText(table);
    // The float null written with its own digits, not those of its widening to double.
    EXPECT_EQ(null, "-99999.99");
    const std::string expected =
        "~VERSION INFORMATION\r\n"
        " VERS.   2.0 : CWLS LOG ASCII STANDARD -VERSION 2.0\r\n"
        " WRAP.   NO  : ONE LINE PER DEPTH STEP\r\n"
        "~WELL INFORMATION\r\n"
        " STRT. 10 : START DEPTH\r\n"
        " STOP. 11 : STOP DEPTH\r\n"
        " STEP. 0.5 : STEP\r\n"
        " NULL. " +
        null +
        " : NULL VALUE\r\n"
        "~CURVE INFORMATION\r\n"
        "Depth.                   :Depth\r\n"
        "Vel.ms                   :Vel.ms\r\n"
        "eU3O8.%                  :eU3O8.%\r\n"
        "Note.                    :Note\r\n"
        "#------------------------------------------------------------\r\n"
        "~A Depth    Vel.ms    eU3O8.%    Note    \r\n"
        "  10  1  2  3\r\n"
        "  10.5  " +
        null +
        "  x  4\r\n"
        "  11  5  6  7\r\n";
    EXPECT_EQ(LasText(table), expected);

    const std::string path = TestFolder() + "log.las";
    ASSERT_TRUE(SaveLas(table, path).ok());
    FileGrid back(path);
    ASSERT_TRUE(back.isLas);
    ASSERT_EQ(back.columnCount, 4);
    EXPECT_EQ(back.GetCell(1, 0), "Vel.ms");
    EXPECT_EQ(back.GetCell(1, 1), "ms");
    EXPECT_EQ(back.GetCell(2, 0), "eU3O8.%");
    EXPECT_EQ(back.GetCell(2, 1), "%");
    EXPECT_EQ(back.cellNull, table.cellNull);
    EXPECT_TRUE(back.IsNull(1, 3) || back.CellAsFloat(1, 3) == back.cellNull);
    EXPECT_EQ(back.GetCell(3, 4), "7");
}

TEST(LasWriter, IrregularDepthGivesStepZeroAndBlanksInNamesBecomeUnderscores) {
    FileGrid table(WriteTestFile("d.csv", "\"Depth m\",A:B\n1,2\n2,3\n4,5\n"));
    const std::string text = LasText(table);
    EXPECT_NE(text.find(" STEP. 0 : STEP\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Depth_m." + std::string(17, ' ') + ":Depth m\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("A_B." + std::string(21, ' ') + ":A:B\r\n"), std::string::npos) << text;
}

// Guards names cut at their first dot ("Refl_5.0.na" read back as "Refl_5" with unit
// "0.na") and curve lines taken for comments or sections.
TEST(LasWriter, ColumnNamesReadBackUnchanged) {
    struct Case {
        const char* name;
        const char* field;  // what other LAS programs read: mnemonic and unit
    } cases[] = {
        {"Vel.ms", "Vel.ms"},
        {"Refl_5.0.na", "Refl_5_0.na"},
        {"eU3O8.%", "eU3O8.%"},
        {"Depth m", "Depth_m."},
        {"A:B", "A_B."},
        {"Cu, ppm", "Cu__ppm."},
        {"say \"hi\"", "say__hi_."},
        {"#count", "_count."},
        {"~tilde", "_tilde."},
        {"x.a b", "x.a_b"},
        {"ends.", "ends."},
    };
    std::vector<std::string> names = {"Depth"};
    for (const Case& c : cases)
        names.emplace_back(c.name);
    const std::vector<std::string> ones(names.size(), "1");
    FileGrid table(WriteTestFile("names.csv", JoinDelimited(names, ',', '"', false) + "\n" +
                                                  JoinDelimited(ones, ',', '"', false) + "\n"));
    ASSERT_EQ(table.columnCount, static_cast<int>(names.size()));
    const std::string text = LasText(table);
    for (const Case& c : cases) {
        std::string line = c.field;
        line.resize(kCurveFieldWidth, ' ');
        EXPECT_NE(text.find("\r\n" + line + ":" + c.name + "\r\n"), std::string::npos)
            << c.name << "\n"
            << text;
    }

    const std::string path = TestFolder() + "names.las";
    ASSERT_TRUE(SaveLas(table, path).ok());
    FileGrid back(path);
    ASSERT_TRUE(back.isLas);
    ASSERT_EQ(back.columnCount, table.columnCount);
    for (int c = 0; c < table.columnCount; ++c)
        EXPECT_EQ(back.GetCell(c, 0), table.GetCell(c, 0)) << c;
    EXPECT_EQ(back.GetCell(2, 1), "na") << "the unit after the last dot";
    EXPECT_EQ(back.GetCell(back.columnCount - 1, 2), "1") << "no column shifted";
    // Written again, the file is the same: each name finds its own curve line.
    EXPECT_EQ(LasText(back), text);
}

TEST(LasWriter, OneLetterCurveSectionKeepsTheHeader) {
    const std::string source =
        WriteTestFile("m.las",
                      "~V\nVERS. 2.0 : v\nWRAP. YES : w\n~W\nNULL. -1 : n\n~c\nDEPT.M : d\n"
                      "A_VERY_LONG_CURVE_MNEMONIC.OHMM : r\n~A\n1 2\n2 -1\n");
    FileGrid table(source);
    ASSERT_TRUE(table.isLas);
    EXPECT_EQ(LasText(table),
              "~V\r\nVERS. 2.0 : v\r\n WRAP.   NO  : ONE LINE PER DEPTH STEP\r\n~W\r\n"
              "NULL. -1 : n\r\n~c\r\n"
              "DEPT.M : d\r\n"
              "A_VERY_LONG_CURVE_MNEMONIC.OHMM : r\r\n"
              "#------------------------------------------------------------\r\n"
              "~A DEPT    A_VERY_LONG_CURVE_MNEMONIC    \r\n"
              "  1  2\r\n  2  -1\r\n");
}

// Reader and writer take a section line after blanks for a section alike: the log's own curve
// lines and its parameters are written back, and the save reads back to the same table.
TEST(LasWriter, AnIndentedLogKeepsItsSections) {
    const std::string header =
        " ~Version Information\r\n"
        "  VERS.   2.0 : CWLS LOG ASCII STANDARD\r\n"
        " ~Curve Information\r\n"
        "  DEPT.M    : DEPTH\r\n"
        "  GR  .GAPI : GAMMA\r\n"
        "\t~Parameter Information\r\n"
        "  BHT .DEGC 35.5 : BOTTOM HOLE TEMPERATURE\r\n";
    FileGrid table(WriteTestFile("indented.las", header + "  ~A  DEPT GR\r\n100.0 50.0\r\n"));
    ASSERT_EQ(table.columnCount, 2);
    const std::string written = LasText(table);
    EXPECT_TRUE(written.starts_with(header)) << written;
    FileGrid back(WriteTestFile("back.las", written));
    ASSERT_EQ(back.rowCount, table.rowCount);
    for (int r = 0; r < table.rowCount; ++r)
        EXPECT_EQ(back.rows[r].Cells(), table.rows[r].Cells()) << r;
}

// A LAS 3.0 log keeps what the table does not hold: its text cells (once written as the
// null), the sections between its curves and its data, and those after its data (once
// dropped while the header still said 3.0), all in the file's order.
TEST(LasWriter, ALas3LogKeepsItsTextCellsAndEverySection) {
    const std::string header =
        "~Version\r\n"
        " VERS.   3.0 : CWLS LOG ASCII STANDARD -VERSION 3.0\r\n"
        " WRAP.   NO  : ONE LINE PER DEPTH STEP\r\n"
        " DLM .   SPACE : DATA DELIMITER\r\n"
        "~Well\r\n"
        " NULL.   -999.25 : NULL VALUE\r\n"
        "~Curve\r\n"
        " DEPT.M      : DEPTH\r\n"
        " LITH.       : LITHOLOGY\r\n"
        " GR  .GAPI   : GAMMA RAY\r\n";
    // "~Core_..." begins with "~C" as the curve section does.
    const std::string between =
        "~Core_Parameter\r\n"
        " CDAT.   2019-05-01 : CORE DATE\r\n"
        "~Core_Definition\r\n"
        " CTOP.M  : CORE TOP\r\n"
        "~Core_Data | Core_Definition\r\n"
        " 99.5\r\n";
    const std::string after =
        "~Tops_Parameter\r\n"
        " TOPS.   Formation : TOP SOURCE\r\n"
        "~Tops_Definition\r\n"
        " TOPT.M  : TOP DEPTH\r\n"
        " TOPN.   : TOP NAME\r\n"
        "~Tops_Data | Tops_Definition\r\n"
        " 100.2  \"Upper Sand\"\r\n"
        "~Test1_Data | Test1_Definition\r\n"
        " 1  2\r\n";
    const std::string source = WriteTestFile("v3.las", header + between +
                                                           "~A DEPT LITH GR\r\n"
                                                           " 100.0  \"Sand, fine\"  50\r\n"
                                                           " 100.5  Clay  -999.25\r\n"
                                                           " 101.0  \"5\"\" core\"  70\r\n"
                                                           " 101.5  Silt\r\n" +
                                                           after);
    const char* const notice = "were left out";
    TestUi().Expect(UiKind::TimedMessage, notice);
    FileGrid table(source);
    TestUi().VerifyAndReset();
    ASSERT_EQ(table.rowCount, 6);
    EXPECT_EQ(table.rows[2].Cells(), (std::vector<std::string>{"100.0", "Sand, fine", "50"}));
    EXPECT_EQ(table.rows[4].Cells(), (std::vector<std::string>{"101.0", "5\" core", "70"}));

    const std::string written = header + between +
                                "#------------------------------------------------------------\r\n"
                                "~A DEPT    LITH    GR    \r\n"
                                "  100.0  \"Sand, fine\"  50\r\n"
                                "  100.5  Clay  -999.25\r\n"
                                "  101.0  \"5\"\" core\"  70\r\n"
                                "  101.5  Silt  -999.25\r\n" +
                                after;
    EXPECT_EQ(LasText(table), written);

    const std::string path = TestFolder() + "saved.las";
    ASSERT_TRUE(SaveLas(table, path).ok());
    TestUi().Expect(UiKind::TimedMessage, notice);
    FileGrid back(path);
    TestUi().VerifyAndReset();
    ASSERT_EQ(back.rowCount, table.rowCount);
    for (int r = 0; r < table.rowCount; ++r)
        for (int c = 0; c < table.columnCount; ++c)
            EXPECT_EQ(back.GetCell(c, r), r == 5 && c == 2 ? "-999.25" : table.GetCell(c, r))
                << c << "," << r;
    EXPECT_EQ(LasText(back), written);
}

// Each cell goes out as its text and reads back the same, whatever separates the values: in
// quotes where the reader would part it or take its quote for an opening one.
TEST(LasWriter, DataCellsReadBackAsTheyStandWhateverTheDelimiter) {
    struct Case {
        const char* cell;
        const char* written;  // between blanks, no delimiter declared
    } cases[] = {
        {"12.5", "12.5"},
        {"Clay", "Clay"},
        {"Sand, fine", "\"Sand, fine\""},
        {"123,420", "123,420"},  // a decimal comma: between blanks, the number 123.42
        {"1,2,3", "\"1,2,3\""},
        {"a,b", "\"a,b\""},
        {"5\" core", "\"5\"\" core\""},
        {"\"quoted\"", "\"\"\"quoted\"\"\""},
        {" lead", "\" lead\""},
        {"tab\there", "\"tab\there\""},
        {"#hash", "#hash"},
        {"~tilde", "~tilde"},
    };
    struct Header {
        const char* name;
        const char* file;
        const char* text;
        const char* row;         // after the depth of a data row
        bool writtenWithBlanks;  // else quoted, a text
    } headers[] = {
        {"no delimiter declared", "plain.csv", "Depth,Value\n", ",0\n", true},
        {"commas declared", "commas.las",
         "~V\r\n VERS. 3.0 :\r\n DLM . COMMA : d\r\n~C\r\n Depth.M :\r\n Value. :\r\n~A\r\n",
         ",0\r\n", false},
        {"tabs declared", "tabs.las",
         "~V\r\n VERS. 3.0 :\r\n DLM . TAB : d\r\n~C\r\n Depth.M :\r\n Value. :\r\n~A\r\n",
         "\t0\r\n", false},
        {"blanks declared", "blanks.las",
         "~V\r\n VERS. 3.0 :\r\n DLM . SPACE : d\r\n~C\r\n Depth.M :\r\n Value. :\r\n~A\r\n",
         " 0\r\n", true},
    };
    for (const Header& h : headers) {
        SCOPED_TRACE(h.name);
        std::string text = h.text;
        for (std::size_t i = 0; i < std::size(cases); ++i)
            text += std::to_string(i) + h.row;
        FileGrid table(WriteTestFile(h.file, text));
        ASSERT_EQ(table.rowCount - table.firstDataRow, static_cast<int>(std::size(cases)));
        for (std::size_t i = 0; i < std::size(cases); ++i)
            table.SetCell(1, table.firstDataRow + static_cast<int>(i), cases[i].cell);
        const std::string written = LasText(table);
        if (!table.isLas) {
            for (std::size_t i = 0; i < std::size(cases); ++i)
                EXPECT_NE(
                    written.find("\r\n  " + std::to_string(i) + "  " + cases[i].written + "\r\n"),
                    std::string::npos)
                    << cases[i].cell << "\n"
                    << written;
        }
        FileGrid back(WriteTestFile("back.las", written));
        ASSERT_EQ(back.rowCount - back.firstDataRow, static_cast<int>(std::size(cases)));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const std::string cell = cases[i].cell;
            EXPECT_EQ(back.GetCell(1, back.firstDataRow + static_cast<int>(i)),
                      cell == "123,420" && h.writtenWithBlanks ? "123.420" : cell);
            EXPECT_EQ(back.GetCell(0, back.firstDataRow + static_cast<int>(i)), std::to_string(i));
        }
        // Saved again, the log is the same but for the decimal comma, now a point.
        std::string again = written;
        if (h.writtenWithBlanks) {
            const std::size_t at = again.find("  123,420\r\n");
            ASSERT_NE(at, std::string::npos);
            again[at + 5] = '.';
        }
        EXPECT_EQ(LasText(back), again);
    }
}

// A log that declares commas keeps them, and its "DLM" line: the sections written back as read
// hold values parted by commas too, and a header saying "SPACE" would misread them.
TEST(LasWriter, ACommaDelimitedLogIsWrittenWithCommasAsItsHeaderSays) {
    const std::string header =
        "~V\r\nVERS. 3.0 : v\r\nDLM . COMMA : d\r\n~C\r\n"
        "DEPT.M : d\r\nLITH. : l\r\n";
    const std::string tops =
        "~Tops_Definition\r\nTOPT.M : t\r\nTOPN. : n\r\n"
        "~Tops_Data | Tops_Definition\r\n100.2,\"Sand, fine\"\r\n";
    TestUi().Expect(UiKind::TimedMessage, "were left out");
    FileGrid table(
        WriteTestFile("commas.las", header + "~A\r\n1.5, \"Sand, fine\"\r\n2.5,Clay\r\n" + tops));
    TestUi().VerifyAndReset();
    ASSERT_EQ(table.rows[2].Cells(), (std::vector<std::string>{"1.5", "Sand, fine"}));
    EXPECT_EQ(LasText(table),
              header +
                  "#------------------------------------------------------------\r\n"
                  "~A DEPT    LITH    \r\n"
                  "  1.5, \"Sand, fine\"\r\n"
                  "  2.5, Clay\r\n" +
                  tops);
}

// A curve line without a mnemonic names no column, and other programs take such a line for
// none: the column goes out under its number, with the line's unit and description.
TEST(LasWriter, AnUnnamedCurveGetsItsNumberAndKeepsItsLine) {
    FileGrid table(WriteTestFile("unnamed.las",
                                 "~V\r\n VERS. 2.0 :\r\n~C\r\n DEPT.M : depth\r\n"
                                 " .ohmm : curve 1,2,3\r\n PHI .V/V : porosity\r\n"
                                 "~A\r\n100 1 0.1\r\n101 2 0.2\r\n"));
    ASSERT_EQ(table.columnCount, 3);
    const std::string text = LasText(table);
    EXPECT_NE(
        text.find("\r\n DEPT.M : depth\r\n COL2.ohmm : curve 1,2,3\r\n PHI .V/V : porosity\r\n"),
        std::string::npos)
        << text;
    FileGrid back(WriteTestFile("back.las", text));
    EXPECT_EQ(back.rows[0].Cells(), (std::vector<std::string>{"DEPT", "COL2", "PHI"}));
    EXPECT_EQ(back.rows[1].Cells(), (std::vector<std::string>{"M", "ohmm", "V/V"}));
    EXPECT_EQ(back.rows[3].Cells(), (std::vector<std::string>{"101", "2", "0.2"}));
    EXPECT_EQ(LasText(back), text);
}

TEST(LasWriter, FailedWriteIsReported) {
    FileGrid table(WriteTestFile("t.csv", "D,V\n1,2\n"));
    const Status status = SaveLas(table, TestFolder() + "missing/folder/out.las");
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.message().empty());
}
