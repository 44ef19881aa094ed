#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImageReader>
#include <QImageWriter>
#include <cstdlib>
#include <filesystem>

#include "TestEnvironment.h"
#include "platform/graphics/QtColor.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TImage.h"

namespace {

// Four quadrants of strong colours, so that lossy JPEG still tells them apart.
TBitmap Quadrants() {
    TBitmap bitmap(16, 12);
    for (int y = 0; y < bitmap.Height(); ++y) {
        QRgb* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor colour = y < 6 ? (x < 8 ? clRed : clLime) : (x < 8 ? clBlue : clBlack);
            row[x] = ToQRgb(colour);
        }
    }
    return bitmap;
}

bool Near(TColor a, TColor b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

}  // namespace

TEST(TBitmap, SavesByExtensionAndReadsBack) {
    struct Case {
        const char* name;
        const char* qtFormat;
        int tolerance;
    } cases[] = {{"a.bmp", "bmp", 0},
                 {"b.png", "png", 0},
                 {"c.jpg", "jpeg", 40},
                 {"d.JPEG", "jpeg", 40},
                 {"e.grd.tmp", "bmp", 0}};
    const TBitmap original = Quadrants();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TestFolder() + c.name;
        ASSERT_TRUE(original.SaveToFile(path).ok());
        QImageReader reader(QString::fromStdString(path));
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.qtFormat));

        // The size as the file declares it, without the pixels.
        int width = 0;
        int height = 0;
        EXPECT_TRUE(ReadPictureSize(path, width, height));
        EXPECT_EQ(width, 16);
        EXPECT_EQ(height, 12);

        TBitmap loaded;
        ASSERT_TRUE(loaded.LoadFromFile(path).ok());
        ASSERT_EQ(loaded.Width(), 16);
        ASSERT_EQ(loaded.Height(), 12);
        TCanvas& canvas = *loaded.Canvas();
        EXPECT_TRUE(Near(canvas.Pixel(2, 2), clRed, c.tolerance));
        EXPECT_TRUE(Near(canvas.Pixel(13, 2), clLime, c.tolerance));
        EXPECT_TRUE(Near(canvas.Pixel(2, 9), clBlue, c.tolerance));
        EXPECT_TRUE(Near(canvas.Pixel(13, 9), clBlack, c.tolerance));
    }
}

// Raster overlays arrive as .tif too; reading them needs the image-formats plugins.
TEST(TBitmap, ReadsTiffPictures) {
    const std::string path = TestFolder() + "raster.tif";
    QImageWriter writer(QString::fromStdString(path), "tiff");
    ASSERT_TRUE(writer.canWrite());
    ASSERT_TRUE(writer.write(Quadrants().Image()));
    TBitmap loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path).ok());
    EXPECT_EQ(loaded.Width(), 16);
    EXPECT_EQ(loaded.Canvas()->Pixel(13, 2), clLime);
}

TEST(TBitmap, WritesTwentyFourBitBmpWhateverTheName) {
    const std::string path = TestFolder() + "picture.grd";
    ASSERT_TRUE(Quadrants().SaveToFile(path, TImageFileFormat::Bmp).ok());
    const std::string bytes = ReadTestFile(path);
    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24);  // bits per pixel
}

TEST(TBitmap, LoadingAMissingOrBrokenFileFailsAndKeepsThePicture) {
    TBitmap bitmap(3, 3);
    EXPECT_FALSE(bitmap.LoadFromFile(TestFolder() + "missing.png").ok());
    EXPECT_FALSE(bitmap.LoadFromFile(WriteTestFile("broken.png", "not a picture")).ok());
    EXPECT_EQ(bitmap.Width(), 3);
    int width = 0;
    int height = 0;
    EXPECT_FALSE(ReadPictureSize(TestFolder() + "missing.png", width, height));
    EXPECT_FALSE(ReadPictureSize(TestFolder() + "broken.png", width, height));
    EXPECT_FALSE(Quadrants().SaveToFile(TestFolder() + "no/such/folder/x.png").ok());
}

// Guards against a pipe under a picture's name (a raster table's image): the reader would
// wait for a writer that never comes.
TEST(TBitmap, APipeIsRefusedWithoutWaiting) {
    const std::string path = TestFolder() + "pipe.png";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    TBitmap bitmap;
    const Status loaded = bitmap.LoadFromFile(path);
    EXPECT_FALSE(loaded.ok());
    EXPECT_NE(loaded.message().find("not a regular file"), std::string::npos);
    std::remove(path.c_str());
}

// Guards against a save that waits on a pipe under the picture's name: it is refused, and
// the pipe stays.
TEST(TBitmap, SavingOverAPipeIsRefusedWithoutWaiting) {
    const std::string path = TestFolder() + "pipe-out.png";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const Status saved = Quadrants().SaveToFile(path);
    EXPECT_FALSE(saved.ok());
    EXPECT_NE(saved.message().find("not a regular file"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    std::remove(path.c_str());
}

TEST(TBitmap, CopiesAreDeepAndResizingKeepsThePixels) {
    TBitmap original(4, 4);
    original.Canvas()->SetPixel(1, 1, clRed);
    TBitmap copy = original;
    copy.Canvas()->SetPixel(1, 1, clBlue);
    EXPECT_EQ(original.Canvas()->Pixel(1, 1), clRed);
    EXPECT_EQ(copy.Canvas()->Pixel(1, 1), clBlue);

    // Drawing in progress on the source reaches the copy.
    original.Canvas()->Brush.Color = clLime;
    original.Canvas()->FillRect(TRect{2, 2, 4, 4});
    TBitmap later;
    later.Assign(original);
    EXPECT_EQ(later.Canvas()->Pixel(3, 3), clLime);

    original.SetSize(6, 3);
    EXPECT_EQ(original.Canvas()->Pixel(1, 1), clRed);
    EXPECT_EQ(original.Canvas()->Pixel(5, 2), clWhite);
    original.Canvas()->SetPixel(5, 2, clBlack);
    EXPECT_EQ(original.Canvas()->ClipRect(), (TRect{0, 0, 6, 3}));
    EXPECT_EQ(original.Canvas()->Pixel(5, 2), clBlack);
}

// Restoring a clean picture before each overlay stroke: the copy lands in the target's own
// memory when it can, and neither side ever sees the other's later drawing.
TEST(TBitmap, CopyingPixelsKeepsBothSidesApart) {
    const TBitmap clean = Quadrants();
    TBitmap shown;
    shown.CopyPixelsFrom(clean);  // empty target: shares, as Assign does
    shown.Canvas()->SetPixel(0, 0, clWhite);
    EXPECT_EQ(clean.Image().pixel(0, 0), ToQRgb(clRed));

    const uchar* own = shown.Image().constBits();
    shown.CopyPixelsFrom(clean);
    EXPECT_EQ(shown.Image().constBits(), own);
    EXPECT_EQ(shown.Image(), clean.Image());
    // Drawing still in progress on the source is copied too.
    TBitmap source = Quadrants();
    source.Canvas()->SetPixel(15, 11, clYellow);
    shown.CopyPixelsFrom(source);
    EXPECT_EQ(shown.Image().pixel(15, 11), ToQRgb(clYellow));
    shown.Canvas()->SetPixel(15, 11, clBlack);
    EXPECT_EQ(source.Image().pixel(15, 11), ToQRgb(clYellow));

    // Another size falls back to a plain copy.
    TBitmap small(3, 3);
    shown.CopyPixelsFrom(small);
    EXPECT_EQ(shown.Width(), 3);
    EXPECT_EQ(shown.Image(), small.Image());
}

TEST(TImage, PictureIsMadeAtTheControlSizeAndKeepsItsOwnSize) {
    TImage image;
    image.Width = 30;
    image.Height = 20;
    TCanvas& canvas = *image.Canvas();
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 30, 20}));
    int changes = 0;
    image.OnChange = [&](TImage&, bool) { ++changes; };
    image.Stretch = true;
    image.SetBounds(0, 0, 60, 40);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(image.Picture.Width(), 30);
    EXPECT_EQ(image.ClientRect(), (TRect{0, 0, 60, 40}));
}
