// A grid larger than its panel is drawn at the size the panel shows it; what the window
// shows, reads out and saves is what the full-size picture gives.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "../grid/GridTestFiles.h"
#include "CommandsFixture.h"
#include "TestEnvironment.h"
#include "grid/GridDataDB.h"
#include "mainwindow/GridPanel.h"
#include "mapinfo/POLYGON.h"
#include "platform/forms/TImageView.h"
#include "platform/forms/TStatusBar.h"
#include "platform/graphics/TImage.h"

namespace {

constexpr int kColumns = 1601;
constexpr int kRows = 1303;
constexpr int kMagenta = 0xFF00FF;
const char* const kSideFiles[] = {"big_L.bmp", "big_L.bmpw", "big_L.hdr", "big_L.tab"};

class ShownSizeWindowTest : public CommandsTest {
  protected:
    // Every readout panel's text with the mouse at each of `points` of `image`.
    std::vector<std::string> Readouts(TImage& image, const std::vector<TPoint>& points) {
        std::vector<std::string> texts;
        for (const TPoint& point : points) {
            form->ImageMouseMove(&image, 0, point.x, point.y);
            for (const int panel :
                 {TTarvexForm::kPanelEast, TTarvexForm::kPanelNorth, TTarvexForm::kPanelValue})
                texts.push_back(StatusText(panel));
        }
        return texts;
    }
    // The saved picture and its side files, as bytes.
    std::vector<std::string> SavedFiles() {
        AnswerChooser(true);
        form->Save1Click(nullptr);
        std::vector<std::string> files;
        for (const char* name : kSideFiles)
            files.push_back(ReadTestFile(Data() + name));
        return files;
    }
};

void WriteBigGrid() {
    GrdFixture grid;
    grid.cellsPerLine = kColumns;
    grid.NoLines = kRows;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            grid.cells.push_back((c * 7 + r * 13) % 31 == 0
                                     ? -1e32f
                                     : static_cast<float>((c * 131 + r * 71) % 1009) * 0.5f);
    WriteGrd("data/big.grd", grid);
}

// A magenta square across the middle of the grid, drawn by the grid's overlay steps.
POLYGON MiddleSquare(const GridDataDB& grid) {
    const GridRanges& extent = grid.ImageExtent;
    const double east = extent.MaxEast - extent.MinEast;
    const double north = extent.MaxNorth - extent.MinNorth;
    POLYGON square;
    square.Colour = kMagenta;
    for (const auto [x, y] : {std::pair{0.3, 0.3}, {0.7, 0.3}, {0.7, 0.6}, {0.3, 0.6}})
        square.AddPoint(extent.MinEast + x * east, extent.MinNorth + y * north);
    return square;
}

}  // namespace

TEST_F(ShownSizeWindowTest, ABigGridHoldsAShownSizePictureThatShowsReadsAndSavesAsTheFullOne) {
    WriteBigGrid();
    Destroy();
    Make();
    ShowGrids({"big.grd"});
    GridDataDB& grid = *GridOf("big.grd");
    TImage& image = *grid.Image;
    ASSERT_LT(image.Width, kColumns * grid.Zoom);
    const QImage& held = image.Picture.Bitmap.Image();
    ASSERT_EQ(held.size(), QSize(image.Width, image.Height)) << "drawn at the size shown";
    POLYGON square = MiddleSquare(grid);
    grid.DrawPolygon(&square);
    const std::vector<TPoint> points = {{0, 0},
                                        {image.Width / 3, image.Height / 2},
                                        {image.Width - 1, image.Height - 1},
                                        {image.Width / 2 + 1, 7}};
    const std::vector<std::string> shownReadouts = Readouts(image, points);
    TImageView view(nullptr, &image);
    const QImage shownView = view.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::vector<std::string> shownSaves = SavedFiles();
    EXPECT_EQ(image.Picture.Bitmap.Image().size(), QSize(image.Width, image.Height))
        << "back at the shown size after the save";

    // The same window with the full-size picture, as every grid was drawn before.
    grid.DrawImage(grid.InvertColour);
    ASSERT_TRUE(grid.PictureIsFullSize());
    const QImage fullView = view.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shownView, fullView) << "the picture and its overlay as the view shows them";
    EXPECT_EQ(Readouts(image, points), shownReadouts);
    // Compared whole: a difference would print megabytes of picture.
    EXPECT_TRUE(SavedFiles() == shownSaves) << "the saved picture and its side files";
    const QImage saved(QString::fromStdString(Data() + kSideFiles[0]));
    EXPECT_EQ(saved.size(), QSize(kColumns * grid.Zoom, kRows * grid.Zoom));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              grid.PictureWithOverlays().convertToFormat(QImage::Format_RGB32))
        << "the overlay saved at full size";
}
