#include <gtest/gtest.h>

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
#include "platform/forms/TProgressBar.h"
#include "platform/graphics/TImage.h"

namespace {

class GridCommandsTest : public CommandsTest {};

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
    EXPECT_EQ(ReadTestFile(Data() + "a.grd.xyz").substr(0, 13), "East,North,a\r");

    // A cancelled chooser writes no picture.
    AnswerChooser(false);
    form->Save1Click(nullptr);
    EXPECT_FALSE(FileExists(Data() + "a_L.bmp"));

    // Colour and grey, each equalised or not.
    struct Case {
        bool grey, equalised;
        const char* suffix;
    };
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
            EXPECT_TRUE(FileExists(picture + "w")) << picture;  // ".bmpw"
        }
    }
    EXPECT_TRUE(FileExists(Data() + "a_L.hdr"));
    EXPECT_TRUE(FileExists(Data() + "a_L.tab"));
}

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
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(Data() + "a.grd"));
    TestUi().Expect(UiKind::Message, "Can't overwrite original grid file!");
    form->MenuSaveGridClick(nullptr);
    TestUi().VerifyAndReset();

    // A write that fails is said once.
    ShowGrids({"a.grd"});
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(Data() + "no/such/folder/x.grd"));
    TestUi().Expect(UiKind::MessageBox, "Can't perform one of the following file operations");
    form->MenuSaveGridClick(nullptr);
    TestUi().VerifyAndReset();

    // Cancelled: the list still shows what appeared meanwhile.
    ShowGrids({"a.grd"});
    WriteTinyGrid(Data() + "new.grd");
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Refuse());
    form->MenuSaveGridClick(nullptr);
    EXPECT_GE(IndexOf("new.grd"), 0);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"a.grd"}));
}

TEST_F(GridCommandsTest, DifferenceSavesAMinusBAndShowsItBesideItsSources) {
    // n.grd: the tiny grid with its null one cell further east.
    GrdFixture other;
    other.cellsPerLine = 10;
    other.NoLines = 8;
    for (int i = 0; i < 80; ++i)
        other.cells.push_back(1.0f);
    other.cells[kNullColumn + 1 + kNullRow * 10] = GridDataDB::NoCellValue;
    WriteGrd("data/n.grd", other);
    WriteTinyGrid(Data() + "wide.grd", true);
    Make();
    form->FileListBox1->Update();

    // Another shape: the engine's message, no dialog, nothing saved.
    ShowGrids({"a.grd", "wide.grd"});
    TestUi().Expect(UiKind::Message, "Grids are NOT equal dimension!");
    form->MenuDifferenceClick(nullptr);
    TestUi().VerifyAndReset();

    ShowGrids({"a.grd", "n.grd"});
    TestUi().Expect(UiKind::SaveFile, "Save Grid File", UiAnswer::Text(Data() + "diff.grd"));
    form->MenuDifferenceClick(nullptr);
    const std::unique_ptr<GridDataDB> diff = ReadGridFile(Data() + "diff.grd");
    ASSERT_TRUE(diff->CellsLoaded);
    const std::unique_ptr<GridDataDB> a = ReadGridFile(Data() + "a.grd");
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 10; ++column) {
            const bool null =
                row == kNullRow && (column == kNullColumn || column == kNullColumn + 1);
            if (null)
                EXPECT_FALSE(diff->IsValidCell(diff->Value(column, row))) << column << "," << row;
            else
                EXPECT_FLOAT_EQ(diff->Value(column, row), a->Value(column, row) - 1.0f);
        }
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

TEST_F(GridCommandsTest, TrimNullsTheMarginsOfTheFileNotOfTheDisplay) {
    ShowGrids({"a.grd"});
    struct Case {
        const char* typed;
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
                const bool margin = column < c.nullFrom || column >= 10 - c.nullFrom;
                const bool wasNull = column == kNullColumn && row == kNullRow;
                EXPECT_EQ(trimmed->IsValidCell(trimmed->Value(column, row)), !margin && !wasNull)
                    << column << "," << row;
            }
    }
    EXPECT_TRUE(GridOf("a.grd")->IsValidCell(GridOf("a.grd")->Value(0, 0)));
}

}  // namespace
