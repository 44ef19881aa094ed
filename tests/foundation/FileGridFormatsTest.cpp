#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "Utf16Text.h"
#include "foundation/Conversions.h"
#include "foundation/FileGrid.h"
#include "platform/core/TextLines.h"

namespace {

const char* const kSyntheticLas =
    "~VERSION INFORMATION\r\n"
    " VERS.   2.0 : CWLS LOG ASCII STANDARD\r\n"
    "~WELL INFORMATION\r\n"
    " NULL.   -1234.5 : NULL VALUE\r\n"
    "~CURVE INFORMATION\r\n"
    "#MNEM.UNIT   API CODE   :DESCRIPTION\r\n"
    " DEPT.M                 : 1 DEPTH\r\n"
    " GR  .GAPI   45 310     : 2 GAMMA\r\n"
    " RES .OHMM              : 3 RESISTIVITY\r\n"
    "~PARAMETER INFORMATION\r\n"
    " BHT .DEGC   35.5       : BOTTOM HOLE TEMPERATURE\r\n"
    "~A  DEPTH GR RES\r\n"
    "100.0  50.0  2.5\r\n"
    "# a comment inside the data\r\n"
    "100.5  -1234.5  3.5  99\r\n";

TEST(FileGridLas, NamesUnitsNullAndData) {
    FileGrid table(WriteTestFile("well.las", kSyntheticLas));
    ASSERT_TRUE(table.isLas);
    EXPECT_FLOAT_EQ(table.cellNull, -1234.5f);
    EXPECT_EQ(table.columnCount, 3);  // the curves, although a data row holds four values
    EXPECT_EQ(table.rowCount, 4);
    EXPECT_EQ(table.headerRow, 0);
    EXPECT_EQ(table.firstDataRow, 2);
    EXPECT_EQ(table.rows[0].Cells(), (std::vector<std::string>{"DEPT", "GR", "RES"}));
    // A unit ends at the first blank: the API code after it is no unit.
    EXPECT_EQ(table.rows[1].Cells(), (std::vector<std::string>{"M", "GAPI", "OHMM"}));
    EXPECT_EQ(table.GetCell(0, 3), "100.5");
    EXPECT_EQ(table.headerLines->Count(), 12);
    EXPECT_TRUE(table.IsNull(1, 3));
    // Statistics are made by the parse; the LAS null is no value.
    ASSERT_TRUE(table.HasStats(1));
    EXPECT_EQ(table.stats[1]->GetCount(), 1);
}

TEST(FileGridLas, ParsingAgainGivesTheSameTable) {
    FileGrid table(WriteTestFile("well.las", kSyntheticLas));
    const std::vector<std::string> before = table.rows[2].Cells();
    table.PutCell(3, 0, "EXTRA");
    table.Parse();
    ASSERT_EQ(table.rowCount, 4);
    EXPECT_FLOAT_EQ(table.cellNull, -1234.5f);
    EXPECT_EQ(table.firstDataRow, 2);
    EXPECT_EQ(table.rows[2].Cells(), before);
    EXPECT_EQ(table.columnCount, 4);
    EXPECT_EQ(table.GetCell(3, 0), "EXTRA");
    EXPECT_TRUE(table.HasStats(0));
}

TEST(FileGridLas, MissingSectionsGiveAnEmptyTableAndAMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"~VERSION\r\n VERS. 2.0 :\r\n~A\r\n1 2\r\n", "it has no ~CURVE section."},
        {"~VERSION\r\n~CURVE\r\n DEPT.M :\r\n1 2\r\n", "it has no ~A (data) section."},
        // LAS 3.0 may name its curves in a log definition section instead.
        {"~Version\r\n VERS. 3.0 :\r\n~Well\r\n NULL. -999.25 :\r\n~Log_Definition\r\n"
         " DEPT .M : DEPTH\r\n GR .GAPI : GAMMA\r\n~Log_Data | ~Log_Definition\r\n100.0,50\r\n",
         "its curve section is a LAS 3.0 ~Log_Definition section, which is not read."},
        // Real logs put a stray heading between the curve heading and the curve lines: the
        // curves are then in another section, and which is which is not guessed.
        {"~Version Information Block\r\n VERS. 2.0 :\r\n~Curve Information Block\r\n"
         "~WELL INFORMATION BLOCK\r\n DEPT.FT : DEPTH\r\n GR.API : GAMMA\r\n"
         "~A  DEPT GR\r\n# depth gamma\r\n100.0 50\r\n",
         "its ~CURVE section defines no curve, while its data section holds values."},
    };
    for (const Case& c : cases) {
        const std::string path = WriteTestFile("bad.las", c.text);
        TestUi().Expect(UiKind::Message, c.message);
        FileGrid table(path);
        EXPECT_EQ(table.rowCount, 0) << c.message;
        EXPECT_EQ(table.columnCount, 0) << c.message;
        ASSERT_EQ(TestUi().Log().size(), 1u);
        EXPECT_EQ(TestUi().Log()[0].text,
                  "The LAS file \"" + path + "\" cannot be read: " + c.message);
        TestUi().VerifyAndReset();
    }
}

// Section lines indented like the lines within them open their sections all the same: a log
// with " ~Curve Information" once was said to have no ~CURVE section and showed nothing.
TEST(FileGridLas, SectionLinesAfterBlanksOpenTheirSections) {
    FileGrid table(WriteTestFile("indented.las",
                                 " ~Version Information\r\n"
                                 "  VERS.   2.0 : CWLS LOG ASCII STANDARD\r\n"
                                 " ~Well Information\r\n"
                                 "  NULL.   -999.25 : NULL VALUE\r\n"
                                 " ~Curve Information\r\n"
                                 "  DEPT.M    : DEPTH\r\n"
                                 "  GR  .GAPI : GAMMA\r\n"
                                 "\t~Parameter Information\r\n"
                                 "  BHT .DEGC 35.5 : BOTTOM HOLE TEMPERATURE\r\n"
                                 "  ~A  DEPT GR\r\n"
                                 "100.0 50.0\r\n"
                                 "100.5 -999.25\r\n"
                                 " ~Other\r\n"
                                 "  Logged after a wiper trip.\r\n"));
    ASSERT_EQ(table.columnCount, 2);
    ASSERT_EQ(table.rowCount, 4);
    EXPECT_EQ(table.rows[0].Cells(), (std::vector<std::string>{"DEPT", "GR"}));
    EXPECT_EQ(table.rows[1].Cells(), (std::vector<std::string>{"M", "GAPI"}));
    EXPECT_EQ(table.rows[3].Cells(), (std::vector<std::string>{"100.5", "-999.25"}));
    EXPECT_TRUE(table.IsNull(1, 3));
    EXPECT_EQ(table.headerLines->Count(), 10);
    EXPECT_EQ(table.lasLaterLines->Count(), 2);

    // A curve section without curves and without data is an empty log, not a fault.
    FileGrid empty(WriteTestFile("empty.las", "~V\r\n VERS. 2.0 :\r\n ~C\r\n ~A\r\n"));
    EXPECT_EQ(empty.columnCount, 0);
    EXPECT_EQ(empty.rowCount, 2);
}

// A LAS 3.0 log whose ~A section is followed by parameters, a core definition and core data:
// the API number of the parameters and the core rows once came in as depths.
const char* const kLasWithSectionsAfterData =
    "~VERSION INFORMATION\r\n"
    " VERS.   3.0 : CWLS LOG ASCII STANDARD\r\n"
    "~WELL INFORMATION\r\n"
    " NULL.   -999.25 : NULL VALUE\r\n"
    "~CURVE INFORMATION\r\n"
    " DEPT.M     : DEPTH\r\n"
    " GR  .GAPI  : GAMMA\r\n"
    "~ASCII\r\n"
    "100.0 50.0\r\n"
    "100.5 60.0\r\n";

TEST(FileGridLas, TheDataEndAtTheNextSection) {
    struct Case {
        const char* name;
        const char* after;
        const char* notice;  // "" when nobody is told anything
    };
    const Case cases[] = {
        {"parameters after the data",
         "~PARAMETER INFORMATION\r\n API .  978010205900 : API NUMBER\r\n", ""},
        {"LAS 3.0 core data after the log data",
         "~Parameter\r\n API . 978010205900 :\r\n~Core_Definition\r\n CORT.M : CORE TOP\r\n"
         "~Core_Data | Core_Definition\r\n978010205900 1.0\r\n",
         "(from line 15, \"~Core_Data | Core_Definition\") were left out"},
        {"a second ~A block", "~Curve\r\n DEPT.M :\r\n~A\r\n978010205900\r\n",
         "(from line 13, \"~A\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.notice)
            TestUi().Expect(UiKind::TimedMessage, c.notice);
        FileGrid table(
            WriteTestFile("sections.las", std::string(kLasWithSectionsAfterData) + c.after));
        ASSERT_EQ(table.rowCount, 4);
        EXPECT_EQ(table.rawLines->Count(), 4);
        EXPECT_EQ(table.rows[3].Cells(), (std::vector<std::string>{"100.5", "60.0"}));
        EXPECT_FLOAT_EQ(table.ColumnStats(0)->GetMax(), 100.5f);
        EXPECT_EQ(table.ColumnStats(1)->GetCount(), 2);
        // Told once: a second parse says nothing more.
        table.Parse();
        EXPECT_EQ(table.rowCount, 4);
        TestUi().VerifyAndReset();
    }
}

// Only lines naming a curve before a "." are curves: blank lines, rulers and a caption that
// repeats the mnemonics once made phantom empty columns.
TEST(FileGridLas, OnlyCurveLinesAreCurves) {
    FileGrid table(WriteTestFile("ruled.las",
                                 "~VERSION\r\n VERS. 2.0 :\r\n~CURVE INFORMATION\r\n"
                                 "#MNEM.UNIT  :DESCRIPTION\r\n"
                                 " MNEM   UNIT     DESCRIPTION\r\n"
                                 " ----   ----     -----------\r\n"
                                 "\r\n"
                                 " DEPT.M      : DEPTH\r\n"
                                 "    \r\n"
                                 " GR  .GAPI   : GAMMA. API UNITS\r\n"
                                 " : .ORPHAN\r\n"
                                 "~A\r\n100.0 50.0\r\n"));
    EXPECT_EQ(table.columnCount, 2);
    EXPECT_EQ(table.rows[0].Cells(), (std::vector<std::string>{"DEPT", "GR"}));
    EXPECT_EQ(table.rows[1].Cells(), (std::vector<std::string>{"M", "GAPI"}));
    EXPECT_EQ(table.rows[2].Cells(), (std::vector<std::string>{"100.0", "50.0"}));
}

// A curve line without a mnemonic (" .OHMM : curve") once made no name while its values stayed
// in the data: every later name sat over the wrong column and the last columns vanished.
TEST(FileGridLas, ACurveWithoutAMnemonicKeepsItsColumn) {
    FileGrid table(WriteTestFile("unnamed.las",
                                 "~VERSION\r\n VERS. 2.0 :\r\n~CURVE INFORMATION\r\n"
                                 " DEPT.M      : DEPTH\r\n"
                                 "#MNEM.UNIT  : a comment between the curves\r\n"
                                 " .ohmm       : curve 1,2,3\r\n"
                                 " -----.------:-----------\r\n"
                                 "\r\n"
                                 "  .          : \r\n"
                                 ".ohmm:\r\n"
                                 " PHI .V/V    : POROSITY\r\n"
                                 "~A\r\n"
                                 "100.0 1 10 100 0.1\r\n"
                                 "100.5 2 20 200 0.2\r\n"
                                 "101.0 3 30 300 0.3\r\n"));
    ASSERT_EQ(table.columnCount, 5);
    EXPECT_EQ(table.rows[0].Cells(), (std::vector<std::string>{"DEPT", "", "", "", "PHI"}));
    EXPECT_EQ(table.rows[1].Cells(), (std::vector<std::string>{"M", "ohmm", "", "ohmm", "V/V"}));
    EXPECT_EQ(table.rows[4].Cells(), (std::vector<std::string>{"101.0", "3", "30", "300", "0.3"}));
    EXPECT_FLOAT_EQ(table.ColumnStats(4)->GetMax(), 0.3f);
}

// A first curve named "#" (as a LAS save writes a table whose first name is "#") once took
// the name row away with the data's comment lines: the units became the names and the first
// depth step the units.
TEST(FileGridLas, ACurveNamedLikeACommentKeepsItsRow) {
    FileGrid table(WriteTestFile("hash.las",
                                 "~V\r\n VERS. 2.0 :\r\n~C\r\n_.   :#\r\nB.M  :B\r\n"
                                 "~A\r\n# a comment line\r\n1 2\r\n3 4\r\n"));
    ASSERT_EQ(table.rowCount, 4);
    EXPECT_EQ(table.rows[0].Cells(), (std::vector<std::string>{"#", "B"}));
    EXPECT_EQ(table.rows[1].Cells(), (std::vector<std::string>{"", "M"}));
    EXPECT_EQ(table.rows[2].Cells(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(table.rows[3].Cells(), (std::vector<std::string>{"3", "4"}));
}

// LAS data are separated as the header's "DLM" line declares. Without one they are separated
// by blanks, so that a value written with a decimal comma stays one cell (once it became two
// and pushed the rest of its row one column right), unless the line is comma text: exports
// without a "DLM" line once loaded each row as one cell of the first curve. Wherever commas
// part no values, a decimal comma reads as a point: "123,420" once made its column a text
// column whose maximum was the characters' code sum.
TEST(FileGridLas, ACommaInsideAValueDoesNotShiftTheColumns) {
    struct Case {
        const char* name;
        const char* delimiterLine;
        const char* data;
        std::vector<std::string> row;
    };
    const Case cases[] = {
        {"blanks", "", "100.0  123,420\t55.5\r\n", {"100.0", "123.420", "55.5"}},
        {"blanks, declared",
         " DLM .  SPACE : DELIMITER\r\n",
         "100.0 123,420 55.5\r\n",
         {"100.0", "123.420", "55.5"}},
        {"commas",
         " DLM .  COMMA : DELIMITER\r\n",
         "100.0, sandy shale ,55.5\r\n",
         {"100.0", "sandy shale", "55.5"}},
        {"commas, empty value",
         " DLM .  COMMA : DELIMITER\r\n",
         "100.0,,55.5\r\n",
         {"100.0", "", "55.5"}},
        {"commas, quoted text",
         " DLM .  COMMA : DELIMITER\r\n",
         "100.0, \"Sand, fine\" ,  55.5\r\n",
         {"100.0", "Sand, fine", "55.5"}},
        {"commas, doubled quote",
         " DLM .  COMMA : DELIMITER\r\n",
         "100.0,\"12\"\" pipe\",55.5\r\n",
         {"100.0", "12\" pipe", "55.5"}},
        {"commas, undeclared", "", "100.0,123.420,55.5\r\n", {"100.0", "123.420", "55.5"}},
        {"commas and blanks, undeclared",
         "",
         "100.0, 123.420, 55.5\r\n",
         {"100.0", "123.420", "55.5"}},
        {"decimal commas, undeclared", "", "100,0 123,420 55,5\r\n", {"100.0", "123.420", "55.5"}},
        {"decimal commas, a value short, undeclared", "", "100,0 123,4\r\n", {"100.0", "123.4"}},
        {"decimal commas, blanks declared",
         " DLM .  BLANK : DELIMITER\r\n",
         "100,0 55,5\r\n",
         {"100.0", "55.5"}},
        {"decimal commas and a null, tabs declared",
         " DLM .  TAB : DELIMITER\r\n",
         "-100,5\t-999,25\t 55,5\r\n",
         {"-100.5", "-999.25", "55.5"}},
        {"tabs", " DLM .  TAB : DELIMITER\r\n", "100.0\t\t 55.5\r\n", {"100.0", "", "55.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileGrid table(WriteTestFile(
            "comma.las", std::string("~VERSION\r\n VERS. 3.0 :\r\n") + c.delimiterLine +
                             "~CURVE\r\n DEPT.M :\r\n LITH.  :\r\n GR.GAPI :\r\n~A\r\n" + c.data));
        ASSERT_EQ(table.rowCount, 3);
        EXPECT_EQ(table.rows[2].Cells(), c.row);
        if (c.row.size() == 3 && c.row[2] == "55.5") {
            EXPECT_FLOAT_EQ(table.ColumnStats(2)->GetMin(), 55.5f);
        }
        // A value with a decimal comma is that number, not a text.
        if (c.row[1] == "123.420") {
            EXPECT_DOUBLE_EQ(table.ColumnStats(1)->GetMax(), 123.42);
            EXPECT_EQ(table.ColumnStats(1)->GetStrings(), 0);
        }
        if (c.row[1] == "-999.25") {
            EXPECT_TRUE(table.IsNull(1, 2));
        }
        // A cell added to a data row goes back into its line by the same rule, so that the
        // next parse gives the row again.
        table.PutCell(static_cast<int>(c.row.size()), 2, "a b,c");
        table.Parse();
        std::vector<std::string> widened = c.row;
        widened.push_back("a b,c");
        EXPECT_EQ(table.rows[2].Cells(), widened);
    }
}

// A log written as UTF-16 reads as its UTF-8 twin: the same curves, units, values and header,
// and characters past ASCII (a two-byte unit, a CJK name, one outside the basic plane) as
// UTF-8.
TEST(FileGridLas, Utf16ReadsAsItsUtf8Twin) {
    const std::string twin =
        "~VERSION INFORMATION\r\n"
        " VERS.   2.0 : CWLS LOG ASCII STANDARD\r\n"
        "~WELL INFORMATION\r\n"
        " WELL.   Bohrung S\xC3\xBC"
        "d \xE4\xBA\x95 : WELL \xF0\x9F\x9B\xA2\r\n"
        " NULL.   -1234.5 : NULL VALUE\r\n"
        "~CURVE INFORMATION\r\n"
        " DEPT.M                 : 1 DEPTH\r\n"
        " DT  .\xC2\xB5s/ft          : 2 SONIC\r\n"
        "~A  DEPTH DT\r\n"
        "100.0  50.0\r\n"
        "100.5  -1234.5\r\n";
    FileGrid plain(WriteTestFile("twin.las", twin));
    ASSERT_EQ(plain.columnCount, 2);
    ASSERT_EQ(plain.rowCount, 4);
    EXPECT_EQ(plain.GetCell(1, 1), "\xC2\xB5s/ft");
    for (const bool little : {true, false}) {
        FileGrid table(WriteTestFile(little ? "le.las" : "be.las", Utf16WithMark(twin, little)));
        ASSERT_TRUE(table.isLas) << little;
        EXPECT_EQ(table.columnCount, plain.columnCount) << little;
        ASSERT_EQ(table.rowCount, plain.rowCount) << little;
        for (int r = 0; r < plain.rowCount; ++r)
            EXPECT_EQ(table.rows[r].Cells(), plain.rows[r].Cells()) << little << " row " << r;
        EXPECT_FLOAT_EQ(table.cellNull, -1234.5f) << little;
        EXPECT_EQ(table.headerLines->Text(), plain.headerLines->Text()) << little;
        EXPECT_TRUE(table.IsNull(1, 3)) << little;
        EXPECT_FLOAT_EQ(table.ColumnStats(0)->GetMax(), 100.5f) << little;
    }
}

TEST(FileGridLas, UndecodableTextIsSaidToBeSo) {
    const std::string le = Utf16WithMark("~VERSION\r\n~CURVE\r\n DEPT.M :\r\n~A\r\n1\r\n", true);
    std::string loneSurrogate = le;
    loneSurrogate.replace(6, 2,
                          std::string("\x00\xD8", 2));  // a high surrogate followed by no low one
    std::string noMark = le.substr(2);
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"odd byte count", le + "~", "its UTF-16 text ends in half a character"},
        {"lone surrogate", loneSurrogate, "its UTF-16 text holds a broken character at byte 6"},
        {"surrogate at the end", le.substr(0, le.size() - 2) + std::string("\x3D\xD8", 2),
         "a broken character at byte"},
        {"UTF-32", std::string("\xFF\xFE\0\0~\0\0\0", 8), "its text is UTF-32"},
        {"UTF-16 without a mark", noMark, "holds NUL bytes, so it cannot be decoded"},
    };
    for (const Case& c : cases) {
        TestUi().Expect(UiKind::Message, c.message);
        FileGrid table(WriteTestFile("broken.las", c.bytes));
        EXPECT_EQ(table.rowCount, 0) << c.name;
        EXPECT_EQ(table.columnCount, 0) << c.name;
        ASSERT_EQ(TestUi().Texts(UiKind::Message).size(), 1u) << c.name;
        EXPECT_EQ(TestUi().Texts(UiKind::Message)[0].find("~CURVE"), std::string::npos) << c.name;
        EXPECT_NE(TestUi().Texts(UiKind::Message)[0].find("broken.las\" cannot be read"),
                  std::string::npos)
            << c.name;
        TestUi().VerifyAndReset();
    }
}

TEST(FileGridLas, RealLogs) {
    struct Case {
        const char* file;
        int curves;
        int dataRows;
        float null;
        const char* firstName;
    };
    const Case cases[] = {
        {"las/sample_2.0.las", 8, 3, -999.25f, "DEPT"},
        {"las/sample_2.0_minimal.las", 8, 2, -999.25f, "DEPT"},
        {"las/6038187_v1.2_short.las", 9, 121, -99999.0f, "DEPT"},
        {"las/skip_data_section_comments.las", 6, 4, -999.25f, "ETIM"},
        // Wrapped logs: one row per depth step. The last line of 1001178549.las is one blank,
        // which makes no row.
        {"las/sample_2.0_wrapped.las", 36, 2, -999.25f, "DEPT"},
        {"las/1001178549.las", 27, 5, -999.25f, "DEPT"},
    };
    for (const Case& c : cases) {
        FileGrid table(RealDataPath(c.file));
        EXPECT_EQ(table.columnCount, c.curves) << c.file;
        // One unit per curve, although most of these files write API codes after the units.
        EXPECT_EQ(table.rows[1].Count(), c.curves) << c.file;
        EXPECT_EQ(table.rowCount - table.firstDataRow, c.dataRows) << c.file;
        EXPECT_FLOAT_EQ(table.cellNull, c.null) << c.file;
        EXPECT_EQ(table.GetCell(0, 0), c.firstName) << c.file;
    }
    FileGrid wrapped(RealDataPath("las/sample_2.0_wrapped.las"));
    ASSERT_EQ(wrapped.rowCount, 4);
    EXPECT_EQ(wrapped.rows[2].Count(), 36);
    EXPECT_EQ(wrapped.rows[3].Count(), 36);
    EXPECT_EQ(wrapped.GetCell(0, 3), "909.875000");
    EXPECT_EQ(wrapped.GetCell(2, 2), "2692.7075");
    EXPECT_EQ(wrapped.GetCell(2, 3), "2712.6460");
    wrapped.strictComma = true;  // a second parse keeps the steps
    wrapped.Parse();
    EXPECT_EQ(wrapped.rowCount, 4);
    EXPECT_EQ(wrapped.rows[3].Count(), 36);

    FileGrid kansas(RealDataPath("las/1001178549.las"));
    int nulls = 0;
    for (int r = kansas.firstDataRow; r < kansas.rowCount; ++r) {
        EXPECT_EQ(kansas.rows[r].Count(), 27) << r;
        for (int c = 0; c < kansas.columnCount; ++c)
            nulls += kansas.IsNull(c, r) ? 1 : 0;
    }
    EXPECT_EQ(nulls, 75);
    EXPECT_FLOAT_EQ(kansas.ColumnStats(0)->GetMin(), 1783.5f);
    EXPECT_FLOAT_EQ(kansas.ColumnStats(0)->GetMax(), 1784.5f);

    FileGrid log(RealDataPath("las/6038187_v1.2_short.las"));
    EXPECT_FLOAT_EQ(log.ColumnStats(0)->GetMin(), 12.0f);
    EXPECT_FLOAT_EQ(log.ColumnStats(0)->GetMax(), 18.0f);
    EXPECT_EQ(log.ColumnStats(0)->GetNulls(), 0);
}

// Blank lines in the data hold no depth step: logs that end with some, or have one above
// their first step, read as they do without them. Each once made a row without cells.
TEST(FileGridLas, BlankLinesInTheDataMakeNoRows) {
    const char* const files[] = {"las/sample_2.0.las",         "las/sample_2.0_minimal.las",
                                 "las/6038187_v1.2_short.las", "las/skip_data_section_comments.las",
                                 "las/sample_2.0_wrapped.las", "las/1001178549.las"};
    for (const char* file : files) {
        const FileGrid original(RealDataPath(file));
        std::string text = ReadTestFile(RealDataPath(file));
        const std::string trailing = text + "\r\n\r\n \t\r\n";
        const std::size_t data = text.find('\n', text.find("\n~A") + 1) + 1;
        ASSERT_GT(data, 0u) << file;
        const std::string leading = text.insert(data, "  \r\n");
        for (const std::string& variant : {trailing, leading}) {
            FileGrid table(WriteTestFile("blank.las", variant));
            ASSERT_EQ(table.rowCount, original.rowCount) << file;
            for (int r = 0; r < original.rowCount; ++r)
                EXPECT_EQ(table.rows[r].Cells(), original.rows[r].Cells()) << file << " row " << r;
        }
    }
}

// A LAS text with its data lines (those after the "~A" line) rewritten by `edit`, and
// `versionLine` added below the "~V" line when it is not empty.
std::string RewrittenLas(const std::string& text, const std::string& versionLine,
                         const std::function<std::string(const std::string&)>& edit) {
    std::string out;
    bool data = false;
    for (const std::string& line : SplitLines(text)) {
        out += data ? edit(line) : line;
        out += "\r\n";
        if (line.starts_with("~V") && !versionLine.empty())
            out += versionLine + "\r\n";
        data = data || line.starts_with("~A");
    }
    return out;
}

// The blank-parted values of a data line joined by `separator`.
std::string JoinedValues(const std::string& line, const std::string& separator) {
    std::istringstream values(line);
    std::string value;
    std::string joined;
    while (values >> value)
        joined += (joined.empty() ? "" : separator) + value;
    return joined;
}

// A wrapped log holds a few values on each line, its depth alone on the first line of each
// step. Written with decimal commas, those lines once read as comma text because they give
// fewer values than the curves need, and every step broke into pieces; written as comma text
// without a "DLM" line, each step once became one row of unsplit lines. Decimal commas read
// as the points they stand for, so every variant gives the original's very cells.
TEST(FileGridLas, WrappedRealLogsReadAlikeWhateverTheirSeparators) {
    struct Variant {
        const char* name;
        const char* versionLine;
        std::function<std::string(const std::string&)> edit;
    };
    const auto decimalCommas = [](std::string line) {
        std::replace(line.begin(), line.end(), '.', ',');
        return line;
    };
    const Variant variants[] = {
        {"decimal commas", "", decimalCommas},
        {"decimal commas, blanks declared", " DLM .  SPACE : DELIMITER", decimalCommas},
        {"commas, undeclared", "", [](const std::string& l) { return JoinedValues(l, ","); }},
        {"commas and blanks, declared", " DLM .  COMMA : DELIMITER",
         [](const std::string& l) { return JoinedValues(l, ", "); }},
    };
    for (const char* file : {"las/sample_2.0_wrapped.las", "las/1001178549.las"}) {
        const FileGrid original(RealDataPath(file));
        ASSERT_GT(original.rowCount, 3) << file;
        const std::string text = ReadTestFile(RealDataPath(file));
        for (const Variant& v : variants) {
            SCOPED_TRACE(std::string(file) + ", " + v.name);
            FileGrid table(WriteTestFile("wrapped.las", RewrittenLas(text, v.versionLine, v.edit)));
            ASSERT_EQ(table.rowCount, original.rowCount);
            EXPECT_EQ(table.columnCount, original.columnCount);
            for (int r = 0; r < original.rowCount; ++r)
                EXPECT_EQ(table.rows[r].Cells(), original.rows[r].Cells()) << "row " << r;
        }
    }
}

// A wrapped step is joined from the lines its curves need and no more: one line too many
// took the next step's depth into it, and every step below moved. The steps here end on a
// line boundary, split as a writer wraps them (two values, then one), and the last one
// ends with the file.
TEST(FileGridLas, AWrappedStepTakesTheLinesItsCurvesNeedAndNoMore) {
    const std::string las =
        "~VERSION\r\nVERS. 2.0 :\r\nWRAP. YES :\r\n~CURVE\r\nDEPT.M :\r\nGR.API :\r\n"
        "RES.OHMM :\r\nDT.US/M :\r\n~A\r\n"
        "1000.0\r\n10.5 20.5\r\n30.5\r\n"
        "1000.5\r\n11.5 21.5\r\n31.5\r\n"
        "1001.0\r\n12.5 22.5 32.5\r\n";
    const std::vector<std::vector<std::string>> steps = {
        {"1000.0", "10.5", "20.5", "30.5"},
        {"1000.5", "11.5", "21.5", "31.5"},
        {"1001.0", "12.5", "22.5", "32.5"},
    };
    FileGrid table(WriteTestFile("steps.las", las));
    EXPECT_EQ(table.columnCount, 4);
    ASSERT_EQ(table.rowCount - table.firstDataRow, static_cast<int>(steps.size()));
    for (std::size_t step = 0; step < steps.size(); ++step)
        EXPECT_EQ(table.rows[table.firstDataRow + static_cast<int>(step)].Cells(), steps[step])
            << "step " << step;
}

std::string Definitions(const std::string& body) {
    return "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\r\n" + body +
           "DEFN 9 ST=RECD,RT=;END DEFN\r\n";
}

TEST(FileGridGdf, DefinitionsWithRepeatCounts) {
    const std::string dfn = Definitions(
        "DEFN 1 ST=RECD,RT=;ID:I5:NAME=id\r\n"
        "DEFN 2 ST=RECD,RT=;MAG:5F8.2:UNITS=nT\r\n"
        "DEFN 3 ST=RECD,RT=; cond : 30E15.6 : UNITS = S/m\r\n"
        "DEFN 4 ST=RECD,RT=;CH:100I4:\r\n"
        "DEFN 5 ST=RECD,RT=;NOTE:A12\r\n");
    FileGrid table(WriteTestFile("survey.dfn", dfn));
    ASSERT_TRUE(table.isDefinition);
    const TStringList& names = *table.columnNames;
    ASSERT_EQ(names.Count(), 1 + 5 + 30 + 100 + 1);
    EXPECT_EQ(names[0], "ID");
    EXPECT_EQ(names[1], "MAG_1");
    EXPECT_EQ(names[5], "MAG_5");
    EXPECT_EQ(names[6], "cond_01");
    EXPECT_EQ(names[35], "cond_30");
    EXPECT_EQ(names[36], "CH_001");
    EXPECT_EQ(names[135], "CH_100");
    EXPECT_EQ(names[136], "NOTE");
    const TStringList& formats = *table.columnFormats;
    ASSERT_EQ(formats.Count(), names.Count());
    EXPECT_EQ(formats[1], "F8.2");
    EXPECT_EQ(formats[6], "E15.6");
    EXPECT_EQ(formats[136], "A12");  // no second ":": the format runs to the end
    const auto* note = dynamic_cast<const FieldType*>(formats.Objects(136));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->width, 12);
    const auto* field = dynamic_cast<const FieldType*>(formats.Objects(6));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->name, "cond_01");
    EXPECT_EQ(field->width, 15);
    EXPECT_EQ(field->precision, 6);

    table.Parse();  // a second parse does not repeat the definitions
    EXPECT_EQ(table.columnNames->Count(), 137);
    EXPECT_EQ(table.columnFormats->Count(), 137);
}

TEST(FileGridGdf, DataTakesItsNamesFromTheDefinitionFirst) {
    WriteTestFile("a.dfn",
                  Definitions("DEFN 1 ST=RECD,RT=;X:F8.1\r\nDEFN 2 ST=RECD,RT=;Y:F8.1\r\n"));
    WriteTestFile("a.nam", "P\r\nQ\r\n");
    FileGrid withBoth(WriteTestFile("a.dat", " 1.0 2.0\r\n 3.0 4.0\r\n"));
    EXPECT_TRUE(withBoth.hasDefinition);
    EXPECT_EQ(withBoth.rows[0].Cells(), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(withBoth.rowCount, 3);
    EXPECT_EQ(withBoth.columnFormats->Count(), 2);

    WriteTestFile("b.nam", "P\r\nQ\r\n");
    FileGrid namesOnly(WriteTestFile("b.DAT", "1 2\r\n"));
    EXPECT_TRUE(namesOnly.hasDefinition);
    EXPECT_EQ(namesOnly.rows[0].Cells(), (std::vector<std::string>{"P", "Q"}));
    EXPECT_EQ(namesOnly.columnFormats->Count(), 0);

    // A definition without names leaves the data unnamed; the name file is not tried.
    WriteTestFile("c.dfn", Definitions(""));
    WriteTestFile("c.nam", "P\r\n");
    FileGrid unnamed(WriteTestFile("c.dat", "1 2\r\n"));
    EXPECT_FALSE(unnamed.hasDefinition);
    EXPECT_EQ(unnamed.rowCount, 1);

    // A definition file loaded itself gets no sibling attached.
    FileGrid definition(TestFolder() + "a.dfn");
    EXPECT_EQ(definition.columnNames->Count(), 2);
    EXPECT_FALSE(definition.hasDefinition);
}

// Definitions as the format also writes them: data records typed "RT=DATA" (in any spacing),
// and a leading record-type pseudo-field. The "RT=;" records keep precedence where they name
// anything.
TEST(FileGridGdf, DataRecordTypesAndTheRecordTypeField) {
    struct Case {
        const char* name;
        const char* dfn;
        std::vector<std::string> names;
        std::vector<std::string> formats;
    };
    const Case cases[] = {
        {"RT=DATA in any spacing",
         "DEFN   ST=RECORD,RT=COMM;RT:A4;COMMENTS:A80\r\n"
         "DEFN001ST=RECORD,RT=DATA;X:F8.1\r\n"
         "DEFN 2 ST=RECORD, RT = DATA ; cond : 3E15.6 : UNITS=S/m\r\n"
         "DEFN 3 ST=RECORD,rt=data;Name:A12\r\n"
         "DEFN 4 ST=RECORD,RT=DATA;END DEFN\r\n",
         {"X", "cond_1", "cond_2", "cond_3", "Name"},
         {"F8.1", "E15.6", "E15.6", "E15.6", "A12"}},
        {"RT=DATA with a record-type field",
         "DEFN 0 ST=RECD,RT=DATA;RT:A4;FLTLINE:2F10.1:NAME=Line number\r\n"
         "DEFN 1 ST=RECD,RT=DATA;FID:I8\r\n",
         {"FLTLINE_1", "FLTLINE_2", "FID"},
         {"F10.1", "F10.1", "I8"}},
        {"record-type field before the first RT=; column",
         "DEFN 0 ST=RECD,RT=;RT:A4;FLTLINE:F10.1:NAME=Line number\r\n"
         "DEFN 1 ST=RECD,RT=;X:F8.1:\r\n"
         "DEFN 2 ST=RECD,RT=;END DEFN\r\n",
         {"FLTLINE", "X"},
         {"F10.1", "F8.1"}},
        {"RT=; names win over RT=DATA",
         "DEFN 1 ST=RECD,RT=;A:F8.1:\r\nDEFN 2 ST=RECD,RT=DATA;B:F8.1\r\n",
         {"A"},
         {"F8.1"}},
        {"broken record types name nothing",
         "DEFN 1 ST=RECORD,RT=DATA\r\nDEFN 2 ST=RECORD,RT=DATA;\r\nDEFN 3 ST=RECORD,RT=\r\n"
         "DEFN 4 ST=RECORD,PORT=DATA;P:F8.1\r\nDEFN 5 ST=RECORD,RT=DATA;Q:\r\n",
         {"Q"},
         {""}},
        {"comments and END DEFN name nothing",
         "DEFN   ST=RECORD,RT=COMM;RT:A4;COMMENTS:A80\r\nDEFN 1 ST=RECORD,RT=DATA;END DEFN\r\n",
         {},
         {}},
    };
    for (const Case& c : cases) {
        WriteTestFile("r.dfn", c.dfn);
        FileGrid data(WriteTestFile("r.dat", "1 2 3 4 5\r\n"));
        EXPECT_EQ(data.hasDefinition, !c.names.empty()) << c.name;
        std::vector<std::string> formats;
        for (int i = 0; i < data.columnFormats->Count(); ++i)
            formats.push_back((*data.columnFormats)[i]);
        EXPECT_EQ(formats, c.formats) << c.name;
        if (!c.names.empty()) {
            EXPECT_EQ(data.rows[0].Cells(), c.names) << c.name;
        }
    }
}

// Repeat counts can promise far more columns than any data holds. The total is capped: any
// definition may make 100,000 columns, a larger data file one per byte; past that the
// definition is refused with a message and the data loads unnamed.
TEST(FileGridGdf, ColumnTotalIsCapped) {
    TestUi().Expect(UiKind::Message, "the 100000 a definition may make");
    FileGrid fuzzed(FixturePath("fuzz/gdf/columns_100x100000/d.dat"));
    EXPECT_FALSE(fuzzed.hasDefinition);
    EXPECT_EQ(fuzzed.rowCount, 1);
    EXPECT_EQ(fuzzed.rows[0].Cells(), (std::vector<std::string>{"1", "2", "3"}));
    ASSERT_EQ(TestUi().Texts(UiKind::Message).size(), 1u);
    EXPECT_NE(TestUi().Texts(UiKind::Message)[0].find("columns_100x100000/d.dfn\""),
              std::string::npos);
    TestUi().VerifyAndReset();

    struct Case {
        const char* name;
        const char* format;
        std::size_t dataBytes;
        int columns;  // 0: refused
        const char* message;
    };
    // A table wider than FileGrid::kMaxColumns is refused even where its definition may
    // make that many columns.
    const Case cases[] = {
        {"at the table's limit", "16383F1", 10, 16384, nullptr},
        {"at the allowance", "99999F1", 10, 0, "it has 100000 columns, more than the 16384"},
        {"past the allowance", "100000F1", 10, 0, "the 100000 a definition may make"},
        {"held by a larger data file", "149999F1", 150000, 0, "it has 150000 columns"},
        {"past a larger data file", "150000F1", 150000, 0, "can hold (150000 bytes)"},
        {"a count past 64 bits", "99999999999999999999999F1", 10, 0, "may make"},
    };
    for (const Case& c : cases) {
        WriteTestFile("w.dfn", Definitions("DEFN 1 ST=RECD,RT=;A:F8:\r\nDEFN 2 ST=RECD,RT=;B:" +
                                           std::string(c.format) + ":\r\n"));
        std::string data(c.dataBytes, ' ');
        data.replace(0, 4, "1 2\n");
        if (c.message)
            TestUi().Expect(UiKind::Message, c.message);
        FileGrid table(WriteTestFile("w.dat", data));
        EXPECT_EQ(table.hasDefinition, c.columns > 0) << c.name;
        if (c.columns > 0) {
            EXPECT_EQ(table.columnCount, c.columns) << c.name;
        }
        TestUi().VerifyAndReset();
    }
}

// The name row is made here as comma text; data that the user splits at tabs (published
// .dat files often are tab-separated) must not turn it into one cell.
TEST(FileGridGdf, NameRowKeepsItsCellsWhateverTheDelimiter) {
    WriteTestFile("t.nam", "Easting\r\nNorthing\r\nSample ID\r\n");
    const std::string path = WriteTestFile("t.dat", "1\t2\tA 1\r\n3\t4\tB 2\r\n");
    FileGrid table;
    table.tabDelimited = true;
    table.LoadFile(path);
    ASSERT_TRUE(table.hasDefinition);
    EXPECT_EQ(table.rows[0].Cells(),
              (std::vector<std::string>{"Easting", "Northing", "Sample ID"}));
    EXPECT_EQ(table.rows[1].Cells(), (std::vector<std::string>{"1", "2", "A 1"}));
    EXPECT_EQ(table.columnCount, 3);
    table.PutCell(3, 0, "Depth (m)");
    table.PutCell(3, 1, "7");
    table.Parse();
    EXPECT_EQ(table.GetCell(3, 0), "Depth (m)");
    EXPECT_EQ(table.GetCell(3, 1), "7");

    // Once the name row is gone, the first line is data like the others.
    table.DeleteRow(0);
    table.Parse();
    EXPECT_EQ(table.rows[0].Cells(), (std::vector<std::string>{"1", "2", "A 1", "7"}));

    FileGrid gravity;
    gravity.tabDelimited = true;
    gravity.LoadFile(RealDataPath("gdf/Example_Gravity_Springfield_1989.dat"));
    EXPECT_EQ(gravity.rows[0].Count(), 13);
    EXPECT_EQ(gravity.GetCell(12, 0), "Den");
    EXPECT_EQ(gravity.columnCount, 13);
}

TEST(FileGridGdf, RealDataFiles) {
    FileGrid gravity(RealDataPath("gdf/Example_Gravity_Springfield_1989.dat"));
    EXPECT_TRUE(gravity.hasDefinition);
    EXPECT_EQ(gravity.rows[0].Count(), 13);
    EXPECT_EQ(gravity.rowCount, 57);  // names and 56 records; the empty last line is no row
    EXPECT_EQ(gravity.columnCount, 13);
    EXPECT_EQ(gravity.GetCell(0, 0), "STATION");

    FileGrid aem(RealDataPath("gdf/AusAEM_02_NT&WA_AEM_Tranche1_GA_vsum_inversion.dat"));
    EXPECT_EQ(aem.rows[0].Count(), 188);
    EXPECT_EQ(aem.columnCount, 188);
    EXPECT_EQ(aem.rowCount, 101);
    int easting = -1;
    ASSERT_TRUE(aem.FindColumn("easting", easting, 0, false));
    EXPECT_NEAR(aem.ColumnStats(easting)->GetMin(), 269240.2f, 0.05f);
    EXPECT_NEAR(aem.ColumnStats(easting)->GetMax(), 269242.6f, 0.05f);
    // Its records are exactly as long as its fields: cut by their widths, each gives the
    // cells a split at blanks gives.
    const std::vector<std::string> aemLines = SplitLines(
        ReadTestFile(RealDataPath("gdf/AusAEM_02_NT&WA_AEM_Tranche1_GA_vsum_inversion.dat")));
    ASSERT_EQ(aemLines.size(), 100u);
    for (std::size_t r = 0; r < aemLines.size(); ++r)
        EXPECT_EQ(aem.rows[static_cast<int>(r) + 1].Cells(), SplitAtBlanks(aemLines[r])) << r;

    // Definitions written "RT=DATA;" name the columns; the data's trailing "*" stays unnamed.
    FileGrid mag(RealDataPath("gdf/Example_Mag_Gondwana_200Ma.dat"));
    EXPECT_TRUE(mag.hasDefinition);
    EXPECT_EQ(mag.rowCount, 255);
    EXPECT_EQ(mag.columnCount, 18);
    EXPECT_EQ(
        mag.rows[0].Cells(),
        (std::vector<std::string>{"Line", "Flight", "Date", "Fiducial", "Time", "Radalt", "CompMag",
                                  "IGRFMag", "Diurnal", "Mag_Final", "Longitude", "Latitude",
                                  "Easting", "Northing", "Fluxx", "Fluxy", "Fluxz"}));
    EXPECT_EQ((*mag.columnFormats)[0], "I5");
    EXPECT_EQ((*mag.columnFormats)[6], "F10.3");
    EXPECT_EQ(mag.GetCell(17, 1), "*");
    EXPECT_NEAR(mag.ColumnStats(6)->GetMin(), 56477.155f, 0.01f);
    EXPECT_NEAR(mag.ColumnStats(6)->GetMax(), 56951.479f, 0.01f);
    EXPECT_FLOAT_EQ(mag.ColumnStats(0)->GetMin(), 43012.0f);
    EXPECT_FLOAT_EQ(mag.ColumnStats(0)->GetMax(), 47020.0f);
    // Its declared nulls ("NULL=-99999.9", "NULL=-99.9") stand in none of its cells.
    EXPECT_EQ(mag.DeclaredNull(4), -99999.9);
    EXPECT_EQ(mag.DeclaredNull(5), -99.9);
    EXPECT_FALSE(mag.DeclaredNull(0).has_value());
    for (int c = 0; c < mag.columnFormats->Count(); ++c)
        EXPECT_EQ(mag.ColumnStats(c)->GetNulls(), 0) << c;

    FileGrid ground(RealDataPath("gdf/Example_GroundMag_Bedrock_6000BC.dat"));
    EXPECT_FALSE(ground.hasDefinition);
    EXPECT_EQ(ground.rowCount, 304);
    int nulls = 0;
    for (int r = 0; r < ground.rowCount; ++r)
        nulls += ground.IsNull(6, r) ? 1 : 0;
    EXPECT_EQ(nulls, 7);
}

// A definition declares each field's null as a "NULL=" keyword, or as the number after the
// format, as our own save writes it. A cell equal to it as a number, in any written form,
// is a null of that column in the statistics and the null tests; other columns keep it as a
// value. Before, conductivities read min -9999999.99999 with no nulls, and a null written
// before ";END DEFN" was a reading.
TEST(FileGridGdf, DeclaredNullsAreNulls) {
    struct Field {
        const char* definition;
        std::optional<double> null;
    };
    const Field fields[] = {
        {"Con:F15.5:NULL=-9999999.99999", -9999999.99999},
        {"Time:F8.1:UNIT=seconds, null = -99.9 ,NAME=Time", -99.9},
        {"Northing:F10.1:UNIT=metres:NULL=-99999.9,NAME=Northing", -99999.9},
        {"RXRT:F11.4:-9999.9999,NAME=RXRT", -9999.9999},
        {"Line:I6:Line number", std::nullopt},
        {"Code:F6.1:NULL=none", std::nullopt},
        {"Plain:F6.1", std::nullopt},
        // The last field of a definition may run on into its end.
        {"Au:F7.3:NULL=-99.999;END DEFN", -99.999},
        {"Ag:F7.3:-99.999;END DEFN", -99.999},
    };
    std::string body;
    int number = 0;
    for (const Field& field : fields)
        body += "DEFN " + std::to_string(++number) + " ST=RECD,RT=;" + field.definition + "\r\n";
    WriteTestFile("n.dfn", Definitions(body));
    // Each column holds its null once in another written form, and a value beside it.
    const char* const records[] = {
        "-9999999.999990 -99.90 -99999.9 -9999.99990 -99.9 -99.9 -99.9 -99.9990 -99.999",
        "0.25 1.5 6681400.5 0.1982 12 3.5 4.5 0.125 0.5",
    };
    std::string data;
    for (const char* record : records)
        data += std::string(record) + "\r\n";
    FileGrid table(WriteTestFile("n.dat", data));
    ASSERT_TRUE(table.hasDefinition);
    ASSERT_EQ(table.columnCount, static_cast<int>(std::size(fields)));
    for (int c = 0; c < table.columnCount; ++c) {
        const Field& field = fields[c];
        SCOPED_TRACE(field.definition);
        EXPECT_EQ(table.DeclaredNull(c), field.null);
        const bool declared = field.null.has_value();
        EXPECT_EQ(table.IsNull(c, 1), declared);
        EXPECT_EQ(table.IsNullText(c, table.GetCell(c, 1)), declared);
        EXPECT_FALSE(table.IsNull(c, 2));
        StatsCalculator* stats = table.ColumnStats(c);
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->GetNulls(), declared ? 1 : 0);
        EXPECT_EQ(stats->GetCount(), declared ? 1 : 2);
        EXPECT_EQ(stats->GetMin(), declared ? TextToDouble(table.GetCell(c, 2), 0)
                                            : TextToDouble(table.GetCell(c, 1), 0));
    }
    // The table's own null stays a null beside a declared one.
    EXPECT_TRUE(table.IsNullText(0, "-99999.99"));
    EXPECT_TRUE(table.IsNullText(0, "-99999"));
    EXPECT_FALSE(table.IsNullText(0, "-9999999.9"));

    // A definition read on its own describes no columns of a table.
    FileGrid definition(TestFolder() + "n.dfn");
    EXPECT_FALSE(definition.DeclaredNull(0).has_value());
}

// A record exactly as long as the definition's fields is cut by their widths: a text field
// holding blanks, an empty text field and two numbers that touch each keep their column.
// A line of another length still splits at blanks. Before, "fine sand, brown" made three
// cells and every later value of the record moved left.
TEST(FileGridGdf, FieldsAreCutByTheirWidths) {
    WriteTestFile("w.dfn", Definitions("DEFN 1 ST=RECD,RT=;Hole:A6\r\n"
                                       "DEFN 2 ST=RECD,RT=;Desc:A18:NAME=Description\r\n"
                                       "DEFN 3 ST=RECD,RT=;From:F8.2\r\n"
                                       "DEFN 4 ST=RECD,RT=;Au_ppm:F8.3\r\n"
                                       "DEFN 5 ST=RECD,RT=;Count:I4\r\n"));
    // Texts left in their fields after a blank, numbers right: 6 + 18 + 8 + 8 + 4 = 44.
    const auto text = [](std::string t, std::size_t width) {
        return " " + t + std::string(width - 1 - t.size(), ' ');
    };
    const auto number = [](std::string t, std::size_t width) {
        return std::string(width - t.size(), ' ') + t;
    };
    const std::vector<std::string> lines = {
        text("DH01", 6) + text("fine sand, brown", 18) + number("12.50", 8) + number("0.125", 8) +
            number("7", 4),
        text("DH02", 6) + text("", 18) + number("13.00", 8) + number("1.500", 8) + number("12", 4),
        text("DH03", 6) + text("grey clay", 18) + number("12345.67", 8) + number("1234.567", 8) +
            number("3", 4),
        "DH04 gravel 14.0 0.5 9",
    };
    ASSERT_EQ(lines[2].size(), 44u) << lines[2];  // "12345.671234.567": the numbers touch
    std::string data;
    for (const std::string& line : lines)
        data += line + "\r\n";
    FileGrid table(WriteTestFile("w.dat", data));
    ASSERT_TRUE(table.hasDefinition);
    const std::vector<std::vector<std::string>> expected = {
        {"Hole", "Desc", "From", "Au_ppm", "Count"},
        {"DH01", "fine sand, brown", "12.50", "0.125", "7"},
        {"DH02", "", "13.00", "1.500", "12"},
        {"DH03", "grey clay", "12345.67", "1234.567", "3"},
        {"DH04", "gravel", "14.0", "0.5", "9"},
    };
    const auto check = [&](const FileGrid& t) {
        ASSERT_EQ(t.rowCount, static_cast<int>(expected.size()));
        EXPECT_EQ(t.columnCount, 5);
        for (int r = 0; r < t.rowCount; ++r)
            EXPECT_EQ(t.rows[r].Cells(), expected[static_cast<std::size_t>(r)]) << "row " << r;
    };
    check(table);
    table.Parse();
    check(table);

    // Our own save ends a text field's format at a comma ("2006:A3,NAME=2006"): the name's
    // digits are no part of its width. Before, the field read 32006 wide and no record was
    // cut.
    WriteTestFile("u.dfn",
                  "DEFN 1 ST=RECD,RT=;2006:A6,NAME=2006\r\n"
                  "DEFN 2 ST=RECD,RT=;48:F6.1:-999.9,NAME=48\r\n");
    FileGrid ours(WriteTestFile("u.dat", "         2.5\r\n a b     1.5\r\n"));
    ASSERT_TRUE(ours.hasDefinition);
    EXPECT_EQ((*ours.columnFormats)[0], "A6");
    EXPECT_EQ(ours.rows[1].Cells(), (std::vector<std::string>{"", "2.5"}));
    EXPECT_EQ(ours.rows[2].Cells(), (std::vector<std::string>{"a b", "1.5"}));
    EXPECT_EQ(ours.DeclaredNull(1), -999.9);
    EXPECT_FALSE(ours.DeclaredNull(0).has_value());

    // A data file whose definition gives a field no width splits every line at blanks.
    WriteTestFile("v.dfn",
                  Definitions("DEFN 1 ST=RECD,RT=;Hole:A6\r\nDEFN 2 ST=RECD,RT=;Desc:\r\n"));
    FileGrid unsized(WriteTestFile("v.dat", "  ab  c d\r\n"));
    ASSERT_TRUE(unsized.hasDefinition);
    EXPECT_EQ(unsized.rows[1].Cells(), (std::vector<std::string>{"ab", "c", "d"}));
}

}  // namespace
