// The spreadsheet export, read back from the workbook's XML.

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <map>

#include "FileSizeLimit.h"
#include "TestEnvironment.h"
#include "WorkbookCells.h"
#include "foundation/FileGrid.h"
#include "tableviewer/tools/SpreadsheetExport.h"

namespace {}  // namespace

TEST(SpreadsheetExport, SheetNamesTheFormatAccepts) {
    const struct {
        const char* file;
        const char* sheet;
    } cases[] = {
        {"survey.csv", "survey.csv"},
        {"a[1]:b*?.csv", "a_1__b__.csv"},
        {"'quoted'.csv", "_quoted'.csv"},
        {"name'", "name_"},
        {"", "Sheet1"},
        {"a_very_long_file_name_of_a_survey_2024.csv", "a_very_long_file_name_of_a_surv"},
        // 8-bit names become UTF-8; the cut counts characters and never splits one.
        {"Caf\xE9.csv", "Caf\xC3\xA9.csv"},
        {"\xC3\x96rebro_\xC3\x96rebro_\xC3\x96rebro_\xC3\x96rebro_\xC3\x96rebro_.csv",
         "\xC3\x96rebro_\xC3\x96rebro_\xC3\x96rebro_\xC3\x96rebro_\xC3\x96re"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SheetNameFor(c.file), c.sheet) << c.file;
}

TEST(SpreadsheetExport, NumbersAndTextsReadBack) {
    FileGrid table(
        WriteTestFile("survey.csv", "name,east,note\r\nA1,250000.5,1e3\r\nB2,-7,0x10\r\n"));
    const std::string path = NextExportPath(TestFolder(), "survey.csv");
    EXPECT_EQ(path, TestFolder() + "survey.csv-1.xlsx");
    ASSERT_TRUE(ExportSpreadsheet(table, path, SheetNameFor("survey.csv")).ok());
    EXPECT_EQ(NextExportPath(TestFolder(), "survey.csv"), TestFolder() + "survey.csv-2.xlsx");

    const std::string workbook = WorkbookPart(path, "xl/workbook.xml");
    EXPECT_NE(workbook.find("name=\"survey.csv\""), std::string::npos) << workbook;
    const std::string sheet =
        WorkbookPart(path, "xl/worksheets/sheet1.xml") + WorkbookPart(path, "xl/sharedStrings.xml");
    EXPECT_NE(sheet.find("<c r=\"B2\"><v>250000.5</v></c>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<c r=\"C2\"><v>1000</v></c>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<c r=\"B3\"><v>-7</v></c>"), std::string::npos) << sheet;
    // Texts, hexadecimal included, stay texts.
    for (const char* text : {"name", "A1", "0x10"})
        EXPECT_NE(sheet.find(std::string(">") + text + "<"), std::string::npos) << text;
    EXPECT_EQ(sheet.find("<v>16</v>"), std::string::npos);
}

// Text read from a Windows-1252 file went into the sheet as raw bytes under a UTF-8
// declaration, and no spreadsheet program opened the workbook.
TEST(SpreadsheetExport, EightBitTextIsWrittenAsUtf8) {
    FileGrid table(WriteTestFile("latin.csv",
                                 "name,note\r\nCaf\xE9,Stra\xDF"
                                 "e\r\n\x80"
                                 "5,\xC5\x8Craka\r\n"));
    const std::string path = TestFolder() + "latin.xlsx";
    ASSERT_TRUE(ExportSpreadsheet(table, path, SheetNameFor("latin.csv")).ok());
    const std::string sheet = WorkbookPart(path, "xl/worksheets/sheet1.xml");
    QXmlStreamReader xml(QByteArray::fromStdString(sheet));
    QStringList texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters && !xml.isWhitespace())
            texts << xml.text().toString();
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << sheet;
    // Windows-1252 cells as their characters; a UTF-8 cell ("Ōraka") unchanged.
    for (const char16_t* text : {u"Caf\u00E9", u"Stra\u00DFe", u"\u20AC5", u"\u014Craka"})
        EXPECT_TRUE(texts.contains(QString::fromUtf16(text))) << texts.join('|').toStdString();
}

// A workbook that cannot be written whole leaves nothing under its name: neither a part of
// itself nor its temporary file, and a file already there stays.
TEST(SpreadsheetExport, AFailedExportKeepsTheOldWorkbook) {
    FileGrid table(WriteTestFile("survey.csv", "name,east\r\nA1,250000.5\r\nB2,-7\r\n"));
    const std::string old = "an older workbook";
    const std::string path = WriteTestFile("survey.xlsx", old);
    Status exported = Status::Ok();
    {
        FileSizeLimit full(old.size());
        exported = ExportSpreadsheet(table, path, "survey");
    }
    EXPECT_FALSE(exported.ok());
    EXPECT_EQ(exported.message().rfind("Spreadsheet export failed: " + path + "\n", 0), 0u)
        << exported.message();
    EXPECT_EQ(ReadTestFile(path), old);
    EXPECT_TRUE(TemporaryFilesIn(TestFolder()).empty());
}

// Identifiers came back as other numbers: "007" as 7 and "12345678901234567" as
// 1.234567890123457E+16. A cell is a number only where the number gives the text back.
TEST(SpreadsheetExport, IdentifiersKeepTheirDigits) {
    FileGrid table(WriteTestFile("holes.csv",
                                 "hole,east,depth,sample\r\n"
                                 "007,250000.5,0,12345678901234567\r\n"
                                 "0123,-7,0.5,123456789012345\r\n"
                                 "-01,00.5,-0.25,-9007199254740993\r\n"
                                 "0,-0.75,.5,1e20\r\n"));
    const std::string path = TestFolder() + "holes.xlsx";
    ASSERT_TRUE(ExportSpreadsheet(table, path, "holes").ok());
    const std::map<std::string, SheetCell> cells = SheetCells(path);
    const struct {
        const char* cell;
        bool number;
        const char* text;
    } cases[] = {
        // Leading zeros, signed or not, and before a decimal point.
        {"A2", false, "007"},
        {"A3", false, "0123"},
        {"A4", false, "-01"},
        {"B4", false, "00.5"},
        // Integers of more digits than the sheet keeps.
        {"D2", false, "12345678901234567"},
        {"D4", false, "-9007199254740993"},
        // Ordinary numbers, a lone zero and zero before a decimal point included.
        {"B2", true, "250000.5"},
        {"B3", true, "-7"},
        {"C2", true, "0"},
        {"C3", true, "0.5"},
        {"C4", true, "-0.25"},
        {"A5", true, "0"},
        {"B5", true, "-0.75"},
        {"C5", true, "0.5"},
        {"D3", true, "123456789012345"},
        {"D5", true, "1E+20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const auto found = cells.find(c.cell);
        ASSERT_NE(found, cells.end());
        EXPECT_EQ(found->second.number, c.number);
        EXPECT_EQ(found->second.text, c.text);
    }
}

// A GDF column's declared null, in either form a definition gives it and however the data
// file writes the number, is an empty cell of the sheet; the table's own null and the
// numbers beside it go out as before. Before, -9999.99 went in as a reading that the
// sheet's sums and charts took.
TEST(SpreadsheetExport, DeclaredNullsAreEmptyCells) {
    WriteTestFile("cond.dfn",
                  "DEFN 1 ST=RECD,RT=;Con:F10.2:NULL=-9999.99\r\n"
                  "DEFN 2 ST=RECD,RT=;RXRT:F11.4:-9999.9999,NAME=RXRT\r\n");
    FileGrid table(WriteTestFile("cond.dat",
                                 "  -9999.99     0.1982\r\n"
                                 "     12.50 -9999.9999\r\n"
                                 " -9999.990 -99999.000\r\n"));
    ASSERT_TRUE(table.hasDefinition);
    const std::string path = TestFolder() + "cond.xlsx";
    ASSERT_TRUE(ExportSpreadsheet(table, path, "cond").ok());
    const std::map<std::string, SheetCell> cells = SheetCells(path);
    EXPECT_EQ(cells.count("A2"), 0u);
    EXPECT_EQ(cells.count("B3"), 0u);
    EXPECT_EQ(cells.count("A4"), 0u);
    ASSERT_EQ(cells.count("A1"), 1u);
    EXPECT_EQ(cells.at("A1").text, "Con");
    EXPECT_EQ(cells.at("B2").text, "0.1982");
    EXPECT_EQ(cells.at("A3").text, "12.5");
    EXPECT_EQ(cells.at("B4").text, "-99999") << "the table's own null, as before";
}
