/*
 * Runs the main window's grid commands through their menu handlers on small test grids: picture
 * and grid saves, Difference, Ternary, Shift Grid Origin, Trim, Clip, Split, Separate and Make
 * Grid. It then checks the files written, the file list, the selection, the panels and the message
 * panel. Dialogs are answered by the scripted test UI, so each test queues its Expect or Allow
 * answers before calling a handler and checks them with VerifyAndReset afterwards. WriteTinyErs
 * builds ER Mapper rasters from a per-cell function, so grids with their own null value can be
 * shown. Tests that need them rebuild the form with Destroy and Make, then turn on IncludeERS1
 * through its click handler so .ers files join the list.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QListWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "../grid/GridTestFiles.h"
#include "CommandsFixture.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"
#include "mainwindow/GridPanel.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TProgressBar.h"
#include "platform/graphics/TImage.h"

namespace {

// Adds nothing to CommandsTest; it only gives these tests their own suite name.
class GridCommandsTest : public CommandsTest {};

// An ER Mapper raster of the tiny grids' shape and place (cell centres 1000..1090 east,
// 2070 down to 2000 north) holding value(column, row from the north); NaN cells are written
// as its own null, -99999, as survey grids write theirs.
void WriteTinyErs(const std::string& base, float (*value)(int column, int row)) {
    // The registration point 995,2075 is the outer corner of the first cell, so with 10-unit cells
    // the centre of column 9 is 995 + 95 = 1090 east and the centre of row 7 is 2075 - 75 = 2000
    // north.
    WriteTestFile("data/" + base + ".ers",
                  "DatasetHeader Begin\n\tDataSetType\t= ERStorage\n\tByteOrder\t= LSBFirst\n"
                  "\tRasterInfo Begin\n\t\tCellType\t= IEEE4ByteReal\n"
                  "\t\tNullCellValue\t= -99999.0\n\t\tCellInfo Begin\n"
                  "\t\t\tXdimension\t= 10\n\t\t\tYdimension\t= 10\n\t\tCellInfo End\n"
                  "\t\tNrOfLines\t= 8\n\t\tNrOfCellsPerLine\t= 10\n"
                  "\t\tRegistrationCoord Begin\n\t\t\tEastings\t= 995\n"
                  "\t\t\tNorthings\t= 2075\n\t\tRegistrationCoord End\n"
                  "\tRasterInfo End\nDatasetHeader End\n");
    // Cells are appended as the raw bytes of each float, row 0 (the northern row) first and west
    // to east within a row: 80 cells, 320 bytes.
    std::string cells;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 10; ++column) {
            float v = value(column, row);
            // The value function marks a null with NaN; it is written as the header's
            // NullCellValue so the reader has to recognise the file's own null rather than NaN.
            if (std::isnan(v))
                v = -99999.0f;
            cells.append(reinterpret_cast<const char*>(&v), sizeof v);
        }
    // The cell data goes in a file named with the bare base, beside the .ers header that describes
    // it.
    WriteTestFile("data/" + base, cells);
}

// Marks an expected null; tests compare it with std::isnan because NaN never equals itself.
constexpr float kNull = std::numeric_limits<float>::quiet_NaN();

// k.ers: fractions, with nulls inside and outside the square below.
float KValue(int column, int row) {
    // One null, at column 1 row 6, lies inside the west square; the other two lie outside it, so
    // Clip and Clip Inside each keep one null of their own.
    if ((column == 1 && row == 6) || (column == 2 && row == 1) || (column == 7 && row == 5))
        return kNull;
    // Every valid value is a distinct fraction, for example column 3 row 4 gives 43.5, so any cell
    // that is moved, rounded or taken from the wrong place shows up; the range runs from 0.5 to
    // 79.5.
    return 0.5f + column + 10.0f * row;
}

// Columns 0-2 of rows 5-7 (northings 2020 down to 2000).
bool InWestSquare(int column, int row) {
    // Row r has its centre at northing 2070 - 10r, so rows 5 to 7 are the three southern rows.
    return column <= 2 && row >= 5;
}
// Tests below rely on two of its entries: Split by attribute index 0 names its output after "N1"
// (k_N1.grd), and Make Grid by attribute index 1 writes 12 into the cells inside.
const Square kWestSquare{996, 1996, 28, "N1", 12};

TEST_F(GridCommandsTest, SavesAreNamedAfterEachGrid) {
    ShowGrids({"a.grd", "b.grd"});
    form->SaveHistogram1Click(nullptr);
    form->SaveHistogramImage1Click(nullptr);
    form->SaveGridsasXYZ1Click(nullptr);
    for (const char* base : {"a", "b"}) {
        const std::string grid = Data() + base + ".grd";
        EXPECT_TRUE(FileExists(grid + "_histogram..xyz")) << base;
        EXPECT_TRUE(FileExists(grid + "_histogram.bmp")) << base;
        EXPECT_TRUE(FileExists(grid + ".xyz")) << base;
    }
    // The XYZ header names the columns East, North and the grid's base name, and ends in a
    // carriage return.
    EXPECT_EQ(ReadTestFile(Data() + "a.grd.xyz").substr(0, 13), "East,North,a\r");

    // A cancelled chooser writes no picture.
    AnswerChooser(false);
    // The chooser's answer is queued before Save1Click, so this click sees a cancel.
    form->Save1Click(nullptr);
    EXPECT_FALSE(FileExists(Data() + "a_L.bmp"));

    // Colour and grey, each equalised or not.
    struct Case {
        bool grey, equalised;
        const char* suffix;
    };
    // _L and _H select plain or equalised colouring, and _grey is added for the grey scale; each
    // case has to produce both grids' pictures.
    for (const Case& c : {Case{false, false, "_L.bmp"}, Case{false, true, "_H.bmp"},
                          Case{true, false, "_L_grey.bmp"}, Case{true, true, "_H_grey.bmp"}}) {
        SCOPED_TRACE(c.suffix);
        form->CheckBoxGreyScale->SetChecked(c.grey);
        form->CheckBoxHistogram->SetChecked(c.equalised);
        AnswerChooser(true);
        form->Save1Click(nullptr);
        for (const char* base : {"a", "b"}) {
            const std::string picture = Data() + base + c.suffix;
            EXPECT_TRUE(FileExists(picture)) << picture;
            // Each picture also gets a world file, whose name is the picture's name with "w"
            // added.
            EXPECT_TRUE(FileExists(picture + "w")) << picture;  // ".bmpw"
        }
        // A single status line lists every picture saved by the click, comma-separated and in list
        // order.
        EXPECT_EQ(StatusText(TTarvexForm::kPanelMessage),
                  "Saved " + Data() + "a" + c.suffix + ", " + Data() + "b" + c.suffix);
    }
    // The first colour save also writes .hdr and .tab companions beside the picture.
    EXPECT_TRUE(FileExists(Data() + "a_L.hdr"));
    EXPECT_TRUE(FileExists(Data() + "a_L.tab"));
}

// Two grids of one folder and base name each keep their own pictures; before, both were
// named a_L.bmp and the second replaced the first. A grid alone keeps <base>_L.bmp.
TEST_F(GridCommandsTest, PicturesOfGridsOfOneBaseNameAreNamedApart) {
    // Writes a.ers beside a.grd, so two grids share the base name "a"; the form is rebuilt so the
    // list reads the folder again with .ers files included.
    WriteTinyErs("a", KValue);
    Destroy();
    Make();
    form->IncludeERS1->SetChecked(true);
    form->IncludeERS1Click(form->IncludeERS1);
    ShowGrids({"a.grd", "a.ers", "b.grd"});
    AnswerChooser(true);
    form->Save1Click(nullptr);
    // Only grids that share a base carry their extension in the name (a_grd_L, a_ers_L); b.grd
    // keeps plain b_L.
    for (const char* base : {"a_grd_L", "a_ers_L", "b_L"})
        for (const char* ext : {".bmp", ".bmpw", ".hdr", ".tab"})
            EXPECT_TRUE(FileExists(Data() + base + ext)) << base << ext;
    EXPECT_FALSE(FileExists(Data() + "a_L.bmp"));
    // The .tab file has to point to its picture under the new name, not under a_L.bmp.
    EXPECT_NE(ReadTestFile(Data() + "a_ers_L.tab").find("File \"a_ers_L.bmp\""), std::string::npos);
}

// With the dialog's remembered name cleared, the typed answer has no extension, and the save still
// writes copy.grd and adds it to the list.
TEST_F(GridCommandsTest, SaveGridAsksRefusesReportsAndReadsTheListAgain) {
    ShowGrids({"a.grd"});
    form->SaveDialogGrid.fileName.clear();
    TestUi().Expect(UiKind::SaveFile, "Save Grid File", UiAnswer::Text(Data() + "copy"));
    form->MenuSaveGridClick(nullptr);
    EXPECT_TRUE(FileExists(Data() + "copy.grd"));
    EXPECT_GE(IndexOf("copy.grd"), 0);

    // Declined overwrite and the own file: the grid's own messages, nothing more.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(Data() + "copy.grd"));
    TestUi().Expect(UiKind::MessageBox, "Overwrite File: ", UiAnswer::Button(MsgResult::No));
    TestUi().Expect(UiKind::Message, "Nothing Done!");
    ShowGrids({"a.grd"});
    form->MenuSaveGridClick(nullptr);
    TestUi().VerifyAndReset();
    ShowGrids({"a.grd"});
    // Saving onto the file the shown grid came from is refused before any question is asked.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(Data() + "a.grd"));
    TestUi().Expect(UiKind::Message, "Can't overwrite original grid file!");
    form->MenuSaveGridClick(nullptr);
    TestUi().VerifyAndReset();

    // A write that fails is said once.
    ShowGrids({"a.grd"});
    // A path through a folder that does not exist makes the write fail; VerifyAndReset checks that
    // exactly one error box appeared.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(Data() + "no/such/folder/x.grd"));
    TestUi().Expect(UiKind::MessageBox, "Can't perform one of the following file operations");
    form->MenuSaveGridClick(nullptr);
    TestUi().VerifyAndReset();

    // Cancelled: the list still shows what appeared meanwhile.
    ShowGrids({"a.grd"});
    // new.grd is written outside the command; after the cancelled save the list holds it, while
    // the grids shown stay as they were.
    WriteTinyGrid(Data() + "new.grd");
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Refuse());
    form->MenuSaveGridClick(nullptr);
    EXPECT_GE(IndexOf("new.grd"), 0);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"a.grd"}));
}

TEST_F(GridCommandsTest, DifferenceSavesAMinusBAndShowsItBesideItsSources) {
    // n.grd: the tiny grid with its null one cell further east.
    GrdFixture other;
    // A 10 x 8 grid of ones, with its only null one column east of the tiny grid's null, so the
    // difference must be null wherever either source is.
    other.cellsPerLine = 10;
    other.NoLines = 8;
    for (int i = 0; i < 80; ++i)
        other.cells.push_back(1.0f);
    other.cells[kNullColumn + 1 + kNullRow * 10] = GridDataDB::NoCellValue;
    WriteGrd("data/n.grd", other);
    // A grid of another shape; the list is updated so the new files can be shown.
    WriteTinyGrid(Data() + "wide.grd", true);
    Make();
    form->FileListBox1->Update();

    // Another shape: the engine's message, no dialog, nothing saved.
    ShowGrids({"a.grd", "wide.grd"});
    // Shapes that differ stop the command with the engine's message, before any save dialog.
    TestUi().Expect(UiKind::Message, "Grids are NOT equal dimension!");
    form->MenuDifferenceClick(nullptr);
    TestUi().VerifyAndReset();

    ShowGrids({"a.grd", "n.grd"});
    TestUi().Expect(UiKind::SaveFile, "Save Grid File", UiAnswer::Text(Data() + "diff.grd"));
    form->MenuDifferenceClick(nullptr);
    const std::unique_ptr<GridDataDB> diff = ReadGridFile(Data() + "diff.grd");
    ASSERT_TRUE(diff->CellsLoaded);
    const std::unique_ptr<GridDataDB> a = ReadGridFile(Data() + "a.grd");
    // Every cell must be a - 1 (a minus n's 1.0) except the two null cells, for example a value of
    // 7 gives 6.
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 10; ++column) {
            const bool null =
                row == kNullRow && (column == kNullColumn || column == kNullColumn + 1);
            if (null)
                EXPECT_FALSE(diff->IsValidCell(diff->Value(column, row))) << column << "," << row;
            else
                EXPECT_FLOAT_EQ(diff->Value(column, row), a->Value(column, row) - 1.0f);
        }
    // The saved difference joins the selection and the display, in list order between its sources.
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"a.grd", "diff.grd", "n.grd"}));
    EXPECT_EQ(ShownNames(), SelectedNames());
    // a.grd is read again from its file.
    EXPECT_FLOAT_EQ(GridOf("a.grd")->Value(5, 5), a->Value(5, 5));

    // Cancelled: A still goes and is read again, both sources stay selected.
    ShowGrids({"a.grd", "b.grd"});
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Refuse());
    form->MenuDifferenceClick(nullptr);
    EXPECT_FLOAT_EQ(GridOf("a.grd")->Value(5, 5), a->Value(5, 5));
    EXPECT_EQ(SelectedNames(),
              (std::vector<std::string>{"a.grd", "b.grd", "diff.grd"}));  // the last save's name
}

// A grid read from .ers and its own Save Grid copy differ only in how their files store
// cells, yet their difference was refused as of another shape.
TEST_F(GridCommandsTest, DifferenceOfAnErsGridAndItsOwnSaveIsZeroWhereBothHaveValues) {
    // Saves k.ers as k_copy.grd and subtracts the copy from its source; the two have to count as
    // the same shape.
    WriteTinyErs("k", KValue);
    Destroy();
    Make();
    form->IncludeERS1->SetChecked(true);
    form->IncludeERS1Click(form->IncludeERS1);
    ShowGrids({"k.ers"});
    TestUi().Expect(UiKind::SaveFile, "Save Grid File", UiAnswer::Text(Data() + "k_copy.grd"));
    form->MenuSaveGridClick(nullptr);
    ShowGrids({"k.ers", "k_copy.grd"});
    TestUi().Expect(UiKind::SaveFile, "Save Grid File", UiAnswer::Text(Data() + "zero.grd"));
    form->MenuDifferenceClick(nullptr);
    TestUi().VerifyAndReset();
    const std::unique_ptr<GridDataDB> zero = ReadGridFile(Data() + "zero.grd");
    ASSERT_TRUE(zero->CellsLoaded);
    // Every cell valid in both must be exactly 0; the three null cells of KValue stay null.
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 10; ++column) {
            const float v = zero->Value(column, row);
            if (std::isnan(KValue(column, row)))
                EXPECT_FALSE(zero->IsValidCell(v)) << column << "," << row;
            else
                EXPECT_EQ(v, 0.0f) << column << "," << row;
        }
}

// Each Ternary click adds one item, so the first new item sits at the old count.
TEST_F(GridCommandsTest, TernaryAddsAPictureItemThatDisplaysWithoutAGrid) {
    ShowGrids({"a.grd", "b.grd", "c.grd"});
    const int items = form->FileListBox1->Count();
    form->MenuTernaryClick(nullptr);
    form->MenuTernaryClick(nullptr);
    ASSERT_EQ(form->FileListBox1->Count(), items + 2);
    const int ternary = items;
    EXPECT_EQ(form->FileListBox1->Items()->Strings(ternary), "[TERNARY]");
    GridPanel* panel = form->GetItemPanel(ternary);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Picture(), nullptr);
    EXPECT_EQ(panel->Grid(), nullptr);
    // The grids' shape (small grids are drawn enlarged).
    EXPECT_GT(panel->Picture()->Picture.Width(), 0);
    // The picture keeps the grids' 10 x 8 proportion, so width * 8 equals height * 10, for example
    // 50 x 40 when drawn five times larger.
    EXPECT_EQ(panel->Picture()->Picture.Width() * 8, panel->Picture()->Picture.Height() * 10);
    EXPECT_EQ(panel->Picture()->Hint, "RGB TERNARY IMAGE");
    // A second, empty picture beside it, as a grid's panel holds its marker.
    EXPECT_EQ(panel->ControlCount(), 2);
    ASSERT_NE(panel->MarkerView(), nullptr);
    EXPECT_TRUE(panel->MarkerView()->Image()->Picture.Empty());
    // The picture's rows stepped the bar: it stands empty again afterwards.
    EXPECT_EQ(form->ProgressBar1->Position(), form->ProgressBar1->Min());

    // Displayed with an options change: the grids are drawn, the picture gets none.
    form->FileListBox1->SetSelected(ternary, true);
    draws = 0;
    form->CheckBoxInverseColour->SetChecked(true);
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(form->GetItemPanel(ternary)->Grid(), nullptr);
    EXPECT_TRUE(form->GetItemPanel(ternary)->Visible());

    // Fewer than three grids: an empty picture.
    ShowGrids({"a.grd", "b.grd"});
    form->MenuTernaryClick(nullptr);
    GridPanel* empty = form->GetItemPanel(form->FileListBox1->Count() - 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Picture()->Picture.Width(), 0);
}

// The moved copy's Y origin goes from 2000 to 2025 with X unchanged, while the grid on screen
// keeps its own origin.
TEST_F(GridCommandsTest, ShiftWritesTheFileMovedAndLeavesTheDisplayAsItWas) {
    ShowGrids({"a.grd", "b.grd"});
    form->ShiftGridOrigin1Click(nullptr);
    EXPECT_EQ(StatusText(TTarvexForm::kPanelMessage), "Output Completed");
    const std::string moved = Data() + "a.grd_ORI_MOVED.grd";
    EXPECT_DOUBLE_EQ(ReadGridFile(moved)->Header.YOrigin, 2025.0);
    EXPECT_DOUBLE_EQ(ReadGridFile(moved)->Header.XOrigin, 1000.0);
    EXPECT_DOUBLE_EQ(GridOf("a.grd")->Header.YOrigin, 2000.0);

    // Again: the same shift, after the question; Cancel skips only that grid.
    std::remove((Data() + "b.grd_ORI_MOVED.grd").c_str());
    TestUi().Expect(UiKind::MessageBox, "Output file Exists!", UiAnswer::Button(MsgResult::Cancel));
    std::remove(moved.c_str());
    WriteTestFile("data/a.grd_ORI_MOVED.grd", "old");
    form->ShiftGridOrigin1Click(nullptr);
    EXPECT_EQ(ReadTestFile(moved), "old");
    EXPECT_DOUBLE_EQ(ReadGridFile(Data() + "b.grd_ORI_MOVED.grd")->Header.YOrigin, 2025.0);
    // Both outputs exist now, so there are two questions, and Ok rewrites the files.
    TestUi().Expect(UiKind::MessageBox, "Output file Exists!", UiAnswer::Button(MsgResult::Ok));
    TestUi().Expect(UiKind::MessageBox, "Output file Exists!", UiAnswer::Button(MsgResult::Ok));
    form->ShiftGridOrigin1Click(nullptr);
    EXPECT_DOUBLE_EQ(ReadGridFile(moved)->Header.YOrigin, 2025.0);
    TestUi().VerifyAndReset();

    // Under IP Auto Load the window closes.
    form->CheckBoxIPAutoLoad->SetChecked(true);
    form->Show();
    TestUi().Allow(UiKind::MessageBox, "Output file Exists!", UiAnswer::Button(MsgResult::Ok));
    form->ShiftGridOrigin1Click(nullptr);
    EXPECT_TRUE(form->Closing);
}

// An output whose name is longer than any in the list widens the right-hand panel at once,
// so the new name shows whole instead of cut at the list's edge.
TEST_F(GridCommandsTest, AWrittenNameLongerThanAnyWidensTheList) {
    // The output name is longer than any name in the list.
    const std::string name = "Magnetics_TMI_block7_2026.grd";
    std::filesystem::copy_file(Data() + "a.grd", Data() + name);
    ShowGrids({name});
    form->ShiftGridOrigin1Click(nullptr);
    const std::string written = name + "_ORI_MOVED.grd";
    ASSERT_GE(IndexOf(written), 0);
    const QFontMetrics metrics(form->FileListBox1->List()->font());
    // The panel has to be at least the name's pixel width in the list's font plus kFileNameMargin.
    EXPECT_GE(
        form->PanelRight->Width(),
        metrics.horizontalAdvance(QString::fromStdString(written)) + TTarvexForm::kFileNameMargin);
}

// A folder where an output file would go makes its write fail: after the error box the
// message panel says no "... Completed", while the other grid's output is written. Declining
// every overwrite writes nothing, and nothing is announced either.
TEST_F(GridCommandsTest, CompletedOnlyWhenEveryOutputWasWritten) {
    // These settings fix the output names: a trim margin of 2 gives _LRTrim_2, and with auto clip
    // names off, Clip writes <base>_CLIP.grd using the square table as its overlay.
    ShowGrids({"a.grd", "b.grd"});
    form->EditTrimMargin->SetText("2");
    form->OverlayFileName = WriteSquaresTable(TestFolder() + "square.tab", {kWestSquare});
    form->UseAutoClipNames1->SetChecked(false);
    // Each command names the output whose path is blocked, the other grid's output that must still
    // be written, its completion text and its overwrite question.
    const struct {
        const char* what;
        std::function<void()> run;
        const char* blocked;
        const char* written;
        const char* completed;
        const char* question;
    } commands[] = {
        {"Shift Grid Origin", [&] { form->ShiftGridOrigin1Click(nullptr); }, "b.grd_ORI_MOVED.grd",
         "a.grd_ORI_MOVED.grd", "Output Completed", "Output file Exists!"},
        {"Trim", [&] { form->MenuTrimLeftRightCells1Click(nullptr); }, "a_LRTrim_2.grd",
         "b_LRTrim_2.grd", "Output Completed", "Output file Exists!"},
        {"Clip", [&] { form->Clip1Click(form->Clip1); }, "a_CLIP.grd", "b_CLIP.grd",
         "Clip Completed", "Output Clipped file Exists!"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        // A folder at the output's path makes that one write fail; the assert also proves the path
        // was free beforehand.
        ASSERT_TRUE(std::filesystem::create_directory(Data() + c.blocked));
        // The completion text is set beforehand, so the empty panel afterwards shows that the
        // command cleared it itself.
        form->SetStatusMessage(c.completed);
        // Exactly one error box, with any text, must appear for the failed write.
        TestUi().Expect(UiKind::MessageBox, "", UiAnswer::Button(MsgResult::Ok));
        c.run();
        TestUi().VerifyAndReset();
        EXPECT_EQ(StatusText(TTarvexForm::kPanelMessage), "");
        EXPECT_TRUE(ReadGridFile(Data() + c.written)->CellsLoaded);
        std::filesystem::remove(Data() + c.blocked);
        // With the folder gone and the other output left from the first run, each existing file
        // asks first; answering Ok to every question writes all the outputs and announces
        // completion.
        TestUi().Allow(UiKind::MessageBox, c.question, UiAnswer::Button(MsgResult::Ok));
        c.run();
        TestUi().VerifyAndReset();
        EXPECT_EQ(StatusText(TTarvexForm::kPanelMessage), c.completed);
        // Cancelling every overwrite writes nothing, so nothing is announced.
        TestUi().Allow(UiKind::MessageBox, c.question, UiAnswer::Button(MsgResult::Cancel));
        c.run();
        TestUi().VerifyAndReset();
        EXPECT_EQ(StatusText(TTarvexForm::kPanelMessage), "");
    }
}

// "Output Completed" stood on after a later command that announces nothing, as if that one
// had completed; chosen from the menus, each command starts with the panel empty.
TEST_F(GridCommandsTest, TheMessagePanelSpeaksForTheLastCommandOnly) {
    // Each of these commands ends without announcing anything, either through its own early exit
    // or through the queued refusal.
    ShowGrids({"a.grd", "b.grd"});
    const struct {
        const char* what;
        TMenuItem* item;
        std::function<void()> answers;
    } silent[] = {
        {"Save Grids as XYZ", form->SaveGridsAsXYZ1, [] {}},
        {"Separate Grid By Grid Values", form->SeparateGridByGridValues1,
         [] { TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Refuse()); }},
        {"Clip without an overlay", form->Clip1,
         [] { TestUi().Expect(UiKind::Message, "ERR 01"); }},
        {"Make Station Files without an overlay", form->MakeStationFiles1,
         [] { TestUi().Expect(UiKind::Message, "ERR 02"); }},
        {"Difference, save cancelled", form->Difference1,
         [] { TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Refuse()); }},
    };
    for (const auto& c : silent) {
        SCOPED_TRACE(c.what);
        // Shift runs first so the panel says "Output Completed"; from the second loop onward its
        // outputs exist and the overwrite questions are answered Ok.
        TestUi().Allow(UiKind::MessageBox, "Output file Exists!", UiAnswer::Button(MsgResult::Ok));
        form->ShiftGridOrigin1->Click();
        TestUi().VerifyAndReset();
        ASSERT_EQ(StatusText(TTarvexForm::kPanelMessage), "Output Completed");
        // The silent command's own dialog answers are queued before its menu item is clicked.
        c.answers();
        c.item->Click();
        TestUi().VerifyAndReset();
        EXPECT_EQ(StatusText(TTarvexForm::kPanelMessage), "");
    }
}

// Trim nulls nullFrom columns at each edge of the written file; the grid on screen keeps its
// values.
TEST_F(GridCommandsTest, TrimNullsTheMarginsOfTheFileNotOfTheDisplay) {
    ShowGrids({"a.grd"});
    struct Case {
        const char* typed;
        // With 6, the margins are columns below 6 and columns from 4 up, so every cell of the file
        // is null.
        int nullFrom;  // columns [0, nullFrom) and [10 - nullFrom, 10) null; -1: no file
    };
    for (const Case& c :
         {Case{"3", 3}, Case{"6", 6}, Case{"", -1}, Case{"abc", -1}, Case{"-2", -1}}) {
        SCOPED_TRACE(c.typed);
        form->EditTrimMargin->SetText(c.typed);
        form->MenuTrimLeftRightCells1Click(nullptr);
        const std::string out = Data() + "a_LRTrim_" + c.typed + ".grd";
        if (c.nullFrom < 0) {
            EXPECT_FALSE(FileExists(out));
            continue;
        }
        EXPECT_EQ(StatusText(TTarvexForm::kPanelMessage), "Output Completed");
        const std::unique_ptr<GridDataDB> trimmed = ReadGridFile(out);
        ASSERT_TRUE(trimmed->CellsLoaded);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 10; ++column) {
                // The tiny grid's own null cell stays null inside the kept columns.
                const bool margin = column < c.nullFrom || column >= 10 - c.nullFrom;
                const bool wasNull = column == kNullColumn && row == kNullRow;
                EXPECT_EQ(trimmed->IsValidCell(trimmed->Value(column, row)), !margin && !wasNull)
                    << column << "," << row;
            }
    }
    // Column 0 of the displayed grid is still valid after every trim.
    EXPECT_TRUE(GridOf("a.grd")->IsValidCell(GridOf("a.grd")->Value(0, 0)));
}

// Every .grd written from a grid with its own null value keeps those cells null: read back,
// each output has the nulls, values and extent the command gives.
TEST_F(GridCommandsTest, GrdWritesFromAnErsGridKeepItsNulls) {
    // z.ers is all zero, so Difference k - z must give k back; classes.ers is 13 everywhere, so
    // Separate writes a single class file, k_00013.grd, holding every cell.
    WriteTinyErs("k", KValue);
    WriteTinyErs("z", [](int, int) { return 0.0f; });
    WriteTinyErs("classes", [](int, int) { return 13.0f; });
    struct Case {
        const char* command;
        std::vector<std::string> shown;
        std::function<void()> run;
        const char* written;
        std::function<float(int, int)> expected;  // NaN: null
        double northShift;
    };
    // Expected values per cell: same is all of k, and inside keeps k only in the west square, NaN
    // meaning null.
    const auto same = [](int c, int r) { return KValue(c, r); };
    const auto inside = [](int c, int r) { return InWestSquare(c, r) ? KValue(c, r) : kNull; };
    // Each case names the grids to show, the command with its queued answers, the file it writes,
    // the expected cell values and how far north the output moves (25 for Shift Grid Origin).
    const Case cases[] = {
        {"Save Grid...",
         {"k.ers"},
         [&] {
             TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(Data() + "saved.grd"));
             form->MenuSaveGridClick(nullptr);
         },
         "saved.grd",
         same,
         0},
        {"Clip", {"k.ers"}, [&] { form->Clip1Click(form->Clip1); }, "k_CLIP.grd", inside, 0},
        {"Clip Inside",
         {"k.ers"},
         [&] { form->Clip1Click(form->ClipInside1); },
         "k_CLIP.grd",
         [](int c, int r) { return InWestSquare(c, r) ? kNull : KValue(c, r); },
         0},
        {"Shift Grid Origin",
         {"k.ers"},
         [&] { form->ShiftGridOrigin1Click(nullptr); },
         "k.ers_ORI_MOVED.grd",
         same,
         25},
        {"Trim",
         {"k.ers"},
         [&] { form->MenuTrimLeftRightCells1Click(nullptr); },
         "k_LRTrim_2.grd",
         [](int c, int r) { return c < 2 || c > 7 ? kNull : KValue(c, r); },
         0},
        {"Difference",
         {"k.ers", "z.ers"},
         [&] {
             TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(Data() + "diff.grd"));
             form->MenuDifferenceClick(nullptr);
         },
         "diff.grd",
         same,
         0},
        {"Split",
         {"k.ers"},
         [&] {
             TestUi().Expect(UiKind::InputQuery, "Attribute Index", UiAnswer::Text("0"));
             form->SplitGridbyPolyAtrhibuteindex1Click(nullptr);
         },
         "k_N1.grd",
         inside,
         0},
        {"Separate",
         {"k.ers"},
         [&] {
             TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Files({Data() + "classes.ers"}));
             form->SeparateGridByGridValues1Click(nullptr);
         },
         "k_00013.grd",
         same,
         0},
        {"Make Grid",
         {"k.ers"},
         [&] {
             TestUi().Expect(UiKind::InputQuery, "Attribute Index", UiAnswer::Text("1"));
             TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(Data() + "made.grd"));
             form->GridByPolyattribute1Click(nullptr);
         },
         "made.grd",
         [](int c, int r) { return InWestSquare(c, r) ? 12.0f : kNull; },
         0},
    };
    const std::unique_ptr<GridDataDB> source = ReadGridFile(Data() + "k.ers");
    ASSERT_TRUE(source->CellsLoaded);
    // The form is rebuilt with the same settings for each case, and the old output is removed so
    // the read-back can only be this run's file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Destroy();
        Make();
        form->IncludeERS1->SetChecked(true);
        form->IncludeERS1Click(form->IncludeERS1);
        form->UseAutoClipNames1->SetChecked(false);
        form->OverlayFileName = WriteSquaresTable(TestFolder() + "square.tab", {kWestSquare});
        form->EditTrimMargin->SetText("2");
        std::remove((Data() + c.written).c_str());
        ShowGrids(c.shown);
        c.run();
        TestUi().VerifyAndReset();

        const std::unique_ptr<GridDataDB> back = ReadGridFile(Data() + c.written);
        ASSERT_TRUE(back->CellsLoaded);
        // East extents always match the source, and north extents match after the shift, so Clip
        // and the other commands keep the full 10 x 8 frame and only null cells.
        EXPECT_DOUBLE_EQ(back->ImageExtent.MinEast, source->ImageExtent.MinEast);
        EXPECT_DOUBLE_EQ(back->ImageExtent.MaxEast, source->ImageExtent.MaxEast);
        EXPECT_DOUBLE_EQ(back->ImageExtent.MinNorth, source->ImageExtent.MinNorth + c.northShift);
        EXPECT_DOUBLE_EQ(back->ImageExtent.MaxNorth, source->ImageExtent.MaxNorth + c.northShift);
        // These track the smallest and largest expected valid value, for example 0.5 and 79.5 for
        // same, or 12 and 12 for Make Grid.
        float lowest = UnsetMin<>;
        float highest = UnsetMax<>;
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 10; ++column) {
                const float want = c.expected(column, row);
                const float got = back->Value(column, row);
                if (std::isnan(want)) {
                    EXPECT_FALSE(back->IsValidCell(got)) << column << "," << row << ": " << got;
                    continue;
                }
                EXPECT_EQ(got, want) << column << "," << row;
                lowest = std::min(lowest, want);
                highest = std::max(highest, want);
            }
        // The header's range, which the picture is coloured over, is that of the values.
        EXPECT_EQ(back->Header.ReadMinVal, lowest);
        EXPECT_EQ(back->Header.ReadMaxVal, highest);
    }

    // Read back and written again, a grid keeps every byte.
    const std::unique_ptr<GridDataDB> saved = ReadGridFile(Data() + "saved.grd");
    // Writing the read-back saved.grd again has to reproduce the file byte for byte.
    ASSERT_TRUE(saved->SaveGrid(Data() + "again.grd", false, true));
    EXPECT_EQ(ReadTestFile(Data() + "again.grd"), ReadTestFile(Data() + "saved.grd"));
}

// Outputs written into the folder shown join the list at once; the list keeps what it
// selected and the panels it holds, so a clipped grid stays on screen.
TEST_F(GridCommandsTest, FilesWrittenIntoTheFolderJoinTheList) {
    // Ternary adds a list item with a picture and no file, and that item has to survive every
    // reload of the list.
    ShowGrids({"a.grd"});
    form->OverlayFileName = WriteSquaresTable(TestFolder() + "square.tab", {kWestSquare});
    form->UseAutoClipNames1->SetChecked(false);
    form->EditTrimMargin->SetText("2");
    form->MenuTernaryClick(nullptr);  // an item of no file, with a picture
    struct Case {
        const char* command;
        std::function<void()> run;
        const char* written;
    };
    const Case cases[] = {
        {"Clip", [&] { form->Clip1Click(form->Clip1); }, "a_CLIP.grd"},
        {"Shift Grid Origin", [&] { form->ShiftGridOrigin1Click(nullptr); }, "a.grd_ORI_MOVED.grd"},
        {"Trim", [&] { form->MenuTrimLeftRightCells1Click(nullptr); }, "a_LRTrim_2.grd"},
        {"Split",
         [&] {
             TestUi().Expect(UiKind::InputQuery, "Attribute Index", UiAnswer::Text("0"));
             form->SplitGridbyPolyAtrhibuteindex1Click(nullptr);
         },
         "a_N1.grd"},
        {"Separate",
         [&] {
             TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Files({Data() + "b.grd"}));
             form->SeparateGridByGridValues1Click(nullptr);
         },
         "a_00013.grd"},
        {"Make Grid",
         [&] {
             TestUi().Expect(UiKind::InputQuery, "Attribute Index", UiAnswer::Text("1"));
             TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(Data() + "made.grd"));
             form->GridByPolyattribute1Click(nullptr);
         },
         "made.grd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The a.grd panel is taken before each command, so the check after it shows the list
        // reload kept the same panel object.
        const GridPanel* panel = form->GetItemPanel(IndexOf("a.grd"));
        ASSERT_NE(panel, nullptr);
        ASSERT_LT(IndexOf(c.written), 0);
        c.run();
        TestUi().VerifyAndReset();
        EXPECT_GE(IndexOf(c.written), 0);
        // After each output joins the list, the selection, the panel, the current item and the
        // ternary item must all be unchanged.
        EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"a.grd"}));
        EXPECT_EQ(form->GetItemPanel(IndexOf("a.grd")), panel);
        EXPECT_EQ(form->FileListBox1->ItemIndex(), IndexOf("a.grd"));
        EXPECT_GE(IndexOf("[TERNARY]"), 0);
        if (std::string(c.command) == "Clip") {  // the clipped grid stays on screen
            // Clip also clips the grid on screen; column 5 row 2 lies outside columns 0 to 2 of
            // rows 5 to 7, so it has to read as null after the reload.
            EXPECT_FALSE(GridOf("a.grd")->IsValidCell(GridOf("a.grd")->Value(5, 2)));
        }
    }

    // Open of a file the list has not seen: it joins the grids shown.
    const GridPanel* panel = form->GetItemPanel(IndexOf("a.grd"));
    // later.grd is written after the last reload, so the list has not seen it; opening it adds it
    // to the grids shown and keeps a.grd's panel.
    WriteTinyGrid(Data() + "later.grd");
    form->OpenGridFile(Data() + "later.grd");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"a.grd", "later.grd"}));
    EXPECT_EQ(form->GetItemPanel(IndexOf("a.grd")), panel);
}

}  // namespace
