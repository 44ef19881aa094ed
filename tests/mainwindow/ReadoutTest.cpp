#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../grid/GridTestFiles.h"
#include "RealData.h"
#include "ScriptedUi.h"
#include "ShownWindowTest.h"
#include "TestEnvironment.h"
#include "foundation/PrintfC.h"
#include "grid/GridDataDB.h"
#include "mainwindow/CoordinateDecimals.h"
#include "mainwindow/GridPanel.h"
#include "mainwindow/TarvexForm.h"
#include "platform/core/TStringList.h"
#include "platform/forms/TFileListBox.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TMemo.h"
#include "platform/forms/TMenu.h"
#include "platform/forms/TProgressBar.h"
#include "platform/forms/TStatusBar.h"
#include "platform/graphics/TImage.h"

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 8;

class Readout : public ShownWindowTest {
  protected:
    // Opens the fixture's grids, each joining the displayed set (one folder).
    void Display(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            paths.push_back(Data() + name);
        for (const std::string& path : paths)
            form->OpenGridFile(path);
        shown = form->DisplayedGrids();
        ASSERT_EQ(shown.size(), names.size());
    }
    std::string PanelText(int index) { return form->StatusBar1->Panels()->Items(index)->Text(); }
    void Move(int grid, int x, int y, TShiftState shift = 0) {
        form->ImageMouseMove(shown[grid].image, shift, x, y);
    }
    void Down(int grid, TMouseButton button, int x, int y) {
        form->ImageMouseDown(shown[grid].image, button, 0, x, y);
    }
    void Up(int grid, TMouseButton button, int x, int y) {
        form->ImageMouseUp(shown[grid].image, button, 0, x, y);
    }
    TRect Bounds(int grid) const { return shown[grid].image->BoundsRect(); }
    std::vector<TRect> AllBounds() const {
        std::vector<TRect> all;
        for (const auto& d : shown)
            all.push_back(d.image->BoundsRect());
        return all;
    }
    // The middle of cell (c, r) on grid `grid`'s image as it is now.
    TPoint CellPixel(int grid, int c, int r) const {
        const TImage& image = *shown[grid].image;
        return TPoint{(2 * c + 1) * image.Width / (2 * kColumns),
                      image.Height - 1 - (2 * r + 1) * image.Height / (2 * kRows)};
    }

    std::vector<std::string> paths;
    std::vector<TTarvexForm::DisplayedGrid> shown;
};

TEST_F(Readout, StatusBarShowsEastNorthValueAndPath) {
    Display({"a.grd"});
    const TImage& image = *shown[0].image;
    form->StatusBar1->Panels()->Items(4)->SetText("stale");
    form->StatusBar1->Panels()->Items(10)->SetText("stale");

    // The picture's corners are the outer cell edges: 995..1095 east, 1995..2075 north.
    Move(0, 0, image.Height - 1);
    EXPECT_EQ(PanelText(0), "East:    995.00");
    EXPECT_EQ(PanelText(1), "North:   1995.00");
    EXPECT_EQ(PanelText(2), "Val:     0.000");
    EXPECT_EQ(PanelText(11), paths[0]);
    for (int cleared : {4, 5, 6, 7, 10})
        EXPECT_EQ(PanelText(cleared), "") << cleared;

    Move(0, image.Width - 1, 0);
    EXPECT_EQ(PanelText(0), "East:   1095.00");
    EXPECT_EQ(PanelText(1), "North:   2075.00");
    EXPECT_EQ(PanelText(2), "Val:    79.000");

    const TPoint null = CellPixel(0, kNullColumn, kNullRow);
    Move(0, null.x, null.y);
    EXPECT_EQ(PanelText(2), "Val: NULL");
}

// The coordinates and the value always name one cell, near cell edges too: across every
// pixel of a row and of a column of the picture, the value shown is that of the cell that
// holds the point shown (value = column + 10 x row, rows from the south, one null cell).
TEST_F(Readout, CoordinatesAndValueNameOneCellAtEveryPixel) {
    Display({"a.grd"});
    TImage& image = *shown[0].image;
    // Picture sizes of no whole number of pixels per cell, where rounding differs most.
    for (const TPoint size : {TPoint{503, 397}, TPoint{1013, 811}, TPoint{97, 61}}) {
        SCOPED_TRACE(size.x);
        image.SetBounds(0, 0, size.x, size.y);
        std::vector<TPoint> pixels;
        for (int x = 0; x < image.Width; ++x)
            for (int y : {0, image.Height / 3, image.Height - 1})
                pixels.push_back(TPoint{x, y});
        for (int y = 0; y < image.Height; ++y)
            for (int x : {0, image.Width / 3, image.Width - 1})
                pixels.push_back(TPoint{x, y});
        int checked = 0;
        for (const TPoint& p : pixels) {
            Move(0, p.x, p.y);
            const double east = std::stod(PanelText(0).substr(std::string("East: ").size()));
            const double north = std::stod(PanelText(1).substr(std::string("North: ").size()));
            // A point printed on a cell edge may lie on either side of it.
            const auto onEdge = [](double offset) {
                const double within = std::fmod(offset, 10.0);
                return within < 0.006 || within > 9.994;
            };
            if (onEdge(east - 995.0) || onEdge(north - 1995.0))
                continue;
            const int column = std::clamp(static_cast<int>((east - 995.0) / 10.0), 0, kColumns - 1);
            const int row = std::clamp(static_cast<int>((north - 1995.0) / 10.0), 0, kRows - 1);
            const std::string expected = column == kNullColumn && row == kNullRow
                                             ? "Val: NULL"
                                             : PrintfC("Val: %9.3f", column + 10.0 * row);
            EXPECT_EQ(PanelText(2), expected)
                << p.x << "," << p.y << " " << PanelText(0) << " " << PanelText(1);
            ++checked;
        }
        // The pixels on the picture's outer edges print edge coordinates and are skipped.
        EXPECT_GT(checked, static_cast<int>(pixels.size()) / 4);
    }
}

// A cell that holds no measurement reads NULL whatever number it holds: the grid's own null
// (here -99999), or the -1e32 a clip leaves.
TEST_F(Readout, EveryInvalidCellReadsNull) {
    Display({"a.grd"});
    GridDataDB& grid = *shown[0].grid;
    grid.NullVal = -99999.0f;
    const TPoint ownNull = CellPixel(0, 4, 3);
    const TPoint clipped = CellPixel(0, 6, 5);
    grid.Cells[4 + 3 * kColumns] = -99999.0f;
    grid.Cells[6 + 5 * kColumns] = GridDataDB::NoCellValue;
    for (const TPoint& p : {ownNull, clipped}) {
        Move(0, p.x, p.y);
        EXPECT_EQ(PanelText(2), "Val: NULL");
        TestUi().Expect(UiKind::Message, "\tNULL");
        Down(0, mbMiddle, p.x, p.y);
        TestUi().VerifyAndReset();
    }
}

TEST_F(Readout, MarkersFollowOnTheOtherGridsOnly) {
    Display({"a.grd", "b.grd", "c.grd"});
    // Images placed apart inside their panels: the marker marks the same picture pixel.
    shown[1].image->SetBounds(7, 5, shown[1].image->Width, shown[1].image->Height);
    auto marker = [&](int g) { return shown[g].grid->CursorMarker.get(); };

    Move(0, 40, 30);
    EXPECT_FALSE(marker(0)->Visible);
    for (int g : {1, 2}) {
        SCOPED_TRACE(g);
        EXPECT_TRUE(marker(g)->Visible);
        EXPECT_TRUE(shown[g].panel->MarkerView()->Visible());
        EXPECT_EQ(marker(g)->Left, 40 + shown[g].image->Left - marker(g)->Width / 2);
        EXPECT_EQ(marker(g)->Top, 30 + shown[g].image->Top - marker(g)->Height / 2);
    }

    Move(1, 12, 9);
    EXPECT_FALSE(marker(1)->Visible);
    EXPECT_FALSE(shown[1].panel->MarkerView()->Visible());
    EXPECT_TRUE(marker(0)->Visible);
    EXPECT_EQ(marker(0)->Left, 12 - marker(0)->Width / 2);
}

// Guards the readout staying on the other grid while the pointer entered a grid right on its
// linked-cursor marker: the marker took the pointer's events until the pointer left it.
TEST_F(Readout, ThePointerOnAMarkerReadsTheGridUnderIt) {
    Display({"a.grd", "b.grd"});
    const TPoint at = CellPixel(0, 4, 3);
    Move(0, at.x, at.y);
    ASSERT_EQ(PanelText(TTarvexForm::kPanelPath), paths[0]);
    TImageView* markerView = shown[1].panel->MarkerView();
    ASSERT_TRUE(markerView->Visible());

    // The real pointer, delivered to the window: Qt finds the widget under it.
    QWidget* window = form->Widget()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget* marker = markerView->Widget();
    const QPoint onMarker = marker->mapTo(window, marker->rect().center());
    QTest::mouseMove(window->windowHandle(), onMarker);
    EXPECT_EQ(PanelText(TTarvexForm::kPanelPath), paths[1]);
    EXPECT_EQ(PanelText(TTarvexForm::kPanelValue), PrintfC("Val: %9.3f", 4.0 + 10.0 * 3))
        << "b.grd holds a.grd's values";
    EXPECT_TRUE(shown[0].grid->CursorMarker->Visible);
}

TEST_F(Readout, RightDragPansEveryImageWithTheMouse) {
    Display({"a.grd", "b.grd"});
    const std::vector<TRect> before = AllBounds();
    Down(0, mbRight, 10, 10);
    Move(0, 30, 25);
    for (size_t g = 0; g < shown.size(); ++g) {
        EXPECT_EQ(Bounds(g).Left, before[g].Left + 20);
        EXPECT_EQ(Bounds(g).Top, before[g].Top + 15);
        EXPECT_EQ(Bounds(g).Width(), before[g].Width());
    }
    Up(0, mbRight, 10, 10);
    const std::vector<TRect> panned = AllBounds();
    Move(0, 90, 90);
    EXPECT_EQ(AllBounds(), panned);
}

// Guards a readout that named the point under the mouse before the pan step moved the
// pictures: off by that step until the mouse moved again.
TEST_F(Readout, APanStepReadsThePointNowUnderTheStillMouse) {
    Display({"a.grd", "b.grd"});
    const auto readout = [&] {
        return std::vector<std::string>{PanelText(TTarvexForm::kPanelEast),
                                        PanelText(TTarvexForm::kPanelNorth),
                                        PanelText(TTarvexForm::kPanelValue)};
    };
    const TPoint pressed = CellPixel(0, 2, 5);
    Move(0, pressed.x, pressed.y);
    const std::vector<std::string> atPressed = readout();
    const TPoint stepped = CellPixel(0, 5, 3);
    Move(0, stepped.x, stepped.y);
    ASSERT_NE(readout(), atPressed);

    Down(0, mbRight, pressed.x, pressed.y);
    for (const TPoint step : {stepped, CellPixel(0, 7, 1)}) {
        const int left = shown[0].image->Left;
        Move(0, step.x, step.y);
        ASSERT_EQ(shown[0].image->Left - left, step.x - pressed.x) << "the pictures moved";
        // The mouse stands still over the point it pressed; so does the other grid's marker.
        EXPECT_EQ(readout(), atPressed);
        const TImage* marker = shown[1].grid->CursorMarker.get();
        EXPECT_EQ(marker->Left + marker->Width / 2, shown[1].image->Left + pressed.x);
        EXPECT_EQ(marker->Top + marker->Height / 2, shown[1].image->Top + pressed.y);
    }
    Up(0, mbRight, pressed.x, pressed.y);
}

TEST_F(Readout, LeftDragZoomsToTheBoxOrBackToTheExtents) {
    Display({"a.grd", "b.grd"});
    for (const auto& d : shown)
        d.panel->SetBounds(d.panel->Left(), d.panel->Top(), 500, 400);
    form->ZoomExtents1Click(nullptr);
    const std::vector<TRect> fitted = AllBounds();

    // A click changes nothing.
    Down(0, mbLeft, 50, 30);
    Up(0, mbLeft, 50, 30);
    EXPECT_EQ(AllBounds(), fitted);

    // 100 x 40 on a 500-pixel panel: five times larger, the box's corner on the panel's.
    Up(0, mbLeft, 150, 70);
    for (size_t g = 0; g < shown.size(); ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(Bounds(g).Width(), fitted[g].Width() * 5);
        EXPECT_EQ(Bounds(g).Height(), fitted[g].Height() * 5);
        EXPECT_EQ(Bounds(g).Left, -250);
        EXPECT_EQ(Bounds(g).Top, -150);
    }

    // Up and to the left: back to the fitted pictures at the panels' corners.
    Down(0, mbLeft, 150, 70);
    Up(0, mbLeft, 20, 10);
    EXPECT_EQ(AllBounds(), fitted);
}

// Guards a progress bar left full by a zoom's redraw: between loads it stands empty. The grid
// has more cells than its panel has pixels, so that every zoom draws its picture again.
TEST_F(Readout, AZoomLeavesTheProgressBarEmpty) {
    GrdFixture big;
    big.cellsPerLine = 1500;
    big.NoLines = 1200;
    big.cells.assign(std::size_t{1500} * 1200, 1.0f);
    big.cells.front() = 0.0f;
    big.ReadMaxVal = 1.0f;
    WriteGrd("data/big.grd", big);
    Display({"big.grd"});
    ASSERT_FALSE(shown[0].grid->PictureIsFullSize());
    const TProgressBar& bar = *form->ProgressBar1;
    ASSERT_EQ(bar.Position(), bar.Min());
    const std::pair<const char*, std::function<void()>> zooms[] = {
        {"in", [&] { form->ZoomIn1Click(nullptr); }},
        {"out", [&] { form->ZoomOut1Click(nullptr); }},
        {"extents", [&] { form->ZoomExtents1Click(nullptr); }}};
    for (const auto& [name, zoom] : zooms) {
        SCOPED_TRACE(name);
        zoom();
        EXPECT_EQ(bar.Position(), bar.Min());
    }
    // A box zoom with the left button.
    Down(0, mbLeft, 10, 10);
    Up(0, mbLeft, 60, 50);
    EXPECT_EQ(bar.Position(), bar.Min());
}

TEST_F(Readout, ZoomStepsStopAtTheLimitsWithoutTouchingThePicture) {
    Display({"a.grd"});
    TImage& image = *shown[0].image;
    const GridPanel& panel = *shown[0].panel;
    const QImage& picture = image.Picture.Bitmap.Image();
    const uchar* pixels = picture.constBits();
    const QSize pictureSize = picture.size();

    const int width = image.Width;
    form->ZoomIn1Click(nullptr);
    EXPECT_EQ(image.Width, static_cast<int>(width / 0.8f));
    form->ZoomOut1Click(nullptr);
    EXPECT_NEAR(image.Width, width, 2);

    for (int i = 0; i < 100; ++i)
        form->ZoomIn1Click(nullptr);
    // 32 panels a side, and never past 30,000 pixels; one of the sides reached its limit.
    const int widest = std::min(32 * panel.Width(), 30000);
    const int highest = std::min(32 * panel.Height(), 30000);
    EXPECT_LE(image.Width, widest);
    EXPECT_LE(image.Height, highest);
    EXPECT_TRUE(image.Width > widest - 3 || image.Height > highest - 3);
    for (int i = 0; i < 200; ++i)
        form->ZoomOut1Click(nullptr);
    EXPECT_GE(image.Width, 2);
    EXPECT_GE(image.Height, 2);

    const QImage& after = image.Picture.Bitmap.Image();
    EXPECT_EQ(after.constBits(), pixels);
    EXPECT_EQ(after.size(), pictureSize);
}

TEST_F(Readout, WheelStepsFilesZoomsOrSizesTheDetailsFont) {
    Display({"a.grd"});
    TImage& image = *shown[0].image;
    bool handled = false;
    const int width = image.Width;
    form->FormMouseWheel(form, ssCtrl, 120, TPoint{}, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(image.Width, static_cast<int>(width / 0.8f));
    form->FormMouseWheel(form, ssCtrl, -120, TPoint{}, handled);
    EXPECT_NEAR(image.Width, width, 2);

    // Without Ctrl the wheel steps through the folder, wrapping at its ends.
    form->FormMouseWheel(form, 0, -120, TPoint{}, handled);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"b.grd"}));
    form->FormMouseWheel(form, 0, 120, TPoint{}, handled);
    form->FormMouseWheel(form, 0, 120, TPoint{}, handled);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"c.grd"}));
    shown = form->DisplayedGrids();
    TImage& last = *shown.at(0).image;

    form->ViewDetails1Click(nullptr);
    ASSERT_TRUE(form->DetailsMemo->Visible());
    const int zoomed = last.Width;
    for (int i = 0; i < 40; ++i)
        form->FormMouseWheel(form, ssCtrl, 120, TPoint{}, handled);
    EXPECT_EQ(form->DetailsMemo->Font().Size(), 35);
    for (int i = 0; i < 40; ++i)
        form->FormMouseWheel(form, ssCtrl, -120, TPoint{}, handled);
    EXPECT_EQ(form->DetailsMemo->Font().Size(), 8);
    EXPECT_EQ(last.Width, zoomed);  // the memo took the wheel
}

TEST_F(Readout, MiddleClickReportsEveryGridAtThatPixel) {
    Display({"a.grd", "b.grd"});
    const TPoint null = CellPixel(0, kNullColumn, kNullRow);
    TestUi().Expect(UiKind::Message);
    Down(1, mbMiddle, null.x, null.y);
    const std::vector<std::string> texts = TestUi().Texts(UiKind::Message);
    ASSERT_EQ(texts.size(), 1u);
    TStringList lines;
    lines.SetText(texts[0]);
    ASSERT_EQ(lines.Count(), 2);
    const std::regex field(R"(([^\t]+)\t( {2}\d{4}\.\d{2})\t( {2}\d{4}\.\d{2})\tNULL)");
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        // The null cell's centre is (1020, 2010); the pixel lies inside that cell.
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[g], m, field)) << lines[g];
        EXPECT_EQ(m[1], paths[g]);
        EXPECT_NEAR(std::stod(m[2]), 1020.0, 5.0);
        EXPECT_NEAR(std::stod(m[3]), 2010.0, 5.0);
    }
}

TEST(CoordinateDecimals, EnoughForTheLastDigitToStepNoFurtherThanACell) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double cell;
        int atLeast;
        int decimals;
    } cases[] = {
        // Projected grids keep what they had.
        {10, 2, 2},
        {0.5, 2, 2},
        {100, 1, 1},
        // Degrees: a cell of 0.025 reads apart at two decimals, one of 0.00826 needs three.
        {0.025, 2, 2},
        {0.01, 2, 2},
        {0.00826, 2, 3},
        {-0.00826, 2, 3},  // a north cell size of a grid stored north row first
        {0.001, 2, 3},
        {0.0009, 2, 4},
        {0.25, 1, 1},
        {0.05, 1, 2},
        // No usable size keeps the least; a vanishing one stops where doubles do.
        {0, 2, 2},
        {nan, 1, 1},
        {1e-300, 2, kMaxCoordinateDecimals},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoordinateDecimals(c.cell, c.atLeast), c.decimals) << c.cell;
}

// Over a geographic grid (cells of 0.00833 degrees) two decimals of a degree are coarser than
// a cell: the readout and the middle-click report give the cells' centres texts of their own.
TEST_F(Readout, NeighbouringGeographicCellsReadApart) {
    for (const char* name : {"srtm.ers", "srtm"})
        std::filesystem::copy_file(RealDataPath(std::string("ers/") + name), Data() + name);
    Display({"srtm.ers"});
    const TImage& image = *shown[0].image;
    const int columns = shown[0].grid->Header.cellsPerLine;
    const int rows = shown[0].grid->Header.NoLines;
    const std::regex threeDecimals(R"((East|North): +-\d+\.\d{3})");
    std::set<std::string> easts, norths;
    for (int c = 0; c < columns; ++c) {
        Move(0, (2 * c + 1) * image.Width / (2 * columns), image.Height / 2);
        EXPECT_TRUE(std::regex_match(PanelText(0), threeDecimals)) << PanelText(0);
        easts.insert(PanelText(0));
    }
    for (int r = 0; r < rows; ++r) {
        Move(0, image.Width / 2, (2 * r + 1) * image.Height / (2 * rows));
        EXPECT_TRUE(std::regex_match(PanelText(1), threeDecimals)) << PanelText(1);
        norths.insert(PanelText(1));
    }
    EXPECT_EQ(easts.size(), static_cast<std::size_t>(columns));
    EXPECT_EQ(norths.size(), static_cast<std::size_t>(rows));

    // The registration cell (1, 1) is -180, -60: the first column's centre lies west of it.
    Move(0, image.Width / (2 * columns), image.Height / 2);
    EXPECT_NEAR(std::stod(PanelText(0).substr(std::string("East: ").size())), -180.004, 0.002);
    TestUi().Expect(UiKind::Message);
    Down(0, mbMiddle, image.Width / (2 * columns), image.Height / (2 * rows));
    const std::vector<std::string> texts = TestUi().Texts(UiKind::Message);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(std::regex_match(texts[0], std::regex(R"([^\t]+\t -180\.00\d\t  -59\.99\d\t.+)")))
        << texts[0];
}

TEST_F(Readout, DetailsMemoShowsTheSelectedGridsAndTogglesOff) {
    form->ViewDetails1Click(nullptr);
    EXPECT_TRUE(form->DetailsMemo->Visible());
    EXPECT_EQ(form->DetailsMemo->Align(), alClient);
    EXPECT_EQ(form->ViewDetails1->Caption(), "Hide Details");
    ASSERT_EQ(form->DetailsMemo->Lines()->Count(), 1);
    EXPECT_EQ(form->DetailsMemo->Lines()->Strings(0), "GRID DETAILS - DOUBLE CLICK TO HIDE");
    form->ViewDetails1Click(nullptr);
    EXPECT_FALSE(form->DetailsMemo->Visible());
    EXPECT_EQ(form->ViewDetails1->Caption(), "&View Details");

    // With an overlay of one square over the grid's south-west corner, each grid's details
    // end with the statistics inside it.
    form->OverlayFileName =
        WriteSquaresTable(TestFolder() + "block.tab", {{995, 1995, 40, "North", 1}});
    Display({"a.grd"});
    form->ViewDetails1Click(nullptr);
    TStringList lines;
    lines.SetText(form->DetailsMemo->Lines()->Text());
    EXPECT_NE(lines.Text().find(paths[0]), std::string::npos);
    const int title = lines.IndexOf("INSIDE POLYGTON STATISTICS");
    ASSERT_GT(title, 1);
    EXPECT_EQ(lines[title - 1], "---------------");
    EXPECT_EQ(lines[title + 1], form->OverlayFileName);
    ASSERT_EQ(lines.Count(), title + 21);  // the 18 statistics, then the closing rule
    EXPECT_EQ(lines[title + 20], "---------------");
    form->DetailsMemoDblClick(form->DetailsMemo);
    EXPECT_FALSE(form->DetailsMemo->Visible());
}

TEST_F(Readout, ProgressBarTakesItsStatusPanelLessTheMargin) {
    form->StatusBar1DrawPanel(form->StatusBar1, form->StatusBar1->Panels()->Items(3),
                              TRect{300, 2, 600, 20});
    EXPECT_EQ(form->ProgressBar1->BoundsRect(), (TRect{300, 2, 585, 20}));
    form->StatusBar1DrawPanel(form->StatusBar1, form->StatusBar1->Panels()->Items(2),
                              TRect{200, 2, 290, 20});
    EXPECT_EQ(form->ProgressBar1->BoundsRect(), (TRect{300, 2, 585, 20}));
}

// Real mouse input on the image view: the press captures the mouse, so a release outside
// the picture still ends the drag there.
TEST_F(Readout, ADragReleasedOutsideTheImageStillEndsThere) {
    Display({"a.grd"});
    form->ZoomExtents1Click(nullptr);
    const TRect fitted = Bounds(0);
    form->ZoomIn1Click(nullptr);
    ASSERT_NE(Bounds(0), fitted);

    QWidget* view = shown[0].panel->ImageView()->Widget();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
    QTest::mouseMove(view, QPoint(-20, -30));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -30));
    EXPECT_EQ(Bounds(0), fitted);  // dragged up and left: the extents
}

}  // namespace

// The readout kept what the picture under a still mouse no longer showed: a value after a
// clip had nulled its cell, a point after a zoom had moved another one under the mouse, and
// a grid's values after the grid had left the screen for a file that could not be read.
TEST_F(Readout, FollowsThePictureUnderAStillMouse) {
    WriteTestFile("data/broken.grd", "not a grid");
    Display({"a.grd"});
    form->UseAutoClipNames1->SetChecked(false);
    // Clip keeps the cells inside the square over columns 0-2: column 4 goes null.
    form->OverlayFileName =
        WriteSquaresTable(TestFolder() + "overlay.tab", {{996, 1996, 28, "W", 1}});
    const TPoint at = CellPixel(0, 4, 3);
    Move(0, at.x, at.y);
    ASSERT_EQ(PanelText(2), PrintfC("Val: %9.3f", 4.0 + 10.0 * 3));
    form->Clip1Click(form->Clip1);
    EXPECT_EQ(PanelText(2), "Val: NULL");

    // The same point of the panel, now over another point of the larger picture.
    const std::string east = PanelText(0);
    form->ZoomIn1Click(nullptr);
    const std::vector<std::string> refreshed = {PanelText(0), PanelText(1), PanelText(2)};
    EXPECT_NE(refreshed[0], east);
    const TImage& image = *shown[0].image;
    Move(0, at.x - image.Left, at.y - image.Top);
    EXPECT_EQ(refreshed, (std::vector<std::string>{PanelText(0), PanelText(1), PanelText(2)}));

    TestUi().Expect(UiKind::MessageBox, "broken.grd");
    SelectOnly({"broken.grd"});
    form->FileListBox1Click(form->FileListBox1);
    TestUi().VerifyAndReset();
    EXPECT_EQ(PanelText(TTarvexForm::kPanelEast), "East:");
    EXPECT_EQ(PanelText(TTarvexForm::kPanelNorth), "North:");
    EXPECT_EQ(PanelText(TTarvexForm::kPanelValue), "Value:");
    EXPECT_EQ(PanelText(TTarvexForm::kPanelPath), "");
}

// Guards the readout read again after a selection change at a point the smaller picture no
// longer covers: it printed the engine's -1e32 as East and North.
TEST_F(Readout, APointOffThePictureAfterASelectionChangeReadsNothing) {
    Display({"a.grd"});
    const TImage& image = *shown[0].image;
    const int wide = image.Width;
    Move(0, image.Width - 3, image.Height - 3);
    ASSERT_NE(PanelText(TTarvexForm::kPanelEast), "East:");
    SelectOnly({"a.grd", "b.grd", "c.grd"});
    form->FileListBox1Click(form->FileListBox1);
    ASSERT_LT(image.Width, wide - 3);
    EXPECT_EQ(PanelText(TTarvexForm::kPanelEast), "East:");
    EXPECT_EQ(PanelText(TTarvexForm::kPanelNorth), "North:");
    EXPECT_EQ(PanelText(TTarvexForm::kPanelValue), "Value:");
    // Off the picture under the mouse itself, as a drag carries it: nothing either.
    Move(0, -5, 7);
    EXPECT_EQ(PanelText(TTarvexForm::kPanelEast), "East:");
    EXPECT_EQ(PanelText(TTarvexForm::kPanelValue), "Value:");
    // And back on it, the numbers.
    Move(0, 2, 2);
    EXPECT_NE(PanelText(TTarvexForm::kPanelEast), "East:");
}
