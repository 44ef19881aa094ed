// Starting the viewer: the command line, creation, closing, drops and the program's start.

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "ViewerFixture.h"
#include "foundation/ColourHelpers.h"
#include "foundation/Registry.h"
#include "platform/forms/Application.h"
#include "platform/forms/TStatusBar.h"

namespace {

// One row of the command-line table. Each field is read once per loop pass below, after the files
// and the registry have been reset, so a row never sees state left by the row before it.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;  // after the program name; "@" stands for the test folder
    const char* recent;             // "RecentFiles" before the start ("@" as above)
    // Text put on the clipboard before the form is made. An empty string leaves the clipboard
    // cleared, because the loop only calls SetClipboardText when the first character is non-zero.
    const char* clipboard;
    const char* loadedFile;  // file name the viewer ends up with, "" none
    // The checked state that MenuLoadHeaderOnly is expected to have once creation has read the
    // arguments.
    bool headerOnly;
};

// Replaces every '@' with the test folder. A list such as "@b.csv,@a.csv" becomes the folder plus
// "b.csv," followed by the folder plus "a.csv", so each entry gets its own prefix.
std::string Expand(std::string text) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@'))
        text.replace(at, 1, TestFolder());
    return text;
}

}  // namespace

// Each row gets a fresh argv and TApplication, then a new form whose construction reads them.
// "path split at its blank" expects the two arguments "@my" and "data.csv" to join into "my
// data.csv". "/CLIPBOARD" must load while "/clipboard2" must not, so the switch is matched as a
// whole word in any case. "/last" loads the first entry of RecentFiles only when that file exists.
TEST(ViewerStart, CommandTextDecidesWhatLoads) {
    const CommandCase cases[] = {
        {"one path", {"@a.csv"}, "", "", "a.csv", false},
        {"path split at its blank", {"@my", "data.csv"}, "", "", "my data.csv", false},
        {"name then /header", {"x.csv", "/header"}, "", "", "", true},
        {"/header inside a folder name", {"/data/headers/gone.csv"}, "", "", "", false},
        {"clipboard in capitals", {"/CLIPBOARD"}, "", "p,q\r\n1,2\r\n", "", false},
        {"clipboard with a tail", {"/clipboard2"}, "", "p,q\r\n1,2\r\n", "", false},
        {"last with an empty list", {"/last"}, "", "", "", false},
        {"last with a dead list", {"/last"}, "@gone.csv", "", "", false},
        {"last with a live list", {"/last"}, "@b.csv,@a.csv", "", "b.csv", false},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The files are rewritten on every pass, so each row starts from the same disk content
        // whatever an earlier form did.
        WriteTestFile("a.csv", "name,value\r\nx,1\r\n");
        WriteTestFile("b.csv", "name,value\r\ny,2\r\nz,3\r\n");
        WriteTestFile("my data.csv", "k,v\r\n1,2\r\n");
        // The list is written even when it is empty, so "/last" sees only this row's list and
        // never the previous row's.
        RegWriteString("RecentFiles", Expand(c.recent), TCSVMainForm::kSection);
        // The clipboard is cleared each pass. The capitals case also checks that loading empties
        // it, so a leftover text would hide a failure.
        TestUi().ClearClipboard();
        if (*c.clipboard)
            TestUi().SetClipboardText(c.clipboard);
        // argv[0] is the program name, and the rows' args follow it.
        std::vector<std::string> argv = {"colvane"};
        for (const std::string& arg : c.args)
            argv.push_back(Expand(arg));
        // The char pointers point into argv's strings. argv is declared before application and so
        // outlives it and the form.
        std::vector<char*> raw;
        for (std::string& arg : argv)
            raw.push_back(arg.data());
        // A new application per row makes SetProcessArguments the only source of arguments for the
        // form built next.
        TApplication application;
        application.SetProcessArguments(static_cast<int>(raw.size()), raw.data());
        // The form has no owner. The unique_ptr deletes it at the end of the pass, before the next
        // row's form is made.
        std::unique_ptr<TCSVMainForm> viewer(MakeForm<TCSVMainForm>(nullptr));
        // The full path expected in CurrentFile, or "" when the row should load nothing.
        const std::string expected = *c.loadedFile ? TestFolder() + c.loadedFile : "";
        EXPECT_EQ(viewer->CurrentFile, expected);
        // A table exists whenever a file loaded, and in the one clipboard row whose switch
        // matched. "/clipboard2" and the rows with a dead or empty list leave it null.
        EXPECT_EQ(viewer->Table != nullptr,
                  *c.loadedFile || std::string(c.name) == "clipboard in capitals");
        EXPECT_EQ(viewer->MenuLoadHeaderOnly->Checked(), c.headerOnly);
        // Grid row 1 is the first data row of "p,q / 1,2", with cells joined by '|'. The clipboard
        // is expected to be empty after the paste.
        if (std::string(c.name) == "clipboard in capitals") {
            EXPECT_EQ(RowText(GridOf(*viewer), 1), "1|2");
            EXPECT_EQ(TestUi().ClipboardText(), "");
        }
    }
}

// A path given to MakeForm wins over argv[1], which names other.csv. Passing false builds a form
// that loads nothing, although the arguments still name a file.
TEST(ViewerStart, ArgumentStandsInForTheCommandLine) {
    const std::string path = WriteTestFile("given.csv", "a,b\r\n1,2\r\n");
    WriteTestFile("other.csv", "a,b\r\n");
    std::string program = "colvane";
    std::string other = TestFolder() + "other.csv";
    char* argv[] = {program.data(), other.data()};
    TApplication application;
    application.SetProcessArguments(2, argv);
    std::unique_ptr<TCSVMainForm> viewer(MakeForm<TCSVMainForm>(nullptr, path));
    EXPECT_EQ(viewer->CurrentFile, path);
    std::unique_ptr<TCSVMainForm> empty(MakeForm<TCSVMainForm>(nullptr, false));
    EXPECT_EQ(empty->CurrentFile, "");
    EXPECT_EQ(empty->Table, nullptr);
}

TEST(ViewerStart, CreationFillsCaptionRolesAndDefaultGrids) {
    auto viewer = MakeViewer();
    // The role combo colours are the role colour at luminance 190. X2 shares X's colour, and
    // ColourBy uses luminance 90.
    EXPECT_EQ(viewer->Caption(), "Colvane: v2.0.0.0");
    EXPECT_EQ(viewer->Hint(), "CSVForm");
    EXPECT_TRUE(viewer->KeyPreview());
    EXPECT_EQ(viewer->ComboBoxX->Color(), ColourWithLuminance(0x00FF00, 190));
    EXPECT_EQ(viewer->ComboBoxX2->Color(), viewer->ComboBoxX->Color());
    EXPECT_EQ(viewer->ComboBoxY->Color(), ColourWithLuminance(0xFFFF00, 190));
    EXPECT_EQ(viewer->ComboBoxFilterMultiXY->Color(), ColourWithLuminance(0x00FFFF, 190));
    EXPECT_EQ(viewer->ComboBoxColourBy->Color(), ColourWithLuminance(0x008080, 90));

    const char* pages[] = {
        "CSV DATA",    "XY PLOT",       "LINE PLOT",        "MAP",          "Text",
        "Workspace",   "Compositing",   "Block Shredding",  "Stats",        "Distinct Values",
        "TEM Profile", "LAS Plots",     "Formula Settings", "Output Tools", "TESTING",
        "Update",      "Multi XY Plot", "Options",          "Ranges",       "3D",
        "Histogram",   "Dates"};
    // ASSERT stops the test here, so the loop below never asks for a page past the real count.
    ASSERT_EQ(viewer->PageControl1->PageCount(), 22);
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(viewer->PageControl1->Pages(i)->Caption(), pages[i]);
    EXPECT_EQ(viewer->PageControl1->ActivePage(), viewer->TabSheetCSVData);

    const TStringGrid& fromTo = *viewer->StringGridFromTo->Grid();
    // The From/To grid has 42 rows: one fixed title row and 41 pairs.
    EXPECT_EQ(fromTo.RowCount(), 42);  // the title row and 41 pairs
    EXPECT_EQ(RowText(fromTo, 0), "From String|To String");
    EXPECT_EQ(fromTo.FixedRows(), 1);
    const TStringGrid& blocks = *viewer->StringGridBlockMap->Grid();
    EXPECT_EQ(blocks.RowCount(), 6);
    EXPECT_EQ(RowText(blocks, 0), "Block String|To Col String 1|To Col String 2|To Col String 3");
    // Empty trailing cells still appear as empty fields between the separators.
    EXPECT_EQ(RowText(blocks, 1), "MEM:|Read||");
    // Two rows share a block string on purpose; both stay.
    EXPECT_EQ(RowText(blocks, 4), "Tx1:|Tx1||");
    EXPECT_EQ(RowText(blocks, 5), "Tx1:|Tx2||");

    // The operator list in comma form, with the first entry "=" selected in the second combo.
    EXPECT_EQ(viewer->ComboBoxUPDOperator1->Items()->CommaText(), "=,!=,>,>=,<,<=");
    EXPECT_EQ(viewer->ComboBoxUPDOperator2->ItemIndex(), 0);
}

// Two forms load files with 2 and 3 columns. Each keeping its own count and path shows that no
// table state is shared between forms.
TEST(ViewerStart, ViewersKeepTheirOwnTables) {
    const std::string a = WriteTestFile("a.csv", "p,q\r\n1,2\r\n");
    const std::string b = WriteTestFile("b.csv", "r,s,t\r\n1,2,3\r\n4,5,6\r\n");
    auto first = MakeViewer();
    auto second = MakeViewer();
    first->LoadFile(a, false);
    second->LoadFile(b, false);
    EXPECT_EQ(GridOf(*first).ColCount(), 2);
    EXPECT_EQ(GridOf(*second).ColCount(), 3);
    EXPECT_EQ(first->Table->filePath, a);
    EXPECT_EQ(second->Table->filePath, b);
}

// GammaCal is read at creation, with each line ending in CRLF. The registry is then changed behind
// the form's back, and after Close it holds the form's text again, so Close writes the text the
// form holds. Close also frees the table and hides the form.
TEST(ViewerStart, CloseReleasesTheTableAndKeepsTheFormulaText) {
    RegWriteString("GammaCal", "HoleSize=90\r\nDeadTime=2E-05", TCSVMainForm::kSection);
    const std::string a = WriteTestFile("a.csv", "p,q\r\n1,2\r\n");
    auto viewer = MakeViewer();
    const std::string calibration = viewer->GetGammaCalibration();
    EXPECT_NE(calibration.find("DeadTime=2E-05\r\n"), std::string::npos);
    EXPECT_NE(calibration.find("HoleSize=90\r\n"), std::string::npos);
    viewer->LoadFile(a, false);
    viewer->Show();
    RegWriteString("GammaCal", "changed elsewhere", TCSVMainForm::kSection);
    viewer->Close();
    EXPECT_EQ(viewer->Table, nullptr);
    EXPECT_FALSE(viewer->Visible());
    EXPECT_EQ(RegReadString("GammaCal", TCSVMainForm::kSection), calibration);
}

// Three files are dropped, and only a.csv loads, as its 2 columns show.
TEST(ViewerStart, DropLoadsTheFirstFileOnly) {
    const std::string a = WriteTestFile("a.csv", "p,q\r\n1,2\r\n");
    const std::string b = WriteTestFile("b.csv", "r,s,t\r\n");
    const std::string c = WriteTestFile("c.csv", "u\r\n");
    auto viewer = MakeViewer();
    viewer->DropFiles({a, b, c});
    EXPECT_EQ(viewer->CurrentFile, a);
    EXPECT_EQ(GridOf(*viewer).ColCount(), 2);
}

TEST(ViewerStart, StartShowsTheFileWithItsLabelRowInTheRoleColour) {
    const std::string path =
        WriteTestFile("survey.csv", "Easting,Northing,Value\r\n1,2,3\r\n4,5,6\r\n");
    std::string program = "colvane";
    std::string file = path;
    char* argv[] = {program.data(), file.data()};
    TApplication application;
    application.SetProcessArguments(2, argv);
    // StartTableViewer reads argv[1] and makes the form the application's main form.
    TCSVMainForm* viewer = StartTableViewer();
    EXPECT_EQ(application.MainForm(), viewer);
    EXPECT_TRUE(viewer->Showing());
    EXPECT_EQ(viewer->ComboBoxX->ItemIndex(), 0);
    viewer->PageControl1->SetActivePage(viewer->TabSheetCSVData);
    // Pending paint events run so that grab() captures a drawn grid.
    QApplication::processEvents();
    const QImage picture = viewer->StringGrid->Widget()->grab().toImage();
    TStringGrid& grid = GridOf(*viewer);
    const TRect cell = grid.CellRect(0, 0);
    // More than 4 pixels are needed so the probe at Right-2 stays inside the cell and clear of
    // text that starts 2 pixels in.
    ASSERT_GT(cell.Width(), 4);
    // A pixel in the label cell clear of its text (text starts 2 pixels in).
    const QColor probe = picture.pixelColor(cell.Right - 2, cell.Bottom - 2);
    // The colour's low byte is compared with red, the next with green, and the third with blue.
    // For example, 0x00FF00 gives red 0, green 255 and blue 0.
    const TColor x = viewer->ColourX;
    EXPECT_EQ(probe.red(), static_cast<int>(x & 0xFF));
    EXPECT_EQ(probe.green(), static_cast<int>((x >> 8) & 0xFF));
    EXPECT_EQ(probe.blue(), static_cast<int>((x >> 16) & 0xFF));
}
