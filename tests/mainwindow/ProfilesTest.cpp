#include <gtest/gtest.h>

#include <QApplication>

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
