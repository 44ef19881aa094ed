#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "../grid/GridTestFiles.h"
#include "CommandsFixture.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"
#include "grid/VECTOR.h"
#include "mainwindow/GridPanel.h"
#include "mainwindow/MultiProfileForm.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/core/FileSystem.h"
#include "platform/forms/TChartView.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TScrollBox.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/TImage.h"

namespace {

class ProfilesTest : public CommandsTest {
  protected:
    void ShowAndDraw(const std::vector<std::string>& names) {
        Make();
        form->SetBounds(0, 0, 1000, 700);
        form->Show();
        ShowGrids(names);
        form->DrawProfile1->SetChecked(true);
        form->MenuDrawProfileClick(form->DrawProfile1);
        ASSERT_NE(form->ProfileWindow, nullptr);
    }
    TImage* ImageOf(const std::string& name) {
        return form->GetPanelImage(form->GetItemPanel(IndexOf(name)));
    }
    // Drags across the middle row of the named grid's picture.
    void DragAcross(const std::string& name) {
        TImage* image = ImageOf(name);
        form->ImageMouseDown(image, mbLeft, {}, 1, image->Height / 2);
        form->ImageMouseUp(image, mbLeft, {}, image->Width - 2, image->Height / 2);
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (TChartView* view : form->ProfileWindow->Charts())
            titles.push_back(view->Chart()->Title.Caption);
        return titles;
    }
};

TEST_F(ProfilesTest, EveryGridGetsAnEqualChartTitledByItsItem) {
    ShowAndDraw({"a.grd", "b.grd", "c.grd"});
    EXPECT_EQ(form->ProfileWindow->Caption(), "Multi Grid Profile");
    EXPECT_EQ(form->ProfileWindow->FormStyle(), fsStayOnTop);
    DragAcross("b.grd");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"a.grd", "b.grd", "c.grd"}));
    const auto& charts = form->ProfileWindow->Charts();
    const int height = form->ProfileWindow->Panel1->Height() / 3;
    for (std::size_t i = 0; i < charts.size(); ++i) {
        EXPECT_EQ(charts[i]->Height(), height);
        EXPECT_EQ(charts[i]->Top(), static_cast<int>(i) * height);
        TChartSeries* series = charts[i]->Chart()->Series(0);
        ASSERT_GT(series->Count(), 5);
        EXPECT_DOUBLE_EQ(series->XValue(0), 0.0);  // distance along the line
    }
    // Resized: still equal.
    form->ProfileWindow->SetBounds(0, 0, 800, 600);
    for (TChartView* chart : charts)
        EXPECT_EQ(chart->Height(), form->ProfileWindow->Panel1->Height() / 3);

    // A release outside the picture changes nothing.
    const TChartView* first = charts.front();
    TImage* image = ImageOf("a.grd");
    form->ImageMouseDown(image, mbLeft, {}, 1, 1);
    form->ImageMouseUp(image, mbLeft, {}, image->Width + 10, 1);
    EXPECT_EQ(form->ProfileWindow->Charts().front(), first);
}

// The window kept the chart of a grid after its file was deleted; the charts follow the
// grids on screen, and a clipped grid's chart shows the values it holds now.
TEST_F(ProfilesTest, ChartsFollowTheGridsOnScreen) {
    ShowAndDraw({"a.grd", "b.grd", "c.grd"});
    DragAcross("b.grd");
    ASSERT_EQ(Titles(), (std::vector<std::string>{"a.grd", "b.grd", "c.grd"}));

    ASSERT_EQ(std::remove((Data() + "c.grd").c_str()), 0);
    TestUi().Expect(UiKind::MessageBox, "c.grd: the file no longer exists.");
    form->FileListBox1Click(form->FileListBox1);
    TestUi().VerifyAndReset();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"a.grd", "b.grd"}));

    SelectOnly({"a.grd"});
    form->FileListBox1Click(form->FileListBox1);
    ASSERT_EQ(Titles(), (std::vector<std::string>{"a.grd"}));
    const auto samples = [&] {
        return form->ProfileWindow->Charts().at(0)->Chart()->Series(0)->Count();
    };
    const int before = samples();
    // Clip keeps only the columns under the square: the samples over the others go.
    form->UseAutoClipNames1->SetChecked(false);
    form->OverlayFileName =
        WriteSquaresTable(TestFolder() + "overlay.tab", {{996, 1996, 28, "W", 1}});
    form->Clip1Click(form->Clip1);
    ASSERT_EQ(Titles(), (std::vector<std::string>{"a.grd"}));
    EXPECT_LT(samples(), before);
}

// Black pixels of a picture in rows top..bottom.
int Black(const QImage& picture, int top, int bottom) {
    int black = 0;
    for (int y = std::max(top, 0); y <= std::min(bottom, picture.height() - 1); ++y)
        for (int x = 0; x < picture.width(); ++x)
            black += FromQRgb(picture.pixel(x, y)) == clBlack ? 1 : 0;
    return black;
}

// Black pixels of the grid's picture in the rows of `north` (give or take a row of rounding).
int BlackAlong(const GridDataDB& grid, double north) {
    const GridRanges& extent = grid.ImageExtent;
    const QImage picture = grid.PictureWithOverlays();
    const int row = static_cast<int>((extent.MaxNorth - north) /
                                     (extent.MaxNorth - extent.MinNorth) * picture.height());
    return Black(picture, row - 1, row + 1);
}

// Guards pictures that showed no line after the first drag and the line before after the
// next (the picture was drawn before the profile was made), while the charts showed the new.
TEST_F(ProfilesTest, EveryPictureShowsTheLineItsChartShows) {
    ShowAndDraw({"a.grd", "b.grd"});
    for (const char* name : {"a.grd", "b.grd"})
        ASSERT_EQ(Black(GridOf(name)->CleanImage->Picture.Bitmap.Image(), 0, 1 << 20), 0)
            << "no black cell";
    double before = 0;
    for (const double share : {0.25, 0.7}) {
        SCOPED_TRACE(share);
        TImage* image = ImageOf("a.grd");
        const int y = static_cast<int>(image->Height * share);
        form->ImageMouseDown(image, mbLeft, {}, 1, y);
        form->ImageMouseUp(image, mbLeft, {}, image->Width - 2, y);
        const double north = form->ProfileLine->Y[0];
        ASSERT_EQ(form->ProfileWindow->Charts().size(), 2u);
        for (const char* name : {"a.grd", "b.grd"}) {
            SCOPED_TRACE(name);
            const GridDataDB& grid = *GridOf(name);
            ASSERT_TRUE(grid.Profile);
            EXPECT_DOUBLE_EQ(grid.Profile->Y[0], north);
            EXPECT_DOUBLE_EQ(grid.Profile->Y[1], north);
            EXPECT_GT(BlackAlong(grid, north), grid.Image->Picture.Width() / 2);
            if (before != 0)
                EXPECT_EQ(BlackAlong(grid, before), 0);
        }
        before = north;
    }
}

// Guards overlays that a display with the profile window open wiped off (it drew the line
// on the clean picture), and a line that a display reading the grids again left off.
TEST_F(ProfilesTest, TheLineIsDrawnOverTheOverlays) {
    ShowAndDraw({"a.grd", "b.grd"});
    DragAcross("a.grd");
    const double north = form->ProfileLine->Y[0];
    const int lineOnly = BlackAlong(*GridOf("b.grd"), north);
    ASSERT_GT(lineOnly, 0);
    // Outlined in this colour, the square's sides cross the line.
    constexpr int kPen = 0x01FEFD;
    const TColor outline = 0xFDFE01;
    form->SetOverlayFile(
        WriteSquaresTable(TestFolder() + "square.tab", {{1005, 2000, 50, "S", 1}}, kPen));
    for (const char* step : {"overlay loaded", "window resized", "grid chosen again"}) {
        SCOPED_TRACE(step);
        for (const char* name : {"a.grd", "b.grd"}) {
            SCOPED_TRACE(name);
            EXPECT_GT(CountColour(*ImageOf(name), outline), 0);
            EXPECT_EQ(BlackAlong(*GridOf(name), north), lineOnly);
        }
        if (std::string(step) == "overlay loaded") {
            form->SetBounds(0, 0, 900, 650);
        } else {
            SelectOnly({"b.grd"});
            form->FileListBox1Click(form->FileListBox1);
            SelectOnly({"a.grd", "b.grd"});
            form->FileListBox1Click(form->FileListBox1);
        }
    }
}

TEST_F(ProfilesTest, ChartsThatNoLongerFitScrollInsteadOfShrinking) {
    ShowAndDraw({"a.grd", "b.grd", "c.grd"});
    TMultiProfileForm& window = *form->ProfileWindow;
    constexpr int kLeast = TMultiProfileForm::kMinChartHeight;
    // Three charts at their least are taller than this window.
    window.SetBounds(0, 0, 600, 2 * kLeast);
    DragAcross("b.grd");
    QApplication::processEvents();
    const auto& charts = window.Charts();
    ASSERT_EQ(charts.size(), 3u);
    TScrollBox& box = *window.ScrollBox1;
    EXPECT_TRUE(box.VertScrollBarVisible());
    EXPECT_EQ(box.RangeHeight(), 3 * kLeast);
    for (std::size_t i = 0; i < charts.size(); ++i) {
        EXPECT_EQ(charts[i]->Height(), kLeast);
        EXPECT_EQ(charts[i]->Top(), static_cast<int>(i) * kLeast);
        EXPECT_EQ(charts[i]->Width(), box.ClientWidth());
    }
    // The last chart can be brought into view.
    box.SetVertPosition(box.RangeHeight() - box.ClientHeight());
    EXPECT_EQ(box.VertPosition(), kLeast);

    // Room for all of them again: no scrolling, the window's height shared.
    window.SetBounds(0, 0, 600, 4 * kLeast);
    QApplication::processEvents();
    EXPECT_FALSE(box.VertScrollBarVisible());
    for (TChartView* chart : charts) {
        EXPECT_EQ(chart->Height(), box.ClientHeight() / 3);
        EXPECT_EQ(chart->Width(), 600);
    }
}

TEST_F(ProfilesTest, SamplesAreACellApartAndNullCellsAreLeftOut) {
    // 25 m cells, all null but the first row.
    GrdFixture grid;
    grid.cellsPerLine = 10;
    grid.NoLines = 4;
    grid.xCellSize = grid.yCellSize = 25;
    for (int i = 0; i < 40; ++i)
        grid.cells.push_back(i < 10 ? 5.0f : GridDataDB::NoCellValue);
    WriteGrd("data/d.grd", grid);
    ShowAndDraw({"d.grd"});
    form->ProfileLine = std::make_unique<VECTOR>();
    form->ProfileLine->Set(1000, 2000, 1100, 2000);
    form->UpdateProfiles();
    TChartSeries* series = form->ProfileWindow->Charts().at(0)->Chart()->Series(0);
    ASSERT_EQ(series->Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(series->XValue(i), 25.0 * i);
    form->ProfileLine->Set(1000, 2050, 1100, 2050);
    form->UpdateProfiles();
    EXPECT_EQ(form->ProfileWindow->Charts().at(0)->Chart()->Series(0)->Count(), 0);
}

// Guards a chart that joined the samples on either side of a run of null cells with a
// straight line, as if readings stood over the gap.
TEST_F(ProfilesTest, TheChartBreaksWhereTheLineCrossesNullCells) {
    // 25 m cells; the first row null at columns 3-5 and 8.
    GrdFixture grid;
    grid.cellsPerLine = 10;
    grid.NoLines = 2;
    grid.xCellSize = grid.yCellSize = 25;
    for (int i = 0; i < 20; ++i) {
        const bool null = i == 3 || i == 4 || i == 5 || i == 8;
        grid.cells.push_back(null ? GridDataDB::NoCellValue : static_cast<float>(i));
    }
    WriteGrd("data/d.grd", grid);
    ShowAndDraw({"d.grd"});
    form->ProfileLine = std::make_unique<VECTOR>();
    form->ProfileLine->Set(1000, 2000, 1250, 2000);
    form->UpdateProfiles();
    const TChartSeries& series = *form->ProfileWindow->Charts().at(0)->Chart()->Series(0);
    std::vector<std::vector<double>> runs(1);
    for (int i = 0; i < series.Count(); ++i) {
        if (std::isnan(series.XValue(i)) || std::isnan(series.YValue(i)))
            runs.emplace_back();
        else
            runs.back().push_back(series.XValue(i));
    }
    EXPECT_EQ(runs, (std::vector<std::vector<double>>{{0, 25, 50}, {150, 175}, {225}}));
    // The samples themselves (what a save writes) hold no break.
    ASSERT_EQ(form->DisplayedGrids().size(), 1u);
    EXPECT_EQ(form->DisplayedGrids()[0].grid->Profile->samples.size(), 6u);
}

TEST_F(ProfilesTest, SaveWritesOneFilePerGridUnderTheCleanedLabel) {
    ShowAndDraw({"a.grd", "b.grd"});
    DragAcross("a.grd");
    TestUi().Expect(UiKind::InputQuery, "Line Label?", UiAnswer::Text("12"));
    form->MenuSaveProfilesClick(nullptr);
    for (const char* name : {"a.grd", "b.grd"}) {
        const std::string text = ReadTestFile(Data() + "12_" + name + "_profile.csv");
        EXPECT_EQ(text.substr(0, text.find('\n') + 1),
                  std::string("East,North,Dist,") + name + "\r\n");
    }
    // The files written are named where the user looks after a save.
    EXPECT_EQ(StatusText(TTarvexForm::kPanelMessage),
              "Saved " + Data() + "12_a.grd_profile.csv, " + Data() + "12_b.grd_profile.csv");
    TestUi().Expect(UiKind::InputQuery, "Line Label?", UiAnswer::Text("../up/x"));
    form->MenuSaveProfilesClick(nullptr);
    EXPECT_TRUE(FileExists(Data() + "___up_x_a.grd_profile.csv"));
    TestUi().Expect(UiKind::InputQuery, "Line Label?", UiAnswer::Refuse());
    form->MenuSaveProfilesClick(nullptr);
    EXPECT_EQ(ListFolder(Data(), "*_profile.csv", ListKinds::Files).size(), 4u);

    // Hidden window: no question, nothing saved.
    form->ProfileWindow->Hide();
    form->MenuSaveProfilesClick(nullptr);
}

}  // namespace
