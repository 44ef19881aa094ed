// A grid drawn at the size a panel shows it is the full-size picture as the image view shows
// it shrunk: the view's own painting of the full-size picture and the picture drawn at that
// size agree pixel for pixel, and the histogram, statistics and ranges of the two draws are
// the same.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../grid/GridTestFiles.h"
#include "RealData.h"
#include "grid/GridDataDB.h"
#include "mainwindow/GridPanel.h"
#include "platform/forms/TImageView.h"
#include "platform/graphics/TImage.h"

namespace {

constexpr QRgb kColourBits = 0x00FFFFFF;

// The display options of one draw.
struct Options {
    const char* name;
    bool equalise;
    bool inverse;
    bool grey;
};

constexpr Options kOptions[] = {
    {"equalised rainbow", true, false, false},
    {"rainbow by value", false, false, false},
    {"inverse grey, equalised", true, true, true},
    {"inverse rainbow by value", false, true, false},
};

// `picture` as a grid panel of the main window paints it, stretched to `width` x `height`.
QImage AsViewed(const QImage& picture, int width, int height) {
    GridPanel panel(nullptr);
    auto image = std::make_unique<TImage>();
    image->Picture.Bitmap.SetImage(picture);
    image->Stretch = true;
    image->SetBounds(0, 0, width, height);
    panel.SetPicture(std::move(image));
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(Qt::black);
    panel.ImageView()->Widget()->render(&out, QPoint(), QRegion(0, 0, width, height),
                                        QWidget::RenderFlags());
    return out;
}

// Every display option in every panel.
std::vector<std::pair<Options, QSize>> Combinations(std::span<const QSize> panels) {
    std::vector<std::pair<Options, QSize>> all;
    for (const Options& options : kOptions)
        for (const QSize& panel : panels)
            all.emplace_back(options, panel);
    return all;
}

void Prepare(GridDataDB& grid, const std::string& path, const Options& options) {
    grid.SetFileName(path);
    grid.Histogram.Equalise = options.equalise;
    grid.InvertColour = options.inverse;
    grid.GreyScale = options.grey;
}

// The first pixel where the two differ, or "" when none does.
std::string FirstDifference(const QImage& drawn, const QImage& viewed) {
    if (drawn.size() != viewed.size())
        return "the sizes differ";
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if ((drawn.pixel(x, y) & kColourBits) != (viewed.pixel(x, y) & kColourBits))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

// Everything a draw leaves beside its picture.
void ExpectSameFigures(GridDataDB& shown, GridDataDB& full) {
    EXPECT_EQ(shown.Histogram.CountTable, full.Histogram.CountTable);
    EXPECT_EQ(shown.Histogram.LevelTable, full.Histogram.LevelTable);
    EXPECT_EQ(shown.CalcMinVal, full.CalcMinVal);
    EXPECT_EQ(shown.CalcMaxVal, full.CalcMaxVal);
    EXPECT_EQ(shown.DispMinVal, full.DispMinVal);
    EXPECT_EQ(shown.DispMaxVal, full.DispMaxVal);
    EXPECT_EQ(shown.Stats->Report(true)->Text(), full.Stats->Report(true)->Text());
}

// Grids of every shape the draws meet: enlarged small grids, both row orders, nulls, a -0.
std::vector<std::string> GeneratedGrids() {
    std::vector<std::string> paths;
    const struct {
        const char* name;
        int columns;
        int rows;
        int storageType;
    } shapes[] = {
        {"shown_small.grd", 37, 23, 1},      // four pixels a cell
        {"shown_medium.grd", 301, 217, -2},  // two pixels a cell
        {"shown_large.grd", 1203, 1017, 1},  // one pixel a cell
        {"shown_tall.grd", 1001, 2003, -2},
    };
    for (const auto& shape : shapes)
        paths.push_back(
            WriteGrd(shape.name, PatternGrid(shape.columns, shape.rows, shape.storageType)));
    return paths;
}

std::vector<std::string> GridsToDraw() {
    std::vector<std::string> paths = GeneratedGrids();
    for (const auto& entry : std::filesystem::directory_iterator(TARVEX_SAMPLES_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".ers" || ext == ".grd")
            paths.push_back(entry.path().string());
    }
    for (const char* real :
         {"ers/MagneticSmall.ers", "ers/ermapper32_test.ers", "ers/ers_dem.ers", "ers/srtm.ers"})
        paths.push_back(RealDataPath(real));
    return paths;
}

}  // namespace

// The main window's panel: the grid fitted to it and drawn at the size it is shown.
TEST(ShownPicture, ALoadDrawnAtThePanelsSizeIsTheFullPictureAsTheViewShrinksIt) {
    std::vector<std::string> shrunk;
    const QSize panels[] = {{600, 480}, {250, 170}};
    for (const std::string& path : GridsToDraw()) {
        for (const auto& [options, panel] : Combinations(panels)) {
            SCOPED_TRACE(path + ", " + options.name + " in " + std::to_string(panel.width()) +
                         " x " + std::to_string(panel.height()));
            GridDataDB full(nullptr);
            Prepare(full, path, options);
            ASSERT_TRUE(full.LoadAndDraw());
            ASSERT_TRUE(full.CellsLoaded);
            GridDataDB shown(nullptr);
            Prepare(shown, path, options);
            ASSERT_TRUE(shown.LoadAndDrawShown(panel.width(), panel.height()));
            const QImage& picture = shown.Image->Picture.Bitmap.Image();
            const QImage& fullPicture = full.Image->Picture.Bitmap.Image();
            const int width = shown.Image->Width;
            const int height = shown.Image->Height;
            EXPECT_LE(width, panel.width());
            EXPECT_LE(height, panel.height());
            if (width <= fullPicture.width() && height <= fullPicture.height()) {
                EXPECT_EQ(picture.size(), QSize(width, height));
                EXPECT_EQ(FirstDifference(picture, AsViewed(fullPicture, width, height)), "");
                shrunk.push_back(path);
            } else {
                // A small grid's picture is enlarged on screen: it is drawn at full size.
                EXPECT_EQ(FirstDifference(picture, fullPicture), "");
            }
            ExpectSameFigures(shown, full);
        }
    }
    // The larger test grids in both panels, the bundled samples in the small one.
    EXPECT_GE(shrunk.size(), 12 * std::size(kOptions));
}

// Any size below the full one, however it divides it; at or above it the full picture.
TEST(ShownPicture, EverySmallerSizeShowsWhatTheViewShows) {
    const std::vector<std::string> paths = GeneratedGrids();
    for (const std::string& path : paths) {
        GridDataDB full(nullptr);
        Prepare(full, path, kOptions[0]);
        ASSERT_TRUE(full.LoadAndDraw());
        const QImage fullPicture = full.Image->Picture.Bitmap.Image().copy();
        const int fullWidth = fullPicture.width();
        const int fullHeight = fullPicture.height();
        const struct {
            int width;
            int height;
        } sizes[] = {{1, 1},
                     {97, 61},
                     {fullWidth - 1, fullHeight},
                     {fullWidth, fullHeight - 1},
                     {fullWidth / 3, fullHeight / 2},
                     {fullWidth / 2 + 1, 5}};
        for (const auto& size : sizes) {
            SCOPED_TRACE(path + " at " + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            GridDataDB shown(nullptr);
            Prepare(shown, path, kOptions[0]);
            ASSERT_TRUE(shown.LoadAndDraw());
            shown.DrawImageShown(false, size.width, size.height);
            EXPECT_EQ(FirstDifference(shown.Image->Picture.Bitmap.Image(),
                                      AsViewed(fullPicture, size.width, size.height)),
                      "");
            ExpectSameFigures(shown, full);
        }
        for (const auto& [width, height] :
             {std::pair{fullWidth, fullHeight}, std::pair{fullWidth + 5, fullHeight / 2},
              std::pair{0, 0}}) {
            GridDataDB shown(nullptr);
            Prepare(shown, path, kOptions[0]);
            ASSERT_TRUE(shown.LoadAndDraw());
            shown.DrawImageShown(false, width, height);
            EXPECT_EQ(FirstDifference(shown.Image->Picture.Bitmap.Image(), fullPicture), "")
                << width << " x " << height;
        }
    }
}

// Zoomed and panned in a panel, the grid holds only the part of its picture the panel shows
// (and a margin), drawn without counting the cells again: the panel shows what the full
// picture stretched to the zoomed size shows, also beyond the full size.
TEST(ShownPicture, AZoomedPictureHoldsThePartThePanelShows) {
    const std::vector<std::string> paths = GeneratedGrids();
    const QSize panelSize(250, 170);
    for (const std::string& path : {paths[1], paths[2]}) {
        GridDataDB full(nullptr);
        Prepare(full, path, kOptions[0]);
        ASSERT_TRUE(full.LoadAndDraw());
        const QImage fullPicture = full.Image->Picture.Bitmap.Image().copy();

        GridPanel panel(nullptr);
        panel.SetBounds(0, 0, panelSize.width(), panelSize.height());
        auto owned = std::make_unique<GridDataDB>(nullptr);
        Prepare(*owned, path, kOptions[0]);
        ASSERT_TRUE(owned->LoadAndDrawShown(panelSize.width(), panelSize.height()));
        GridDataDB& grid = *owned;
        panel.SetGrid(std::move(owned));
        grid.Image->Stretch = true;
        panel.ShowGrid();
        const StatsCalculator* stats = grid.Stats.get();
        const int fittedWidth = grid.Image->Width;
        const int fittedHeight = grid.Image->Height;
        // Zoomed 2.5 and 7 times about points inside the picture.
        for (const auto& [zoom, left, top] :
             {std::tuple{2.5, -120, -90}, std::tuple{7.0, -1300, -500}}) {
            const int width = static_cast<int>(fittedWidth * zoom);
            const int height = static_cast<int>(fittedHeight * zoom);
            SCOPED_TRACE(path + " at " + std::to_string(width) + " x " + std::to_string(height));
            panel.ShowGrid(TRect{left, top, left + width, top + height});
            // The panel's size and a margin at most.
            const QImage& held = grid.Image->Picture.Bitmap.Image();
            EXPECT_LE(held.width(), 3 * panelSize.width());
            EXPECT_LE(held.height(), 3 * panelSize.height());
            EXPECT_EQ(grid.Stats.get(), stats) << "no pass over the cells";
            // The panel's view against the full picture stretched to the zoomed size.
            const QRect seen(-left, -top, panelSize.width(), panelSize.height());
            QImage shown(seen.size(), QImage::Format_RGB32);
            shown.fill(Qt::black);
            panel.ImageView()->Widget()->render(&shown, QPoint(), QRegion(seen),
                                                QWidget::RenderFlags());
            EXPECT_EQ(FirstDifference(shown, AsViewed(fullPicture, width, height).copy(seen)), "");
            // A short pan shows pixels already drawn; a long one draws the part it reaches.
            const qint64 key = held.cacheKey();
            panel.ShowGrid(TRect{left - 20, top + 15, left - 20 + width, top + 15 + height});
            EXPECT_EQ(grid.Image->Picture.Bitmap.Image().cacheKey(), key);
            const int farLeft = panelSize.width() - width;
            panel.ShowGrid(TRect{farLeft, top, farLeft + width, top + height});
            const TRect& part = grid.Image->PicturePart;
            EXPECT_LE(part.Left, -farLeft);
            EXPECT_EQ(part.Right, width);
        }
    }
}
