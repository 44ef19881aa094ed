/*
 * Tests chart printing as if the machine had no default printer. The fixture replaces the printer
 * lookup with one that returns an empty name, and builds a titled line chart with two points.
 * PrintChartToPdf is called directly and must write a real PDF, or return a status with a message
 * when it cannot. PrintChart runs against the scripted UI: it asks the fixed question, shows a
 * save dialog, then writes the chosen path. Cancelling either step still returns ok and writes
 * nothing, while a path that cannot be written returns failure.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScopedTestHook.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "platform/chart/TChart.h"
#include "platform/forms/PrintChart.h"

namespace {

const char* const kQuestion = "No default printer is set up. Save the chart as a PDF file instead?";

// Every test here runs as if the machine had no printer, whatever it has.
class PrintChartNoPrinter : public testing::Test {
  protected:
    void SetUp() override {
        chart.Title.Caption = "Printed";
        TLineSeries* series = chart.AddNewSeries<TLineSeries>();
        series->AddXY(0, 1);
        series->AddXY(1, 3);
    }
    // As a member, the replacement lookup is in force from fixture construction until destruction,
    // so it covers SetUp and every test body.
    ScopedTestHook<DefaultPrinterLookup> noPrinter{SetDefaultPrinterLookupForTests,
                                                   [] { return std::string(); }};
    TChart chart;
};

bool IsPdf(const std::string& path) {
    const std::string bytes = ReadTestFile(path);
    // The 100-byte floor means a file holding little more than the four signature bytes does not
    // count as a PDF.
    return bytes.size() > 100 && bytes.compare(0, 4, "%PDF") == 0;
}

int PdfFilesInTestFolder() {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TestFolder()))
        count += entry.path().extension() == ".pdf";
    return count;
}

}  // namespace

TEST_F(PrintChartNoPrinter, PdfFileIsWritten) {
    const std::string path = TestFolder() + "chart.pdf";
    ASSERT_TRUE(PrintChartToPdf(chart, path).ok());
    EXPECT_TRUE(IsPdf(path));

    // The nested folders are never created, so the write fails, and the status must still explain
    // why.
    const Status failed = PrintChartToPdf(chart, TestFolder() + "missing/folder/chart.pdf");
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(failed.message().empty());
}

TEST_F(PrintChartNoPrinter, OffersAPdfFileInstead) {
    const std::string path = TestFolder() + "offered.pdf";
    TestUi()
        .Expect(UiKind::MessageBox, kQuestion, UiAnswer::Button(MsgResult::Ok))
        .Expect(UiKind::SaveFile, "", UiAnswer::Text(path));
    ASSERT_TRUE(PrintChart(chart).ok());
    EXPECT_TRUE(IsPdf(path));
    const auto& log = TestUi().Log();
    // Exactly two UI calls: the question box, captioned "Print", then the save dialog, whose
    // caption holds the pipe-format PDF filter.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].caption, "Print");
    EXPECT_EQ(log[1].caption, "PDF files (*.pdf)|*.pdf");
}

TEST_F(PrintChartNoPrinter, DecliningWritesNothing) {
    // Cancel at the question: no dialog follows.
    TestUi().Expect(UiKind::MessageBox, kQuestion, UiAnswer::Button(MsgResult::Cancel));
    // Declining is not an error, so the status is ok even though nothing was printed or saved.
    EXPECT_TRUE(PrintChart(chart).ok());
    TestUi().VerifyAndReset();

    // Cancel in the save dialog.
    TestUi()
        .Expect(UiKind::MessageBox, kQuestion, UiAnswer::Button(MsgResult::Ok))
        .Expect(UiKind::SaveFile, "", UiAnswer::Refuse());
    EXPECT_TRUE(PrintChart(chart).ok());
    // Neither cancel may leave a PDF anywhere under the test folder.
    EXPECT_EQ(PdfFilesInTestFolder(), 0);
}

TEST_F(PrintChartNoPrinter, AFileThatCannotBeWrittenIsReported) {
    TestUi()
        .Expect(UiKind::MessageBox, kQuestion, UiAnswer::Button(MsgResult::Ok))
        .Expect(UiKind::SaveFile, "", UiAnswer::Text(TestFolder() + "no/such/folder/x.pdf"));
    // Unlike a cancel, a chosen path that cannot be written makes PrintChart report failure.
    EXPECT_FALSE(PrintChart(chart).ok());
}
