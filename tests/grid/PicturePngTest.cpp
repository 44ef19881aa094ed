/*
 * Checks that EncodePng turns a QImage into PNG bytes that Qt's own PNG reader decodes to exactly
 * the same pixels. Pattern builds the input from a pseudo-random sequence and diagonal bands, so
 * that noise, flat runs and gradients meet in one picture. Each case varies the shape, the
 * compression level or the pixel format, and a null picture must give empty output.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <string>

#include "grid/PicturePng.h"

namespace {

// A picture with smooth runs, noise and hard edges, so that every row filter gets chosen.
QImage Pattern(int width, int height, QImage::Format format) {
    // Every pixel is set below, so the picture's uninitialised contents never reach the
    // comparison.
    QImage picture(width, height, format);
    std::uint32_t hash = 7;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A linear congruential step; only its top byte is used, as the noisy red of band 0.
            hash = hash * 1664525u + 1013904223u;
            // Bands are diagonal stripes 7 columns wide and 5 rows tall, cycling 0..3. For
            // example, x = 14, y = 5 gives (2 + 1) % 4 = 3, a band where every channel is a
            // gradient.
            const int band = (x / 7 + y / 5) % 4;
            const int red = band == 0 ? static_cast<int>(hash >> 24) : (x * 3 + y) & 0xFF;
            const int green = band == 1 ? 255 : (y * 5) & 0xFF;
            const int blue = band == 2 ? 0 : (x + y * 2) & 0xFF;
            // Alpha varies only for ARGB32, so the other formats stay opaque and must decode
            // without an alpha channel.
            const int alpha = format == QImage::Format_ARGB32 ? (x * 17 + y) & 0xFF : 0xFF;
            picture.setPixel(x, y, qRgba(red, green, blue, alpha));
        }
    }
    return picture;
}

}  // namespace

// Whatever the picture's shape (one part, many parts, fewer rows than threads), a reader
// gets back exactly the pixels, opaque pictures as RGB and others with their alpha.
TEST(PicturePng, ReadersGetTheExactPixelsBack) {
    struct Case {
        const char* what;
        int width;
        int height;
        QImage::Format format;
        int level;
    };
    const Case cases[] = {
        {"one pixel", 1, 1, QImage::Format_RGB32, 6},
        {"one column of many parts", 1, 3000, QImage::Format_RGB32, 6},
        {"a few rows", 513, 3, QImage::Format_RGB32, 6},
        {"many parts", 301, 2011, QImage::Format_RGB32, 6},
        {"fastest level", 301, 977, QImage::Format_RGB32, 1},
        {"stored without compression", 64, 200, QImage::Format_RGB32, 0},
        {"with alpha", 97, 1500, QImage::Format_ARGB32, 6},
        {"another format", 50, 70, QImage::Format_RGB888, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage picture = Pattern(c.width, c.height, c.format);
        const std::string png = EncodePng(picture, c.level);
        ASSERT_FALSE(png.empty());
        QImage back;
        // Decoding goes through Qt's PNG reader, so the check does not rely on the encoder reading
        // its own output.
        ASSERT_TRUE(back.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                      static_cast<int>(png.size()), "PNG"));
        const bool alpha = c.format == QImage::Format_ARGB32;
        EXPECT_EQ(back.hasAlphaChannel(), alpha);
        // Both sides are converted to one format, so that QImage equality compares pixels and not
        // storage. For example, the RGB888 case is compared as RGB32.
        const QImage::Format compared = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        EXPECT_EQ(back.convertToFormat(compared), picture.convertToFormat(compared));
    }
    // A null picture, at the default level, gives no bytes.
    EXPECT_TRUE(EncodePng(QImage()).empty());
}
