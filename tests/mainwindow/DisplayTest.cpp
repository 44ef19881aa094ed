#include <QListWidget>
#include <QProgressBar>
#include <algorithm>
#include <functional>
#include <utility>

#include "../grid/GridTestFiles.h"
#include "../mapinfo/ConBytes.h"
#include "MainWindowFixture.h"
#include "ScriptedUi.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"
#include "mainwindow/GridPanel.h"
#include "mapinfo/POLYGON.h"
#include "platform/chart/TChart.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TComboBox.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TProgressBar.h"
#include "platform/forms/TStatusBar.h"

namespace {

class DisplayTest : public MainWindowTest {
  protected:
    // a, b and c displayed side by side.
    void ShowThree() {
        Make();
        form->CheckBoxOneColumn->SetChecked(false);
        form->OpenGridFile(Data() + "a.grd");
        SelectOnly({"a.grd", "b.grd", "c.grd"});
        form->FileListBox1Click(form->FileListBox1);
        ASSERT_EQ(ShownNames(), (std::vector<std::string>{"a.grd", "b.grd", "c.grd"}));
        draws = 0;
    }
    GridDataDB* GridOf(const std::string& name) {
        GridPanel* panel = form->GetItemPanel(form->FileListBox1->Items()->IndexOf(name));
        return panel ? panel->Grid() : nullptr;
    }
};

TEST_F(DisplayTest, ResizesReadNothingAndOptionsDrawEachGridOnce) {
    ShowThree();
    form->Show();
    form->SetBounds(0, 0, 1000, 700);
    form->SetBounds(0, 0, 1100, 760);
    EXPECT_EQ(draws, 0);
    // Placed in a 2 x 2 layout over the new size.
    const auto shown = form->DisplayedGrids();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].panel->Width(), form->Panel1->ClientWidth() / 2);
    EXPECT_EQ(shown[2].panel->Top(), form->Panel1->ClientHeight() / 2);

    std::vector<bool> inverted;
    form->OnGridDrawn = [&](GridDataDB& grid) { inverted.push_back(grid.InvertColour); };
    form->CheckBoxInverseColour->SetChecked(true);
    EXPECT_EQ(inverted, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(form->ApplyOptions);

    // The list's double click equalises every grid afresh, for that display only.
    std::vector<bool> forced;
    form->OnGridDrawn = [&](GridDataDB& grid) { forced.push_back(grid.ForceEqualise); };
    form->FileListBox1DblClick(form->FileListBox1);
    EXPECT_EQ(forced, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(form->ForceEqualise);

    // Layout boxes only place again.
    forced.clear();
    form->CheckBoxOneRow->SetChecked(true);
    form->CheckBoxOneColumn->SetChecked(true);
    EXPECT_FALSE(form->CheckBoxOneRow->Checked());
    EXPECT_TRUE(forced.empty());
    const auto column = form->DisplayedGrids();
    EXPECT_EQ(column[0].panel->Left(), column[2].panel->Left());
}

// A resize changes only how much of a zoomed picture is shown: its scale stays, and so does
// the point at the panel's centre. A picture fitted to its panel is fitted again.
TEST_F(DisplayTest, AResizeKeepsTheZoomAndTheCentreOfTheView) {
    Make();
    form->OpenGridFile(Data() + "a.grd");
    SelectOnly({"a.grd"});
    form->FileListBox1Click(form->FileListBox1);
    form->Show();
    form->SetBounds(0, 0, 1000, 700);
    GridPanel* panel = form->DisplayedGrids().at(0).panel;
    const TImage& image = *GridOf("a.grd")->Image;
    form->ZoomIn1Click(nullptr);
    form->ZoomIn1Click(nullptr);
    const int width = image.Width;
    const int height = image.Height;
    const double centreX = panel->Width() / 2.0 - image.Left;
    const double centreY = panel->Height() / 2.0 - image.Top;
    for (const auto& [formWidth, formHeight] : {std::pair{1200, 820}, std::pair{900, 640}}) {
        form->SetBounds(0, 0, formWidth, formHeight);
        EXPECT_EQ(image.Width, width);
        EXPECT_EQ(image.Height, height);
        EXPECT_NEAR(panel->Width() / 2.0 - image.Left, centreX, 1.0);
        EXPECT_NEAR(panel->Height() / 2.0 - image.Top, centreY, 1.0);
    }
    // A drag resizes a pixel at a time; each step's move rounded to nothing slid the view.
    for (int step = 1; step <= 60; ++step)
        form->SetBounds(0, 0, 900 + step, 640 + step);
    EXPECT_NEAR(panel->Width() / 2.0 - image.Left, centreX, 1.0);
    EXPECT_NEAR(panel->Height() / 2.0 - image.Top, centreY, 1.0);
    form->ZoomExtents1Click(nullptr);
    form->SetBounds(0, 0, 1100, 760);
    EXPECT_EQ(image.Left, 0);
    EXPECT_EQ(image.Top, 0);
    EXPECT_TRUE(image.Width == panel->Width() || image.Height == panel->Height())
        << "fitted to the resized panel";
}

TEST_F(DisplayTest, SetLimitsGivesEveryGridTheAxisRangeAndKeepsTheHistogramRange) {
    ShowThree();
    const float histMin = form->HistMin;
    const float histMax = form->HistMax;
    EXPECT_LT(histMin, histMax);
    // As the box's own click leaves it: the histogram keeps the axis the user set.
    form->CheckBoxUseSetLimits->OnClick = nullptr;
    form->CheckBoxUseSetLimits->SetChecked(true);
    form->Chart1->Chart()->Tag = 1;
    TChartAxis& axis = form->Chart1->Chart()->BottomAxis;
    axis.SetMinMax(5, 20);
    form->ApplyOptions = true;
    form->ShowSelectedGrids(true);
    EXPECT_EQ(draws, 3);
    for (const char* name : {"a.grd", "b.grd", "c.grd"}) {
        EXPECT_TRUE(GridOf(name)->SetLimits);
        EXPECT_EQ(GridOf(name)->DispMinVal, 5.0f);
        EXPECT_EQ(GridOf(name)->DispMaxVal, 20.0f);
    }
    EXPECT_EQ(form->HistMin, histMin);
    EXPECT_EQ(form->HistMax, histMax);
    // An empty range leaves each grid the range it had.
    axis.SetMinMax(7, 7);
    form->ApplyOptions = true;
    form->ShowSelectedGrids(false);
    EXPECT_EQ(GridOf("b.grd")->DispMinVal, 5.0f);
    EXPECT_EQ(GridOf("b.grd")->DispMaxVal, 20.0f);
}

TEST_F(DisplayTest, ColourFilesAreOfferedByNameAndReachEveryGrid) {
    ShowThree();
    ASSERT_EQ(form->ComboBoxLUT->Items()->Count(), 1);
    EXPECT_EQ(form->ComboBoxLUT->Items()->Strings(0), "Warm");
    EXPECT_EQ(form->ComboBoxLUT->ItemIndex(), -1);
    EXPECT_EQ(form->ComboBoxLUT->Text(), "Colour Look-up Table");
    EXPECT_EQ(form->GetSelectedLut(), "");
    form->ComboBoxLUT->SetItemIndex(0);
    form->ComboBoxLUTChange(form->ComboBoxLUT);
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(GridOf("c.grd")->LutFile, TestFolder() + "program/lut/Warm.lut");
}

TEST_F(DisplayTest, DisabledDisplayAndDeselectedGridsKeepWhatTheyHold) {
    ShowThree();
    GridDataDB* b = GridOf("b.grd");
    SelectOnly({"a.grd"});
    form->FileListBox1Click(form->FileListBox1);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"a.grd"}));
    // b keeps its hidden panel and grid, and shows again without a read.
    SelectOnly({"a.grd", "b.grd"});
    form->FileListBox1Click(form->FileListBox1);
    EXPECT_EQ(GridOf("b.grd"), b);
    EXPECT_EQ(draws, 0);
    form->DisableDisplay1->Click();
    SelectOnly({"c.grd"});
    form->FileListBox1Click(form->FileListBox1);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"a.grd", "b.grd"}));
    form->DisableDisplay1->Click();
    form->FileListBox1Click(form->FileListBox1);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"c.grd"}));
}

TEST_F(DisplayTest, AnUnreadableFileStillGetsItsPanel) {
    WriteTestFile("data/broken.grd", "not a grid");
    Make();
    TestUi().Allow(UiKind::MessageBox, "broken.grd");
    form->OpenGridFile(Data() + "broken.grd");
    // Its panel shows, empty: no grid, so no picture that could pass for the file.
    GridPanel* panel = form->GetItemPanel(form->FileListBox1->Items()->IndexOf("broken.grd"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(panel->Grid(), nullptr);
}

// A grid shown once and then deleted, or made unreadable, leaves no old picture behind: the
// display says which file it could not read, and a deleted file leaves the list.
TEST_F(DisplayTest, AGridThatIsGoneSaysSoAndKeepsNoOldPicture) {
    ShowThree();
    ASSERT_EQ(std::remove((Data() + "b.grd").c_str()), 0);
    // Behind the message, too, only the two grids that are still there show.
    int picturesBehindMessage = -1;
    UiAnswer answer;
    answer.whileShown = [&] {
        picturesBehindMessage = 0;
        for (int i = 0; i < form->Panel1->ControlCount(); ++i)
            if (const auto* panel = dynamic_cast<const GridPanel*>(form->Panel1->Controls(i)))
                picturesBehindMessage += panel->Visible() && panel->Grid() ? 1 : 0;
    };
    TestUi().Expect(UiKind::MessageBox,
                    "Cannot read the grid " + Data() + "b.grd: the file no longer exists.", answer);
    form->FileListBox1Click(form->FileListBox1);
    TestUi().VerifyAndReset();
    EXPECT_EQ(picturesBehindMessage, 2);
    EXPECT_EQ(form->FileListBox1->Items()->IndexOf("b.grd"), -1);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"a.grd", "c.grd"}));

    WriteTestFile("data/c.grd", "not a grid");
    TestUi().Expect(UiKind::MessageBox, "c.grd");
    form->ReloadSelectedGrids();
    TestUi().VerifyAndReset();
    EXPECT_EQ(GridOf("c.grd"), nullptr);
    ASSERT_NE(GridOf("a.grd"), nullptr);
    EXPECT_TRUE(GridOf("a.grd")->CellsLoaded);
}

// The path panel went on naming a deleted file after the file had left the list, whether the
// list or the file's picture had put it there. A panel naming a file still listed keeps it.
TEST_F(DisplayTest, APathPanelNamingAFileThatLeftTheListIsCleared) {
    const auto pathText = [&] {
        return form->StatusBar1->Panels()->Items(TTarvexForm::kPanelPath)->Text();
    };
    const auto hoverItem = [&](const std::string& name) {
        QListWidget* list = form->FileListBox1->List();
        const QRect row =
            list->visualItemRect(list->item(form->FileListBox1->Items()->IndexOf(name)));
        const QPoint at = list->viewport()->mapTo(list, row.center());
        form->FileListBox1MouseMove(form->FileListBox1, TShiftState(), at.x(), at.y());
    };
    const auto hoverPicture = [&](const std::string& name) {
        form->ImageMouseMove(GridOf(name)->Image.get(), TShiftState(), 1, 1);
    };
    const struct {
        const char* how;
        std::function<void(const std::string&)> hover;
    } ways[] = {{"list item", hoverItem}, {"picture", hoverPicture}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        WriteTinyGrid(Data() + "b.grd");
        WriteTinyGrid(Data() + "c.grd");
        ShowThree();
        form->Show();
        way.hover("a.grd");
        const std::string named = pathText();
        ASSERT_NE(named.find("a.grd"), std::string::npos);
        ASSERT_EQ(std::remove((Data() + "c.grd").c_str()), 0);
        TestUi().Expect(UiKind::MessageBox, "c.grd: the file no longer exists.");
        form->FileListBox1Click(form->FileListBox1);
        TestUi().VerifyAndReset();
        EXPECT_EQ(pathText(), named);

        way.hover("b.grd");
        ASSERT_NE(pathText().find("b.grd"), std::string::npos);
        ASSERT_EQ(std::remove((Data() + "b.grd").c_str()), 0);
        TestUi().Expect(UiKind::MessageBox, "b.grd: the file no longer exists.");
        form->FileListBox1Click(form->FileListBox1);
        TestUi().VerifyAndReset();
        EXPECT_EQ(pathText(), "");
        Destroy();
    }
}

TEST_F(DisplayTest, TheProgressBarRunsWhileAGridDrawsAndStandsEmptyAfter) {
    // Tall enough for the bar to step (the tiny grids' eight rows take no step).
    GrdFixture tall;
    tall.cellsPerLine = 4;
    tall.NoLines = 40;
    tall.cells.assign(160, 1.0f);
    tall.cells[0] = 2.0f;
    tall.ReadMaxVal = 2.0f;
    WriteGrd("data/tall.grd", tall);
    WriteGrd("data/tall2.grd", tall);
    Make();
    std::vector<int> drawn;
    form->OnGridDrawn = [&](GridDataDB&) { drawn.push_back(form->ProgressBar1->Position()); };
    form->OpenGridFile(Data() + "tall.grd");
    SelectOnly({"tall.grd", "tall2.grd"});
    form->FileListBox1Click(form->FileListBox1);
    ASSERT_EQ(drawn.size(), 2u);
    for (int position : drawn)
        EXPECT_GT(position, form->ProgressBar1->Min());
    EXPECT_EQ(form->ProgressBar1->Position(), form->ProgressBar1->Min());
    EXPECT_EQ(form->ProgressBar1->Bar()->value(), 0);
}

TEST_F(DisplayTest, AfterFreeingNoItemHoldsAPanel) {
    ShowThree();
    form->FreeGridPanels();
    EXPECT_EQ(form->Panel1->ControlCount(), 0);
    for (int i = 0; i < form->FileListBox1->Count(); ++i)
        EXPECT_EQ(form->GetItemPanel(i), nullptr);
    // A closed window displays nothing more.
    form->FileListBox1Click(form->FileListBox1);
    EXPECT_EQ(form->Panel1->ControlCount(), 0);
}

TEST_F(DisplayTest, OverlaysDrawInTheirOrderTheLastOnTop) {
    // The same outline in two colours: the tenement of the checked zone, then the overlay
    // table over it.
    const Square outline{1015, 2015, 50, "North", 1};
    constexpr int kTenementPen = 0xFE01FD;
    constexpr int kOverlayPen = 0x01FEFD;
    const std::string tenement =
        WriteSquaresTable(TestFolder() + "tenement.tab", {outline}, kTenementPen);
    const std::string overlay =
        WriteSquaresTable(TestFolder() + "blocks.tab", {outline}, kOverlayPen);
    Make();
    form->TenementFiles[1] = tenement;
    form->OpenGridFile(Data() + "a.grd");
    TImage& image = *GridOf("a.grd")->Image;
    const TColor tenementColour = 0xFD01FE;
    const TColor overlayColour = 0xFDFE01;
    EXPECT_GT(CountColour(image, tenementColour), 0);
    EXPECT_FALSE(form->LoadInColvane1->Enabled());
    // Without the tenement switch the tenement is not drawn.
    form->ShowTenement1->Click();
    form->ApplyOptions = true;
    form->ShowSelectedGrids(false);
    EXPECT_EQ(CountColour(image, tenementColour), 0);
    form->ShowTenement1->Click();
    form->SetOverlayFile(overlay);
    EXPECT_EQ(CountColour(image, tenementColour), 0);
    EXPECT_GT(CountColour(image, overlayColour), 0);
    EXPECT_TRUE(form->LoadInColvane1->Enabled());
}

TEST_F(DisplayTest, DigitisedPolygonDrawsOverTheOverlayTable) {
    // The overlay table's outline, then the digitised polygon along the same edges: the
    // polygon covers the table where they meet.
    const Square outline{1015, 2015, 50, "North", 1};
    constexpr int kOverlayPen = 0x01FEFD;
    const TColor overlayColour = 0xFDFE01;
    const TColor polygonColour = 0xFD01FE;
    const std::string overlay =
        WriteSquaresTable(TestFolder() + "blocks.tab", {outline}, kOverlayPen);
    Make();
    form->OpenGridFile(Data() + "a.grd");
    form->SetOverlayFile(overlay);
    // Each display draws a fresh picture: look it up after each one.
    auto image = [&]() -> TImage& { return *GridOf("a.grd")->Image; };
    const int overlayOnly = CountColour(image(), overlayColour);
    ASSERT_GT(overlayOnly, 0);

    form->DigitisedPolygon = std::make_unique<POLYGON>();
    for (const auto& [x, y] :
         {std::pair{1015.0f, 2015.0f}, {1065.0f, 2015.0f}, {1065.0f, 2065.0f}, {1015.0f, 2065.0f}})
        form->DigitisedPolygon->AddPoint(x, y);
    form->DigitisedPolygon->Close();
    form->DigitisedPolygon->Colour = polygonColour;
    form->ApplyOptions = true;
    form->ShowSelectedGrids(false);
    EXPECT_LT(CountColour(image(), overlayColour), overlayOnly);
    EXPECT_GT(CountColour(image(), polygonColour), 0);
}

TEST_F(DisplayTest, ContourAndPointFilesDrawOverTheDigitisedPolygon) {
    // A magenta line across a.grd's picture (north 2035, picture row 16 of 32), a contour
    // along its western half and a point on its eastern half: both black, drawn after the
    // polygon, so each takes magenta pixels off the line. (Black on black, the contour and
    // the point show no order between themselves.)
    constexpr float kNorth = 2035;
    WriteTestFile("data/a.con", ConBytes(1000, 1045, kNorth, kNorth)
                                    .Record({{1000, kNorth, 0}, {1045, kNorth, 0}})
                                    .bytes());
    WriteTestFile("data/points.ipd", "x,y\nfrom\nthe\nlogger\n1070," +
                                         std::to_string(static_cast<int>(kNorth)) + "\n");
    const TColor magenta = 0xFF00FF;
    Make();
    form->OverlayIpdIfExists1->SetChecked(false);
    form->OpenGridFile(Data() + "a.grd");
    auto image = [&]() -> TImage& { return *GridOf("a.grd")->Image; };
    ASSERT_EQ(CountColour(image(), magenta), 0);
    form->DigitisedPolygon = std::make_unique<POLYGON>();
    form->DigitisedPolygon->AddPoint(1000, kNorth);
    form->DigitisedPolygon->AddPoint(1090, kNorth);
    form->DigitisedPolygon->Colour = magenta;
    form->ApplyOptions = true;
    form->ShowSelectedGrids(false);
    const int line = CountColour(image(), magenta);
    ASSERT_GT(line, 0);

    form->ButtonToggleCon->Click();
    const int withContour = CountColour(image(), magenta);
    EXPECT_LT(withContour, line);
    EXPECT_GT(withContour, 0);
    form->ButtonToggleIpd->Click();
    const int withPoint = CountColour(image(), magenta);
    EXPECT_LT(withPoint, withContour);
    // Only the point covers the eastern half.
    form->ButtonToggleCon->Click();
    EXPECT_EQ(CountColour(image(), magenta), line - (withContour - withPoint));
}

}  // namespace
