/*
 * Tests for the main window's overlay polygon commands: Clip and Clip Inside, grid from a polygon
 * attribute, split by attribute index, separation by a class grid, and the automatic clip run on
 * start-up. Each PolygonOpsTest builds a fresh form and turns automatic clip names off, so clip
 * output goes to `<base>_CLIP.grd`. Overlays are MapInfo tables of squares written into the test
 * folder. Every dialog a command will raise is queued with TestUi().Expect before the call and
 * answered from the queue. Results are checked by reading the written grids back, mostly as the
 * x/. pattern of row 2.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <regex>
#include <sstream>

#include "CommandsFixture.h"
#include "TestEnvironment.h"
#include "foundation/Registry.h"
#include "grid/GridDataDB.h"
#include "mainwindow/ClipNames.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/Application.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TProgressBar.h"
#include "platform/forms/TTimer.h"

namespace {

// The suffix is the folder's last digit and the rest of that path component, then "C.grd". For
// example, "/2013/grids/" gives "3C.grd" because a slash follows the 3, and "/a/line12b/" gives
// "2bC.grd". A folder with no digit, including the empty one, gives "_CLIP.grd".
TEST(AutoClipSuffix, TakesTheFolderTextFromItsLastDigit) {
    const struct {
        const char* folder;
        const char* suffix;
    } cases[] = {
        {"/data/area7/", "7C.grd"}, {"/survey/zonge4_tvh/", "4_tvhC.grd"},
        {"/2013/grids/", "3C.grd"}, {"/data/grids/", "_CLIP.grd"},
        {"", "_CLIP.grd"},          {"7", "7C.grd"},
        {"/a/line12b/", "2bC.grd"},
    };
    // The folder is streamed into the failure message so a failing case names its input.
    for (const auto& c : cases)
        EXPECT_EQ(AutoClipSuffix(c.folder), c.suffix) << c.folder;
}

// Squares over the tiny grids (cell centres 1000..1090 east, 2000..2070 north): "west"
// covers columns 0-2, "east" columns 7-9, "middle" columns 3-6, all from row 0 to row 2.
const Square kWest{996, 1996, 28, "N1", 12};
// With centres 10 m apart, 1066..1094 takes in the centres 1070, 1080 and 1090, which are columns
// 7-9. The text attribute (index 0) differs from kWest, and the number (index 1) is 34.
const Square kEast{1066, 1996, 28, "N2", 34};
// 1026..1064 covers columns 3-6. It shares the text "N1" with kWest, so a split on index 0 puts
// both squares in one output grid.
const Square kMiddle{1026, 1996, 38, "N1", 56};

// The columns of row 2 (northing 2020, inside every square) the grid in `path` holds
// values in.
std::string ValidColumns(const std::string& path) {
    // Only row 2 and columns 0-9 are read, which fits the 10-column tiny grids. A cell counts as
    // 'x' when IsValidCell accepts its value.
    const auto grid = ReadGridFile(path);
    std::string columns;
    for (int column = 0; column < 10; ++column)
        columns += grid->IsValidCell(grid->Value(column, 2)) ? 'x' : '.';
    return columns;
}

class PolygonOpsTest : public CommandsTest {
  protected:
    void SetUp() override {
        CommandsTest::SetUp();
        Make();
        // With this option off, every clip in these tests writes `<base>_CLIP.grd` beside its
        // source grid.
        form->UseAutoClipNames1->SetChecked(false);
    }
    void UseOverlay(const std::vector<Square>& squares) {
        // Only the file name is set here; the commands themselves open the table when they run.
        const std::string path = WriteSquaresTable(TestFolder() + "overlay.tab", squares);
        form->OverlayFileName = path;
    }
    // The bundled magnetic grid (.ers, 300 x 240 cells, its own null -99999) on screen,
    // under the bundled survey blocks as the overlay.
    void ShowBundledMagnetics() {
        const std::string samples = std::string(TARVEX_SAMPLES_DIR) + "/";
        // The .ers header, its headerless data file and all four files of the MapInfo table are
        // copied, since each set is needed to read the grid or the overlay.
        for (const char* name : {"Magnetics_TMI.ers", "Magnetics_TMI", "Survey_Blocks.tab",
                                 "Survey_Blocks.dat", "Survey_Blocks.id", "Survey_Blocks.map"})
            WriteTestFile(std::string("data/") + name, ReadTestFile(samples + name));
        form->IncludeERS1->SetChecked(true);
        // The handler is called after the check is set, as a menu click would be, so the file list
        // takes in .ers grids before ShowGrids looks for one.
        form->IncludeERS1Click(form->IncludeERS1);
        form->OverlayFileName = Data() + "Survey_Blocks.tab";
        ShowGrids({"Magnetics_TMI.ers"});
        ASSERT_NE(GridOf("Magnetics_TMI.ers"), nullptr);
    }
};

TEST_F(PolygonOpsTest, WithoutAUsableOverlayNothingRuns) {
    ShowGrids({"a.grd"});
    // Each command raises its own message text and code, and each is queued just before the call
    // that should raise it.
    TestUi().Expect(UiKind::Message, "Select a MapInfo TAB file first! - ERR 01");
    form->Clip1Click(form->Clip1);
    TestUi().Expect(UiKind::Message, "Select a MapInfo TAB file first! ERR 03");
    form->GridByPolyattribute1Click(nullptr);
    TestUi().Expect(UiKind::Message, "Select a MapInfo TAB file first! ERR 04");
    form->SplitGridbyPolyAtrhibuteindex1Click(nullptr);
    // This checks that all three messages were shown and nothing else was asked.
    TestUi().VerifyAndReset();
    // A name that points at no file gives a different message, and no clip output may appear.
    form->OverlayFileName = TestFolder() + "gone.tab";
    TestUi().Expect(UiKind::Message, "Overlay MapInfo TAB file name is invalid!");
    form->Clip1Click(form->Clip1);
    EXPECT_FALSE(FileExists(Data() + "a_CLIP.grd"));
}

TEST_F(PolygonOpsTest, ClipKeepsOrNullsTheCellsInAnyRegionAndLogs) {
    UseOverlay({kWest, kEast});
    ShowGrids({"a.grd", "b.grd"});
    form->Clip1Click(form->Clip1);
    EXPECT_EQ(StatusText(TTarvexForm::kPanelMessage), "Clip Completed");
    // With kWest and kEast, columns 3-6 lie in no region and are nulled, giving "xxx....xxx".
    EXPECT_EQ(ValidColumns(Data() + "a_CLIP.grd"), "xxx....xxx");
    EXPECT_EQ(ValidColumns(Data() + "b_CLIP.grd"), "xxx....xxx");

    // Clip Inside over freshly read grids (the window keeps the clipped ones), after the
    // overwrite question.
    Destroy();
    Make();
    form->UseAutoClipNames1->SetChecked(false);
    form->OverlayFileName = TestFolder() + "overlay.tab";
    ShowGrids({"a.grd"});
    // a_CLIP.grd is already there from the first clip, so the overwrite question comes first;
    // answering Ok lets the clip replace the file.
    TestUi().Expect(UiKind::MessageBox, "Output Clipped file Exists!",
                    UiAnswer::Button(MsgResult::Ok));
    form->Clip1Click(form->ClipInside1);
    EXPECT_EQ(ValidColumns(Data() + "a_CLIP.grd"), "...xxxx...");
    // With Cancel the clip must leave the file byte for byte as it was.
    TestUi().Expect(UiKind::MessageBox, "Output Clipped file Exists!",
                    UiAnswer::Button(MsgResult::Cancel));
    const std::string kept = ReadTestFile(Data() + "a_CLIP.grd");
    form->Clip1Click(form->Clip1);
    EXPECT_EQ(ReadTestFile(Data() + "a_CLIP.grd"), kept);

    // Four lines per clip, never truncated.
    std::istringstream log(ReadTestFile(Data() + "GridOpperation.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    // There are three clips with four lines each: a and b from the first Clip, then a from Clip
    // Inside. The cancelled clip adds none.
    ASSERT_EQ(lines.size(), 12u);  // a and b, then a
    // Each line starts with a timestamp, a comma and three spaces. It keeps a trailing carriage
    // return, because getline strips only the newline.
    const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,   .*\r$)");
    for (const std::string& line : lines)
        EXPECT_TRUE(std::regex_match(line, stamp)) << line;
    EXPECT_NE(lines[0].find("\"---- Grid Opperation LOG Opened ----\""), std::string::npos);
    EXPECT_NE(lines[1].find(",   v"), std::string::npos);
    EXPECT_NE(lines[2].find("\"Grid File:\"," + Data() + "a.grd"), std::string::npos);
    EXPECT_NE(lines[3].find("\"Cliped with overlay:\"," + TestFolder() + "overlay.tab"),
              std::string::npos);
}

// A clip changes the grid on screen only until the next display that applies the options:
// that display reads the grid again from its file, and later commands work on the file's
// cells rather than on the clipped ones.
TEST_F(PolygonOpsTest, AnOptionChangeReadsTheClippedGridAgainFromItsFile) {
    UseOverlay({kWest, kEast});
    ShowGrids({"a.grd"});
    form->Clip1Click(form->Clip1);
    // Column 5 of row 2 lies outside both squares, so it reads null on screen after the clip.
    EXPECT_FALSE(GridOf("a.grd")->IsValidCell(GridOf("a.grd")->Value(5, 2)));
    form->CheckBoxInverseColour->SetChecked(true);
    // Inverse colour triggers a display, which reads a.grd from its file again. The cell regains
    // its value because the clip wrote only to a_CLIP.grd.
    EXPECT_TRUE(GridOf("a.grd")->IsValidCell(GridOf("a.grd")->Value(5, 2)));

    TestUi().Expect(UiKind::MessageBox, "Output Clipped file Exists!",
                    UiAnswer::Button(MsgResult::Ok));
    form->Clip1Click(form->ClipInside1);
    EXPECT_EQ(ValidColumns(Data() + "a_CLIP.grd"), "...xxxx...");

    form->CheckBoxInverseColour->SetChecked(false);
    TestUi().Expect(UiKind::InputQuery, "Attribute Index", UiAnswer::Text("0"));
    // An answer of "0" splits on the text attribute. Each output holds only the columns of its
    // square, and the cells outside both squares are in neither file.
    form->SplitGridbyPolyAtrhibuteindex1Click(nullptr);
    EXPECT_EQ(ValidColumns(Data() + "a_N1.grd"), "xxx.......");
    EXPECT_EQ(ValidColumns(Data() + "a_N2.grd"), ".......xxx");

    // Without a display between them each clip still starts from the file's cells, while
    // the grid on screen holds the last clip.
    const struct {
        TMenuItem* clip;
        const char* written;
    } clips[] = {{form->Clip1, "xxx....xxx"},
                 {form->ClipInside1, "...xxxx..."},
                 {form->ClipInside1, "...xxxx..."},
                 {form->Clip1, "xxx....xxx"}};
    // Clip Inside after Clip still writes the middle columns, not an empty grid, because each clip
    // starts from the file. Columns 0 (inside kWest) and 5 (outside both squares) are checked on
    // screen against the file just written.
    for (const auto& c : clips) {
        TestUi().Expect(UiKind::MessageBox, "Output Clipped file Exists!",
                        UiAnswer::Button(MsgResult::Ok));
        form->Clip1Click(c.clip);
        EXPECT_EQ(ValidColumns(Data() + "a_CLIP.grd"), c.written);
        GridDataDB* shown = GridOf("a.grd");
        EXPECT_EQ(shown->IsValidCell(shown->Value(0, 2)), c.written[0] == 'x');
        EXPECT_EQ(shown->IsValidCell(shown->Value(5, 2)), c.written[5] == 'x');
    }
}

// The bundled magnetic grid (.ers, its own null -99999) under the bundled survey blocks:
// Clip and then Clip Inside, with no display between them, write grids that each hold the
// original file's values exactly where the other holds none.
TEST_F(PolygonOpsTest, ClipThenClipInsideOfTheBundledErsGridSplitItsCells) {
    ShowBundledMagnetics();
    const std::string output = Data() + "Magnetics_TMI_CLIP.grd";

    form->Clip1Click(form->Clip1);
    EXPECT_EQ(StatusText(TTarvexForm::kPanelMessage), "Clip Completed");
    // This copy is read before Clip Inside overwrites the same output file.
    const auto outsideNulled = ReadGridFile(output);
    TestUi().Expect(UiKind::MessageBox, "Output Clipped file Exists!",
                    UiAnswer::Button(MsgResult::Ok));
    form->Clip1Click(form->ClipInside1);
    const auto insideNulled = ReadGridFile(output);
    const auto original = ReadGridFile(Data() + "Magnetics_TMI.ers");
    ASSERT_TRUE(original->CellsLoaded && outsideNulled->CellsLoaded && insideNulled->CellsLoaded);

    const int columns = original->Header.cellsPerLine;
    const int rows = original->Header.NoLines;
    ASSERT_EQ(outsideNulled->Header.cellsPerLine, columns);
    ASSERT_EQ(insideNulled->Header.NoLines, rows);
    int inside = 0;
    int outside = 0;
    int mismatches = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float value = original->Value(column, row);
            const bool keptInside = outsideNulled->IsValidCell(outsideNulled->Value(column, row));
            const bool keptOutside = insideNulled->IsValidCell(insideNulled->Value(column, row));
            bool right = true;
            // A cell null in the original must be null in both outputs. Otherwise exactly one
            // output holds it, with the original's value.
            if (!original->IsValidCell(value))
                right = !keptInside && !keptOutside;
            else if (keptInside)
                right = !keptOutside && outsideNulled->Value(column, row) == value;
            else
                right = keptOutside && insideNulled->Value(column, row) == value;
            mismatches += right ? 0 : 1;
            inside += keptInside ? 1 : 0;
            outside += keptOutside ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(inside, 0);
    // The bundled grid has more valid cells outside the survey blocks than inside them.
    EXPECT_GT(outside, inside);

    // The grid on screen holds the last clip: its clipped cells read NULL in the readout and
    // the middle-click report, like the file's own nulls, never as the number they hold.
    const std::vector<TTarvexForm::DisplayedGrid> shown = form->DisplayedGrids();
    ASSERT_EQ(shown.size(), 1u);
    TImage* image = shown[0].image;
    ASSERT_GT(image->Width, 0);
    int nulls = 0;
    int values = 0;
    TPoint clipped{-1, -1};
    // Every third pixel in each direction is sampled to keep the sweep short. The last NULL pixel
    // found is kept for the middle-click check.
    for (int y = 0; y < image->Height; y += 3) {
        for (int x = 0; x < image->Width; x += 3) {
            form->ImageMouseMove(image, 0, x, y);
            const std::string text = StatusText(TTarvexForm::kPanelValue);
            if (text == "Val: NULL") {
                ++nulls;
                clipped = TPoint{x, y};
            } else {
                ++values;
                // Any numeric readout above -99999 shows that the file's own null value is never
                // shown as a number.
                EXPECT_GT(std::stod(text.substr(std::string("Val: ").size())), -99999.0) << text;
            }
        }
    }
    EXPECT_GT(nulls, 0);
    EXPECT_GT(values, 0);
    ASSERT_GE(clipped.x, 0);
    TestUi().Expect(UiKind::Message, "\tNULL");
    form->ImageMouseDown(image, mbMiddle, 0, clipped.x, clipped.y);
    TestUi().VerifyAndReset();
}

TEST_F(PolygonOpsTest, EveryCommandThatStepsTheProgressBarLeavesItEmpty) {
    ShowBundledMagnetics();
    // One class over the whole grid, of its shape: Separate writes one grid.
    WriteTestFile("data/classes.ers", ReadTestFile(Data() + "Magnetics_TMI.ers"));
    // 300 x 240 matches the copied header. All cells are 1.0, so Separate finds a single class.
    const std::vector<float> ones(300 * 240, 1.0f);
    // The raw floats become the data file behind the copied .ers header.
    WriteTestFile("data/classes", std::string(reinterpret_cast<const char*>(ones.data()),
                                              ones.size() * sizeof(float)));
    TProgressBar* bar = form->ProgressBar1;
    bool stepped = false;
    const struct {
        const char* what;
        std::function<void()> run;
    } commands[] = {
        {"Clip", [&] { form->Clip1Click(form->Clip1); }},
        {"Clip Inside",
         [&] {
             TestUi().Expect(UiKind::MessageBox, "Output Clipped file Exists!",
                             UiAnswer::Button(MsgResult::Ok));
             form->Clip1Click(form->ClipInside1);
         }},
        {"Separate",
         [&] {
             TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Files({Data() + "classes.ers"}));
             form->SeparateGridByGridValues1Click(nullptr);
         }},
        {"polygon statistics", [&] { form->ViewDetails1Click(nullptr); }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.what);
        command.run();
        // At least one command must have set a real range, or a bar that never moved would pass
        // the position check.
        stepped = stepped || bar->Max() > bar->Min();
        EXPECT_EQ(bar->Position(), bar->Min());
        TestUi().VerifyAndReset();
    }
    EXPECT_TRUE(stepped);
}

TEST_F(PolygonOpsTest, AutoNamesAndATableWithoutRegions) {
    UseOverlay({});
    form->UseAutoClipNames1->SetChecked(true);
    ShowGrids({"a.grd"});
    form->Clip1Click(form->Clip1);
    // An empty table is not an error: no cell is nulled, and the status says why.
    EXPECT_EQ(StatusText(TTarvexForm::kPanelMessage), "Clip Completed - overlay has no polygons");
    // With automatic names on, the suffix comes from the data folder's path, worked as in the
    // AutoClipSuffix test.
    const std::string out = Data() + "a" + AutoClipSuffix(Data());
    EXPECT_EQ(ValidColumns(out), "xxxxxxxxxx");
}

TEST_F(PolygonOpsTest, IpAutoLoadOverwritesWithoutAskingAndClosesUnlessRunUnattended) {
    UseOverlay({kWest});
    ShowGrids({"a.grd"});
    // An existing output would normally raise the overwrite question. None is queued, so a
    // question here would fail the test.
    WriteTestFile("data/a_CLIP.grd", "old");
    form->CheckBoxIPAutoLoad->SetChecked(true);
    RegWriteString("AutoRunIPCLip.IP", "TRUE", "Tarvex");
    form->Show();
    form->Clip1Click(form->Clip1);
    EXPECT_EQ(ValidColumns(Data() + "a_CLIP.grd"), "xxx.......");
    // With the registry flag "TRUE" the form stays open after the clip. Once the flag is emptied,
    // the next clip closes it.
    EXPECT_FALSE(form->Closing);
    RegWriteString("AutoRunIPCLip.IP", "", "Tarvex");
    form->Clip1Click(form->Clip1);
    EXPECT_TRUE(form->Closing);
}

TEST_F(PolygonOpsTest, MakeAndSplitUseTheFirstGridAndTheTypedIndex) {
    UseOverlay({kWest, kMiddle, kEast});
    ShowGrids({"a.grd", "b.grd"});
    // Cancel gives index 0: the "Block" texts, which are no numbers.
    TestUi().Expect(UiKind::InputQuery, "Attribute Index", UiAnswer::Refuse());
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(Data() + "blocks.grd"));
    form->GridByPolyattribute1Click(nullptr);
    TestUi().Expect(UiKind::InputQuery, "Attribute Index", UiAnswer::Text("1"));
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Text(Data() + "numbers.grd"));
    form->GridByPolyattribute1Click(nullptr);
    const auto numbers = ReadGridFile(Data() + "numbers.grd");
    ASSERT_TRUE(numbers->CellsLoaded);
    // Columns 1, 4 and 8 of row 2 lie in kWest, kMiddle and kEast, and hold their number
    // attributes 12, 56 and 34.
    EXPECT_FLOAT_EQ(numbers->Value(1, 2), 12.0f);
    EXPECT_FLOAT_EQ(numbers->Value(4, 2), 56.0f);
    EXPECT_FLOAT_EQ(numbers->Value(8, 2), 34.0f);
    EXPECT_TRUE(FileExists(Data() + "blocks.grd"));
    // The dialog cancelled: nothing made.
    TestUi().Expect(UiKind::InputQuery, "Attribute Index", UiAnswer::Text("1"));
    // With the save dialog refused, the command stops after the index prompt.
    TestUi().Expect(UiKind::SaveFile, "", UiAnswer::Refuse());
    form->GridByPolyattribute1Click(nullptr);

    ShowGrids({"a.grd", "b.grd"});
    TestUi().Expect(UiKind::InputQuery, "Attribute Index", UiAnswer::Refuse());
    form->SplitGridbyPolyAtrhibuteindex1Click(nullptr);
    // kWest and kMiddle share "N1", so that file holds columns 0-6. Only the first selected grid
    // is split; b.grd gets no output.
    EXPECT_EQ(ValidColumns(Data() + "a_N1.grd"), "xxxxxxx...");
    EXPECT_EQ(ValidColumns(Data() + "a_N2.grd"), ".......xxx");
    EXPECT_FALSE(FileExists(Data() + "b_N1.grd"));
}

TEST_F(PolygonOpsTest, SeparateSplitsEverySelectedGridByTheClasses) {
    ShowGrids({"a.grd", "b.grd"});
    TestUi().Expect(UiKind::OpenFile, "Open Grid Files", UiAnswer::Files({Data() + "c.grd"}));
    form->SeparateGridByGridValues1Click(nullptr);
    for (const char* base : {"a", "b"}) {
        // The class value 13 in c.grd names the output with a zero-padded five-digit suffix. Each
        // such output keeps exactly one valid cell of the 8 x 10.
        const std::string cls = Data() + base + "_00013.grd";
        ASSERT_TRUE(FileExists(cls)) << cls;
        const auto grid = ReadGridFile(cls);
        int valid = 0;
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 10; ++column)
                valid += grid->IsValidCell(grid->Value(column, row)) ? 1 : 0;
        EXPECT_EQ(valid, 1) << cls;
    }
    // A refused file dialog must end the command without any further dialog.
    TestUi().Expect(UiKind::OpenFile, "", UiAnswer::Refuse());
    form->SeparateGridByGridValues1Click(nullptr);
}

class AutomaticClipTest : public CommandsTest {};

TEST_F(AutomaticClipTest, ClipsOnceWhenShownThenTheTimerEndsTheProgram) {
    // The form reads these registry values when it is created, so they are written first.
    RegWriteString("AutoLoad.IP", "True", "Tarvex");
    RegWriteString("AutoRunIPCLip.IP", "true", "Tarvex");
    const std::string overlay = WriteSquaresTable(TestFolder() + "overlay.tab", {kWest});
    RegWriteString("Overlay.FileName", overlay, "Tarvex");
    // The application's main window, whose closing ends the program.
    auto application = std::make_unique<TApplication>();
    // The form is made as the application's main form, so closing it ends the program.
    form = application->CreateForm<TTarvexForm>(true);
    form->OverlayFileName = overlay;
    form->UseAutoClipNames1->SetChecked(false);
    ShowGrids({"a.grd"});
    // Shown at its final size: no resize comes, the clip runs all the same.
    form->Show();
    // Show itself does not clip; the clip waits for a posted event.
    EXPECT_FALSE(FileExists(Data() + "a_CLIP.grd"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ValidColumns(Data() + "a_CLIP.grd"), "xxx.......");
    // After the automatic clip, the timer is armed at 1000 ms to end the program.
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->Interval(), 1000);
    // A later resize lays the grids out again and never clips the clipped grids.
    ASSERT_EQ(std::remove((Data() + "a_CLIP.grd").c_str()), 0);
    form->SetBounds(0, 0, 900, 700);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(FileExists(Data() + "a_CLIP.grd"));
    // The timer tick must quit the application.
    TestUi().Expect(UiKind::Quit);
    form->Timer1Timer(form->Timer1);
    form = nullptr;  // the application's
}

}  // namespace
